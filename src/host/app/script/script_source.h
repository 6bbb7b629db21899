#pragma once

#include "host/project/piloting/script_command.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace host
{

// Bytes that grow in place where the system can: a line of many megabytes is neither copied nor given new pages each
// time its buffer doubles.
class ByteBuffer
{
public:
    ByteBuffer() = default;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
    ~ByteBuffer();

    std::size_t size() const { return m_size; }
    std::string_view view() const { return {m_bytes, m_size}; }
    void erase(std::size_t at, std::size_t count);
    void truncate(std::size_t size) { m_size = std::min(size, m_size); }
    // Room for at least `count` bytes after the end, where they are written before added() takes them in.
    std::span<char> spare(std::size_t count);
    void added(std::size_t count) { m_size += count; }

private:
    char* m_bytes = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// The lines of a script that say something, read only as they are needed: the standard input may be a dialogue.
class ScriptSource
{
public:
    struct Line
    {
        int number = 0;
        ParsedLine content;
    };

    // "-" is the standard input.
    explicit ScriptSource(Text path);
    ScriptSource(const ScriptSource&) = delete;
    ScriptSource& operator=(const ScriptSource&) = delete;
    ~ScriptSource();

    const Text& name() const { return m_name; }
    // Why it cannot be read, or empty.
    const Text& error() const { return m_error; }

    // Nothing at the end.
    std::optional<Line> next();
    // The next line, left in place, if it has already come. Null at the end, and when it has not: its writer may be
    // waiting for the answer to the current one.
    const Line* peek();

private:
    // What is known of the line being read, before its end has come.
    enum class Kind
    {
        Unknown,  // no '#' yet
        Kept,     // kept whole, to be read once it ends
        Comment,  // kept up to its '#': what follows is only checked to be UTF-8, and dropped
        Broken,   // a comment that is not UTF-8: kept up to the piece that shows it, the rest dropped
    };

    void readAhead(int timeoutMilliseconds);
    bool readMore(int timeoutMilliseconds);
    void takeLine(std::size_t length, std::size_t separator);
    void dropComment();

    Text m_name;
    Text m_error;
    int m_descriptor = -1;
    // The bytes read and not yet taken: the lines before m_begin are taken, and the buffer drops them before it reads
    // again, so a line is moved at most once.
    ByteBuffer m_pending;
    std::size_t m_begin = 0;
    // From m_begin: the bytes that hold no end of line, those scanned for the start of a comment, and those of a
    // comment that are kept.
    std::size_t m_searched = 0;
    std::size_t m_scanned = 0;
    std::size_t m_kept = 0;
    Kind m_kind = Kind::Unknown;
    bool m_ended = false;
    int m_lineNumber = 0;
    std::optional<Line> m_ahead;
};

}  // namespace host
