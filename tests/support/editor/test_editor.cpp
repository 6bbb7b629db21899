/*
 * Binds the module's entry points to the test host and drives it with script lines. run splits a
 * script and hands the lines one by one to attempt, which parses a line, runs its command through
 * the message log and returns the outcome. run turns a failed outcome into an exception, so the
 * lines after it are not played.
 */
#include "support/editor/test_editor.h"

#include "host/app/code/embedded_editor.h"
#include "host/project/piloting/script_command.h"

#include <sstream>

namespace test
{

Editor::Editor(const HostOptions& options)
    : Host(options),
      m_module(*this, {nGetVersionCmd, InitCmd, CommandeComposante, Execution, bInitRVConvFromVM, bInitRVCalcFromVM})
{
    if (!m_module.error().empty())
        throw std::runtime_error(os::toUtf8(m_module.error()));
    host::offerEmbeddedEditor(code());
}

host::MessageLog::Outcome Editor::attempt(std::string_view line)
{
    host::ParsedLine parsed = host::parseScriptLine(line);
    // No command and no error is a success with an empty text; no command with an error is a
    // failure that carries it.
    if (!parsed.command)
        return {parsed.error.empty(), parsed.error};
    const auto outcome = messageLog().run(*m_module.editor().pclCreePilote(), *parsed.command);
    docview::Application::instance().deleteClosed();
    return outcome;
}

std::string Editor::run(std::string_view script)
{
    std::istringstream lines{std::string(script)};
    std::string answer;
    for (std::string line; std::getline(lines, line);)
    {
        // A skipped line leaves the answer of the previous command in place.
        if (line.find_first_not_of(' ') == std::string::npos)
            continue;
        const auto outcome = attempt(line);
        answer = os::toUtf8(outcome.text);
        // The last message box often explains the failure. messages is not emptied between lines,
        // so that box may belong to an earlier command.
        if (!outcome.ok)
            throw std::runtime_error(line + ": " + answer +
                                     (messages.empty() ? "" : " / " + os::toUtf8(messages.back())));
    }
    return answer;
}

}  // namespace test
