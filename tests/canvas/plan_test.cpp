/*
 * Drives a diagram view with mouse, wheel and key events and reads the outcome from the boxes, the
 * tube, the selection and what the drawing has recorded. The drawing overrides the document's
 * callbacks to note changes, deletions and links, and one flag decides whether it may be modified.
 * Each test starts from two boxes joined by a tube, shown in a view of fixed size. Storing and
 * loading go through bytes in memory.
 */
#include "canvas/archive.h"
#include "canvas/entite.h"
#include "canvas/plan.h"
#include "canvas/plan_doc.h"
#include "lib/buffer/buffer.h"

#include <gtest/gtest.h>

namespace
{

struct Drawing : clGPlanDoc
{
    bool bDemandeModification() override { return writable; }
    void OnPlanModifie() override { ++changes; }
    // The caption is copied before the plan is emptied, since the object may not outlive
    // SupprimeTout(). Emptying everything here makes the other selected objects leave the plan
    // while their deletion is still under way.
    void OnSupprimeObjet(clGObject& object) override
    {
        deleted.push_back(object.GetCaption());
        SupprimeTout();
    }
    void OnNewLink_JAUGE(CGLine&, clLinkedObject&, clLinkedObject& to) override { linked = to.GetCaption(); }

    // Rows are named from "0" and their tokens start at 1, so ten rows end with name "9" and token
    // 10. The reference returned relies on the document keeping the box, as the local TRef ends
    // here.
    clGEntite& add(TextView caption, gui::Point corner, int rows = 0)
    {
        const TRef<clGEntite> box = clCree<clGEntite>();
        box->SetCaption(caption);
        for (int i = 0; i < rows; ++i)
            box->AddRubrique({.sNom = os::toText(i), .nJeton = std::uint64_t(i + 1)});
        bAddObject(*box, eStyleObjet::Arrondi, gui::Rect::at(corner, {170, 95}));
        return *box;
    }

    bool writable = true;
    int changes = 0;
    std::vector<Text> deleted;
    Text linked;
};

struct View : clGPlan
{
    void OnLeftDoubleClick_JAUGE(clGObject*) override {}
    gui::Menu GetContextMenu() override { return {}; }
    void DebutGlisserRequete() override {}
};

class Plan : public testing::Test
{
protected:
    Plan()
    {
        MGR_InitDLL();
        drawing.LinkObject(*tube, first, second);
        drawing.MiseEnForme_JAUGE();
        view.SetPlanDoc(&drawing);
        view.setGeometry({0, 0, 600, 400});
    }

    // Both points are in plan coordinates. They are converted as each event is sent, so the same
    // call works at any zoom or scroll position.
    void drag(gui::Point from, gui::Point to, gui::Modifiers modifiers = {})
    {
        view.onMouseDown({view.PointToClient(from), gui::MouseButton::Left, modifiers});
        view.onMouseMove({view.PointToClient(to), gui::MouseButton::Left, modifiers});
        view.onMouseUp({view.PointToClient(to), gui::MouseButton::Left, modifiers});
    }
    void click(gui::Point at, gui::Modifiers modifiers = {}) { drag(at, at, modifiers); }

    Bytes stored()
    {
        CTQBuffer buffer;
        CArchive archive(buffer, CArchive::eMode::Store);
        drawing.SerializeDocument(archive);
        return {buffer.tabGetDonnees().begin(), buffer.tabGetDonnees().end()};
    }
    static void load(Drawing& into, ByteView bytes)
    {
        CTQBuffer buffer(bytes);
        CArchive archive(buffer, CArchive::eMode::Load);
        into.SerializeDocument(archive);
    }

    // The order of the members matters: both boxes are made by calling the drawing, and the view,
    // declared last, is destroyed before the drawing it points to.
    Drawing drawing;
    clGEntite& first = drawing.add(u"A", {0, 0}, 10);
    clGEntite& second = drawing.add(u"B", {0, 200});
    TRef<CGTube> tube = clCree<CGTube>();
    View view;
};

TEST_F(Plan, ADraggedBoxTakesItsTubeAlongAtAnyZoom)
{
    view.SetZoom(200);
    // The box moves by (300, 50) in plan units although the view shows them doubled. It is 170
    // wide, so the middle of its top, where the tube ends, is at 300 + 85 = 385.
    drag({10, 210}, {310, 260});
    EXPECT_EQ(second.GetRect().topLeft(), (gui::Point{300, 250}));
    EXPECT_EQ(tube->tabGetRoute().back(), (gui::Point{385, 250}));
    EXPECT_EQ(drawing.changes, 1);
}

TEST_F(Plan, NeitherAClickNorARefusedDragMovesAnything)
{
    // A move of two units by one is still a click: it selects B without moving it. The arrow key
    // below therefore has a selected box to act on, and is refused as the drag is.
    drag({10, 210}, {12, 211});
    drawing.writable = false;
    drag({10, 210}, {310, 260});
    view.onKeyDown({gui::Key::Right});
    EXPECT_EQ(second.GetRect().topLeft(), (gui::Point{0, 200}));
    EXPECT_EQ(drawing.changes, 0);
    EXPECT_EQ(view.pclGetSelectionUnique(), &second);
}

TEST_F(Plan, EverySelectedBoxIsDeletedEvenWhenTheFirstEmptiesThePlan)
{
    // The frame stops at x = 50 while the boxes reach 170, so touching a box is enough to select
    // it.
    drag({-20, -20}, {50, 250});
    ASSERT_EQ(view.tabGetSelection().size(), 2u);
    // The first control-click takes A out of the selection and the second puts it back last.
    // Deletion follows that order, B then A, and A is reported although B's callback has already
    // emptied the plan.
    click({10, 10}, {.control = true});
    EXPECT_EQ(view.pclGetSelectionUnique(), &second);
    click({10, 10}, {.control = true});

    view.DeleteSelection_JAUGE();
    EXPECT_EQ(drawing.deleted, (std::vector<Text>{u"B", u"A"}));
    EXPECT_TRUE(view.tabGetSelection().empty());
}

TEST_F(Plan, RowsScrollUnderTheWheelThenLeaveItToTheWindow)
{
    const gui::Point firstRow{40, 30};
    EXPECT_FALSE(view.onWheel({view.PointToClient(firstRow), gui::wheelNotch}));
    // The loop ends when the wheel is no longer taken, which is what hands it to the window at the
    // last row.
    while (view.onWheel({view.PointToClient(firstRow), -gui::wheelNotch}))
        ;
    EXPECT_EQ(first.pstRubriqueFromPoint(firstRow)->sNom, u"6");

    click({40, 10});
    // Once the box is tall enough for its ten rows there is nothing left to scroll, so the first
    // row must come back to the top.
    drag(first.GetRect().bottomRight(), {170, clGEntite::nHauteurPour(10)});
    EXPECT_EQ(first.pstRubriqueFromPoint(firstRow)->sNom, u"0");
}

TEST_F(Plan, ZoomingWithTheWheelKeepsThePointUnderTheMouse)
{
    const gui::Point mouse{400, 300};
    const gui::Point before = view.PointToAbsolute(mouse);
    view.onWheel({mouse, 10 * gui::wheelNotch, {.control = true}});
    EXPECT_EQ(view.nGetZoom(), 200);
    // The view has to scroll as it zooms, or another point of the plan would slide under the
    // mouse.
    EXPECT_EQ(view.PointToAbsolute(mouse), before);

    view.SetZoom(0);
    EXPECT_EQ(view.nGetZoom(), clGPlan::nZoomMin);
}

TEST_F(Plan, ALineEndsOnABoxThatItAcceptsOrIsGivenUp)
{
    const TRef<CGLine> abandoned = clCree<CGLine>();
    view.CommenceLigne(*abandoned, first);
    view.onKeyDown({gui::Key::Escape});
    EXPECT_FALSE(view.bIsLinking());
    EXPECT_EQ(abandoned->pclGetPlanDoc(), nullptr);

    // The temporary TRef ends with this statement, so the view must hold the line itself while the
    // link is being drawn. The click on A, its own start, does not end it.
    view.CommenceLigne(*clCree<CGLine>(), first);
    click({10, 10});
    EXPECT_TRUE(view.bIsLinking());
    click({10, 210});
    EXPECT_EQ(drawing.linked, u"B");
}

TEST_F(Plan, ComesBackFromItsArchiveWithItsLinesAttached)
{
    // 70000 characters do not fit a 16-bit length, and the accent takes the text out of ASCII.
    second.SetTexteBulle(Text(70000, u'é'));
    Drawing copy;
    load(copy, stored());

    const std::vector<clGEntite*> boxes = copy.tabGetObjetsDeClasse<clGEntite>();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->tabGetRubriques().back().nJeton, 10u);
    EXPECT_EQ(boxes[1]->pszGetTexteBulle(), second.pszGetTexteBulle());
    const CGTube& line = *copy.tabGetObjetsDeClasse<CGTube>().at(0);
    // Comparing addresses shows that the line is attached to the box that was loaded, not to
    // another copy of it.
    EXPECT_EQ(line.pclGetArrivee(), boxes[1]);
    EXPECT_EQ(line.tabGetRoute(), tube->tabGetRoute());
}

TEST_F(Plan, AnArchiveCutAnywhereIsRefusedAndChangesNothing)
{
    const Bytes whole = stored();
    // Each shorter prefix, the empty one included, is loaded over the drawing in use, so a load
    // that fails halfway would show in the bytes stored afterwards.
    for (std::size_t size = 0; size < whole.size(); ++size)
        ASSERT_THROW(load(drawing, ByteView(whole).first(size)), CArchiveException) << size;
    EXPECT_EQ(stored(), whole);
}

}  // namespace
