/*
 * Keeps the window's menu bar, toolbar, shortcuts and status indicators in step with the active
 * document. refresh() is the way in: it rebuilds the menu bar or the view's buttons only when they
 * differ from what is shown, then updates the state of the buttons and indicators. Menus are
 * filled as they open, so their states are read at that moment. Objects that are replaced go
 * through m_retired, and are deleted by a later refresh() that is told things have settled.
 */
#include "host/app/window/command_bars.h"

#include "host/app/window/menus.h"
#include "host/project/application.h"
#include "host/project/chrome.h"
#include "platform/docview/application.h"
#include "platform/docview/document.h"
#include "platform/docview/frame.h"
#include "platform/gui/qt/bridge.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace host
{

namespace
{

constexpr int buttonIconSize = 22;

bool haveSameEntries(const gui::Menu& a, const gui::Menu& b)
{
    // Compares whole trees, by passing itself for the items. Only commands, texts and their order
    // count: a menu that differs in another field is taken as the same, and the bar is not
    // rebuilt.
    return a.command == b.command && a.text == b.text && std::ranges::equal(a.items, b.items, haveSameEntries);
}

// The keys belong to the window, which has them whether or not the menu was ever opened: the menu only shows them.
void showShortcutsAsText(gui::Menu& menu)
{
    for (gui::Menu& entry : menu.items)
    {
        // "Enregistrer" with Ctrl+S becomes "Enregistrer", a tab and "Ctrl+S": Qt shows what
        // follows a tab in the column of the shortcuts. The field itself is emptied, so the entry
        // no longer carries the keys.
        if (const QKeySequence keys(gui::toQt(std::exchange(entry.shortcut, {}))); !keys.isEmpty())
            entry.text += u'\t' + gui::fromQt(keys.toString(QKeySequence::NativeText));
        showShortcutsAsText(entry);
    }
}

}  // namespace

CommandBars::CommandBars(QMainWindow& window, Application& application, Runner run)
    : m_window(window), m_application(application), m_chrome(application.chrome()), m_run(std::move(run)),
      m_toolbar(window.addToolBar("Barre d'outils"))
{
    m_toolbar->setObjectName("toolbar");
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize({buttonIconSize, buttonIconSize});
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    for (const int command : m_chrome.indicators())
    {
        if (command == 0)
            continue;
        m_indicators.emplace_back(command, new QLabel);
        window.statusBar()->addPermanentWidget(m_indicators.back().second);
    }
}

void CommandBars::refresh(bool settled)
{
    if (settled)
    {
        // Comes before anything is replaced below, so what this call retires waits for a later
        // one. A pointer is null when Qt has already deleted the object along with its parent.
        for (const QPointer<QObject>& replaced : std::exchange(m_retired, {}))
        {
            if (replaced)
                replaced->deleteLater();
        }
    }
    docview::Document* document = docview::Application::instance().activeDocument();
    gui::Menu bar = menuBarFor(document ? document->GetDefaultMenu() : nullptr, m_chrome);
    // Done before the comparison, so that a command that starts or ceases to be offered also
    // rebuilds the bar.
    removeUnoffered(bar, m_application);
    if (!m_menuBar || !haveSameEntries(bar, *m_menuBar))
        showMenuBar(bar);
    // Compared by address: the same menu object means that the same buttons stay.
    if (const gui::Menu* viewButtons = document ? m_chrome.toolbar() : nullptr; m_viewButtons != viewButtons)
        showToolbar(viewButtons);

    for (const Button& button : m_buttons)
        refreshButton(button);
    refreshIndicators();
}

// The command that has changed the document may have come from what is replaced.
void CommandBars::retire(QObject* replaced)
{
    m_retired.emplace_back(replaced);
}

void CommandBars::showMenuBar(const gui::Menu& bar)
{
    m_menuBar = bar;
    // Has to come before clear(), after which the bar no longer gives access to its menus.
    for (const QAction* title : m_window.menuBar()->actions())
        retire(title->menu());
    m_window.menuBar()->clear();
    for (QShortcut* shortcut : std::exchange(m_shortcuts, {}))
    {
        // Disabled at once because deletion comes later: two enabled shortcuts with the same keys
        // are ambiguous to Qt, which would then run neither command.
        shortcut->setEnabled(false);
        retire(shortcut);
    }

    for (const gui::Menu& popup : bar.items)
    {
        QMenu* menu = m_window.menuBar()->addMenu(gui::toQt(popup.text));
        // The popup is captured by value, for `bar` is gone by the time the menu opens.
        QObject::connect(menu, &QMenu::aboutToShow, menu,
                         [this, menu, popup]
                         {
                             gui::Menu shown = popup;
                             applyCommandStates(shown);
                             showShortcutsAsText(shown);
                             // clear() removes the actions but leaves submenus behind as children,
                             // and they would pile up at each opening. Only direct children are
                             // listed, since deleting one deletes those nested in it.
                             qDeleteAll(menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
                             menu->clear();
                             gui::fillMenu(*menu, shown, m_run);
                         });
    }
    // The order decides who gets the keys: addShortcuts() passes over keys already taken, so a
    // menu entry wins over a main button.
    addShortcuts(bar);
    addShortcuts(mainButtons());
}

void CommandBars::addShortcuts(const gui::Menu& menu)
{
    for (const gui::Menu& entry : menu.items)
    {
        // An entry's items are added before the entry itself, and so win over it for the same
        // keys.
        addShortcuts(entry);
        const QKeySequence keys(gui::toQt(shortcutOf(entry)));
        if (keys.isEmpty() || std::ranges::find(m_shortcuts, keys, &QShortcut::key) != m_shortcuts.end())
            continue;
        m_shortcuts.append(new QShortcut(keys, &m_window, [this, command = entry.command] { m_run(command); }));
    }
}

// The buttons that every view has stay as they are: only those of the former view go.
void CommandBars::showToolbar(const gui::Menu* viewButtons)
{
    m_viewButtons = viewButtons;
    if (m_mainButtonCount == 0)
    {
        addButtons(mainButtons());
        m_mainButtonCount = m_buttons.size();
        // Counted apart from the buttons, because separators are actions of the toolbar but have
        // no Button.
        m_mainActionCount = m_toolbar->actions().size();
    }
    // Dropped along with their actions: refreshButton() would otherwise reach actions that have
    // since been deleted.
    m_buttons.resize(m_mainButtonCount);
    for (QAction* action : m_toolbar->actions().mid(m_mainActionCount))
    {
        m_toolbar->removeAction(action);
        retire(action);
    }
    if (!viewButtons)
        return;
    // Worked on as a copy, which leaves the chrome's menu whole and its address fit for the
    // comparison in refresh().
    gui::Menu shown = *viewButtons;
    removeUnoffered(shown, m_application);
    m_toolbar->addSeparator();
    addButtons(shown);
}

void CommandBars::addButtons(const gui::Menu& buttons)
{
    for (const gui::Menu& entry : buttons.items)
    {
        if (entry.isSeparator())
        {
            m_toolbar->addSeparator();
            continue;
        }
        // A button's own entry is the arrow beside it.
        const bool isArrow = entry.text.empty();
        QAction* action = m_toolbar->addAction(gui::icon(gui::toQt(entry.picture)), gui::toQt(entry.text));
        action->setData(entry.command);
        QObject::connect(action, &QAction::triggered, action, [this, command = entry.command] { m_run(command); });
        m_buttons.push_back({action, entry});

        // A toolbar makes a QToolButton for a plain action, which the cast relies on.
        auto* button = static_cast<QToolButton*>(m_toolbar->widgetForAction(action));
        button->setObjectName(QString("command%1").arg(entry.command));
        if (isArrow)
        {
            button->setProperty("arrow", true);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            action->setText("▾");
        }
        // Nested entries are laid flat, right after their parent, which puts an arrow next to its
        // button.
        addButtons(entry);
    }
}

void CommandBars::refreshButton(const Button& button)
{
    auto& documents = docview::Application::instance();
    const docview::CommandState state = documents.commandState(button.entry.command);
    button.action->setEnabled(state.enabled);
    // A command without a checked value is no toggle. Setting the state emits toggled() but not
    // triggered(), so a refresh never runs the command.
    button.action->setCheckable(state.checked.has_value());
    button.action->setChecked(state.checked.value_or(false));

    // The active frame's tip comes first, then the entry's own, then its text; keys are added in
    // brackets, as in "Enregistrer (Ctrl+S)".
    Text tip = documents.activeFrame() ? documents.activeFrame()->commandTip(button.entry.command) : Text();
    if (tip.empty())
        tip = button.entry.tip.empty() ? button.entry.text : button.entry.tip;
    const QString keys = QKeySequence(gui::toQt(button.entry.shortcut)).toString(QKeySequence::NativeText);
    button.action->setToolTip(keys.isEmpty() ? gui::toQt(tip) : QString("%1 (%2)").arg(gui::toQt(tip), keys));
}

void CommandBars::refreshIndicators()
{
    // The labels last as long as the window's status bar: one whose command has no text now is
    // blanked, not removed.
    for (const auto& [command, label] : m_indicators)
        label->setText(gui::toQt(docview::Application::instance().commandState(command).text.value_or(Text())));
}

}  // namespace host
