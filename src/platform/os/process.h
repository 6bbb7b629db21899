#pragma once

#include "platform/os/file.h"

#include <optional>

namespace os
{

// A child process. It is started from a list of arguments, never through a shell, and inherits only the standard
// streams and the descriptors it is given. Destroying the object leaves the child running.
class Process
{
public:
    Process() = default;
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    ~Process();

    // The program is a path. An empty working directory keeps the current one. The child finds the inherited
    // descriptors from 3 on, in their order.
    Error start(TextView program, const std::vector<Text>& arguments, TextView workingDirectory = {},
                std::span<const int> inherited = {});

    int id() const { return m_id; }  // 0 before start
    bool isRunning();

    // True when the child has ended. A negative time waits for ever.
    bool wait(int milliseconds);

    // Kills the child and waits for its end.
    void terminate();

    // Known once the end was seen; 128 + the signal for a killed child.
    std::optional<int> exitCode() const { return m_exitCode; }

private:
    int m_id = 0;
    std::optional<int> m_exitCode;
};

// Sends the signal to every child started by a Process and not yet seen to end, and to every child started from now
// on. Safe in a signal handler.
void stopChildren(int signal);

int currentProcessId();
Text executablePath();
Text userName();
Text machineName();
std::optional<Text> environmentVariable(TextView name);

}  // namespace os
