/*
 * Keeps the flags of all events under one mutex and one condition variable. A set() wakes every
 * waiter, and each looks through its own list again in waitAny, which clears an automatic event
 * before it lets go of the lock, so one set() satisfies only one wait.
 */
#include "platform/os/event.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace os
{
namespace
{

// One lock for all events is what lets a thread wait for several; there are only ever a few of them.
std::mutex eventsMutex;
std::condition_variable eventsChanged;

}  // namespace

void Event::set()
{
    const std::lock_guard lock(eventsMutex);
    m_isSet = true;
    // Waiters may be waiting for different events, so waking just one could pick a thread that
    // this event does not concern.
    eventsChanged.notify_all();
}

void Event::reset()
{
    const std::lock_guard lock(eventsMutex);
    m_isSet = false;
}

bool Event::isSet() const
{
    const std::lock_guard lock(eventsMutex);
    return m_isSet;
}

Event* Event::waitAny(std::initializer_list<Event*> events, int milliseconds)
{
    Event* signalled = nullptr;
    const auto findSignalled = [&]
    {
        const auto found =
            std::find_if(events.begin(), events.end(), [](const Event* event) { return event->m_isSet; });
        signalled = found == events.end() ? nullptr : *found;
        return signalled != nullptr;
    };

    std::unique_lock lock(eventsMutex);
    // A negative time waits without limit; 0 only looks at the flags and returns.
    if (milliseconds < 0)
        eventsChanged.wait(lock, findSignalled);
    else
        eventsChanged.wait_for(lock, std::chrono::milliseconds(milliseconds), findSignalled);

    if (signalled && signalled->m_reset == Reset::Automatic)
        signalled->m_isSet = false;
    return signalled;
}

}  // namespace os
