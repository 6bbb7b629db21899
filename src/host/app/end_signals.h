#pragma once

// SIGTERM, SIGHUP and SIGINT, as a logout, a shutdown or a terminal send them, reach the event loop as a call, so that
// the window can put the user's work aside before the program ends. A query that the test program reads meanwhile is
// stopped, so that the loop gets back to the call. A second signal ends the program at once.

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace host
{

class EndSignals
{
public:
    // Until a watcher is made, the signals are kept for it: the program does not end before it can say so.
    static void catchEarly();

    // One watcher at a time.
    explicit EndSignals(std::function<void(int signal)> whenAsked);
    ~EndSignals();  // the signals have their default action again

    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    void take();

    std::function<void(int)> m_whenAsked;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace host
