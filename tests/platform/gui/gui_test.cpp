/*
 * Exercises the gui layer through its own calls and judges it by what comes out: sizes, pixels,
 * texts and the order of callbacks. Drawing tests mostly paint into an Image and compare its
 * encoded bytes, so a single differing pixel tells two drawings apart. Window tests mostly host a
 * Probe in a plain QWidget, let Qt deliver paints, resizes and clicks, then read the result back
 * through the window, its handle or a grab. The desktop font is state shared by the whole process,
 * so the test that changes it also puts it back.
 */
#include "platform/gui/application.h"
#include "platform/gui/menu.h"
#include "platform/gui/message_box.h"
#include "platform/gui/pictures.h"
#include "platform/gui/qt/bridge.h"
#include "platform/gui/qt/chooser_model.h"
#include "platform/gui/timer.h"
#include "platform/gui/window.h"

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace
{

using namespace gui;
using namespace std::chrono_literals;

// A window that shows where it is by painting itself red, hands its clicks to the test and keeps
// the scroll positions it is told of.
struct Probe : Window
{
    void onPaint(Painter& painter, const Rect&) override { painter.fillRect(clientRect(), red); }
    // Calls a copy of onClick, not the member. A handler may destroy this Probe, and onClick with
    // it; the copy lives to the end of the statement, and nothing here touches the object
    // afterwards. An empty onClick throws std::bad_function_call, so a test that clicks must set
    // it.
    void onMouseDown(const MouseEvent& event) override { std::function{onClick}(event); }
    void onScroll(Point position) override { scrolls.push_back(position); }

    std::function<void(const MouseEvent&)> onClick;
    std::vector<Point> scrolls;
};

// 75 / 2 is 37.5 and becomes 38, and the sign of the quotient decides the direction, whichever
// operand carries it.
TEST(Geometry, MulDivRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(mulDiv(75, 1, 2), 38);
    EXPECT_EQ(mulDiv(-75, 1, 2), -38);
    EXPECT_EQ(mulDiv(75, 1, -2), -38);
    EXPECT_EQ(mulDiv(-75, 1, -2), 38);
    // The product, 6,000,000,000, does not fit in 32 bits, though the result does: the
    // multiplication has to be done in a wider type.
    EXPECT_EQ(mulDiv(2'000'000'000, 3, 6), 1'000'000'000);
    // A zero divisor is answered with -1 instead of a division.
    EXPECT_EQ(mulDiv(1, 1, 0), -1);
}

TEST(Painter, ATextStaysInsideTheRectangleThatWasMeasuredForIt)
{
    const Text text = u"Une rubrique_au_nom_bien_trop_long_pour_tenir\r\nsur une ligne";
    const Size size = measureWrappedText({}, text, 120);
    EXPECT_LE(size.width, 120);
    // The line break alone gives two lines. The third shows that the part before it, too wide for
    // 120, was wrapped as well.
    EXPECT_GE(size.height, 3 * lineHeight({}));

    // Draws the text in a rectangle of the given height on an image that is taller, so that a line
    // cut off by the rectangle changes the bytes.
    const auto drawnIn = [&](int height)
    {
        Image image({200, 200}, white);
        image.paint(
            [&](Painter& painter) {
                painter.drawText({0, 0, 120, height}, text, {}, black, {.overflow = Overflow::Wrap});
            });
        return image.toBmp();
    };
    // The measured height loses nothing compared with ample room, and one line less does lose
    // something: the measure is neither too small nor a whole line too large.
    EXPECT_EQ(drawnIn(size.height), drawnIn(200));
    EXPECT_NE(drawnIn(size.height - lineHeight({})), drawnIn(200));
    EXPECT_LE(measureText({}, elideText({}, u"Une rubrique au nom long", 60)).width, 60);
}

// Catches a size or a drawing remembered from the old font, in both directions: after the change
// and after the return.
TEST(Painter, ATextIsMeasuredAndDrawnAgainInTheDesktopsNewFont)
{
    const Text text = u"Commande.DateCommande";
    const auto drawn = [&]
    {
        Image image({300, 60}, white);
        image.paint([&](Painter& painter) { painter.drawText({0, 0, 300, 60}, text, {}, black, {}); });
        return image.toBmp();
    };
    const QFont desktop = QApplication::font();
    const Size before = measureText({}, text);
    const auto drawnBefore = drawn();

    QFont larger = desktop;
    // A pixel size of twice the current line height is sure to be larger than the font in use,
    // whatever the desktop's font is.
    larger.setPixelSize(2 * lineHeight({}));
    QApplication::setFont(larger);
    const Size after = measureText({}, text);
    const auto drawnAfter = drawn();
    // The old font returns before the checks, because the last two measure and draw again and
    // expect the first results.
    QApplication::setFont(desktop);

    EXPECT_GT(after.width, before.width);
    EXPECT_GT(after.height, before.height);
    EXPECT_NE(drawnAfter, drawnBefore);
    EXPECT_EQ(measureText({}, text), before);
    EXPECT_EQ(drawn(), drawnBefore);
}

TEST(Painter, ARecordedPictureIsReplayedAtAnySize)
{
    // The right half is red, from x = 10 of 20. Replayed ten times larger, the edge falls at x =
    // 100, so x = 90 is white and x = 110 is red. The picture goes through its SVG form on the
    // way, which must keep its size too.
    const VectorPicture recorded = VectorPicture::record({20, 10},
                                                         [](Painter& painter) {
                                                             painter.fillRect({10, 0, 20, 10}, red);
                                                         });
    const std::optional<VectorPicture> read = VectorPicture::decode(recorded.toSvg());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), (Size{20, 10}));

    Image image({200, 100}, white);
    image.paint([&](Painter& painter) { painter.drawPicture({0, 0, 200, 100}, *read); });
    EXPECT_EQ(image.pixel({90, 50}), white);
    EXPECT_EQ(Image::decode(image.toBmp()).pixel({110, 50}), red);
    // Bytes that are no picture give an empty optional here and a null Image below, so a caller
    // has to test for either.
    EXPECT_FALSE(VectorPicture::decode({1, 2, 3}));
    EXPECT_TRUE(Image::decode(Bytes{'B', 'M', 0}).isNull());
}

TEST(Pictures, EveryOneDrawsSomething)
{
    // A fully transparent image of the same size: a picture that loads but paints nothing encodes
    // to these same bytes.
    const Bytes blank = Image({16, 16}, transparent).toPng();
    // The resource folder is listed at run time, so a picture added to it is covered without a
    // change here. The two extra names are checked beside it.
    const QStringList names = QDir(":/pictures").entryList() + QStringList{"Oeil.bmp", "list-add"};
    for (const QString& name : names)
    {
        const Image image = renderPicture(fromQt(name), {16, 16});
        EXPECT_TRUE(!image.isNull() && image.toPng() != blank) << name.toStdString();
    }
    EXPECT_FALSE(hasPicture(u"absente"));
}

// On a selected row, every picture still stands out from the highlight: some were drawn in its very colour.
TEST(Pictures, StayVisibleOnASelectedRow)
{
    // Counts the pixels that differ clearly from the background the icon is painted on. The
    // differences of the three channels are added up: 40 in each makes 120 and counts, 30 in each
    // makes 90 and does not.
    const auto standingOut = [](const QString& name, QIcon::Mode mode, QPalette::ColorRole background)
    {
        const QColor under = QApplication::palette().color(background);
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(under);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            icon(name).paint(&painter, image.rect(), Qt::AlignCenter, mode);
        }
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
            {
                const QColor pixel = image.pixelColor(x, y);
                constexpr int noticeable = 96;
                // The comparison is made before the addition to count, so each pixel adds 0 or 1,
                // not its difference.
                count += std::abs(pixel.red() - under.red()) + std::abs(pixel.green() - under.green()) +
                             std::abs(pixel.blue() - under.blue()) >
                         noticeable;
            }
        return count;
    };
    for (const QString& name : QDir(":/pictures").entryList())
    {
        // The icon is asked for by the part of the file name before its first dot.
        const QString picture = name.section('.', 0, 0);
        // The selected icon may lose detail, but must keep a quarter of the pixels that stand out
        // normally: with 400 of them, at least 100.
        EXPECT_GE(standingOut(picture, QIcon::Selected, QPalette::Highlight),
                  standingOut(picture, QIcon::Normal, QPalette::Base) / 4)
            << picture.toStdString();
    }
}

// A picture is made at the size it has on the image, wherever the painter's scale puts it, and drawn again from memory.
TEST(Pictures, AreAsSharpUnderAScaleAsAtTheirSize)
{
    const auto drawn = [](const std::function<void(Painter&)>& paint)
    {
        Image image({60, 60}, white);
        image.paint(paint);
        return image.toBmp();
    };
    // The reference, 48 by 48 at (6, 6). Under a scale of 3, the 16 by 16 rectangle at (2, 2)
    // covers the same pixels, so the bytes must be equal; a small picture stretched afterwards
    // would be blurred and differ.
    const auto direct = [](Painter& painter) { painter.drawPicture(Rect::at({6, 6}, {48, 48}), u"condition"); };
    const Bytes first = drawn(direct);
    // Without this, a picture that draws nothing would pass the comparisons below.
    EXPECT_NE(first, Image({60, 60}, white).toBmp());
    EXPECT_EQ(drawn(
                  [](Painter& painter)
                  {
                      painter.scale(3);
                      painter.drawPicture(Rect::at({2, 2}, {16, 16}), u"condition");
                  }),
              first);
    EXPECT_EQ(drawn(direct), first);
}

// The toolkit's own windows, such as the file chooser, speak French too, even where its catalogue has a gap.
TEST(Application, TheToolkitSpeaksFrenchWhateverTheLocale)
{
    gui::ensureApplication();
    EXPECT_EQ(QLocale().language(), QLocale::French);
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), "Dossier");
    // The placeholder changes place in the translation, so the argument has to be filled in after
    // translating.
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "%1 File").arg("tqr"), "Fichier tqr");
    // A text with no translation comes back unchanged; it must not be taken for the "Folder" it
    // begins with.
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folders"), "Folders");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Voir dans :");
}

// The process's locale is English here: the system's own one is what the toolkit's file list would use.
TEST(FileChooser, ListsTheUsersFilesOnlyWithFrenchDates)
{
    gui::ensureApplication();
    QTemporaryDir folder;
    // Five files, of which two are the user's. The names that begin with a dollar sign or with a
    // dot and a tilde must not be shown.
    for (const char* name : {"Ventes.tqr", "$Ventes.tqr", ".~0123abcd.tmp", ".~0123abcd-4567cdef.tmp", "Notes.txt"})
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(2048, 'x'));
        // Written out before the time is set: bytes still in the buffer would reach the file at
        // closing and renew its modification time.
        file.flush();
        ASSERT_TRUE(file.setFileTime(QDateTime({2026, 12, 29}, {7, 24}), QFileDevice::FileModificationTime));
    }
    QFileSystemModel files;
    // Hidden entries are let through here, so that leaving files out is the work of ChooserModel
    // and not of the model beneath it.
    files.setFilter(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QModelIndex root = files.setRootPath(folder.path());
    // QFileSystemModel reads a folder in the background. Going on before all five rows are there
    // could let a file seem filtered out when it had just not arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return files.rowCount(root) == 5; }));
    gui::ChooserModel shown;
    shown.setSourceModel(&files);

    // The two models have separate indexes: one of the source must be mapped before the proxy is
    // asked about it.
    const QModelIndex shownRoot = shown.mapFromSource(root);
    QStringList names;
    for (int row = 0; row < shown.rowCount(shownRoot); ++row)
        names.append(shown.index(row, 0, shownRoot).data().toString());
    names.sort();
    EXPECT_EQ(names, QStringList({"Notes.txt", "Ventes.tqr"}));
    const QModelIndex sales = shown.mapFromSource(files.index(folder.filePath("Ventes.tqr")));
    // Columns 1, 2 and 3 of QFileSystemModel are the size, the type and the date. The 2048 bytes
    // written above are 2 × 1024, shown with a decimal comma.
    EXPECT_EQ(sales.siblingAtColumn(3).data().toString().toStdString(), "29/12/2026 07:24");
    EXPECT_EQ(sales.siblingAtColumn(1).data().toString().toStdString(), "2,0 Kio");
    EXPECT_EQ(sales.siblingAtColumn(2).data().toString().toStdString(), "Fichier TQR");
}

TEST(Window, KeepsItsScrollStateWithoutANativeWindow)
{
    Probe window;
    window.setScrollRange(Orientation::Vertical, {-50, 100, 30});
    window.setScrollPosition({7, 500});
    window.setScrollRange(Orientation::Vertical, {-50, 40, 30});
    // The vertical position is held to the range: 500 becomes 100, then 40 when the range shrinks
    // below it. No horizontal range was set, so the 7 becomes 0. The first range reports nothing,
    // as the position did not have to move.
    EXPECT_EQ(window.scrolls, (std::vector<Point>{{0, 100}, {0, 40}}));
}

// Half faded, an overlay shows what lies under it half through: a fading label once went through grey.
TEST(Window, AnOverlayLetsWhatIsUnderItShowThrough)
{
    struct Fading : Window
    {
        void onPaint(Painter& painter, const Rect&) override
        {
            painter.setOpacity(0.5);
            painter.fillRect(clientRect(), white);
        }
    };
    ensureApplication();
    // The program's style gives the panes a background, which its children would otherwise paint.
    QWidget parent;
    // The rule matches every QWidget below the parent. If the overlay painted this grey, half of
    // white over it would give a red near 191 instead of 255.
    parent.setStyleSheet("QWidget { background: #808080; }");
    parent.resize(100, 100);
    Probe under;
    under.create(handleOf(&parent), WindowKind::Filling);
    under.show();
    parent.show();
    Fading overlay;
    overlay.create(under.handle(), WindowKind::Overlay);
    overlay.setGeometry({20, 20, 80, 80});
    overlay.show();
    // Runs the event loop, so that the windows are painted before the screen is read.
    QTest::qWait(1);
    // Reads the screen itself, where the layers are already combined. Half of white over red keeps
    // red at 255 and lifts green and blue from 0 to 127.5, hence the tolerance.
    const QColor seen = QGuiApplication::primaryScreen()->grabWindow(parent.winId()).toImage().pixelColor(50, 50);
    EXPECT_EQ(seen.red(), 255);
    EXPECT_NEAR(seen.green(), 128, 2);
    EXPECT_NEAR(seen.blue(), 128, 2);
}

TEST(Window, FollowsItsParentAndMayBeDestroyedByItsOwnClick)
{
    ensureApplication();
    QWidget parent;
    auto window = std::make_unique<Probe>();
    window->create(handleOf(&parent), WindowKind::Filling);
    window->show();
    parent.show();
    parent.resize(300, 200);
    // The new size reaches the child through the event loop; before that, clientSize could still
    // be the old one.
    processEvents();
    EXPECT_EQ(window->clientSize(), (Size{300, 200}));
    EXPECT_EQ(Image(parent.grab().toImage()).pixel({290, 190}), red);

    Point clicked;
    window->onClick = [&](const MouseEvent& event)
    {
        clicked = event.position;
        // The Probe is deleted while its own onMouseDown is still running. What the handler uses,
        // clicked and window, belongs to the test and survives it.
        window.reset();
    };
    QTest::mouseClick(clientAreaOf(window->handle()), Qt::LeftButton, {}, {12, 34});
    EXPECT_EQ(clicked, (Point{12, 34}));
}

TEST(Window, OutlivesItsParent)
{
    ensureApplication();
    Probe window;
    WindowHandle handle;
    {
        QWidget parent;
        window.create(handleOf(&parent), WindowKind::Child);
        // The handle is kept past the parent's end, to ask it whether its widget still exists.
        handle = window.handle();
    }
    EXPECT_FALSE(handle.isAlive() || window.isVisible());
    // Must be harmless on a window whose widget went with its parent.
    window.invalidate();
}

// A tip is shown as the toolkit shows one, wrapping words. Its lines stay whole while none is long; a long one wraps.
TEST(Tooltip, KeepsItsShortLinesWholeAndWrapsALongOne)
{
    gui::ensureApplication();
    const QString first = "Invoice.InvoiceId est égal à InvoiceLine.InvoiceId";
    const QString lines =
        first + "\n ET Track.TrackId est égal à InvoiceLine.TrackId\n ET Genre.GenreId est égal à Track.GenreId";
    const QString longLine = QString("une condition sur une rubrique au nom assez long ").repeated(4);
    for (const auto& [text, wraps] : {std::pair{lines, false}, {longLine, true}})
    {
        QLabel tip(gui::plainTooltip(text));
        // Wrapping is allowed for both texts, so whole short lines are due to plainTooltip and not
        // to the label.
        tip.setWordWrap(true);
        tip.adjustSize();
        // For the short lines the measure is the first of them: a tip at least that wide had no
        // need to break it. For the long text it is the text on a single line, which the tip must
        // be narrower than.
        const int widest = tip.fontMetrics().horizontalAdvance(wraps ? longLine : first);
        EXPECT_EQ(tip.width() < widest, wraps) << text.toStdString();
    }
}

TEST(EscapeWatch, NoticesTheKeyAndLetsNoOtherInputThrough)
{
    Probe window;
    // The window must not see the click made while the watch is alive, so any call is a failure.
    window.onClick = [](const MouseEvent&) { ADD_FAILURE(); };
    window.show();
    EscapeWatch watch;
    QTest::mouseClick(clientAreaOf(window.handle()), Qt::LeftButton);
    EXPECT_FALSE(watch.wasPressed());

    // Posted, not sent, so the key waits in the queue. qSleep handles no events, so it is still
    // there when the watch is asked.
    QCoreApplication::postEvent(widgetOf(window.handle()), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    QTest::qSleep(110);
    EXPECT_TRUE(watch.wasPressed());
}

TEST(Timer, TicksInOrderOnAManualClockAndMayDestroyItself)
{
    ManualClock clock;
    std::string ticks;
    Timer repeating;
    auto once = std::make_unique<Timer>();
    // Ticks fall due at 20, 40 and 60, and the single one at 50. One advance to 79 must run them
    // all in order of time, which gives "rror"; the tick at 80 is not reached.
    repeating.start(20ms, [&] { ticks += 'r'; });
    once->startOnce(50ms,
                    [&]
                    {
                        // The timer is destroyed from within its own callback, and the next line
                        // still uses a capture: the callback has to outlive its timer.
                        once.reset();
                        ticks += 'o';
                    });
    clock.advance(79ms);
    EXPECT_EQ(ticks, "rror");
}

TEST(Clipboard, CarriesTextAndNamedBlocks)
{
    // The zeros in the block check that it is carried by its length and not cut at the first zero.
    // A name that was never put there gives nothing.
    setClipboard({.text = u"SELECT é", .blocks = {{u"Ma Requête", {0, 255, 0}}}});
    const DataPackage pasted = clipboard();
    EXPECT_EQ(pasted.text, u"SELECT é");
    ASSERT_TRUE(pasted.block(u"Ma Requête"));
    EXPECT_EQ(*pasted.block(u"Ma Requête"), (Bytes{0, 255, 0}));
    EXPECT_FALSE(pasted.block(u"Autre"));
}

TEST(Menu, IsSearchedAndEditedAtAnyDepth)
{
    Menu menu{.items = {{.text = u"&Zoom", .items = {{1, u"Plus"}, Menu::separator(), {2, u"Moins"}}}}};
    menu.remove(1);
    EXPECT_FALSE(menu.find(1));
    // Removing item 1 leaves the separator at index 0 and item 2 at index 1. The addresses are
    // compared, so find must return the item in the menu itself and not a copy. The submenu is
    // found without the & of its text.
    EXPECT_EQ(menu.find(2), &menu.findSubMenu(u"Zoom")->items.at(1));
    EXPECT_TRUE(loadMenu(-1).items.empty());
}

TEST(MessageBox, NobodyEverSaysYesForTheUser)
{
    EXPECT_EQ(messageBox({u"Supprimer ?", Buttons::YesNo}), Answer::No);
    // The replacement answers with the message's own default, which is Yes for these buttons. The
    // No above was therefore not simply the default.
    const MessageBoxReplacement user([](const Message& message) { return message.defaultAnswer(); });
    EXPECT_EQ(messageBox({u"Supprimer ?", Buttons::YesNo}), Answer::Yes);
}

}  // namespace
