/*
 * Writes real numbers in two forms, one rounded to 15 digits for reading and one exact for
 * copying; cells that hold no real go through cellText in both.
 */
#include "host/runner/real_text.h"

#include <sqlite3.h>

#include <array>
#include <charconv>
#include <cmath>

namespace host
{
namespace
{

Text infinity(double value)
{
    return value > 0 ? u"Inf" : u"-Inf";
}

}  // namespace

Text shownReal(double value)
{
    std::array<char, 64> digits{};
    sqlite3_snprintf(static_cast<int>(digits.size()), digits.data(), "%!.15g", value);
    return os::fromUtf8(digits.data());
}

Text exactReal(double value)
{
    // to_chars would write "inf", to which the test below would add ".0".
    if (std::isinf(value))
        return infinity(value);
    std::array<char, 64> digits{};
    char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    Text text(digits.data(), end);
    // 3.0 comes out as "3" and becomes "3.0"; "1e+20" already shows that it is a real.
    if (text.find_first_of(u".e") == Text::npos)
        text += u".0";
    return text;
}

Text shownCell(const Cell& cell)
{
    const auto* real = std::get_if<double>(&cell);
    return real ? shownReal(*real) : cellText(cell);
}

Text exactCell(const Cell& cell)
{
    const auto* real = std::get_if<double>(&cell);
    return real ? exactReal(*real) : cellText(cell);
}

}  // namespace host
