#pragma once

#include "host/project/piloting/script_command.h"

namespace host
{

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
    void readAhead(int timeoutMilliseconds);
    bool readMore(int timeoutMilliseconds);

    Text m_name;
    Text m_error;
    int m_descriptor = -1;
    std::string m_pending;
    std::size_t m_searched = 0;  // the bytes of m_pending that hold no end of line
    bool m_ended = false;
    int m_lineNumber = 0;
    std::optional<Line> m_ahead;
};

}  // namespace host
