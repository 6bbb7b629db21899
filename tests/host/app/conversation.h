#pragma once

#include "program.h"

namespace test
{

// A tqreq that stays alive between two commands.
class Conversation
{
public:
    explicit Conversation(const std::string& database)
    {
        startProgram(m_process, {database, "--script", "-", "--json"});
    }
    ~Conversation() { kill(); }

    // The reply to the last line.
    Reply say(const std::string& lines)
    {
        m_process.write(lines.c_str());
        Reply reply;
        for (auto expected = std::ranges::count(lines, '\n'); expected > 0; --expected)
        {
            while (!m_process.canReadLine() && m_process.waitForReadyRead(60'000))
                continue;
            reply = parseReply(m_process.readLine());
        }
        return reply;
    }

    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    // Ends the script as its last line would.
    void finish()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(60'000);
    }

private:
    QProcess m_process;
};

}  // namespace test
