/*
 * Turns resource text into trees of Menu values, searches and prunes them, and builds native menus
 * from them. loadMenu parses a file once for each id and hands out a copy, so callers may edit
 * theirs freely. fillMenu walks the tree and ties each command to a callback; trackPopupMenu uses
 * that callback to catch the choice while the menu is open. An installed popup handler answers
 * instead, and then no menu is built.
 */
#include "platform/gui/menu.h"

#include "platform/gui/application.h"
#include "platform/gui/qt/bridge.h"

#include <QDir>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>

namespace gui
{
namespace
{

constexpr int indentation = 4;

// Tokens are told apart by form, not by position: 33532 "&Tester" key="F9" default sets the
// command, the text, the shortcut and the default mark, in whatever order they stand.
Menu parseItem(const QString& line)
{
    // A word, a quoted text, or name="text".
    static const QRegularExpression token(R"re((?:(\w+)=)?"((?:[^"\\]|\\.)*)"|(\S+))re");
    Menu item;
    for (const QRegularExpressionMatch& match : token.globalMatch(line))
    {
        const QString name = match.captured(1);
        const QString word = match.captured(3);
        // Only an escaped quote is unescaped; other backslashes stay as written.
        const Text value = fromQt(match.captured(2).replace("\\\"", "\""));
        // Only an unquoted word gets here, so a caption "default" in quotes stays a caption. A
        // word that is no number converts to 0: that is how "-" leaves an item with no command and
        // no text, which is a separator.
        if (word == "default")
            item.isDefault = true;
        else if (!word.isEmpty())
            item.command = word.toInt();
        else if (name == "key")
            item.shortcut = value;
        else if (name == "picture")
            item.picture = value;
        else if (name == "tip")
            item.tip = value;
        else
            item.text = value;
    }
    return item;
}

Menu parseMenu(const QString& source)
{
    Menu root;
    for (const QString& line : source.split('\n'))
    {
        const QString content = line.trimmed();
        if (content.isEmpty() || content.startsWith('#'))
            continue;
        Menu* parent = &root;
        // The leading blanks give the depth, rounded down: 8 make 2, so the item goes under the
        // last child of the last top-level item. A line indented too far stops at the deepest item
        // there is.
        for (qsizetype depth = line.indexOf(content) / indentation; depth > 0 && !parent->items.empty(); --depth)
            parent = &parent->items.back();
        // Adding an item may move its siblings in memory, so the parent is sought again from the
        // root for each line and not kept.
        parent->items.push_back(parseItem(content));
    }
    return root;
}

Text withoutMnemonic(TextView caption)
{
    Text plain(caption);
    // Every ampersand goes, a doubled one included, so "&Zoom" and "Zoom" compare equal.
    std::erase(plain, u'&');
    return plain;
}

// Deduces Menu or const Menu, so one body serves both forms of find. An item is tested before its
// children, so the first match in reading order wins; the menu searched is not itself tested.
template <class MenuType, class Predicate>
MenuType* findItem(MenuType& menu, const Predicate& matches)
{
    for (MenuType& item : menu.items)
    {
        if (matches(item))
            return &item;
        if (MenuType* nested = findItem(item, matches))
            return nested;
    }
    return nullptr;
}

QAction* addCommand(QMenu& target, const Menu& item, const std::function<void(int)>& onCommand)
{
    QAction* action = target.addAction(toQt(item.text));
    action->setData(item.command);
    action->setShortcut(QKeySequence(toQt(item.shortcut)));
    action->setStatusTip(toQt(item.tip));
    // An item that is not checked is not made checkable either, so it shows as a plain command.
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    if (item.isDefault)
        target.setDefaultAction(action);
    // The lambda owns copies of the callback and the command, so it does not depend on the
    // caller's objects. With the menu as context, the connection ends when the menu goes.
    QObject::connect(action, &QAction::triggered, &target, [onCommand, command = item.command] { onCommand(command); });
    return action;
}

}  // namespace

Menu* Menu::find(int wanted)
{
    // Separators and sub-menus carry command 0, so asking for 0 gives the first of those.
    return findItem(*this, [wanted](const Menu& item) { return item.command == wanted; });
}

const Menu* Menu::find(int wanted) const
{
    return findItem(*this, [wanted](const Menu& item) { return item.command == wanted; });
}

Menu* Menu::findSubMenu(TextView title)
{
    const Text wanted = withoutMnemonic(title);
    return findItem(*this, [&](const Menu& item) { return item.command == 0 && withoutMnemonic(item.text) == wanted; });
}

void Menu::remove(int unwanted)
{
    // This level is pruned before the loop descends, so no time goes into items that are leaving.
    // A sub-menu that loses all its items remains, and fillMenu shows it disabled. Removing 0
    // would take out separators and sub-menus with everything in them.
    std::erase_if(items, [unwanted](const Menu& item) { return item.command == unwanted; });
    for (Menu& item : items)
        item.remove(unwanted);
}

// Windows ask for their menus again at every refresh: each file is found and read once. One that is missing may
// come with resources registered later.
Menu loadMenu(int id)
{
    // The table is never destroyed, so it can still be used while static objects are being torn
    // down.
    static auto& loaded = *new QHash<int, Menu>;
    if (const auto found = loaded.constFind(id); found != loaded.constEnd())
        return *found;

    const QString number = QString::number(id);
    // The underscore keeps longer numbers out: 12 finds "12_file.menu" or "12.menu", but not
    // "128_file.menu".
    const QFileInfoList files = QDir(":/menus").entryInfoList({number + "_*.menu", number + ".menu"});
    QFile file(files.isEmpty() ? QString() : files.first().filePath());
    if (files.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return *loaded.insert(id, parseMenu(QString::fromUtf8(file.readAll())));
}

void fillMenu(QMenu& target, const Menu& menu, const std::function<void(int)>& onCommand)
{
    for (const Menu& item : menu.items)
    {
        if (item.isSeparator())
        {
            target.addSeparator();
            continue;
        }
        // Having items makes a sub-menu even of an item with a command, and that command is then
        // not attached to anything. A title with neither becomes an empty sub-menu, disabled
        // below.
        QMenu* subMenu = item.command == 0 || !item.items.empty() ? target.addMenu(toQt(item.text)) : nullptr;
        if (subMenu)
            fillMenu(*subMenu, item, onCommand);
        QAction* action = subMenu ? subMenu->menuAction() : addCommand(target, item, onCommand);
        action->setIcon(icon(toQt(item.picture)));
        action->setEnabled(item.enabled && !(subMenu && item.items.empty()));
    }
}

PopupMenuHandler& popupMenuHandler()
{
    static PopupMenuHandler handler;
    return handler;
}

std::optional<int> trackPopupMenu(const Menu& menu, Point screen, WindowHandle owner)
{
    // The handler gets the menu alone; the position and the owner play no part in its answer.
    if (const PopupMenuHandler handler = popupMenuHandler())
        return handler(menu);

    ensureApplication();
    std::optional<int> chosen;
    // On the heap: the owner may go, and take its children along, while the menu is open.
    const QPointer<QMenu> popup = new QMenu(widgetOf(owner));
    fillMenu(*popup, menu, [&chosen](int command) { chosen = command; });
    // exec returns once the menu closes. The callback has set the choice by then, or it stays
    // empty when the user dismissed the menu.
    popup->exec(toQt(screen));
    // If the owner already took the menu along, the guarded pointer is null and this deletes
    // nothing.
    delete popup;
    return chosen;
}

}  // namespace gui
