/*
 * Checks how conditions are chained by an expression such as "1 ET (2 OU 3)", where a number
 * stands for a condition: first the reading of the text alone, then the two windows that edit it.
 * The tests that open a window start from the fixture's three conditions, whose SQL is kept in
 * sAvant to compare with after an undo, a cancellation or a read-only opening. Changes made in a
 * window reach the query through its access, and count as one step once the window is validated.
 */
#include "../requete_ouverte.h"
#include "dialogs/conditions/enchainement.h"
#include "dialogs/conditions/liste_conditions.h"
#include "editor/document/commandes_requete.h"

namespace
{

using test::Names;
using test::Window;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// The value of the first condition is the number of the second.
class ListeConditions : public RequeteOuverte
{
protected:
    // The conditions get the numbers 1, 2 and 3 in this order, which the expressions in the tests
    // rely on. Validating them sets the point to which bAnnuleTout later returns, so it must come
    // before the SQL is kept.
    ListeConditions()
    {
        AjouteCondition(u"Client", u"IDClient", eOperateur::Different, u"2");
        AjouteCondition(u"Client", u"Ville", eOperateur::Egal, u"Lyon");
        AjouteCondition(u"Client", u"Pays", eOperateur::Egal, u"Suisse");
        clAcces().ValideModifications();
        sAvant = clRequete().GenereSQL();
    }

    // Opens the window by the editor's command, as the user does, so that the undo step of the
    // command is tested too. It returns nothing because ASSERT_TRUE needs a void function; a
    // failure there ends Edite and not the test that called it.
    void Edite(std::function<void(Window&)> fnGestes)
    {
        user.expect("ReqAllConditionEdit", std::move(fnGestes));
        ASSERT_TRUE(editor.command(eCommandeRequete::Conditions));
    }

    // "Client.Courriel est nulle"
    void AjouteParLaFenetre(Window& window)
    {
        // The button opens two windows, one for the item and then one for the condition. Both must
        // be expected before the click, which returns when they are closed.
        user.expect("ReqSelectSelRub",
                    [](Window& picker)
                    {
                        picker.choose("ONGLET_CHOIX", 2);
                        picker.doubleClickNode("TV_ANALYSEDOSSIER", {"Analyse", "Tables", "Client", "Courriel"});
                    });
        user.expect("ReqSelectSetCondition",
                    [](Window& condition)
                    {
                        condition.choose("CBX_OPERATION", "est nulle");
                        condition.click("OK");
                    });
        window.click("BTN_AJOUTER");
    }

    CTString sAvant;
};

TEST_F(ListeConditions, EachSideOfPuisHasItsOwnConditionsAndItsOwnNumbers)
{
    // 3 conditions stand before PUIS and 10 after it, numbered on from 4 to 13. The second side is
    // counted from 1 again by taking 3 off: 13 becomes 10, 4 becomes 1 and 10 becomes 7. A number
    // already changed must not be changed a second time.
    const stEnchainement stLu =
        stLitEnchainement(u"1 OU 2 ET 3 puis 13 OU 4 ET 5 ET 6 ET 7 ET 8 ET 9 ET 10 ET 11 ET 12", 3, 10);
    EXPECT_FALSE(stLu.sErreur);
    EXPECT_EQ(stLu.sWhere, u"1 OU 2 ET 3");
    EXPECT_EQ(stLu.sHaving, u"10 OU 1 ET 2 ET 3 ET 4 ET 5 ET 6 ET 7 ET 8 ET 9");

    // Here 1 and 2 belong before PUIS and 3 after it. In turn: 3 and 2 are on the wrong sides, the
    // word PUIS is missing, condition 1 is left out, and PUIS comes inside an open parenthesis.
    for (const auto& [sTexte, pszErreur] : {std::pair{u"1 ET 3 PUIS 2", "mélangées"},
                                            {u"1 ET 2 ET 3", "manque le mot 'PUIS'"},
                                            {u"2 PUIS 3", "La condition <1> n'est pas utilisée"},
                                            {u"1 ET (2 PUIS 3", ""}})
    {
        const std::optional<CTString> sErreur = stLitEnchainement(sTexte, 2, 1).sErreur;
        // Stops before an absent error would be dereferenced.
        ASSERT_TRUE(sErreur) << pszErreur;
        EXPECT_THAT(os::toUtf8(*sErreur), HasSubstr(pszErreur));
    }
}

TEST_F(ListeConditions, AWrongExpressionIsRefusedAndARightOneIsSpeltOut)
{
    user.expect("TQListeCondition",
                [](Window& window)
                {
                    window.type("SAI_CONDITION", "1 ET");
                    // An expression that cannot be read has its message in another colour than the
                    // text typed.
                    EXPECT_NE(crLitCouleurTexte(u"LIB_ETOUERROR"), crLitCouleurTexte(u"SAI_CONDITION"));
                    window.type("SAI_CONDITION", "1 ET 3");
                    // "1 ET 3" can be read but leaves out condition 2. Return does not close the
                    // window: it names <2>, in the ordinary colour this time.
                    window.press("Return");
                    EXPECT_THAT(window.text("LIB_ETOUERROR"), HasSubstr("<2>"));
                    EXPECT_EQ(crLitCouleurTexte(u"LIB_ETOUERROR"), crLitCouleurTexte(u"SAI_CONDITION"));
                    window.type("SAI_CONDITION", "1 ET (2 OU 3)");
                    // No "L" may stand between IDClient and the 2, so the 2 found is the value of
                    // the first condition and comes before Lyon.
                    EXPECT_THAT(window.text("ConditionEnClair"),
                                testing::MatchesRegex(".*IDClient[^L]* 2 +ET \\(.*Lyon.* OU .*Suisse.*\\)"));
                    window.screenshot("TQListeCondition_remplie");
                    window.press("Return");
                });
    EXPECT_TRUE(CTQReqModifCondition(clAcces(), true, {}).bOuvre());
    // Being in Lyon or in Suisse is not enough: the client numbered 2 is kept out by the first
    // condition, which applies to both sides of the OU.
    EXPECT_THAT(tabLignes(), UnorderedElementsAre("Martin", "Favre"));
}

// The pieces of a description each bring their own blanks; a value keeps its own.
TEST_F(ListeConditions, ConditionsReadWithOneBlankBetweenWords)
{
    // The two blanks belong to the value and must survive, unlike those between the words of a
    // description.
    AjouteCondition(u"Client", u"Nom", eOperateur::Egal, u"de  la Tour");
    user.expect("TQListeCondition",
                [](Window& window)
                {
                    EXPECT_THAT(window.entries("TABLE_CONDITION"),
                                testing::ElementsAre(
                                    "1 | Client.IDClient est différent de 2", "2 | Client.Ville est égal à 'Lyon'",
                                    "3 | Client.Pays est égal à 'Suisse'", "4 | Nom est égal à 'de  la Tour'"));
                    // The two blanks typed before OU must come out as one in the description.
                    window.type("SAI_CONDITION", "1 ET 2 ET 3  OU 4");
                    EXPECT_EQ(window.text("ConditionEnClair"),
                              "Client.IDClient est différent de 2 ET Client.Ville est égal à 'Lyon' ET Client.Pays est "
                              "égal à 'Suisse' OU Nom est égal à 'de  la Tour'");
                    window.press("Escape");
                });
    CTQReqModifCondition(clAcces(), true, {}).bOuvre();
}

TEST_F(ListeConditions, AllThatIsDoneInTheWindowIsOneUndoStep)
{
    Edite(
        [&](Window& window)
        {
            window.type("SAI_CONDITION", "1 ET (2 OU 3)");
            // The new condition becomes number 4 while the expression typed before still speaks of
            // three, so the window has to add it there.
            AjouteParLaFenetre(window);
            window.clickCell("TABLE_CONDITION", 2);
            // Removes Lyon, number 2, after a message that names it. The conditions behind it move
            // up by one and the expression must follow them, with Suisse alone left of the
            // parenthesis.
            window.click("BTN_SUPPRIMER");
            EXPECT_THAT(sDernierMessage(), HasSubstr("Lyon"));
            EXPECT_EQ(window.entries("TABLE_CONDITION").size(), 3U);
            window.click("OK");
        });
    EXPECT_EQ(tabLignes(), Names{"Favre"});

    // A single undo has to take back the expression, the addition and the removal together.
    clDocument().bUndo();
    EXPECT_EQ(clRequete().GenereSQL(), sAvant);
}

TEST_F(ListeConditions, CancellingUndoesItsOwnStepsAndNoOlderOne)
{
    // This step is made before the window opens and is not validated, so it is still pending when
    // the window is cancelled.
    AjouteCondition(u"Client", u"Nom", eOperateur::Contient, u"a");
    const CTString sALOuverture = clRequete().GenereSQL();
    user.expect("ReqAllConditionEdit",
                [&](Window& window)
                {
                    AjouteParLaFenetre(window);
                    window.press("Escape");
                });
    EXPECT_FALSE(CTQReqAllConditionEdit(clAcces(), true, {}).bOuvre());
    // Cancelling takes back the condition added in the window and keeps the pending one.
    EXPECT_EQ(clRequete().GenereSQL(), sALOuverture);

    // Undoes the pending step as well, but stops at the conditions that the constructor validated.
    clAcces().bAnnuleTout();
    EXPECT_EQ(clRequete().GenereSQL(), sAvant);
}

TEST_F(ListeConditions, TheConditionsMayBeKeptWithoutAWrongExpression)
{
    // At the first OK the user cancels and returns to the window; at the second he agrees to lose
    // the expression.
    editor.answers = {gui::Answer::Cancel, gui::Answer::Yes};
    Edite(
        [&](Window& window)
        {
            AjouteParLaFenetre(window);
            window.type("SAI_CONDITION", "1 OU");
            window.click("OK");
            window.click("OK");
        });
    // Without the wrong expression the four conditions, the new one included, are joined by ET.
    EXPECT_EQ(clRequete().NettoieEtOu(eTypeCondition::Where), u"1 ET 2 ET 3 ET 4");
}

TEST_F(ListeConditions, NoEventChangesAReadOnlyQuery)
{
    user.expect("ReqAllConditionEdit",
                [](Window& window)
                {
                    EXPECT_FALSE(window.isEnabled("BTN_SUPPRIMER"));
                    // Writes past the disabled controls, then runs the handlers by name, since a
                    // greyed button cannot be clicked.
                    EcritChampTexte(u"SAI_CONDITION", u"1 OU 2 OU 3");
                    nExecuteRV(u"OnSupprimeCondition; OnAjouteCondition; DCT; RET");
                });
    // The handlers of validation ran as well, yet the window must report a cancellation and leave
    // the SQL as it was.
    EXPECT_EQ(CTQReqAllConditionEdit(clAcces(), false, {}).nOuvre(), CTQDialog::nANNULE);
    EXPECT_EQ(clRequete().GenereSQL(), sAvant);
}

}  // namespace
