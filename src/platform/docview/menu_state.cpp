/*
 * Walks a menu depth first and copies command states into its entries, asking the target first and
 * the application for what the target does not know.
 */
#include "platform/docview/menu_state.h"

#include "platform/docview/application.h"

namespace docview
{

void updateMenu(gui::Menu& menu)
{
    CommandTarget nobody;
    updateMenu(menu, nobody);
}

void updateMenu(gui::Menu& menu, CommandTarget& target)
{
    for (gui::Menu& entry : menu.items)
    {
        // Comes before the command test, since an entry with command 0 may still hold a submenu.
        updateMenu(entry, target);
        if (entry.command == 0)
            continue;
        const std::optional<CommandState> known = target.commandState(entry.command);
        const CommandState state = known ? *known : Application::instance().commandState(entry.command);
        entry.enabled = state.enabled;
        entry.checked = state.checked.value_or(entry.checked);
        entry.text = state.text.value_or(entry.text);
    }
}

}  // namespace docview
