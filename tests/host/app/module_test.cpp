#include "host/app/script/script_runner.h"
#include "host/project/module.h"
#include "support/host/test_host.h"

#include <gmock/gmock.h>

namespace
{

// The real library, loaded by this program as tqreq loads it, for each kind of product: under the sanitizers
// nothing of it may leak, nor be reached once it is unloaded.
class LoadedModule : public testing::TestWithParam<eProduit>
{
protected:
    // False when a command failed.
    bool play(const std::string& script)
    {
        const std::string path = m_database.folder().file("essai.tqs");
        test::writeFile(path, script);
        host::ScriptSource source(os::fromUtf8(path));
        host::Application application({.product = GetParam()});
        host::Module module(application);
        EXPECT_EQ(module.error(), u"");
        if (!module.error().empty())
            return false;
        EXPECT_TRUE(application.projects().open(os::fromUtf8(m_database.databasePath())).done);
        return host::ScriptRunner(application, module, source, false).run();
    }

    test::SampleDatabase m_database;
};

TEST_P(LoadedModule, LoadsWorksAndUnloadsTwice)
{
    const std::string script = R"x(CreeRequeteSimple("Clients", "Client.Nom", "Nom")
AjouteRubriqueResultat(0, "Jour", "Commande.DateCommande")
GenereGraphique()
AjouteCondition(0, 1, 0, "Client.Pays", 0, 0, "France")
AjouteRubriqueTri("Nom", 1)
Undo()
SauveRequete()
FermeRequete()
OuvreRequete("Clients")
SupprimeCondition(1)
)x";
    EXPECT_TRUE(play(script));
    EXPECT_TRUE(play("OuvreRequete(\"Clients\")\nAjouteRubriqueTri(\"Jour\", 0)\nSauveRequete()\nFermeRequete()\n"));
}

INSTANTIATE_TEST_SUITE_P(Products, LoadedModule, testing::Values(eProduit::Bureau, eProduit::Rapports));

}  // namespace
