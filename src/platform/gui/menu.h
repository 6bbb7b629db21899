#pragma once

#include "platform/gui/replacement.h"
#include "platform/gui/window_handle.h"
#include "platform/os/text.h"

#include <optional>
#include <vector>

namespace gui
{

// A menu is plain data, which its user edits freely before showing it. One type serves for a command, a separator,
// a sub-menu, a menu bar and a toolbar.
struct Menu
{
    int command = 0;  // 0 for a separator or a sub-menu
    Text text = {};   // "&" marks the mnemonic
    Text shortcut = {};
    Text picture = {};  // see pictures.h
    Text tip = {};
    bool enabled = true;
    bool checked = false;
    bool isDefault = false;
    std::vector<Menu> items = {};

    static Menu separator() { return {}; }
    bool isSeparator() const { return command == 0 && text.empty() && items.empty(); }

    // These search at any depth. Null when there is no such item.
    Menu* find(int wanted);
    const Menu* find(int wanted) const;
    Menu* findSubMenu(TextView title);  // mnemonics do not count
    void remove(int unwanted);
};

// Reads resources/menus/ID_any_name.menu; the menu is empty when there is no such file. One item a line, indented
// by four spaces under its sub-menu:
//
//     # a comment
//     "&Requête"
//         33532 "&Tester" key="F9" picture="tester" tip="Exécute la requête" default
//         -
//         "&Zoom"
//             1992 "&Agrandir" key="Ctrl++"
Menu loadMenu(int id);

// Shows the items of a menu and answers the command chosen, without running it.
// Separators that separate nothing are not shown.
std::optional<int> trackPopupMenu(const Menu& menu, Point screen, WindowHandle owner);

using PopupMenuHandler = std::function<std::optional<int>(const Menu&)>;
PopupMenuHandler& popupMenuHandler();
using PopupMenuReplacement = Replacement<PopupMenuHandler, popupMenuHandler>;

}  // namespace gui
