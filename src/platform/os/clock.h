#pragma once

#include "platform/os/text.h"

#include <cstdint>

namespace os
{

std::int64_t nowMilliseconds();  // since 1970, UTC
std::int64_t nowSeconds();
std::uint64_t tickCount();  // milliseconds of a clock that never goes back
void sleepFor(int milliseconds);

// For tests: while it lives, the three readings above stand still until it is advanced.
class ManualClock
{
public:
    explicit ManualClock(std::int64_t secondsSince1970);
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    ~ManualClock();

    void advance(std::int64_t milliseconds);
};

struct DateTime
{
    int year = 0;
    int month = 0;  // from 1
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    auto operator<=>(const DateTime&) const = default;
};

DateTime localTime(std::int64_t millisecondsSince1970);

Text frenchDate(const DateTime& time);  // "31/12/2024"
Text frenchTime(const DateTime& time);  // "23:59:07"

}  // namespace os
