#pragma once

#include <initializer_list>

// Threads and mutexes are those of the standard library. This is what it lacks: a signal that can be waited for
// together with others.
namespace os
{

class Event
{
public:
    enum class Reset
    {
        Manual,     // stays set until reset()
        Automatic,  // the wait that sees it resets it
    };

    static constexpr int noTimeout = -1;

    explicit Event(Reset reset = Reset::Manual) : m_reset(reset) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void set();
    void reset();
    bool isSet() const;

    // False when the time ran out.
    bool wait(int milliseconds = noTimeout) { return waitAny({this}, milliseconds) != nullptr; }

    // The first event of the list that is set, or null when the time ran out.
    static Event* waitAny(std::initializer_list<Event*> events, int milliseconds = noTimeout);

private:
    Reset m_reset;
    bool m_isSet = false;
};

}  // namespace os
