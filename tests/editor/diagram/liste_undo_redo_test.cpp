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

TEST_F(ListeUndoRedo, EscapeChoosesNothingAndTheNextListHasTheSizeLeft)
{
    CDialUndoRedo first(document().clGetContremaitre(), true);
    gui::post(
        [&]
        {
            first.onMouseDown({{30, 138}, gui::MouseButton::Left});
            first.onMouseMove({{30, 199}, gui::MouseButton::Left});
            first.onMouseUp({{30, 199}, gui::MouseButton::Left});
            first.onKeyDown({gui::Key::Escape});
        });
    EXPECT_FALSE(first.bDeroule());

    CDialUndoRedo second(document().clGetContremaitre(), true);
    gui::post([&] { second.onMouseUp(onLine(1)); });
    EXPECT_TRUE(second.bDeroule());
    EXPECT_EQ(second.nGetNbSelectionnees(), 2);
    EXPECT_EQ(second.geometry().size(), (gui::Size{220, 200}));
}

}  // namespace
