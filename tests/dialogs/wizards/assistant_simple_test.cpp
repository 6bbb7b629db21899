/*
 * Drives the wizards that create or change a query the way a user would, then checks the rows, the
 * SQL, the title and the undo of the result. A test first registers, through user.expect, what to
 * do in each window, and only then makes the call that opens them, so the gestures run inside that
 * call. The fixtures share one editor, and clDocument() and clRequete() give the query under test.
 * New queries go through NouvelleRequete(), existing ones through bRouvre() or an editor command.
 */
#include "creation.h"
#include "dialogs/wizards/assistant_simple.h"
#include "editor/document/commandes_requete.h"

namespace
{

using test::Window;
using testing::ElementsAre;
using testing::HasSubstr;

// The integers that the yes/no selectors take and give back: they are passed to choose, and NON is
// compared with what nLitChampEntier reads.
constexpr int OUI = 1;
constexpr int NON = 2;

// Adds an item by a double click on its node, found by its path from the root: the analysis, the
// file, the item. It must run while the window is on its page of items.
void Ajoute(Window& window, const std::string& sFichier, const std::string& sRubrique)
{
    window.click("BTN_TV");
    window.doubleClickNode("TV_ANALYSE", {"Analyse", sFichier, sRubrique});
}

// Fills the condition page but does not leave it, so the caller decides whether to go on, take a
// screenshot or finish.
void PoseCondition(Window& window, const std::string& sRubrique, eOperateur eOp, const std::string& sValeur)
{
    window.choose("CBX_RUBRIQUEREQUETE", sRubrique);
    // The list is chosen by position, counted from 1, so the entry is one more than the value of
    // the operator: a value of 4 picks entry 5.
    window.choose("CBX_OPERATION", static_cast<int>(eOp) + 1);
    window.choose("SEL_VALEUR1", 1);
    window.type("SAI_VALEUR1", sValeur);
}

class AssistantSimple : public Creation
{
protected:
    using Creation::Creation;

    // Opens nothing by itself: it prepares the answer to the window of choice, which
    // NouvelleRequete() brings up later. Call it before registering what is done in
    // "AssistantSimple", the window that follows.
    void ChoisitAssistantSimple()
    {
        user.expect("Assistant",
                    [](Window& window)
                    {
                        window.click("INT_ASSISTANTSIMPLE");
                        window.click("SUIVANT");
                    });
    }

    // Runs the wizard on the query already in the document, without the window of choice, and
    // returns true only if it was validated. The gestures are over when it returns, so they may
    // capture the caller's locals by reference.
    bool bRouvre(const Gestes& fnGestes)
    {
        user.expect("AssistantSimple", fnGestes);
        CTQAssistantSimple clAssistant(clDocument(), {});
        return clDocument().nExecuteDialogueRequete(clAssistant, clAssistant.pclGetContremaitre()) ==
               CTQDialog::nVALIDE;
    }
};

TEST_F(AssistantSimple, BuildsAJoinWithConditionsAndTwoSorts)
{
    ChoisitAssistantSimple();
    user.expect("AssistantSimple",
                [&](Window& window)
                {
                    // With no item yet, the wizard refuses to go on and stays on its page, which
                    // is why the items can still be added just after.
                    window.click("SUIVANT");
                    EXPECT_THAT(sDernierMessage(), HasSubstr("au moins une rubrique"));
                    Ajoute(window, "Article", "Nom");
                    // Here a whole file is added at once, by the button. The double click on the
                    // row of Vente.Code then takes that item out, which leaves two columns in the
                    // rows: the name and the quantity.
                    window.clickNode("TV_ANALYSE", {"Analyse", "Vente"});
                    window.click("BTN_AJOUTE");
                    window.doubleClickCell("TABLE_REQUETE", window.findRow("TABLE_REQUETE", "Vente.Code"));
                    window.screenshot("AssistantSimple_rubriques");
                    window.click("SUIVANT");

                    window.choose("SEL_CONDITION_ENREG", OUI);
                    window.screenshot("AssistantSimple_question");
                    window.click("SUIVANT");
                    PoseCondition(window, "Vente.Quantite", eOperateur::Superieur, "7");
                    window.screenshot("AssistantSimple_condition");
                    window.click("SUIVANT");

                    // Going back changes that condition, and adds no other.
                    window.click("PRECEDENT");
                    // The rows at the end depend on this change: the quantities 5, 6 and 10 all
                    // pass a limit of 1, while a 7 left in place, alone or beside the 1, would
                    // keep only "clou|10".
                    window.type("SAI_VALEUR1", "1");
                    // The first click leaves the condition, the second passes the question about
                    // another one without touching its answer, and the window comes to the
                    // question about sorts.
                    window.click("SUIVANT");
                    window.click("SUIVANT");

                    window.choose("SEL_TRI", OUI);
                    window.click("SUIVANT");
                    // No sort has been set yet, so the next click raises a question. It must be
                    // expected before that click, and the window is still on the table of sorts
                    // afterwards.
                    user.expectQuestion(2);
                    window.click("SUIVANT");
                    window.clickCell("TABLE_REQUETE_TRI", 2);
                    window.click("BTN_TRIASC");
                    window.clickCell("TABLE_REQUETE_TRI", 1);
                    window.click("BTN_TRIDESC");
                    window.screenshot("AssistantSimple_tris");
                    window.click("SUIVANT");

                    window.click("BTN_TRITOPDOWN");
                    window.screenshot("AssistantSimple_ordre_tris");
                    editor.answers = {gui::Answer::No};
                    window.click("SUIVANT");
                });
    NouvelleRequete();
    SauveEtRouvre();
    EXPECT_THAT(test::rowsOf(editor, clRequete()), ElementsAre("râteau|5", "râteau|6", "clou|10"));
}

// Covers two ways out: back to the window of choice from a new query, then Escape after each
// number of pages on a saved one.
TEST_F(AssistantSimple, GoingBackLeadsToTheChoiceAndCancelOnAnyPageLeavesNothing)
{
    ChoisitAssistantSimple();
    user.expect("AssistantSimple",
                [](Window& window)
                {
                    Ajoute(window, "Article", "Nom");
                    window.click("PRECEDENT");
                });
    // A second answer for "Assistant": going back from the first page opens it again, and this
    // time it is cancelled.
    user.expect("Assistant", [](Window& window) { window.press("Escape"); });
    NouvelleRequete();
    AttendsQuAucuneTraceNeReste();

    // SauveRequete() matters here: it leaves the document unmodified, so that IsModified() can
    // later tell whether a cancelled wizard touched it.
    editor.run(R"x(CreeRequeteSimple("Essai", "Article.Nom", "Nom")
                   AjouteCondition(0, 1, 0, "Article.Stock", 4, 0, "3")
                   AjouteRubriqueTri("Nom", 0)
                   SauveRequete())x");
    // Taken once, before the loop, so a change that slipped through in one round would also show
    // in the next ones.
    const CTString sSQL = clRequete().GenereSQL();
    for (int nPages = 0; nPages <= 7; ++nPages)
    {
        EXPECT_FALSE(bRouvre(
            [&](Window& window)
            {
                // Each round makes a real change first, so that Escape has something to give up,
                // even with nPages at 0, where it is pressed on the first page.
                Ajoute(window, "Vente", "Quantite");
                for (int nPage = 0; nPage < nPages; ++nPage)
                    window.click("SUIVANT");
                window.press("Escape");
            }));
        EXPECT_EQ(clRequete().GenereSQL(), sSQL) << nPages;
        EXPECT_FALSE(clDocument().IsModified());
    }
}

TEST_F(AssistantSimple, OnAnExistingQueryDropsWhatTheUserDeclinesAsOneUndoStep)
{
    editor.run(R"x(CreeRequeteSimple("Essai", "Article.Nom", "Nom")
                   AjouteCondition(0, 1, 0, "Article.Stock", 4, 0, "3")
                   AjouteCondition(0, 2, 0, "Article.Code", 0, 0, "5")
                   AjouteRubriqueTri("Nom", 0))x");
    const CTString sSQL = clRequete().GenereSQL();
    ASSERT_TRUE(bRouvre(
        [](Window& window)
        {
            Ajoute(window, "Article", "Rayon");
            window.click("SUIVANT");
            window.click("BTN_DOWN");
            for (int nPage = 0; nPage < 3; ++nPage)
                window.click("SUIVANT");
            // Declining another condition drops the one on Article.Code, and declining the sort
            // below drops the one on Nom, though the query had both when the wizard opened.
            window.choose("SEL_AUTRE_CONDITION_ENREG", NON);
            window.click("SUIVANT");
            window.choose("SEL_TRI", NON);
            window.click("SUIVANT");
            window.type("SAI_NOMLOGIQUE", "Rares");
            window.click("TERMINER");
        }));
    // Rayon now comes before Nom, although it was added after it. With the sort on Nom still
    // there, lampe would come before scie.
    EXPECT_THAT(test::rowsOf(editor, clRequete()), ElementsAre("outil|scie", "|lampe"));
    EXPECT_EQ(clDocument().title(), u"Rares");

    // A single undo must bring back the items, the condition, the sort and the title together,
    // hence the check of both the SQL and the title.
    ASSERT_TRUE(clDocument().bUndo());
    EXPECT_EQ(clRequete().GenereSQL(), sSQL);
    EXPECT_EQ(clDocument().title(), u"Essai");
}

// Opened on its sorts, the wizard passes the pages before them as they stand, and stops on the first that the sorts of
// the query need: the question, the sorted items, or their order.
TEST_F(AssistantSimple, OnItsSortsItPassesThePagesBeforeThemUnchanged)
{
    editor.run(R"x(CreeRequeteSimple("Essai", "Article.Nom", "Nom")
                   AjouteRubriqueResultat(0, "Rayon", "Article.Rayon")
                   AjouteCondition(0, 1, 0, "Article.Stock", 4, 0, "3")
                   AjouteCondition(0, 2, 0, "Article.Code", 2, 0, "0"))x");
    // Each case gives a script to run, then the field that shows which page the wizard has stopped
    // on. The scripts add up, since no round undoes the one before: the sort on Nom is still there
    // when the one on Rayon joins it, and two sorts are what bring up the page of their order.
    const std::pair<const char*, const char*> tabCas[] = {
        {"", "SEL_TRI"},
        {"AjouteRubriqueTri(\"Nom\", 0)", "TABLE_REQUETE_TRI"},
        {"AjouteRubriqueTri(\"Rayon\", 1)", "TABLE_REQUETE_ORDRETRI"}};
    for (const auto& [pszTri, pszPage] : tabCas)
    {
        editor.run(pszTri);
        // Read after the script has run, so that the comparison below covers only what the wizard
        // does.
        const CTString sSQL = clRequete().GenereSQL();
        user.expect("AssistantSimple",
                    [pszPage](Window& window)
                    {
                        EXPECT_TRUE(window.isVisible(pszPage));
                        if (std::string(pszPage) == "SEL_TRI")
                        {
                            // With no sort in the query, the question already stands on NON, so
                            // passing it would add none.
                            EXPECT_EQ(nLitChampEntier(u"SEL_TRI"), NON);
                        }
                        window.press("Escape");
                    });
        // The command returns true even though Escape closed the window, unlike bRouvre(), so only
        // the SQL shows that nothing has changed.
        EXPECT_TRUE(editor.command(eCommandeRequete::TrisPasAPas));
        EXPECT_EQ(clRequete().GenereSQL(), sSQL) << pszPage;
    }

    // Relies on the two sorts that the loop has left in the query: Nom ascending, then Rayon
    // descending.
    user.expect("AssistantSimple",
                [](Window& window)
                {
                    window.click("BTN_TRITOPDOWN");
                    window.click("TERMINER");
                });
    ASSERT_TRUE(editor.command(eCommandeRequete::TrisPasAPas));
    // By Nom first, lampe would lead. Once the button has put Rayon first, in descending order,
    // "outil" comes before the empty value, so scie leads. Both rows are still there, so finishing
    // from this page has kept the conditions.
    EXPECT_THAT(test::rowsOf(editor, clRequete()), ElementsAre("scie|outil", "lampe|"));
}

TEST_F(AssistantSimple, TheDocumentOpensItOnItsQuery)
{
    editor.run(R"x(CreeRequeteSimple("Essai", "Article.Nom", "Nom"))x");
    user.expect("AssistantSimple",
                [](Window& window)
                {
                    // The item of the query is already listed when the wizard opens, so the one
                    // added next makes two, and one undo goes back to one.
                    EXPECT_EQ(window.entries("TABLE_REQUETE").size(), 1u);
                    Ajoute(window, "Article", "Stock");
                    window.click("TERMINER");
                });
    ASSERT_TRUE(editor.command(eCommandeRequete::DescriptionPasAPas));
    EXPECT_EQ(clRequete().nGetNbRubriquesResultat(), 2);
    ASSERT_TRUE(clDocument().bUndo());
    EXPECT_EQ(clRequete().nGetNbRubriquesResultat(), 1);
}

TEST_F(AssistantSimple, AConditionMayTestAnItemThatTheResultDoesNotShow)
{
    ChoisitAssistantSimple();
    user.expect("AssistantSimple",
                [this](Window& window)
                {
                    Ajoute(window, "Article", "Nom");
                    window.click("SUIVANT");
                    window.choose("SEL_CONDITION_ENREG", OUI);
                    window.click("SUIVANT");
                    // The picker opens from within the wizard, during the click on
                    // BTN_AUTRERUBRIQUE, so its gestures have to be registered before that click.
                    user.expect("ReqSelectSelRub",
                                [](Window& picker)
                                {
                                    picker.choose("ONGLET_CHOIX", 2);
                                    picker.doubleClickNode("TV_ANALYSE", {"Analyse", "Article", "Stock"});
                                });
                    window.click("BTN_AUTRERUBRIQUE");
                    EXPECT_THAT(window.entries("CBX_RUBRIQUEREQUETE"), ElementsAre("Article.Nom", "Article.Stock"));

                    // Each entry stays that of its item.
                    window.choose("CBX_RUBRIQUEREQUETE", "Article.Nom");
                    PoseCondition(window, "Article.Stock", eOperateur::Inferieur, "3");
                    editor.answers = {gui::Answer::No};
                    window.click("TERMINER");
                });
    NouvelleRequete();
    // The rows hold the name alone: Article.Stock filters them without having become a column of
    // the result.
    EXPECT_THAT(test::rowsOf(editor, clRequete()), ElementsAre("scie", "lampe"));
}

TEST_F(Creation, ASelectOrAUnionGoesOnToItsOwnWindow)
{
    // The first pair is spelled out because the type of the list is deduced from it; the second,
    // in bare braces, is converted to that type.
    for (const auto& [eChoix, pszFenetre] : {std::pair{Selection, "ReqSelectEdit"}, {Union, "ReqUNION"}})
    {
        user.expect("Assistant",
                    [eOption = eChoix](Window& window)
                    {
                        window.choose("SelTypeReq", eOption);
                        window.click("SUIVANT");
                    });
        user.expect(pszFenetre, [](Window& window) { window.press("Escape"); });
        NouvelleRequete();
        AttendsQuAucuneTraceNeReste();
    }
}

TEST_F(Creation, AUnionOfTwoQueriesIsSortedWithThenWithoutDuplicates)
{
    // Both queries are saved under their names, by which the union window lists them as sources.
    // The first gives "outil" twice, the second gives scie and lampe, so the union has a duplicate
    // to remove.
    editor.run(R"x(CreeRequeteSimple("Outils", "Article.Rayon", "Rayon")
                   AjouteCondition(0, 1, 0, "Article.Rayon", 0, 0, "outil")
                   SauveRequete()
                   CreeRequeteSimple("Rares", "Article.Nom", "Nom")
                   AjouteCondition(0, 1, 0, "Article.Stock", 4, 0, "3")
                   SauveRequete())x");
    user.expect("Assistant",
                [](Window& window)
                {
                    window.choose("SelTypeReq", Union);
                    window.click("SUIVANT");
                });
    user.expect("ReqUNION",
                [](Window& window)
                {
                    for (const char* pszNom : {"Outils", "Rares"})
                        window.doubleClickCell("TABLE_LISTEREQSRC", window.findRow("TABLE_LISTEREQSRC", pszNom));
                    window.pickFromCell("TABLE_RUB_RES", 1, 0, "MENUTRI_TRIA");
                    // The label tells what a click would do, so duplicates are still kept at this
                    // point, and "outil" comes out twice below.
                    EXPECT_EQ(window.text("BTN_DOUBLONS"), "Supprimer les doublons");
                    window.click("OK");
                });
    NouvelleRequete();
    EXPECT_THAT(test::rowsOf(editor, clRequete()), ElementsAre("lampe", "outil", "outil", "scie"));

    // The same window opens again, this time on the existing union. One click on the button brings
    // four rows down to three, and they stay sorted.
    user.expect("ReqUNION",
                [](Window& window)
                {
                    window.click("BTN_DOUBLONS");
                    window.click("OK");
                });
    ASSERT_TRUE(editor.command(eCommandeRequete::Description));
    EXPECT_THAT(test::rowsOf(editor, clRequete()), ElementsAre("lampe", "outil", "scie"));
}

// Runs the same helpers under another product, handed to the constructor that AssistantSimple
// inherits from Creation.
class AssistantRapports : public AssistantSimple
{
protected:
    AssistantRapports() : AssistantSimple(eProduit::Rapports) {}
};

TEST_F(AssistantRapports, EndUsersAreGuidedAndAnEmbeddedQuerySkipsTheChoice)
{
    const auto Decrit = [](Window& window)
    {
        Ajoute(window, "Vente", "Quantite");
        window.click("TERMINER");
    };
    user.expect("Assistant",
                [](Window& window)
                {
                    window.screenshot("Assistant_rapports");
                    // Nothing is chosen before going on, so this also checks that the simple
                    // wizard is what this product proposes first.
                    window.click("SUIVANT");
                });
    user.expect("AssistantSimple", Decrit);
    user.expectQuestion(2);
    NouvelleRequete();
    EXPECT_EQ(clRequete().nGetNbRubriquesResultat(), 1);

    // No answer is prepared for "Assistant" this time: an embedded query must open the simple
    // wizard directly.
    user.expect("AssistantSimple", Decrit);
    const CDocRequete* pclIntegree =
        clGetTemplateRequete().pclNouvelleRequeteIntegree(&editor.project(), u"Etat$Requete");
    // An assertion rather than an expectation, since the pointer is dereferenced just below.
    ASSERT_TRUE(pclIntegree);
    EXPECT_TRUE(pclIntegree->clGetRequete().bEstIntegre());
    EXPECT_EQ(pclIntegree->clGetRequete().nGetNbRubriquesResultat(), 1);
}

}  // namespace
