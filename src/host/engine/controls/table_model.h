/*
 * Holds the columns and cells of a table in two lists and gives them to Qt views through the
 * QAbstractTableModel overrides. Each column has a ColumnFormat, and each row is a list of Cell
 * indexed by the same column number. Callers read through const references and make changes
 * through the functions that take a callback or a list of texts. Edits by the user are reported
 * through onEdited.
 */
#pragma once

#include "host/engine/value.h"

#include <QAbstractTableModel>

#include <functional>

namespace host::engine
{

struct ColumnFormat
{
    enum class Kind
    {
        Plain,
        Number,
        Check,
        Image,
        Rich,
        Choice
    };

    // From a line "NAME|Title|flags|statements" of the description.
    static ColumnFormat parse(const QString& line);

    QString name;
    QString title;
    QString statements;
    QString menu;
    QStringList choices;
    Kind kind = Kind::Plain;
    int width = 0;  // 0: that of its contents
    bool stretches = false;
    bool isHidden = false;
    bool isEditable = false;
    bool holdsTooltip = false;
    State state = State::Actif;
};

struct Cell
{
    // A check or image cell is a word, then an optional blank and caption.
    QString word() const { return text.section(' ', 0, 0); }
    // For "1 Paid in full", word() gives "1" and caption() gives "Paid in full"; a text without a
    // blank has an empty caption.
    QString caption() const { return text.section(' ', 1); }

    QString text;
    QColor color;
    QColor background;
    State state = State::Actif;
    bool isBold = false;
};

// The cells of a table. Rows and columns count from 0, and must exist.
class TableModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Called when the user has changed a cell.
    std::function<void(int row, int column)> onEdited;

    void setColumns(QList<ColumnFormat> columns);
    // The reference points into m_columns, so don't keep it across a call that replaces the
    // columns.
    const ColumnFormat& column(int column) const { return m_columns[column]; }
    void changeColumn(int column, const std::function<void(ColumnFormat&)>& change);
    // Only the flag is stored; no model signal goes out from here.
    void setReadOnly(bool readOnly) { m_isReadOnly = readOnly; }

    // Neither index is checked. The reference is good until the rows next change.
    const Cell& cell(int row, int column) const { return m_rows[row][column]; }
    void changeCell(int row, int column, const std::function<void(Cell&)>& change);
    QString tooltip(int row) const;

    void insert(int row, const QStringList& texts);
    void rewrite(int row, const QStringList& texts);
    void move(int row, int newRow);
    void remove(int row);
    void clear();
    void sortBy(const QList<int>& columns, Qt::SortOrder order);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void sort(int column, Qt::SortOrder order) override;

private:
    using Row = QList<Cell>;

    void checkWidth(const QStringList& texts) const;

    QList<ColumnFormat> m_columns;
    // Outer index the row, inner index the column: cell() relies on a row having a cell for the
    // column it is asked for.
    QList<Row> m_rows;
    bool m_isReadOnly = false;
};

}  // namespace host::engine
