/*
 * Prints the project through the print dialog and reads the PDF back with the poppler tools, once
 * as words with their boxes and once as pictures, to check the chapters, the margins and that
 * nothing covers the text. Further tests compare the preview with the file and check that a choice
 * in the dialog is remembered. The dialogs are modal, so a timer that will answer them is always
 * set before Ctrl+P is pressed. A timer that finds no dialog yet sets itself again.
 */
#include "main_window_fixture.h"
#include "platform/gui/file_chooser.h"
#include "platform/os/file.h"
#include "platform/os/path.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>
#include <QVector3D>

namespace
{

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

struct Word
{
    QString text;
    QRectF box;  // in points, from the top left of the page
};

struct Page
{
    QSizeF size;
    std::vector<Word> words;
};

// The words of each page and where they are, as a reader of the file finds them: what is drawn outside the page, or
// under something else, is found all the same.
std::vector<Page> readPdf(const std::string& path)
{
    QProcess reader;
    // With -bbox the tool gives the box of each word, and the final dash sends the result to the
    // standard output.
    reader.start("pdftotext", {"-bbox", QString::fromStdString(path), "-"});
    // Waits without a limit. A tool that is not installed, crashes or returns an error fails the
    // test, and the caller gets an empty list.
    if (!reader.waitForFinished(-1) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
    {
        ADD_FAILURE() << "pdftotext, of poppler-utils, cannot read " << path;
        return {};
    }
    const QString html = QString::fromUtf8(reader.readAllStandardOutput());
    // One pattern for two tags: groups 1 and 2 are the size of a page, groups 3 to 7 the box and
    // the text of a word.
    static const QRegularExpression tag(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Page> pages;
    // Matches come in the order of the text, so a word belongs to the last page opened. Group 1 is
    // empty when the match is a word.
    for (const QRegularExpressionMatch& match : tag.globalMatch(html))
    {
        if (!match.captured(1).isEmpty())
            pages.push_back({{match.captured(1).toDouble(), match.captured(2).toDouble()}, {}});
        else if (!pages.empty())
            pages.back().words.push_back(
                {match.captured(7).replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">"),
                 QRectF(QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()),
                        QPointF(match.captured(5).toDouble(), match.captured(6).toDouble()))});
    }
    return pages;
}

// Each page as a picture, a pixel to a point.
std::vector<QImage> picturesOf(const std::string& path)
{
    const QString folder = QString::fromStdString(os::toUtf8(os::directoryOf(os::fromUtf8(path)))) + "/pages";
    // Pictures left by an earlier run would otherwise be counted as pages.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QProcess renderer;
    // A point is 1/72 of an inch, so at 72 dots per inch the boxes of the words serve as pixel
    // rectangles.
    renderer.start("pdftoppm", {"-r", "72", "-png", QString::fromStdString(path), folder + "/page"});
    if (!renderer.waitForFinished(-1) || renderer.exitCode() != 0)
    {
        ADD_FAILURE() << "pdftoppm, of poppler-utils, cannot read " << path;
        return {};
    }
    std::vector<QImage> pictures;
    // The tool pads the page numbers with zeros, so the order of the names is the order of the
    // pages.
    for (const QString& name : QDir(folder).entryList({"page*.png"}, QDir::Files, QDir::Name))
        pictures.emplace_back(folder + "/" + name);
    return pictures;
}

// A pixel of text is its ink over its background, or between them; one of a drawing over the text is not.
bool isForeign(QRgb pixel)
{
    constexpr QRgb inks[] = {0x1F2937, 0x6B7280, 0x2F6FDE};
    constexpr QRgb grounds[] = {0xFFFFFF, 0xF1F4F8, 0xD5DAE1};
    const QVector3D seen(qRed(pixel), qGreen(pixel), qBlue(pixel));
    const auto vector = [](QRgb color) { return QVector3D(qRed(color), qGreen(color), qBlue(color)); };
    // Smoothed text mixes ink and background, and such mixes lie on the straight line between the
    // two colours. Halfway from white to the first ink is (143, 148, 155), at almost no distance;
    // pure red is more than 200 away from all nine lines. Under 40 from one of them is enough to
    // pass as text.
    for (const QRgb ink : inks)
        for (const QRgb ground : grounds)
            if (seen.distanceToLine(vector(ground), (vector(ink) - vector(ground)).normalized()) < 40)
                return false;
    return true;
}

int foreignPixels(const QImage& picture, const QRectF& box)
{
    int found = 0;
    // The box is rounded outwards to whole pixels and cut to the picture, so no pixel is read
    // outside it; a box wholly off the page counts 0.
    const QRect pixels = box.toAlignedRect() & picture.rect();
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            found += isForeign(picture.pixel(x, y));
    return found;
}

// The words of a page, line by line from the top, each line from the left.
std::vector<QString> linesOf(const Page& page)
{
    // Words share a line when their bottoms round to the same point: 99.8 and 100.2 both go to
    // 100. The maps sort the lines from the top and the words from the left.
    std::map<int, std::map<qreal, QString>> lines;
    for (const Word& word : page.words)
        lines[qRound(word.box.bottom())][word.box.left()] = word.text;
    std::vector<QString> texts;
    for (const auto& [bottom, words] : lines)
    {
        QStringList line;
        for (const auto& [left, text] : words)
            line.append(text);
        texts.push_back(line.join(' '));
    }
    return texts;
}

class Documentation : public OnTheSample
{
protected:
    // Prints the whole project to a PDF file, where the file chooser proposes.
    std::string printProject()
    {
        const QString kept = qEnvironmentVariable("TQ_SCREENSHOTS");
        // Stands in for the file chooser until this method returns. It notes the proposed path in
        // either case, even when the file goes to the screenshots folder instead.
        const gui::FileChooserReplacement choice(
            [&](const gui::FileRequest& request)
            {
                proposed = request.initialPath;
                return kept.isEmpty() ? request.initialPath : gui::fromQt(kept) + u"/dossier.pdf";
            });
        QTimer::singleShot(1, window.get(), [this] { answerPrintDialog(); });
        press("Ctrl+P");
        return os::toUtf8(kept.isEmpty() ? proposed : gui::fromQt(kept) + u"/dossier.pdf");
    }

    void answerPrintDialog()
    {
        QWidget* dialog = QApplication::activeModalWidget();
        // The dialog may not be up yet: try again in a millisecond.
        if (!dialog)
            return void(QTimer::singleShot(1, window.get(), [this] { answerPrintDialog(); }));
        // The order matters: the scope is chosen before the button that starts the printing.
        for (const char* name : {"wholeProject", "pdf"})
            dialog->findChild<QAbstractButton*>(name)->click();
    }

    // The path that the chooser was opened with, set while printProject() runs.
    Text proposed;
};

// Each chapter opens a page with its query's name, and has the headings of its sections. Nothing is written outside
// the body of a page or its foot, and nothing is drawn over something else: the diagram is not over the tables, and
// no title is left unseen at the foot of a page.
TEST_F(Documentation, EachChapterOfTheProjectIsWholeOnItsPages)
{
    openFromList("VentesParPays");
    const std::string path = printProject();
    EXPECT_EQ(os::toUtf8(proposed), os::toUtf8(os::joinPath(editor.project().repertoire(), u"boutique.pdf")))
        << "the chooser opens in the project's folder";
    EXPECT_EQ(window->statusBar()->currentMessage().toStdString(), "Dossier enregistré dans " + path);

    const std::vector<Page> pages = readPdf(path);
    const std::vector<QImage> pictures = picturesOf(path);
    ASSERT_FALSE(pages.empty());
    ASSERT_EQ(pictures.size(), pages.size());
    std::vector<std::vector<QString>> chapters;
    std::vector<QString> starts;
    const auto queries = editor.project().elements(eTypeElement::Requete);
    for (int number = 1; const Page& page : pages)
    {
        const std::vector<QString> lines = linesOf(page);
        ASSERT_FALSE(lines.empty()) << "page " << number;
        // A chapter is recognised by its first line, which must be exactly the name of a query;
        // any other page continues the chapter before it.
        const bool opensAChapter =
            std::ranges::any_of(queries, [&](const Text& query) { return gui::toQt(query) == lines.front(); });
        if (opensAChapter)
        {
            starts.push_back(lines.front());
            chapters.emplace_back();
        }
        // Also keeps back() below from being called on an empty list.
        ASSERT_FALSE(chapters.empty()) << "page 1 opens no chapter: " << lines.front().toStdString();
        chapters.back().insert(chapters.back().end(), lines.begin(), lines.end());

        // Heights are fractions of a page of 1123 units: the body runs from 56 to 1046 and the
        // foot starts at 1066. On a page of 842 points, that is from 42 to 784, and from 799. Text
        // in the gap between them fails, with 2 points of tolerance.
        const qreal bodyBottom = page.size.height() * 1046 / 1123;
        const qreal footTop = page.size.height() * 1066 / 1123;
        for (const Word& word : page.words)
        {
            const bool inBody =
                word.box.top() >= page.size.height() * 56 / 1123 - 2 && word.box.bottom() <= bodyBottom + 2;
            EXPECT_TRUE(inBody || word.box.top() >= footTop - 2)
                << "page " << number << ": " << word.text.toStdString() << " at " << word.box.top();
        }
        // Up to two foreign pixels in the box of a word are let through.
        for (const Word& word : page.words)
            EXPECT_LT(foreignPixels(pictures.at(number - 1), word.box), 3)
                << "page " << number << ": something is drawn over " << word.text.toStdString();
        ++number;
    }

    EXPECT_EQ(starts.size(), queries.size());
    for (std::size_t chapter = 0; chapter < chapters.size(); ++chapter)
    {
        EXPECT_THAT(chapters[chapter],
                    IsSupersetOf<QString>({"Image", "Informations générales", "Informations sur le résultat", "Code"}))
            << starts[chapter].toStdString();
        // A label and its value stand on the same line of the page, so linesOf() joins them into
        // one text.
        EXPECT_THAT(chapters[chapter], Contains(QString("Type de requête Requête de sélection")));
        for (const QString& line : chapters[chapter])
            EXPECT_FALSE(line.contains("QBSansCorrection")) << line.toStdString();
    }
}

// The preview, reached from the same window, shows the very pages that the file holds.
TEST_F(Documentation, ThePreviewShowsThePagesThatAreWritten)
{
    openFromList("VentesParPays");
    // Stays at -1, which no count of pages equals, if the preview never opens.
    int previewed = -1;
    // Called again every millisecond: it answers the print dialog, then finds the preview, and
    // stops there by returning before the timer is set.
    const std::function<void()> answer = [&]
    {
        QWidget* dialog = QApplication::activeModalWidget();
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog))
        {
            auto* pages = preview->findChild<QPrintPreviewWidget*>();
            // The pages may not be laid out yet when the dialog appears.
            EXPECT_TRUE(QTest::qWaitFor([&] { return pages->pageCount() > 0; }));
            previewed = pages->pageCount();
            return preview->reject();
        }
        if (dialog)
            for (const char* name : {"wholeProject", "preview"})
                dialog->findChild<QAbstractButton*>(name)->click();
        QTimer::singleShot(1, window.get(), answer);
    };
    QTimer::singleShot(1, window.get(), answer);
    press("Ctrl+P");

    const std::size_t written = readPdf(printProject()).size();
    // With a single page, equal counts would say little.
    EXPECT_GT(written, 1u);
    EXPECT_EQ(previewed, static_cast<int>(written));
}

// A section's own choice is shown under it, usable only while the section is ticked, and kept for the next print.
TEST_F(Documentation, TheDetailedPrintOfTheBusinessRulesIsTheUsersChoice)
{
    openFromList("VentesParPays");
    // The flags start at the values that fail the checks, so a dialog that was never examined does
    // not pass.
    struct Seen
    {
        QString caption;
        bool ticked = false;
        bool enabledWithoutItsSection = true;
    };
    const auto answer = [this](const std::function<void(QWidget&)>& withDialog)
    {
        const std::function<void()> wait = [&]
        {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return void(QTimer::singleShot(1, window.get(), wait));
            withDialog(*dialog);
            // The dialog is cancelled, not accepted: the choice must be kept even though nothing
            // is printed.
            static_cast<QDialog*>(dialog)->reject();
        };
        QTimer::singleShot(1, window.get(), wait);
        press("Ctrl+P");
    };
    Seen first;
    answer(
        [&](QWidget& dialog)
        {
            auto* details = dialog.findChild<QAbstractButton*>("RegleDetails");
            // A failure here leaves this function only, and the dialog is still closed by the
            // caller.
            ASSERT_TRUE(details);
            first.caption = details->text();
            first.ticked = details->isChecked();
            dialog.findChild<QAbstractButton*>("RegleMetier")->click();
            first.enabledWithoutItsSection = details->isEnabled();
            // The section is ticked again first, since a click on a disabled button does nothing;
            // the next click then unticks the details.
            dialog.findChild<QAbstractButton*>("RegleMetier")->click();
            details->click();
        });
    EXPECT_EQ(first.caption.toStdString(), "Impression détaillée");
    EXPECT_TRUE(first.ticked);
    EXPECT_FALSE(first.enabledWithoutItsSection);

    // Starts as true so that the check fails if the second dialog is never read.
    bool tickedAgain = true;
    answer([&](QWidget& dialog) { tickedAgain = dialog.findChild<QAbstractButton*>("RegleDetails")->isChecked(); });
    EXPECT_FALSE(tickedAgain);
}

}  // namespace
