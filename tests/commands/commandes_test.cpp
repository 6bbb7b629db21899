// What the commands make of a query. That they undo exactly is hasard_test's business.

#include "commands/conditions/conditions.h"
#include "commands/conditions/jointures.h"
#include "commands/requete/affectations.h"
#include "commands/requete/fichiers.h"
#include "commands/requete/parametres.h"
#include "commands/requete/requete_entiere.h"
#include "commands/requete/unions.h"
#include "commands/rubriques/calculs.h"
#include "commands/rubriques/resultats.h"
#include "commands/rubriques/rubriques_analyse.h"
#include "commands/rubriques/tris.h"
#include "contract/projet/gestion_sources.h"
#include "model/config_editeur.h"
#include "model/rubriques/rub_parametre.h"
#include "requete_editee.h"

#include <functional>

namespace
{

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Each test starts from the query Essai with four conditions. The first two compare with the
// parameters p and q, so removing or merging them shows in the list of parameters. The last two
// are equal in all but their number, which tells a command that acts on the chosen condition from
// one that takes the first equal one.
class Commandes : public RequeteEditee
{
protected:
    // Conditions 1 to 4, numbered alike by the scripts and by the expressions.
    Commandes()
    {
        editor.run(R"(CreeRequeteSimple("Essai", "Client.Nom", "Nom")
                      AjouteCondition(0, 1, 0, "Client.Pays", 0, 1, "p")
                      AjouteCondition(0, 2, 0, "Client.Ville", 0, 1, "q")
                      AjouteCondition(0, 3, 0, "Client.Nom", 0, 0, "x")
                      AjouteCondition(0, 4, 0, "Client.Nom", 0, 0, "x"))");
    }

    // The tree, by the numbers of the scripts.
    std::string sArbre()
    {
        // The text names each leaf by its position, starting at 1, and the loop puts the leaf's
        // own number in its place. Once condition 2 is gone, "1ET2ET3" becomes "1ET3ET4". One
        // character replaces another, so this holds for at most nine leaves with numbers of one
        // digit.
        std::string sTexte = os::toUtf8(clRequete().pclGetConditionBase(WHERE)->GetTexteEtOu(clRequete()));
        std::erase(sTexte, ' ');
        for (char& cSigne : sTexte)
        {
            if (std::isdigit(cSigne))
                cSigne = static_cast<char>('0' + clRequete().pclGetFeuille(cSigne - '1', WHERE)->nGetNumero());
        }
        return sTexte;
    }

    // One call is one step to undo, which the tests count on. A failed ASSERT in here leaves this
    // helper, not the test that called it.
    void Combine(TextView sExpression)
    {
        ASSERT_EQ(clDocument().nExecute<CFModifieEtOuViaExpression>(sExpression, WHERE), eExecution::Faite);
    }

    // Without ORDER BY, only the set of rows is the query's.
    Noms tabLignesTriees()
    {
        // The rows are compared as a sorted list, not as a set, so a row that comes twice still
        // counts twice.
        Noms tabTriees = tabLignes();
        std::ranges::sort(tabTriees);
        return tabTriees;
    }

    static constexpr eTypeCondition WHERE = eTypeCondition::Where;
};

TEST_F(Commandes, TheReserveGoesBackWhereItIsAsked)
{
    // In each case condition 4 is taken out and then put back. ET binds it to one condition:
    // beside 2 in an OU chain it gives "2ET4" in brackets. OU takes a range, whose ends may come
    // in either order: (2, 1) groups 1 and 2 before adding 4. Where the chain is already of the
    // same kind, no group is made and 4 simply lands after the end of the range.
    const struct
    {
        TextView sDepart;
        const char* pszCommande;
        const char* pszArbre;
    } tabCas[] = {
        {u"1 ET 2 ET 3 ET 4", "AjouteReserveET(1)", "1ET4ET2ET3"},
        {u"1 OU 2 OU 3 OU 4", "AjouteReserveET(2)", "1OU(2ET4)OU3"},
        {u"1 ET 2 ET 3 ET 4", "AjouteReserveOU(2, 2)", "1ET(2OU4)ET3"},
        {u"1 ET 2 ET 3 ET 4", "AjouteReserveOU(2, 1)", "((1ET2)OU4)ET3"},
        {u"1 ET 2 ET 3 ET 4", "AjouteReserveOU(1, 3)", "(1ET2ET3)OU4"},
        {u"1 OU 2 OU 3 OU 4", "AjouteReserveOU(1, 2)", "1OU2OU4OU3"},
    };
    for (const auto& stCas : tabCas)
    {
        Combine(stCas.sDepart);
        editor.run("ExtraitCondition(4)");
        // Condition 4 is in the reserve, so it cannot be the place where the reserve goes back.
        // This refusal must add no step, because the undo below counts exactly three: the
        // expression, the extraction and the return.
        EXPECT_FALSE(editor.attempt("AjouteReserveET(4)").ok);
        editor.run(stCas.pszCommande);
        EXPECT_EQ(sArbre(), stCas.pszArbre) << stCas.pszCommande;
        clDocument().bUndo(3);
    }
}

// A script rewrites the tree as the window does; the conditions that the expression leaves out leave the query.
TEST_F(Commandes, AScriptCombinesTheConditionsByAnExpression)
{
    editor.run(R"(ModifieEtOuViaExpression("(1 OU 2) ET 3", 0))");
    EXPECT_EQ(sArbre(), "(1OU2)ET3");
    // The number of leaves is checked beside the tree, as condition 4 has to leave the query and
    // not just the expression. A single Undo() brings it back.
    EXPECT_EQ(clRequete().nGetNbFeuille(WHERE), 3);
    editor.run("Undo()");
    EXPECT_EQ(clRequete().nGetNbFeuille(WHERE), 4);
}

// "= NULL" would be true of no row: a script that compares with NULL asks whether the value is missing.
TEST_F(Commandes, ComparingWithNullAsksWhetherTheValueIsMissing)
{
    // The expression "1" first clears conditions 2 to 4 away. The two added ones differ in their
    // operator, equal and different, which must become IS NULL and IS NOT NULL. Reading the rows
    // then shows that the SQL can be run.
    editor.run(R"(ModifieEtOuViaExpression("1", 0)
                  AjouteCondition(0, 5, 0, "Client.Ville", 0, 7, "")
                  AjouteCondition(0, 6, 0, "Client.Pays", 1, 7, ""))");
    const std::string sSQL = os::toUtf8(clRequete().GenereSQL());
    EXPECT_THAT(sSQL, HasSubstr("Client.Ville IS NULL"));
    EXPECT_THAT(sSQL, HasSubstr("Client.Pays IS NOT NULL"));
    EXPECT_NO_THROW(tabLignes());
}

TEST_F(Commandes, OfTwoEqualConditionsTheChosenOneGoesAndTheExpressionFollows)
{
    Combine(u"(4 OU 1) ET (3 OU 2)");
    // Condition 3 is equal to 4, so the command must go by the object it is given. The group "4 OU
    // 1" keeps one leaf and dissolves, which leaves 1 directly under ET.
    clDocument().nExecute<CFSupprimeCondition>(clRequete().pclChercheCondition(4));
    EXPECT_EQ(sArbre(), "1ET(3OU2)");

    clDocument().nExecute<CFSupprimeCondition>(clRequete().pclChercheCondition(1));
    EXPECT_EQ(sArbre(), "3OU2");
    // The stored expression counts positions, not condition numbers: condition 3 is now the second
    // leaf and condition 2 the first, so the tree "3OU2" is stored as "2 OU 1". Parameter p went
    // with condition 1, the last to use it.
    EXPECT_THAT(os::toUtf8(clRequete().NettoieEtOu(WHERE)), HasSubstr("2 OU 1"));
    EXPECT_THAT(tabNomsDe(clRequete().tabGetParametres()), ElementsAre("q"));
}

TEST_F(Commandes, RenamingAParameterToAnotherMergesThem)
{
    // A new name that differs just by its case is a plain renaming. It must not be taken for a
    // merge of the parameter with itself.
    editor.run(R"(FModifieNomParametre("p", "P"))");
    EXPECT_EQ(clRequete().tabGetNomsParametres().sJoint(u","), u"P,q");

    editor.run(R"(FModifieNomParametre("P", "q"))");
    EXPECT_EQ(clRequete().tabGetNomsParametres().sJoint(u","), u"q");
    // After the merge both conditions hold the same value, so a later change to q reaches the two
    // of them.
    EXPECT_EQ(clRequete().pclChercheCondition(1)->pclGetValeur(), clRequete().pclChercheCondition(2)->pclGetValeur());
}

TEST_F(Commandes, WhatIsRefusedLeavesNoTrace)
{
    // Saving first clears the modified mark, so that a refused line which touched the document
    // would show even if the state looked the same.
    editor.run(R"(AjouteRubriqueResultat(4, "Combien", "")
                  SauveRequete())");
    const std::string sAvant = sEtat();
    // The lines run one after the other on the same query, so each needs the state that the
    // refusal before it left intact. Some fail late: the one that reads {r} under the name "Nom",
    // already taken, must not leave a parameter r behind. Names are compared without case, as
    // "nom" against "Nom" shows, and a query cannot take the name of the file Produit either.
    for (const char* pszLigne : {
             R"(AjouteRubriqueResultat(0, "nom", "Produit.Prix"))",
             R"(AjouteRubriqueResultat(1, "Nom", "Produit.Prix * {r}"))",
             R"(AjouteRubriqueResultat(1, "Double", "Produit.Prix *"))",
             R"(ModifieAgregatRubriqueResultat("Combien", 0))",
             R"(RenommeRubriqueResultat("Nom", "Combien"))",
             R"(AjouteCondition(0, 5, 0, "Produit.Prix", 20, 0, "1"))",
             R"(AjouteCondition(0, 5, 0, "Produit.Prix", 0, 6, "1"))",
             R"(AjouteCondition(0, 5, 0, "Produit.Prix", 6, 0, "1", 4, "Autre"))",
             R"(AjouteRubriqueModif("Client.Nom", 4, "Autre"))",
             R"(RenommeRequete("../x"))",
             R"(RenommeRequete(""))",
             R"(RenommeRequete("produit"))",
             "SupprimeCondition(9)",
         })
    {
        EXPECT_FALSE(editor.attempt(pszLigne).ok) << pszLigne;
        EXPECT_EQ(sEtat(), sAvant) << pszLigne;
        EXPECT_FALSE(clDocument().IsModified()) << pszLigne;
    }
}

// A script that goes on after a save that did not happen would lose what it did.
TEST_F(Commandes, ASaveThatFailsIsAFailure)
{
    // The sort added after the save makes the document modified, which gives the failed save below
    // something to lose.
    editor.run("SauveRequete()\nAjouteRubriqueTri(\"Nom\", 0)");
    // The path treats the query's own saved file as a folder, so nothing can be created there.
    const std::string sSousUnFichier = os::toUtf8(editor.queryPath(u"Essai")) + "/Essai.tqr";

    const host::MessageLog::Outcome stSauvegarde = editor.attempt("SauveDocument(\"" + sSousUnFichier + "\")");
    EXPECT_FALSE(stSauvegarde.ok);
    EXPECT_THAT(os::toUtf8(stSauvegarde.text), HasSubstr(sSousUnFichier));
    // The failed save must leave the modified mark set. The plain save that follows must still
    // work, so the bad path must not have replaced the document's own.
    EXPECT_TRUE(clDocument().IsModified());
    EXPECT_TRUE(editor.attempt("SauveDocument()").ok);
    EXPECT_FALSE(clDocument().IsModified());
}

TEST_F(Commandes, AFileTakesAllItsJoinsAway)
{
    // The result item is removed again once it has brought LigneCommande and its join in, so that
    // nothing but the joins holds the file when it is removed.
    editor.run(R"(AjouteRubriqueResultat(0, "Montant", "LigneCommande.Montant")
                  GenereGraphique()
                  SupprimeRubriqueResultat("Montant"))");
    clDocument().nExecute<CFoncSupprimeFichierSource>(clRequete().pclChercheFichierSource(u"LigneCommande"));
    EXPECT_THAT(os::toUtf8(clRequete().GenereSQL()), Not(HasSubstr("LigneCommande")));
    // Two join conditions existed, one in each join. The one that reads LigneCommande goes and the
    // other stays.
    EXPECT_EQ(clRequete().clGetJointures().nCompteCondJointures(), 1);
}

TEST_F(Commandes, AJoinConditionThatTheQueryHoldsIsNotAddedTwice)
{
    editor.run(R"(AjouteRubriqueResultat(0, "Montant", "LigneCommande.Montant")
                  GenereGraphique())");
    CNoeudJointureOperation* pclHaut = clRequete().clGetJointures().pclGetRacine();
    ASSERT_TRUE(pclHaut);
    // The joins lean to the left: the top one has another join on its left side, and each holds
    // one condition. The test needs both levels, to ask for a condition at a place other than the
    // one that holds it.
    auto* pclBas = dynamic_cast<CNoeudJointureOperation*>(pclHaut->pclGetGauche());
    ASSERT_TRUE(pclBas && pclBas->nGetNbCondJointures() == 1);
    const CCondJointure& clTenue = *pclBas->pclGetCondJointure(0);
    const std::string sAvant = sEtat();

    // Whoever asks: the join window looks first, but the command is the one that must not repeat the condition.
    for (CNoeudJointureOperation* pclNoeud : {pclBas, pclHaut})
    {
        for (const bool bRetournee : {false, true})
        {
            CRubrique* pclGauche = bRetournee ? clTenue.pclGetRubriqueDroite() : clTenue.pclGetRubrique();
            CRubrique* pclDroite = bRetournee ? clTenue.pclGetRubrique() : clTenue.pclGetRubriqueDroite();
            // The fields are duplicated, so the command has to recognise the condition by what it
            // says and not by its address.
            const TRef<CCondJointure> pclCondition =
                pclCreeCondJointure(pclGauche->pclDuplique(), eOperateur::Egal, pclDroite->pclDuplique());
            EXPECT_NE(clDocument().nExecute<CFAjouteConditionJointure>(pclCondition, pclNoeud), eExecution::Faite)
                << (pclNoeud == pclBas ? "in its own join" : "in another") << (bRetournee ? ", turned round" : "");
            EXPECT_EQ(sEtat(), sAvant);
        }
    }
}

TEST_F(Commandes, TheHostHearsOfUndoAndRedoAsOfAnyChange)
{
    editor.run("SauveRequete()");
    Noms tabNouvelles;
    // Each subscription writes its sign and the member's name to one common list, which keeps the
    // order of events across their kinds. The sign is captured by copy, because the inner function
    // outlives this call. The list is declared before the subscriptions and so is destroyed after
    // them.
    const auto ecoute = [&](eEvenement eGenre, const std::string& sSigne)
    {
        return editor.events().abonne(eGenre, [&tabNouvelles, sSigne](const stEvenement& stNouvelle)
                                      { tabNouvelles.push_back(sSigne + os::toUtf8(stNouvelle.sMembre)); });
    };
    const std::array tabAbonnements = {
        ecoute(eEvenement::RubriqueAjoutee, "+"), ecoute(eEvenement::RubriqueSupprimee, "-"),
        ecoute(eEvenement::RubriqueRenommee, "~"), ecoute(eEvenement::ParametreAjoute, "+?"),
        ecoute(eEvenement::ParametreSupprime, "-?")};

    editor.run(R"(AjouteRubriqueResultat(1, "Suivant", "Client.IDClient + {r}")
                  Undo()
                  Redo()
                  RenommeRubriqueResultat("Nom", "Client1")
                  Undo())");
    // Undo() announces the opposite events with the item still ahead of its parameter, and Redo()
    // repeats the first ones. A renaming is announced under the name being left, so the undoing of
    // Nom to Client1 shows as "~Client1".
    EXPECT_THAT(tabNouvelles, ElementsAre("+Suivant", "+?r", "-Suivant", "-?r", "+Suivant", "+?r", "~Nom", "~Client1"));

    editor.run("SauveRequete()");
    // The journal is read after the second save, from its latest entry, which covers what was done
    // since the first save.
    EXPECT_THAT(clRequete().clGetJournal().tabGetHistorique().back().tabModifications,
                testing::Contains(CModifEltRequete{eModification::RubriqueCreee, u"Suivant", {}}));
}

// A rename that the user asks for goes to the host with the option word of an edit; a parameter renamed onto another
// one is announced as renamed into it, and its undoing as renamed back, not as a parameter that came and went.
TEST_F(Commandes, TheHostHearsOfRenamesWithTheirOptionsAndOfMergesAsRenames)
{
    editor.run("SauveRequete()");
    Noms tabNouvelles;
    const auto ecoute = [&](eEvenement eGenre, const std::string& sSigne)
    {
        return editor.events().abonne(eGenre,
                                      [&tabNouvelles, sSigne](const stEvenement& stNouvelle)
                                      {
                                          tabNouvelles.push_back(sSigne + os::toUtf8(stNouvelle.sMembre) + ">" +
                                                                 os::toUtf8(stNouvelle.sNouveauNom) + " " +
                                                                 std::to_string(stNouvelle.nOptions));
                                      });
    };
    // Removals of parameters are listened to as well, so that a merge announced as the end of P
    // would add a "-?" entry and fail the comparison.
    const std::array tabAbonnements = {ecoute(eEvenement::RubriqueRenommee, "~"),
                                       ecoute(eEvenement::ParametreRenomme, "~?"),
                                       ecoute(eEvenement::ParametreSupprime, "-?")};

    editor.run(R"(RenommeRubriqueResultat("Nom", "Client1")
                  FModifieNomParametre("p", "P")
                  FModifieNomParametre("P", "q")
                  Undo())");
    // The second change of P is the merge into q, announced as "P>q", and its undoing as "q>P".
    // Both carry the same option word as the plain renamings. Afterwards P and q exist separately
    // again, in their former order.
    EXPECT_THAT(tabNouvelles, ElementsAre("~Nom>Client1 48", "~?p>P 48", "~?P>q 48", "~?q>P 48"));
    EXPECT_THAT(tabNomsDe(clRequete().tabGetParametres()), ElementsAre("P", "q"));
}

// The sub-query that a value names brings its parameters, marked as a sub-query's, before the value is in place.
TEST_F(Commandes, TheSubQueryThatAValueNamesBringsItsParameters)
{
    // The sub-query is saved and closed before the test goes back to Essai, because the value
    // gives nothing but its name.
    editor.run(R"(CreeRequeteSimple("Suisses", "Client.IDClient", "Id")
                  AjouteCondition(0, 1, 0, "Client.Pays", 0, 1, "Lieu")
                  SauveRequete()
                  FermeRequete()
                  OuvreRequete("Essai"))");
    // The value belongs to no condition at this point. The command must therefore bring the
    // parameter in from the sub-query alone.
    ASSERT_EQ(clDocument().nExecute<CFSynchroRequeteSELECT>(pclCreeValSel(u"Suisses", eGenreValeur::RequeteIN)),
              eExecution::Faite);
    const CParam* pclLieu = clRequete().pclChercheParametre(u"Lieu");
    ASSERT_TRUE(pclLieu);
    EXPECT_TRUE(pclLieu->bDeSousRequete());
}

// A file that nothing uses any more leaves a modification query too, but the table it writes or deletes from stays,
// even when no condition or value names it any longer.
TEST_F(Commandes, AModificationQueryKeepsItsTableAndDropsTheFilesNothingUses)
{
    // The two kinds are tried alike: the first writes to its table and the second deletes from it.
    // The trace tells which one a failure belongs to.
    for (const char* pszCree :
         {R"(CreeRequeteModification("Maj", "Client"))", R"(CreeRequeteSuppression("Purge", "Client"))"})
    {
        SCOPED_TRACE(pszCree);
        editor.run(pszCree);
        editor.run(R"(AjouteCondition(0, 1, 0, "Client.Pays", 0, 0, "CH"))");
        // Commande is added while nothing reads it, and stays until a command removes something.
        // Removing the condition then drops it, which takes the count from 2 to 1. Client loses
        // its last condition at the same moment and has to stay.
        ASSERT_EQ(clDocument().nExecute<CFoncAjouteFichierSourceSiInexistant>(u"Commande", u""), eExecution::Faite);
        ASSERT_EQ(clRequete().nGetNbFichiersSource(), 2);

        ASSERT_EQ(clDocument().nExecute<CFSupprimeCondition>(clRequete().pclChercheCondition(1)), eExecution::Faite);
        ASSERT_EQ(clRequete().nGetNbFichiersSource(), 1);
        EXPECT_EQ(clRequete().pclGetFichierSource(0)->sGetNom(), u"Client");
    }
}

// The name or the label that the query has already: done, with nothing to undo and nothing to save.
TEST_F(Commandes, TheNameOrLabelItHasAlreadyIsNoStep)
{
    // The label is given once beforehand, so that the second time it is really the one the query
    // has.
    ASSERT_EQ(clDocument().nExecute<CFoncChangeLibelleRequete>(u"Les clients"), eExecution::Faite);
    editor.run("SauveRequete()");
    // This is the step that the next undo would take. If it is the same object before and after,
    // no step was added, not even an empty one.
    const CFoncUtil* pclAvant = clDocument().clGetContremaitre().pclPremiereFonc();
    EXPECT_EQ(clDocument().nExecute<CFoncRenommeRequete>(u"Essai"), eExecution::Faite);
    EXPECT_EQ(clDocument().nExecute<CFoncChangeLibelleRequete>(u"Les clients"), eExecution::Faite);
    EXPECT_EQ(clDocument().clGetContremaitre().pclPremiereFonc(), pclAvant);
    EXPECT_FALSE(clDocument().IsModified());
    EXPECT_EQ(clRequete().GetNom(), u"Essai");
    EXPECT_EQ(clRequete().GetLibelle(), u"Les clients");
}

// Moving, renaming or aggregating a result item as it is already succeeds, and is a step of its own: the Undo() that
// follows undoes that step, not the real one before it.
TEST_F(Commandes, WhatAResultItemHasAlreadyIsStillAStep)
{
    editor.run(R"(AjouteRubriqueResultat(0, "Ville", "Client.Ville")
                  AjouteRubriqueResultat(0, "Prenom", "Client.Prenom")
                  AjouteRubriqueResultat(2, "Total", "Client.IDClient", 1)
                  GenereGraphique()
                  SauveRequete())");
    // The reference is taken while the item is still in the list and keeps it alive afterwards,
    // for the last gesture, which removes it a second time.
    const TRef<CRubAlias> pclPrenom = TRef(clRequete().pclChercheRubriqueResultat(u"Prenom"));
    editor.run(R"(SupprimeRubriqueResultat("Prenom"))");
    // Ville is at index 1, after Nom. Index 9 is past the end and must leave it where it is, not
    // push it to the last place. The removed item is checked for the command's result, as it
    // cannot be named from a script.
    const std::function<void()> tabGestes[] = {
        [&] { editor.run(R"(ChangeIndiceRubriqueResultat("Ville", 1))"); },
        [&] { editor.run(R"(ChangeIndiceRubriqueResultat("Ville", 9))"); },
        [&] { editor.run(R"(RenommeRubriqueResultat("Ville", "Ville"))"); },
        [&] { editor.run(R"(ModifieAgregatRubriqueResultat("Total", 1))"); },
        [&] { editor.run(R"(ModifieAgregatRubriqueResultat("Ville", 0))"); },
        // An item that has left the SELECT list already.
        [&]
        { EXPECT_EQ(clDocument().nExecute<CFSupprimeRubriqueResultat>(pclPrenom.get(), false), eExecution::Faite); },
    };
    int nGeste = 0;
    for (const std::function<void()>& fnGeste : tabGestes)
    {
        SCOPED_TRACE(++nGeste);
        const std::string sAvant = sEtat();
        const CFoncUtil* pclAvant = clDocument().clGetContremaitre().pclPremiereFonc();
        fnGeste();
        // The latest step must be a new one while the state is unchanged. One Undo() then comes
        // back to the very step noted before. Without a step of its own, the gesture would let
        // that Undo() bring Prenom back instead.
        EXPECT_NE(clDocument().clGetContremaitre().pclPremiereFonc(), pclAvant);
        EXPECT_EQ(sEtat(), sAvant);
        editor.run("Undo()");
        EXPECT_EQ(clDocument().clGetContremaitre().pclPremiereFonc(), pclAvant);
        EXPECT_EQ(sEtat(), sAvant);
    }
}

// A sort, a group, a join or a parameter that is already as asked is still a step of its own: the Undo() that follows
// undoes that step, not the real one before it.
TEST_F(Commandes, WhatASortGroupJoinOrParameterHasAlreadyIsStillAStep)
{
    // The script puts in place what the gestures below ask for again: the sort on Ville, two
    // groups, a value for p and q made inactive. Commande comes in through its item, which gives
    // the query one join.
    editor.run(R"(AjouteRubriqueResultat(0, "Ville", "Client.Ville")
                  AjouteRubriqueResultat(0, "Id", "Commande.IDClient")
                  AjouteRubriqueResultat(1, "Suivant", "Client.IDClient + 1")
                  AjouteRubriqueTri("Ville", 0)
                  AjouteRubriqueGroupe(0, "Client.Ville")
                  AjouteRubriqueGroupe(1, "Suivant")
                  FModifieValeurParametre("p", "France")
                  FModifieActiveParametre("q", 0)
                  GenereGraphique())");
    CNoeudJointureOperation* pclJointure = clRequete().clGetJointures().pclGetRacine();
    ASSERT_TRUE(pclJointure);
    // A group can be there already in several ways: by its column, by the result item that shows
    // this column, or because a grouped expression reads it, as "Client.IDClient + 1" does.
    // Parameters count from 0, so q already has index 1. The join is kept by pointer through all
    // the gestures, so undoing must not replace it.
    const std::function<void()> tabGestes[] = {
        [&] { editor.run(R"(ChangeTri("Ville", 0))"); },
        [&] { editor.run(R"(ChangeIndiceRubriqueTri("Ville", 0))"); },
        [&] { editor.run(R"(ChangeIndiceRubriqueTri("Ville", 9))"); },
        [&] { editor.run(R"(AjouteRubriqueGroupe(0, "Client.Ville"))"); },
        [&] { editor.run(R"(AjouteRubriqueGroupe(1, "Ville"))"); },
        // A group on an expression holds the items that it reads.
        [&] { editor.run(R"(AjouteRubriqueGroupe(0, "Client.IDClient"))"); },
        [&] { editor.run(R"(FModifieValeurParametre("p", "France"))"); },
        [&] { editor.run(R"(FModifieActiveParametre("q", 0))"); },
        [&] { editor.run(R"(FModifieIndiceParametre("q", 1))"); },
        [&] { editor.run(R"(FModifieNomParametre("p", "p"))"); },
        [&] { clDocument().nExecute<CFModifieOuterJointure>(pclJointure, pclJointure->eGetTypeJointure()); },
        [&]
        {
            // With two files there is no join under this one to turn with. The left rotation is
            // asked for when the join says that it cannot do it, so the command finds nothing to
            // change and must still record a step.
            const auto eVide = pclJointure->bPeutTournerGauche() ? eInversionJointure::RotationDroite
                                                                 : eInversionJointure::RotationGauche;
            clDocument().nExecute<CFoncInversionNoeudJointure>(pclJointure, eVide);
        },
    };
    int nGeste = 0;
    for (const std::function<void()>& fnGeste : tabGestes)
    {
        SCOPED_TRACE(++nGeste);
        const std::string sAvant = sEtat();
        const CFoncUtil* pclAvant = clDocument().clGetContremaitre().pclPremiereFonc();
        fnGeste();
        // Some gestures call a command directly and drop its result, so this comparison is what
        // shows that a step was recorded.
        EXPECT_NE(clDocument().clGetContremaitre().pclPremiereFonc(), pclAvant);
        EXPECT_EQ(sEtat(), sAvant);
        editor.run("Undo()");
        EXPECT_EQ(clDocument().clGetContremaitre().pclPremiereFonc(), pclAvant);
        EXPECT_EQ(sEtat(), sAvant);
    }
}

// A refusal tells the user what stands in the way, not only that it failed.
TEST_F(Commandes, ARefusalSaysWhy)
{
    // Combien counts rows and Plus is an aggregate of a column. The lines below try to filter on
    // them, or to change them, in ways that SQL does not allow.
    editor.run(R"(AjouteRubriqueResultat(4, "Combien", "")
                  AjouteRubriqueResultat(2, "Plus", "Client.IDClient", 4))");
    const std::string sAvant = sEtat();
    for (const char* pszLigne : {
             R"(ModifieAgregatRubriqueResultat("Combien", 0))",
             R"(ModifieAgregatRubriqueResultat("Combien", 1))",
             // SQL has no aggregate of rows that are yet to be chosen, nor one of an aggregate.
             R"(AjouteCondition(0, 5, 1, "Plus", 2, 0, "1"))",
             R"(AjouteCondition(1, 5, 1, "Plus", 2, 1, 0, "1"))",
             R"(AjouteCondition(1, 5, 1, "Combien", 2, 4, 0, "1"))",
             R"(ModifieCondition(1, 1, "Plus", 2, 0, "1"))",
         })
    {
        const auto stIssue = editor.attempt(pszLigne);
        EXPECT_FALSE(stIssue.ok) << pszLigne;
        // A bare failure is not enough: isVague must be false, which asks for a message that gives
        // the reason. The state is compared too, since an explained refusal must leave as little
        // behind as any other.
        EXPECT_FALSE(stIssue.isVague) << pszLigne;
        EXPECT_EQ(sEtat(), sAvant) << pszLigne;
    }
    // A count of the rows of each group reads no item.
    EXPECT_TRUE(editor.attempt(R"(AjouteCondition(1, 5, 1, "Plus", 2, 5, 0, "1"))").ok);

    // A column takes one value, not the rows of a query.
    editor.run(R"(CreeRequeteModification("Maj", "Client"))");
    // The new query is an update, so this line is refused for the value it gives and not for the
    // kind of query, as it could be in a SELECT.
    const auto stIssue = editor.attempt(R"(AjouteRubriqueModif("Client.Nom", 4, "Autre"))");
    EXPECT_FALSE(stIssue.ok);
    EXPECT_FALSE(stIssue.isVague);
}

// A condition on a result item that shows a parameter goes onto the parameter when the result item goes: the parameter
// must then outlive its item, or the query could no longer be saved.
TEST_F(Commandes, AConditionKeepsTheParameterOfAParameterItem)
{
    // One object plays three parts here: parameter, sort and result item. The condition is put on
    // the result item by name, so it depends on the parameter only through that item.
    const auto pclRubrique = clCree<CRubParametre>(u"r", u"1");
    ASSERT_EQ(clDocument().nExecute<CFAjouteRubParametre>(pclRubrique), eExecution::Faite);
    ASSERT_EQ(clDocument().nExecute<CFAjouteRubriqueTri>(pclRubrique, eSensTri::Croissant), eExecution::Faite);
    ASSERT_EQ(clDocument().nExecute<CFAjouteRubriqueResultat>(u"R", pclRubrique), eExecution::Faite);
    editor.run(R"(AjouteCondition(0, 5, 1, "R", 0, 0, "x"))");

    // Removing the result item moves the condition onto the parameter, and removing the sort then
    // leaves the condition as its last user. The condition must hold the same object, and r must
    // still be in the list of parameters, which the final save depends on.
    clDocument().nExecute<CFSupprimeRubriqueResultat>(clRequete().pclChercheRubriqueResultat(u"R"), true);
    clDocument().nExecute<CFSupprimeRubriqueTri>(clRequete().pclGetRubriqueTri(0));
    EXPECT_EQ(clRequete().pclChercheCondition(5)->pclGetRubrique(), pclRubrique);
    EXPECT_THAT(tabNomsDe(clRequete().tabGetParametres()), ElementsAre("p", "q", "r"));
    EXPECT_TRUE(editor.attempt("SauveRequete()").ok);
}

TEST_F(Commandes, UndoingARenamingTakesTheQueriesThatUseItBack)
{
    // Runs a script between two saves and gives the renamings of the last journal entry as
    // "old>new". The save before the script closes the earlier entry, so that just what the script
    // did is collected.
    const auto renommages = [&](const std::string& sScript)
    {
        editor.run("SauveRequete()\n" + sScript + "\nSauveRequete()");
        Noms tabRenommages;
        for (const CModifEltRequete& clModification :
             clRequete().clGetJournal().tabGetHistorique().back().tabModifications)
        {
            if (clModification.eGenre == eModification::RequeteRenommee)
                tabRenommages.push_back(os::toUtf8(clModification.sNom + u">" + clModification.sNouveauNom));
        }
        return tabRenommages;
    };
    // Undoing and redoing leave one renaming, from the name at the last save to the name at this
    // one, not one for each step.
    EXPECT_THAT(renommages("RenommeRequete(\"Autre\")\nUndo()\nRedo()"), ElementsAre("Essai>Autre"));
    // Back where it was, the query tells those that use it of no other name.
    EXPECT_THAT(renommages("RenommeRequete(\"Essai\")\nUndo()\nRedo()\nUndo()"), testing::Each("Autre>Autre"));
}

TEST_F(Commandes, ATextThatIsNotRecognisedIsAStepAllTheSame)
{
    const std::string sAvant = sEtat();
    // A text that is no known kind of query puts it in SQL code mode. That is a change like
    // others, with a step that brings the former mode back.
    EXPECT_EQ(clDocument().nExecute<CFoncChangeModeRequete>(u"SELEC"), eExecution::Faite);
    EXPECT_EQ(clRequete().eGetModeEdition(), eModeEdition::CodeSQL);
    EXPECT_TRUE(clDocument().bUndo());
    EXPECT_EQ(sEtat(), sAvant);
}

// Only a SELECT or a union can be read by other queries; a host may ask for every renaming all the same.
TEST_F(RequeteEditee, TheRenamingOfAnInsertionIsLoggedOnlyWhenTheHostAsks)
{
    // Turns one option on, creates, saves, renames and saves a query, then tells whether the last
    // journal entry holds that renaming and nothing else. The option's name is part of the query's
    // names, as in DeAucune and EnAucune, so the three calls do not meet each other's files.
    const auto renommageJournalise = [&](const std::string& sOption)
    {
        editor.settings().set(os::fromUtf8("Options/" + sOption), u"1");
        // The editor's options are loaded from the settings, so a change has to be followed by
        // Charge() to count, here and when the option is put back.
        clGetConfigEditeur().Charge();
        editor.run("CreeRequeteInsertion(\"De" + sOption + "\", \"Categorie\")\nSauveRequete()\nRenommeRequete(\"En" +
                   sOption + "\")\nSauveRequete()");
        const std::vector<CModifRequete>& tabHistorique = clRequete().clGetJournal().tabGetHistorique();
        const bool bJournalise = !tabHistorique.empty() && tabHistorique.back().tabModifications.size() == 1 &&
                                 tabHistorique.back().tabModifications[0].eGenre == eModification::RequeteRenommee;
        // Put back to 0 before returning, or the next option would be tried with this one still
        // on.
        editor.settings().set(os::fromUtf8("Options/" + sOption), u"0");
        clGetConfigEditeur().Charge();
        return bJournalise;
    };
    EXPECT_FALSE(renommageJournalise("Aucune"));
    EXPECT_FALSE(renommageJournalise("XTRADOC2"));
    // The two other options go through the same steps without a trace in the journal, so it is
    // this option that makes the difference and not the mere presence of one.
    EXPECT_TRUE(renommageJournalise("JOURNALRENOMMAGES"));
}

// The parameter of a removed assignment goes with it, name and all, unless something else still uses it.
TEST_F(RequeteEditee, AnAssignmentTakesItsParameterAwayWithIt)
{
    editor.run(R"(CreeRequeteModification("Q", "Categorie"))");
    // The new update query comes with assignments that have parameters of their own, named in
    // order.
    ASSERT_THAT(tabNomsDe(clRequete().tabGetParametres()), ElementsAre("Param1", "Param2"));
    const std::string sAvant = sEtat();

    EXPECT_EQ(clDocument().nExecute<CFoncSupprimeInsert>(clRequete().pclGetInsertRubrique(0)), eExecution::Faite);
    EXPECT_THAT(tabNomsDe(clRequete().tabGetParametres()), ElementsAre("Param2"));
    // The name is looked up apart from the list, because both have to forget the parameter.
    // Undoing must bring back the assignment, the parameter and its name together.
    EXPECT_EQ(clRequete().nChercheNomParametre(u"Param1"), -1);
    EXPECT_TRUE(clDocument().bUndo());
    EXPECT_EQ(sEtat(), sAvant);
}

// A source control whose state and answer are set by the test. It manages each file it is asked
// about and reports none as reserved by somebody else, so the outcome depends on eEtat and
// eReponse alone.
struct Archive : IGestionSources
{
    eEtatSource etat(TextView) const override { return eEtat; }
    bool estReserveParUnAutre(TextView) const override { return false; }
    bool gere(TextView) const override { return true; }
    Text texteEtat(TextView) const override { return {}; }
    eDroitModification demandeModification(TextView) override
    {
        // The function is taken out of its field before it is called. If what it does leads to
        // another question, it does not run a second time.
        if (fnPendantQuestion)
            std::exchange(fnPendantQuestion, nullptr)();
        // Read after the function has run, so that function may still change the answer.
        return eReponse;
    }
    void ajoute(TextView) override {}

    // A query starts as checked out, which lets the scripts create and save it before the test
    // turns to the archived state. The default answer is a refusal, so a test that needs a change
    // has to grant it.
    eEtatSource eEtat = eEtatSource::Extrait;
    eDroitModification eReponse = eDroitModification::Refuse;
    std::function<void()> fnPendantQuestion;  // what the events that run while it asks do, once
};

TEST_F(RequeteEditee, SourceControlDecidesBeforeAnyChange)
{
    Archive clArchive;
    // The project keeps a plain pointer to a local object, so it is set back to null before the
    // end of the test.
    editor.projects().team().sourceControl = &clArchive;
    editor.run(R"(CreeRequeteSimple("Essai", "Client.Nom", "Nom")
                  AjouteRubriqueTri("Nom", 0)
                  SauveRequete())");
    const std::string sAvant = sEtat();
    clArchive.eEtat = eEtatSource::Archive;

    // Both the save and the undo ask before they touch anything. The sort added by the script
    // gives the undo a step that it could take back.
    EXPECT_EQ(clDocument().nExecute<CFSauvegardeUnicode>(true), eExecution::Refusee);
    EXPECT_FALSE(clDocument().bUndo());
    clArchive.eReponse = eDroitModification::ExtraitEntreTemps;
    // The file was checked out while the question was asked, so the command is not carried out on
    // what may now be an older content. The result differs from a plain refusal, which lets the
    // caller tell the two apart, but the state is unchanged in both cases.
    EXPECT_EQ(clDocument().nExecute<CFSauvegardeUnicode>(true), eExecution::RefuseeApresExtraction);
    EXPECT_EQ(sEtat(), sAvant);

    clArchive.eReponse = eDroitModification::Accorde;
    EXPECT_EQ(clDocument().nExecute<CFSauvegardeUnicode>(true), eExecution::Faite);
    editor.projects().team().sourceControl = nullptr;
}

// The question lets events run between the reading of a script's line and its command. What they change outside any
// command is no part of the step: undoing it leaves that change.
TEST_F(RequeteEditee, WhatChangesWhileSourceControlAsksStaysWhenTheStepIsUndone)
{
    Archive clArchive;
    editor.projects().team().sourceControl = &clArchive;
    editor.run(R"(CreeRequeteSimple("Essai", "Client.Nom", "Nom")
                  AjouteRubriqueTri("Nom", 0)
                  SauveRequete())");
    clArchive.eEtat = eEtatSource::Archive;
    clArchive.eReponse = eDroitModification::Accorde;
    std::string sApresQuestion;
    // Stands for an event that runs during the question: it removes the sort directly on the
    // query, without a command, and notes the state it leaves. That state is the one to which the
    // undo must return.
    clArchive.fnPendantQuestion = [&]
    {
        clRequete().SupprimeRubriqueTriIndice(0);
        sApresQuestion = sEtat();
    };

    // The file is archived, so this line raises the question, the function above runs, and the
    // item is added after it.
    editor.run(R"(AjouteRubriqueResultat(0, "Autre", "Client.Nom"))");
    // An empty text would mean that the question was never asked, and the checks below would prove
    // nothing.
    ASSERT_FALSE(sApresQuestion.empty());
    EXPECT_EQ(clRequete().nGetNbRubriquesTri(), 0);
    EXPECT_TRUE(clDocument().bUndo());
    // The step must take its starting point after the answer. Taken before, the undo would also
    // bring back the sort that no command removed.
    EXPECT_EQ(sEtat(), sApresQuestion);
    editor.projects().team().sourceControl = nullptr;
}

}  // namespace

// A query that shows nothing has no SQL text, which cannot tell whether the determination changed it.
TEST_F(Commandes, DeterminingTheJoinsOfAQueryThatShowsNothingIsStillAStepWhenItDropsAFile)
{
    editor.run(R"(CreeRequeteSimple("Vide", "Client.Nom", "Nom")
                  SupprimeRubriqueResultat("Nom"))");
    // The file stays when its last item is removed, which leaves the determination something to
    // drop.
    ASSERT_EQ(tabNomsDe(clRequete().tabGetFichiersSource()), Noms{"Client"});
    const std::string sAvant = sEtat();

    // The file list is the one thing that changes here. The command must record a step from that,
    // or the undo below would take back the removal of Nom instead.
    ASSERT_EQ(clDocument().nExecute<CFDetectionJointure>(stOptionsVerification{}), eExecution::Faite);
    EXPECT_TRUE(clRequete().tabGetFichiersSource().empty());
    clDocument().bUndo(1);
    EXPECT_EQ(sEtat(), sAvant);
}

TEST_F(Commandes, AJoinWithoutConditionsIsACartesianProductAndBack)
{
    editor.run(R"(AjouteRubriqueResultat(0, "Montant", "LigneCommande.Montant")
                  GenereGraphique())");
    CNoeudJointureOperation* pclHaut = clRequete().clGetJointures().pclGetRacine();
    ASSERT_TRUE(pclHaut && pclHaut->nGetNbCondJointures() == 1);
    // The reference keeps the condition alive once the join has let go of it, as its fields are
    // read again below.
    const TRef<CCondJointure> pclLien = TRef(pclHaut->pclGetCondJointure(0));
    const std::string sAvant = sEtat();

    // A link of the analysis that the user takes away stays away at the next determination.
    ASSERT_EQ(clDocument().nExecute<CFSupprimeConditionJointure>(pclLien, pclHaut), eExecution::Faite);
    // A join with no condition left becomes a product, of kind Aucune, and the link is remembered
    // as removed by the user.
    EXPECT_EQ(pclHaut->eGetTypeJointure(), eTypeJointure::Aucune);
    EXPECT_TRUE(clRequete().clGetJointures().bContientLienSupprime(pclLien));
    EXPECT_THAT(os::toUtf8(clRequete().GenereSQL()), Not(HasSubstr("LigneCommande.IDCommande")));

    // An equal condition is built from copies of the fields. Adding it must turn the product back
    // into an inner join and forget the removed link, so the link is recognised by its content and
    // not as the same object.
    const TRef<CCondJointure> pclAutre = pclCreeCondJointure(pclLien->pclGetRubrique()->pclDuplique(), eOperateur::Egal,
                                                             pclLien->pclGetRubriqueDroite()->pclDuplique());
    ASSERT_EQ(clDocument().nExecute<CFAjouteConditionJointure>(pclAutre, pclHaut), eExecution::Faite);
    EXPECT_EQ(pclHaut->eGetTypeJointure(), eTypeJointure::Interne);
    EXPECT_FALSE(clRequete().clGetJointures().bContientLienSupprime(pclLien));

    // Two steps go back at once, the removal and the addition. The kind of the join and the memory
    // of the removed link have to follow them.
    clDocument().bUndo(2);
    EXPECT_EQ(sEtat(), sAvant);
}

TEST_F(Commandes, ALeafThatComesOrGoesKeepsTheTreeAndTheExpressionInStep)
{
    // The tree and the stored expression can differ in two ways. The expression counts positions,
    // so without condition 2 the leaves 3 and 4 are written 2 and 3. It also keeps the user's
    // brackets: "1 ET (2 OU 3) ET 4" without 2 is the plain chain 1ET3ET4 in the tree, but is
    // stored as "1ET(2)ET3".
    const struct
    {
        TextView sDepart;
        int nSupprimee;  // 0: a fifth condition is added
        const char* pszArbre;
        const char* pszExpression;  // as stored, blanks apart: the user's parentheses stay
    } tabCas[] = {
        {u"1 OU 2 OU 3 OU 4", 0, "(1OU2OU3OU4)ET5", "(1OU2OU3OU4)ET5"},
        {u"1 ET 2 ET 3 ET 4", 0, "1ET2ET3ET4ET5", "1ET2ET3ET4ET5"},
        {u"1 ET 2 ET 3 ET 4", 2, "1ET3ET4", "1ET2ET3"},
        {u"1 ET (2 OU 3) ET 4", 2, "1ET3ET4", "1ET(2)ET3"},
        {u"1 ET (2 OU (3 ET 4))", 2, "1ET3ET4", "1ET((2ET3))"},
        {u"(1 OU 2) ET (3 OU 4)", 3, "(1OU2)ET4", "(1OU2)ET(3)"},
    };
    for (const auto& stCas : tabCas)
    {
        Combine(stCas.sDepart);
        const std::string sAvant = sEtat();
        if (stCas.nSupprimee)
        {
            clDocument().nExecute<CFSupprimeCondition>(clRequete().pclChercheCondition(stCas.nSupprimee));
        }
        else
        {
            // The new leaf borrows the field of the first one. It gets number 5 before it is
            // added, which is also its position, so tree and expression read alike. After an OU
            // chain, the old conditions must be put in brackets, since ET binds more tightly than
            // OU.
            const TRef<CCondSel> pclFeuille =
                pclCreeCondSel(clRequete().pclGetFeuille(0, WHERE)->pclGetRubrique(), eOperateur::Egal,
                               pclCreeValSel(u"y", eGenreValeur::Constante));
            pclFeuille->SetNumero(5);
            clDocument().nExecute<CFAjouteCondition>(pclFeuille);
        }
        EXPECT_EQ(sArbre(), stCas.pszArbre) << os::toUtf8(stCas.sDepart);
        std::string sExpression = os::toUtf8(clRequete().NettoieEtOu(WHERE));
        std::erase(sExpression, ' ');
        EXPECT_EQ(sExpression, stCas.pszExpression) << os::toUtf8(stCas.sDepart);
        // The two undos are kept apart: the first takes back the change under test and is checked,
        // the second takes back Combine(), so that the next case starts from the fixture's
        // conditions.
        clDocument().bUndo(1);
        EXPECT_EQ(sEtat(), sAvant) << os::toUtf8(stCas.sDepart);
        clDocument().bUndo(1);
    }
}

TEST_F(Commandes, AnExpressionThatNoLongerNeedsAFieldTakesItsFileAndParameterAway)
{
    // The formula is what brings the file Produit and the parameter r into the query. Nothing else
    // uses them.
    editor.run(R"(AjouteRubriqueResultat(1, "Double", "Produit.Prix * {r}"))");
    auto* pclCalcul = dynamic_cast<CRubCalculeEx*>(clRequete().pclChercheRubriqueResultat(u"Double")->pclGetRubrique());
    ASSERT_TRUE(pclCalcul);
    const std::string sAvant = sEtat();

    // The new formula is compiled apart and serves as a model for the existing item, which stays
    // in place in the result. It reads Client alone, so Produit and r are left without a user and
    // must go, while p and q stay because the conditions hold them.
    const TRef<CRubCalculeEx> pclModele = pclCompileFormule(clRequete(), u"Client.Nom || 'x'", {});
    ASSERT_TRUE(pclModele);
    ASSERT_EQ(clDocument().nExecute<CFModifieRubriqueCalculEx>(pclCalcul, *pclModele), eExecution::Faite);
    EXPECT_EQ(tabNomsDe(clRequete().tabGetFichiersSource()), Noms{"Client"});
    EXPECT_EQ(tabNomsDe(clRequete().tabGetParametres()), (Noms{"p", "q"}));

    clDocument().bUndo(1);
    EXPECT_EQ(sEtat(), sAvant);
}

TEST_F(Commandes, ARenamedArrayElementKeepsItsIndex)
{
    // A new name without an index takes over the old one, so Ville[2] renamed to Mobile gives
    // Mobile[2]. A name that has its own index keeps that one.
    const struct
    {
        const char* pszNouveau;
        const char* pszObtenu;
    } tabCas[] = {{"Mobile", "Client.Mobile[2]"}, {"Mobile[3]", "Client.Mobile[3]"}};
    for (const auto& stCas : tabCas)
    {
        editor.run(R"(AjouteRubriqueResultat(0, "Tel", "Client.Ville[2]"))");
        CRubAnalyse* pclColonne = clRequete().pclChercheRubriqueAnalyseNom(u"Client", u"Ville[2]");
        ASSERT_TRUE(pclColonne);
        clDocument().nExecute<CFRenommeRubriqueAnalyse>(pclColonne, nullptr, os::fromUtf8(stCas.pszNouveau));
        EXPECT_EQ(os::toUtf8(pclColonne->pszGetNomComplet()), stCas.pszObtenu);
        // Takes back the renaming and the added item, so the second case finds Ville[2] again.
        clDocument().bUndo(2);
    }
}

// Swapping the two sides of a join changes how it is written, not the rows: an outer join keeps the file whose rows
// all come.
TEST_F(Commandes, SwappingTheSidesOfAJoinKeepsItsRows)
{
    editor.run(R"(CreeRequeteSimple("Jointe", "Client.Nom", "Nom")
                  AjouteRubriqueResultat(0, "Etat", "Commande.Etat")
                  GenereGraphique())");
    CNoeudJointureOperation* pclJointure = clRequete().clGetJointures().pclGetRacine();
    ASSERT_TRUE(pclJointure);
    // The kind is set on the same join before each swap, with the left file noted just after. For
    // an outer join the swap has to change the kind as well: A left-joined to B gives the rows of
    // B right-joined to A.
    for (const eTypeJointure eType : {eTypeJointure::ExterneGauche, eTypeJointure::ExterneDroite,
                                      eTypeJointure::ExterneComplete, eTypeJointure::Interne, eTypeJointure::Aucune})
    {
        ASSERT_EQ(clDocument().nExecute<CFModifieOuterJointure>(pclJointure, eType), eExecution::Faite);
        const Noms tabAvant = tabLignesTriees();
        const std::string sGauche = os::toUtf8(pclJointure->pclGetFichierGauche()->sGetNom());

        ASSERT_EQ(clDocument().nExecute<CFoncInversionNoeudJointure>(pclJointure, eInversionJointure::Echange),
                  eExecution::Faite);
        // Checked beside the rows, because a swap that did nothing would keep them too.
        EXPECT_EQ(os::toUtf8(pclJointure->pclGetFichierDroite()->sGetNom()), sGauche);
        EXPECT_EQ(tabLignesTriees(), tabAvant) << static_cast<int>(eType);
        // A product stays a product.
        if (!bEstJointureExterne(eType))
        {
            EXPECT_EQ(pclJointure->eGetTypeJointure(), eType);
        }
        // Two empty results would be equal whatever the swap did, so there must be rows to
        // compare.
        EXPECT_FALSE(tabAvant.empty());

        // Takes back the swap alone. The kind set by this round stays and is replaced by the next
        // one, and the left file is again the one the round began with.
        clDocument().bUndo(1);
        EXPECT_EQ(pclJointure->eGetTypeJointure(), eType);
        EXPECT_EQ(os::toUtf8(pclJointure->pclGetFichierGauche()->sGetNom()), sGauche);
    }
}

// Turning a join with the one under it moves a join to the files that its conditions read. Where the kinds would make
// other rows of it, the turn is not offered, and does nothing.
TEST_F(Commandes, TurningAJoinKeepsItsRows)
{
    editor.run(R"(CreeRequeteSimple("Jointe", "Client.Nom", "Nom")
                  AjouteRubriqueResultat(0, "Etat", "Commande.Etat")
                  AjouteRubriqueResultat(0, "Vendeur", "Vendeur.Nom")
                  GenereGraphique())");
    // Finds the join under the top one, on the left for a left rotation and on the right for a
    // right one, or null if a file stands there. The top join is looked up at each call, since a
    // rotation changes which join is on top.
    const auto pclDessous = [this](eInversionJointure eMode)
    {
        const CNoeudJointureOperation* pclHaut = clRequete().clGetJointures().pclGetRacine();
        return (eMode == eInversionJointure::RotationGauche ? pclHaut->pclGetGauche() : pclHaut->pclGetDroite())
            ->pclGetOperation();
    };
    const eTypeJointure tabTypes[] = {eTypeJointure::Interne, eTypeJointure::ExterneGauche,
                                      eTypeJointure::ExterneDroite, eTypeJointure::ExterneComplete};
    int nTournees = 0;
    for (const eInversionJointure eMode : {eInversionJointure::RotationGauche, eInversionJointure::RotationDroite})
    {
        // Swapped, the join under is on this side.
        if (!pclDessous(eMode))
        {
            // The joins lean to one side, so one of the two directions finds a file where it needs
            // a join. Exchanging the sides of the top join brings the lower one over.
            ASSERT_EQ(clDocument().nExecute<CFoncInversionNoeudJointure>(clRequete().clGetJointures().pclGetRacine(),
                                                                         eInversionJointure::Echange),
                      eExecution::Faite);
            ASSERT_TRUE(pclDessous(eMode));
        }
        for (const eTypeJointure eHaut : tabTypes)
        {
            for (const eTypeJointure eBas : tabTypes)
            {
                CNoeudJointureOperation* pclHaut = clRequete().clGetJointures().pclGetRacine();
                // The kinds are written straight to the joins and record no step. The rotation is
                // then the one step of the round, and the state noted below already includes both
                // kinds.
                pclHaut->SetTypeJointure(eHaut);
                pclDessous(eMode)->SetTypeJointure(eBas);
                const Noms tabAvant = tabLignesTriees();
                const std::string sAvant = sEtat();

                EXPECT_EQ(clDocument().nExecute<CFoncInversionNoeudJointure>(pclHaut, eMode), eExecution::Faite);
                // The command succeeds whether it turns or not, so the state tells which it was. A
                // pair of kinds that cannot be turned without changing the rows leaves the state
                // as it was, and there is nothing to compare or to undo.
                if (sEtat() == sAvant)
                    continue;
                ++nTournees;
                EXPECT_EQ(tabLignesTriees(), tabAvant)
                    << static_cast<int>(eMode) << ' ' << static_cast<int>(eHaut) << ' ' << static_cast<int>(eBas);
                // Puts the tree back for the next pair, which has to start from the same shape.
                clDocument().bUndo(1);
            }
        }
        // Both joins become inner again before the other direction is tried, as the last pair left
        // them as full outer joins and the exchange above should start from plain ones.
        clRequete().clGetJointures().pclGetRacine()->SetTypeJointure(eTypeJointure::Interne);
        pclDessous(eMode)->SetTypeJointure(eTypeJointure::Interne);
    }
    // Under an inner join, this one inner, or keeping all the rows of the side that it turns with.
    EXPECT_EQ(nTournees, 4);
}
