#include "host/app/end_signals.h"

#include "platform/os/process.h"

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace host
{

namespace
{

constexpr int endSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The handler may only write: the pipe carries the signal's number to the event loop. A signal that comes before
// there is a pipe waits for it.
int pipeEnds[2] = {-1, -1};
volatile std::sig_atomic_t earlySignal = 0;

void tell(int signal)
{
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    if (pipeEnds[1] < 0)
        earlySignal = signal;
    else [[maybe_unused]]
        const ssize_t written = ::write(pipeEnds[1], &number, 1);
    os::stopChildren(signal);
    errno = saved;
}

void catchSignals()
{
    struct sigaction action = {};
    action.sa_handler = tell;
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : endSignals)
        sigaction(signal, &action, nullptr);
}

}  // namespace

void EndSignals::catchEarly()
{
    catchSignals();
}

EndSignals::EndSignals(std::function<void(int signal)> whenAsked) : m_whenAsked(std::move(whenAsked))
{
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { take(); });
    if (earlySignal == 0)
        catchSignals();
    else
    {
        const unsigned char number = static_cast<unsigned char>(std::exchange(earlySignal, 0));
        [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);
    }
}

EndSignals::~EndSignals()
{
    for (const int signal : endSignals)
        std::signal(signal, SIG_DFL);
    m_notifier.reset();
    for (int& end : pipeEnds)
    {
        if (end >= 0)
            ::close(std::exchange(end, -1));
    }
}

void EndSignals::take()
{
    unsigned char number = 0;
    if (::read(pipeEnds[0], &number, 1) != 1)
        return;
    m_notifier->setEnabled(false);  // once is enough: the next signal ends the program
    m_whenAsked(number);
}

}  // namespace host
