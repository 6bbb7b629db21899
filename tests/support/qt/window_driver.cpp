/*
 * Takes over the running of modal windows, so that a window which opens is matched with the next
 * expected script and played at once. State::drive takes the script from the front of a queue and
 * play runs it, turning exceptions into test failures. Meanwhile a Qt message handler gathers the
 * engine's messages in the same State. The destructor reports what remains: windows that never
 * opened and messages that nobody took.
 */
#include "support/qt/window_driver.h"

#include "platform/gui/application.h"
#include "platform/gui/qt/bridge.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <list>

namespace test
{
namespace
{

// Qt's message handler is a plain function without a context argument, so it reaches the driver
// through these globals, which hold one driver at a time.
Names* engineErrors = nullptr;
QtMessageHandler formerHandler = nullptr;

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The string_view compares the characters, not the pointers. Engine messages are kept from the
    // former handler, and the one about plugin support is dropped.
    if (context.category && context.category == std::string_view("tqreq.engine"))
        engineErrors->push_back(message.toStdString());
    else if (!message.startsWith("This plugin does not support"))
        formerHandler(type, context, message);
}

// TQ_DARK=1 gives the screenshots a dark palette.
void applyPalette()
{
    if (!qEnvironmentVariableIsSet("TQ_DARK") || gui::isDarkPalette())
        return;
    QPalette dark(QColor(0x3A, 0x3E, 0x44), QColor(0x2E, 0x32, 0x37));
    dark.setColor(QPalette::Base, QColor(0x1F, 0x22, 0x26));
    dark.setColor(QPalette::AlternateBase, QColor(0x27, 0x2B, 0x30));
    dark.setColor(QPalette::Highlight, QColor(0x2F, 0x6F, 0xB5));
    dark.setColor(QPalette::PlaceholderText, QColor(0xA0, 0xA4, 0xA8));
    QApplication::setPalette(dark);
    QIcon::setThemeName("breeze-dark");
}

}  // namespace

struct WindowDriver::State
{
    struct Expected
    {
        std::string name;
        std::function<void(Window&)> script;
    };

    void drive(QWidget& widget)
    {
        const std::string name = widget.objectName().toStdString();
        // Windows must open in the expected order. After a mismatch the queue is left as it was,
        // so the expected window may still come.
        if (waiting.empty() || widget.objectName().compare(waiting.front().name.c_str(), Qt::CaseInsensitive) != 0)
        {
            ADD_FAILURE() << "unexpected window " << name;
            return;
        }

        const Expected expected = waiting.front();
        waiting.pop_front();
        // The queue is set aside while the script runs, so windows opened by the script must be
        // expected within it. If A's script expects D while B and C wait, D is matched first; if D
        // never opens, the queue becomes D, B, C.
        std::list<Expected> later = std::exchange(waiting, {});
        play(expected, widget);
        waiting.splice(waiting.end(), later);
    }

    static void play(const Expected& expected, QWidget& widget)
    {
        SCOPED_TRACE("in window " + expected.name);
        Window window(widget);
        // Failures end here, so the code that opened the window goes on and drive can put the
        // queue back.
        try
        {
            window.activate();
            window.screenshot(expected.name);
            expected.script(window);
            EXPECT_FALSE(window.isOpen()) << "the script leaves the window open";
        }
        catch (const std::exception& failure)
        {
            ADD_FAILURE() << failure.what();
            window.screenshot(expected.name + "_failed");
        }
    }

    std::list<Expected> waiting;
    Names errors;
    // Declared last, hence destroyed first: drive is not called once the queue and the errors are
    // gone.
    gui::ModalDriverReplacement replacement{[this](QWidget& widget) { drive(widget); }};
};

WindowDriver::WindowDriver() : m_state(std::make_unique<State>())
{
    gui::ensureApplication();
    applyPalette();
    // Set before the handler is installed, as the handler writes to it without a check.
    engineErrors = &m_state->errors;
    formerHandler = qInstallMessageHandler(onMessage);
}

WindowDriver::~WindowDriver()
{
    // Restored first, since the list that onMessage fills goes away with m_state.
    qInstallMessageHandler(formerHandler);
    for (const State::Expected& expected : m_state->waiting)
        ADD_FAILURE() << "window " << expected.name << " never opened";
    for (const std::string& error : m_state->errors)
        ADD_FAILURE() << "engine error: " << error;
}

void WindowDriver::expect(const std::string& window, std::function<void(Window&)> script)
{
    m_state->waiting.push_back({window, std::move(script)});
}

void WindowDriver::expectQuestion(int button)
{
    // The number is part of the control's name: 2 clicks BTN_2.
    expect("Question", [button](Window& question) { question.click("BTN_" + std::to_string(button)); });
}

Names WindowDriver::takeEngineErrors()
{
    // Empties the list, so the destructor does not report messages that a test has taken.
    return std::exchange(m_state->errors, {});
}

}  // namespace test
