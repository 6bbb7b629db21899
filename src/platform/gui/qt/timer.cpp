/*
 * Runs callbacks after a delay, driven by a QBasicTimer or, while a ManualClock lives, by a list
 * that the clock's advance works through. Both ways end in the same tick, which moves the due time
 * on, stops a one-shot and then calls back. The clock and its list are globals without a lock.
 */
#include "platform/gui/timer.h"

#include "platform/gui/application.h"

#include <QBasicTimer>
#include <QObject>

#include <vector>

namespace gui
{
namespace
{

ManualClock* manualClock = nullptr;
std::vector<Timer*> manualTimers;

}  // namespace

struct Timer::State : QObject
{
    explicit State(Timer& timer) : owner(timer) {}

    void start(Milliseconds delay, std::function<void()> callback, bool repeat)
    {
        // Also takes the timer off the manual list, so that a restart cannot enter it twice.
        owner.stop();
        onTick = std::move(callback);
        period = delay;
        repeats = repeat;
        if (manualClock)
        {
            due = manualClock->m_now + delay;
            manualTimers.push_back(&owner);
            return;
        }
        ensureApplication();
        native.start(static_cast<int>(delay.count()), Qt::PreciseTimer, this);
    }

    void tick()
    {
        // A copy, since the callback may replace itself or destroy the timer.
        const std::function<void()> callback = onTick;
        // At least 1 ms, or a period of 0 would keep advance in its loop forever.
        due += std::max(period, Milliseconds(1));
        // Stopped before the callback, which may start it again. Nothing here touches a member
        // afterwards.
        if (!repeats)
            owner.stop();
        callback();
    }

    void timerEvent(QTimerEvent*) override { tick(); }

    Timer& owner;
    QBasicTimer native;
    std::function<void()> onTick;
    Milliseconds period{0};
    Milliseconds due{0};  // on the manual clock
    bool repeats = false;
};

Timer::Timer() : m_state(std::make_unique<State>(*this)) {}

Timer::~Timer()
{
    // The manual list holds bare pointers, so a dying timer must leave it.
    stop();
}

void Timer::start(Milliseconds period, std::function<void()> onTick)
{
    m_state->start(period, std::move(onTick), true);
}

void Timer::startOnce(Milliseconds delay, std::function<void()> onTick)
{
    m_state->start(delay, std::move(onTick), false);
}

void Timer::stop()
{
    m_state->native.stop();
    if (manualClock)
        std::erase(manualTimers, this);
}

bool Timer::isRunning() const
{
    return m_state->native.isActive() || (manualClock && std::count(manualTimers.begin(), manualTimers.end(), this));
}

ManualClock::ManualClock()
{
    manualClock = this;
}

ManualClock::~ManualClock()
{
    manualTimers.clear();
    manualClock = nullptr;
}

void ManualClock::advance(Milliseconds duration)
{
    const Milliseconds end = m_now + duration;
    const auto earlier = [](const Timer* a, const Timer* b) { return a->m_state->due < b->m_state->due; };
    while (!manualTimers.empty())
    {
        // Chosen afresh each round, since a callback may start, stop or destroy timers.
        Timer::State& next = *(*std::min_element(manualTimers.begin(), manualTimers.end(), earlier))->m_state;
        if (next.due > end)
            break;
        // Set before the tick, so that a timer started by the callback counts from this moment.
        // With a period of 30, advance(100) ticks at 30, 60 and 90 and ends at 100.
        m_now = next.due;
        next.tick();
    }
    m_now = end;
}

}  // namespace gui
