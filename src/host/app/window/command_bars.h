#pragma once

#include "platform/gui/menu.h"

#include <QList>
#include <QPointer>

#include <functional>

class QAction;
class QLabel;
class QMainWindow;
class QShortcut;
class QToolBar;

namespace host
{

class Application;
class Chrome;

// The menu bar, its shortcuts, the toolbar and the indicators of the status bar.
class CommandBars
{
public:
    using Runner = std::function<void(int command)>;

    CommandBars(QMainWindow& window, Application& application, Runner run);

    // Follows the active document, and the state of the commands. What it replaces is deleted later, once settled:
    // not while a modal window is up, which may have come from one of the menus or buttons replaced.
    void refresh(bool settled);

private:
    struct Button
    {
        QAction* action;
        gui::Menu entry;
    };

    void showMenuBar(const gui::Menu& bar);
    void addShortcuts(const gui::Menu& menu);
    void showToolbar(const gui::Menu* viewButtons);
    void addButtons(const gui::Menu& buttons);
    void refreshButton(const Button& button);
    void refreshIndicators();
    void retire(QObject* replaced);

    QMainWindow& m_window;
    Application& m_application;
    const Chrome& m_chrome;
    Runner m_run;
    QToolBar* m_toolbar;
    std::optional<gui::Menu> m_menuBar;
    std::optional<const gui::Menu*> m_viewButtons;  // as the module gave them
    QList<QShortcut*> m_shortcuts;
    std::vector<Button> m_buttons;
    std::size_t m_mainButtonCount = 0;
    qsizetype m_mainActionCount = 0;
    std::vector<std::pair<int, QLabel*>> m_indicators;
    std::vector<QPointer<QObject>> m_retired;
};

}  // namespace host
