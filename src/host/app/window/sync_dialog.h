#pragma once

#include "contract/synchronisation.h"

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;

namespace host
{

// Shows each change with the places of the queries that it touches, and sets their actions as the user chooses.
class SyncDialog final : public QDialog
{
public:
    // savedQuery is empty when the changes are the schema's.
    SyncDialog(IListeSynModification& changes, TextView savedQuery, QWidget* parent);

private:
    void addChange(ISynModification& change);
    void showPlaces(QTreeWidgetItem& row, const ISynModification& change);
    void onTicked(QTreeWidgetItem* row);
    void widenForLongNames();

    QTreeWidget* m_tree;
    QHash<const QTreeWidgetItem*, TRef<ISynModification>> m_places;
};

}  // namespace host
