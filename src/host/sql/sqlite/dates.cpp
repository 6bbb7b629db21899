/*
 * Converts dates and times between ISO text and plain digits by following a layout in which #
 * stands for a digit. The number of digits carries the precision, so the tests look at lengths and
 * not at whether the month or the hour exists.
 */
#include "host/sql/sqlite/dates.h"

#include <algorithm>

namespace host
{
namespace
{

constexpr TextView dateTimeLayout = u"####-##-## ##:##:##.###";
constexpr TextView timeLayout = u"##:##:##.###";
constexpr std::size_t dateDigits = 8;
constexpr std::size_t minuteDigits = 4;
constexpr std::size_t secondDigits = 6;

// The digits of the start of the text that follows the layout.
Text digitsIn(TextView text, TextView layout)
{
    Text digits;
    for (std::size_t i = 0; i < std::min(text.size(), layout.size()); ++i)
    {
        // A T passes for any separator, so 2021-01-11T08:30 gives 202101110830. The first other
        // mismatch ends the reading and keeps the digits found so far.
        if (layout[i] == u'#' && os::isDigit(text[i]))
            digits += text[i];
        else if (layout[i] == u'#' || (text[i] != layout[i] && text[i] != u'T'))
            break;
    }
    return digits;
}

}  // namespace

bool isDateDigits(TextView text, eQBTYPES type)
{
    if (!bEstTypeTemporel(type) || !std::all_of(text.begin(), text.end(), os::isDigit))
        return false;
    const bool isTime = type == eQBTYPES::Heure;
    const std::size_t shortest = isTime ? 2 : 4;
    const std::size_t longest = isTime ? 9 : 17;
    // Digits come in pairs after the year, except the three of the milliseconds that end the
    // longest form: 2021011 is refused.
    return text.size() == longest || (text.size() >= shortest && text.size() < longest && text.size() % 2 == 0);
}

bool isWholeDateDigits(TextView text, eQBTYPES type)
{
    return isDateDigits(text, type) && text.size() >= (type == eQBTYPES::Heure ? minuteDigits : dateDigits);
}

Text digitsToIso(TextView text, eQBTYPES type)
{
    const bool isTime = type == eQBTYPES::Heure;
    if (!isWholeDateDigits(text, type))
        return Text(text);

    Text digits(text);
    // Missing time digits become zeros, so 20210111 gives 2021-01-11 00:00:00 as a DateHeure. A
    // plain date loses whatever follows its day.
    if (isTime || type == eQBTYPES::DateHeure)
        digits.resize(std::max(digits.size(), (isTime ? 0 : dateDigits) + secondDigits), u'0');
    else
        digits.resize(dateDigits);

    Text iso;
    const TextView layout = isTime ? timeLayout : dateTimeLayout;
    for (std::size_t used = 0; used < digits.size();)
        iso += layout[iso.size()] == u'#' ? digits[used++] : layout[iso.size()];
    return iso;
}

Text isoToDigits(TextView text)
{
    // 08:30 stops here at its colon with two digits, too few for a date, and is then read as a
    // time.
    if (Text digits = digitsIn(text, dateTimeLayout); digits.size() >= dateDigits)
        return digits;
    if (Text digits = digitsIn(text, timeLayout); digits.size() >= minuteDigits)
        return digits;
    return Text(text);
}

}  // namespace host
