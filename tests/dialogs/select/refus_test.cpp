#include "description.h"

namespace
{

// The item leaves the result while its name is being changed: OK says why it cannot rename it, the window stays open,
// and Cancel undoes all that was done meanwhile.
TEST_F(Description, ARefusedRenamingSaysWhyAndTheWindowStaysOpen)
{
    editor.run(R"(CreeRequeteSimple("Essai", "Client.Nom", "Nom")
                  AjouteRubriqueResultat(0, "Pays", "Client.Pays"))");
    Decrit(
        [&](Window& window)
        {
            user.expect("ReqSelectSaisieAlias",
                        [&](Window& alias)
                        {
                            alias.type("SAI_ALIAS", "Origine");
                            editor.run(R"(SupprimeRubriqueResultat("Pays"))");
                            alias.click("OK");
                            EXPECT_EQ(sDernierMessage(), "Le résultat de la requête n'a pas de rubrique « Pays ».");
                            EXPECT_TRUE(alias.isOpen());
                            alias.press("Escape");
                        });
            window.clickCell("TABLE_REQUETE", 2);
            window.click("BTN_AFFICHER");
            window.press("Escape");
        });
    EXPECT_THAT(os::toUtf8(clRequete().GenereSQL()), testing::HasSubstr("Client.Pays AS Pays"));
}

}  // namespace
