/*
 * Drives the query-window facades over a real document: a test builds a query by script, changes
 * it through a facade, then checks the query object, the rows it returns or the undo history. A
 * facade works on the document's current query, and the tests call Charge() on it before selecting
 * anything, and again when the query has changed outside it. Later calls act on the current
 * selection, so their order matters. Refusals are tested as closely as successes: the call returns
 * false, and several tests also check the state left behind or the reason given.
 */
#include "commands/conditions/jointures.h"
#include "commands/facades/requete_access.h"
#include "commands/facades/requete_access_jointure.h"
#include "commands/facades/requete_access_union.h"
#include "commands/requete/unions.h"
#include "requete_editee.h"

namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

class Facade : public RequeteEditee
{
protected:
    // A saved query on the names of the customers, with what a script adds to it.
    void Ouvre(const std::string& sNom, const std::string& sSuite)
    {
        // The save comes last so that what sSuite adds belongs to the saved query. sNom is pasted
        // between quotes as it stands, so it must not hold a quote itself.
        editor.run("CreeRequeteSimple(\"" + sNom + "\", \"Client.Nom\", \"Nom\")\n" + sSuite + "\nSauveRequete()");
    }

    CRequeteAccess& clAcces()
    {
        // Built on the first call, once Ouvre has given the document a query, and loaded only that
        // once. Later calls return the same facade with its selection; a test that opens queries
        // in a loop makes its own instead.
        if (!m_clAcces)
            m_clAcces.emplace(clDocument()).Charge();
        return *m_clAcces;
    }

    // Conditions take a list of values, even for an operator that compares with just one.
    static TListe<CValSel> tabValeur(TextView sTexte, eGenreValeur eGenre = eGenreValeur::Constante)
    {
        return {pclCreeValSel(sTexte, eGenre)};
    }

    Noms tabParametres() { return tabNomsDe(clRequete().tabGetParametres()); }

private:
    // Declared in the derived class, so it is destroyed before the inherited editor it works on.
    std::optional<CRequeteAccess> m_clAcces;
};

TEST_F(Facade, OkIsOneStepAndCancelLeavesTheModifiedFlagAlone)
{
    Ouvre("Essai", "");
    // No selection is made between the three calls: the condition and the sort fall on the Pays
    // item that the first one has just added, hence the single row "Favre|Suisse" further down.
    const auto edite = [&]
    {
        EXPECT_TRUE(clAcces().bAjouteRubriqueAnalyse(u"Client", {}, u"Pays"));
        EXPECT_TRUE(clAcces().bAjouteCondition(eOperateur::Egal, tabValeur(u"Suisse")));
        EXPECT_TRUE(clAcces().bModifieTri(eSensTri::Decroissant));
    };
    // Both starting values are needed: a Cancel that simply cleared the flag would pass with false
    // and fail with true.
    for (const bool bModifiee : {false, true})
    {
        clDocument().SetModifiedFlag(bModifiee);
        const std::string sAvant = sEtat();
        edite();
        EXPECT_TRUE(clAcces().bAnnuleTout());
        // Cancel has taken Pays out of the query again, so the facade is reloaded before the next
        // round edits it.
        clAcces().Charge();
        EXPECT_EQ(sEtat(), sAvant);
        EXPECT_EQ(clDocument().IsModified(), bModifiee);
    }

    // The last round left the flag set. Saving here gives the undo below a clean state to come
    // back to.
    editor.run("SauveRequete()");
    const std::string sSauvee = sEtat();
    edite();
    EXPECT_EQ(clAcces().ValideModifications(), eExecution::Faite);
    EXPECT_TRUE(clDocument().IsModified());
    EXPECT_THAT(tabLignes(), ElementsAre("Favre|Suisse"));

    // One undo has to take back the item, the condition and the sort together; with a step for
    // each, the state would still differ from the saved one.
    clDocument().bUndo();
    EXPECT_EQ(sEtat(), sSauvee);
    EXPECT_FALSE(clDocument().IsModified());

    // Nor does Cancel move the saved place: the change made before the window still tells.
    editor.run(R"(AjouteRubriqueResultat(0, "Ville", "Client.Ville"))");
    // The script added Ville without going through the facade, which must read the query again
    // before editing it.
    clAcces().Charge();
    edite();
    EXPECT_TRUE(clAcces().bAnnuleTout());
    EXPECT_TRUE(clDocument().IsModified());
    // Undoing Ville lands on the saved state, so the flag clears, and redoing it leaves that state
    // again. Both would fail if Cancel had moved the saved place.
    clDocument().bUndo();
    EXPECT_FALSE(clDocument().IsModified());
    clDocument().bRedo();
    EXPECT_TRUE(clDocument().IsModified());
}

// The joins are looked at again on every OK; when that changes nothing, the one change made is the step, under its
// own name, and undoing it leaves no empty step behind.
TEST_F(Facade, OkOnOneChangeIsThatChangeUnderItsOwnLabel)
{
    struct stCas
    {
        std::string sRequete;
        TextView sFichier, sColonne;
        std::string sLibelle;
    };
    // SurClient adds a column of a file the query already reads, so the step keeps the name of
    // that change. AvecJointure brings in Commande as a second file, and the step takes the
    // general name.
    const stCas tabCas[] = {
        {"SurClient", u"Client", u"Ville", "Ajout d'une rubrique résultat : Ville"},
        {"AvecJointure", u"Commande", u"Etat", "Modification de la requête"},
    };
    for (const auto& [sRequete, sFichier, sColonne, sLibelle] : tabCas)
    {
        Ouvre(sRequete, "");
        // A new facade for each query, because clAcces() would keep the one from the first round.
        CRequeteAccess clFenetre(clDocument());
        clFenetre.Charge();
        ASSERT_TRUE(clFenetre.bAjouteRubriqueAnalyse(sFichier, {}, sColonne));
        // The detection runs before the validation so that whatever it changes goes into the same
        // step.
        ASSERT_TRUE(clFenetre.bExecute<CFDetectionJointure>(stOptionsVerification{}));
        ASSERT_EQ(clFenetre.ValideModifications(), eExecution::Faite);
        const CContremaitre& clHistorique = clDocument().clGetContremaitre();
        // Depth 0 is the latest step and depth 1 the one beneath it. Finding the script's own
        // "Nom" step at depth 1 shows that the window left exactly one step.
        EXPECT_EQ(os::toUtf8(clHistorique.stGetEtapeUndo(0, 200)->sLibelle), sLibelle);
        EXPECT_EQ(clHistorique.stGetEtapeUndo(1, 200)->sLibelle, u"Ajout d'une rubrique résultat : Nom");
    }
}

TEST_F(Facade, AHiddenItemKeepsItsConditionsAndCannotComeBackUnderATakenName)
{
    Ouvre("Essai", R"(AjouteRubriqueResultat(0, "Pays", "Client.Pays")
                      AjouteCondition(0, 1, 1, "Pays", 0, 0, "Suisse"))");
    // Index 1 is Pays, added after Nom. Its condition goes on filtering while it is hidden, so the
    // rows show a name only.
    clAcces().bSelectionne(1);
    EXPECT_TRUE(clAcces().bMasqueRubrique());
    EXPECT_THAT(tabLignes(), ElementsAre("Favre"));

    const std::string sMasquee = sEtat();
    // Nom is already the name of the first item. The refusal must also leave the query as it was,
    // which the state comparison checks.
    EXPECT_FALSE(clAcces().bAfficheRubrique(u"Nom"));
    EXPECT_EQ(sEtat(), sMasquee);

    EXPECT_TRUE(clAcces().bAfficheRubrique(u"Origine"));
    EXPECT_EQ(clAcces().stGetSelection().tabConditions.size(), 1U);
    // Deleting the item, unlike hiding it, takes its condition along: the query returns as many
    // rows as Client holds.
    EXPECT_TRUE(clAcces().bSupprimeRubrique());
    EXPECT_EQ(tabLignes().size(), editor.sqlite("SELECT 1 FROM Client").size());
}

TEST_F(Facade, TheGroupsComeWithTheFirstAggregateAndGoWithTheLast)
{
    Ouvre("Essai", R"(AjouteRubriqueResultat(0, "Id", "Client.IDClient"))");
    clAcces().bSelectionne(1);
    // Once Id is a maximum, Nom, the other item, becomes the one group item.
    EXPECT_TRUE(clAcces().bAgregat(eAgregat::Maximum, false));
    EXPECT_FALSE(clAcces().bAgregat(eAgregat::Somme, false));
    // The refused sum left the maximum in place, so this condition bears on an aggregate and is
    // counted under Having.
    EXPECT_TRUE(clAcces().bAjouteCondition(eOperateur::Egal, tabValeur(u"3")));
    EXPECT_EQ(clRequete().nGetNbRubriquesGroupe(), 1);
    EXPECT_EQ(clRequete().nGetNbFeuille(eTypeCondition::Having), 1);
    EXPECT_EQ(tabLignes().size(), 1U);

    EXPECT_TRUE(clAcces().bSupprimeRubrique());
    EXPECT_FALSE(clRequete().bEstRequeteGroupee());
}

// An item that becomes an aggregate keeps its sort, in its place among the others; one without a sort gets none, and
// nothing is reported as refused.
TEST_F(Facade, AnItemThatBecomesAnAggregateKeepsItsSortAndNothingElse)
{
    struct stCas
    {
        std::string sSuite;
        Noms tabTris;
    };
    // In the third case Nom is sorted descending and Id ascending. Nom becomes Comptage_1 and
    // stays first with its direction, giving "Comptage_1 desc", "Id".
    const stCas tabCas[] = {
        {"", {}},
        {R"(AjouteRubriqueTri("Nom", 0))", {"Comptage_1"}},
        {R"(AjouteRubriqueResultat(0, "Id", "Client.IDClient")
            AjouteRubriqueTri("Nom", 1)
            AjouteRubriqueTri("Id", 0))",
         {"Comptage_1 desc", "Id"}},
    };
    int nCas = 0;
    // Inside the loop stCas names the variable and hides the type. The counter gives each round
    // its own query name, Essai1 to Essai3.
    for (const stCas& stCas : tabCas)
    {
        SCOPED_TRACE(stCas.sSuite);
        Ouvre("Essai" + std::to_string(++nCas), stCas.sSuite);
        CRequeteAccess clFacade(clDocument());
        clFacade.Charge();
        clFacade.bSelectionne(0);
        // Clears any earlier outcome, so that the empty reason checked below can only come from
        // bAgregat.
        clFacade.OublieDerniereIssue();

        EXPECT_TRUE(clFacade.bAgregat(eAgregat::Nombre, false));
        EXPECT_EQ(os::toUtf8(clFacade.clGetDerniereIssue().sGetRaison()), "");
        Noms tabTris;
        for (const CRubTri* pclTri : clRequete().tabGetRubriquesTri())
            tabTris.push_back(os::toUtf8(pclTri->GetNomAffiche()) +
                              (pclTri->eGetSens() == eSensTri::Decroissant ? " desc" : ""));
        EXPECT_EQ(tabTris, stCas.tabTris);
    }
}

// The parameter of a sort that the user also shows is the result's as well: the sort goes, the parameter stays.
TEST_F(Facade, ASortedParameterThatIsShownOutlivesItsSort)
{
    Ouvre("Essai", "");
    ASSERT_TRUE(clAcces().bAjouteRubParametre(u"Lieu", {}));
    ASSERT_TRUE(clAcces().bModifieTri(eSensTri::Croissant));
    // The pointer identifies the parameter after the reload, when its index is looked up again
    // instead of being assumed.
    const CRubrique* pclParametre = clRequete().tabGetRubParametres().front();
    ASSERT_TRUE(clAcces().bAfficheRubrique(u"A"));

    clAcces().Charge();
    ASSERT_TRUE(clAcces().bSelectionne(clAcces().nChercheIndice(pclParametre)));
    ASSERT_TRUE(clAcces().bSupprimeRubrique());
    EXPECT_EQ(clRequete().nGetNbRubriquesTri(), 0);
    EXPECT_THAT(tabParametres(), ElementsAre("Lieu"));
}

TEST_F(Facade, ASubQueryBringsItsParametersAndTakesThemAway)
{
    Ouvre("DuPays", R"(AjouteCondition(0, 1, 0, "Client.Pays", 0, 1, "Lieu"))");
    Ouvre("Essai", "");
    clAcces().bSelectionne(0);
    EXPECT_TRUE(clAcces().bAjouteCondition(eOperateur::DansListe, tabValeur(u"DuPays", eGenreValeur::RequeteIN)));
    EXPECT_THAT(tabParametres(), ElementsAre("Lieu"));

    // Replacing the sub-query by a parameter drops Lieu, which came only through DuPays, and adds
    // Qui.
    EXPECT_TRUE(clAcces().bModifieCondition(0, eOperateur::Egal, tabValeur(u"Qui", eGenreValeur::Parametre), {}));
    EXPECT_THAT(tabParametres(), ElementsAre("Qui"));
}

TEST_F(Facade, OnlyAQueryThatReachesTheEditedOneIsACycle)
{
    Ouvre("Socle", "");
    // Sommet reads Socle twice, directly and through Gauche. Meeting the same query by two paths
    // is not a cycle, so Essai may use Sommet.
    editor.run(R"(CreeRequeteSimple("Gauche", "Socle.Nom", "Nom")
                  SauveRequete()
                  CreeRequeteSimple("Sommet", "Socle.Nom", "Nom")
                  AjouteRubriqueResultat(0, "Autre", "Gauche.Nom")
                  SauveRequete())");
    Ouvre("Essai", "");
    EXPECT_TRUE(clAcces().bAjouteRubriqueAnalyse(u"Sommet", {}, u"Autre"));
    EXPECT_THAT(editor.messages, IsEmpty());

    editor.run(R"(OuvreRequete("Socle"))");
    CRequeteAccess clSocle(clDocument());
    // With Socle itself being edited, adding Sommet would close the loop Socle, Sommet, Socle. The
    // refusal shows one message.
    EXPECT_FALSE(clSocle.bAjouteRubriqueAnalyse(u"Sommet", {}, u"Autre"));
    EXPECT_EQ(editor.messages.size(), 1U);
}

TEST_F(Facade, AUnionHasTheItemsOfItsFirstPartAndTheParametersOfAll)
{
    Ouvre("Suisses", R"(AjouteCondition(0, 1, 0, "Client.Pays", 0, 0, "Suisse"))");
    editor.run(R"(CreeRequeteSimple("Villes", "Client.Ville", "Ville")
                  AjouteCondition(0, 1, 0, "Client.Nom", 0, 1, "Qui")
                  SauveRequete())");
    Ouvre("Essai", "");
    clRequete().Vide();
    clRequete().SetType(eTypeRequete::Union);

    CRequeteAccessUnion clUnion(clDocument());
    EXPECT_TRUE(clUnion.bAjouteRequeteUNION(u"Suisses"));
    EXPECT_TRUE(clUnion.bAjouteRequeteUNION(u"Villes"));
    EXPECT_FALSE(clUnion.bAjouteRequeteUNION(u"Villes"));
    EXPECT_FALSE(clUnion.bAjouteRequeteUNION(u"Essai"));
    clUnion.Charge();
    clUnion.bSelectionne(0);
    EXPECT_TRUE(clUnion.bModifieTri(eSensTri::Decroissant));
    EXPECT_THAT(tabParametres(), ElementsAre("Qui"));

    // Position 9 is past the end of a union of two parts, and the moved part simply goes last.
    // Villes is now first, so the result item becomes Ville and the sort set on Nom follows it.
    EXPECT_TRUE(clUnion.bModifieOrdreRequeteUNION(0, 9));
    EXPECT_THAT(tabNomsDe(clRequete().tabGetFichiersSource()), ElementsAre("Villes", "Suisses"));
    EXPECT_THAT(tabNomsDe(clRequete().tabGetRubriquesResultat()), ElementsAre("Ville"));
    EXPECT_TRUE(clRequete().pclChercheRubriqueTri(u"Ville"));

    // Part 0 is now Villes, the only part with a parameter, so Qui goes with it and the rows are
    // those of Suisses alone.
    EXPECT_TRUE(clUnion.bSupprimeRequeteUNION(0));
    EXPECT_THAT(tabParametres(), IsEmpty());
    EXPECT_THAT(tabLignes(), ElementsAre("Favre"));
}

// Asking a join for what it already is, in either order of its sides, leaves the window's history empty: its Cancel
// and its OK then have nothing to do.
TEST_F(Facade, AJoinAskedForWhatItIsRunsNoCommand)
{
    Ouvre("Essai", "AjouteRubriqueResultat(0, \"Numero\", \"Commande.IDCommande\")\nGenereGraphique()");
    CRequeteAccessMultiJointure clJointures(clDocument());
    clJointures.Charge();
    ASSERT_TRUE(clJointures.bSelectionneJointure(0));
    // The type is read from the join itself, so the first request below asks for no change
    // whatever that type is.
    const eTypeJointure eType = clJointures.stGetSelection().pclNoeud->eGetTypeJointure();
    using stCote = CRequeteAccessMultiJointure::stCote;
    const std::function<bool()> tabInchanges[] = {
        [&] { return clJointures.bModifieOuterJointure(eType); },
        [&] {
            return clJointures.bModifieConditionJointure(stCote{u"Client", u"IDClient"}, {u"Commande", u"IDClient"});
        },
        [&] {
            return clJointures.bModifieConditionJointure(stCote{u"Commande", u"IDClient"}, {u"Client", u"IDClient"});
        },
    };
    for (const auto& fnChange : tabInchanges)
    {
        EXPECT_TRUE(fnChange());
        // The three requests share one history, so a command run by any of them would still show
        // in the later rounds.
        EXPECT_FALSE(clJointures.pclGetContremaitre()->bPeutUndo());
    }
}

// Each change that cannot be made tells its own reason, for the window to show.
TEST_F(Facade, ARefusedJoinOrUnionChangeSaysWhy)
{
    Ouvre("Suisses", "");
    Ouvre("Essai", "AjouteRubriqueResultat(0, \"Numero\", \"Commande.IDCommande\")\nGenereGraphique()");
    CRequeteAccessMultiJointure clJointures(clDocument());
    clJointures.Charge();
    using stCote = CRequeteAccessMultiJointure::stCote;
    // The order counts: the first case needs that no join is selected yet, while the last one
    // selects join 0 itself before changing it.
    const std::pair<std::function<bool()>, std::string> tabJointures[] = {
        {[&] { return clJointures.bSupprimeConditionJointure(); },
         "Choisissez d'abord une condition de jointure dans la liste."},
        {[&] {
             return clJointures.bAjouteConditionJointure({u"Vendeur", u"IDVendeur"}, {u"Client", u"IDClient"});
         },
         "La requête ne lit pas « Vendeur » : une jointure ne peut porter que sur ses fichiers."},
        {[&] {
             return clJointures.bAjouteConditionJointure({u"Client", u"IDClient"}, {u"Commande", u"IDClient"});
         },
         "La condition de jointure existe déjà."},
        {[&]
         {
             clJointures.bSelectionneJointure(0);
             return clJointures.bModifieConditionJointure(stCote{u"Client", u"IDClient"}, {u"Vendeur", u"Nom"});
         },
         "La requête ne lit pas « Vendeur » : une jointure ne peut porter que sur ses fichiers."},
    };
    for (const auto& [fnChange, sRaison] : tabJointures)
    {
        EXPECT_FALSE(fnChange()) << sRaison;
        EXPECT_EQ(os::toUtf8(clJointures.clGetDerniereIssue().sGetRaison()), sRaison);
    }

    // The query stays named Essai after being emptied, which the case of a union containing itself
    // relies on.
    clRequete().Vide();
    clRequete().SetType(eTypeRequete::Union);
    CRequeteAccessUnion clUnion(clDocument());
    ASSERT_TRUE(clUnion.bAjouteRequeteUNION(u"Suisses"));
    // Positions count from 0 in the calls and from 1 in the messages: 4 is reported as part 5, and
    // 2 as part 3. The union has a single part, so both are out of range.
    const std::pair<std::function<bool()>, std::string> tabUnion[] = {
        {[&] { return clUnion.bAjouteRequeteUNION(u""); }, "Donnez le nom de la requête à ajouter à l'union."},
        {[&] { return clUnion.bAjouteRequeteUNION(u"Suisses"); },
         "La requête « Suisses » fait déjà partie de l'union."},
        {[&] { return clUnion.bAjouteRequeteUNION(u"Essai"); },
         "L'union « Essai » ne peut pas faire partie d'elle-même."},
        {[&] { return clUnion.bSupprimeRequeteUNION(4); }, "L'union n'a pas de partie n° 5."},
        {[&] { return clUnion.bModifieOrdreRequeteUNION(2, 0); }, "L'union n'a pas de partie n° 3."},
    };
    for (const auto& [fnChange, sRaison] : tabUnion)
    {
        EXPECT_FALSE(fnChange()) << sRaison;
        EXPECT_EQ(os::toUtf8(clUnion.clGetDerniereIssue().sGetRaison()), sRaison);
    }
    // After five refusals the union still holds just the part it started with.
    EXPECT_THAT(tabNomsDe(clRequete().tabGetFichiersSource()), ElementsAre("Suisses"));
}

}  // namespace
