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
constexpr QRectF body(60, 56, 674, 990);
constexpr qreal footTop = 1066;
constexpr qreal tallestFigure = 760;
constexpr qreal leastRoomUnderHeading = 80;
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

QString asOneParagraph(TextView text)
{
    return gui::toQt(text).remove('\r').replace('\n', QChar::LineSeparator);
}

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
    format.setHeaderRowCount(headerRows);
    format.setBorder(0);
    format.setCellSpacing(0);
    format.setCellPadding(cellPadding);
    format.setTopMargin(4);
    return format;
}

QTextBlockFormat breakBefore()
{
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

PagedDocument::PagedDocument(TextView title) : m_title(gui::toQt(title))
{
    QFont font = m_document.defaultFont();
    font.setPixelSize(textSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    m_document.setDefaultFont(font);
    m_document.setUseDesignMetrics(true);
    m_document.setUndoRedoEnabled(false);
    m_document.setDocumentMargin(0);
}

void PagedDocument::addParagraph(const QString& text, const QTextBlockFormat& block, const QTextCharFormat& look)
{
    if (!std::exchange(m_paragraphIsFree, false))
        m_end.insertBlock();
    m_end.setBlockFormat(block);
    m_end.setBlockCharFormat(look);
    m_end.insertText(text, look);
}

void PagedDocument::debuteChapitre(TextView title)
{
    QTextBlockFormat block = spaced(0, 4);
    if (!m_document.isEmpty())
        block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    addParagraph(gui::toQt(title), block, characters(24, ink, true));
}

void PagedDocument::ecritTitre(TextView title)
{
    addParagraph(gui::toQt(title), spaced(18, 4), characters(14, accent, true));
    m_headings.push_back(m_end.block().position());
}

// The space between tables is the page's business.
void PagedDocument::ecritTexte(TextView text)
{
    if (!os::trimmed(text).empty())
        addParagraph(asOneParagraph(os::trimmed(text)), spaced(4, 4), characters(textSize, ink));
}

void PagedDocument::ecritCode(TextView code)
{
    QTextCharFormat look = characters(textSize - 1, ink);
    look.setFontFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    QTextTableFormat box = tableFormat({}, 0);
    box.setCellPadding(2 * cellPadding);
    const QString text = asOneParagraph(os::trimmed(code)).replace('\t', "    ");
    QTextTable* table = m_end.insertTable(1, 1, box);
    fillCell(table->cellAt(0, 0), text, look, false, true);
    m_boxes.push_back({table, body.height() - leastRoomUnderHeading});
    m_end.movePosition(QTextCursor::End);
    m_paragraphIsFree = true;
}

void PagedDocument::ecritTable(const stTableDossier& table)
{
    const auto& columns = table.tabColonnes;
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

void PagedDocument::writeLegend(const stTableDossier& table)
{
    QStringList entries;
    for (const stColonneDossier& column : table.tabColonnes)
    {
        if (!column.sLegende.empty())
            entries.append(gui::toQt(column.sTitre + u" : " + column.sLegende));
    }
    addParagraph(entries.join("     "), spaced(2, entries.isEmpty() ? 0 : 6),
                 characters(entries.isEmpty() ? 4 : smallSize - 1, grey));
}

void PagedDocument::ecritImage(const gui::VectorPicture& picture)
{
    const QSizeF natural = gui::toQt(picture.size());
    const QSizeF size = natural * std::min({0.8, body.width() / natural.width(), tallestFigure / natural.height()});
    QTextBlockFormat room = spaced(4, 0);
    room.setLineHeight(size.height(), QTextBlockFormat::MinimumHeight);
    addParagraph({}, room, characters(textSize, ink));
    m_figures.push_back({m_end.block().position(), picture, size});
}

void PagedDocument::keepHeadingsWithTheirText()
{
    for (const int position : m_headings)
    {
        QTextCursor heading(m_document.findBlock(position));
        const qreal bottom = m_document.documentLayout()->blockBoundingRect(heading.block()).bottom();
        if (body.height() - std::fmod(bottom, body.height()) >= leastRoomUnderHeading)
            continue;
        heading.mergeBlockFormat(breakBefore());
    }
}

// The layout may leave a page with nothing on it: after a box that overruns its page by its padding alone, a chapter
// that opens a page skips one more. Such a page is not printed.
void PagedDocument::findPagesWithContent()
{
    const QAbstractTextDocumentLayout& layout = *m_document.documentLayout();
    std::set<int> pages;
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
    {
        if (block.text().isEmpty() && !keepsFigure(block.position()))
            continue;
        const QTextLayout& lines = *block.layout();
        const qreal origin = layout.blockBoundingRect(block).top() - lines.boundingRect().top();
        for (int line = 0; line < lines.lineCount(); ++line)
            pages.insert(static_cast<int>((origin + lines.lineAt(line).y()) / body.height()));
    }
    m_pages.assign(pages.begin(), pages.end());
}

bool PagedDocument::keepsFigure(int position) const
{
    return std::ranges::any_of(m_figures, [position](const Figure& figure) { return figure.position == position; });
}

// Code shorter than a page, or a short table, is read best in one piece.
void PagedDocument::keepShortBoxesWhole()
{
    const QAbstractTextDocumentLayout& layout = *m_document.documentLayout();
    for (const auto [box, longestKeptWhole] : m_boxes)
    {
        const QRectF place = layout.frameBoundingRect(box);
        const int firstPage = static_cast<int>(place.top() / body.height());
        const int lastPage = static_cast<int>((place.bottom() - 2 * cellPadding) / body.height());
        if (firstPage == lastPage || place.height() > longestKeptWhole)
            continue;

        QTextCursor before(m_document.findBlock(box->firstPosition() - 1));
        if (std::ranges::find(m_headings, before.block().position()) != m_headings.end())
        {
            before.mergeBlockFormat(breakBefore());
            continue;
        }
        QTextFrameFormat format = box->frameFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        box->setFrameFormat(format);
    }
}

void PagedDocument::layOut()
{
    m_document.setPageSize(body.size());
    keepHeadingsWithTheirText();
    keepShortBoxesWhole();
    findPagesWithContent();
}

int PagedDocument::pageCount()
{
    layOut();
    return static_cast<int>(m_pages.size());
}

bool PagedDocument::paint(QPagedPaintDevice& device)
{
    layOut();

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const qreal scale = std::min(device.width() / pageSize.width(), device.height() / pageSize.height());
    painter.scale(scale, scale);
    for (int page = 0; page < std::ssize(m_pages); ++page)
    {
        if (page > 0 && !device.newPage())
            return false;
        paintPage(painter, page);
    }
    return painter.end();
}

void PagedDocument::paintPage(QPainter& painter, int page)
{
    const QRectF shown(QPointF(0, m_pages.at(page) * body.height()), body.size());
    painter.save();
    painter.translate(body.topLeft() - shown.topLeft());
    m_document.drawContents(&painter, shown);
    for (const Figure& figure : m_figures)
    {
        const QRectF room = m_document.documentLayout()->blockBoundingRect(m_document.findBlock(figure.position));
        const QRectF place({(body.width() - figure.size.width()) / 2, room.top()}, figure.size);
        if (shown.contains(place.center()))
            figure.picture.native().render(&painter, place);
    }
    painter.restore();

    const QRectF foot(body.left(), footTop, body.width(), 2 * textSize);
    QFont font = m_document.defaultFont();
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
    QSaveFile file(gui::toQt(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter pdf(&file);
    pdf.setTitle(m_title);
    pdf.setCreator("TQReq");
    pdf.setPageLayout({QPageSize(QPageSize::A4), QPageLayout::Portrait, {}});
    return paint(pdf) && file.commit();
}

}  // namespace host
