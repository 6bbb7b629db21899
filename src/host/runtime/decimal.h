#pragma once

#include "contract/runtime.h"

namespace host
{

// An exact number: digits x 10^-scale.
struct Decimal
{
    using Digits = stMonetaire::Entier;

    static constexpr std::size_t maxDigits = 38;

    Digits digits = 0;
    int scale = 0;

    // A sign, digits and a fraction, and nothing else. The decimals that do not fit are dropped.
    static std::optional<Decimal> parse(TextView text);
    Text text() const;
    Digits integerPart() const;

    // The digits in 16 little-endian bytes, then the scale.
    static Decimal fromBytes(const IDecimalRV::Octets& bytes);
    IDecimalRV::Octets bytes() const;
};

}  // namespace host
