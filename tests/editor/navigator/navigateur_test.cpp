/*
 * Tests the navigator pane, which shows a small picture of a diagram or of the analysis, zooms and
 * scrolls it, marks the part that the active view shows and moves that view when the mark is
 * dragged. Its sources are the open views, the analysis drawn on another thread, or a picture that
 * the fixture adds. Time comes from a manual clock: fades, button repeats and delayed redraws
 * advance when a test moves it, which is why exact values can be expected. The last test drives
 * the window that shows the analysis graph.
 */
#include "contract/analyse.h"
#include "dialogs/analysis/graphe_analyse.h"
#include "editor/diagram/diagram_fixture.h"
#include "editor/diagram/objets/entites.h"
#include "editor/document/commandes_requete.h"
#include "editor/navigator/apercu_graph.h"
#include "host/project/graph/graph_worker.h"
#include "host/project/project.h"
#include "lib/parametres.h"
#include "platform/gui/application.h"
#include "platform/gui/file_chooser.h"
#include "support/qt/window_driver.h"

namespace
{

using namespace std::chrono_literals;
using gui::Orientation;

class Navigateur : public test::DiagramFixture
{
protected:
    // The zooms, pixels and drag distances in the tests are worked out for this square of 220
    // pixels; another size would change them.
    Navigateur() { pane.setGeometry({0, 0, 220, 220}); }

    void showPicture(gui::Size size)
    {
        // The recorded picture draws nothing; its size is what matters to zoom and scrolling. The
        // source goes to the end of the list, so the last index selects it.
        pane.bAjouteSource(std::make_unique<CSourceNavEMF>(
            u"essai", pclGrapheImage(gui::VectorPicture::record(size, [](gui::Painter&) {}))));
        pane.SelectionneSource(pane.tabGetSources().size() - 1, false);
    }
    // Once the pane is built again, the analysis is drawn away from this thread, and listed when it comes.
    void buildSources()
    {
        // The order matters: the clock first lets the delayed build start, then the wait covers
        // the drawing on the other thread, and the events finally bring the result to this one.
        clock.advance(1s);
        editor.project().graphs().waitForDone();
        gui::processEvents();
    }
    // Control is held, which makes the wheel zoom. The point is the middle of the pane, and a
    // negative number of notches zooms out.
    void wheel(int notches) { pane.onWheel({{110, 110}, notches * gui::wheelNotch, {.control = true}}); }
    void hold(gui::Point at) { pane.onMouseDown({at, gui::MouseButton::Left}); }
    void dragInPane(gui::Point from, gui::Point to)
    {
        // A full gesture with a single move. Equal points make a click, since the button is
        // released where it was pressed.
        hold(from);
        pane.onMouseMove({to, gui::MouseButton::Left});
        pane.onMouseUp({to, gui::MouseButton::Left});
    }
    // Answers the menu as it was offered.
    gui::Menu pickInPane(TextView text)
    {
        gui::Menu offered;
        const gui::PopupMenuReplacement user(
            [&](const gui::Menu& menu)
            {
                offered = menu;
                // The text must be that of an item on offer, as the search result is used without
                // a check.
                return std::find_if(menu.items.begin(), menu.items.end(),
                                    [&](const gui::Menu& item) { return item.text == text; })
                    ->command;
            });
        pane.onContextMenu({});
        return offered;
    }
    gui::Image paint()
    {
        gui::Image image({220, 220}, gui::white);
        image.paint([&](gui::Painter& painter) { pane.onPaint(painter, pane.clientRect()); });
        return image;
    }

    // Declared before the pane so that it already rules the time when the pane is built, and is
    // destroyed after it.
    gui::ManualClock clock;
    CApercuGraph pane{editor};
};

TEST_F(Navigateur, ZoomsFromTheFitUpTo500)
{
    showPicture({1000, 500});
    // The fit leaves 20 pixels of the width free: (220 - 20) / 1000 gives 20 %. The height of 500
    // would allow more, so the width decides.
    EXPECT_EQ(pane.nGetZoom(), 20);
    EXPECT_EQ(pane.clGetRectZone(), pane.clientRect());
    wheel(1);
    // The label counts from the fit, not from the picture's real size: one notch goes from 20 to
    // 25, and 25 / 20 is 125 %. At 25 % the picture is 250 pixels wide, more than the pane, hence
    // the scroll bar.
    EXPECT_EQ(pane.clGetLibelle().sGetTexte(), u"Zoom : 125 %");
    EXPECT_FALSE(pane.clGetRectBarre(Orientation::Horizontal).isEmpty());
    wheel(-1);
    EXPECT_EQ(pane.clGetLibelle().sGetTexte(), u"Zoom : 100 %");

    // Long enough for the last label to vanish. Zooming out at the fit then changes nothing and
    // must not bring a label back.
    clock.advance(2s);
    wheel(-1);
    EXPECT_EQ(pane.clGetLibelle().sGetTexte(), u"");
    wheel(1000);
    EXPECT_EQ(pane.nGetZoom(), 500);
}

// A zoom that the pane's new size passes is left for the fit, which then follows the size both ways.
TEST_F(Navigateur, AZoomThatAGrowingPaneReachesFollowsTheFit)
{
    showPicture({1000, 500});
    wheel(1);
    EXPECT_EQ(pane.nGetZoom(), 25);
    pane.setGeometry({0, 0, 320, 320});
    // The new fit is (320 - 20) / 1000, or 30 %, which passes the 25 chosen by hand. From there
    // the zoom belongs to the fit, so shrinking the pane gives 20 and not 25 again.
    EXPECT_EQ(pane.nGetZoom(), 30);
    pane.setGeometry({0, 0, 220, 220});
    EXPECT_EQ(pane.nGetZoom(), 20);

    wheel(2);
    pane.setGeometry({0, 0, 240, 240});
    EXPECT_EQ(pane.nGetZoom(), 30);  // above the new fit of 22: kept
}

TEST_F(Navigateur, WritesItsSynchronisationDownOnTheFirstRun)
{
    // The default of -1 would come back if nothing had been stored, so 1 shows that building the
    // pane wrote the value.
    EXPECT_EQ(nLitParametreModule(u"NAVSYNCHRONISER", -1), 1);
}

// However large the view, the navigator shows which view it follows.
TEST_F(Navigateur, TintsWhatTheActiveViewShowsEvenWhenItIsAll)
{
    open(test::clientsQuery, {3000, 3000});
    ASSERT_TRUE(pane.pclGetSource() && pane.pclGetSource()->bEstActive());
    const gui::Rect mark = pane.clGetZoneVisible();
    // The two pixels read below lie at x = 2, one 3 pixels above the mark and one 4 pixels inside
    // it. These bounds make sure that the first is still in the pane and the second is inside the
    // mark's left edge.
    ASSERT_TRUE(mark.left < 2 && mark.top >= 3);
    const gui::Image shown = paint();
    EXPECT_EQ(shown.pixel({2, mark.top - 3}), pane.pclGetSource()->crGetFond());
    EXPECT_NE(shown.pixel({2, mark.top + 4}), pane.pclGetSource()->crGetFond());
}

// A box whose text changes in place, as the SQL of a query typed by hand does, shows its new text in the overview.
TEST_F(Navigateur, ShowsABoxThatChangesInPlace)
{
    open(test::clientsQuery, {500, 400});
    ASSERT_TRUE(document().clGetCommandes().PasseEnCodeSQL());
    clock.advance(50ms);
    const std::vector<CMGRCodeSQL*> codes = diagram().tabGetObjetsDeClasse<CMGRCodeSQL>();
    ASSERT_EQ(codes.size(), 1u);
    // Taken once the switch to SQL code has been redrawn, so that the new text of the box is what
    // can make the later picture differ.
    const auto before = paint().toPng();

    codes.front()->SetCodeSQL(
        u"SELECT Nom, Prenom, Ville, CodePostal, Pays, Courriel\r\nFROM Client\r\nWHERE Pays = 'France'");
    clock.advance(50ms);
    EXPECT_NE(paint().toPng(), before);
}

// A new query draws nothing yet, and nothing is marked over that nothing.
TEST_F(Navigateur, MarksNothingOverAnEmptyDiagram)
{
    open(test::clientsQuery, {500, 400});
    diagram().SupprimeTout();
    view().UpdateScrollBar();
    clock.advance(50ms);
    EXPECT_TRUE(pane.clGetZoneVisible().isEmpty());
    EXPECT_EQ(paint().pixel({110, 110}), pane.pclGetSource()->crGetFond());
}

// Counted from the call, the clock stands at 50, 650, 925 and 1150 ms: half visible on the way in,
// full, half again on the way out, then hidden.
TEST_F(Navigateur, TheLabelFadesInStaysAndFadesOut)
{
    CLibelleTransparent label(pane);
    label.SetEtapesApparition(0);
    label.AfficheTexte(u"Bonjour");
    clock.advance(50ms);
    EXPECT_DOUBLE_EQ(label.dGetOpacite(), 0.5);
    clock.advance(600ms);
    EXPECT_DOUBLE_EQ(label.dGetOpacite(), 1);
    clock.advance(275ms);
    EXPECT_DOUBLE_EQ(label.dGetOpacite(), 0.5);
    clock.advance(225ms);
    EXPECT_EQ(label.eGetEtat(), CLibelleTransparent::eEtat::Cache);
}

// A white box with a one-pixel black border, square to its corners.
TEST_F(Navigateur, TheLabelIsFramed)
{
    CLibelleTransparent label(pane);
    label.AfficheTexte(u"Bonjour");
    clock.advance(150ms);
    ASSERT_DOUBLE_EQ(label.dGetOpacite(), 1);
    // The red ground would show through wherever the label paints nothing or is still partly
    // transparent, which is why full opacity is required first.
    gui::Image shown(label.clientSize(), gui::red);
    shown.paint([&](gui::Painter& painter) { label.onPaint(painter, label.clientRect()); });
    EXPECT_EQ(shown.pixel({0, 0}), gui::black);
    EXPECT_EQ(shown.pixel({1, 1}), gui::white);
    EXPECT_EQ(shown.pixel({label.clientSize().width - 1, label.clientSize().height - 1}), gui::black);
}

TEST_F(Navigateur, ItsThinBarsScrollByThumbArrowAndPage)
{
    showPicture({1000, 1000});
    // The fit is 20 % and a notch adds 5 points, so 36 notches give 20 + 180 = 200 %: the picture
    // is 2000 pixels wide. The furthest position is then 2000 less the width in view, which equals
    // the bar's.
    wheel(36);
    pane.SetScrollPos({});
    const gui::Rect bar = pane.clGetRectBarre(Orientation::Horizontal);
    const gui::Point thumb = pane.clGetRectCurseur(Orientation::Horizontal).center();
    // 500 pixels is more than the bar is long, so the thumb stops at its end and the position at
    // its maximum.
    dragInPane(thumb, thumb + gui::Point{500, 0});
    EXPECT_EQ(pane.GetScrollPos().x, 2000 - bar.width());
    dragInPane(pane.clGetRectCurseur(Orientation::Horizontal).center(), {0, 100});  // too far from the bar
    EXPECT_EQ(pane.GetScrollPos().x, 2000 - bar.width());

    const gui::Point onTrack{60, thumb.y};
    hold(onTrack);
    // The button stays down, so the pages repeat until the thumb reaches the pointer. There they
    // must stop: the position is still above 0, not run back to the start.
    clock.advance(1s);
    EXPECT_LE(pane.clGetRectCurseur(Orientation::Horizontal).left, onTrack.x);
    EXPECT_GT(pane.GetScrollPos().x, 0);

    // One unit for the press, then one every 20 ms once it has been held for 400 ms.
    hold({bar.right + 5, bar.top - 5});
    EXPECT_EQ(pane.GetScrollPos().y, 1);
    // The first repeat falls at 400 ms and nine more follow by 580 ms. With the unit of the press
    // itself that makes 1 + 10.
    clock.advance(400ms + 9 * 20ms);
    EXPECT_EQ(pane.GetScrollPos().y, 1 + 10);
}

TEST_F(Navigateur, DraggingTheMarkScrollsTheViewAndTheOtherWayRound)
{
    open(test::salesQuery, {500, 400});
    const gui::Rect mark = pane.clGetZoneVisible();
    const gui::Point scroll = view().GetScrollPosition();
    dragInPane(mark.center(), mark.center() + gui::Point{34, 17});
    // A distance in the pane is brought back to the view's scale by dividing by the zoom: at 20 %,
    // for example, 34 pixels move the view by 170 and 17 by 85.
    EXPECT_EQ(view().GetScrollPosition() - scroll,
              (gui::Point{gui::mulDiv(34, 100, pane.nGetZoom()), gui::mulDiv(17, 100, pane.nGetZoom())}));

    view().SetScrollPosition(scroll);
    // The other direction: the view is scrolled back by itself, and the mark must return to
    // exactly where it was.
    EXPECT_EQ(pane.clGetZoneVisible(), mark);

    // Pressed outside the mark and released 3 pixels away, this is neither a drag of the mark nor
    // a click, so the view stays. The same press released in place centres the mark there, to
    // within a pixel of rounding.
    dragInPane({180, 150}, {183, 150});
    EXPECT_EQ(view().GetScrollPosition(), scroll);
    dragInPane({180, 150}, {180, 150});
    EXPECT_NEAR(pane.clGetZoneVisible().center().x, 180, 1);
}

TEST_F(Navigateur, ListsTheAnalysisAndFollowsTheViewsWhileSynchronised)
{
    pane.show();
    buildSources();
    EXPECT_EQ(pane.pclGetSource()->CalculeTitre(), u"boutique (Dernière génération)");

    open(test::clientsQuery);
    open(test::salesQuery);
    EXPECT_EQ(pane.pclGetSource()->CalculeTitre(), u"Ventes");
    // Choosing a source in the menu also activates its document, which the active query confirms.
    pickInPane(u"Clients");
    EXPECT_EQ(query().GetNom(), u"Clients");
    // Clients is already shown; choosing it again serves to capture the menu with its check mark
    // in the new place.
    const gui::Menu menu = pickInPane(u"Clients");
    for (const TextView title : {u"Clients", u"Ventes"})
    {
        const gui::Menu& item = *std::find_if(menu.items.begin(), menu.items.end(),
                                              [&](const gui::Menu& each) { return each.text == title; });
        EXPECT_EQ(item.checked, title == u"Clients");
        EXPECT_EQ(item.picture.empty(), item.checked);  // the check mark stands for the icon
    }

    // Switches the following off. Opening and closing Ventes then leaves the pane on Clients, and
    // the list is back to two sources, the analysis and Clients.
    pickInPane(u"Synchroniser");
    editor.run("OuvreRequete(\"Ventes\")");
    document().FermeSansSauver();
    EXPECT_EQ(pane.tabGetSources().size(), 2u);
    EXPECT_EQ(pane.pclGetSource()->CalculeTitre(), u"Clients");

    // SVG keeps its texts as characters, so the saved picture can be searched for a word of the
    // diagram.
    const std::string file = editor.folder().file("image.svg");
    const gui::FileChooserReplacement chooser([&](const gui::FileRequest&) { return os::fromUtf8(file); });
    pickInPane(u"Enregistrer l'image...");
    EXPECT_NE(test::readFile(file).find("Lyon"), std::string::npos);
}

// A large analysis is drawn around the tables of the active query, and the pane says what it leaves out.
TEST_F(Navigateur, ALargeAnalysisIsShownAroundTheQueryAndSaysWhatItLeavesOut)
{
    std::string tables;
    for (int i = 0; i < 300; ++i)
        tables += os::toUtf8(os::format(u"CREATE TABLE Vide%03d (x);", i));
    // These 300 tables come on top of the 7 of the sample, which gives the 307 in the remark; 250
    // of them are drawn. Vide299 is the last and falls outside.
    editor.sqlite(tables);
    ASSERT_EQ(editor.project().reloadCatalog(), std::nullopt);
    open(test::clientsQuery);
    pane.show();
    buildSources();

    // The analysis comes first in the list and the query's view after it, which is why front() is
    // the analysis here and below.
    ASSERT_EQ(pane.tabGetSources().size(), 2u);
    const CSourceNav& analysis = *pane.tabGetSources().front();
    ASSERT_NE(analysis.pclGetGrapheIncomplet(), nullptr);
    EXPECT_THAT(os::toUtf8(analysis.pclGetGrapheIncomplet()->remarque()),
                testing::StartsWith("250 tables et vues sur 307 : celles que lit la requête"));
    const gui::Bytes svg = analysis.clGetImage().toSvg();
    const std::string picture(svg.begin(), svg.end());
    EXPECT_THAT(picture, testing::HasSubstr(">Client<"));
    EXPECT_THAT(picture, testing::Not(testing::HasSubstr(">Vide299<")));
    paint();

    // Turned to a query of a table that was left out, it draws the analysis again around that one.
    editor.run(R"(CreeRequeteSimple("Loin", "Vide299.x", "x"))");
    buildSources();
    // Three and not four: the new drawing takes the place of the old analysis in the list, beside
    // the two queries.
    ASSERT_EQ(pane.tabGetSources().size(), 3u);
    // Read from the list again, because the reference taken above belongs to the source that the
    // new drawing replaces.
    const gui::Bytes around = pane.tabGetSources().front()->clGetImage().toSvg();
    EXPECT_THAT(std::string(around.begin(), around.end()), testing::HasSubstr(">Vide299<"));
    EXPECT_EQ(pane.pclGetSource()->CalculeTitre(), u"Loin");
}

// Unsynchronised, closing the last listed view that it shows brings the navigator back to the first source.
TEST_F(Navigateur, ClosingTheLastSourceShownGoesBackToTheFirst)
{
    pane.show();
    buildSources();
    open(test::clientsQuery);
    open(test::salesQuery);
    pickInPane(u"Synchroniser");
    ASSERT_EQ(pane.pclGetSource()->CalculeTitre(), u"Ventes");
    document().FermeSansSauver();
    ASSERT_EQ(pane.tabGetSources().size(), 2u);
    // Compares the objects themselves: the pane must hold the source that is first in the list,
    // not one that merely looks like it.
    EXPECT_EQ(pane.pclGetSource(), pane.tabGetSources().front().get());
}

// Synchronised, it goes to the view that the program activates in place of the closed one.
TEST_F(Navigateur, ClosingTheViewShownFollowsTheNextActiveView)
{
    pane.show();
    buildSources();
    open(test::clientsQuery);
    open(test::salesQuery);
    ASSERT_EQ(pane.pclGetSource()->CalculeTitre(), u"Ventes");
    document().FermeSansSauver();
    EXPECT_EQ(pane.pclGetSource()->CalculeTitre(), u"Clients");
}

TEST_F(Navigateur, AnEmptyDiagramOrATinyPaneBreaksNothing)
{
    // Before a query is open, the pane may have no source at all, and painting must cope with
    // that.
    paint();
    open(test::clientsQuery);
    diagram().SupprimeTout();
    // The first round uses the emptied diagram, the second a very large picture, added anew at
    // each size. The sides go from nothing to just enough for the bars, so the points used below
    // can fall outside the pane.
    for (const bool withPicture : {false, true})
        for (const int side : {0, 5, 20, 50, 60})
        {
            if (withPicture)
                showPicture({30000, 30000});
            pane.setGeometry({0, 0, side, side});
            wheel(3);
            dragInPane({2, 2}, {2, 2});
            dragInPane({22, side - 2}, {40, side - 2});
            paint();
            // At 30000 pixels, a fit of (60 - 20) / 30000 would be far below 1 %. The zoom is kept
            // at 1 or more, as distances are divided by it.
            EXPECT_GE(pane.nGetZoom(), 1);
        }
}

TEST(GrapheAnalyse, ShowsTheSchemaWithinTheZoomLimits)
{
    test::Editor editor;
    test::WindowDriver user;
    // Registered before the window is opened at the end, because that call returns only when the
    // window closes; these steps run while it is open.
    user.expect("TQGraphAnalyse",
                [&](test::Window& window)
                {
                    // The graph is drawn on another thread; the wait and the events bring it into
                    // the window before the zoom is tried.
                    editor.project().graphs().waitForDone();
                    gui::processEvents();
                    // The project's own analysis goes by its name, not by its file.
                    EXPECT_EQ(window.text("SAI_ANALYSE"), os::toUtf8(editor.analysis().sGetNom()));
                    // The values typed lie outside the limits, so Return must replace 3 with 5 %
                    // and 900 with 500 %.
                    for (const auto& [typed, shown] : {std::pair{"3", "5 %"}, std::pair{"900", "500 %"}})
                    {
                        window.type("CBX_ZOOM", typed);
                        window.press("Return");
                        EXPECT_EQ(window.text("CBX_ZOOM"), shown);
                    }
                    window.click("BTN_AJUSTER");
                    window.screenshot("analysis-graph");
                    window.click("BTN_COPIER");
                    // Closes the window, which lets the call below return.
                    window.press("Escape");
                });
    EXPECT_TRUE(bVisualiseGraphe(editor.analysis(), {}));
}

}  // namespace
