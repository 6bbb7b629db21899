#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace gui
{

using Milliseconds = std::chrono::milliseconds;

// Calls back from the event loop of the user-interface thread. It stops when destroyed, and may be restarted or
// destroyed from its own callback.
class Timer
{
public:
    Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    // Both replace what the timer was waiting for.
    void start(Milliseconds period, std::function<void()> onTick);
    void startOnce(Milliseconds delay, std::function<void()> onTick);
    void stop();
    bool isRunning() const;

private:
    friend class ManualClock;
    struct State;
    std::unique_ptr<State> m_state;
};

// For tests: the timers started while it lives follow it instead of real time.
class ManualClock
{
public:
    ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    ~ManualClock();

    // Runs, in order, every tick that falls due.
    void advance(Milliseconds duration);

private:
    friend class Timer;
    Milliseconds m_now{0};
};

}  // namespace gui
