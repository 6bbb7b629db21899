#pragma once

// host/runtime is the host's language runtime, a shared library that the module knows only by its exports (see
// contract/runtime.h): the services in services.cpp, conversions here, and typed arithmetic in calculation.cpp.

#include "contract/runtime.h"

namespace host
{

// The text of any value; numbers are written exactly, with '.' for a decimal separator. Nothing for no value.
std::optional<Text> textOf(const ValeurRV& value);

// The value as a double. Nothing when it is not a number, or a text that holds one.
std::optional<double> realOf(const ValeurRV& value);

eResultatRV convert(const ValeurRV& source, eTypeValeur sourceType, ValeurRV& result, eTypeValeur targetType,
                    std::uint32_t options);

}  // namespace host
