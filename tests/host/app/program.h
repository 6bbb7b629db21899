/*
 * Starts the program as a child process, feeds it a script on standard input and gathers its exit
 * status, output and errors for the tests to check. The fixture passes the sample database's path
 * first, so successive runs in one test share that database. Its plain form keeps the output as
 * text, while its JSON form parses one reply from each output line and checks that the exit status
 * agrees with them.
 */
#pragma once

// Runs the real tqreq, which loads the real module, with no display.

#include "support/host/test_host.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gmock/gmock.h>

namespace test
{

struct Outcome
{
    int status = 0;
    std::string output;
    std::string errors;
};

inline void startProgram(QProcess& process, const std::vector<std::string>& arguments)
{
    // The child inherits the rest of the caller's environment; a platform chosen there for Qt is
    // dropped along with the displays.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(variable);
    QStringList list;
    for (const std::string& argument : arguments)
        list.append(QString::fromStdString(argument));
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString(programPath("tqreq")), list);
}

inline Outcome runProgram(const std::vector<std::string>& arguments, std::string_view input = {})
{
    QProcess process;
    startProgram(process, arguments);
    process.write(input.data(), std::ssize(input));
    // Marks the end of the script: a child reading its input to the end would otherwise wait until
    // the timeout.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(120'000));
    const std::string errors = process.readAllStandardError().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << errors;
    return {process.exitCode(), process.readAllStandardOutput().toStdString(), errors};
}

// A line of the output of --json.
struct Reply
{
    int line = 0;
    bool ok = false;
    std::string text;  // the result, or the error
    std::string messages;
};

inline Reply parseReply(const QByteArray& line)
{
    const QJsonObject reply = QJsonDocument::fromJson(line).object();
    EXPECT_FALSE(reply.isEmpty()) << line.toStdString();
    const QJsonValue value = reply[reply["ok"].toBool() ? "result" : "error"];
    // A string is kept bare, without JSON quotes; an object becomes compact JSON, and any other
    // kind of value becomes "{}".
    const QString text =
        value.isString() ? value.toString() : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    return {reply["line"].toInt(), reply["ok"].toBool(), text.toStdString(),
            reply["messages"].toVariant().toStringList().join('\n').toStdString()};
}

class Program : public testing::Test, public SampleDatabase
{
protected:
    std::string projectFile(const std::string& name) const { return folder().file("boutique-requetes/" + name); }

    Outcome plain(std::string_view script) const { return runProgram({databasePath(), "--script", "-"}, script); }

    // The output of a script that must succeed.
    std::string succeed(std::string_view script) const
    {
        const Outcome run = plain(script);
        EXPECT_EQ(run.status, 0) << run.errors;
        return run.output;
    }

    std::vector<Reply> json(std::string_view script) const
    {
        const Outcome run = runProgram({databasePath(), "--script", "-", "--json"}, script);
        std::vector<Reply> replies;
        // Trimming drops the final newline, which would otherwise add an empty reply. No output at
        // all still gives one empty line, which fails in parseReply.
        for (const QByteArray& line : QByteArray::fromStdString(run.output).trimmed().split('\n'))
            replies.push_back(parseReply(line));
        // One refused command is enough for status 1, and its reason is expected in the reply, not
        // on standard error.
        EXPECT_EQ(run.status, std::ranges::all_of(replies, &Reply::ok) ? 0 : 1);
        EXPECT_EQ(run.errors, "");
        return replies;
    }
};

}  // namespace test
