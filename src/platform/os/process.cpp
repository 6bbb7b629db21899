/*
 * Starts child processes, follows them to their end, and answers a few questions about the current
 * process and its user. A started child is recorded in a fixed table of atomic slots and taken out
 * once its end is seen; stopChildren reads that table and leaves its signal behind for children
 * started later. Process::wait is where children are collected: asking whether one runs, killing
 * it and destroying the object all go through it.
 */
#include "platform/os/process.h"

#include "platform/os/clock.h"
#include "platform/os/native.h"
#include "platform/os/path.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <utility>

namespace os
{
namespace
{

// As shells report it: a child killed by SIGKILL, signal 9, gets the exit code 137.
constexpr int killedExitBase = 128;
constexpr int pollMilliseconds = 2;

// The children not yet seen to end, where a signal handler can read them: it may neither lock nor allocate.
std::array<std::atomic<pid_t>, 64> livingChildren{};
std::atomic<int> stopSignal = 0;

void remember(pid_t child)
{
    for (std::atomic<pid_t>& slot : livingChildren)
    {
        // A failed exchange writes the slot's value into this variable, so it must be 0 again for
        // each slot.
        pid_t free = 0;
        if (slot.compare_exchange_strong(free, child))
            return;
    }
}

void forget(pid_t child)
{
    for (std::atomic<pid_t>& slot : livingChildren)
    {
        pid_t expected = child;
        slot.compare_exchange_strong(expected, 0);
    }
}

}  // namespace

Process::Process(Process&& other) noexcept
{
    *this = std::move(other);
}

Process& Process::operator=(Process&& other) noexcept
{
    // Swapping leaves the child this object held with the other one instead of losing it, and does
    // no harm on self-assignment.
    std::swap(m_id, other.m_id);
    std::swap(m_exitCode, other.m_exitCode);
    return *this;
}

Process::~Process()
{
    wait(0);  // collects a child that has ended
}

Error Process::start(TextView program, const std::vector<Text>& arguments, TextView workingDirectory,
                     std::span<const int> inherited)
{
    // Each descriptor is first copied above the places it goes to, so that none is overwritten before it moves.
    const int firstInherited = STDERR_FILENO + 1;
    const int firstFree = firstInherited + static_cast<int>(inherited.size());
    std::vector<int> copies;
    const auto closeCopies = [&copies]
    {
        for (const int copy : copies)
            close(copy);
    };
    for (const int descriptor : inherited)
    {
        // With descriptors 4 and 3 bound for places 3 and 4, moving 4 to 3 directly would destroy
        // the second. Their copies land at 5 or above, and close-on-exec keeps them out of other
        // programs.
        copies.push_back(fcntl(descriptor, F_DUPFD_CLOEXEC, firstFree));
        if (copies.back() < 0)
        {
            const Error error = lastError();
            copies.pop_back();
            closeCopies();
            return error;
        }
    }

    // Made absolute against our own directory, since the child may change its directory before it
    // executes the program.
    std::vector<std::string> words{nativePath(absolutePath(program))};
    for (const Text& argument : arguments)
        words.push_back(toUtf8(argument));
    std::vector<char*> pointers;
    // Pointers are taken only once the list is complete: growing it would move the strings, and
    // short ones carry their characters with them.
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (std::size_t place = 0; place < copies.size(); ++place)
        posix_spawn_file_actions_adddup2(&actions, copies[place], firstInherited + static_cast<int>(place));
    // The actions run in the order they were added, so the copies are closed only after they have
    // reached their places.
    posix_spawn_file_actions_addclosefrom_np(&actions, firstFree);
    if (!workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, nativePath(workingDirectory).c_str());
    pid_t child = 0;
    const int code = posix_spawn(&child, pointers.front(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    closeCopies();
    if (code != 0)
        return errorOf(code);

    wait(0);
    m_id = child;
    m_exitCode.reset();
    // Whichever comes second, this or stopChildren, sees the other.
    remember(child);
    if (const int signal = stopSignal.load(); signal != 0)
        kill(child, signal);
    return {};
}

bool Process::isRunning()
{
    return !wait(0);
}

bool Process::wait(int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (m_id != 0 && !m_exitCode)
    {
        int state = 0;
        // A negative time blocks here. Otherwise the answer is 0 while the child runs, and the
        // loop asks again every 2 ms until the deadline; a time of 0 asks once.
        const pid_t answer = waitpid(m_id, &state, milliseconds < 0 ? 0 : WNOHANG);
        if (answer == m_id)
            m_exitCode = WIFEXITED(state) ? WEXITSTATUS(state) : killedExitBase + WTERMSIG(state);
        else if (answer < 0 && errno != EINTR)
            m_exitCode = -1;  // collected by somebody else
        else if (answer == 0 && std::chrono::steady_clock::now() >= deadline)
            return false;
        else
            sleepFor(pollMilliseconds);
    }
    if (m_id != 0)
        forget(m_id);
    return true;
}

void Process::terminate()
{
    // Besides sparing an ended child, this keeps an id of 0 from kill, which would signal our
    // whole process group.
    if (!isRunning())
        return;
    kill(m_id, SIGKILL);
    wait(-1);
}

void stopChildren(int signal)
{
    stopSignal = signal;
    for (const std::atomic<pid_t>& slot : livingChildren)
    {
        if (const pid_t child = slot.load(); child != 0)
            kill(child, signal);
    }
}

int currentProcessId()
{
    return getpid();
}

Text executablePath()
{
    return canonicalPath(u"/proc/self/exe");
}

Text userName()
{
    passwd account;
    passwd* found = nullptr;
    std::array<char, 4096> storage;
    getpwuid_r(geteuid(), &account, storage.data(), storage.size(), &found);
    return found ? fromUtf8(found->pw_name) : environmentVariable(u"USER").value_or(toText(geteuid()));
}

Text machineName()
{
    std::array<char, HOST_NAME_MAX + 1> name{};
    // The array is zeroed and one longer than the limit given, so the name ends in a NUL even when
    // it is cut.
    gethostname(name.data(), HOST_NAME_MAX);
    return fromUtf8(name.data());
}

std::optional<Text> environmentVariable(TextView name)
{
    const char* value = std::getenv(toUtf8(name).c_str());
    return value ? std::optional(fromUtf8(value)) : std::nullopt;
}

}  // namespace os
