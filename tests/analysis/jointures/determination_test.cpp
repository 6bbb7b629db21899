/*
 * Checks how joins are determined between the files of a query, from the links that the analysis
 * declares. Some tests change a query, let the verification complete its joins and compare its
 * rows with those of SQL whose joins are written out. Others read the proposals themselves,
 * through CDetermineJointureRequete for a query or CDetermineJointureFichier for a list of names.
 * The last ones redraw a document and count how often the user is asked to choose. Derived
 * fixtures supply small schemas in which two files are linked twice, so that there is a choice to
 * make.
 */
#include "../requete_essai.h"
#include "analysis/jointures/determine_jointure_fichier.h"
#include "analysis/jointures/determine_jointure_requete.h"
#include "editor/document/doc_requete.h"
#include "support/editor/query_rows.h"

namespace
{

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class Determination : public testing::Test
{
protected:
    explicit Determination(const std::string& sSchema = {}) : editor({.schema = sSchema}) {}

    // Adds a column as the editor would, but without any join: the file first, then the item, then
    // the result built on the item that the registration returned. The alias joins both names, as
    // in ProduitDesignation, which keeps it apart from the columns already there.
    void AjouteRubrique(CRequete& clRequete, TextView sFichier, TextView sRubrique)
    {
        clRequete.pclAjouteFichierSource(sFichier);
        CRubAnalyse* pclRubrique =
            clRequete.pclEnregistreRubriqueAnalyse(pclCreeRubAnalyseRequete(sFichier, sRubrique, clRequete));
        clRequete.bAjouteRubriqueResultat(pclCreeRubAlias(pclRubrique, Text(sFichier) + Text(sRubrique)));
    }

    // As the editor does after each change.
    std::vector<std::string> tabLignesApresVerification(CRequete& clRequete)
    {
        // This step completes the joins, so it must come before the rows are read.
        clRequete.bVerifieFichiers(piAnalyse, {.bRapport = true, .bSilencieux = true});
        return test::rowsOf(editor, clRequete);
    }

    // The reference rows: the SQL given here names its joins, so it needs no determination.
    std::vector<std::string> tabLignesDe(TextView sSQL) { return test::rowsOf(editor, *pclRequeteDe(editor, sSQL)); }

    // A star marks a file that the determination brought in by itself, as in "Commande*".
    static std::vector<std::string> tabFichiers(const CRequete& clRequete)
    {
        std::vector<std::string> tabNoms;
        for (const CFicSrc* pclFichier : clRequete.tabGetFichiersSource())
            tabNoms.push_back(os::toUtf8(pclFichier->sGetAliasOuNom()) + (pclFichier->bEstAutomatique() ? "*" : ""));
        return tabNoms;
    }

    // Works from names alone, without a query, so neither existing joins nor deleted links can
    // influence the proposals.
    std::vector<std::string> tabPropositions(const std::vector<Text>& tabNoms)
    {
        const auto pclDetermination = clCree<CDetermineJointureFichier>(tabNoms, *piAnalyse);
        std::vector<std::string> tabLibelles;
        for (const CPropositionJointure& clProposition : pclDetermination->tabGetPropositions())
            tabLibelles.push_back(os::toUtf8(clProposition.GetLibelle()));
        return tabLibelles;
    }

    // Declared before piAnalyse because members are built in this order: the analysis is asked for
    // once the editor exists, and released before it goes.
    test::Editor editor;
    const TRef<IGlobalAnalyse> piAnalyse = piGetAnalyseRequete(nullptr);
};

TEST_F(Determination, PasseParLesFichiersQueLaRequeteNeNommePas)
{
    const TRef<CRequete> pclRequete = pclRequeteDe(editor, u"SELECT Client.Nom FROM Client");
    AjouteRubrique(*pclRequete, u"Produit", u"Designation");

    // Without ORDER BY, SQL promises no order of rows, so they are compared in any order.
    EXPECT_THAT(tabLignesApresVerification(*pclRequete),
                testing::UnorderedElementsAreArray(
                    tabLignesDe(u"SELECT Client.Nom, Designation FROM Client JOIN Commande USING (IDClient) "
                                u"JOIN LigneCommande USING (IDCommande) JOIN Produit USING (IDProduit)")));
    // Client and Produit were asked for; the two files between them carry the star.
    EXPECT_THAT(tabFichiers(*pclRequete), UnorderedElementsAre("Client", "Commande*", "LigneCommande*", "Produit"));
}

// Adding a file determines all the joins again.
TEST_F(Determination, GardeUneJointureQuiNeSuitAucuneLiaison)
{
    // The condition pairs a seller's number with a client's, which no link would suggest. Both
    // queries share this text, so losing the condition or the LEFT would make their rows differ.
    const Text sFrom = u" FROM Commande LEFT JOIN Client ON Commande.IDVendeur = Client.IDClient";
    const TRef<CRequete> pclRequete = pclRequeteDe(editor, u"SELECT Client.Nom, Etat" + sFrom);
    AjouteRubrique(*pclRequete, u"LigneCommande", u"IDLigne");
    EXPECT_THAT(tabLignesApresVerification(*pclRequete),
                testing::UnorderedElementsAreArray(tabLignesDe(u"SELECT Client.Nom, Etat, IDLigne" + sFrom +
                                                               u" JOIN LigneCommande USING (IDCommande)")));
}

TEST_F(Determination, GardeToutesLesConditionsDUneJointure)
{
    const TRef<CRequete> pclRequete = pclRequeteDe(
        editor, u"SELECT IDCommande, IDVendeur, Client.IDClient FROM Commande JOIN Client USING (IDClient)");
    const TRef<CCondJointure> pclSeconde =
        pclCreeCondJointure(pclRequete->pclChercheRubriqueAnalyse(u"Commande.IDVendeur"), eOperateur::Superieur,
                            pclRequete->pclChercheRubriqueAnalyse(u"Client.IDClient"));
    // The query has a single join, so the root is that join. The new condition is entered in three
    // places: the join's list, its boolean expression and the query's own list.
    CNoeudJointureOperation& clJointure = *pclRequete->clGetJointures().pclGetRacine();
    clJointure.nAjouteCondJointure(pclSeconde);
    clJointure.clGetConditions().AjouteEt(pclSeconde);
    pclRequete->nAjouteCondJointure(pclSeconde);
    AjouteRubrique(*pclRequete, u"LigneCommande", u"IDLigne");

    const std::vector<std::string> tabLignes = tabLignesApresVerification(*pclRequete);
    // The reference can leave Client out: Client.IDClient equals Commande.IDClient by the first
    // condition, so the second can be tested on Commande alone.
    EXPECT_EQ(
        std::to_string(tabLignes.size()),
        editor.sqlite(
            "SELECT count(*) FROM Commande JOIN LigneCommande USING (IDCommande) WHERE IDVendeur > IDClient")[0][0]);
    // Two conditions on Client, and one that joins LigneCommande.
    EXPECT_EQ(pclRequete->clGetJointures().nCompteCondJointures(), 3);
}

TEST_F(Determination, UnAliasPeutPorterLeNomDUnAutreFichier)
{
    // The links must be looked up by the file, Vendeur, and not by its alias. Taking the alias for
    // the file would join Commande on IDClient instead of IDVendeur.
    const TRef<CRequete> pclRequete = pclRequeteDe(editor, u"SELECT Client.Nom FROM Vendeur AS Client");
    AjouteRubrique(*pclRequete, u"Commande", u"IDCommande");
    EXPECT_THAT(tabLignesApresVerification(*pclRequete),
                testing::UnorderedElementsAreArray(
                    tabLignesDe(u"SELECT Nom, IDCommande FROM Vendeur JOIN Commande USING (IDVendeur)")));
}

TEST_F(Determination, ChaqueAliasDUnFichierALesLiaisonsDeCeFichier)
{
    const TRef<CRequete> pclRequete =
        pclRequeteDe(editor, u"SELECT A.Etat, B.IDCommande, Nom FROM Commande A, Commande B, Client");
    CDetermineJointureRequete clDetermination(*pclRequete, *piAnalyse);
    clDetermination.CherchePropositions(true);
    // One proposal holds both links: A and B each need theirs to Client, so these are not
    // alternatives. The assertion stops the test before an empty list is indexed.
    ASSERT_EQ(clDetermination.tabGetPropositions().size(), 1u);
    EXPECT_TRUE(clDetermination.tabGetPropositions()[0].bContientLiaison({u"A", u"IDClient", u"Client", u"IDClient"}));
    EXPECT_TRUE(clDetermination.tabGetPropositions()[0].bContientLiaison({u"B", u"IDClient", u"Client", u"IDClient"}));
}

// A seller's manager is a seller: either of two sellers may be the manager of the other.
TEST_F(Determination, DeuxAliasDUnFichierLieASoiMemeSeJoignentDansLesDeuxSens)
{
    // The first label makes A the manager of B, the second makes B the manager of A. The second
    // case leaves one seller without an alias, and its file name then serves in the label.
    const std::pair<TextView, std::vector<std::string>> tabCas[] = {
        {u"SELECT A.Nom, B.Nom AS Chef FROM Vendeur A, Vendeur B",
         {"A.IDVendeur <-> B.IDResponsable", "B.IDVendeur <-> A.IDResponsable"}},
        {u"SELECT A.Nom, Vendeur.Nom AS Chef FROM Vendeur A, Vendeur",
         {"A.IDVendeur <-> Vendeur.IDResponsable", "Vendeur.IDVendeur <-> A.IDResponsable"}},
    };
    for (const auto& [sSQL, tabAttendues] : tabCas)
    {
        const TRef<CRequete> pclRequete = pclRequeteDe(editor, sSQL);
        CDetermineJointureRequete clDetermination(*pclRequete, *piAnalyse);
        clDetermination.CherchePropositions(true);
        std::vector<std::string> tabLibelles;
        for (const CPropositionJointure& clProposition : clDetermination.tabGetPropositions())
            tabLibelles.push_back(os::toUtf8(clProposition.GetLibelle()));
        // The order of the proposals is compared too, since a choice is made by index.
        EXPECT_EQ(tabLibelles, tabAttendues);
    }
}

TEST_F(Determination, DonneALHoteDesCheminsQuiPartentDuPremierFichier)
{
    // The first name is where the paths start. It is typed in lower case, and the second name
    // belongs to no file.
    const std::vector<Text> tabNoms{u"lignecommande", u"Inconnu", u"Client"};
    TRef<IListeCheminsFichiers> piChemins = clCree<CDetermineJointureFichier>(tabNoms, *piAnalyse);
    ASSERT_EQ(piChemins->nGetNbChemins(), 1);
    // With one path, index 1 is past the end and gives null.
    EXPECT_FALSE(piChemins->piGetChemin(1));
    // The exchange empties piChemins, and the list it returns is released at the end of this
    // statement. The path must therefore stay usable without its list.
    const TRef<ICheminFichiers> piChemin = std::exchange(piChemins, nullptr)->piGetChemin(0);

    // The unknown name is passed over, and the path runs from LigneCommande through Commande,
    // which nobody named, to Client. Names come back as the analysis spells them.
    ASSERT_EQ(piChemin->nGetNbLiaisons(), 2);
    EXPECT_EQ(piChemin->GetLiaison(0).sDe, u"LigneCommande.IDCommande");
    EXPECT_EQ(piChemin->GetLiaison(1).sVers, u"Client.IDClient");
}

// A and B are linked twice, and so are C and D; E7 is too far from E0 to be found.
class PlusieursGroupes : public Determination
{
protected:
    PlusieursGroupes() : Determination(sSchema()) {}

    // Static, because the constructor calls it before the base class is built.
    static std::string sSchema()
    {
        std::string sTables =
            "CREATE TABLE A (id INTEGER PRIMARY KEY); CREATE TABLE B (x REFERENCES A, y REFERENCES A);"
            "CREATE TABLE C (id INTEGER PRIMARY KEY); CREATE TABLE D (x REFERENCES C, y REFERENCES C);"
            "CREATE TABLE E0 (id INTEGER PRIMARY KEY);";
        // i = 1 links E1 to E0 and i = 7 links E7 to E6, so seven links separate E0 from E7.
        for (int i = 1; i <= 7; ++i)
            sTables +=
                os::toUtf8(os::format(u"CREATE TABLE E%d (id INTEGER PRIMARY KEY, p REFERENCES E%d);", i, i - 1));
        return sTables;
    }
};

TEST_F(PlusieursGroupes, LeursPropositionsSeCombinent)
{
    // Files that nothing links still give one proposal, which lists them side by side. Two groups
    // with two links each give 2 x 2 = 4 proposals, and the link of the first group changes
    // fastest.
    EXPECT_THAT(tabPropositions({u"A", u"C"}), ElementsAre("A, C"));
    EXPECT_THAT(tabPropositions({u"A", u"B", u"C", u"D"}),
                ElementsAre("A.id <-> B.x, C.id <-> D.x", "A.id <-> B.y, C.id <-> D.x", "A.id <-> B.x, C.id <-> D.y",
                            "A.id <-> B.y, C.id <-> D.y"));
}

// The links that the proposals follow are those of the analysis as it was last read.
TEST_F(PlusieursGroupes, SuiventLesLiaisonsDeLAnalyseRelue)
{
    // Asked once before the change, so that links remembered from the old schema would show up in
    // the second answer.
    EXPECT_THAT(tabPropositions({u"A", u"C"}), ElementsAre("A, C"));
    editor.sqlite("DROP TABLE C; CREATE TABLE C (id INTEGER PRIMARY KEY, a REFERENCES A)");
    // The table was changed directly in the database; the analysis learns of it by this reading.
    editor.project().reloadCatalog();
    EXPECT_THAT(tabPropositions({u"A", u"C"}), ElementsAre("A.id <-> C.a"));
}

TEST_F(PlusieursGroupes, UneLiaisonSupprimeeNeRevientPas)
{
    const TRef<CRequete> pclRequete = pclRequeteDe(editor, u"SELECT A.id, B.x FROM A JOIN B ON B.x = A.id");
    CListeJointure& clJointures = pclRequete->clGetJointures();
    // The query's one condition, on B.x, is recorded as a link that the user removed. Of the two
    // links between A and B, B.y is then the one left to propose.
    clJointures.nAjouteLienSupprime(TRef(clJointures.CollecteCondJointures().front()));

    CDetermineJointureRequete clDetermination(*pclRequete, *piAnalyse);
    clDetermination.CherchePropositions(true);
    ASSERT_EQ(clDetermination.tabGetPropositions().size(), 1u);
    EXPECT_EQ(clDetermination.tabGetPropositions()[0].GetLibelle(), u"A.id <-> B.y");
    // Another query still has both links of the analysis.
    EXPECT_THAT(tabPropositions({u"A", u"B"}), ElementsAre("A.id <-> B.x", "A.id <-> B.y"));
}

TEST_F(PlusieursGroupes, UnFichierQueRienNeRelieResteDansLaRequete)
{
    const TRef<CRequete> pclRequete =
        pclRequeteDe(editor, u"SELECT A.id AS a, B.x, E0.id AS e, E7.p FROM A, B, E0, E7");
    CDetermineJointureRequete clDetermination(*pclRequete, *piAnalyse);
    clDetermination.CherchePropositions(true);
    // The two links between A and B make two proposals; E0 and E7 add no choice.
    ASSERT_EQ(clDetermination.tabGetPropositions().size(), 2u);

    // The second proposal is applied, then replaced by the first. The files must survive both, and
    // B.y, which only the second one uses, must leave with it.
    clDetermination.AppliqueProposition(1);
    clDetermination.AppliqueProposition(0);
    EXPECT_THAT(tabFichiers(*pclRequete), UnorderedElementsAre("A", "B", "E0", "E7"));
    EXPECT_FALSE(pclRequete->pclChercheRubriqueAnalyse(u"B.y"));
}

TEST_F(PlusieursGroupes, UnFichierQueLAnalyseNeConnaitPlusResteDansLaRequete)
{
    const TRef<CRequete> pclRequete = pclRequeteDe(editor, u"SELECT A.id AS a, B.x, E7.p FROM A, B, E7");
    // The query was built while E7 existed, and goes on naming it after the table has gone.
    editor.sqlite("DROP TABLE E7");
    editor.project().reloadCatalog();

    CDetermineJointureRequete clDetermination(*pclRequete, *piAnalyse);
    clDetermination.CherchePropositions(true);
    // A file unknown to the analysis neither blocks the search nor changes the count: A and B
    // still have their two links.
    ASSERT_EQ(clDetermination.tabGetPropositions().size(), 2u);
    clDetermination.AppliqueProposition(0);
    EXPECT_THAT(tabFichiers(*pclRequete), UnorderedElementsAre("A", "B", "E7"));
}

// Answers with the second proposal, and counts the questions.
class CChoixCompte : public IFenetresJointures
{
public:
    std::unique_ptr<IJaugeJointure> piOuvreJauge() override { return nullptr; }
    // Index 1 is the second proposal, the link through B.y in the tests below. A different answer
    // from the first proposal shows whether the choice was really kept.
    std::optional<int> nChoisitProposition(CDetermineJointureRequete&) override
    {
        ++nQuestions;
        return 1;
    }
    int nQuestions = 0;
};

// Once the user has chosen among the ways to join the files, redrawing, undoing and redoing ask nothing more; nor does
// a typed query rebuilt with the joins it names.
TEST_F(PlusieursGroupes, LeChoixDesJointuresNEstDemandeQueSiElleChangent)
{
    CChoixCompte clChoix;
    // Declared after clChoix, so the service is withdrawn before the object it points to is
    // destroyed.
    const TService<IFenetresJointures> clService(clChoix);
    editor.run(R"(CreeRequeteSimple("Q", "A.id", "a"))");
    CDocRequete& clDocument = editor.active<CDocRequete>();
    // Redraws three times, then undoes, redoes and redraws. It gives false as soon as a step
    // fails, so a caller that asserts it knows that every step took place.
    const auto Redessine = [&]
    {
        for (int i = 0; i < 3; ++i)
            clDocument.MiseAJour({.bNettoie = true});
        return clDocument.bUndo() && clDocument.bRedo() && clDocument.MiseAJour({.bNettoie = true});
    };

    // A script asks nothing: the first redrawing asks once.
    editor.run(R"(AjouteRubriqueResultat(0, "b", "B.x"))");
    clDocument.MiseAJour({.bNettoie = true});
    ASSERT_EQ(clChoix.nQuestions, 1);
    ASSERT_TRUE(Redessine());
    EXPECT_EQ(clChoix.nQuestions, 1);

    // The join is written as a WHERE condition on B.y. The query first becomes this typed text,
    // then is rebuilt from it.
    const TextView sSQL = u"SELECT A.id AS a, B.x AS b FROM A, B WHERE A.id = B.y";
    ASSERT_EQ(clDocument.nExecute<CFoncChangeModeRequete>(sSQL), eExecution::Faite);
    CRetroAnalyseSQL clRetro(clDocument.clGetRequete(), clDocument.piGetAnalyse());
    // The text has to be verified before clRetro can be used to rebuild the query.
    ASSERT_TRUE(clRetro.bVerifie(sSQL));
    ASSERT_EQ(clDocument.nExecute<CFoncRetroAnalyseRequete>(clRetro), eExecution::Faite);
    ASSERT_TRUE(Redessine());
    // The rebuilt query already says how A and B join, so the count stays at one.
    EXPECT_EQ(clChoix.nQuestions, 1);
    EXPECT_THAT(os::toUtf8(clDocument.clGetRequete().GenereSQL()), testing::HasSubstr("B.y"));
}
}  // namespace

// A and C join only through B, which holds two links to A.
class ParUnFichierIntermediaire : public Determination
{
protected:
    // C reaches A through B.id, and B has x and y to get there: two proposals, although neither
    // result column belongs to B.
    ParUnFichierIntermediaire()
        : Determination("CREATE TABLE A (id INTEGER PRIMARY KEY);"
                        "CREATE TABLE B (id INTEGER PRIMARY KEY, x REFERENCES A, y REFERENCES A);"
                        "CREATE TABLE C (id INTEGER PRIMARY KEY, b REFERENCES B);")
    {
    }
};

// B stays a file that only the joins use, and the items of those joins do not make the choice come back.
TEST_F(ParUnFichierIntermediaire, LeChoixNEstPasRedemande)
{
    CChoixCompte clChoix;
    const TService<IFenetresJointures> clService(clChoix);
    editor.run(R"(CreeRequeteSimple("Q", "A.id", "a")
                  AjouteRubriqueResultat(0, "c", "C.id"))");
    CDocRequete& clDocument = editor.active<CDocRequete>();
    clDocument.MiseAJour({.bNettoie = true});
    ASSERT_EQ(clChoix.nQuestions, 1);

    for (int i = 0; i < 3; ++i)
        clDocument.MiseAJour({.bNettoie = true});
    // The sort gives undo a step of its own to take back, after the joins were chosen.
    editor.run(R"(AjouteRubriqueTri("a", 0))");
    ASSERT_TRUE(clDocument.bUndo() && clDocument.bRedo() && clDocument.MiseAJour({.bNettoie = true}));
    EXPECT_EQ(clChoix.nQuestions, 1);
    // B keeps its star: choosing the joins must not turn it into a file that the user asked for.
    EXPECT_THAT(tabFichiers(clDocument.clGetRequete()), UnorderedElementsAre("A", "B*", "C"));
    EXPECT_THAT(os::toUtf8(clDocument.clGetRequete().GenereSQL()), testing::HasSubstr("A.id = B.y"));

    // Nor does the query, saved and opened again.
    editor.run("SauveRequete()\nFermeRequete()\nOuvreRequete(\"Q\")");
    // The document is fetched again because clDocument referred to the one just closed. The saved
    // query must carry the choice, or this redrawing would ask a second time.
    editor.active<CDocRequete>().MiseAJour({.bNettoie = true});
    EXPECT_EQ(clChoix.nQuestions, 1);
}
