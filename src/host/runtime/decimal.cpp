#include "host/runtime/decimal.h"

#include <algorithm>

namespace host
{

std::optional<Decimal> Decimal::parse(TextView text)
{
    const bool isNegative = text.starts_with(u'-');
    if (isNegative || text.starts_with(u'+'))
        text.remove_prefix(1);

    TextView units = text.substr(0, text.find(u'.'));
    TextView fraction = text.substr(std::min(units.size() + 1, text.size()));
    const Text allDigits = Text(units).append(fraction);
    if (allDigits.empty() || !std::all_of(allDigits.begin(), allDigits.end(), os::isDigit))
        return std::nullopt;

    units.remove_prefix(std::min(units.find_first_not_of(u'0'), units.size()));
    if (units.size() > maxDigits)
        return std::nullopt;
    fraction = fraction.substr(0, maxDigits - units.size());
    while (fraction.ends_with(u'0'))
        fraction.remove_suffix(1);

    Decimal number{.scale = static_cast<int>(fraction.size())};
    for (const char16_t digit : Text(units) + Text(fraction))
        number.digits = number.digits * 10 + (isNegative ? u'0' - digit : digit - u'0');
    return number;
}

Text Decimal::text() const
{
    Text result;
    for (Digits rest = digits; rest != 0 || std::ssize(result) <= scale; rest /= 10)
        result.insert(0, 1, static_cast<char16_t>(u'0' + std::abs(static_cast<int>(rest % 10))));
    if (scale > 0)
        result.insert(result.size() - scale, 1, u'.');
    return digits < 0 ? u'-' + result : result;
}

Decimal::Digits Decimal::integerPart() const
{
    Digits result = digits;
    for (int i = 0; i < scale; ++i)
        result /= 10;
    return result;
}

Decimal Decimal::fromBytes(const IDecimalRV::Octets& bytes)
{
    Decimal number{.scale = bytes[sizeof(Digits)]};
    for (std::size_t i = sizeof(Digits); i-- > 0;)
        number.digits = number.digits << 8 | bytes[i];
    return number;
}

IDecimalRV::Octets Decimal::bytes() const
{
    IDecimalRV::Octets result{};
    for (std::size_t i = 0; i < sizeof(Digits); ++i)
        result[i] = static_cast<std::uint8_t>(digits >> (8 * i));
    result[sizeof(Digits)] = static_cast<std::uint8_t>(scale);
    return result;
}

}  // namespace host
