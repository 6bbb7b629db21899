/*
 * Runs a script line by line and answers, in the user's place, the boxes and windows its commands
 * open. While it lives it is registered with the application, which calls it back in the middle of
 * a command. Boxes are noted in the latest report; window steps take further lines from the source
 * and add reports of their own, printed after the command's.
 */
#include "host/app/script/script_runner.h"

#include "host/app/command_line.h"
#include "host/app/script/interruption.h"
#include "host/project/module.h"
#include "platform/docview/application.h"

namespace host
{

ScriptRunner::ScriptRunner(Application& application, Module& module, ScriptSource& source, bool json)
    : m_application(application), m_source(source), m_json(json), m_pilot(module.editor().pclCreePilote()),
      m_hostCommands(application, module, *m_pilot),
      m_messageBoxes([this](const gui::Message& message) { return answerBox(message); })
{
    application.setAutomation(this);
    application.messageLog().setWindowDriver(this);
}

ScriptRunner::~ScriptRunner()
{
    m_application.messageLog().setWindowDriver(nullptr);
    m_application.setAutomation(nullptr);
}

bool ScriptRunner::run()
{
    interruption::watch();
    // Plain output stops at the first failure, while JSON goes on and reports every line.
    while ((m_json || !m_failed) && !interruption::asked())
    {
        auto line = m_source.next();
        // Asked again: a stop that came while the line was being read leaves it unexecuted.
        if (!line || interruption::asked())
            break;
        // The first report is the command's own. Window steps add others behind it, so its answer
        // is later put in front, not at the back.
        m_reports = {{line->number}};
        m_errorShown.reset();
        // Another program may have added or taken queries meanwhile, as the window notices when the folder changes.
        if (Project* project = m_application.projects().current())
            project->follow();
        Answer answer = execute(line->content);
        m_reports.front().answer = std::move(answer);
        docview::Application::instance().deleteClosed();
        printReports();
    }
    if (interruption::asked())
    {
        // A plain script that has already told its failure tells nothing more.
        if (m_json || !m_failed)
            complain(os::format(u"%s: %s", m_source.name(), interruption::reason()));
        m_failed = true;
    }
    return !m_failed;
}

Answer ScriptRunner::execute(ParsedLine& line)
{
    if (!line.command)
        return Answer::failure(line.error);
    if (HostCommands::isOwn(*line.command))
        return explain(m_hostCommands.run(*line.command), false);

    const MessageLog::Outcome outcome = m_application.messageLog().run(*m_pilot, *line.command);
    return explain({outcome.ok, outcome.text}, outcome.isVague);
}

// A command that ends on an error box has failed, whatever it answers; and any box says more than "it failed".
Answer ScriptRunner::explain(Answer answer, bool isVague) const
{
    const std::vector<Text>& messages = m_reports.back().messages;
    // An error box overrides a success or a vague failure, but a failure with a precise reason
    // keeps it.
    if (m_errorShown && (answer.ok || isVague))
        return Answer::failure(*m_errorShown);
    if (!answer.ok && isVague && !messages.empty())
        return Answer::failure(messages.back());
    return answer;
}

void ScriptRunner::printReports()
{
    for (const Report& report : m_reports)
    {
        if (m_json)
            printJson(report);
        else if (!m_failed)
            printPlain(report, m_source.name());
        // Updated after printing: in plain output the first failure is told, and the later reports
        // of the same command are not.
        m_failed = m_failed || !report.answer.ok;
    }
}

gui::Answer ScriptRunner::answerBox(const gui::Message& message)
{
    m_reports.back().messages.push_back(message.text);
    if (message.severity == gui::Severity::Error)
        m_errorShown = message.text;
    // The box gets its default answer, so no script waits for a user.
    return message.defaultAnswer();
}

int ScriptRunner::repond(TextView question, int defaultButton)
{
    m_reports.back().messages.emplace_back(question);
    return defaultButton;
}

void ScriptRunner::signaleErreur(TextView message)
{
    answerBox({.text = Text(message), .severity = gui::Severity::Error});
}

bool ScriptRunner::hasWindowSteps()
{
    // True even with no step left, so that takeWindowStep() is called and can close the window
    // with ESC.
    if (hasFailedWindowStep() || interruption::asked())
        return true;
    const ScriptSource::Line* line = m_source.peek();
    return line && line->content.command && HostCommands::isWindowStep(*line->content.command);
}

Text ScriptRunner::takeWindowStep()
{
    // A window that was not filled in as the script says must not be validated, nor one whose script was stopped.
    if (hasFailedWindowStep() || interruption::asked())
        return u"ESC";

    auto line = m_source.next();
    // Call hasWindowSteps() first: it has checked that there is a line with a command, and neither
    // is tested here.
    const HostCommands::WindowStep step = m_hostCommands.runWindowStep(*line->content.command);
    m_reports.push_back({line->number, step.answer});
    return step.event;
}

}  // namespace host
