/*
 * Shows a tree whose nodes are addressed by tab-separated paths instead of by pointers. add()
 * builds the missing ancestors of a node and records the item in m_items, where the other calls
 * look it up; the item carries its own path, which turns a selection back into text. The widget
 * owns the items and the hash only points at them, so whatever deletes an item must take it out of
 * the hash too. Selection, double click and expansion fire the triggers of the control.
 */
#include "host/engine/controls/tree.h"

#include "host/engine/form.h"
#include "platform/gui/qt/bridge.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace host::engine
{
namespace
{

constexpr int pathRole = Qt::UserRole;
constexpr int valueRole = Qt::UserRole + 1;

// A null item gives an empty path, which is how selectedPath() reports that nothing is selected.
QString pathOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, pathRole).toString() : QString();
}

// Binary search for the place after the last child that is not greater, so equal texts keep their
// order of arrival. The children must already be sorted. With "Alpha", "beta", "Delta" and the
// text "Beta", low goes from 0 to 2 at "beta", high drops to 2 at "Delta", and the result is 2.
int sortedPosition(const QTreeWidgetItem& parent, const QString& text)
{
    const Text wanted = gui::fromQt(text);
    int low = 0;
    for (int high = parent.childCount(); low < high;)
    {
        const int middle = (low + high) / 2;
        if (os::compare(gui::fromQt(parent.child(middle)->text(0)), wanted, os::Ignore::CaseAndAccents) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

}  // namespace

TreeControl::TreeControl(Form& form, QTreeWidget& tree) : Control(form, tree), m_tree(tree)
{
    constexpr int indentation = 16;
    tree.setColumnCount(1);
    tree.setHeaderHidden(true);
    tree.setUniformRowHeights(true);
    tree.setIndentation(indentation);
    fireOn(&tree, &QTreeWidget::itemSelectionChanged, "onSelect");
    fireOn(&tree, &QTreeWidget::itemDoubleClicked, "onDoubleClick");
    connect(&tree, &QTreeWidget::itemExpanded, this,
            [this](const QTreeWidgetItem* item)
            {
                // Recorded before the trigger fires, so that its statements can read the expanded
                // node as ElementCourant.
                m_currentPath = pathOf(item);
                fire("onExpand");
            });
}

// Enter does to the chosen node what a double click does, as the keyboard's only way to it; it would otherwise
// close the window with its default button, the node not taken.
bool TreeControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_tree && event->type() == QEvent::KeyPress && form().isOpen())
    {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // The Enter of the numeric keypad carries KeypadModifier, which is masked out; any other
        // modifier leaves the key alone.
        const bool isEnter = (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
                             (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const QTreeWidgetItem* chosen = m_tree.currentItem();
        // The current item can be unselected, hence the second test. Without onDoubleClick
        // statements the key goes on to the base class.
        if (isEnter && chosen && chosen->isSelected() && !setting("onDoubleClick").isEmpty())
        {
            fire("onDoubleClick");
            return true;
        }
    }
    return Control::eventFilter(watched, event);
}

Value TreeControl::read(Property property, Index index)
{
    if (property == Property::ElementCourant)
        return textValue(m_currentPath);
    return property == Property::Valeur ? textValue(selectedPath()) : Control::read(property, index);
}

void TreeControl::write(Property property, Index index, const Value& value)
{
    // Only stores the path: the selection doesn't move, and the node need not exist.
    if (property == Property::ElementCourant)
        m_currentPath = toString(value);
    else if (property == Property::Valeur)
        select(toString(value));
    else
        Control::write(property, index, value);
}

QTreeWidgetItem& TreeControl::parentOf(const QString& path)
{
    // For "A\tB\tC" this calls add("A\tB"), which calls back here until "A" lands under the
    // invisible root. Ancestors created this way have no picture, value or tooltip and go last
    // among their siblings.
    return path.contains('\t') ? add(path.section('\t', 0, -2), {}) : *m_tree.invisibleRootItem();
}

QTreeWidgetItem& TreeControl::add(const QString& path, const Node& node)
{
    // A known path returns its item unchanged, and the given node is ignored.
    if (QTreeWidgetItem* known = m_items.value(path))
        return *known;

    QTreeWidgetItem& parent = parentOf(path);
    auto* item = new QTreeWidgetItem({path.section('\t', -1)});
    item->setIcon(0, gui::icon(node.picture));
    item->setToolTip(0, gui::plainTooltip(node.tooltip));
    item->setData(0, pathRole, path);
    item->setData(0, valueRole, node.value);
    parent.insertChild(node.place == ePlaceArbre::Premier   ? 0
                       : node.place == ePlaceArbre::Dernier ? parent.childCount()
                                                            : sortedPosition(parent, item->text(0)),
                       item);
    m_items.insert(path, item);
    return *item;
}

void TreeControl::forget(const QTreeWidgetItem& item)
{
    // Takes the whole subtree out of the hash, reading each path from the item itself, so the
    // items must still be alive.
    m_items.remove(pathOf(&item));
    for (int child = 0; child < item.childCount(); ++child)
        forget(*item.child(child));
}

void TreeControl::remove(const QString& path)
{
    if (QTreeWidgetItem* item = m_items.value(path))
    {
        // Must come before the delete, which also destroys the children and would leave their
        // pointers in m_items.
        forget(*item);
        delete item;
    }
}

void TreeControl::clear()
{
    // The hash is emptied first, so that a lookup made while the widget clears finds no pointer to
    // a deleted item.
    m_items.clear();
    m_tree.clear();
}

void TreeControl::bringFirst(const QString& path)
{
    if (QTreeWidgetItem* item = m_items.value(path))
    {
        // The ancestors of a known node are in m_items too, so this finds the parent and creates
        // nothing. removeChild() detaches the item without deleting it, and its children move
        // along.
        QTreeWidgetItem& parent = parentOf(path);
        parent.removeChild(item);
        parent.insertChild(0, item);
    }
}

void TreeControl::expand(const QString& path, bool expanded)
{
    if (QTreeWidgetItem* item = m_items.value(path))
        item->setExpanded(expanded);
}

void TreeControl::select(const QString& path)
{
    QTreeWidgetItem* item = m_items.value(path);
    if (!item)
        return;
    // Opening a closed ancestor emits itemExpanded, so m_currentPath moves as well.
    for (QTreeWidgetItem* ancestor = item->parent(); ancestor; ancestor = ancestor->parent())
        ancestor->setExpanded(true);
    m_tree.setCurrentItem(item);
    m_tree.scrollToItem(item);
}

QString TreeControl::selectedPath() const
{
    // value(0) of an empty list is null and doesn't fail, unlike first().
    return pathOf(m_tree.selectedItems().value(0));
}

QString TreeControl::valueOf(const QString& path) const
{
    const QTreeWidgetItem* item = m_items.value(path);
    return item ? item->data(0, valueRole).toString() : QString();
}

int TreeControl::childCount(const QString& path) const
{
    const QTreeWidgetItem* item = m_items.value(path);
    return item ? item->childCount() : 0;
}

}  // namespace host::engine
