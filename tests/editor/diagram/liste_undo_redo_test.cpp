/*
 * Feeds mouse and key events straight to the drop-down list of undo steps and checks how many it
 * selects, its caption and its size. Some tests place the list themselves; others run it with
 * bDeroule(), which returns only once a choice is made or given up, so their events are posted
 * beforehand.
 */
#include "editor/diagram/diagram_fixture.h"
#include "framework/undo/liste_undo_redo.h"
#include "platform/gui/application.h"

namespace
{

class ListeUndoRedo : public test::DiagramFixture
{
protected:
    ListeUndoRedo() { editor.run(test::clientsQuery); }

    static gui::MouseEvent onLine(int line)
    {
        return {{30, 5 + line * (gui::lineHeight({}) + 6)}, gui::MouseButton::Left};
    }
};

TEST_F(ListeUndoRedo, SelectsDownToTheMouseButNotPastTheUndoLimit)
{
    CContremaitre& history = document().clGetContremaitre();
    history.pclSetLimiteUndo(history.pclPremiereFonc());
    editor.run("SupprimeCondition(1)\nSupprimeCondition(2)");

    CDialUndoRedo list(history, true);
    list.setGeometry({0, 0, 220, 200});
    EXPECT_EQ(list.sGetLegende(), u"Annule 1 opération");
    list.onMouseMove(onLine(1));
    EXPECT_EQ(list.sGetLegende(), u"Annule 2 opérations");
    list.onMouseMove(onLine(2));
    EXPECT_EQ(list.sGetLegende(), u"Annuler");
    list.onKeyDown({gui::Key::End});
    EXPECT_EQ(list.nGetNbSelectionnees(), 2);
}

TEST_F(ListeUndoRedo, BelowTheListTheMouseReachesTheLastStepNotTheLastOneShown)
{
    for (int i = 0; i < 12; ++i)
        editor.run("AjouteRubriqueResultat(0, \"Nom" + std::to_string(i) + "\", \"Client.Nom\")");
    const CContremaitre& history = document().clGetContremaitre();
    int steps = 0;
    while (history.stGetEtapeUndo(steps))
        ++steps;

    CDialUndoRedo list(history, true);
    list.setGeometry({0, 0, 220, 200});
    // The steps must overflow the 200 pixels, or the last one shown would also be the last of all.
    ASSERT_GT(steps * (gui::lineHeight({}) + 6), 200);
    // 195 is still inside the list, near its bottom edge, and takes in all the steps; 250 is
    // outside and selects none.
    list.onMouseMove({{30, 195}, gui::MouseButton::Left});
    EXPECT_EQ(list.nGetNbSelectionnees(), steps);
    list.onMouseMove({{30, 250}, gui::MouseButton::Left});
    EXPECT_EQ(list.nGetNbSelectionnees(), 0);
}

TEST_F(ListeUndoRedo, EscapeChoosesNothingAndTheNextListHasTheSizeLeft)
{
    CDialUndoRedo first(document().clGetContremaitre(), true);
    gui::post(
        [&]
        {
            first.onMouseDown({{30, 138}, gui::MouseButton::Left});
            // Dragging down to 199 leaves rows 0 to 199, the height of 200 that the second list
            // opens with. Escape comes after the release and does not undo it.
            first.onMouseMove({{30, 199}, gui::MouseButton::Left});
            first.onMouseUp({{30, 199}, gui::MouseButton::Left});
            first.onKeyDown({gui::Key::Escape});
        });
    EXPECT_FALSE(first.bDeroule());

    CDialUndoRedo second(document().clGetContremaitre(), true);
    gui::post([&] { second.onMouseUp(onLine(1)); });
    EXPECT_TRUE(second.bDeroule());
    EXPECT_EQ(second.nGetNbSelectionnees(), 2);
    // No narrower than its steps, though.
    EXPECT_EQ(second.geometry().height(), 200);
    EXPECT_GE(second.geometry().width(), 220);
}

TEST_F(ListeUndoRedo, OpensWideEnoughForItsLongestStep)
{
    editor.run(R"(AjouteRubriqueResultat(0, "Ligne", "LigneCommande.IDLigne"))");
    const CContremaitre& history = document().clGetContremaitre();
    int widest = 0;
    for (int step = 0; const auto shown = history.stGetEtapeUndo(step, 255); ++step)
        widest = std::max(widest, gui::measureText({}, shown->sLibelle).width);
    // Its text, between the margins of a line.
    const int needed = widest + 16;
    // If the text fitted in 220, the test would prove nothing about widening.
    ASSERT_GT(needed, 220);

    CDialUndoRedo list(history, true);
    gui::post(
        [&]
        {
            EXPECT_GE(list.geometry().width(), needed);
            // Ends the list, without which bDeroule() would not return.
            list.onKeyDown({gui::Key::Escape});
        });
    EXPECT_FALSE(list.bDeroule());
}

}  // namespace
