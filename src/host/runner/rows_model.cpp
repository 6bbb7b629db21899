#include "host/runner/rows_model.h"

#include "host/runner/real_text.h"
#include "host/sql/sqlite/quoting.h"
#include "platform/gui/qt/bridge.h"

#include <QGuiApplication>
#include <QPalette>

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
    return gui::toQt(text.size() > longestShown ? text.substr(0, longestShown) + u'…' : text).replace(u'\n', u'↵');
}

Text copied(TextView text)
{
    return text.find_first_of(u"\t\r\n\"") == TextView::npos ? Text(text) : quoteText(text, u'"');
}

}  // namespace

void RowsModel::append(const std::vector<Text>& columns, std::vector<Row> rows)
{
    if (m_columns.empty() && !columns.empty())
    {
        beginResetModel();
        m_columns = columns;
        endResetModel();
    }
    if (rows.empty())
        return;
    beginInsertRows({}, rowCount(), rowCount() + static_cast<int>(rows.size()) - 1);
    std::move(rows.begin(), rows.end(), std::back_inserter(m_rows));
    endInsertRows();
}

QString RowsModel::asText(const QModelIndexList& selection) const
{
    std::map<int, std::map<int, Text>> lines;
    for (const QModelIndex& index : selection)
        lines[index.row()][index.column()] = exactCell(m_rows[index.row()][index.column()]);
    for (int column = 0; selection.isEmpty() && column < columnCount(); ++column)
    {
        lines[-1][column] = m_columns[column];
        for (int row = 0; row < rowCount(); ++row)
            lines[row][column] = exactCell(m_rows[row][column]);
    }

    Text text;
    for (const auto& [row, cells] : lines)
    {
        for (const auto& [column, cell] : cells)
            text += copied(cell) + u'\t';
        text.back() = u'\n';
    }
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
    const Cell& cell = m_rows[index.row()][index.column()];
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
