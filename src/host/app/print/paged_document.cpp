/*
 * Builds a paged document from titles, texts, code, tables and figures, and draws it on a paged
 * device or into a PDF file. Each chapter is a text document of its own, laid out on pages the
 * size of the body, so a chapter starts on a new page. Writing only appends to the last chapter;
 * layOut() then settles the page breaks and lists, in order, the chapter and inner page behind
 * each printed page. Painting goes through that list and adds the footer, so it needs a layout
 * made after the last writing.
 */
#include "host/app/print/paged_document.h"

#include "platform/gui/qt/bridge.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextTable>

#include <set>

namespace host
{

namespace
{

// Lengths are in 96ths of an inch.
constexpr QSizeF pageSize(794, 1123);
// Side margins are equal: 60 + 674 + 60 = 794. The body ends at 1046, above the footer's line at
// 1066.
constexpr QRectF body(60, 56, 674, 990);
constexpr qreal footTop = 1066;
constexpr qreal tallestFigure = 760;
constexpr qreal leastRoomUnderHeading = 80;
// 990 / 3 = 330.
constexpr qreal longestTableKeptWhole = body.height() / 3;
constexpr int textSize = 11;
constexpr int smallSize = 9;
constexpr int cellPadding = 4;

constexpr QRgb ink = 0x1F2937;
constexpr QRgb grey = 0x6B7280;
constexpr QRgb accent = 0x2F6FDE;
constexpr QRgb rule = 0xD5DAE1;
constexpr QRgb shade = 0xF1F4F8;

QTextCharFormat characters(int pixelSize, QRgb color, bool bold = false)
{
    QTextCharFormat format;
    // Sized in pixels, the unit of the page, so that the text follows the painter's scale and not
    // the device's resolution.
    format.setProperty(QTextFormat::FontPixelSize, pixelSize);
    format.setForeground(QColor(color));
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

QTextBlockFormat spaced(qreal above, qreal below)
{
    QTextBlockFormat format;
    format.setTopMargin(above);
    format.setBottomMargin(below);
    return format;
}

QFont bodyFont()
{
    QFont font;
    font.setPixelSize(textSize);
    // Hinting would fit the glyphs to the pixels of one scale, while the layout is made once for
    // whatever scale the device has.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString asOneParagraph(TextView text)
{
    // A line separator breaks the line inside the paragraph; a plain newline would start a new
    // paragraph, with margins of its own.
    return gui::toQt(text).remove('\r').replace('\n', QChar::LineSeparator);
}

// A tick stands alone, without the cell's text; an arrow goes before it.
QString textOf(const stCelluleDossier& cell)
{
    switch (cell.ePictogramme)
    {
    case ePictogrammeDossier::Coche:
        return "✓";
    case ePictogrammeDossier::Croissant:
        return "▲" + gui::toQt(cell.sTexte);
    case ePictogrammeDossier::Decroissant:
        return "▼" + gui::toQt(cell.sTexte);
    case ePictogrammeDossier::Aucun:
        break;
    }
    return asOneParagraph(cell.sTexte);
}

// A column of ticks is as wide as its title; the others share the rest.
QList<QTextLength> columnWidths(const std::vector<stColonneDossier>& columns, QFont font)
{
    font.setPixelSize(smallSize);
    font.setBold(true);
    const auto tickWidth = [metrics = QFontMetricsF(font)](const stColonneDossier& column)
    { return metrics.horizontalAdvance(gui::toQt(column.sTitre)) + 3 * cellPadding; };

    // For a tick column whose title is 20 wide, 20 + 12 = 32 is set aside and 642 is left; two
    // other columns of widths 1 and 2 then get 214 and 428.
    qreal rest = body.width();
    int shares = 0;
    for (const stColonneDossier& column : columns)
    {
        if (column.sLegende.empty())
            shares += column.nLargeur;
        else
            rest -= tickWidth(column);
    }
    QList<QTextLength> widths;
    for (const stColonneDossier& column : columns)
    {
        // The lower bound of 1 avoids a division by zero when the widths of the sharing columns
        // add up to 0.
        const qreal width = column.sLegende.empty() ? rest * column.nLargeur / std::max(shares, 1) : tickWidth(column);
        widths.append(QTextLength(QTextLength::PercentageLength, 100 * width / body.width()));
    }
    return widths;
}

QTextTableFormat tableFormat(const QList<QTextLength>& widths, int headerRows)
{
    QTextTableFormat format;
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setColumnWidthConstraints(widths);
    // Qt repeats the header rows on each page that the table runs on to.
    format.setHeaderRowCount(headerRows);
    format.setBorder(0);
    format.setCellSpacing(0);
    format.setCellPadding(cellPadding);
    format.setTopMargin(4);
    return format;
}

QTextBlockFormat breakBefore()
{
    // Holds nothing but the break, so that merging it into a paragraph leaves its margins and
    // alignment as they were.
    QTextBlockFormat format;
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return format;
}

void fillCell(QTextTableCell cell, const QString& text, const QTextCharFormat& look, bool centred, bool shaded)
{
    QTextTableCellFormat frame;
    frame.setBottomBorder(0.7);
    frame.setBottomBorderBrush(QColor(rule));
    frame.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    if (shaded)
        frame.setBackground(QColor(shade));
    cell.setFormat(frame);

    QTextBlockFormat block;
    block.setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setBlockFormat(block);
    cursor.insertText(text, look);
}

}  // namespace

// The layout stacks its pages without gaps: page n, from 0, covers the heights from n * 990 to (n
// + 1) * 990. Paragraphs are remembered by character position, which stays true because text is
// only added at the end and later steps change formats alone.
class PagedDocument::Chapter
{
public:
    explicit Chapter(const QFont& font);

    void addParagraph(const QString& text, const QTextBlockFormat& block, const QTextCharFormat& look);
    void addHeading(const QString& text);
    void addCode(const QString& text, const QTextCharFormat& look);
    void addTable(const stTableDossier& table);
    void addFigure(const gui::VectorPicture& picture);

    // The pages of its layout that hold something.
    std::vector<int> layOut();
    void paintPage(QPainter& painter, int page) const;

private:
    struct Figure
    {
        int position;  // of the paragraph that keeps its room
        gui::VectorPicture picture;
        QSizeF size;
    };
    struct Box
    {
        QTextFrame* frame;
        qreal longestKeptWhole;  // a longer one may be split between pages
    };

    void writeLegend(const stTableDossier& table);
    // Qt's layout, told that a paragraph moved to the next page, may leave the paragraphs after it with no lines:
    // they would print nothing, and a figure would lose its room. All is laid out again after each such move.
    void layOutAgain();
    void keepHeadingsWithTheirText();
    void keepShortBoxesWhole();
    // Where the top of the first line of that paragraph is, in the layout.
    qreal lineTop(const QTextBlock& block) const;
    bool keepsFigure(int position) const;

    QTextDocument m_document;
    // Declared after the document it's built on, which must exist first.
    QTextCursor m_end{&m_document};
    // True at first because a new text document already has one empty paragraph, and again after a
    // table, which Qt follows with one. Using it up avoids a blank line.
    bool m_paragraphIsFree = true;  // the last one is empty, and meant for nothing yet
    std::vector<int> m_headings;    // their positions
    std::vector<Box> m_boxes;       // of code and of tables
    std::vector<Figure> m_figures;
};

PagedDocument::Chapter::Chapter(const QFont& font)
{
    m_document.setDefaultFont(font);
    m_document.setUseDesignMetrics(true);
    m_document.setUndoRedoEnabled(false);
    // The page's margins are in the body rectangle already; Qt's default margin would come on top
    // of them.
    m_document.setDocumentMargin(0);
    m_document.setPageSize(body.size());
}

void PagedDocument::Chapter::addParagraph(const QString& text, const QTextBlockFormat& block,
                                          const QTextCharFormat& look)
{
    // Reads the flag and clears it in one step: whatever is written now takes the paragraph, even
    // when the text is empty.
    if (!std::exchange(m_paragraphIsFree, false))
        m_end.insertBlock();
    m_end.setBlockFormat(block);
    // Gives an empty paragraph its height as well, which the spacer under a table relies on.
    m_end.setBlockCharFormat(look);
    m_end.insertText(text, look);
}

void PagedDocument::Chapter::addHeading(const QString& text)
{
    addParagraph(text, spaced(18, 4), characters(14, accent, true));
    m_headings.push_back(m_end.block().position());
}

void PagedDocument::Chapter::addCode(const QString& text, const QTextCharFormat& look)
{
    // A table of one cell gives the code its shading and padding.
    QTextTableFormat box = tableFormat({}, 0);
    box.setCellPadding(2 * cellPadding);
    QTextTable* table = m_end.insertTable(1, 1, box);
    fillCell(table->cellAt(0, 0), text, look, false, true);
    // 990 - 80 = 910: a box kept whole still leaves 80 on the page for a heading that moves with
    // it.
    m_boxes.push_back({table, body.height() - leastRoomUnderHeading});
    // insertTable left the cursor in the first cell; what follows must be written after the table.
    m_end.movePosition(QTextCursor::End);
    m_paragraphIsFree = true;
}

void PagedDocument::Chapter::addTable(const stTableDossier& table)
{
    const auto& columns = table.tabColonnes;
    // One titled column is enough for a header row. A table with titles and no lines is still
    // drawn; one with neither writes nothing, not even a legend.
    const int headerRows =
        std::ranges::any_of(columns, [](const auto& column) { return !column.sTitre.empty(); }) ? 1 : 0;
    const int rows = headerRows + static_cast<int>(table.tabLignes.size());
    if (rows == 0 || columns.empty())
        return;

    QTextTable* grid = m_end.insertTable(rows, static_cast<int>(columns.size()),
                                         tableFormat(columnWidths(columns, m_document.defaultFont()), headerRows));
    m_boxes.push_back({grid, longestTableKeptWhole});
    for (int index = 0; const stColonneDossier& column : columns)
    {
        const bool holdsTicks = !column.sLegende.empty();
        if (headerRows > 0)
            fillCell(grid->cellAt(0, index), gui::toQt(column.sTitre), characters(smallSize, grey, true), holdsTicks,
                     true);
        for (int row = headerRows; const auto& cells : table.tabLignes)
        {
            // A line with fewer cells than columns is filled up with empty ones, which still get
            // their bottom rule; cells beyond the last column are left out.
            const QString text = index < std::ssize(cells) ? textOf(cells[index]) : QString();
            fillCell(grid->cellAt(row++, index), text, characters(textSize - 1, ink, column.bEnValeur), holdsTicks,
                     false);
        }
        ++index;
    }
    m_end.movePosition(QTextCursor::End);
    m_paragraphIsFree = true;
    writeLegend(table);
}

void PagedDocument::Chapter::writeLegend(const stTableDossier& table)
{
    QStringList entries;
    for (const stColonneDossier& column : table.tabColonnes)
    {
        if (!column.sLegende.empty())
            entries.append(gui::toQt(column.sTitre + u" : " + column.sLegende));
    }
    // Written even without entries: the empty paragraph, 4 pixels high, then keeps the table apart
    // from what comes next.
    addParagraph(entries.join("     "), spaced(2, entries.isEmpty() ? 0 : 6),
                 characters(entries.isEmpty() ? 4 : smallSize - 1, grey));
}

// The figure's room is one line as tall as the figure: the layout moves it whole to the next page when it does not
// fit, and the figure is drawn where that line is.
void PagedDocument::Chapter::addFigure(const gui::VectorPicture& picture)
{
    const QSizeF natural = gui::toQt(picture.size());
    // The smallest factor wins, so a figure is never drawn above 0.8 of its size. One of 1000 by
    // 500 has 0.8, 0.674 and 1.52 to choose from, and becomes 674 by 337.
    const QSizeF size = natural * std::min({0.8, body.width() / natural.width(), tallestFigure / natural.height()});
    QTextBlockFormat room = spaced(4, 4);
    room.setLineHeight(size.height(), QTextBlockFormat::FixedHeight);
    addParagraph({}, room, characters(textSize, ink));
    // Only the place is kept here; paintPage draws the picture, once the layout has settled where
    // its line is.
    m_figures.push_back({m_end.block().position(), picture, size});
}

void PagedDocument::Chapter::layOutAgain()
{
    m_document.markContentsDirty(0, m_document.characterCount());
}

qreal PagedDocument::Chapter::lineTop(const QTextBlock& block) const
{
    const QTextLayout& lines = *block.layout();
    // Lines are placed relative to the paragraph's own origin, which may lie above its first line
    // when that line was moved to the next page. A paragraph without lines gives the origin
    // itself.
    const qreal origin = m_document.documentLayout()->blockBoundingRect(block).top() - lines.boundingRect().top();
    return origin + (lines.lineCount() > 0 ? lines.lineAt(0).y() : 0);
}

void PagedDocument::Chapter::keepHeadingsWithTheirText()
{
    // From first to last, as a heading that moves shifts all that follows: the next one must be
    // measured in the new layout.
    for (const int position : m_headings)
    {
        QTextCursor heading(m_document.findBlock(position));
        const qreal bottom = m_document.documentLayout()->blockBoundingRect(heading.block()).bottom();
        // A heading that ends at 1930 is 940 down its page and has 50 left, less than 80, so it
        // moves; one that ends at 1500 has 480 left and stays.
        if (body.height() - std::fmod(bottom, body.height()) >= leastRoomUnderHeading)
            continue;
        heading.mergeBlockFormat(breakBefore());
        layOutAgain();
    }
}

// Code shorter than a page, or a short table, is read best in one piece.
void PagedDocument::Chapter::keepShortBoxesWhole()
{
    const QAbstractTextDocumentLayout& layout = *m_document.documentLayout();
    for (const auto [box, longestKeptWhole] : m_boxes)
    {
        const QRectF place = layout.frameBoundingRect(box);
        const int firstPage = static_cast<int>(place.top() / body.height());
        // The padding at the bottom may overrun the page without counting as a split: a box from
        // 700 to 995 ends at 987 here, still on page 0.
        const int lastPage = static_cast<int>((place.bottom() - 2 * cellPadding) / body.height());
        if (firstPage == lastPage || place.height() > longestKeptWhole)
            continue;

        // The position just before the box's first one belongs to the paragraph above it.
        QTextCursor before(m_document.findBlock(box->firstPosition() - 1));
        // Under a heading, the break goes on the heading, so that both move; a break on the box
        // would leave the heading alone at the foot of the page.
        if (std::ranges::find(m_headings, before.block().position()) != m_headings.end())
        {
            before.mergeBlockFormat(breakBefore());
        }
        else
        {
            QTextFrameFormat format = box->frameFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            box->setFrameFormat(format);
        }
        // The next box must be measured where this move has put it.
        layOutAgain();
    }
}

bool PagedDocument::Chapter::keepsFigure(int position) const
{
    return std::ranges::any_of(m_figures, [position](const Figure& figure) { return figure.position == position; });
}

// The layout may leave a page with nothing on it: after a box that overruns its page by its padding alone. Such a
// page is not printed.
std::vector<int> PagedDocument::Chapter::layOut()
{
    // May run several times, for a page count and then for painting. The breaks added by one run
    // stay in the document's formats, and the next starts from them.
    layOutAgain();
    keepHeadingsWithTheirText();
    keepShortBoxesWhole();

    // A set, since many lines share a page: each page comes out once, in ascending order.
    std::set<int> pages;
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
    {
        // Empty paragraphs, such as the spacer under a table, don't make a page worth printing. A
        // figure's paragraph is empty too, but its picture does.
        if (block.text().isEmpty() && !keepsFigure(block.position()))
            continue;
        const QTextLayout& lines = *block.layout();
        const qreal origin = lineTop(block) - (lines.lineCount() > 0 ? lines.lineAt(0).y() : 0);
        // Line by line, because a paragraph may run over several pages. A line at 1000 is on page
        // 1, as 1000 / 990 rounds down to 1.
        for (int line = 0; line < lines.lineCount(); ++line)
            pages.insert(static_cast<int>((origin + lines.lineAt(line).y()) / body.height()));
    }
    return {pages.begin(), pages.end()};
}

// Only what lies on the page is drawn: a line that starts on the next one would be clipped away, and still be found
// in the file's text.
void PagedDocument::Chapter::paintPage(QPainter& painter, int page) const
{
    const QRectF shown(QPointF(0, page * body.height()), body.size());
    painter.save();
    // Brings the page's top to the body's corner: for page 1 the shift is 56 - 990 = -934, and the
    // height 990 lands at 56. The clip set next is thus in the layout's coordinates.
    painter.translate(body.topLeft() - shown.topLeft());
    painter.setClipRect(shown);
    QAbstractTextDocumentLayout::PaintContext context;
    // The painter's clip only hides, while this one makes the layout skip what is outside. Half a
    // unit less at each end leaves out a line that merely touches the edge.
    context.clip = shown.adjusted(0, 0.5, 0, -0.5);
    context.palette.setColor(QPalette::Text, QColor(ink));
    m_document.documentLayout()->draw(&painter, context);
    for (const Figure& figure : m_figures)
    {
        const QRectF place({(body.width() - figure.size.width()) / 2, lineTop(m_document.findBlock(figure.position))},
                           figure.size);
        // The centre lies on one page only, so the figure is drawn once even if its edge goes
        // slightly over.
        if (shown.contains(place.center()))
            figure.picture.native().render(&painter, place);
    }
    // The footer is drawn next, in the coordinates of the whole page and outside this clip.
    painter.restore();
}

PagedDocument::PagedDocument(TextView title) : m_title(gui::toQt(title)) {}

// Defined here, where Chapter is complete, as destroying the chapters requires.
PagedDocument::~PagedDocument() = default;

PagedDocument::Chapter& PagedDocument::current()
{
    if (m_chapters.empty())
        m_chapters.push_back(std::make_unique<Chapter>(bodyFont()));
    return *m_chapters.back();
}

// What was written before the first chapter stands as a chapter of its own.
void PagedDocument::debuteChapitre(TextView title)
{
    // With no chapter yet, current() makes the first one; adding one here as well would leave an
    // empty chapter in front.
    if (!m_chapters.empty())
        m_chapters.push_back(std::make_unique<Chapter>(bodyFont()));
    current().addParagraph(gui::toQt(title), spaced(0, 4), characters(24, ink, true));
}

void PagedDocument::ecritTitre(TextView title)
{
    current().addHeading(gui::toQt(title));
}

// The space between tables is the page's business.
void PagedDocument::ecritTexte(TextView text)
{
    if (!os::trimmed(text).empty())
        current().addParagraph(asOneParagraph(os::trimmed(text)), spaced(4, 4), characters(textSize, ink));
}

void PagedDocument::ecritCode(TextView code)
{
    QTextCharFormat look = characters(textSize - 1, ink);
    look.setFontFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    // Kept as one paragraph, so that the code fills its cell without gaps between lines; tabs
    // become four spaces, whatever the tab stops.
    current().addCode(asOneParagraph(os::trimmed(code)).replace('\t', "    "), look);
}

void PagedDocument::ecritTable(const stTableDossier& table)
{
    current().addTable(table);
}

void PagedDocument::ecritImage(const gui::VectorPicture& picture)
{
    current().addFigure(picture);
}

void PagedDocument::layOut()
{
    // Starts over, so that repeated calls don't list the same pages twice. The list points into
    // the chapters, which stay where they are when more are added, as each is allocated on its
    // own.
    m_pages.clear();
    for (const auto& chapter : m_chapters)
        for (const int page : chapter->layOut())
            m_pages.emplace_back(chapter.get(), page);
}

int PagedDocument::pageCount()
{
    // Laid out anew at each call, since something may have been written since the last one.
    layOut();
    return static_cast<int>(m_pages.size());
}

bool PagedDocument::paint(QPagedPaintDevice& device)
{
    layOut();

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The smaller ratio keeps the proportions and fits the whole page: on a device of 1588 by
    // 2000, the ratios are 2 and 1.78, and 1.78 is used.
    const qreal scale = std::min(device.width() / pageSize.width(), device.height() / pageSize.height());
    painter.scale(scale, scale);
    for (int page = 0; page < std::ssize(m_pages); ++page)
    {
        // The device starts with its first page open, so a new one is asked for only before the
        // others.
        if (page > 0 && !device.newPage())
            return false;
        paintPage(painter, page);
    }
    return painter.end();
}

void PagedDocument::paintPage(QPainter& painter, int page)
{
    // Pages count from 0 here and from 1 in the footer. at() throws for a page that the last
    // layout doesn't have.
    const auto& [chapter, itsPage] = m_pages.at(page);
    chapter->paintPage(painter, itsPage);

    const QRectF foot(body.left(), footTop, body.width(), 2 * textSize);
    QFont font = bodyFont();
    font.setPixelSize(smallSize);
    painter.setFont(font);
    painter.setPen(QPen(QColor(rule), 0.7));
    painter.drawLine(foot.topLeft(), foot.topRight());
    painter.setPen(QColor(grey));
    painter.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, m_title);
    painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, QString("%1 / %2").arg(page + 1).arg(m_pages.size()));
}

bool PagedDocument::savePdf(TextView path)
{
    // QSaveFile writes beside the target and replaces it only on commit: when painting fails, a
    // file already at that path stays as it was.
    QSaveFile file(gui::toQt(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter pdf(&file);
    pdf.setTitle(m_title);
    pdf.setCreator("TQReq");
    // No margins, so that the device spans the whole sheet; the body rectangle provides them.
    pdf.setPageLayout({QPageSize(QPageSize::A4), QPageLayout::Portrait, {}});
    // Painting ends the painter before it returns true, so the PDF is complete when the file is
    // committed.
    return paint(pdf) && file.commit();
}

}  // namespace host
