/*
 * Holds the rows in the order they were read, and apart from them m_shown, which says which row
 * stands on each line of the screen. Sorting moves only these places, never the rows. Append adds
 * to both and, under a sort, merges the new rows in; it and sort hand a complete new order to
 * show, which carries the persistent indexes over before it replaces the former one. Display and
 * copying both go through shownRow and so follow the screen, but the first shortens long texts
 * while the second keeps exact values.
 */
#include "host/runner/rows_model.h"

#include "host/runner/real_text.h"
#include "host/sql/sqlite/quoting.h"
#include "platform/gui/qt/bridge.h"

#include <QCollator>
#include <QGuiApplication>
#include <QPalette>

#include <numeric>

namespace host
{
namespace
{

QString displayed(const Cell& cell)
{
    constexpr std::size_t longestShown = 300;
    if (std::holds_alternative<std::monostate>(cell))
        return "NULL";
    if (const auto* bytes = std::get_if<Bytes>(&cell))
        return QString("%1 octet%2").arg(bytes->size()).arg(bytes->size() > 1 ? "s" : "");
    const Text text = shownCell(cell);
    // The text is cut before it is converted, so a very long one costs the grid no more than its
    // first 300 characters and the ellipsis. Line breaks become a visible sign, which keeps the
    // cell on one line.
    return gui::toQt(text.size() > longestShown ? text.substr(0, longestShown) + u'…' : text).replace(u'\n', u'↵');
}

// A tab, line break or quote inside a cell would be taken for the end of a cell or line when
// pasted; other texts go as they are.
Text copied(TextView text)
{
    return text.find_first_of(u"\t\r\n\"") == TextView::npos ? Text(text) : quoteText(text, u'"');
}

// SQLite's order of kinds: NULL, then numbers by value, then texts, then blobs.
int kindRank(const Cell& cell)
{
    if (std::holds_alternative<std::monostate>(cell))
        return 0;
    if (std::holds_alternative<Text>(cell))
        return 2;
    return std::holds_alternative<Bytes>(cell) ? 3 : 1;
}

// Texts as a French reader sorts them: accents and case do not part "école" from "Ecole", and "Piste 9" comes
// before "Piste 10".
const QCollator& readersOrder()
{
    static const QCollator collator = []
    {
        QCollator made{QLocale(QLocale::French)};
        made.setCaseSensitivity(Qt::CaseInsensitive);
        made.setNumericMode(true);
        return made;
    }();
    return collator;
}

int compareCells(const Cell& a, const Cell& b)
{
    const int rankA = kindRank(a);
    const int rankB = kindRank(b);
    if (rankA != rankB)
        return rankA < rankB ? -1 : 1;
    if (const auto* text = std::get_if<Text>(&a))
        return readersOrder().compare(QStringView(*text), QStringView(std::get<Text>(b)));
    if (const auto* bytes = std::get_if<Bytes>(&a))
    {
        const auto order = *bytes <=> std::get<Bytes>(b);
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    // Two NULLs are equal. Past this point both cells are numbers, since their ranks are the same,
    // and the std::get calls below cannot throw.
    if (rankA == 0)
        return 0;
    const auto* integerA = std::get_if<std::int64_t>(&a);
    const auto* integerB = std::get_if<std::int64_t>(&b);
    // Two integers are compared without leaving the integers: large neighbours could fall together
    // where long double is no wider than double.
    if (integerA && integerB)
        return *integerA < *integerB ? -1 : (*integerA > *integerB ? 1 : 0);
    const long double valueA = integerA ? *integerA : std::get<double>(a);
    const long double valueB = integerB ? *integerB : std::get<double>(b);
    return valueA < valueB ? -1 : (valueA > valueB ? 1 : 0);
}

}  // namespace

void RowsModel::append(const std::vector<Text>& columns, std::vector<Row> rows)
{
    // The column names are taken once, from the first step that brings some. They must be in place
    // before rows are inserted, because the views size themselves on columnCount.
    if (m_columns.empty() && !columns.empty())
    {
        beginResetModel();
        m_columns = columns;
        endResetModel();
    }
    if (rows.empty())
        return;
    const std::size_t formerCount = m_rows.size();
    // Qt wants the last new row itself, not the one after it, and before the rows are added: 3
    // rows after 10 are announced as 10 to 12.
    beginInsertRows({}, rowCount(), rowCount() + static_cast<int>(rows.size()) - 1);
    for (Row& row : rows)
    {
        // The size before the push is the place the row is about to take. New rows thus stand at
        // the end first, which is already right when nothing is sorted.
        m_shown.push_back(m_rows.size());
        m_rows.push_back(std::move(row));
    }
    endInsertRows();
    if (!isSorted())
        return;
    // The rows already shown are in order: the new ones are sorted and merged in, which costs what they cost.
    std::vector<std::size_t> order = m_shown;
    const auto newRows = order.begin() + static_cast<std::ptrdiff_t>(formerCount);
    // Both steps are stable and the merge prefers its first range, so a row read earlier stays
    // ahead of an equal one read later.
    std::stable_sort(newRows, order.end(), comesFirst());
    std::inplace_merge(order.begin(), newRows, order.end(), comesFirst());
    show(std::move(order));
}

void RowsModel::sort(int column, Qt::SortOrder order)
{
    // A sort asked for before the columns are known, or on one that does not exist, falls back to
    // the order of reading.
    m_sortColumn = column < columnCount() ? column : -1;
    m_sortOrder = order;
    std::vector<std::size_t> sorted(m_rows.size());
    std::iota(sorted.begin(), sorted.end(), std::size_t{0});
    if (isSorted())
        std::stable_sort(sorted.begin(), sorted.end(), comesFirst());
    show(std::move(sorted));
}

// Stable: rows that are equal on the column keep the order in which they were read.
std::function<bool(std::size_t, std::size_t)> RowsModel::comesFirst() const
{
    return [this](std::size_t a, std::size_t b)
    {
        const int sign = compareCells(m_rows[a][m_sortColumn], m_rows[b][m_sortColumn]);
        // Descending turns the comparison round rather than the finished list, which would also
        // reverse the equal rows.
        return m_sortOrder == Qt::AscendingOrder ? sign < 0 : sign > 0;
    };
}

void RowsModel::show(std::vector<std::size_t> order)
{
    // The selection follows its rows.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The inverse of order, from a row's place in m_rows to its line on screen: order {2, 0, 1}
    // gives newRow {1, 2, 0}.
    std::vector<int> newRow(order.size());
    for (std::size_t shown = 0; shown < order.size(); ++shown)
        newRow[order[shown]] = static_cast<int>(shown);
    // m_shown must still hold the former order here: it leads from the old line to the row, and
    // newRow from the row to its new line.
    for (const QModelIndex& kept : persistentIndexList())
        changePersistentIndex(kept, index(newRow[m_shown[kept.row()]], kept.column()));
    m_shown = std::move(order);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString RowsModel::asText(const QModelIndexList& selection) const
{
    // The maps put the cells in screen order, whatever the order in which they were selected.
    std::map<int, std::map<int, Text>> lines;
    for (const QModelIndex& index : selection)
        lines[index.row()][index.column()] = exactCell(shownRow(index.row())[index.column()]);
    // Runs only without a selection. Line -1 sorts the names ahead of row 0.
    for (int column = 0; selection.isEmpty() && column < columnCount(); ++column)
    {
        lines[-1][column] = m_columns[column];
        for (int row = 0; row < rowCount(); ++row)
            lines[row][column] = exactCell(shownRow(row)[column]);
    }

    Text text;
    for (const auto& [row, cells] : lines)
    {
        for (const auto& [column, cell] : cells)
            text += copied(cell) + u'\t';
        // The tab after the last cell becomes the line break; each line has at least one cell, so
        // there is one to replace.
        text.back() = u'\n';
    }
    // Drops the last line break. With no columns the text is empty and size() - 1 wraps to the
    // largest value, which substr cuts back to nothing.
    return gui::toQt(TextView(text).substr(0, text.size() - 1));
}

int RowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int RowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant RowsModel::data(const QModelIndex& index, int role) const
{
    const Cell& cell = shownRow(index.row())[index.column()];
    const bool isNumber = std::holds_alternative<std::int64_t>(cell) || std::holds_alternative<double>(cell);
    // NULL and bytes are described, not shown: they must not pass for a text.
    const bool isDescribed = !isNumber && !std::holds_alternative<Text>(cell);

    if (role == Qt::DisplayRole)
        return displayed(cell);
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(Qt::AlignVCenter | (isNumber ? Qt::AlignRight : Qt::AlignLeft));
    if (role == Qt::ForegroundRole && isDescribed)
        return QGuiApplication::palette().brush(QPalette::PlaceholderText);
    if (role != Qt::FontRole || !isDescribed)
        return {};
    QFont italic;
    italic.setItalic(true);
    return italic;
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The tip is the whole name, for a column too narrow to show it.
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
        return gui::toQt(m_columns[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace host
