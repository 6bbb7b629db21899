/*
 * Writes what a script line came to, for a program as JSON or for a reader as plain text. Both go
 * through printLine() for results; plain messages and failures go through complain() instead.
 */
#include "host/app/script/report.h"

#include "host/app/command_line.h"
#include "host/project/piloting/script_command.h"

#include <QString>

#include <cstdio>

namespace host
{

namespace
{

void printLine(TextView text)
{
    const std::string line = os::toUtf8(text) + '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    // Sent at once, so a program reading through a pipe need not wait for a full buffer.
    std::fflush(stdout);
}

Text onOneLine(TextView text)
{
    // Line breaks and runs of spaces become one space.
    return QStringView(text).toString().simplified().toStdU16String();
}

}  // namespace

void printJson(const Report& report)
{
    const Answer& answer = report.answer;
    Text line = os::format(u"{\"line\": %d, ", report.line);
    line += answer.ok ? u"\"ok\": true, \"result\": " : u"\"ok\": false, \"error\": ";
    line += answer.isJson ? answer.text : quoted(answer.text);

    Text messages;
    for (const Text& message : report.messages)
        messages += (messages.empty() ? u"" : u", ") + quoted(message);
    if (!messages.empty())
        line += u", \"messages\": [" + messages + u']';
    printLine(line + u'}');
}

void printPlain(const Report& report, TextView scriptName)
{
    const auto tell = [&](TextView text)
    { complain(os::format(u"%s:%d: %s", scriptName, report.line, onOneLine(text))); };
    for (const Text& message : report.messages)
    {
        // A failure often repeats a box's text: it is then told once, below.
        if (report.answer.ok || message != report.answer.text)
            tell(message);
    }
    if (!report.answer.ok)
        tell(report.answer.text);
    else if (!report.answer.text.empty())
        printLine(report.answer.text);
}

}  // namespace host
