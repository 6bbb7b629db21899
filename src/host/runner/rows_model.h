#pragma once

#include "host/sql/sqlite/database.h"

#include <QAbstractTableModel>

#include <deque>

namespace host
{

// The rows read so far. The view asks for more when the user scrolls to their end.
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

private:
    std::function<void()> m_fetchMore;
    std::vector<Text> m_columns;
    std::deque<Row> m_rows;
    bool m_hasMore = false;
};

}  // namespace host
