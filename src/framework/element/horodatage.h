#pragma once

// Element files keep their dates as unsigned 32-bit seconds since 1970.

#include "platform/os/clock.h"

inline std::uint32_t dwMaintenant()
{
    return static_cast<std::uint32_t>(os::nowSeconds());
}

inline os::DateTime stDateLocale(std::uint32_t dwDate)
{
    return os::localTime(std::int64_t{dwDate} * 1000);
}
