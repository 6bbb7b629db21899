/*
 * Keeps the toolbars, menus and ribbon that the module registers, and answers which of them apply
 * now. Two values make the choice, the current toolbar id and the name of the editing menu, and
 * activating a view sets both.
 */
#include "host/project/chrome.h"

#include "platform/gui/window_handle.h"

namespace host
{

const gui::Menu* Chrome::toolbar() const
{
    return toolbar(m_toolbarId);
}

const gui::Menu* Chrome::toolbar(int id) const
{
    const auto found = m_toolbars.find(id);
    return found == m_toolbars.end() ? nullptr : &found->second;
}

IVoletsRubanEditeur* Chrome::ribbon() const
{
    // The ribbon is asked each time, since it may replace one view's toolbar and not another's.
    return m_ribbon && m_ribbon->bRemplaceBarre(m_toolbarId) ? m_ribbon.get() : nullptr;
}

const gui::Menu* Chrome::editingMenu() const
{
    const auto found = m_editingMenus.find(m_editingMenuName);
    return found == m_editingMenus.end() ? nullptr : &found->second;
}

void Chrome::enregistreBarreOutils(int id, const gui::Menu& toolbar)
{
    m_toolbars[id] = toolbar;
    // Registering also makes the toolbar current, until a view is activated.
    m_toolbarId = id;
}

void Chrome::enregistreCommandeOptions(int command, TextView label)
{
    m_optionEntries.push_back({.command = command, .text = Text(label)});
}

int Chrome::nMessageModeTest(eMessageModeTest message)
{
    if (message == eMessageModeTest::FinDeTest)
        gui::mainWindow().activate();
    return 0;
}

void Chrome::vueActivee(int toolbarId, TextView editingMenu, TextView /*viewName*/)
{
    m_toolbarId = toolbarId;
    m_editingMenuName = editingMenu;
}

}  // namespace host
