#pragma once

#include "platform/docview/command.h"
#include "platform/gui/menu.h"

namespace docview
{

// Gives each entry of a popup menu, at any depth, the state of its command: as the application sees it, or as one
// target does, for the commands that it knows.
void updateMenu(gui::Menu& menu);
void updateMenu(gui::Menu& menu, CommandTarget& target);

}  // namespace docview
