#pragma once

// The menus as data: the host's entries, the module's merged into them, and the state of their commands.

#include "platform/gui/menu.h"

class IApplicationHote;

namespace host
{

class Chrome;

// The document's menu bar may be null.
gui::Menu menuBarFor(const gui::Menu* documentMenuBar, const Chrome& chrome);

// Leaves out the module's entries whose command only a service that the host lacks could carry out.
void removeUnoffered(gui::Menu& menu, IApplicationHote& host);

// The buttons that every view has.
gui::Menu mainButtons();

// Greys, ticks and names each entry as its command's handler says, and fills the lists that it gives.
void applyCommandStates(gui::Menu& menu);

// "Ctrl+S", from the entry's own field or from the end of its text. Empty for none.
Text shortcutOf(const gui::Menu& entry);

}  // namespace host
