/*
 * Reads the wall clock and the steady clock in milliseconds and splits a time into local calendar
 * fields. Both readings pass through read(), where one process-wide manual time can stand in for
 * them; sleepFor does not consult it and really waits.
 */
#include "platform/os/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace os
{
namespace
{

std::atomic<bool> isManual = false;
std::atomic<std::int64_t> manualMilliseconds = 0;

template <class Clock>
std::int64_t read()
{
    if (isManual)
        return manualMilliseconds;
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

}  // namespace

std::int64_t nowMilliseconds()
{
    return read<std::chrono::system_clock>();
}

std::int64_t nowSeconds()
{
    return nowMilliseconds() / 1000;
}

std::uint64_t tickCount()
{
    return read<std::chrono::steady_clock>();
}

void sleepFor(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

ManualClock::ManualClock(std::int64_t secondsSince1970)
{
    // Stored before the flag goes up, so a thread that sees the flag does not read the earlier
    // manual time.
    manualMilliseconds = secondsSince1970 * 1000;
    isManual = true;
}

ManualClock::~ManualClock()
{
    isManual = false;
}

void ManualClock::advance(std::int64_t milliseconds)
{
    manualMilliseconds += milliseconds;
}

DateTime localTime(std::int64_t millisecondsSince1970)
{
    const std::chrono::milliseconds time(millisecondsSince1970);
    // Rounds down even before 1970, which keeps the remainder from 0 to 999: -1 ms becomes second
    // -1 and 999 ms, where truncation would give second 0 and -1 ms.
    const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(time);
    const std::time_t seconds = wholeSeconds.count();
    std::tm local{};
    // localtime_r need not look at the time zone setting again by itself.
    tzset();
    if (!localtime_r(&seconds, &local))
        return {};
    return {.year = local.tm_year + 1900,
            .month = local.tm_mon + 1,
            .day = local.tm_mday,
            .hour = local.tm_hour,
            .minute = local.tm_min,
            .second = local.tm_sec,
            .millisecond = static_cast<int>((time - wholeSeconds).count())};
}

Text frenchDate(const DateTime& time)
{
    return format(u"%02d/%02d/%04d", time.day, time.month, time.year);
}

Text frenchTime(const DateTime& time)
{
    return format(u"%02d:%02d:%02d", time.hour, time.minute, time.second);
}

}  // namespace os
