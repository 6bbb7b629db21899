/*
 * Holds the texts and looks of a table as rows of cells, and the format of each column, and
 * presents them to Qt views. Each row has one cell per column, an invariant that setColumns keeps
 * by dropping the rows and insert by sizing the new one. Changes go through methods that send the
 * matching Qt signals, which keep the view, its selection and the fitting of widths in step. Edits
 * by the user arrive in setData, which stores the text and then calls onEdited; changes made by
 * the program do not call it.
 */
#include "host/engine/controls/table_model.h"

#include "host/engine/text/rich_text.h"
#include "platform/gui/qt/bridge.h"

#include <QApplication>
#include <QCollator>
#include <QPalette>

#include <numeric>

namespace host::engine
{
namespace
{

using Kind = ColumnFormat::Kind;

// The view asks for its current cell even when it has none, as on the copy key in an empty table.
bool isCellOf(const QAbstractItemModel& model, const QModelIndex& index)
{
    return index.isValid() && index.model() == &model && index.row() < model.rowCount() &&
           index.column() < model.columnCount();
}

QString shownText(const ColumnFormat& column, const Cell& cell)
{
    if (column.kind == Kind::Check || column.kind == Kind::Image)
        return cell.caption();
    // The stored number counts from 1: "2" shows the second choice. An empty or unreadable text
    // becomes index -1, for which value() gives an empty text.
    if (column.kind == Kind::Choice)
        return column.choices.value(cell.text.toInt() - 1);
    if (column.kind == Kind::Rich)
        return plainTextOf(cell.text).trimmed();
    // A row is one line high.
    return QString(cell.text).remove('\r').replace('\n', ' ');
}

Qt::Alignment alignmentOf(const ColumnFormat& column)
{
    return Qt::AlignVCenter | (column.kind == Kind::Number ? Qt::AlignRight : Qt::AlignLeft);
}

QVariant ifValid(const QColor& color)
{
    return color.isValid() ? QVariant(color) : QVariant();
}

}  // namespace

ColumnFormat ColumnFormat::parse(const QString& line)
{
    // A line reads name, title, flags, statements. In "qty|Quantity|number edit width=80|", the
    // flags make an editable column of numbers, 80 pixels wide. Missing fields come out empty.
    const QStringList fields = line.split('|');
    ColumnFormat column{.name = fields.value(0), .title = fields.value(1), .statements = fields.value(3)};

    // The choices come last, and may hold blanks.
    const QString flagText = fields.value(2);
    // In "edit choices=Red,Dark blue", what follows "choices=" is split at commas alone, which
    // keeps "Dark blue" whole. What precedes it is split at blanks into flags.
    column.choices = flagText.section("choices=", 1).split(',', Qt::SkipEmptyParts);
    const QStringList flags = flagText.section("choices=", 0, 0).split(' ', Qt::SkipEmptyParts);
    // Takes the first flag that contains the key and cuts off as many characters as the key has:
    // "width=80" gives "80". With no such flag the result is empty, which makes the width 0,
    // meaning that it follows the contents.
    const auto valueOf = [&flags](const QString& key) { return flags.filter(key).value(0).mid(key.size()); };

    // The first match wins, so a list of choices outweighs any flag for another kind.
    column.kind = !column.choices.isEmpty()  ? Kind::Choice
                  : flags.contains("check")  ? Kind::Check
                  : flags.contains("image")  ? Kind::Image
                  : flags.contains("rich")   ? Kind::Rich
                  : flags.contains("number") ? Kind::Number
                                             : Kind::Plain;
    column.menu = valueOf("menu=");
    column.width = valueOf("width=").toInt();
    column.stretches = flags.contains("stretch");
    column.holdsTooltip = flags.contains("tip");
    // A column of tooltips is hidden, as its text shows just when the mouse rests on the row.
    column.isHidden = flags.contains("hidden") || column.holdsTooltip;
    column.isEditable = flags.contains("edit") || column.kind == Kind::Choice;
    return column;
}

void TableModel::setColumns(QList<ColumnFormat> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    // The old rows have as many cells as the old columns, so they cannot stay. This must happen
    // inside the reset, before the view reads the model again.
    m_rows.clear();
    endResetModel();
}

void TableModel::changeColumn(int column, const std::function<void(ColumnFormat&)>& change)
{
    change(m_columns[column]);
    emit headerDataChanged(Qt::Horizontal, column, column);
    // A change of format can alter the look of the whole column. An empty table has no cells to
    // announce, and its indexes would be invalid.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void TableModel::changeCell(int row, int column, const std::function<void(Cell&)>& change)
{
    // Row and column must exist: nothing checks them here.
    change(m_rows[row][column]);
    emit dataChanged(index(row, column), index(row, column));
}

QString TableModel::tooltip(int row) const
{
    for (int column = 0; column < columnCount(); ++column)
        if (m_columns[column].holdsTooltip)
            return cell(row, column).text;
    return {};
}

void TableModel::checkWidth(const QStringList& texts) const
{
    // Fewer texts than columns are accepted. Callers check before they touch the rows, so a
    // failure leaves the table as it was. The name in the message is that of the view, the parent
    // of this model.
    if (texts.size() > m_columns.size())
        throw Failure{eCodeRV::IndiceInvalide, QString("%1 n'a que %2 colonnes, pas %3.")
                                                   .arg(parent()->objectName())
                                                   .arg(m_columns.size())
                                                   .arg(texts.size())};
}

void TableModel::insert(int row, const QStringList& texts)
{
    checkWidth(texts);
    // Cells beyond the given texts stay blank. The row is complete before the insertion begins, so
    // the view does not meet a half-filled one.
    Row cells(m_columns.size());
    for (qsizetype column = 0; column < texts.size(); ++column)
        cells[column].text = texts[column];

    beginInsertRows({}, row, row);
    m_rows.insert(row, std::move(cells));
    endInsertRows();
}

void TableModel::rewrite(int row, const QStringList& texts)
{
    checkWidth(texts);
    // Replaces texts alone: colours, bold and state stay with their cells. Columns without a text
    // are emptied.
    for (int column = 0; column < columnCount(); ++column)
        m_rows[row][column].text = texts.value(column);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TableModel::move(int row, int newRow)
{
    // Qt wants the row before which the moved one lands, counted before the move, while QList
    // wants its final place. Moving row 1 to 3 passes 4 here; moving 3 to 1 passes 1. Moving a row
    // onto itself is refused by Qt, and nothing happens.
    if (!beginMoveRows({}, row, row, {}, newRow > row ? newRow + 1 : newRow))
        return;
    m_rows.move(row, newRow);
    endMoveRows();
}

void TableModel::remove(int row)
{
    beginRemoveRows({}, row, row);
    m_rows.remove(row);
    endRemoveRows();
}

void TableModel::clear()
{
    // Not a reset, which would lose the widths of the columns and the scroll position at every refill.
    if (m_rows.isEmpty())
        return;
    beginRemoveRows({}, 0, rowCount() - 1);
    m_rows.clear();
    endRemoveRows();
}

void TableModel::sortBy(const QList<int>& columns, Qt::SortOrder order)
{
    QCollator collator{QLocale(QLocale::French)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Digits compare as numbers, so "9" comes before "10".
    collator.setNumericMode(true);
    const auto comesFirst = [&](int a, int b)
    {
        // The first column whose texts differ decides, and the order applies to all of them. Rows
        // equal in all the columns keep their former order, thanks to the stable sort.
        for (const int column : columns)
            if (const int sign = collator.compare(cell(a, column).text, cell(b, column).text))
                return (sign < 0) == (order == Qt::AscendingOrder);
        return false;
    };
    // Sorts row numbers and not the rows, since the comparison reads the rows by their former
    // places.
    QList<int> formerRows(m_rows.size());
    std::iota(formerRows.begin(), formerRows.end(), 0);
    std::stable_sort(formerRows.begin(), formerRows.end(), comesFirst);

    // The selection follows its rows.
    emit layoutAboutToBeChanged();
    QList<Row> sorted;
    QList<int> newRows(m_rows.size());
    for (const int former : formerRows)
    {
        // The reverse table, from old place to new: if the sorted order is 2, 0, 1, then old row 2
        // maps to 0, row 0 to 1 and row 1 to 2.
        newRows[former] = static_cast<int>(sorted.size());
        sorted.append(m_rows[former]);
    }
    m_rows = std::move(sorted);
    // The selection, the current cell and open editors hold persistent indexes. Each must be moved
    // between the two layout signals, or it would point at whatever row now has its old number.
    for (const QModelIndex& kept : persistentIndexList())
        changePersistentIndex(kept, index(newRows[kept.row()], kept.column()));
    emit layoutChanged();
}

void TableModel::sort(int column, Qt::SortOrder order)
{
    if (column >= 0 && column < columnCount())
        sortBy({column}, order);
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (!isCellOf(*this, index))
        return {};
    const ColumnFormat& format = m_columns[index.column()];
    const Cell& shown = cell(index.row(), index.column());
    switch (role)
    {
    case Qt::DisplayRole:
        return shownText(format, shown);
    case Qt::EditRole:
        // The raw text, unlike the display role: the delegates need the number of a choice and the
        // RTF of a rich cell.
        return shown.text;
    case Qt::CheckStateRole:
        // The first word of a check cell is its state, 1 or 0, and the rest its caption.
        return format.kind == Kind::Check ? QVariant(shown.word().toInt() ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::DecorationRole:
        return format.kind == Kind::Image && !shown.text.isEmpty() ? QVariant(gui::icon(shown.word())) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(format));
    case Qt::ForegroundRole:
        return ifValid(shown.color);
    case Qt::BackgroundRole:
        return ifValid(shown.background);
    case Qt::FontRole:
    {
        // Bold is the one attribute set, so the view's own font supplies family and size.
        QFont font;
        font.setBold(true);
        return shown.isBold ? QVariant(font) : QVariant();
    }
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section >= columnCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignmentOf(m_columns[section]));
    return role == Qt::DisplayRole ? m_columns[section].title : QVariant();
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    if (!isCellOf(*this, index))
        return {};

    // Even a greyed cell stays enabled: a click on it must select its row.
    const ColumnFormat& format = m_columns[index.column()];
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Table, column and cell must all allow the edit. A check cell becomes tickable and opens no
    // editor.
    if (format.isEditable && !m_isReadOnly && format.state == State::Actif &&
        cell(index.row(), index.column()).state == State::Actif)
        flags |= format.kind == Kind::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!isCellOf(*this, index))
        return false;
    const Cell& former = cell(index.row(), index.column());
    // Ticking changes the leading digit and keeps the caption: "0 Paid" becomes "1 Paid". Without
    // a caption, trimming leaves "1".
    const QString text = role != Qt::CheckStateRole
                             ? value.toString()
                             : QString(value.toInt() == Qt::Checked ? "1 %1" : "0 %1").arg(former.caption()).trimmed();
    // An edit that changes nothing counts as done, but sets off no trigger.
    if (text == former.text)
        return true;

    changeCell(index.row(), index.column(), [&text](Cell& edited) { edited.text = text; });
    // Comes last: the statements it runs may delete this very row, and nothing after it reads the
    // cell.
    onEdited(index.row(), index.column());
    return true;
}

}  // namespace host::engine
