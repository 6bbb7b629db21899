/*
 * Gives tests a main window built over a test editor, and the gestures to play on it. The
 * constructor makes the editor alone; start() has to run before a helper that reaches through
 * window, and OnTheSample calls it while it is constructed. Clicks, key sequences and openings
 * from the list end with settle(), so that the checks after them read a window that has caught up.
 * Lookups that return a reference throw when they find nothing, while gestures use fatal
 * assertions, which leave the helper but not the test that called it.
 */
#pragma once

// The whole program in one process: the main window over the module, played with real mouse and key events.

#include "editor/diagram/diagramme_requete.h"
#include "editor/diagram/vue_requete.h"
#include "editor/document/doc_requete.h"
#include "host/app/code/code_editor.h"
#include "host/app/window/main_window.h"
#include "platform/gui/application.h"
#include "platform/gui/qt/bridge.h"
#include "support/editor/query_rows.h"
#include "support/editor/test_editor.h"
#include "support/qt/window_driver.h"

#include <QMenuBar>
#include <QPointer>
#include <QSpontaneKeyEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gmock/gmock.h>

// Keys as the window system gives them to the focused widget: stamped with the time that they were typed.
class Typist
{
public:
    void type(const QString& text)
    {
        // Qt's letter keys carry the code of the capital: "a" goes as Qt::Key_A with the text "a".
        for (const QChar character : text)
            key(Qt::Key(character.toUpper().unicode()), character);
    }

    void key(Qt::Key key, const QString& text = {}, bool afterAPause = false)
    {
        constexpr ulong typingGap = 60;
        constexpr ulong readingTime = 2000;
        // Nothing waits here, the stamps alone move: a first key is at 1,000,060, and a next one
        // after a pause at 1,002,060.
        m_time += afterAPause ? readingTime : typingGap;
        // The press may open a window, and the release then goes where the press went.
        const QPointer focused = QApplication::focusWidget();
        // The pointer clears itself if the press destroys the widget, and the release is then
        // skipped.
        ASSERT_TRUE(focused);
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        {
            QKeyEvent event(type, key, Qt::NoModifier, text);
            event.setTimestamp(m_time);
            QSpontaneKeyEvent::setSpontaneous(&event);
            // A press is offered to the shortcuts first. When one takes it, the widget gets no
            // press, but the release still follows.
            if (!focused || (type == QEvent::KeyPress && qt_sendShortcutOverrideEvent(focused, m_time, key, {}, text)))
                continue;
            QApplication::sendEvent(focused, &event);
        }
    }

private:
    ulong m_time = 1'000'000;
};

class InTheWindow : public testing::Test
{
protected:
    explicit InTheWindow(const test::HostOptions& options = {}) : editor(options) {}

    void start()
    {
        gui::ensureApplication();
        // Without this, the new window would be built while the former still stood over the same
        // editor.
        window.reset();
        window = std::make_unique<host::MainWindow>(editor, editor.module());
        window->attend();
        window->restoreDocuments();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        settle();
    }

    // The window follows the documents when the program is idle.
    static void settle()
    {
        // What one turn of the event loop handles may post work that a later turn delivers.
        for (int round = 0; round < 3; ++round)
            QTest::qWait(1);
    }

    template <class Widget>
    Widget& child(const QString& name)
    {
        const QList<Widget*> found = window->findChildren<Widget*>(name);
        if (found.isEmpty())
            throw std::runtime_error("no widget " + name.toStdString());
        return *found.last();
    }

    QToolButton& button(int command) { return child<QToolButton>(QString("command%1").arg(command)); }
    host::CodeEditor& codePane() { return static_cast<host::CodeEditor&>(child<QPlainTextEdit>("code")); }
    std::string shownCode() { return os::toUtf8(codePane().code()); }

    // A null point, which (0, 0) is too, makes QTest aim at the widget's centre.
    void click(QWidget& widget, QPoint where = {})
    {
        ASSERT_TRUE(widget.isVisible() && widget.isEnabled()) << widget.objectName().toStdString();
        QTest::mouseMove(&widget, where);
        QTest::mouseClick(&widget, Qt::LeftButton, {}, where);
        settle();
    }

    void press(const QString& keys)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Sent to the window's handle rather than to a widget, the keys pass through Qt's
        // shortcuts and focus.
        QTest::keySequence(window->windowHandle(), QKeySequence(keys));
        settle();
    }

    QTreeWidgetItem& row(const QString& tree, const QString& text)
    {
        QTreeWidgetItem* found =
            child<QTreeWidget>(tree).findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        if (!found)
            throw std::runtime_error("no row " + text.toStdString());
        return *found;
    }

    void openFromList(const QString& query)
    {
        QTreeWidget& list = child<QTreeWidget>("queries");
        const QPoint where = list.visualItemRect(&row("queries", query)).center();
        // The row's rectangle is in the viewport's coordinates, the click in the window's. The row
        // must be in sight, as nothing here scrolls to it.
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, list.viewport()->mapTo(window.get(), where));
        settle();
    }

    CDocRequete& document() { return editor.active<CDocRequete>(); }
    CViewRequete& view() { return static_cast<CViewRequete&>(*document().firstView()); }
    // A child of the view's widget must cover the point (5, 5), as that child is taken for the
    // canvas.
    QWidget& canvas() { return *gui::widgetOf(view().handle())->childAt(5, 5); }
    QPoint middleOf(const clGObject& object) { return gui::toQt(view().PointToClient(object.GetMiddleRect())); }

    clGObject& box(TextView part)
    {
        for (clGObject* object : document().clGetDiagramme().tabGetObjets())
        {
            // The text may stand anywhere in the caption. A box whose top is negative is passed
            // over, and the first that remains is taken.
            if (object->GetCaption().nCherche(part) >= 0 && object->GetRect().top >= 0)
                return *object;
        }
        throw std::runtime_error("no box " + os::toUtf8(part));
    }

    void screenshot(const std::string& name) { test::Window(*window).screenshot(name); }

    // The titles of the documents' tabs, in order.
    test::Names tabs()
    {
        test::Names titles;
        const auto& widget = child<QTabWidget>("documents");
        for (int index = 0; index < widget.count(); ++index)
            titles.push_back(widget.tabText(index).toStdString());
        return titles;
    }

    // Plays the next modal window of the host's own.
    void whenModal(const std::function<void(QWidget&)>& gestures)
    {
        // Call it before the gesture that opens the window, which may not return until that window
        // closes. The timer tries again each millisecond until a modal window is active, and dies
        // with the main window.
        QTimer::singleShot(1, window.get(),
                           [=, this]
                           {
                               QWidget* dialog = QApplication::activeModalWidget();
                               if (!dialog)
                                   return whenModal(gestures);
                               test::Window(*dialog).screenshot(dialog->objectName().toStdString());
                               gestures(*dialog);
                           });
    }

    // Declared before the window, the editor is destroyed after it.
    test::Editor editor;
    test::WindowDriver user;
    std::unique_ptr<host::MainWindow> window;
};

// The window over the sample's first queries, saved and closed before it starts.
class OnTheSample : public InTheWindow
{
protected:
    // A fatal failure in start() keeps GoogleTest from running the test's body, since it happens
    // during construction.
    OnTheSample()
    {
        editor.run(test::readFile(test::sourcePath("examples/1_selections.tqs")));
        docview::Application::instance().saveAndCloseAll();
        start();
    }
};
