#include "host/app/script/script_source.h"

#include "host/app/script/interruption.h"
#include "platform/os/file.h"
#include "platform/os/memory.h"
#include "platform/os/text.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <unistd.h>

namespace host
{

namespace
{

constexpr int waitForEver = -1;
// A line that has not come with the current one may never come before the current one is answered.
constexpr int noWait = 0;
constexpr std::size_t readSize = 64 * 1024;

// No blank space, in any encoding of it, holds such a byte.
bool isVisibleAscii(char byte)
{
    return byte > ' ' && byte < '\x7F';
}

// The bytes up to the last character that they may hold only the start of: a cut there splits no character, so the
// bytes on each side are UTF-8 exactly when the whole is.
std::size_t withoutLastCharacter(std::string_view bytes)
{
    constexpr std::size_t longestCharacter = 4;
    for (std::size_t at = bytes.size(); at > 0 && bytes.size() - at < longestCharacter; --at)
        if ((static_cast<unsigned char>(bytes[at - 1]) & 0xC0) != 0x80)  // not the continuation of a character
            return at - 1;
    return bytes.size();
}

// A command that brings a NUL in a text is refused here, before host or editor acts on a text cut short. Its texts are
// searched only when its bytes may spell one: a line of many megabytes has most often neither.
ParsedLine refusingNul(std::string_view bytes, ParsedLine line)
{
    const bool mayHoldNul =
        bytes.find('\0') != std::string_view::npos || bytes.find("\\u0000") != std::string_view::npos;
    if (const std::optional<Text> refusal =
            line.command && mayHoldNul ? sRefusArgumentNul(*line.command) : std::nullopt)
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

ByteBuffer::~ByteBuffer()
{
    std::free(m_bytes);
}

void ByteBuffer::erase(std::size_t at, std::size_t count)
{
    if (count == 0)
        return;
    std::memmove(m_bytes + at, m_bytes + at + count, m_size - at - count);
    m_size -= count;
}

// Grown by realloc, which moves the pages of a large block rather than copying them.
std::span<char> ByteBuffer::spare(std::size_t count)
{
    if (m_capacity - m_size < count)
    {
        const std::size_t capacity = std::max(m_size + count, 2 * m_capacity);
        char* bytes = static_cast<char*>(std::realloc(m_bytes, capacity));
        if (!bytes)
            throw std::bad_alloc();
        m_bytes = bytes;
        m_capacity = capacity;
        os::offerLargePages(m_bytes, m_capacity);
    }
    return {m_bytes + m_size, m_capacity - m_size};
}

ScriptSource::ScriptSource(Text path) : m_name(std::move(path)), m_descriptor(openScript(m_name))
{
    if (m_descriptor < 0)
        m_error = os::formatMessage(u"Impossible de lire le script %1 : %2", m_name, os::errorText(errno));
    // What cannot be read has no line to wait for.
    m_ended = m_descriptor < 0;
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
    while (!m_ahead && !(m_ended && m_begin == m_pending.size()))
    {
        // Searched only in what came since the last search: a line of many megabytes comes in thousands of reads.
        const std::size_t end = m_pending.view().substr(m_begin).find('\n', m_searched);
        if (end != std::string_view::npos)
            takeLine(end, 1);
        else if (m_ended)
            takeLine(m_pending.size() - m_begin, 0);
        else
        {
            dropComment();
            m_searched = m_pending.size() - m_begin;
            if (!readMore(timeoutMilliseconds))
                return;
        }
    }
}

void ScriptSource::takeLine(std::size_t length, std::size_t separator)
{
    const std::string_view bytes = m_pending.view().substr(m_begin, length);
    Line line{++m_lineNumber, refusingNul(bytes, parseScriptLine(bytes))};
    m_begin += length + separator;
    m_searched = m_scanned = m_kept = 0;
    m_kind = Kind::Unknown;
    if (line.content.command || !line.content.error.empty())
        m_ahead = std::move(line);
}

// A comment that comes in many reads, a pasted dump, is not kept: only its start, and a piece that is not UTF-8, which
// its line's reading will find as it would have found it in the whole line.
void ScriptSource::dropComment()
{
    const std::string_view line = m_pending.view().substr(m_begin);
    if (m_kind == Kind::Unknown)
    {
        const auto start =
            std::find_if(line.begin() + static_cast<std::ptrdiff_t>(m_scanned), line.end(), isVisibleAscii);
        m_scanned = line.size();
        if (start == line.end())
            return;
        m_kind = Kind::Kept;
        if (*start != '#')
            return;
        // The line is a comment when what comes before its '#' reads as blank.
        m_kept = static_cast<std::size_t>(start - line.begin()) + 1;
        const ParsedLine before = parseScriptLine(line.substr(0, m_kept - 1));
        if (!before.command && before.error.empty())
            m_kind = Kind::Comment;
    }
    if (m_kind == Kind::Comment)
    {
        const std::string_view rest = line.substr(m_kept);
        const std::string_view checked = rest.substr(0, withoutLastCharacter(rest));
        if (os::isValidUtf8(checked))
        {
            m_pending.erase(m_begin + m_kept, checked.size());
            return;
        }
        m_kept += checked.size();
        m_kind = Kind::Broken;
    }
    if (m_kind == Kind::Broken)
        m_pending.truncate(m_begin + m_kept);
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

    m_pending.erase(0, std::exchange(m_begin, 0));
    // As much as there is room for: the room doubles with a long line, and so do its reads.
    const std::span<char> room = m_pending.spare(readSize);
    const ssize_t count = ::read(m_descriptor, room.data(), room.size());
    if (count > 0)
        m_pending.added(static_cast<std::size_t>(count));
    else if (count == 0 || errno != EINTR)
        m_ended = true;
    return true;
}

}  // namespace host
