/*
 * Checks the diagram view on a query that spans ten linked tables: the fitted view, the saved
 * thumbnail, zooming with the wheel, the place of the advice badge and travel by keyboard. The
 * fixture writes the query by script, saves and closes it, and only then starts the window and
 * opens it from the list. The tests send real events to the canvas and compare the rectangles of
 * the diagram's objects, converted to client coordinates, with what the view can show.
 */
#include "commandes/editeur.h"
#include "editor/advice/bar_help_wnd.h"
#include "editor/advice/frame_bar_help.h"
#include "lib/buffer/buffer.h"
#include "lib/hote.h"
#include "main_window_fixture.h"

#include <QWheelEvent>

namespace
{

// Ten tables in a chain, each pointing at the one before it: a diagram wider than any window.
std::string tenTables()
{
    // T0 has no table before it, so it is written apart; for 3 the loop adds a T3 whose Prec
    // refers to T2 (ID).
    std::string schema = "CREATE TABLE T0 (ID INTEGER PRIMARY KEY, Nom TEXT);";
    for (int table = 1; table < 10; ++table)
        schema += "CREATE TABLE T" + std::to_string(table) + " (ID INTEGER PRIMARY KEY, Nom TEXT, Prec REFERENCES T" +
                  std::to_string(table - 1) + " (ID));";
    return schema;
}

class LargeDiagram : public InTheWindow
{
protected:
    LargeDiagram() : InTheWindow({.schema = tenTables()})
    {
        // The first column creates the query, and the loop adds N1 to N9, one from each other
        // table, so that all ten tables have a box.
        std::string script = "CreeRequeteSimple(\"Dix\", \"T0.Nom\", \"N0\")\n";
        for (int table = 1; table < 10; ++table)
            script += "AjouteRubriqueResultat(0, \"N" + std::to_string(table) + "\", \"T" + std::to_string(table) +
                      ".Nom\")\n";
        editor.run(script + "GenereGraphique()\nSauveRequete()\nFermeRequete()");
        start();
        openFromList("Dix");
    }

    std::vector<clGObject*> tables()
    {
        std::vector<clGObject*> found;
        for (int table = 0; table < 10; ++table)
            found.push_back(&box(os::fromUtf8("T" + std::to_string(table))));
        return found;
    }

    // Both corners are converted to client coordinates, and the whole rectangle must fit: a box
    // cut by an edge of the view does not count as shown.
    bool shows(const clGObject& object)
    {
        const gui::Rect shown = gui::Rect::between(view().PointToClient(object.GetRect().topLeft()),
                                                   view().PointToClient(object.GetRect().bottomRight()));
        return gui::Rect::of(view().clientSize()).contains(shown);
    }

    void wheel(QPoint where, int notches)
    {
        // Qt counts 120 for a notch of the wheel, so 3 notches give 360 and -4 give -480. Control
        // is held down, as these turns are meant to zoom.
        QWheelEvent event(where, canvas().mapToGlobal(where), {}, {0, notches * 120}, Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&canvas(), &event);
        settle();
    }
};

TEST_F(LargeDiagram, TheOverviewShowsEveryTable)
{
    const std::vector<clGObject*> all = tables();
    // Some table must be out of view at first, or the check after the click would prove nothing.
    ASSERT_FALSE(std::all_of(all.begin(), all.end(), [&](clGObject* table) { return shows(*table); }));

    click(button(eCommandeEditeur::VueEnsemble));
    screenshot("diagramme_vue_ensemble");
    EXPECT_LT(view().nGetZoom(), 100);
    for (const clGObject* table : all)
        EXPECT_TRUE(shows(*table)) << os::toUtf8(table->GetCaption());
}

// The saved thumbnail of a diagram wider than any window shows each table where it stands, on the background of the
// diagram, unmixed at the edges of what is drawn.
TEST_F(LargeDiagram, TheThumbnailShowsEachTableOnTheBackgroundOfTheDiagram)
{
    // Saved again now that the diagram is open, before the thumbnail is read from the query.
    editor.run("SauveRequete()");
    const gui::Image thumbnail = gui::Image::decode(document().clGetRequete().pclGetImageApercu()->tabGetDonnees());
    if (!qEnvironmentVariableIsEmpty("TQ_SCREENSHOTS"))
    {
        const gui::Bytes png = thumbnail.toPng();
        test::writeFile(qEnvironmentVariable("TQ_SCREENSHOTS").toStdString() + "/apercu.png",
                        std::string(png.begin(), png.end()));
    }

    // The extent of the boxes and links, texts left out. The thumbnail must have the size computed
    // from it, and the positions below are measured from its top left corner.
    gui::Rect drawn;
    for (const clGObject* object : document().clGetDiagramme().tabGetObjets())
        if (object->GetObjectType() != eTypeObjet::Texte)
            drawn = drawn.united(object->GetRect());
    ASSERT_EQ(thumbnail.size(), CDiagrammeRequete::clGetTailleApercu(drawn.size()));
    const double scale = static_cast<double>(thumbnail.size().width) / drawn.width();

    // Counts the pixels of each exact colour. The most frequent must be the background, on more
    // than a third of the picture; a background blended or tinted in scaling would match neither
    // check.
    std::map<std::uint32_t, int> counts;
    for (int y = 0; y < thumbnail.size().height; ++y)
        for (int x = 0; x < thumbnail.size().width; ++x)
            ++counts[thumbnail.pixel({x, y}).toWord()];
    const auto background = std::ranges::max_element(counts, {}, &std::pair<const std::uint32_t, int>::second);
    EXPECT_EQ(background->first, pclGetApplicationHote()->couleur(eCouleurHote::FondDiagramme).toWord());
    EXPECT_GT(background->second, thumbnail.size().width * thumbnail.size().height / 3);

    for (const clGObject* table : tables())
    {
        // From the diagram to the thumbnail: at a scale of 0.2, a middle 500 units from the left
        // of the extent falls on pixel 100. Any colour but the background shows that something is
        // drawn there.
        const gui::Point middle = table->GetMiddleRect() - drawn.topLeft();
        const gui::Point shown{static_cast<int>(middle.x * scale), static_cast<int>(middle.y * scale)};
        EXPECT_NE(thumbnail.pixel(shown).toWord(), background->first) << os::toUtf8(table->GetCaption());
    }
}

TEST_F(LargeDiagram, TheWheelZoomsAroundThePointUnderTheMouse)
{
    // The cases follow on from each other: each starts at the zoom and scroll position left by the
    // one before, so the middle of the box is looked up afresh.
    for (const auto& [caption, notches] : {std::pair{u"T7", 3}, {u"T2", -4}, {u"T5", 6}})
    {
        const QPoint mouse = middleOf(box(caption));
        const gui::Point under = view().PointToAbsolute(gui::fromQt(mouse));
        const int before = view().nGetZoom();
        wheel(mouse, notches);
        EXPECT_NE(view().nGetZoom(), before) << notches;
        const gui::Point after = view().PointToAbsolute(gui::fromQt(mouse));
        // The two offsets together may reach 2, which leaves room for rounding to whole units.
        EXPECT_LE(std::abs(after.x - under.x) + std::abs(after.y - under.y), 2) << notches;
        EXPECT_TRUE(box(caption).GetRect().contains(after)) << notches;
    }
}

// The advice badge keeps to the corner of the view when a scroll bar comes without the window changing size.
TEST_F(LargeDiagram, TheAdviceBadgeStaysClearOfTheScrollBars)
{
    const auto* frame = dynamic_cast<CFrameBarHelp*>(docview::Application::instance().activeFrame());
    ASSERT_TRUE(frame && frame->pclGetBarre());
    const CBarHelpWnd& badge = *frame->pclGetBarre();

    click(button(eCommandeEditeur::VueEnsemble));
    window->resize(window->size() + QSize(40, 0));
    settle();
    // The fitted view has been left by now, and ten notches make the diagram outgrow the window,
    // which brings the bars.
    wheel(middleOf(box(u"T5")), 10);
    const gui::ScrollRange bar = view().scrollRange(gui::Orientation::Vertical);
    // Without a range to scroll there would be no bar to stay clear of.
    ASSERT_GT(bar.maximum, bar.minimum);
    // Shown, it ends at the edge of the client area; without advice, it waits just beyond it.
    const int edge = view().clientSize().width;
    // For a client area 800 wide and a badge of 100, the left is 700 when it is visible and 800
    // when it is not.
    EXPECT_EQ(badge.geometry().left, badge.isVisible() ? edge - badge.geometry().width() : edge);
}

// The keyboard reaches every box: Tab selects each in turn and brings it into view, and leaves the diagram after the
// last; Shift+Tab starts from the last.
TEST_F(LargeDiagram, TabGoesFromBoxToBoxAndThenLeavesTheDiagram)
{
    QWidget& diagram = *gui::widgetOf(view().handle());
    diagram.setFocus();
    std::vector<const clGObject*> visited;
    // The limit of 40 ends the loop if the focus never leaves the diagram.
    for (int press = 0; press < 40 && QApplication::focusWidget() == &diagram; ++press)
    {
        QTest::keyClick(&diagram, Qt::Key_Tab);
        settle();
        // The press that leaves the diagram selects nothing, and so adds nothing to the list.
        if (const clGObject* selected = view().pclGetSelectionUnique())
        {
            visited.push_back(selected);
            EXPECT_TRUE(shows(*selected)) << os::toUtf8(selected->GetCaption());
        }
    }
    EXPECT_NE(QApplication::focusWidget(), &diagram);
    EXPECT_EQ(view().tabGetSelection().size(), 0U);
    // Other objects may be visited as well, but each table exactly once.
    for (const clGObject* table : tables())
        EXPECT_EQ(std::count(visited.begin(), visited.end(), table), 1) << os::toUtf8(table->GetCaption());

    ASSERT_FALSE(visited.empty());
    diagram.setFocus();
    QTest::keyClick(&diagram, Qt::Key_Tab, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(view().pclGetSelectionUnique(), visited.back());
}

}  // namespace
