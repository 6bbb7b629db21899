/*
 * Checks how analyses are shared and what they count as files. The first test works on a cache of
 * its own; the others go through piGetAnalyseRequete, where saved queries stand beside the tables.
 */
#include "analysis/global_analyse.h"

#include "editor/document/doc_requete.h"
#include "model/chargement.h"
#include "requete_essai.h"

namespace
{

TEST(GlobalAnalyse, EstPartageeEtSurvitAuCache)
{
    test::Editor editor;
    CHashGlobalAnalyse clCache;
    TRef<IGlobalAnalyse> piAncienne = clCache.piGetGlobalAnalyse(&editor.project(), {});
    // The path alone leads to the same object as the project did.
    EXPECT_EQ(clCache.piGetGlobalAnalyse(nullptr, editor.project().cheminAnalyse()), piAncienne);
    EXPECT_FALSE(clCache.piGetGlobalAnalyse(nullptr, {}) || clCache.piGetGlobalAnalyse(nullptr, u"/ailleurs.db"));

    // The cache lets go of its analyses, but piAncienne still holds one, which must go on
    // answering.
    clCache.LibereTout();
    EXPECT_TRUE(piAncienne->bExisteFichier(u"Client"));
    const TRef<IGlobalAnalyse> piNouvelle = clCache.piGetGlobalAnalyse(&editor.project(), {});
    EXPECT_NE(piNouvelle, piAncienne);
    // Letting the old analysis go must not take the new one, held for the same project, out of the
    // cache.
    piAncienne = nullptr;
    EXPECT_EQ(clCache.piGetGlobalAnalyse(&editor.project(), {}), piNouvelle);
}

TEST(GlobalAnalyse, CompteLesRequetesParmiLesFichiersSansLesGarderOuvertes)
{
    test::Editor editor;
    editor.run(R"(CreeRequeteSimple("Été", "Client.Nom", "Nom")
                  SauveRequete()
                  FermeRequete())");
    const TRef<IGlobalAnalyse> piAnalyse = piGetAnalyseRequete(nullptr);
    // Queries are numbered after the tables, so this count is also the index of the saved query,
    // and one more is past the end.
    const int nNbTables = editor.analysis().nGetNbFichier();

    EXPECT_EQ(piAnalyse->nGetNbFichier(), nNbTables + 1);
    // "ETE" and "ete" both find "Été": names are matched without regard to case or accents.
    EXPECT_TRUE(piAnalyse->bExisteFichier(u"ETE"));
    EXPECT_TRUE(piAnalyse->piGetFichierParNom(u"ete")->bExisteRubrique(u"Nom"));
    EXPECT_TRUE(piAnalyse->piGetFichier(nNbTables)->bEstRequete());
    EXPECT_FALSE(piAnalyse->piGetFichier(nNbTables + 1));
    // Reading the query's items must not leave it among the open ones.
    EXPECT_FALSE(clGetManipRequete().pclChercheObjet(u"Été"));
}

TEST(GlobalAnalyse, VerifieDeuxRequetesQuiSUtilisentLUneLAutre)
{
    test::Editor editor;
    std::vector<TRef<CRequete>> tabRequetes;
    for (const std::string sNom : {"A", "B"})
    {
        editor.run("CreeRequeteSimple(\"" + sNom + "\", \"Client.Nom\", \"Nom\")\nSauveRequete()");
        tabRequetes.push_back(TRef(&editor.active<CDocRequete>().clGetRequete()));
    }
    // A reads B and B reads A, so a verification that followed sources without stopping would
    // never return.
    tabRequetes[0]->pclAjouteFichierSource(u"B");
    tabRequetes[1]->pclAjouteFichierSource(u"A");

    // Earlier verdicts are dropped, so that the lookup has to verify the cycle now.
    clGetCacheAnalyses().OublieVerifications();
    EXPECT_TRUE(piGetAnalyseRequete(nullptr)->piGetFichierParNom(u"A"));
}

}  // namespace
