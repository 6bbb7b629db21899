/*
 * Draws the cells of a column as rich text by laying out a throw-away QTextDocument for each paint
 * and each measure. Painting and measuring share layOut, so the height a row is given matches what
 * is drawn in it. showRichText installs the delegate and makes the rows follow the height of their
 * contents.
 */
#include "host/engine/controls/rich_cell.h"

#include "host/engine/controls/control.h"
#include "host/engine/text/rich_text.h"

#include <QAbstractTextDocumentLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>

namespace host::engine
{
namespace
{

class RichCellDelegate : public QStyledItemDelegate
{
public:
    explicit RichCellDelegate(QTableView& view) : QStyledItemDelegate(&view), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The style draws selection and background from an option without text; the document then
        // goes on top of it.
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        background.state &= ~QStyle::State_HasFocus;
        m_view.style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, &m_view);

        // No colour of the text's own can be read on the selection.
        const bool isSelected = option.state & QStyle::State_Selected;
        QTextDocument document;
        layOut(document, index);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = option.palette;
        if (isSelected)
        {
            QAbstractTextDocumentLayout::Selection& whole = context.selections.emplace_back();
            whole.cursor = QTextCursor(&document);
            whole.cursor.select(QTextCursor::Document);
            whole.format.setForeground(option.palette.highlightedText());
        }

        painter->save();
        painter->setClipRect(option.rect, Qt::IntersectClip);
        // Centres the text vertically. A document taller than its cell starts above it, and the
        // clip set just before keeps it off the neighbouring rows.
        painter->translate(option.rect.left(),
                           option.rect.top() + (option.rect.height() - document.size().height()) / 2);
        document.documentLayout()->draw(painter, context);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        QTextDocument document;
        layOut(document, index);
        return document.size().toSize();
    }

private:
    void layOut(QTextDocument& document, const QModelIndex& index) const
    {
        document.setDefaultFont(m_view.font());
        setRichText(document, index.data(Qt::EditRole).toString(), readableText);
        // A cell holds no link: an underlined word there would look like one, and do nothing.
        QTextCursor whole(&document);
        whole.select(QTextCursor::Document);
        QTextCharFormat notUnderlined;
        notUnderlined.setFontUnderline(false);
        whole.mergeCharFormat(notUnderlined);
        // A final empty paragraph would add a blank line to the height of the row. Deleting
        // backwards from its start joins it to the paragraph before.
        if (document.blockCount() > 1 && document.lastBlock().text().isEmpty())
            QTextCursor(document.lastBlock()).deletePreviousChar();
        // The height of the document depends on this width, which is what makes a narrow column
        // give taller rows.
        document.setTextWidth(m_view.columnWidth(index.column()));
    }

    QTableView& m_view;
};

}  // namespace

void showRichText(QTableView& view, int column)
{
    // The columns are laid out many times over, so a column that has its delegate keeps it, and
    // the signal below is not connected again for it.
    if (view.itemDelegateForColumn(column))
        return;
    view.setItemDelegateForColumn(column, new RichCellDelegate(view));

    QHeaderView& rows = *view.verticalHeader();
    rows.setMinimumSectionSize(rows.defaultSectionSize());
    rows.setSectionResizeMode(QHeaderView::ResizeToContents);
    // Queued, so that the rows are measured after the header has finished its own resizing.
    QObject::connect(view.horizontalHeader(), &QHeaderView::sectionResized, &view, &QTableView::resizeRowsToContents,
                     Qt::QueuedConnection);
}

}  // namespace host::engine
