/*
 * Drives the windows that edit an expression, through their widgets, against an open query. Each
 * test registers what the user does before it opens the window, then checks the outcome. The
 * editor for a new expression and the one for the month only hand back a formula, which the test
 * itself adds to the query; the one for an existing expression changes the query directly. The
 * rows of the query finally show that the expression works in SQL.
 */
#include "../requete_ouverte.h"
#include "dialogs/analysis/expression_edit.h"

#include <QPlainTextEdit>
#include <QRadioButton>

namespace
{

using test::Names;
using test::Window;
using testing::Contains;
using testing::HasSubstr;
using Expression = RequeteOuverte;

TEST_F(Expression, IsWrittenByDoubleClicksAndRefusedWithThePlaceOfItsError)
{
    // Kept to show further down that the window, even when accepted, leaves the query as it was.
    const CTString sAvant = clRequete().GenereSQL();
    CTQExpressionEditEx clEditeur(&clAcces(), clDocument().piGetAnalyse(), clRequete(), true, {});
    user.expect("EditeurExpression",
                [&](Window& window)
                {
                    EXPECT_EQ(window.text("Nom"), "Formule1");
                    // A refused OK leaves the window open, so one handler can go through all the
                    // errors in turn before the last click succeeds.
                    window.click("OK");
                    EXPECT_THAT(sDernierMessage(), HasSubstr("définir une expression"));

                    window.type("LIB_SupportExpression", "Produit.Prix + Client.Absente + 1");
                    window.click("OK");
                    EXPECT_THAT(sDernierMessage(), HasSubstr("Absente"));
                    // "Produit.Prix + " takes 15 characters, so Client.Absente starts at 15 and
                    // Absente at 22. The cursor may stand anywhere from the start of the qualified
                    // name to the start of its item.
                    EXPECT_THAT(
                        window.widget("LIB_SupportExpression").findChild<QPlainTextEdit*>()->textCursor().position(),
                        testing::AllOf(testing::Ge(15), testing::Le(22)));

                    window.type("LIB_SupportExpression", "Produits.Prix + 1");
                    window.click("OK");
                    EXPECT_THAT(sDernierMessage(), HasSubstr("La base n'a pas de table « Produits »"));

                    // Emptied first, since the double clicks and the key press build the new
                    // expression piece by piece: the function with its opening parenthesis, the
                    // item, then the closing parenthesis.
                    window.type("LIB_SupportExpression", "");
                    window.doubleClickCell("TABLE_FONCTIONS", window.findRow("TABLE_FONCTIONS", "UPPER("));
                    window.doubleClickNode("TV_ANALYSEDOSSIER", {"Analyse", "Tables", "Client", "Ville"});
                    window.press(")");
                    window.screenshot("EditeurExpression_remplie");
                    window.type("Nom", "Nom");
                    window.click("OK");
                    EXPECT_THAT(sDernierMessage(), HasSubstr("déjà défini"));
                    window.type("Nom", "Cite");
                    window.click("OK");
                });
    ASSERT_TRUE(clEditeur.bOuvre());
    EXPECT_EQ(clRequete().GenereSQL(), sAvant);

    // Refers to a member of clEditeur, which must therefore outlive it.
    const stFormule& stSaisie = clEditeur.m_stFormule;
    ASSERT_TRUE(clAcces().bNouvelleFormule(stSaisie.sExpression, stSaisie.sNom, stSaisie.sLibelle));
    // The town in capitals shows that the function and the item were joined into one valid
    // expression.
    EXPECT_THAT(tabLignes(), Contains("Garnier|NANTES"));
}

TEST_F(Expression, AnExistingOneIsChangedEvenWithoutTheCodeEditorOfTheHost)
{
    // With an empty factory the text is reached through the field "Expression" instead of the
    // "LIB_SupportExpression" used above.
    editor.code().setEditorFactory({});
    ASSERT_TRUE(clAcces().bNouvelleFormule(u"Client.IDClient * 2", u"Calcul", u"Le double"));
    // The window receives no formula, only clAcces(), so the selection tells it which one to
    // change and must be made before it opens.
    clAcces().bSelectionne(clAcces().nChercheRubriqueResultat(u"Calcul"));
    user.expect("EditeurExpression",
                [](Window& window)
                {
                    EXPECT_EQ(window.text("Libelle"), "Le double");
                    EXPECT_EQ(window.text("Expression"), "Client.IDClient * 2");
                    window.type("Expression", "Client.IDClient\n* 100");
                    window.click("OK");
                });
    EXPECT_TRUE(CTQExpressionModifEx(clAcces(), true, {}).bOuvre());
    // The factor goes from 2 to 100: a row with 9 as its IDClient gives 900, where the former
    // expression would give 18. The line break typed inside the expression does no harm.
    EXPECT_THAT(tabLignes(), Contains("Garnier|900"));
}

TEST_F(Expression, TheReadyMadeMonthNeedsAFreeName)
{
    // Takes the name Mois beforehand, with a constant as its expression, so that the name proposed
    // by the window is refused at the first OK.
    ASSERT_TRUE(clAcces().bNouvelleFormule(u"1", u"Mois", {}));
    CTQSmallExpressionEdit clEditeur(clAccesSur(u"Client", u"DateInscription"), CTQSmallExpressionEdit::eMode::Mois,
                                     true, {});
    user.expect("DepartementEditeur",
                [&](Window& window)
                {
                    window.click("OK");
                    EXPECT_THAT(sDernierMessage(), HasSubstr("déjà défini"));
                    window.type("Nom", "Periode");
                    window.click("OK");
                });
    ASSERT_TRUE(clEditeur.bOuvre());
    ASSERT_TRUE(clAcces().bNouvelleFormule(clEditeur.m_stFormule.sExpression, clEditeur.m_stFormule.sNom, {}));
    // The 1 is the constant named Mois, still in place, and the last field comes from the
    // expression added as Periode.
    EXPECT_THAT(tabLignes(), Contains("Garnier|1|202401"));
}

// The table lists the analyser's functions and keywords, or the items of the analysis; this host's language has no
// function that SQL may call, so that family is greyed.
TEST_F(Expression, OffersFunctionsAndKeywordsOrTheItemsOfTheAnalysis)
{
    CTQExpressionEditEx clEditeur(&clAcces(), clDocument().piGetAnalyse(), clRequete(), true, {});
    user.expect("EditeurExpression",
                [&](Window& window)
                {
                    std::vector<bool> tabActives;
                    for (const QRadioButton* pclOption :
                         window.widget("SEL_TYPE_FONCTION").findChildren<QRadioButton*>())
                        tabActives.push_back(pclOption->isEnabled());
                    // One value for each radio button, of which the second is the greyed family.
                    EXPECT_EQ(tabActives, (std::vector<bool>{true, false, true}));

                    const Names tabMots = window.entries("TABLE_FONCTIONS");
                    EXPECT_THAT(tabMots, Contains("UPPER( )"));
                    EXPECT_THAT(tabMots, Contains("DISTINCT"));
                    EXPECT_THAT(tabMots, testing::Not(Contains("Client.Ville")));

                    // Options count from 1 here: 3 is the last of the three buttons, the items of
                    // the analysis.
                    window.choose("SEL_TYPE_FONCTION", 3);
                    EXPECT_THAT(window.entries("TABLE_FONCTIONS"), Contains("Client.Ville"));
                    window.doubleClickCell("TABLE_FONCTIONS", window.findRow("TABLE_FONCTIONS", "Client.Ville"));
                    window.click("OK");
                });
    ASSERT_TRUE(clEditeur.bOuvre());
    // The double click writes the full name of the item and nothing else.
    EXPECT_EQ(clEditeur.m_stFormule.sExpression, u"Client.Ville");
}

}  // namespace
