#include "host/app/code/embedded_editor.h"
#include "host/app/command_line.h"
#include "host/app/end_signals.h"
#include "host/app/script/script_runner.h"
#include "host/app/window/main_window.h"
#include "host/project/module.h"
#include "platform/gui/message_box.h"
#include "platform/gui/qt/bridge.h"
#include "platform/os/memory.h"
#include "platform/os/process.h"

#include <QApplication>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>

namespace
{

using host::ExitStatus;

ExitStatus cannotStart(TextView reason)
{
    host::complain(u"tqreq : " + Text(reason));
    return ExitStatus::CannotStart;
}

// A script neither reads nor changes the user's settings: it does the same for everybody.
ExitStatus runScript(const host::CommandLine& line)
{
    host::ScriptSource source(line.script);
    if (!source.error().empty())
        return cannotStart(source.error());

    host::Application application({});
    host::offerEmbeddedEditor(application.code());
    host::Module module(application);
    if (!module.error().empty())
        return cannotStart(module.error());
    if (const auto opening = application.projects().open(line.project); !opening.done)
        return cannotStart(opening.error);

    host::ScriptRunner runner(application, module, source, line.json);
    return runner.run() ? ExitStatus::Success : ExitStatus::CommandFailed;
}

ExitStatus runWindow(const host::CommandLine& line)
{
    // Watched from the start: a signal that comes before the window has work to put aside ends the program as well.
    host::MainWindow* shown = nullptr;
    bool endAsked = false;
    bool ended = false;
    const auto end = [&ended]
    {
        ended = true;
        QApplication::exit(0);
    };
    const host::EndSignals endSignals(
        [&](int)
        {
            endAsked = true;
            if (shown)
                shown->endUnattended(end);
        });

    const QString settings = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/tqreq.ini";
    host::Application application({gui::fromQt(settings)});
    host::offerEmbeddedEditor(application.code());
    host::Module module(application);
    if (!module.error().empty())
        return cannotStart(module.error());

    if (endAsked)
        return ExitStatus::Success;

    host::MainWindow window(application, module);
    shown = &window;
    window.attend();
    if (line.project.empty())
        window.restoreDocuments();
    else
        // The window answers at once; a large schema is read meanwhile.
        application.projects().openInBackground(
            line.project,
            [&](const host::ProjectService::Opening& opening)
            {
                if (!opening.done)
                {
                    gui::messageBox({.text = opening.error, .severity = gui::Severity::Error});
                    return QApplication::exit(static_cast<int>(cannotStart(opening.error)));
                }
                window.restoreDocuments();
                if (!line.query.empty())
                    window.openQuery(line.query);
            });
    // Ended while it opened what was open: the work is aside already, or will be once the loop runs.
    const int status = ended ? 0 : QApplication::exec();
    shown = nullptr;
    // The window goes first: a schema still being read must not open into it.
    application.projects().forgetBackgroundOpens();
    return status == static_cast<int>(ExitStatus::CannotStart) ? ExitStatus::CannotStart : ExitStatus::Success;
}

bool hasScreen()
{
    return std::ranges::any_of(std::array{u"DISPLAY", u"WAYLAND_DISPLAY", u"QT_QPA_PLATFORM"},
                               [](TextView name) { return !os::environmentVariable(name).value_or(Text()).empty(); });
}

// Off screen, Qt remarks on what it lacks; the error stream is for the script's own failures.
void dropToolkitWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtWarningMsg)
        host::complain(gui::fromQt(message));
}

ExitStatus run(const host::CommandLine& line, char* programName)
{
    if (line.help || line.version)
    {
        std::puts(line.help ? os::toUtf8(host::usage()).c_str() : "tqreq " TQ_VERSION);
        return ExitStatus::Success;
    }
    if (!line.error.empty())
        return cannotStart(line.error + u'\n' + Text(host::usage()));

    // A file that outgrows the user's size limit is a failed write, as on a full disk: the save says so, where the
    // signal would end the program and every unsaved change with it.
    std::signal(SIGXFSZ, SIG_IGN);
    const bool scripted = !line.script.empty();
    if (scripted)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(dropToolkitWarnings);
    }
    else if (!hasScreen())
        return cannotStart(u"Aucun écran n'est disponible. Sans écran, utilisez --script.");
    else
        host::EndSignals::catchEarly();

    int argumentCount = 1;
    const QApplication application(argumentCount, &programName);
    QApplication::setApplicationName("tqreq");
    // The title of the windows that have none of their own, such as the questions.
    QApplication::setApplicationDisplayName("TQReq");
    gui::prepareApplication();
    return scripted ? runScript(line) : runWindow(line);
}

}  // namespace

int main(int argc, char** argv)
{
    os::offerLargePages();
    return static_cast<int>(run(host::parseCommandLine({argv + 1, argv + argc}), argv[0]));
}
