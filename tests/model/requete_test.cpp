/*
 * Builds small queries through the fixture and checks how the model behaves when they are edited,
 * undone, joined, named, compared and saved. Pointers are compared where the very same object must
 * come back, and SQL text or rows where the outcome counts. Texts obtained through sSQL are also
 * checked on a copy read back from a buffer. Several tests walk a table of cases, building a fresh
 * object for each so that one case cannot influence the next.
 */
#include "model/conditions/et_ou.h"
#include "model/instantane.h"
#include "model/jointures/arbre_n_aire.h"
#include "model/jointures/cycle_detection.h"
#include "model/noms/tables_noms.h"
#include "model/rubriques/operateurs.h"
#include "model/rubriques/rub_agregat.h"
#include "model/rubriques/rub_calcule.h"
#include "model/sql/contexte_generation.h"
#include "modele_fixture.h"

#include <set>

// The test is itself the receiver of modifications, so a test body can pass *this to the journal
// and then read m_tabRecues.
class Requete : public CTestModele, protected IDestinataireModifications
{
protected:
    // A query with that many WHERE leaves, joined as the expression says.
    TRef<CRequete> pclAvecConditions(int nNombre, TextView sExpression)
    {
        const TRef<CRequete> pclRequete = pclSelect(u"Client", u"ID");
        // Leaf n compares ID with n, so the constant in the SQL tells which leaf it is: "1 ET (2
        // OU 3)" puts ID = 1 beside the pair ID = 2, ID = 3. The expression counts from 1, whereas
        // pclGetFeuille counts from 0.
        for (int nValeur = 1; nValeur <= nNombre; ++nValeur)
            pclRequete->pclCreeCondSel(pclRubrique(*pclRequete, u"Client", u"ID"), eOperateur::Egal,
                                       {os::toText(nValeur)});
        // The numbers in the expression refer to leaves of the query, so these must exist before
        // it is analysed.
        const TRef<CNoeudCondition> pclRacine =
            CRetroAnalyseEtOu().pclAnalyse(sExpression, *pclRequete, eTypeCondition::Where);
        // The cast to a reference throws std::bad_cast if the root is not an operator, so the
        // expression must join at least two conditions.
        dynamic_cast<CNoeudConditionOp&>(*pclRacine).Aplatit();
        pclRequete->pclGetConditionBase(eTypeCondition::Where)->SetRacine(pclRacine);
        return pclRequete;
    }

    void NotifieModifications(const std::vector<CModifEltRequete>& tabModifications, TextView, TextView) override
    {
        // Each notification replaces the previous list. If none arrives, the old content stays.
        m_tabRecues = tabModifications;
    }

    std::vector<CModifEltRequete> m_tabRecues;
};

// Restoring must put the old state back into the same objects, not into equal copies, because the
// pointers taken before the snapshot are compared and used again afterwards.
TEST_F(Requete, UnInstantaneRameneLesMemesObjetsAvecLeursChamps)
{
    const TRef<CRequete> pclRequete = pclAvecConditions(3, u"1 ET (2 OU 3)");
    pclRequete->SetExpressionEtOu(u"1 and (2 or 3)", eTypeCondition::Where);
    pclRequete->stGetOptions().bSansCorrection = true;
    const std::string sAvant = sSQL(*pclRequete);
    CRubAlias* pclResultat = pclRequete->pclGetRubriqueResultat(0);
    CCondSel* pclFeuille = pclRequete->pclGetFeuille(1, eTypeCondition::Where);
    CRubAnalyse* pclColonne = pclRequete->pclGetRubriqueAnalyse(0);
    const CTString sColonne = pclColonne->pszGetNomComplet();
    const CInstantane clInstantane(*pclRequete);

    // The second pass shows that restoring does not use the snapshot up, and that edits made after
    // the first restoration do not leak into it.
    for (int nFois = 0; nFois < 2; ++nFois)
    {
        // Vide comes last, since the edits before it need the items still in place. The value is
        // overwritten inside its own object: a snapshot keeping only the pointer would bring back
        // ID = 9 instead of ID = 2.
        pclRequete->bAjouteRubriqueResultat(pclCreeRubAlias(nullptr, u"Nouveau"));
        pclRequete->RenommeRubriqueResultat(pclResultat, u"Autre");
        pclRequete->SetNomFichierSource(pclRequete->pclGetFichierSource(0), u"Achat");
        *static_cast<CValeur*>(pclFeuille->pclGetValeur()) = CValeur(u"9");
        pclRequete->pclGetConditionBase(eTypeCondition::Where)->RetireNoeud(pclFeuille);
        pclRequete->Vide();

        clInstantane.Restaure(*pclRequete);
        EXPECT_EQ(sSQL(*pclRequete), sAvant);
        // The name tables must return along with the lists: the old name is found again, whatever
        // its case, and the names given since then are gone.
        EXPECT_EQ(pclRequete->pclChercheRubriqueResultat(u"id"), pclResultat);
        EXPECT_EQ(pclRequete->pclChercheRubriqueResultat(u"Autre"), nullptr);
        EXPECT_EQ(pclRequete->pclChercheRubriqueResultat(u"Nouveau"), nullptr);
        EXPECT_EQ(pclRequete->pclChercheRubriqueAnalyse(sColonne), pclColonne);
        EXPECT_EQ(pclRequete->pclGetFeuille(1, eTypeCondition::Where), pclFeuille);
        // The second argument shifts the numbers of the stored expression: 1, 2 and 3 plus 2 give
        // 3, 4 and 5.
        EXPECT_EQ(pclRequete->NettoieEtOu(eTypeCondition::Where, 2), u"3 and (4 or 5)");
        EXPECT_TRUE(pclRequete->stGetOptions().bSansCorrection);
    }
}

// A lightened snapshot holds the objects that changed, and those that left the query even unchanged: a later change to
// one of those, made while it is out of the query, is undone with it.
TEST_F(Requete, UnInstantaneAllegeGardeCeQuiAChangeEtCeQuiEstSorti)
{
    const TRef<CRequete> pclRequete = pclAvecConditions(3, u"1 ET (2 OU 3)");
    pclRequete->bAjouteRubriqueResultat(pclCreeRubAlias(pclRubrique(*pclRequete, u"Client", u"Nom"), u"Nom"));
    const std::string sAvant = sSQL(*pclRequete);
    // These references keep both items alive and reachable while one of them is out of the query.
    const TRef<CRubAlias> pclRenomme = TRef(pclRequete->pclGetRubriqueResultat(0));
    const TRef<CRubAlias> pclSorti = TRef(pclRequete->pclGetRubriqueResultat(1));
    CInstantane clInstantane(*pclRequete);
    const std::size_t nTous = clInstantane.nGetNbEtats();

    pclRequete->RenommeRubriqueResultat(pclRenomme, u"Autre");
    pclRequete->SupprimeRubriqueResultatIndice(1);
    // Two states remain: the renamed item, and the removed one, whose own fields had not changed.
    // The full count serves only in the failure message.
    clInstantane.Allege(*pclRequete);
    EXPECT_EQ(clInstantane.nGetNbEtats(), 2u) << "of " << nTous;

    // Taken up again, changed, and let go of once more: nothing that the query holds now says what it was.
    pclSorti->SetNom(u"Ailleurs");
    // Echange puts the snapshot's state into the query and keeps the one it replaces, so that
    // calling it again goes forward. The name "Ailleurs", set after the lightening, must give way
    // to "Nom".
    clInstantane.Echange(*pclRequete);
    EXPECT_EQ(sSQL(*pclRequete), sAvant);
    EXPECT_EQ(pclRequete->pclGetRubriqueResultat(0), pclRenomme);
    EXPECT_EQ(pclRequete->pclGetRubriqueResultat(1), pclSorti);
    EXPECT_EQ(pclSorti->sGetNom(), u"Nom");

    // The state left comes back the same way, lightened or not.
    clInstantane.Allege(*pclRequete);
    // Swapping back returns to the state after the rename and the removal, hence a single result
    // item.
    clInstantane.Echange(*pclRequete);
    EXPECT_EQ(pclRenomme->sGetNom(), u"Autre");
    EXPECT_EQ(pclRequete->nGetNbRubriquesResultat(), 1);
}

// Snapshots share the query's tables of names. Undone, then changed another way, the query must find the names of
// that way alone; brought back, the state left finds its own again.
TEST_F(Requete, DeuxHistoiresNeSeVoientPasDansLesTablesDeNoms)
{
    const TRef<CRequete> pclRequete = pclSelect(u"Client", u"Nom");
    const CInstantane clAvant(*pclRequete);
    // An alias without an expression is enough here, as only its name is looked up.
    const TRef<CRubAlias> pclPremier = pclCreeRubAlias(nullptr, u"B");
    ASSERT_TRUE(pclRequete->bAjouteRubriqueResultat(pclPremier));
    const CInstantane clApres(*pclRequete);

    // From here the query has two histories: clApres still holds the one with the first B, while
    // the query goes back to having Nom alone.
    clAvant.Restaure(*pclRequete);
    EXPECT_EQ(pclRequete->pclChercheRubriqueResultat(u"b"), nullptr);
    // C takes the position B had in the other history, and the new B comes after it. An entry left
    // over for "b" would lead to the wrong object or make the second addition report a clash.
    const TRef<CRubAlias> pclAutre = pclCreeRubAlias(nullptr, u"C");
    const TRef<CRubAlias> pclSecond = pclCreeRubAlias(nullptr, u"B");
    ASSERT_TRUE(pclRequete->bAjouteRubriqueResultat(pclAutre));
    EXPECT_TRUE(pclRequete->bAjouteRubriqueResultat(pclSecond));
    EXPECT_EQ(pclRequete->pclChercheRubriqueResultat(u"b"), pclSecond);

    // clApres dates from before C and the second B, so "b" must lead to the first B again and "c"
    // to nothing, while Nom, common to both histories, is still found.
    clApres.Restaure(*pclRequete);
    EXPECT_EQ(pclRequete->pclChercheRubriqueResultat(u"b"), pclPremier);
    EXPECT_EQ(pclRequete->pclChercheRubriqueResultat(u"c"), nullptr);
    EXPECT_EQ(pclRequete->pclChercheRubriqueResultat(u"nom"), pclRequete->pclGetRubriqueResultat(0));
}

TEST_F(Requete, LesNomsRestentTrouvables)
{
    const TRef<CRequete> pclRequete = pclSelect(u"Client", u"Nom");
    const TRef<CRubAlias> pclHomonyme = pclCreeRubAlias(nullptr, u"NOM");
    // False reports that the name is taken, case aside; the item is added all the same. Once the
    // first one is removed, the lookup finds the homonym, even when asked with an accent.
    EXPECT_FALSE(pclRequete->bAjouteRubriqueResultat(pclHomonyme));
    pclRequete->SupprimeRubriqueResultatIndice(0);
    EXPECT_EQ(pclRequete->pclChercheRubriqueResultat(u"nôm"), pclHomonyme);
    // NOM still occupies the name, so a suffix drawn from the file is added: "Nom" and "Client"
    // give "Nom_Cl".
    EXPECT_EQ(pclRequete->RendNomResultatUnique(u"Nom", u"Client"), u"Nom_Cl");

    CRubAnalyse* pclNom = pclRequete->pclGetRubriqueAnalyse(0);
    // A change that is refused must leave the item findable under its former name.
    EXPECT_FALSE(pclRequete->ModifieRubriqueAnalyse(pclNom, u"Inconnu", u"X"));
    EXPECT_EQ(pclRequete->pclChercheRubriqueAnalyse(u"Client.Nom"), pclNom);

    const CParam* pclParametre = pclRequete->pclDeclareParametre(u"Date_début");
    // Parameter names match despite case, trailing blanks, and a space in place of an underscore.
    EXPECT_EQ(pclRequete->pclChercheParametre(u"date début  "), pclParametre);

    // The table starts from the names in the query, where NOM is taken. It is const here, so
    // generating a name does not reserve it.
    const CHashNomRubrique clNoms(*pclRequete);
    EXPECT_EQ(clNoms.GenereNomUnique(*pclNom), u"Nom_Cl");
    EXPECT_EQ(clNoms.GenereNomUnique(CRubAgregat(pclHomonyme, eAgregat::Somme)), u"la_somme_NOM1");
    EXPECT_EQ(clNoms.GenereNomUnique(*pclCreeRubAgregatCount()), u"Comptage_1");

    // Parameter names are made against those taken, and the ones made are not taken in turn.
    CHashTableParam clParametres(*pclRequete);
    clParametres.bAjoute(u"Param1");
    // Without a base name the numbers start at 1, and Param1 is taken, hence 2 and 3. With a base
    // name the first one has no number and the next takes 1.
    EXPECT_EQ(clParametres.GenereNomsUniques(2), (CTStringArray{u"Param2", u"Param3"}));
    EXPECT_EQ(clParametres.GenereNomsUniques(2, u"Nom"), (CTStringArray{u"ParamNom", u"ParamNom1"}));
    EXPECT_TRUE(clParametres.GenereNomsUniques(0).empty());

    // A column that the text leaves unnamed: what the item suggests, else a formula's name, never a taken one.
    CHashNomRubrique clPris(*pclRequete);
    for (const TextView sPris : {u"Formule1", u"Comptage_1", u"Nom_Cl", u"Nom_Cl1"})
        clPris.bAjoute(sPris);
    // Nom, Nom_Cl and Nom_Cl1 are taken, so the column ends up as Nom_Cl2, and the count moves on
    // to Comptage_2. The last three cases fall back on the formula name, and each gets Formule2
    // because the names made are not added to the table.
    const std::pair<TRef<CRubrique>, TextView> tabCas[] = {
        {TRef<CRubrique>(pclNom), u"Nom_Cl2"},
        {pclCreeRubAgregatCount(), u"Comptage_2"},
        {clCree<CRubCalculeEx>(TextView(), u"ID + 1"), u"Formule2"},
        {pclHomonyme, u"Formule2"},
        {clCree<CRubAgregat>(clCree<CRubAgregat>(pclNom, eAgregat::Somme), eAgregat::Somme), u"Formule2"},
    };
    for (const auto& [pclRubrique, sAttendu] : tabCas)
        EXPECT_EQ(clPris.GenereNomOuFormule(*pclRubrique), sAttendu) << os::toUtf8(sAttendu);
}

TEST_F(Requete, UneExpressionEtOuEstVerifieePuisRenumerotee)
{
    // With three conditions, each text breaks one rule: a number used twice, a number beyond the
    // last, a stray character, an unclosed bracket, an oversized number. The last one is 2^32 + 1,
    // which would become a valid 1 if it wrapped in 32 bits.
    const std::pair<TextView, std::string> tabRefusees[] = {{u"1 ET 1", "plusieurs fois la condition N° 1"},
                                                            {u"4", "La valeur 4"},
                                                            {u"1 et x", "caractère x inattendu"},
                                                            {u"1 ET (2", "Erreur de syntaxe."},
                                                            {u"4294967297", "Un des membres"}};
    for (const auto& [sExpression, sMessage] : tabRefusees)
    {
        CRetroAnalyseEtOu clAnalyse;
        EXPECT_FALSE(clAnalyse.bAnalyseTexte(sExpression, 3));
        EXPECT_THAT(os::toUtf8(clAnalyse.sGetMessage()), testing::HasSubstr(sMessage));
    }
    CRetroAnalyseEtOu clToutes;
    // With the last argument true, each condition must appear in the expression. Leaving out 3 is
    // refused without a message, and the missing number is collected separately.
    EXPECT_FALSE(clToutes.bAnalyseTexte(u"1 et 2", 3, true));
    EXPECT_EQ(clToutes.sGetMessage(), u"");
    EXPECT_EQ(clToutes.CollecteNumerosConditions(true, 3), CTTableau<int>{3});

    // Removing condition 2 lowers the numbers above it by one: 3 becomes 2 and 10 becomes 9. The
    // operator beside it goes too, and so do brackets left with nothing inside. Blanks may remain
    // in the text, as the expected strings show.
    const std::pair<TextView, std::string> tabSansLaDeuxieme[] = {
        {u"1 ET (2 OU 3) ET 10", "1 ET (  2) ET 9"}, {u"(2) OU 3", "2"}, {u"1 or 2 and 3", "1 or   2"}};
    for (const auto& [sExpression, sAttendue] : tabSansLaDeuxieme)
    {
        CNettoieEtOu clExpression;
        ASSERT_TRUE(clExpression.bSetExpression(sExpression));
        clExpression.SupprimeCondition(2);
        EXPECT_EQ(os::toUtf8(clExpression.sGetExpression()), sAttendue);
    }
}

TEST_F(Requete, DeuxBoitesNePartagentJamaisUneCellule)
{
    for (const TextView sExpression : {u"1*2 + (3+4)*5 + 6", u"1 + 2*(3+4+5) + 6", u"1*(2+3) + 4*(5+6)"})
    {
        const TRef<CRequete> pclRequete = pclAvecConditions(6, sExpression);
        CConditionBase& clArbre = *pclRequete->pclGetConditionBase(eTypeCondition::Where);
        // Columns and rows are read from the nodes below, so the layout has to be computed first.
        clArbre.CalculeDisposition(0);

        std::set<std::pair<int, int>> clCellules;
        for (const CNoeudCondition* pclNoeud : clArbre.tabNoeudsDessines())
        {
            // emplace reports false when the pair of column and row is already in the set, that
            // is, when two boxes fall on one cell.
            EXPECT_TRUE(clCellules.emplace(pclNoeud->nGetColonne(), pclNoeud->nGetLigne()).second);
            // Columns count from 1 up to and including the width.
            EXPECT_THAT(pclNoeud->nGetColonne(), testing::AllOf(testing::Ge(1), testing::Le(clArbre.nGetLargeur())));
        }
    }
}

TEST_F(Requete, LArbreDesJointuresGardeLeCoteDeChaqueJointureExterne)
{
    const TRef<CRequete> pclRequete = pclSelect(u"A", u"x");
    // Each column is named after the file it points to, so a link between A and B reads A.B = B.A
    // and the SQL shows which link each condition came from.
    const auto pclLien = [&](TextView sGauche, eTypeJointure eType, TextView sDroite) {
        return pclJointure(pclRubrique(*pclRequete, sGauche, sDroite), eType,
                           pclRubrique(*pclRequete, sDroite, sGauche));
    };
    using enum eTypeJointure;
    CListeJointure& clJointures = pclRequete->clGetJointures();
    // A and B are linked twice, once by an inner join and once by B keeping all its rows. One node
    // must result, with both conditions and the outer type. As A stands on the left there, "B left
    // outer A" becomes "A RIGHT OUTER JOIN B". D and E touch none of the others and form a
    // separate part.
    clJointures.ConstruitArbre({pclLien(u"A", Interne, u"B"), pclLien(u"D", Interne, u"E"),
                                pclLien(u"B", ExterneGauche, u"A"), pclLien(u"B", Interne, u"C")});
    EXPECT_THAT(
        sSQL(*pclRequete, {.bUneLigne = true}),
        testing::EndsWith(
            "FROM  D INNER JOIN E ON D.E = E.D ,  ( A RIGHT OUTER JOIN B ON A.B = B.A AND\tB.A = A.B ) INNER JOIN C ON B.C = C.B "));
    // Two links between the same pair of files do not count as a cycle.
    EXPECT_EQ(CCycleDetection(*pclRequete, nullptr).nDetecte(), 0);

    EXPECT_TRUE(clJointures.bSupprimeCondJointuresFichier(pclRequete->pclChercheFichierSource(u"C")));
    EXPECT_THAT(sSQL(*pclRequete), testing::Not(testing::HasSubstr("C.B")));

    // The third link closes the ring A, B, C, A, which the detection reports as 3.
    clJointures.ConstruitArbre(
        {pclLien(u"A", Interne, u"B"), pclLien(u"B", Interne, u"C"), pclLien(u"C", Interne, u"A")});
    EXPECT_EQ(CCycleDetection(*pclRequete, nullptr).nDetecte(), 3);
}

TEST_F(Requete, UneListeINPartageSesParametres)
{
    const TRef<CRequete> pclRequete = pclSelect(u"Client", u"Nom");
    CParam* pclParametre = pclRequete->pclDeclareParametre(u"p");
    const TRef<CListeValParamIN> pclListe = clCree<CListeValParamIN>();
    pclListe->pclSetValeur(pclCreeValeur(u"A"));
    // The list holds the query's own parameter object, not one built from its name.
    pclListe->pclSetValeur(pclParametre);
    const CCondSel* pclDans =
        pclFiltre(*pclRequete, pclRubrique(*pclRequete, u"Client", u"Nom"), eOperateur::DansListe, pclListe);

    CContexteGenerationSQL clContexte(*pclRequete);
    // The same list gives three texts. On its own, the constant A has no quotes, either in the
    // displayed text or in the SQL; within the condition on Client.Nom it becomes 'A'. The
    // parameter stays {p} throughout.
    EXPECT_EQ(pclListe->GetTexte(), u" {A, {p} }");
    EXPECT_EQ(pclListe->GetSQL(clContexte), u"(A, {p}) ");
    EXPECT_EQ(pclDans->GetSQL(clContexte), u"Client.Nom IN ('A', {p}) ");

    const TRef<CValSel> pclCopie = pclListe->pclDuplique();
    // Duplicating the list must not duplicate the parameter: the copy points to the same object,
    // at index 1 after the constant.
    EXPECT_EQ(static_cast<CListeValParamIN&>(*pclCopie).pclGetValeur(1), pclParametre);
    const TRef<CParam> pclHomonyme = clCree<CParam>(u"p", u"autre valeur");
    // Both parameters are called p. What else sets them apart counts only when the second argument
    // is true.
    EXPECT_TRUE(pclParametre->bEgal(pclHomonyme, false));
    EXPECT_FALSE(pclParametre->bEgal(pclHomonyme, true));
    // The search goes through the list to find the parameter inside it.
    EXPECT_TRUE(pclDans->bUtiliseValeur(pclParametre));
}

TEST_F(Requete, LesJointuresDeDeuxFichiersSeRassemblentEnUnSeulArbre)
{
    const TRef<CRequete> pclRequete = pclSelect(u"A", u"x");
    // The optional last name replaces the left column, so that a second link between the same
    // files can carry a different condition.
    const auto pclLien = [&](TextView sGauche, eTypeJointure eType, TextView sDroite, TextView sRubrique = {})
    {
        const TextView sDe = sRubrique.empty() ? sDroite : sRubrique;
        return pclJointure(pclRubrique(*pclRequete, sGauche, sDe), eType, pclRubrique(*pclRequete, sDroite, sGauche));
    };
    CContexteGenerationSQL clContexte(*pclRequete, {.bUneLigne = true});
    const auto sArbre = [&](const CListeJointure& clJointures)
    { return os::toUtf8(clJointures.pclGetRacine()->GetSQL(clContexte)); };

    using enum eTypeJointure;
    // Links that share a file nest, links without a common file are set side by side with a comma,
    // and two links between the same files merge into one join. In that last case the outer type
    // wins over the inner one.
    const std::pair<TListe<CNoeudJointureOperation>, std::string> tabCas[] = {
        {{pclLien(u"A", Interne, u"B"), pclLien(u"B", Interne, u"C")},
         "( A INNER JOIN B ON A.B = B.A ) INNER JOIN C ON B.C = C.B"},
        {{pclLien(u"A", Interne, u"B"), pclLien(u"C", Interne, u"D")},
         "A INNER JOIN B ON A.B = B.A ,  C INNER JOIN D ON C.D = D.C "},
        {{pclLien(u"A", Interne, u"B"), pclLien(u"A", ExterneGauche, u"B", u"y")},
         "A LEFT OUTER JOIN B ON A.B = B.A AND\tA.y = B.A"},
    };
    for (const auto& [tabJointures, sAttendu] : tabCas)
    {
        CListeJointure clJointures;
        clJointures.ConstruitArbre(tabJointures);
        EXPECT_EQ(sArbre(clJointures), sAttendu);
    }

    CListeJointure clProduit;
    // Files without any link still have to appear, as a plain product.
    clProduit.AjouteFichiersNonRelies({pclCreeFicSrc(u"A"), pclCreeFicSrc(u"B"), pclCreeFicSrc(u"C")});
    EXPECT_EQ(sArbre(clProduit), "A ,  B  ,  C ");

    CListeJointure clSuite;
    clSuite.ConstruitArbre({pclLien(u"A", Interne, u"B"), pclLien(u"B", Interne, u"C"), pclLien(u"C", Interne, u"D")});
    // The label starts from the root, which holds the last join of the chain, so the conditions
    // read from C.D back to A.B.
    EXPECT_EQ(os::toUtf8(CArbreJointureNAire(*clSuite.pclGetRacine()).clGetRacine().GetLibelle(pclRequete, false)),
              "C.D  est égal à  D.C \r\n ET B.C  est égal à  C.B \r\n ET A.B  est égal à  B.A ");
}

TEST_F(Requete, UneConditionDeJointureSePoseSurLesRubriquesDeLaRequete)
{
    const TRef<CRequete> pclRequete = pclSelect(u"A", u"x");
    const TRef<CNoeudJointureOperation> pclNoeud =
        pclJointure(pclRubrique(*pclRequete, u"A", u"x"), eTypeJointure::Interne, pclRubrique(*pclRequete, u"B", u"x"));
    pclRequete->clGetJointures().ConstruitArbre({pclNoeud});
    // Each call builds a new condition on columns that the query does not know, equal by name to
    // its own but distinct objects.
    const auto pclSurCopies = []
    {
        return pclCreeCondJointure(pclCreeRubAnalyseNom(u"A", {}, u"y"), eOperateur::Egal,
                                   pclCreeRubAnalyseNom(u"B", {}, u"y"));
    };

    EXPECT_EQ(pclRequete->nAjouteCondJointureOperation(*pclNoeud, pclSurCopies()), -1) << "the query has no A.y";
    const TRef<CCondJointure> pclCondition = pclSurCopies();
    CRubAnalyse* pclGauche = pclRubrique(*pclRequete, u"A", u"y");
    CRubAnalyse* pclDroite = pclRubrique(*pclRequete, u"B", u"y");
    // The result is the position of the new condition: 1, since the join on x holds 0.
    EXPECT_EQ(pclRequete->nAjouteCondJointureOperation(*pclNoeud, pclCondition), 1);
    // Once accepted, the condition refers to the query's own columns, and the copies it was built
    // with have been replaced.
    EXPECT_EQ(pclCondition->pclGetRubrique(), pclGauche);
    EXPECT_EQ(pclCondition->pclGetRubriqueDroite(), pclDroite);
    EXPECT_EQ(pclRequete->nAjouteCondJointureOperation(*pclNoeud, pclSurCopies()), -1) << "held already";
    EXPECT_EQ(pclNoeud->nGetNbCondJointures(), 2);
}

TEST_F(Requete, LaVerificationJointLesFichiersEtSignaleCeuxQuiRestentSeuls)
{
    const TRef<CRequete> pclRequete = pclSelect(u"Client", u"ID");
    pclAffiche(*pclRequete, pclRubrique(*pclRequete, u"Achat", u"ID"), u"Achat");
    // Nothing has joined Client and Achat so far; the check itself must create the join whose root
    // is read next.
    ASSERT_TRUE(pclRequete->bVerifieFichiers(nullptr));
    CNoeudJointureOperation& clRacine = *pclRequete->clGetJointures().pclGetRacine();
    // Either file may have been put on the left, so the outer type is chosen to keep the clients
    // on whichever side they are.
    clRacine.SetTypeJointure(clRacine.pclGetFichierGauche()->sGetNom() == u"Client" ? eTypeJointure::ExterneGauche
                                                                                    : eTypeJointure::ExterneDroite);
    // Clients 3 and 4 appear with an empty purchase. Purchase 13, which has no client, does not
    // appear.
    const Lignes tabTousLesClients = {"1|10", "1|11", "2|12", "3|", "4|"};
    EXPECT_EQ(tabLignesTriees(*pclRequete), tabTousLesClients);

    // Mon stock has no link to the other tables, so the report must warn of a product.
    pclAffiche(*pclRequete, pclRubrique(*pclRequete, u"Mon stock", u"Nombre"), u"Nombre");
    ASSERT_TRUE(pclRequete->bVerifieFichiers(nullptr, {.bRapport = true}));
    EXPECT_THAT(os::toUtf8(pclRequete->sGetAvertissement()), testing::HasSubstr("cartésien"));

    pclRequete->SupprimeRubriqueResultat(pclRequete->pclChercheRubriqueResultat(u"Nombre"));
    // With its only column gone, Mon stock must leave the query too: the table has no rows, so a
    // product with it would return nothing. The outer join chosen above must survive the check.
    ASSERT_TRUE(pclRequete->bVerifieFichiers(nullptr));
    EXPECT_EQ(tabLignesTriees(*pclRequete), tabTousLesClients);
    EXPECT_TRUE(m_clEditeur.messages.empty());
}

TEST_F(Requete, LesTypesSeDeduisentDeLAnalyse)
{
    const TRef<CRequete> pclRequete = pclSelect(u"Client", u"Nom");
    const TRef<IGlobalAnalyse> piAnalyse = piGetAnalyseRequete(pclRequete);
    CParam* pclParametre = pclRequete->pclDeclareParametre(u"p");
    pclFiltre(*pclRequete, pclRubrique(*pclRequete, u"Client", u"Nom"), eOperateur::Contient, pclParametre);
    // Asking the helper for the column again returns the registered object, which makes the
    // pointer comparison valid.
    EXPECT_EQ(pclRequete->stDetermineTypeParametre(piAnalyse, pclParametre).pclRubrique,
              pclRubrique(*pclRequete, u"Client", u"Nom"));

    // Nom and Age disagree on the type, so no column and no type can be kept, though the use in a
    // "contains" condition is still noted. The second Age shows that the disagreement is
    // remembered and that a repeated column does not win.
    for (int nFois = 0; nFois < 2; ++nFois)
        pclFiltre(*pclRequete, pclRubrique(*pclRequete, u"Client", u"Age"), eOperateur::Egal, pclParametre);
    const stTypeParametre stType = pclRequete->stDetermineTypeParametre(piAnalyse, pclParametre);
    EXPECT_TRUE(stType.bLike && !stType.pclRubrique && stType.eType == eQBTYPES::Inconnu);

    // "ID" is also an item of Achat, which comes first in the analysis.
    const TRef<CRubCalculeEx> pclCalcul = pclCreeRubCalculeEx(*pclRequete, u"Nom || ID", u"C");
    // ID must resolve to Client, already used by the query, rather than bring Achat into it.
    EXPECT_EQ(pclRequete->nGetNbFichiersSource(), 1);
    EXPECT_EQ(CRubAgregat(pclCalcul, eAgregat::Nombre).nGetTypeResultat(piAnalyse, pclRequete),
              eQBTYPES::EntierNonSigne8);

    pclRequete->VerifieAnalyse(piAnalyse, true);
    EXPECT_TRUE(pclRequete->bAnalyseValide());
    // Client has no such column. The query becomes invalid only when the check runs again, hence
    // the second call before the flag is read.
    pclAffiche(*pclRequete, pclRubrique(*pclRequete, u"Client", u"Disparue"), u"D");
    pclRequete->VerifieAnalyse(piAnalyse, true);
    EXPECT_FALSE(pclRequete->bAnalyseValide());
}

TEST_F(Requete, CeQuiDiffereNEstPasLeMeme)
{
    const TRef<CRequete> pclRequete = pclSelect(u"Client", u"Nom");
    CRubAnalyse* pclNom = pclRubrique(*pclRequete, u"Client", u"Nom");
    // Everything but the characters is the same, so they alone decide whether two calls are equal.
    const auto pclInstr = [&](TextView sCaracteres) {
        return clCree<CRubOpStr>(stAppelChaine{11, Text(sCaracteres), 1, 1}, pclNom);
    };
    EXPECT_TRUE(pclInstr(u"a")->bEgal(pclInstr(u"a")));
    EXPECT_FALSE(pclInstr(u"a")->bEgal(pclInstr(u"b")));

    // Two columns are the same by their file and name, whatever the case, however long.
    const CTString sLong(70, u'x');
    const struct
    {
        CTString sFichierA, sRubriqueA, sFichierB, sRubriqueB;
        bool bMeme;
    } tabColonnes[] = {
        {u"Client", u"Nom", u"CLIENT", u"nom", true},
        {u"Client", u"Nom", u"Client", u"Age", false},
        {sLong + u"1", u"Nom", sLong + u"1", u"NOM", true},
        {sLong + u"1", u"Nom", sLong + u"2", u"Nom", false},
    };
    for (const auto& stCas : tabColonnes)
        EXPECT_EQ(pclCreeRubAnalyseNom(stCas.sFichierA, {}, stCas.sRubriqueA)
                      ->bEgal(pclCreeRubAnalyseNom(stCas.sFichierB, {}, stCas.sRubriqueB)),
                  stCas.bMeme)
            << os::toUtf8(stCas.sFichierB + u'.' + stCas.sRubriqueB);

    // DISTINCT and "*" make another COUNT, and nothing to another function.
    const auto pclCompte = [&](stAgregatCondition stAgregat)
    { return pclCreeCondSelGroupe(pclNom, eOperateur::Superieur, stAgregat, clCree<CValeur>(u"1")); };
    // Four aggregates are compared with one another, 16 pairs in all. Each must match only itself,
    // which the comparison of addresses within this table expresses.
    const stAgregatCondition tabComptes[] = {
        {eAgregat::Nombre}, {eAgregat::Nombre, true}, {eAgregat::Nombre, false, true}, {eAgregat::Somme}};
    for (const stAgregatCondition& stA : tabComptes)
        for (const stAgregatCondition& stB : tabComptes)
            EXPECT_EQ(pclCompte(stA)->bMemeCondition(pclCompte(stB), true), &stA == &stB);
    EXPECT_TRUE(pclCompte({eAgregat::Somme})->bMemeCondition(pclCompte({eAgregat::Somme, true}), true));

    const TRef<CValSel> pclListe = clCree<CListeIN>(CTStringArray{u"a", u"b"});
    pclListe->SetCommentaire(u"deux");
    const TRef<CValSel> pclCopie = pclListe->pclDupliqueAvecCommentaire();
    // The duplicate must be a separate object that carries both the texts and the comment.
    ASSERT_TRUE(pclCopie && pclCopie != pclListe);
    EXPECT_EQ(dynamic_cast<const CListeIN&>(*pclCopie).tabGetTextes(), (CTStringArray{u"a", u"b"}));
    EXPECT_EQ(pclCopie->GetCommentaire(), u"deux");
    // A list of constants cannot be made from a single text this way; the result is null.
    EXPECT_FALSE(pclCreeValSel(u"a", eGenreValeur::ListeConstantes));

    // COUNT and AVG give their own type, whatever they take.
    const TRef<IGlobalAnalyse> piAnalyse = piGetAnalyseRequete(pclRequete);
    const TRef<CRubCalculeEx> pclEntier = pclCreeRubCalculeEx(*pclRequete, u"Age + 1", u"C");
    const TRef<CRubCalculeEx> pclTexte = pclCreeRubCalculeEx(*pclRequete, u"Nom || 'x'", u"T");
    EXPECT_EQ(CRubAgregat(pclEntier, eAgregat::Moyenne).nGetTypeResultat(piAnalyse, pclRequete), eQBTYPES::Reel8);
    EXPECT_EQ(CRubAgregat(pclTexte, eAgregat::Nombre).nGetTypeResultat(piAnalyse, pclRequete),
              eQBTYPES::EntierNonSigne8);
}

TEST_F(Requete, LeJournalFusionneLesChangementsEtSurvitAuFlux)
{
    const TRef<CRequete> pclRequete = pclSelect(u"Client", u"Nom");
    CGenerationRequete& clJournal = pclRequete->clGetJournal();
    // The edits span two consolidations on purpose, so that merging has to look across them.
    clJournal.AjouteRenommageRequete(u"Q1", u"Q2");
    clJournal.AjouteRenommageRubrique(u"A", u"B");
    clJournal.AjouteCreationRubrique(u"X");
    clJournal.Consolide();
    clJournal.AjouteRenommageRequete(u"Q2", u"Q3");
    clJournal.AjouteSuppressionRubrique(u"B");
    clJournal.AjouteSuppressionRubrique(u"X");
    clJournal.Consolide();

    // The copy read back must tell the whole story from 0. A was renamed B and then deleted, so A
    // is deleted; X was created and deleted, so it disappears; Q1 to Q2 to Q3 becomes Q1 to Q3.
    EXPECT_TRUE(pclRelit(*pclRequete)->clGetJournal().bGenereModifications(0, *this));
    EXPECT_EQ(m_tabRecues, (std::vector<CModifEltRequete>{{eModification::RubriqueSupprimee, u"A"},
                                                          {eModification::RequeteRenommee, u"Q1", u"Q3"}}));
    // Starting from 1, the journal has nothing to report and returns false.
    EXPECT_FALSE(clJournal.bGenereModifications(1, *this));
}

// Each of these edits skips the step that keeps the query's lists in agreement, as a faulty command would.
TEST_F(Requete, UneRequeteIncoherenteDitCeQuiCloche)
{
    // Each case pairs an edit with a fragment of the message it must provoke.
    const std::vector<std::pair<std::function<void(CRequete&)>, std::string>> tabFautes = {
        {[](CRequete& clRequete) { clRequete.SupprimeFichierSource(clRequete.pclGetFichierSource(0)); },
         "belongs to a file that the query does not hold"},
        {[](CRequete& clRequete)
         { clRequete.pclGetRubriqueAnalyse(0)->Definit(clRequete.pclGetFichierSource(0), u"Nom"); },
         "does not find its analysis item"},
        {[](CRequete& clRequete) { clRequete.SupprimeRubriqueAnalyse(0); }, "which is not among its analysis items"},
        {[](CRequete& clRequete) { clRequete.SupprimeFeuille(0, eTypeCondition::Where); },
         "holds a condition that its list lacks"},
        {[](CRequete& clRequete) {
             // The query is a SELECT, so giving a value to a column contradicts its type.
             clRequete.AjouteInsertRubrique(
                 clCree<CInsertRubrique>(clRequete.pclGetRubriqueAnalyse(0), clCree<CValSelNULL>()));
         },
         "a query that writes no rows gives values to columns"},
    };
    for (const auto& [fnFaute, sAttendue] : tabFautes)
    {
        // A new query for each case keeps the edits from adding up, and the first check proves
        // that the message comes from the edit.
        const TRef<CRequete> pclRequete = pclAvecConditions(2, u"1 ET 2");
        EXPECT_THAT(pclRequete->tabIncoherences(), testing::IsEmpty());
        fnFaute(*pclRequete);
        // One edit may break several rules at once, so the expected message only has to be among
        // those returned.
        EXPECT_THAT(pclRequete->tabIncoherences(), testing::Contains(testing::HasSubstr(sAttendue)));
    }
}
