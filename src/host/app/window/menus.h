#pragma once

// The menus as data: the host's entries, the module's merged into them, and the state of their commands.

#include "platform/gui/menu.h"

namespace host
{

class Chrome;

// The document's menu bar may be null.
gui::Menu menuBarFor(const gui::Menu* documentMenuBar, const Chrome& chrome);

// The buttons that every view has.
gui::Menu mainButtons();

// Greys, ticks and names each entry as its command's handler says, and fills the lists that it gives.
void applyCommandStates(gui::Menu& menu);

// "Ctrl+S", from the entry's own field or from the end of its text. Empty for none.
Text shortcutOf(const gui::Menu& entry);

}  // namespace host
