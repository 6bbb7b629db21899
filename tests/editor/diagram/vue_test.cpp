/*
 * Plays a user's work on the diagram: placing conditions, menus, double clicks, notes, zoom and
 * scrolling, then a whole session in the main window. Input goes through the fixture as real
 * events, and results are read back from the condition tree, the undo history, the box positions
 * or painted pixels. Windows and questions that open during an action are announced before it,
 * because the action does not return until they are closed. Boxes are searched for again after
 * each edit, as the diagram may have been drawn anew.
 */
#include "contract/requete.h"
#include "editor/diagram/diagram_fixture.h"
#include "editor/diagram/objets/ancres.h"
#include "editor/diagram/objets/conditions.h"
#include "editor/diagram/objets/entites.h"
#include "editor/diagram/postit_requete.h"
#include "editor/document/commandes_requete.h"
#include "framework/document/environnement.h"
#include "framework/undo/doc_undo_redo.h"
#include "host/app/window/main_window.h"
#include "platform/gui/application.h"
#include "support/editor/query_rows.h"
#include "support/qt/window_driver.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace
{

using namespace eCommandeRequete;

class Vue : public test::DiagramFixture
{
protected:
    // The anchors that show on that side of the boxes, from top to bottom.
    std::vector<gui::Point> anchors(eCoteAncre side)
    {
        std::vector<gui::Point> points;
        for (const CMGRBoxSelect* anchor : diagram().tabGetObjetsDeClasse<CMGRBoxSelect>())
            if (anchor->eGetCote() == side)
                points.push_back(anchor->GetMiddleRect());
        std::sort(points.begin(), points.end(), [](gui::Point a, gui::Point b) { return a.y < b.y; });
        return points;
    }

    void startPlacing(TextView condition, int command)
    {
        // Puts the condition in the reserve first, from which the second command places it. Its
        // box is searched for twice because the extraction moves it.
        pick(box(condition), ExtraireCondition);
        pick(box(condition), command);
        ASSERT_TRUE(view().bIsLinking());
    }

    int undoSteps()
    {
        int steps = 0;
        // Asks for steps 0, 1, 2 and so on until there is none; the first index refused is the
        // count.
        while (document().clGetContremaitre().stGetEtapeUndo(steps))
            ++steps;
        return steps;
    }

    test::WindowDriver user;
};

TEST_F(Vue, AConditionIsPlacedInOrByDrawingTwoLines)
{
    open(test::clientsQuery, {900, 600});
    startPlacing(u"Louis", InsererOU);
    const std::vector<gui::Point> starts = anchors(eCoteAncre::HautDroite);
    // With Louis extracted, "1ET2" is left, and a line can start at either condition.
    ASSERT_EQ(starts.size(), 2u);

    hover(starts[0]);
    EXPECT_EQ(anchors(eCoteAncre::HautDroite).size(), 1u);
    // Hovering over a start previews it: the other start goes away and the possible ends show.
    // Moving off brings both starts back.
    EXPECT_EQ(anchors(eCoteAncre::BasDroite).size(), 2u);
    hover({0, 0});
    EXPECT_EQ(anchors(eCoteAncre::HautDroite), starts);

    click(starts[0]);
    click(box(u"Lyon"));  // a box is no target
    hover({400, 330});
    screenshot("diagram-or");
    // From the first start to the second end, the OR spans both conditions, hence "(1ET2)OU3".
    click(anchors(eCoteAncre::BasDroite).at(1));
    EXPECT_EQ(whereShape(), "(1ET2)OU3");
    EXPECT_TRUE(diagram().tabGetObjetsDeClasse<CMGRBoxSelect>().empty());
}

TEST_F(Vue, OneLineIsEnoughForAnAndAndForAnOrOnTheLastCondition)
{
    open(test::clientsQuery);
    startPlacing(u"Louis", InsererET);
    // Counted after the extraction, so the one step expected is the placing itself.
    const int before = undoSteps();
    click(anchors(eCoteAncre::Droite).at(0));
    EXPECT_EQ(whereShape(), "1ET3ET2");
    EXPECT_EQ(undoSteps(), before + 1);

    startPlacing(u"Louis", InsererOU);
    // Extracting Louis again gives "1ET2". From the last condition the OR can end in one place
    // only, so no second line is asked for.
    click(anchors(eCoteAncre::HautDroite).at(1));
    EXPECT_EQ(whereShape(), "1ET(2OU3)");
}

TEST_F(Vue, PlacingEndsWithEscapeOrWithAnyChangeToTheQuery)
{
    open(test::clientsQuery);
    startPlacing(u"Louis", InsererOU);
    press(Qt::Key_Escape);
    EXPECT_TRUE(diagram().tabGetObjetsDeClasse<CMGRBoxSelect>().empty());

    // Escape left Louis in the reserve, so it needs no second extraction. The undo that follows
    // takes back that extraction and ends the placing with it.
    pick(box(u"Louis"), InsererET);
    editor.command(docview::commands::EditUndo);
    EXPECT_FALSE(view().bIsLinking());
    EXPECT_EQ(whereShape(), "1ET2ET3");
}

// While its window is hidden, the diagram is drawn again only when it is painted or read, and then as the query is.
TEST_F(Vue, StepsTakenWhileHiddenArePaintedAsTheQueryThenIs)
{
    open(test::clientsQuery, {900, 600});
    const auto painted = [this]
    {
        gui::Image image(view().clientSize(), gui::white);
        // Paints into an image by calling onPaint directly, which works while the window is
        // hidden.
        image.paint([&](gui::Painter& painter) { view().onPaint(painter, view().clientRect()); });
        return image.native();
    };
    const QImage before = painted();

    view().hide();
    editor.run(R"(AjouteCondition(0, 4, 0, "Client.Nom", 0, 0, "Martin"))");
    // Painted before anything reads the diagram, so painting alone must bring it up to date. box()
    // then reads it, and the second picture must be no different.
    const QImage hidden = painted();
    EXPECT_NE(hidden, before);
    box(u"Martin");
    EXPECT_EQ(hidden, painted());
}

TEST_F(Vue, AnEmptyTreeTakesItsReserveInOneStep)
{
    open(test::clientsQuery);
    pick(box(u"Louis"), ExtraireCondition);
    // Starts on the background, so it draws a selection around the two conditions left in the
    // tree. Louis is in the reserve and survives the deletion.
    drag({0, 170}, {200, 300});
    press(Qt::Key_Delete);
    ASSERT_EQ(whereShape(), "");

    // There is nothing to draw a line to in an empty tree, so the command places the condition at
    // once.
    pick(box(u"Louis"), InsererOU);
    EXPECT_EQ(test::rowsOf(editor, query()), std::vector<std::string>{"Peeters"});
    EXPECT_EQ(document().clGetContremaitre().stGetEtapeUndo(0)->sLibelle, u"Réserve OU Requête");
}

TEST_F(Vue, EachBoxHasItsMenu)
{
    open(test::salesQuery);
    // Command 0 just reads the menu. find() is followed without a check, so a disabled entry must
    // still be in the menu.
    const gui::Menu condition = pick(box(u"Prix"), 0);
    EXPECT_TRUE(condition.find(ExtraireCondition)->enabled);
    EXPECT_EQ(condition.find(ExtraireCondition)->text, u"Extraire");
    EXPECT_FALSE(condition.find(InverserEtOu)->enabled);
    EXPECT_FALSE(pick(box(u"100"), 0).find(ExtraireCondition)->enabled);
    // This point is on the background, whose menu has its own default entry.
    EXPECT_TRUE(pick({-200, 400}, 0).find(Description)->isDefault);

    const gui::Menu joins = pick(box(u"Jointure"), 0);
    EXPECT_EQ(joins.find(eCommandeVue::Editer)->text, u"Editer les jointures...");
    EXPECT_FALSE(joins.find(eCommandeVue::InverserFils)->enabled);

    pick(box(u"Tri"), eCommandeVue::Supprimer);
    EXPECT_EQ(query().nGetNbRubriquesTri(), 0);
}

TEST_F(Vue, ASingleJoinTurnsAndTwoConditionsSwapTheirOperator)
{
    open(R"(CreeRequeteSimple("Achats", "Client.Nom", "Nom")
            AjouteCondition(0, 1, 0, "Commande.IDVendeur", 0, 0, "1")
            AjouteCondition(0, 2, 0, "Client.Pays", 0, 0, "Suisse"))");
    const int clientWas = box(u"Client").GetRect().left;
    // The menu is copied as it opened, before the command turns the join, so the disabled entry is
    // judged on the old layout. Commande then stands where Client was.
    EXPECT_FALSE(pick(box(u"Jointure"), eCommandeVue::InverserFils).find(eCommandeVue::InverserFilsGauche)->enabled);
    EXPECT_EQ(box(u"Commande").GetRect().left, clientWas);

    pick(box(u"Suisse"), InverserEtOu);
    EXPECT_EQ(whereShape(), "1OU2");
}

TEST_F(Vue, ADoubleClickOpensTheWindowOfTheBox)
{
    open(test::salesQuery);
    const std::pair<const char16_t*, const char*> windows[] = {
        {u"Prix", "ReqSelectSetCondition"}, {u"100", "ReqSelectSetCondition"}, {u"Jointure", "ListeJointureEx"}};
    const int before = undoSteps();
    for (const auto& [caption, name] : windows)
    {
        user.expect(name, [](test::Window& window) { window.click("ANNULER"); });
        doubleClick(box(caption).GetMiddleRect());
    }
    // Opening and cancelling the three windows must leave no step behind.
    EXPECT_EQ(undoSteps(), before);
}

TEST_F(Vue, AReportIsOnlyOfferedWhenTheHostHasAReportEditor)
{
    struct Reports : IServiceEtats
    {
        void creeEtat(IRequete& source) override { name = source.pszGetNom(); }
        Text name;
    } reports;

    open(test::clientsQuery);
    EXPECT_FALSE(editor.command(CreerEtat));
    // The same command succeeds as soon as the service is set, so it is looked up at each use.
    editor.reports = &reports;
    EXPECT_TRUE(editor.command(CreerEtat));
    EXPECT_EQ(reports.name, u"Clients");
}

TEST_F(Vue, AReadOnlyDiagramCannotBeChanged)
{
    open(std::string(test::clientsQuery) + "SauveRequete()");
    ASSERT_TRUE(document().PasseEnLecture());
    const std::vector<gui::Rect> before = boxRects();
    // Three ways to change the query are tried in turn, by moving, deleting and dropping; the
    // boxes must not have moved after them.
    drag(box(u"Lyon").GetMiddleRect(), {500, 500});
    press(Qt::Key_Delete);
    EXPECT_EQ(drop(test::analysisDrag({"Client.Ville"})), gui::DropEffect::None);
    EXPECT_EQ(boxRects(), before);
}

TEST_F(Vue, ZoomScrollAndAnimationAreRemembered)
{
    open(test::salesQuery, {500, 400});
    view().SetZoom(75);
    view().SetScrollPosition({120, -15});
    editor.command(eCommandeVue::AnimationFlux);
    // Both views are saved and restored through this file, under a name for each view.
    CFileEnv file(u"essai", os::fromUtf8(editor.folder().path()), u"moi");
    view().SauveEnvironnement(file, u"Vue1");

    // Wider than the window, the diagram comes back where it was scrolled to.
    view().SetZoom(100);
    view().SetScrollPosition({0, 0});
    view().RestaureEnvironnement(file, u"Vue1");
    EXPECT_EQ(view().nGetZoom(), 75);
    EXPECT_EQ(view().GetScrollPosition(), (gui::Point{120, -15}));

    open(test::clientsQuery);
    // Checked before any restore: the animation chosen in the first view holds for the view of
    // another query too.
    EXPECT_TRUE(view().bEstAnime());
    // Nothing was saved under this name, so the zoom is 100 and not the 75 of "Vue1".
    view().RestaureEnvironnement(file, u"Autre");
    EXPECT_EQ(view().nGetZoom(), 100);
}

// Saved in a narrow window, a diagram comes back in the middle of a wide one, and stays there as the window changes.
TEST_F(Vue, ADiagramThatFitsAcrossComesBackInTheMiddle)
{
    open(test::clientsQuery, {400, 400});
    // Pushed 60 off its place across and set to 10 down. The first must be forgotten for a diagram
    // that fits, the second kept.
    view().SetScrollPosition({view().GetScrollPosition().x + 60, 10});
    CFileEnv file(u"essai", os::fromUtf8(editor.folder().path()), u"moi");
    view().SauveEnvironnement(file, u"Vue1");

    view().RestaureEnvironnement(file, u"Vue1");
    for (const int nLargeur : {1200, 900})
    {
        view().setGeometry(gui::Rect::of({nLargeur, 400}));
        gui::processEvents();
        const gui::Point ptMilieu = view().PointToClient(diagram().clGetGlobalRect(eCalque::Boites).center());
        // Half of an odd width is rounded, hence the tolerance of one pixel.
        EXPECT_NEAR(ptMilieu.x, view().clientSize().width / 2, 1) << nLargeur;
        EXPECT_EQ(view().GetScrollPosition().y, 10);
    }
}

TEST_F(Vue, ANoteOutlivesEditsAndSavesAndItsRemovalIsUndone)
{
    constexpr TextView text = u"À revoir avec la comptabilité avant la clôture.";
    open(test::clientsQuery, {900, 600});
    user.expect("BlocMot",
                [&](test::Window& window)
                {
                    window.type("SAI_TEXTE", os::toUtf8(text));
                    window.click("OK");
                });
    pick({300, 200}, eCommandeVue::NouveauPostIt);
    // The note was put at (300, 200). Dragging it by (20, 50) brings its corner to (320, 250), the
    // place expected after the reopening and after the undo.
    drag({310, 210}, {330, 260});
    pick(box(u"Louis"), eCommandeVue::Supprimer);
    screenshot("diagram-note");

    reopen();
    // The reopened query has a new view, which open() shows so that the menus can be used.
    open("");
    EXPECT_EQ(box(text).GetRect().topLeft(), (gui::Point{320, 250}));
    pick(box(text), eCommandeVue::Supprimer);
    EXPECT_TRUE(CPostItEditeurRequete::tabGetPostIts(query()).empty());
    editor.command(docview::commands::EditUndo);
    EXPECT_EQ(box(text).GetRect().topLeft(), (gui::Point{320, 250}));
}

TEST_F(Vue, AWholeSessionInTheMainWindow)
{
    editor.run(std::string(test::clientsQuery) + "SauveRequete()\nFermeRequete()");
    host::MainWindow window(editor, editor.module());
    window.resize(1400, 950);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.openQuery(u"Clients");
    gui::processEvents();

    user.expect("DropRubrique", [](test::Window& choice) { choice.click("OK"); });
    EXPECT_EQ(drop(test::analysisDrag({"Client.Ville"})), gui::DropEffect::Link);
    ASSERT_EQ(query().nGetNbRubriquesResultat(), 2);

    click(box(u"Lyon"));
    press(Qt::Key_Delete);
    startPlacing(u"Louis", InsererOU);
    // Without Lyon, and with Louis extracted, one condition is left and one line is enough.
    click(anchors(eCoteAncre::HautDroite).at(0));
    ASSERT_EQ(whereShape(), "1OU2");

    window.refresh();
    // Posted before the click, because the button opens a popup that holds the program until a
    // choice is made.
    gui::post(
        []
        {
            QWidget* list = QApplication::activePopupWidget();
            // One step is selected at the start, so two Downs make three: the OR, the extraction
            // of Louis and the deletion of Lyon. The column dropped earlier is a fourth step and
            // must stay.
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Down);
            test::Window(*list).screenshot("undo-list");
            QTest::keyClick(list, Qt::Key_Return);
        });
    const QString undoList = QString("command%1").arg(CDocUndoRedo::ID_LISTE_UNDO);
    QTest::mouseClick(window.findChild<QToolButton*>(undoList), Qt::LeftButton);
    ASSERT_EQ(whereShape(), "1ET2ET3");
    ASSERT_EQ(query().nGetNbRubriquesResultat(), 2);

    window.refresh();
    press(Qt::Key_F2);
    window.refresh();
    // Announced before the click that raises the question.
    user.expectQuestion(2);
    QTest::mouseClick(window.findChild<QToolButton*>("editCode"), Qt::LeftButton);
    ASSERT_FALSE(query().bEstGraphique());
    auto* code = window.findChild<QPlainTextEdit*>("code");
    // Selects all the code, so that the typing replaces it.
    QTest::keyClick(code, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(code, "SELECT Nom FROM Client WHERE Pays = 'Suisse' OR Pays = 'Canada'");
    ASSERT_TRUE(editor.command(RetroAnalyse));
    ASSERT_EQ(whereShape(), "1OU2");

    drag(box(u"Suisse").GetMiddleRect(), box(u"Suisse").GetMiddleRect() + gui::Point{-40, 25});
    // Measured after the move, so the reopened diagram must bring back the place given by hand and
    // not a fresh layout.
    const std::vector<gui::Rect> left = boxRects();
    reopen();
    EXPECT_EQ(boxRects(), left);
    EXPECT_EQ(test::rowsOf(editor, query()), (std::vector<std::string>{"Favre", "Tremblay"}));

    open(test::salesQuery);
    window.refresh();
    QTest::qWait(900);
    screenshot("main-window-diagram");
}

}  // namespace

namespace
{

// The width of the red mark that the DELETE box draws below its title, once the box has that size.
int deleteMarkWidth(CMGRDeleteEntite& box, gui::Size size)
{
    box.vSetPosition(gui::Rect::at({0, 0}, size));
    gui::Image image(size, gui::white);
    image.paint([&](gui::Painter& painter) { box.vOnDraw(painter); });
    // The bounds start crossed, so a picture with no red pixel gives 0. With red from column 60 to
    // column 139 the width is 139 - 60 + 1 = 80.
    int left = size.width, right = -1;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            if (const gui::Color c = image.pixel({x, y}); c.red > 180 && c.green < 110 && c.blue < 100)
                left = std::min(left, x), right = std::max(right, x);
    return right < left ? 0 : right - left + 1;
}

TEST_F(Vue, TheDeletePictureKeepsItsSizeInABoxOfAnySize)
{
    open(R"(CreeRequeteSuppression("Purge", "Client"))");
    CMGRDeleteEntite& box = *diagram().tabGetObjetsDeClasse<CMGRDeleteEntite>().front();
    const int natural = deleteMarkWidth(box, {200, 200});
    // Rules out a mark that was not found: a width of 0 everywhere would pass the comparisons
    // below.
    EXPECT_GT(natural, 20);
    // One box is larger both ways, one narrower and one lower; 60 across and 70 down still leave
    // room for the whole mark, while 30 across does not.
    for (const gui::Size size : {gui::Size{400, 400}, gui::Size{60, 200}, gui::Size{200, 70}})
        EXPECT_EQ(deleteMarkWidth(box, size), natural) << size.width << "x" << size.height;
    EXPECT_LT(deleteMarkWidth(box, {30, 200}), natural) << "a narrow box cuts the picture";
}

}  // namespace
