#pragma once

#include "contract/hote/cadre.h"
#include "contract/hote/ruban.h"

#include <map>

namespace host
{

// What the module has asked to see in the main window. It is kept as data, since there may be no window.
class Chrome final : public ICadreHote, public IServiceRuban
{
public:
    struct Pane
    {
        Text title;
        gui::WindowHandle window;
    };

    // The toolbar of the view that was last active; before any was, the module's last one. Null when it has none.
    const gui::Menu* toolbar() const;
    const gui::Menu* toolbar(int id) const;
    // The ribbon that takes the place of that toolbar, with its buttons; null when there is none.
    IVoletsRubanEditeur* ribbon() const;
    // Null when the active view has none.
    const gui::Menu* editingMenu() const;
    const std::vector<int>& indicators() const { return m_indicators; }
    const std::vector<gui::Menu>& optionEntries() const { return m_optionEntries; }
    const std::vector<Pane>& panes() const { return m_panes; }

    void enregistre(std::unique_ptr<IVoletsRubanEditeur> ribbon) override { m_ribbon = std::move(ribbon); }

    void enregistreBarreOutils(int id, const gui::Menu& toolbar) override;
    void enregistreMenuEdition(const gui::Menu& menu) override { m_editingMenus[menu.text] = menu; }
    void enregistreIndicateurs(const std::vector<int>& commands) override { m_indicators = commands; }
    void enregistreCommandeOptions(int command, TextView label) override;
    void enregistreVolet(TextView title, gui::WindowHandle window) override
    {
        m_panes.push_back({Text(title), window});
    }
    // The main window merges its own entries each time it shows a menu bar.
    void completeMenu(gui::Menu&) override {}
    void vueActivee(int toolbarId, TextView editingMenu, TextView viewName) override;
    // The host runs no test of its own. When one ends, the keys go back to the main window: the test program's
    // window was the active one, and closing it leaves none.
    int nMessageModeTest(eMessageModeTest message) override;

private:
    std::map<int, gui::Menu> m_toolbars;
    std::map<Text, gui::Menu> m_editingMenus;
    std::vector<int> m_indicators;
    std::vector<gui::Menu> m_optionEntries;
    std::vector<Pane> m_panes;
    std::unique_ptr<IVoletsRubanEditeur> m_ribbon;
    int m_toolbarId = 0;
    Text m_editingMenuName;
};

}  // namespace host
