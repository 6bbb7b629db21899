#pragma once

#include "contract/analyse.h"
#include "platform/gui/data_package.h"

#include <QTreeWidget>

namespace host
{

// The tables of the database and their columns, which can be dragged onto a diagram, or added to it from the keyboard.
class TableTree final : public QTreeWidget
{
public:
    TableTree();

    // Null empties it.
    void showAnalysis(IAnalyse* analysis);
    // Keeps the tables whose name, or one of whose columns, answers to it.
    void setFilter(const QString& filter);

    // What a drag of those rows carries.
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addColumns(QTreeWidgetItem* table);
    void addToQuery(QTreeWidgetItem* item);
    gui::DataPackage packageOf(const QList<QTreeWidgetItem*>& items) const;
    bool hasMatchingColumn(int table) const;

    TRef<IAnalyse> m_analysis;
    QString m_filter;
};

}  // namespace host
