#include "main_window_fixture.h"
#include "platform/gui/file_chooser.h"
#include "platform/gui/qt/bridge.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace
{

// How many gestures, and from which seed: TQ_RANDOM_GESTURES and TQ_RANDOM_SEED replay or lengthen a run;
// TQ_RANDOM_TRACE=1 prints the menu entries chosen and the windows met.
int setting(const char* variable, int fallback)
{
    const char* value = std::getenv(variable);
    return value && *value ? std::atoi(value) : fallback;
}

// A user who clicks, drags and types anywhere in whatever window is on top. Each gesture is a timer of its own, so
// that gestures go on inside the event loop of any modal window that an earlier one opened.
class RandomUser
{
public:
    RandomUser(QWidget& mainWindow, unsigned seed) : m_mainWindow(mainWindow), m_random(seed) {}

    void play(int gestures)
    {
        m_left = gestures;
        schedule();
        while (!m_isDone)
            QTest::qWait(20);
    }

    // The engine's windows answer nobody off screen unless someone stays in them: the user does, for a while, and
    // the window is cancelled when he leaves it open.
    void stayIn(QWidget& window)
    {
        while (m_left > 0 && window.isVisible() && pick(200) != 0)
            QTest::qWait(10);
    }

private:
    // The timers go with this user, who must not be called once the run is over.
    void schedule()
    {
        QTimer::singleShot(1, &m_gestures, [this] { next(); });
    }

    void next()
    {
        if (m_left <= 0)
            return windDown();
        --m_left;
        schedule();  // before the gesture, which may open a modal window and not come back until it closes
        gesture();
    }

    void gesture()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return choose(*popup);
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && leavesTheSandbox(*modal))
            return static_cast<QDialog*>(modal)->reject();
        QWidget& top = modal ? *modal : m_mainWindow;
        if (modal != m_lastModal)
            trace("window " + (modal ? modal->objectName() + " " + modal->windowTitle() : QString("main")));
        m_lastModal = modal;
        if (!top.isVisible())
            return top.show();

        switch (pick(10))
        {
        case 0:
        case 1:
            return key(top);
        case 2:
            return drag(widgetIn(top));
        default:
            return clickIn(widgetIn(top));
        }
    }

    // Windows that would reach the files and printers of the machine rather than the project's.
    static bool leavesTheSandbox(QWidget& window)
    {
        return qobject_cast<QFileDialog*>(&window) || qobject_cast<QPrintDialog*>(&window);
    }

    QWidget& widgetIn(QWidget& top)
    {
        QList<QWidget*> candidates{&top};
        for (QWidget* widget : top.findChildren<QWidget*>())
        {
            if (!widget->isVisible() || !widget->isEnabled() || widget->window() != &top || widget->rect().isEmpty())
                continue;
            // What a user aims at, more often than frames and labels.
            const int weight = widget->inherits("QMenuBar")           ? 12
                               : widget->inherits("QAbstractButton")  ? 6
                               : widget->focusPolicy() != Qt::NoFocus ? 4
                                                                      : 1;
            for (int copy = 0; copy < weight; ++copy)
                candidates.push_back(widget);
        }
        return *candidates[pick(static_cast<int>(candidates.size()))];
    }

    // An entry of a menu, or anywhere in another popup; now and then the user thinks better of it.
    void choose(QWidget& popup)
    {
        auto* menu = qobject_cast<QMenu*>(&popup);
        QList<QAction*> entries;
        for (QAction* action : menu ? menu->actions() : QList<QAction*>{})
        {
            // A user who quits ends the run, not the program's troubles. Menus show their keys after a tab.
            if (action->isVisible() && action->isEnabled() && !action->isSeparator() &&
                QKeySequence(action->text().section(QChar(u'\t'), 1)) != QKeySequence(QStringLiteral("Ctrl+Q")))
                entries.push_back(action);
        }
        if (!menu)
            return pick(4) == 0 ? QTest::keyClick(&popup, Qt::Key_Escape) : clickIn(popup);
        if (entries.isEmpty() || pick(8) == 0)
            return QTest::keyClick(&popup, Qt::Key_Escape);
        QAction* entry = entries[pick(entries.size())];
        trace("entry " + entry->text());
        QTest::mouseClick(&popup, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    }

    QPoint pointIn(const QWidget& widget)
    {
        return {pick(std::max(1, widget.width())), pick(std::max(1, widget.height()))};
    }

    void clickIn(QWidget& widget)
    {
        // A menu bar is mostly empty: aim at its titles, which open as a click would.
        if (auto* bar = qobject_cast<QMenuBar*>(&widget); bar && !bar->actions().isEmpty())
        {
            const QList<QAction*> titles = bar->actions();
            return bar->setActiveAction(titles[pick(static_cast<int>(titles.size()))]);
        }
        QWidget* target =
            widget.inherits("QAbstractScrollArea") ? static_cast<QAbstractScrollArea&>(widget).viewport() : &widget;
        const QPoint where = pointIn(*target);
        switch (pick(6))
        {
        case 0:
            return QTest::mouseDClick(target, Qt::LeftButton, {}, where);
        case 1:
            return rightClick(*target, where);
        default:
            return QTest::mouseClick(target, Qt::LeftButton, pick(8) == 0 ? Qt::ControlModifier : Qt::NoModifier,
                                     where);
        }
    }

    static void rightClick(QWidget& widget, QPoint where)
    {
        QTest::mouseClick(&widget, Qt::RightButton, {}, where);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, where, widget.mapToGlobal(where));
        QCoreApplication::sendEvent(&widget, &menu);
    }

    void drag(QWidget& widget)
    {
        const QPoint from = pointIn(widget);
        const QPoint to = pointIn(widget);
        QTest::mousePress(&widget, Qt::LeftButton, {}, from);
        QTest::mouseMove(&widget, (from + to) / 2);
        QTest::mouseMove(&widget, to);
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, to);
    }

    void key(QWidget& top)
    {
        static const char* const keys[] = {"Tab",    "Shift+Tab", "Return", "Escape", "Space",  "Delete", "Up",
                                           "Down",   "Left",      "Right",  "F2",     "Ctrl+Z", "Ctrl+Y", "Ctrl+A",
                                           "Ctrl+C", "Ctrl+V",    "a",      "Z",      "1",      "'",      "("};
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus && focus->window() == &top ? focus : &top;
        const QKeySequence sequence(keys[pick(static_cast<int>(std::size(keys)))]);
        QTest::keyClick(target, sequence[0].key(), sequence[0].keyboardModifiers());
    }

    // Closes whatever the last gestures left open, from the top down, one window a turn: the user's last gesture may
    // have opened a window whose event loop holds the whole run until it closes.
    void windDown()
    {
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* modal = QApplication::activeModalWidget();
        m_isDone = (!popup && !modal) || ++m_closings > 500;
        if (m_isDone)
            return;
        if (popup)
            popup->close();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        schedule();
    }

    void trace(const QString& what) const
    {
        if (m_tracing)
            std::fprintf(stderr, "%d: %s\n", m_left, qPrintable(what));
    }

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    QWidget& m_mainWindow;
    QObject m_gestures;  // owns the timer of the next gesture
    std::mt19937 m_random;
    int m_left = 0;
    int m_closings = 0;
    bool m_isDone = false;
    QWidget* m_lastModal = nullptr;
    const bool m_tracing = setting("TQ_RANDOM_TRACE", 0) != 0;
};

// The main window over the module, with real windows and no script to expect them.
class RandomInput : public testing::Test
{
protected:
    RandomInput()
    {
        editor.run(test::readFile(test::sourcePath("examples/1_selections.tqs")));
        docview::Application::instance().saveAndCloseAll();
        gui::ensureApplication();
        window = std::make_unique<host::MainWindow>(editor, editor.module());
        window->attend();
        window->restoreDocuments();
    }

    void open(const QString& query)
    {
        auto* list = window->findChild<QTreeWidget*>("queries");
        ASSERT_TRUE(list);
        QTreeWidgetItem* item = list->findItems(query, Qt::MatchExactly).value(0);
        ASSERT_TRUE(item);
        const QPoint where = list->viewport()->mapTo(window.get(), list->visualItemRect(item).center());
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, where);
        for (int round = 0; round < 3; ++round)
            QTest::qWait(1);
        ASSERT_NO_THROW(editor.active<CDocRequete>());
    }

    test::Editor editor;
    RandomUser* user = nullptr;
    const gui::ModalDriverReplacement inEngineWindows{[this](QWidget& window)
                                                      {
                                                          if (user)
                                                              user->stayIn(window);
                                                      }};
    const gui::FileChooserReplacement noFile{[](const gui::FileRequest&) { return std::nullopt; }};
    std::unique_ptr<host::MainWindow> window;
};

TEST_F(RandomInput, ThousandsOfClicksAndKeysLeaveAWorkingEditor)
{
    const int seed = setting("TQ_RANDOM_SEED", 20261228);
    SCOPED_TRACE("TQ_RANDOM_SEED=" + std::to_string(seed));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    open("VentesParPays");

    RandomUser random(*window, static_cast<unsigned>(seed));
    user = &random;
    random.play(setting("TQ_RANDOM_GESTURES", 3000));
    user = nullptr;

    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    editor.run(R"(CreeRequeteSimple("Apres", "Client.Nom", "Nom"))");
    EXPECT_FALSE(test::rowsOf(editor, editor.active<CDocRequete>().clGetRequete()).empty());
}

}  // namespace
