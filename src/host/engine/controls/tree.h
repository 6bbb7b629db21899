#pragma once

#include "host/engine/controls/control.h"

#include <QTreeWidget>

namespace host::engine
{

// A node is known by its path: the texts of its ancestors and its own, separated by tabs.
class TreeControl : public Control
{
public:
    struct Node
    {
        QString picture;
        QString value;
        QString tooltip;
        ePlaceArbre place = ePlaceArbre::Dernier;
    };

    TreeControl(Form& form, QTreeWidget& tree);

    Value read(Property property, Index index) override;
    void write(Property property, Index index, const Value& value) override;

    // An unknown path changes nothing, and has no value and no children.
    QTreeWidgetItem& add(const QString& path, const Node& node);
    void remove(const QString& path);
    void clear();
    void bringFirst(const QString& path);
    void expand(const QString& path, bool expanded);
    void select(const QString& path);
    QString selectedPath() const;
    QString valueOf(const QString& path) const;
    int childCount(const QString& path) const;

private:
    void showState(State state) override { m_tree.setEnabled(state != State::Grise); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    QTreeWidgetItem& parentOf(const QString& path);
    void forget(const QTreeWidgetItem& item);

    QTreeWidget& m_tree;
    QHash<QString, QTreeWidgetItem*> m_items;
    QString m_currentPath;
};

}  // namespace host::engine
