#pragma once

// Shows a main window and runs its event loop until it is whole: painted, its project open, with the overview of the
// analysis drawn and painted in the navigator pane. Meanwhile a timer measures the longest time the interface thread
// answered nothing.

#include "host/app/window/main_window.h"
#include "host/project/graph/graph_worker.h"
#include "host/project/module.h"
#include "host/project/project_service.h"
#include "platform/gui/qt/bridge.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace bench
{

struct Whole
{
    double shownMs = 0;          // from the start given, until the window's first paint is done
    double answersMs = 0;        // until it has handled a key sent then
    double wholeMs = 0;          // until the overview is painted
    double longestFreezeMs = 0;  // between two ticks of a timer of 5 ms, from the show on
    bool overview = false;       // whether the overview was drawn
};

class FreezeProbe
{
public:
    FreezeProbe()
    {
        m_sinceTick.start();
        m_timer.callOnTimeout([this] { m_longest = std::max(m_longest, m_sinceTick.restart()); });
        m_timer.start(5);
    }
    double longestMs() const { return static_cast<double>(m_longest); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

// Until the key has reached the window.
class KeyWatch : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_seen = m_seen || event->type() == QEvent::KeyPress;
        return false;
    }
    bool m_seen = false;
};

inline double millisecondsSince(const QElapsedTimer& start)
{
    return static_cast<double>(start.nsecsElapsed()) / 1e6;
}

// Until the key has been handled.
inline void pressKey(QWidget& window)
{
    KeyWatch watch;
    QApplication::instance()->installEventFilter(&watch);
    QWidget& target = QApplication::focusWidget() ? *QApplication::focusWidget() : window;
    QApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier));
    while (!watch.m_seen)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::instance()->removeEventFilter(&watch);
}

// The program's main window over the module, made as the program makes it, at its first size.
struct ProgramWindow
{
    ProgramWindow() { window.resize(host::MainWindow::firstSize); }

    // As the program starts: the window first, the project read meanwhile; then restores what was open.
    void openInBackground(TextView project, const std::function<void()>& then = {})
    {
        application.projects().openInBackground(project,
                                                [this, then](const host::ProjectService::Opening&)
                                                {
                                                    window.restoreDocuments();
                                                    if (then)
                                                        then();
                                                });
    }

    bool prepared = (gui::prepareApplication(), true);
    host::Application application{{}};
    host::Module module{application};
    host::MainWindow window{application, module};
};

// Once shown, opening starts what the window waits for, if anything. When no pane asks for the overview within that
// patience, the window is whole without it.
inline Whole showUntilWhole(QWidget& window, host::ProjectService& projects, const QElapsedTimer& sinceStart,
                            const std::function<void()>& opening = {},
                            std::chrono::milliseconds patience = std::chrono::seconds(10))
{
    Whole whole;
    window.show();
    FreezeProbe probe;
    // Showing, laying out and painting each take a pass of the event loop.
    constexpr int roundsUntilPainted = 3;
    for (int round = 0; round < roundsUntilPainted; ++round)
        QApplication::processEvents();
    whole.shownMs = millisecondsSince(sinceStart);
    if (opening)
        opening();
    pressKey(window);
    whole.answersMs = millisecondsSince(sinceStart);

    QElapsedTimer waiting;
    waiting.start();
    const auto drawn = [&]
    {
        const host::Project* project = projects.current();
        return project && project->graphs().requested() > 0 &&
               project->graphs().handed() == project->graphs().requested();
    };
    while (!(whole.overview = drawn()) && waiting.elapsed() < patience.count())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (int round = 0; round < roundsUntilPainted; ++round)
        QApplication::processEvents();
    whole.wholeMs = millisecondsSince(sinceStart);
    whole.longestFreezeMs = probe.longestMs();
    return whole;
}

}  // namespace bench
