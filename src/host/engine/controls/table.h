#pragma once

#include "host/engine/controls/control.h"
#include "host/engine/controls/table_model.h"

#include <QTableView>
#include <QTimer>

namespace host::engine
{

// Rows and columns count from 0 here. The columns are elements of their own.
class TableControl : public Control
{
public:
    TableControl(Form& form, QTableView& view);

    Value read(Property property, Index index) override;
    void write(Property property, Index index, const Value& value) override;
    void leave() override;

    QTableView& view() const { return m_view; }
    TableModel& model() const { return m_model; }
    int rowAt(Index index) const { return positionOf(index, m_model.rowCount(), name()); }

    void setColumns(const QList<ColumnFormat>& columns);
    // Stretches and hides the columns as their formats say.
    void layOutColumns();

    // While a trigger runs for a row that the user has edited or is leaving, that row counts as the selected one.
    int selected(int rank = 1) const;
    void select(int row);
    void reveal(int row);
    void remove(int row);

private:
    void showState(State state) override;
    QString menuAt(QPoint position) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void dress();
    void connectTriggers();
    void runForRow(int row, const QString& statements);
    void fitColumns();
    void showTooltip(const QHelpEvent& event);

    QTableView& m_view;
    TableModel& m_model;
    QTimer m_fitSoon;
    std::optional<int> m_rowInEvent;
};

class TableColumn : public Element
{
public:
    TableColumn(TableControl& table, int position);

    TableControl& table() const { return m_table; }
    int position() const;
    int find(const QString& text) const;

    Value read(Property property, Index index) override;
    void write(Property property, Index index, const Value& value) override;
    void focus(Index index) override;
    void refresh() override;

private:
    void writeCell(Property property, int row, const Value& value);

    TableControl& m_table;
    int m_position;
};

}  // namespace host::engine
