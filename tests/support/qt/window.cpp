/*
 * Plays a user on one Qt window: finds controls by object name, sends them mouse, key and drag
 * events, and reads back their state. Actions on a named control go through reach, which activates
 * the window and demands a visible, enabled control; helpers then find the point to hit, send the
 * events and let the event loop settle. Readers go through widget alone, so they also work on
 * hidden or greyed controls. Rows, columns and entries count from 1 for the caller and from 0 in
 * Qt's models.
 */
#include "support/qt/window_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <stdexcept>

namespace test
{
namespace
{

// Ends the script; the driver reports it.
void require(bool condition, const std::string& complaint)
{
    if (!condition)
        throw std::runtime_error(complaint);
}

template <class Kind>
Kind& as(QWidget& widget)
{
    auto* cast = qobject_cast<Kind*>(&widget);
    require(cast, widget.objectName().toStdString() + " is no " + Kind::staticMetaObject.className());
    return *cast;
}

// The second pass is for work that was queued while the first one ran.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The position is in the widget's own coordinates. Item views are therefore clicked through their
// viewport, which is what visualRect measures in.
void clickAt(QWidget& widget, QPoint position, Qt::KeyboardModifiers keys = {})
{
    QTest::mouseClick(&widget, Qt::LeftButton, keys, position);
    settle();
}

void doubleClickAt(QWidget& widget, QPoint position)
{
    QTest::mouseClick(&widget, Qt::LeftButton, {}, position);
    QTest::mouseDClick(&widget, Qt::LeftButton, {}, position);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, position);
    settle();
}

// The box or the disc of an option, which may be far from the middle of its widget.
void clickButton(QAbstractButton& button)
{
    // Checked even after reach, since choose passes an option from inside the control, which may
    // be greyed on its own.
    require(button.isVisible() && button.isEnabled(), button.text().toStdString() + " is hidden or greyed");
    clickAt(button, {8, button.height() / 2});
}

void replaceText(QWidget& editor, const std::string& text)
{
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Delete);
    // A newline is sent as Return. Other characters travel as text under an unknown key, so
    // accents and symbols need no key code: "a\nb" gives the text a, Return, then the text b.
    for (const QChar character : QString::fromStdString(text))
        QTest::sendKeyEvent(QTest::Click, &editor, character == '\n' ? Qt::Key_Return : Qt::Key_unknown, character, {});
    settle();
}

QPoint pointIn(QAbstractItemView& view, const QModelIndex& index)
{
    require(index.isValid(), view.objectName().toStdString() + " has no such row or entry");
    // Scrolls before measuring, because visualRect depends on the current scroll position and a
    // click needs a point inside the viewport.
    view.scrollTo(index);
    settle();
    const QRect rect = view.visualRect(index);
    // Stays near the left edge, at most 12 pixels in: a cell 200 wide is hit at left + 12, one 10
    // wide at left + 5.
    return {rect.left() + std::min(rect.width() / 2, 12), rect.center().y()};
}

QModelIndex cellOf(QTableView& table, int row, int column)
{
    // Row 3, column 2 gives index (2, 1). A column of 0 or less means the one shown at the left
    // edge, whatever its place in the model. A row out of range gives an invalid index, which
    // pointIn refuses.
    return table.model()->index(row - 1, column > 0 ? column - 1 : table.columnAt(0));
}

// Goes down one level a step, from the invalid index that stands for the root. An empty path
// returns that index, which pointIn refuses.
QModelIndex nodeOf(QTreeWidget& tree, const Names& path)
{
    QModelIndex node;
    for (const std::string& step : path)
    {
        // Comes before the rows are counted, so children added on expansion are seen, and the
        // child found can be scrolled to.
        tree.expand(node);
        const QString wanted = QString::fromStdString(step);
        QModelIndex found;
        for (int row = 0; row < tree.model()->rowCount(node) && !found.isValid(); ++row)
        {
            const QString text = tree.model()->index(row, 0, node).data().toString();
            // A step may be just the start of a label, up to a space: "Client" finds "Client (3)"
            // but not "Clients". Equality is tested first, so a text that gets to the second test
            // is longer than wanted and has a character at that position. The first match wins.
            if (text == wanted || (text.startsWith(wanted) && text[wanted.size()].isSpace()))
                found = tree.model()->index(row, 0, node);
        }
        require(found.isValid(), "no node " + step);
        node = found;
    }
    return node;
}

// A menu that a button drops runs its own event loop, so the option is picked from inside it.
void pick(const std::function<void()>& openMenu, const std::string& option)
{
    // Starts as a failure, which stands unless the lambda finds an open menu.
    std::string complaint = "no menu opened";
    // Ties the queued call to this scope: if openMenu throws, destroying the guard drops the
    // pending call, which would otherwise use dead locals.
    QObject guard;
    const auto pickInOpenMenu = [&]
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        const QStringList steps = QString::fromStdString(option).split('.');
        // Actions are found by the whole path so far, not by their visible text: "a.b" looks for
        // "a" in the first menu, then for "a.b" in its submenu.
        for (qsizetype depth = 1; menu && depth <= steps.size(); ++depth)
        {
            const QList<QAction*> actions = menu->actions();
            const auto named = std::find_if(
                actions.begin(), actions.end(),
                [&](const QAction* action)
                { return !action->objectName().compare(steps.first(depth).join('.'), Qt::CaseInsensitive); });
            const bool usable = named != actions.end() && (*named)->isVisible() && (*named)->isEnabled();
            complaint = usable ? "" : option + " is missing, hidden or greyed";
            if (!usable)
                break;
            menu->setActiveAction(*named);
            QMenu* subMenu = (*named)->menu<QMenu*>();
            // An action without a submenu is triggered by Return. menu then becomes null, which
            // ends the loop.
            if (!subMenu)
                QTest::keyClick(menu, Qt::Key_Return);
            menu = subMenu;
        }
        // Closes what is still open, above all after a complaint: a menu left open would keep its
        // event loop running and openMenu would not return.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    };
    // Queued before the menu opens, since openMenu may block until the menu closes. The call runs
    // in the menu's own loop, or in settle if openMenu returns at once.
    QMetaObject::invokeMethod(&guard, pickInOpenMenu, Qt::QueuedConnection);
    openMenu();
    settle();
    // Thrown here and not in the lambda, because an exception must not cross Qt's event loop.
    require(complaint.empty(), complaint);
}

std::string cellText(const QModelIndex& cell)
{
    const QVariant check = cell.data(Qt::CheckStateRole);
    // A checked cell with the text Nom reads "[x] Nom", and one without text just "[x]". A partly
    // checked one reads as unchecked.
    const QString box = !check.isValid() ? "" : check.toInt() == Qt::Checked ? "[x] " : "[ ] ";
    // A cell with an icon is read by its edit value, which need not be the text displayed.
    const QString text =
        cell.data(Qt::DecorationRole).isValid() ? cell.data(Qt::EditRole).toString() : cell.data().toString();
    return (text.isEmpty() ? box.trimmed() : box + text).toStdString();
}

// Lists what is unfolded, two spaces deeper at each level: children of a collapsed node are left
// out.
void listNodes(const QTreeWidgetItem& parent, const std::string& indent, Names& lines)
{
    for (int row = 0; row < parent.childCount(); ++row)
    {
        lines.push_back(indent + parent.child(row)->text(0).toStdString());
        if (parent.child(row)->isExpanded())
            listNodes(*parent.child(row), indent + "  ", lines);
    }
}

}  // namespace

QWidget& Window::widget(const std::string& control) const
{
    // findChildren also goes into child windows, whose controls may bear the same names; comparing
    // window() keeps the search to this one.
    for (QWidget* child : m_widget.findChildren<QWidget*>())
        if (child->window() == &m_widget && child->objectName().compare(control.c_str(), Qt::CaseInsensitive) == 0)
            return *child;
    throw std::runtime_error("no control " + control);
}

// Focus and shortcuts only work in the active window, and no window manager is there to give the activation back.
void Window::activate() const
{
    settle();
    m_widget.activateWindow();
    require(QTest::qWaitForWindowActive(&m_widget), "the window cannot be activated");
}

QWidget& Window::reach(const std::string& control) const
{
    // The checks run from the general to the particular, so the complaint tells a missing control,
    // thrown by widget, from a hidden one, then from a greyed one.
    activate();
    require(isVisible(control), control + " is hidden");
    require(isEnabled(control), control + " is greyed");
    return widget(control);
}

void Window::click(const std::string& control)
{
    clickButton(as<QAbstractButton>(reach(control)));
}

void Window::type(const std::string& control, const std::string& text)
{
    QWidget* editor = &reach(control);
    // The name may belong to a frame around the real editor, and the keys must go to the editor
    // itself.
    if (auto* inside = editor->findChild<QPlainTextEdit*>())
        editor = inside;
    editor->setFocus();
    replaceText(*editor, text);
}

void Window::press(const std::string& keys)
{
    activate();
    // This is null when no child of the window has taken the focus; the window itself then gets
    // the keys.
    QWidget* focused = m_widget.focusWidget();
    QTest::keySequence(focused ? focused : &m_widget, QKeySequence(QString::fromStdString(keys)));
    settle();
}

void Window::choose(const std::string& control, int number)
{
    QWidget& target = reach(control);
    if (auto* tabs = qobject_cast<QTabWidget*>(&target))
        return clickAt(*tabs->tabBar(), tabs->tabBar()->tabRect(number - 1).center());
    if (auto* list = qobject_cast<QListView*>(&target))
        return clickAt(*list->viewport(), pointIn(*list, list->model()->index(number - 1, 0)));
    if (auto* combo = qobject_cast<QComboBox*>(&target))
    {
        // An invalid index would select nothing without a complaint, so the range is checked
        // first.
        require(number >= 1 && number <= combo->count(), control + " has no such entry");
        combo->setFocus();
        // The entry is confirmed in the dropped list, so that the box emits its signals for a
        // user's choice; setting the index on the box itself would not send activated.
        combo->showPopup();
        combo->view()->setCurrentIndex(combo->model()->index(number - 1, 0));
        QTest::keyClick(combo->view(), Qt::Key_Return);
        return settle();
    }
    // What is left must be a box of options. Here the number is the button's id in the group, not
    // its position, and only a group that belongs directly to the control counts.
    const auto* options = target.findChild<QButtonGroup*>({}, Qt::FindDirectChildrenOnly);
    require(options && options->button(number), control + " has no such option");
    clickButton(*options->button(number));
}

void Window::choose(const std::string& control, const std::string& entry)
{
    // The entry must equal a whole line of entries, check box mark and column separators included.
    // The third line becomes number 3.
    const Names all = entries(control);
    const auto found = std::find(all.begin(), all.end(), entry);
    require(found != all.end(), control + " does not offer " + entry);
    choose(control, static_cast<int>(found - all.begin()) + 1);
}

void Window::clickCell(const std::string& table, int row, int column, bool withControlKey)
{
    auto& view = as<QTableView>(reach(table));
    clickAt(*view.viewport(), pointIn(view, cellOf(view, row, column)),
            withControlKey ? Qt::ControlModifier : Qt::NoModifier);
}

void Window::doubleClickCell(const std::string& table, int row, int column)
{
    auto& view = as<QTableView>(reach(table));
    doubleClickAt(*view.viewport(), pointIn(view, cellOf(view, row, column)));
}

void Window::typeInCell(const std::string& table, int row, int column, const std::string& text)
{
    auto& view = as<QTableView>(reach(table));
    // The cell may already hold its editor; the double click is only there to open a missing one,
    // hence the second lookup after it.
    if (!view.indexWidget(cellOf(view, row, column)))
        doubleClickCell(table, row, column);
    QWidget* editor = view.indexWidget(cellOf(view, row, column));
    require(editor, "that cell of " + table + " cannot be edited");
    // Only the first character goes to a combo box, whose keyboard search moves to an entry with
    // that initial: "Somme" sends just "S".
    if (auto* choices = qobject_cast<QComboBox*>(editor))
        QTest::keyClicks(choices, QString::fromStdString(text).left(1));
    else
        replaceText(*editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
}

void Window::clickNode(const std::string& tree, const Names& path)
{
    auto& view = as<QTreeWidget>(reach(tree));
    clickAt(*view.viewport(), pointIn(view, nodeOf(view, path)));
}

void Window::doubleClickNode(const std::string& tree, const Names& path)
{
    auto& view = as<QTreeWidget>(reach(tree));
    doubleClickAt(*view.viewport(), pointIn(view, nodeOf(view, path)));
}

void Window::pickFromButton(const std::string& button, const std::string& option)
{
    QWidget& target = reach(button);
    // Aims 5 pixels from the right edge, at the arrow of a split button, since a click in the
    // middle could run its main action instead of dropping the menu.
    pick([&] { QTest::mouseClick(&target, Qt::LeftButton, {}, {target.width() - 5, target.height() / 2}); }, option);
}

void Window::pickFromCell(const std::string& table, int row, int column, const std::string& option)
{
    auto& view = as<QTableView>(reach(table));
    const QPoint position = pointIn(view, cellOf(view, row, column));
    // The click lets the table react to the press, but a simulated one brings no context menu
    // event. That event is made by hand and sent within pick, which has its answer queued before
    // the menu opens.
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, position);
    QContextMenuEvent request(QContextMenuEvent::Mouse, position, view.viewport()->mapToGlobal(position));
    pick([&] { QCoreApplication::sendEvent(view.viewport(), &request); }, option);
}

void Window::drop(const std::string& control, const std::string& text)
{
    QWidget* target = &reach(control);
    if (auto* inside = target->findChild<QPlainTextEdit*>())
        target = inside;
    // A scroll area receives its drag events on the viewport.
    if (auto* scrolled = qobject_cast<QAbstractScrollArea*>(target))
        target = scrolled->viewport();
    // The events only point to this data, so it has to outlive both of them.
    QMimeData data;
    data.setText(QString::fromStdString(text));
    QDragEnterEvent enter(target->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    // Qt does not deliver a drop to a widget that refused the drag, so neither does this.
    require(enter.isAccepted(), control + " refuses the drag");
    QDropEvent release(target->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &release);
    settle();
}

bool Window::isOpen() const
{
    return m_widget.isVisible();
}

bool Window::isVisible(const std::string& control) const
{
    return widget(control).isVisible();
}

bool Window::isEnabled(const std::string& control) const
{
    return widget(control).isEnabled();
}

bool Window::hasFocus(const std::string& control) const
{
    const QWidget* focused = m_widget.focusWidget();
    // Focus inside the control counts too, as when a frame holds the real editor. With no focused
    // widget the answer is false.
    return focused == &widget(control) || widget(control).isAncestorOf(focused);
}

std::string Window::text(const std::string& control) const
{
    const QWidget* target = &widget(control);
    if (const auto* inside = target->findChild<QPlainTextEdit*>())
        target = inside;
    // The first property that the widget has wins, even with an empty value: a combo box gives its
    // currentText, while a group box gets as far as title.
    for (const char* property : {"currentText", "plainText", "text", "title"})
        if (const QVariant shown = target->property(property); shown.isValid())
            return shown.toString().toStdString();
    throw std::runtime_error(control + " shows no text");
}

Names Window::entries(const std::string& control) const
{
    QWidget& target = widget(control);
    Names lines;
    if (const auto* tree = qobject_cast<QTreeWidget*>(&target))
    {
        listNodes(*tree->invisibleRootItem(), "", lines);
        return lines;
    }

    const auto* combo = qobject_cast<QComboBox*>(&target);
    const auto* table = qobject_cast<QTableView*>(&target);
    // A combo box is no item view, so its model is taken directly; any other control must be one,
    // or as throws.
    const QAbstractItemModel& model = combo ? *combo->model() : *as<QAbstractItemView>(target).model();
    for (int row = 0; row < model.rowCount(); ++row)
    {
        QStringList cells;
        // Lists and combo boxes give their first column only. A table joins its visible columns:
        // with B hidden, the cells A, B and C read "A | C".
        for (int column = 0; column < (table ? model.columnCount() : 1); ++column)
            if (!table || !table->isColumnHidden(column))
                cells.append(QString::fromStdString(cellText(model.index(row, column))));
        lines.push_back(cells.join(" | ").toStdString());
    }
    return lines;
}

int Window::findRow(const std::string& table, const std::string& text) const
{
    // Unlike entries, this searches hidden columns too. The whole cell must match, check box mark
    // included; the result fits clickCell, and 0 means not found.
    const QAbstractItemModel& model = *as<QTableView>(widget(table)).model();
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            if (cellText(model.index(row, column)) == text)
                return row + 1;
    return 0;
}

void Window::screenshot(const std::string& name) const
{
    // Without this variable the call does nothing, so scripts can ask for screenshots freely.
    const QString folder = qEnvironmentVariable("TQ_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    settle();
    QDir().mkpath(folder);
    m_widget.grab().save(folder + '/' + QString::fromStdString(name) + ".png");
}

}  // namespace test
