#include "host/app/script/script_source.h"

#include "host/app/script/interruption.h"
#include "platform/os/file.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace host
{

namespace
{

constexpr int waitForEver = -1;
// A line that has not come with the current one may never come before the current one is answered.
constexpr int noWait = 0;

// A command that brings a NUL in a text is refused here, before host or editor acts on a text cut short.
ParsedLine refusingNul(ParsedLine line)
{
    if (const std::optional<Text> refusal = line.command ? sRefusArgumentNul(*line.command) : std::nullopt)
        return {.error = *refusal};
    return line;
}

// The descriptor, or -1 with errno telling why.
int openScript(const Text& name)
{
    if (name == u"-")
        return ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
    if (os::isDirectory(name))
    {
        errno = EISDIR;
        return -1;
    }
    return ::open(os::toUtf8(name).c_str(), O_RDONLY | O_CLOEXEC);
}

}  // namespace

ScriptSource::ScriptSource(Text path) : m_name(std::move(path)), m_descriptor(openScript(m_name))
{
    if (m_descriptor < 0)
        m_error = os::formatMessage(u"Impossible de lire le script %1 : %2", m_name, os::errorText(errno));
}

ScriptSource::~ScriptSource()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

std::optional<ScriptSource::Line> ScriptSource::next()
{
    readAhead(waitForEver);
    return std::exchange(m_ahead, std::nullopt);
}

const ScriptSource::Line* ScriptSource::peek()
{
    readAhead(noWait);
    return m_ahead ? &*m_ahead : nullptr;
}

void ScriptSource::readAhead(int timeoutMilliseconds)
{
    while (!m_ahead && !(m_ended && m_pending.empty()))
    {
        // Searched only in what came since the last search: a line of many megabytes comes in thousands of reads.
        const std::size_t end = m_pending.find('\n', m_searched);
        m_searched = end == std::string::npos ? m_pending.size() : 0;
        if (end == std::string::npos && !m_ended)
        {
            if (!readMore(timeoutMilliseconds))
                return;
            continue;
        }
        Line line{++m_lineNumber, refusingNul(parseScriptLine(std::string_view(m_pending).substr(0, end)))};
        m_pending.erase(0, end == std::string::npos ? end : end + 1);
        if (line.content.command || !line.content.error.empty())
            m_ahead = std::move(line);
    }
}

// False when nothing came in time.
bool ScriptSource::readMore(int timeoutMilliseconds)
{
    pollfd input{m_descriptor, POLLIN, 0};
    const int ready = ::poll(&input, 1, timeoutMilliseconds);
    if (ready == 0 || interruption::asked())
        return false;
    if (ready < 0)
    {
        m_ended = errno != EINTR;
        return true;
    }

    std::array<char, 4096> buffer;
    const ssize_t count = ::read(m_descriptor, buffer.data(), buffer.size());
    if (count > 0)
        m_pending.append(buffer.data(), static_cast<std::size_t>(count));
    else if (count == 0 || errno != EINTR)
        m_ended = true;
    return true;
}

}  // namespace host
