/*
 * Covers the module's exported entry points and some editor parts that depend on the host: the
 * link to the runtime, texts, stored options, dragging from the explorer and queries replaced on
 * disk. The Exports tests call plain functions with a code and an argument, without an editor. The
 * link to the runtime is counted and shared by the whole process, so the test that attaches must
 * release as many times. The Editeur tests build a host or a whole editor first.
 */
#include "contract/module.h"
#include "contract/requete.h"
#include "editor/document/doc_requete.h"
#include "editor/module/objet_explorateur.h"
#include "lib/flux/fichiers.h"
#include "lib/valeur/runtime.h"
#include "model/chargement.h"
#include "model/config_editeur.h"
#include "model/global_analyse.h"
#include "model/requete.h"
#include "model/rubriques/rub_analyse.h"
#include "model/rubriques/rub_resultat.h"
#include "model/services.h"
#include "support/editor/test_editor.h"

#include <gtest/gtest.h>

namespace
{

std::intptr_t nAttache(const os::Library& clBibliotheque)
{
    // The structure is passed by address as an integer and lives only until this function returns,
    // so it serves for the length of the call.
    const stAttacheRuntime stAttache{clBibliotheque.handle()};
    return Execution(eCodeExecution::Attache, reinterpret_cast<std::intptr_t>(&stAttache));
}

TEST(Exports, TheRuntimeLinkLastsUntilTheLastReleaseAndSurvivesAFailedAttach)
{
    os::Library clAutre, clRuntime;
    ASSERT_TRUE(clAutre.load(os::fromUtf8(test::programPath("libtq_os.so"))));
    ASSERT_TRUE(clRuntime.load(host::runtimePath()));

    EXPECT_EQ(nAttache(clAutre), 0);
    EXPECT_EQ(nAttache(clRuntime), 1);
    EXPECT_EQ(nAttache(clRuntime), 1);
    // Two attaches succeeded and the failed one did not count, so the link stands at 2. This
    // release leaves 1 and the services stay; the next leaves 0 and clears them. One release too
    // many still answers 1.
    Execution(eCodeExecution::Libere, 0);
    EXPECT_NE(stGetServicesRuntime().piChaines, nullptr);
    Execution(eCodeExecution::Libere, 0);
    EXPECT_EQ(stGetServicesRuntime().piChaines, nullptr);
    EXPECT_EQ(Execution(eCodeExecution::Libere, 0), 1);
}

TEST(Exports, ATextIsCutToTheCallersBuffer)
{
    char16_t szTexte[] = u"????";
    stDemandeTexte stDemande{22250, szTexte, 4};
    // The size of 4 includes the terminator: three letters are copied, R, E and Q, and the result
    // counts them without the NUL.
    EXPECT_EQ(CommandeComposante(eCommandeComposante::ChargeTexte, &stDemande), 3);
    EXPECT_EQ(TextView(szTexte), u"REQ");

    stDemande.nIdTexte = 1;
    EXPECT_EQ(CommandeComposante(eCommandeComposante::ChargeTexte, &stDemande), 0);
}

TEST(Editeur, OptionsComeBackFromTheHostsSettings)
{
    test::Host host;
    CConfigEditeurRequete clAvant;
    clAvant.SetNbGeneration(0);
    clAvant.SetGardeEtOu(false);
    clAvant.SetModeAffichage(eModeAffichageAnalyse::Table);
    clAvant.SetMemoriseModeAffichage(false);
    // Remembering was switched off just before, so this change of mode must not be saved: Table,
    // set while it was still on, is what comes back.
    clAvant.SetModeAffichage(eModeAffichageAnalyse::Arbre);
    clAvant.Sauve();

    CConfigEditeurRequete clApres;
    clApres.Charge();
    EXPECT_EQ(clApres.nGetNbGeneration(), 0);
    EXPECT_FALSE(clApres.bGardeEtOu());
    EXPECT_EQ(clApres.eGetModeAffichage(), eModeAffichageAnalyse::Table);

    host.environnement().ecritEntier(u"REGREQ_MODECHXRUB", 0x100, host.environnement().racineParametres());
    host.environnement().ecritEntier(u"REGREQ_NBGENERATION", -5, host.environnement().racineParametres());
    // Both stored numbers are outside what the options accept. Loading replaces them with
    // defaults, the folder tree and 40, and does not keep the values loaded earlier.
    clApres.Charge();
    EXPECT_EQ(clApres.eGetModeAffichage(), eModeAffichageAnalyse::ArbreDossiers);
    EXPECT_EQ(clApres.nGetNbGeneration(), 40);
}

TEST(Editeur, TheExplorerDragsOnlyResultItemsOfItsOwnQuery)
{
    test::Editor editor;
    editor.run(R"(CreeRequeteSimple("Q", "Client.Nom", "A"))");
    const auto pclFace = clCree<CObjetRequeteForExplorateur>(editor.active<CDocRequete>().clGetRequete());

    // The unknown Q.X is simply left out, whereas one item of another query, R.A below, empties
    // the whole drag.
    EXPECT_EQ(pclFace->sTexteGlisse({u"Q.A", u"Q.X"}), u"Q.A");
    EXPECT_EQ(pclFace->sTexteGlisse({u"Q.A", u"R.A"}), u"");
}

// Another program takes a query from the project's folder, then puts back one of that name that no longer matches
// the analysis.
TEST(Editeur, AQueryThatAnotherProgramPutsBackIsCheckedAgain)
{
    test::Editor editor;
    editor.run("CreeRequeteSimple(\"B\", \"Client.Nom\", \"Nom\")\nSauveRequete()\nFermeRequete()");
    const TRef<IGlobalAnalyse> piAnalyse = piGetAnalyseRequete(pclChargeRequete(nullptr, u"B"));
    const auto bValide = [&]
    {
        // Looked up by name at each call, because the analysis may replace its object for B when
        // the file changes; a pointer kept from before could show the old state.
        const auto piFace = TRef(dynamic_cast<IRequete*>(piAnalyse->piGetFichierParNom(u"B").get()));
        return piFace && piFace->clGetRequete().bAnalyseValide();
    };
    ASSERT_TRUE(bValide());

    const Text sChemin = editor.queryPath(u"B");
    ASSERT_FALSE(os::removeFile(sChemin));
    // The project has to notice the absence before the file returns, so it scans once here and
    // once more after the new file is written.
    editor.project().rescan();
    {
        const TRef<CRequete> pclAutre = pclNouvelleRequete(u"B", nullptr);
        // Client has no column Absente, so the new B can be saved but no longer fits the analysis.
        CRubAnalyse* pclAbsente =
            pclAutre->pclEnregistreRubriqueAnalyse(pclCreeRubAnalyseNom(u"Client", {}, u"Absente"));
        pclAutre->bAjouteRubriqueResultat(pclCreeRubAlias(pclAbsente, u"Absente"));
        ASSERT_TRUE(pclAutre->bSauveElement() && pclAutre->bSauve(sChemin));
    }
    editor.project().rescan();
    EXPECT_FALSE(bValide());
}

}  // namespace
