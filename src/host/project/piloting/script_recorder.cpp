/*
 * Builds the script's text in an optional string that exists only between start() and stop().
 * Commands are written while no window event is under way; steps without a command, and windows
 * opened, leave a comment line instead.
 */
#include "host/project/piloting/script_recorder.h"

#include <algorithm>
#include <utility>

namespace host
{

void ScriptRecorder::start()
{
    m_script = Text();
}

Text ScriptRecorder::stop()
{
    // The exchange also ends the recording; without a start(), an empty text comes back.
    return std::exchange(m_script, std::nullopt).value_or(Text());
}

void ScriptRecorder::ecritCommande(TextView /*module*/, TextView command, TextView arguments)
{
    if (enregistre())
        *m_script += os::format(u"%s(%s)\n", command, arguments);
}

void ScriptRecorder::etapeNonEnregistree(TextView label)
{
    if (!enregistre())
        return;
    // A comment ends with its line.
    Text line(label);
    std::ranges::replace_if(
        line, [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
    *m_script += os::format(u"# Non enregistré : %s\n", line);
}

// The script must not pass for complete.
void ScriptRecorder::fenetreOuverte(gui::WindowHandle)
{
    if (isStarted() && m_eventsUnderWay <= 1)
        *m_script += u"# Ce qui a été fait ici dans une fenêtre n'est pas enregistré.\n";
}

}  // namespace host
