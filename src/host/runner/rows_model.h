#pragma once

#include "host/sql/sqlite/database.h"

#include <QAbstractTableModel>

#include <deque>

namespace host
{

// The rows read so far. The view asks for more when the user scrolls to their end. The user may sort them on a
// column; the rows read later take their places in that order.
class RowsModel : public QAbstractTableModel
{
public:
    explicit RowsModel(std::function<void()> fetchMore) : m_fetchMore(std::move(fetchMore)) {}

    void append(const std::vector<Text>& columns, std::vector<Row> rows);
    void setHasMore(bool hasMore) { m_hasMore = hasMore; }
    // For a spreadsheet: TAB between the cells, NULL as nothing, a REAL to its last digit. Without a selection, all,
    // under the column names.
    QString asText(const QModelIndexList& selection) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override { return m_hasMore && !parent.isValid(); }
    void fetchMore(const QModelIndex&) override { m_fetchMore(); }
    // A column below 0 gives back the order in which the rows were read.
    void sort(int column, Qt::SortOrder order) override;
    bool isSorted() const { return m_sortColumn >= 0; }

private:
    const Row& shownRow(int row) const { return m_rows[m_shown[row]]; }
    std::function<bool(std::size_t, std::size_t)> comesFirst() const;
    // Shows the rows read in this order: for each row on screen, its place among them.
    void show(std::vector<std::size_t> order);

    std::function<void()> m_fetchMore;
    std::vector<Text> m_columns;
    std::deque<Row> m_rows;            // as read
    std::vector<std::size_t> m_shown;  // for each row on screen, its place in m_rows
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_hasMore = false;
};

}  // namespace host
