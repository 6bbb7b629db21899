/*
 * Drives the query wizard and the description windows as a user would, then checks the SQL
 * produced and the rows left in Article. Gestures for a window are registered with user.expect
 * before the click or command that opens it, and nested windows follow the same order, so a helper
 * pairs the registration with its trigger. The helpers create a query, reopen its description,
 * assign values and set conditions; several tests also save and reopen the query to show that it
 * survives storage. Expressions such as (1 ET 2) OU 3 number the conditions from 1. The last tests
 * cover typed SQL and views as targets.
 */
#include "commands/conditions/conditions.h"
#include "creation.h"

#include <QWidget>

namespace
{

using test::Window;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// The wizard and the description window share this table name and its columns, so EditeConditions
// and Pose work in both.
const std::string TABLE = "TABLE_MODREQUETE";
constexpr int COLONNE_CONDITIONS = 4;
constexpr int COLONNE_VALEUR = 5;

// The options of the value window.
enum eValeur
{
    // Option 1 of SEL_CHOIX is not used by these tests, so the numbering starts at 2.
    Constante = 2,
    Parametre,
    Nulle,
};

// Cree names its query Essai and aims it at Article. The helpers take short item names such as
// Stock and add the "Article." prefix themselves.
class RequeteModification : public Creation
{
protected:
    // fnPagesSuivantes starts on the page after the file choice and must end on the name page,
    // because SAI_NOMLOGIQUE is typed straight after it. One SUIVANT is enough with no condition
    // or a single one; with several, the page that chains them comes in between and takes a second
    // SUIVANT.
    void Cree(eType eChoix, const Gestes& fnPagesSuivantes)
    {
        user.expect("Assistant",
                    [&](Window& window)
                    {
                        window.choose("SelTypeReq", eChoix);
                        window.click("SUIVANT");
                        window.choose("CBX_FICHIER", "Article");
                        window.screenshot("Assistant_fichier");
                        window.click("SUIVANT");
                        fnPagesSuivantes(window);
                        window.type("SAI_NOMLOGIQUE", "Essai");
                        window.screenshot("Assistant_nom");
                        window.click("TERMINER");
                    });
        NouvelleRequete();
    }

    // fnGestes has to end by closing the window; the callers do so with OK or ANNULER.
    void Decrit(const Gestes& fnGestes)
    {
        user.expect("RequeteModifEdit", fnGestes);
        ASSERT_TRUE(editor.command(eCommandeRequete::Description));
    }

    // Callers then compare the SQL or the resulting rows, to show that a round trip through the
    // window loses nothing.
    void ValideSansChangement()
    {
        Decrit([](Window& window) { window.click("OK"); });
    }

    // Opens the value window from the item's value cell. The lambda holds the arguments by
    // reference, so it must run before clickCell returns. Nulle has no text to type, hence the
    // default for sTexte.
    void Affecte(Window& window, const std::string& sRubrique, eValeur eGenre, const std::string& sTexte = {})
    {
        user.expect("Assistant_ValParam",
                    [&](Window& valeur)
                    {
                        valeur.choose("SEL_CHOIX", eGenre);
                        if (eGenre != Nulle)
                            valeur.type(eGenre == Constante ? "SAI_VALEUR" : "CBX_PARAM", sTexte);
                        valeur.click("OK");
                    });
        window.clickCell(TABLE, window.findRow(TABLE, "Article." + sRubrique), COLONNE_VALEUR);
    }

    // The row is looked up by item name at the time of the click, so callers need not know the
    // table's order.
    void EditeConditions(Window& window, const std::string& sRubrique, const Gestes& fnGestes)
    {
        user.expect("Assistant_Condition", fnGestes);
        window.clickCell(TABLE, window.findRow(TABLE, "Article." + sRubrique), COLONNE_CONDITIONS);
    }

    // Adds one condition to an item. If the item already has one, the window opens on a page
    // asking what to do, and the preselected choice, kept here, adds another: two calls on Rayon
    // give Rayon = 'jardin' and Rayon IS NULL as separate conditions.
    void Pose(Window& window, const std::string& sRubrique, eOperateur eOp, const std::string& sValeur = {})
    {
        EditeConditions(window, sRubrique,
                        [&](Window& condition)
                        {
                            if (condition.isVisible("SEL_TYPEACTION"))
                                condition.click("SUIVANT");
                            // Ranks in the list are one above the enumerator values.
                            condition.choose("CBX_OPERATION", static_cast<int>(eOp) + 1);
                            // An operator such as EstNull takes no value, so nothing is typed for
                            // it.
                            if (!bEstOperateurNull(eOp))
                                condition.type("SAISIE_VALEUR", sValeur);
                            condition.click("TERMINER");
                        });
    }

    // Runs the query, then answers the codes of the articles that pass the test.
    std::string sApresExecution(const std::string& sCritere)
    {
        // The run changes the table, so a test calls this once: inserting Code 9 a second time
        // would break the primary key.
        test::execute(editor, clRequete());
        // An aggregate gives one row even when nothing matches, so [0][0] exists. After a DELETE,
        // the criterion "1" is true for every row and lists the survivors.
        return editor.sqlite("SELECT group_concat(Code) FROM Article WHERE " + sCritere)[0][0];
    }

    // A DELETE whose conditions are not in the order of the items: (Stock < 3 AND Rayon = 'outil') OR Code IN (3, 4).
    void CreeSuppressionEnDesordre()
    {
        // The conditions come as Stock, Rayon, Code, the reverse of the columns' order in Article,
        // so any renumbering by item shows at once.
        editor.run(R"x(CreeRequeteSuppression("Essai", "Article")
                       AjouteCondition(0, 1, 0, "Article.Stock", 4, 0, "3")
                       AjouteCondition(0, 2, 0, "Article.Rayon", 0, 1, "pRayon")
                       AjouteCondition(0, 3, 0, "Article.Code", 16, 0, "3"))x");
        // The script gives only "3" for Code; the list of two values replaces it here.
        // pclGetFeuille counts from 0, so 2 is the third condition, while the expression below
        // counts from 1.
        const auto pclListe = clCree<CListeValParamIN>(CListeIN({u"3", u"4"}));
        clRequete().pclGetFeuille(2, eTypeCondition::Where)->SetValeur(pclListe);
        clRequete().pclChercheParametre(u"pRayon")->SetValeur(u"outil");
        // Set last, as the expression names all three conditions. It selects article 2 through the
        // AND, and 3 and 4 through the list; article 5 has a Stock of 1 but a NULL Rayon, so it
        // stays.
        clDocument().nExecute<CFoncModifieEtOuViaExpression>(u"(1 ET 2) OU 3", eTypeCondition::Where);
    }
};

// Covers three kinds of value in one INSERT and leaves Stock out, so that its default of 7 must
// appear in the new row.
TEST_F(RequeteModification, AnInsertTakesConstantsParametersAndNull)
{
    Cree(Insertion,
         [&](Window& window)
         {
             // No item has a value yet, so the wizard refuses to go on and stays on this page.
             window.click("SUIVANT");
             EXPECT_THAT(sDernierMessage(), HasSubstr("aucune rubrique sélectionnée"));

             // The refused name leaves the window open, so the same gestures can correct it to
             // pCode.
             user.expect("Assistant_ValParam",
                         [&](Window& valeur)
                         {
                             valeur.choose("SEL_CHOIX", Parametre);
                             valeur.type("CBX_PARAM", "a}; DROP");
                             valeur.click("OK");
                             EXPECT_THAT(sDernierMessage(), HasSubstr("n'est pas un nom de paramètre valide"));
                             valeur.type("CBX_PARAM", "pCode");
                             valeur.screenshot("Assistant_ValParam_parametre");
                             valeur.click("OK");
                         });
             // The button acts on the current row. None has been clicked, so it is Code, as the
             // final check on 9 shows.
             window.click("BTN_MODVALEUR");
             Affecte(window, "Nom", Constante, "l'étau");
             Affecte(window, "Rayon", Nulle);
             window.click("SUIVANT");
         });
    // Given before the save: the run after reopening needs it, so the value must be stored with
    // the query.
    clRequete().pclChercheParametre(u"pCode")->SetValeur(u"9");
    SauveEtRouvre();

    const CTString sSQL = clRequete().GenereSQL();
    ValideSansChangement();
    EXPECT_EQ(clRequete().GenereSQL(), sSQL);
    // The apostrophe typed plainly in l'étau must reach the table intact; the doubled quote is
    // only its SQL spelling.
    EXPECT_EQ(sApresExecution("Nom = 'l''étau' AND Rayon IS NULL AND Stock = 7"), "9");
}

// The final condition, (Rayon = 'jardin' OR Rayon IS NULL) AND Stock < 10, keeps 3 and 5. Article
// 4 is in jardin but has 40 in stock; if AND were applied before OR, it would be updated too.
TEST_F(RequeteModification, AnUpdateMixesAndWithOr)
{
    Cree(Modification,
         [&](Window& window)
         {
             Affecte(window, "Stock", Constante, "99");
             Pose(window, "Stock", eOperateur::Inferieur, "10");
             Pose(window, "Rayon", eOperateur::Egal, "jardin");
             Pose(window, "Rayon", eOperateur::EstNull);
             window.screenshot("Assistant_rubriques");
             window.click("SUIVANT");

             // Conditions are listed by item, not in the order they were set: the one on Stock was
             // set first and is now number 3.
             EXPECT_THAT(window.entries("TABLE_CONDITION"),
                         ElementsAre(HasSubstr("jardin"), HasSubstr("Article.Rayon"), HasSubstr("Article.Stock")));
             window.type("SAI_CONDITION", "1 OU 3");
             EXPECT_THAT(window.text("LIB_ETOUERROR"), AllOf(HasSubstr("<2>"), HasSubstr("ne sera pas retenue")));
             // Leaving out condition 2 brings up a question on SUIVANT, so the answer has to be
             // ready before the click.
             editor.answers = {gui::Answer::No};
             window.click("SUIVANT");
             EXPECT_THAT(sDernierMessage(), HasSubstr("terminer l'édition"));
             EXPECT_EQ(window.text("SAI_CONDITION"), "1 OU 3") << "No keeps the page";
             window.type("SAI_CONDITION", "(1 OU 2) ET 3");
             window.screenshot("Assistant_enchainement");
             window.click("SUIVANT");
         });
    SauveEtRouvre();
    ValideSansChangement();
    EXPECT_EQ(sApresExecution("Stock = 99"), "3,5");
}

// A column of numbers given a text takes it as it is: the window asks first, and No leaves it open on the value.
TEST_F(RequeteModification, ATextForAColumnOfNumbersIsWrittenOnlyAfterAYes)
{
    Cree(Modification,
         [&](Window& window)
         {
             user.expect("Assistant_ValParam",
                         [&](Window& valeur)
                         {
                             valeur.choose("SEL_CHOIX", Constante);
                             valeur.type("SAI_VALEUR", "Stock + 5");
                             editor.answers = {gui::Answer::No};
                             valeur.click("OK");
                             EXPECT_THAT(sDernierMessage(), AllOf(HasSubstr("« Stock + 5 » n'est pas un nombre"),
                                                                  HasSubstr("Article.Stock")));
                             EXPECT_EQ(valeur.text("SAI_VALEUR"), "Stock + 5") << "No keeps the window";
                             // The exponent form counts as a number: -1.5e1 is stored as -15.
                             valeur.type("SAI_VALEUR", "-1.5e1");
                             valeur.click("OK");
                         });
             window.clickCell(TABLE, window.findRow(TABLE, "Article.Stock"), COLONNE_VALEUR);
             // Counted after the first window has closed, so that its own question is not
             // included.
             const std::size_t nMessages = editor.messages.size();
             Affecte(window, "Nom", Constante, "Stock + 5");
             EXPECT_EQ(editor.messages.size(), nMessages) << "a text column takes a text without a question";
             window.click("SUIVANT");
         });
    // There is no condition, so all five rows change. Nom holds the words "Stock + 5", not a
    // computed sum.
    EXPECT_EQ(sApresExecution("Stock = -15 AND Nom = 'Stock + 5'"), "1,2,3,4,5");
}

// A number typed with a decimal comma is a number to a column of numbers, which would otherwise compare every row
// with a text; a column of texts takes the text as it is typed.
TEST_F(RequeteModification, AConditionTakesANumberTypedWithADecimalComma)
{
    Cree(Suppression,
         [&](Window& window)
         {
             Pose(window, "Stock", eOperateur::Inferieur, "2,5");
             Pose(window, "Nom", eOperateur::Different, "1,5");
             window.click("SUIVANT");
             window.click("SUIVANT");
         });
    EXPECT_THAT(os::toUtf8(clRequete().GenereSQL()),
                AllOf(HasSubstr("Article.Stock < 2.5"), HasSubstr("Article.Nom <> '1,5'")));
    // The query removes 2 and 5, whose stocks are 2 and 1. SQLite sorts any text after any number,
    // so a comparison with '2,5' would have matched all five stocks.
    EXPECT_EQ(sApresExecution("1"), "1,3,4");
}

// The range from 2 to 40 includes both ends: it removes articles 2, 3 and 4, with stocks 2, 3 and
// 40, and leaves 1 and 5.
TEST_F(RequeteModification, ADeleteTakesARangeAfterAnOperatorWithoutValue)
{
    Cree(Suppression,
         [&](Window& window)
         {
             EditeConditions(
                 window, "Stock",
                 [&window](Window& condition)
                 {
                     // It covers the wizard that opened it: one row of Précédent, Suivant, Terminer.
                     EXPECT_TRUE(
                         condition.widget().window()->geometry().contains(window.widget().window()->geometry()));
                     // EstNull is chosen first because it takes no value: switching to Entre must
                     // still let both bounds be entered.
                     condition.choose("CBX_OPERATION", static_cast<int>(eOperateur::EstNull) + 1);
                     condition.choose("CBX_OPERATION", static_cast<int>(eOperateur::Entre) + 1);
                     condition.type("SAISIE_VALEUR", "2");
                     // The second bound becomes a parameter, named Param2 as the summary below
                     // shows.
                     condition.choose("SELECT_VALEUR1", 2);
                     condition.screenshot("Assistant_Condition_entre");
                     condition.click("SUIVANT");
                     // The last page says what finishing does.
                     EXPECT_EQ(condition.text("LIB_RESUME"), "Article.Stock est compris entre 2 et {Param2}");
                     condition.screenshot("Assistant_Condition_bilan");
                     condition.click("TERMINER");
                 });
             window.click("SUIVANT");
         });
    // The first bound is the constant 2, so this is the query's one parameter, at index 0.
    clRequete().pclGetParametre(0)->SetValeur(u"40");
    SauveEtRouvre();
    ValideSansChangement();
    EXPECT_EQ(sApresExecution("1"), "1,5");
}

// The window numbers conditions by item, so Code is 1, Rayon 2 and Stock 3, and (1 ET 2) OU 3
// reads ( 3 ET 2 ) OU 1. OK must write back the same SQL, with AND still joining Stock and Rayon.
TEST_F(RequeteModification, APlainOkKeepsEachOperatorOnItsConditions)
{
    CreeSuppressionEnDesordre();
    const CTString sSQL = clRequete().GenereSQL();
    user.expect("RequeteModifEdit",
                [](Window& window)
                {
                    EXPECT_EQ(window.text("SAI_CONDITION"), "( 3 ET 2 ) OU 1");
                    window.screenshot("RequeteModifEdit_conditions");
                    window.click("OK");
                });
    // This command opens the same window as Description, and the expression can be read without
    // choosing a tab first.
    ASSERT_TRUE(editor.command(eCommandeRequete::Conditions));
    EXPECT_EQ(clRequete().GenereSQL(), sSQL);
    EXPECT_EQ(sApresExecution("1"), "1,5");
}

// Edits the condition on Code, drops the one on Rayon and adds one on Nom. Stock and Code stay
// joined by OR, and the new condition is joined to them by AND.
TEST_F(RequeteModification, ChangingTheConditionsKeepsTheListAndTheOperators)
{
    CreeSuppressionEnDesordre();
    Decrit(
        [&](Window& window)
        {
            window.type("SAI_NOMLOGIQUE", "Purge");
            window.choose("ONGLET_REQUETE", 2);
            EditeConditions(window, "Code",
                            [](Window& condition)
                            {
                                // Option 2 edits the existing condition. The list 3, 4 is not
                                // typed again, so it has to survive the change of remark.
                                condition.choose("SEL_TYPEACTION", 2);
                                condition.click("SUIVANT");
                                condition.type("SAI_COMMENTAIRE", "invendus");
                                condition.screenshot("Assistant_Condition_liste");
                                condition.click("TERMINER");
                            });
            EditeConditions(window, "Rayon",
                            [](Window& condition)
                            {
                                // Option 3 removes the condition. Its parameter pRayon was the
                                // only one, hence the count of 0 below.
                                condition.choose("SEL_TYPEACTION", 3);
                                condition.click("SUIVANT");
                                condition.click("SUIVANT");
                                EXPECT_THAT(condition.text("LIB_RESUME"), testing::StartsWith("Article.Rayon "));
                                condition.click("TERMINER");
                            });
            Pose(window, "Nom", eOperateur::Different, "pot");
            window.screenshot("RequeteModifEdit_rubriques");
            window.click("OK");
        });
    EXPECT_EQ(clRequete().nGetNbParametres(), 0);
    SauveEtRouvre();
    // Articles 2, 4 and 5 go. Article 3 is in the list but is the pot, so the condition on Nom
    // keeps it.
    EXPECT_EQ(sApresExecution("1"), "1,3") << "(Stock < 3 OR Code IN (3, 4)) AND Nom <> 'pot'";
}

// The name and the expression change together, so a single bUndo must bring back the old title and
// an unmodified document.
TEST_F(RequeteModification, OkIsOneUndoStepAndCancelOrReadOnlyChangeNothing)
{
    CreeSuppressionEnDesordre();
    // Starting from a saved and reopened document makes the later IsModified checks speak of the
    // window's effect alone.
    SauveEtRouvre();
    const CTString sSQL = clRequete().GenereSQL();
    const auto Change = [&](Window& window)
    {
        window.type("SAI_NOMLOGIQUE", "Purge");
        window.choose("ONGLET_REQUETE", 3);
        // Replaces ( 3 ET 2 ) OU 1, so the SQL is bound to differ after OK.
        window.type("SAI_CONDITION", "1 OU 2 OU 3");
    };

    Decrit([&](Window& window) { Change(window), window.click("ANNULER"); });
    EXPECT_FALSE(clDocument().IsModified());

    Decrit([&](Window& window) { Change(window), window.click("OK"); });
    EXPECT_EQ(clDocument().title(), u"Purge");
    EXPECT_NE(clRequete().GenereSQL(), sSQL);
    ASSERT_TRUE(clDocument().bUndo());
    EXPECT_EQ(clDocument().title(), u"Essai");
    EXPECT_FALSE(clDocument().IsModified());

    ASSERT_TRUE(clDocument().PasseEnLecture());
    Decrit(
        [](Window& window)
        {
            window.choose("ONGLET_REQUETE", 2);
            // No gestures are registered for a condition window, because in reading mode this
            // click is not meant to open one.
            window.clickCell(TABLE, 1, COLONNE_CONDITIONS);
            window.click("OK");
        });
    EXPECT_EQ(clRequete().GenereSQL(), sSQL);
    EXPECT_FALSE(clDocument().IsModified());
}

// A leaf that compares no item, as a damaged file may hold, cannot be shown item by item: the window says so and
// leaves the query as it was.
TEST_F(RequeteModification, AConditionOnNoItemClosesTheWindowAndKeepsTheQuery)
{
    CreeSuppressionEnDesordre();
    // Index 1, counted from 0, is the condition on Rayon.
    clRequete().pclGetFeuille(1, eTypeCondition::Where)->SetRubrique(nullptr);
    const CTString sSQL = clRequete().GenereSQL();

    // Called directly rather than through Decrit, whose gestures would have no window to run in.
    editor.command(eCommandeRequete::Description);
    EXPECT_THAT(sDernierMessage(), HasSubstr("pas cohérente"));
    EXPECT_EQ(clRequete().GenereSQL(), sSQL);
}

// Values already assigned belong to the first file, so moving to another one asks for a
// confirmation.
TEST_F(RequeteModification, AnotherFileIsConfirmedAndCancelLeavesNothing)
{
    user.expect("Assistant",
                [&](Window& window)
                {
                    window.choose("SelTypeReq", Insertion);
                    window.click("SUIVANT");
                    // Article is preselected, so the file page is passed without a choice.
                    window.click("SUIVANT");
                    Affecte(window, "Nom", Nulle);
                    window.click("PRECEDENT");
                    window.choose("CBX_FICHIER", "Vente");
                    // The answers are used in order: No keeps the file page, then Yes on the next
                    // click goes on to the items of Vente.
                    editor.answers = {gui::Answer::No, gui::Answer::Yes};
                    window.click("SUIVANT");
                    EXPECT_TRUE(window.isVisible("CBX_FICHIER"));
                    window.click("SUIVANT");
                    EXPECT_THAT(window.entries(TABLE),
                                ElementsAre(HasSubstr("Vente.Code"), HasSubstr("Vente.Quantite")));
                    window.press("Escape");
                });
    NouvelleRequete();
    AttendsQuAucuneTraceNeReste();
}

// For typed SQL the wizard goes from its first page straight to the name page, and the description
// opens in RequeteIncompatibleEdit instead of RequeteModifEdit.
TEST_F(Creation, ATypedQueryIsNamedThenDescribedByUndoableSteps)
{
    // This query makes "prise" a duplicate below: names are compared without regard to case.
    editor.run(R"x(CreeRequeteSimple("Prise", "Article.Nom", "Nom"))x");
    user.expect("Assistant",
                [&](Window& window)
                {
                    window.choose("SelTypeReq", CodeSQL);
                    window.click("SUIVANT");
                    // The first pair is spelled out so that the list gets its type. A refusal
                    // leaves the page open for the next name.
                    for (const auto& [sNom, sMessage] : {std::pair{"", "spécifier un nom"}, {"prise", "existe déjà"}})
                    {
                        window.type("SAI_NOMLOGIQUE", sNom);
                        window.click("TERMINER");
                        EXPECT_THAT(sDernierMessage(), HasSubstr(sMessage));
                    }
                    window.type("SAI_NOMLOGIQUE", "a/b");
                    window.click("TERMINER");
                });
    NouvelleRequete();
    // The slash is replaced, not refused.
    EXPECT_EQ(clDocument().title(), u"a_b");
    EXPECT_FALSE(clRequete().bEstGraphique());
    SauveEtRouvre();

    user.expect("RequeteIncompatibleEdit",
                [](Window& window)
                {
                    window.click("INT_SANSCORRECTION");
                    window.type("CBX_CNX", "Archives");
                    window.click("OK");
                });
    editor.command(eCommandeRequete::Description);
    EXPECT_EQ(clRequete().stGetOptions().sConnexion, u"Archives");
    // IsModified has to be read before bUndo takes the change back, and && guarantees that order.
    EXPECT_TRUE(clDocument().IsModified() && clDocument().bUndo());
    EXPECT_EQ(clRequete().stGetOptions().sConnexion, u"");

    // Read-only, the same gestures change nothing.
    editor.run("SauveRequete()");
    clDocument().OnCloseDocument();
    // The last argument is false where SauveEtRouvre passes true, and the document opens
    // read-only.
    ASSERT_TRUE(clGetTemplateRequete().OuvreParNomLogique(u"a_b", true, false));
    ASSERT_FALSE(clDocument().bEstModifiable());
    user.expect("RequeteIncompatibleEdit",
                [](Window& window)
                {
                    EXPECT_FALSE(window.isEnabled("INT_SANSCORRECTION"));
                    window.type("SAI_NOMLOGIQUE", "autre");
                    window.type("SAI_LIBELLEREQUETE", "Un libellé");
                    window.click("OK");
                });
    editor.command(eCommandeRequete::Description);
    EXPECT_EQ(clRequete().GetNom(), u"a_b");
    EXPECT_EQ(clRequete().GetLibelle(), u"");
    EXPECT_FALSE(clDocument().IsModified());
}

// SQLite writes to a view only through an INSTEAD OF trigger for that statement.
class CiblesVues : public Creation
{
protected:
    // Rupture has a trigger for UPDATE alone and Ventes has none, so Rupture can be updated but
    // not inserted into or deleted from, and Ventes accepts none of the three.
    CiblesVues()
        : Creation(eProduit::Bureau, R"(
              CREATE VIEW Rupture AS SELECT Code, Stock FROM Article WHERE Stock < 5;
              CREATE TRIGGER RuptureStock INSTEAD OF UPDATE ON Rupture
                  BEGIN UPDATE Article SET Stock = NEW.Stock WHERE Code = OLD.Code; END;
              CREATE VIEW Ventes AS SELECT Code, sum(Quantite) AS Total FROM Vente GROUP BY Code;)")
    {
    }
};

// Going back and choosing another statement must rebuild the file list within one run of the
// wizard.
TEST_F(CiblesVues, TheWizardsOfferOnlyWhatEachStatementCanChange)
{
    const std::pair<eType, test::Names> CAS[] = {
        {Insertion, {"Article", "Vente"}},
        {Modification, {"Article", "Rupture", "Vente"}},
        {Suppression, {"Article", "Vente"}},
    };
    user.expect("Assistant",
                [&](Window& window)
                {
                    for (const auto& [eChoix, tabFichiers] : CAS)
                    {
                        window.choose("SelTypeReq", eChoix);
                        window.click("SUIVANT");
                        EXPECT_EQ(window.entries("CBX_FICHIER"), tabFichiers) << eChoix;
                        window.click("PRECEDENT");
                    }
                    window.press("Escape");
                });
    NouvelleRequete();
    AttendsQuAucuneTraceNeReste();
}

// A script command must meet the same rule as the wizard's lists, and a refusal must leave no
// document behind.
TEST_F(CiblesVues, AScriptCannotAimAtAViewWithoutItsTrigger)
{
    for (const char* pszCommande :
         {R"(CreeRequeteModification("M", "Ventes"))", R"(CreeRequeteSuppression("S", "Rupture"))",
          R"(CreeRequeteInsertion("I", "Rupture"))"})
    {
        // Cleared for each command, so that the message matched below cannot be one left by the
        // previous command.
        editor.messages.clear();
        EXPECT_FALSE(editor.attempt(pszCommande).ok) << pszCommande;
        EXPECT_THAT(sDernierMessage(), AllOf(HasSubstr("est une vue"), HasSubstr("INSTEAD OF"))) << pszCommande;
        EXPECT_TRUE(clGetTemplateRequete().documents().empty()) << pszCommande;
    }

    // The refused attempt on Ventes did not take the name M, which is used again here.
    editor.run(R"(CreeRequeteModification("M", "Rupture"))");
    EXPECT_THAT(os::toUtf8(clRequete().GenereSQL()), testing::ContainsRegex("^UPDATE\\s+Rupture\\s+SET"));
}

}  // namespace
