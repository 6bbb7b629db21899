/*
 * Expands printf-like patterns and numbered message patterns into UTF-16 text. Both entry points
 * use expandPattern, which copies literal text and lets a callback interpret what follows a '%'.
 * formatList draws on one queue of arguments for the whole pattern, while formatMessageList starts
 * a new queue at the number of each insert. The kind of the argument decides how it is written,
 * and the conversion letter only chooses among forms that suit this kind. What the callback
 * rejects is copied as it stands.
 */
#include "platform/os/format.h"

#include "platform/os/classic_locale.h"
#include "platform/os/text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>

namespace os
{
namespace
{

using Kind = FormatArgument::Kind;

// Patterns may come from outside, and must not be able to ask for gigabytes of padding.
constexpr int maxWidth = 4096;

// What follows the '%'.
struct Conversion
{
    std::string flags;
    int width = 0;
    // Negative means that none was given, which is also how printf reads a negative precision
    // passed through '*'.
    int precision = -1;
    char letter = 's';
};

// Hands out arguments in order, then null once they run out. It may start past the end, as for an
// insert numbered higher than the arguments. The list is borrowed, so a queue must not outlive the
// formatting call.
class ArgumentQueue
{
public:
    ArgumentQueue(FormatArguments arguments, std::size_t first) : m_arguments(arguments), m_next(first) {}

    const FormatArgument* take() { return m_next < m_arguments.size() ? m_arguments.begin() + m_next++ : nullptr; }

private:
    FormatArguments m_arguments;
    std::size_t m_next;
};

bool isOneOf(char letter, std::string_view letters)
{
    return letters.find(letter) != std::string_view::npos;
}

bool skip(TextView& pattern, TextView prefix)
{
    const bool found = pattern.starts_with(prefix);
    if (found)
        pattern.remove_prefix(prefix.size());
    return found;
}

// Reads a width or precision. Without digits the result is 0, so "%.f" has precision 0, as in C.
int takeNumber(TextView& pattern, ArgumentQueue& arguments)
{
    if (skip(pattern, u"*"))
    {
        const FormatArgument* argument = arguments.take();
        // The cast brings back the sign of a negative int, and the clamp bounds it both ways. A
        // missing argument counts as 0.
        return argument ? std::clamp(static_cast<int>(argument->bits), -maxWidth, maxWidth) : 0;
    }
    int number = 0;
    // Capping at every digit keeps the product far from overflow: "99999" ends as 4096.
    for (; !pattern.empty() && isDigit(pattern.front()); pattern.remove_prefix(1))
        number = std::min(number * 10 + (pattern.front() - u'0'), maxWidth);
    return number;
}

char frontLetter(TextView pattern)
{
    // The null character stands for an empty pattern or a character beyond ASCII. It is in none of
    // the lists given to isOneOf, so loops and tests on it stop there.
    return !pattern.empty() && pattern.front() < 0x80 ? static_cast<char>(pattern.front()) : '\0';
}

std::optional<Conversion> takeConversion(TextView& pattern, ArgumentQueue& arguments)
{
    Conversion conversion;
    for (; isOneOf(frontLetter(pattern), "-+0 #"); pattern.remove_prefix(1))
        conversion.flags += frontLetter(pattern);

    conversion.width = takeNumber(pattern, arguments);
    // A negative width from '*' means left alignment, as in C: -6 becomes the flag '-' and width
    // 6.
    if (conversion.width < 0)
    {
        conversion.flags += '-';
        conversion.width = -conversion.width;
    }
    if (skip(pattern, u"."))
        conversion.precision = takeNumber(pattern, arguments);
    // Longer prefixes come first: if "l" were tried before "ll", the second l would be taken for
    // the conversion letter and refused.
    for (const TextView sizePrefix : {u"I64", u"I32", u"ll", u"l", u"h", u"L", u"z"})
    {
        if (skip(pattern, sizePrefix))
            break;
    }

    conversion.letter = frontLetter(pattern);
    if (!isOneOf(conversion.letter, "sScCdiuoxXpeEfgG"))
        return std::nullopt;
    pattern.remove_prefix(1);
    return conversion;
}

bool isPlain(const Conversion& conversion)
{
    return conversion.flags.empty() && conversion.width == 0 && conversion.precision < 0;
}

Text writeText(const Conversion& conversion, TextView text)
{
    if (isPlain(conversion))
        return Text(text);
    // Precision cuts a text, counted in UTF-16 units: "%-6.3s" with "bonjour" gives "bon" and
    // three spaces.
    Text result(conversion.precision >= 0 ? text.substr(0, conversion.precision) : text);
    // The size is cast to int because an unsigned subtraction would wrap when the text is wider
    // than the width.
    const std::size_t padding = std::max(conversion.width - static_cast<int>(result.size()), 0);
    result.insert(isOneOf('-', conversion.flags) ? result.size() : 0, padding, u' ');
    return result;
}

// The type must match Number, as "lld" does long long, because snprintf cannot check it. Width and
// precision are always passed: 0 and -1 have the same effect as leaving them out.
template <class Number>
Text writeNumber(const Conversion& conversion, const std::string& type, Number number)
{
    const ClassicLocale locale;
    const std::string pattern = '%' + conversion.flags + "*.*" + type;
    // The first call only measures. The second writes the digits, and its terminator falls on the
    // one the string already has.
    std::string digits(std::snprintf(nullptr, 0, pattern.c_str(), conversion.width, conversion.precision, number), ' ');
    std::snprintf(digits.data(), digits.size() + 1, pattern.c_str(), conversion.width, conversion.precision, number);
    return Text(digits.begin(), digits.end());
}

template <class Number>
Text writeDecimal(Number number)
{
    // Enough for any 64-bit number: the longest, such as -9223372036854775808, take 20 characters.
    // to_chars adds no terminator, so the end pointer gives the length.
    char digits[24];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    return Text(static_cast<const char*>(digits), end);
}

Text writeInteger(const Conversion& conversion, const FormatArgument& argument)
{
    const char letter = conversion.letter;
    const bool isSigned = argument.kind == Kind::Signed;
    if (isOneOf(letter, "cC"))
        return writeText(conversion, Text(1, static_cast<char16_t>(argument.bits)));
    if (isOneOf(letter, "eEfgG"))
    {
        // A signed value must go through int64_t first, or -1 would become about 1.8e19.
        const double real = isSigned ? static_cast<double>(static_cast<std::int64_t>(argument.bits))
                                     : static_cast<double>(argument.bits);
        return writeNumber(conversion, {letter}, real);
    }
    if (isOneOf(letter, "disS"))
    {
        // Decimal digits alone, as the C library would write them, without its locale.
        if (isPlain(conversion))
            return isSigned ? writeDecimal(static_cast<long long>(argument.bits))
                            : writeDecimal(static_cast<unsigned long long>(argument.bits));
        return isSigned ? writeNumber(conversion, "lld", static_cast<long long>(argument.bits))
                        : writeNumber(conversion, "llu", static_cast<unsigned long long>(argument.bits));
    }

    // As in C, a negative int shows as 32 bits.
    const unsigned long long bits = argument.size <= 4 ? static_cast<std::uint32_t>(argument.bits) : argument.bits;
    // The letters left are u, o, x, X and p. An int of -1 gives "ffffffff" with x, not sixteen
    // digits, and p is written as uppercase hexadecimal.
    return writeNumber(conversion, {'l', 'l', letter == 'p' ? 'X' : letter}, bits);
}

Text write(const Conversion& conversion, const FormatArgument& argument)
{
    switch (argument.kind)
    {
    case Kind::Utf16:
        return writeText(conversion, argument.utf16);
    case Kind::Utf8:
        return writeText(conversion, fromUtf8(argument.utf8));
    case Kind::Real:
        // A real with an integer or text letter is written with g, so "%d" with 2.5 gives "2.5".
        return writeNumber(conversion, {isOneOf(conversion.letter, "eEfG") ? conversion.letter : 'g'}, argument.real);
    case Kind::Character:
        // Other letters go on to writeInteger: u'A' gives "A" with c, but 65 with d.
        if (isOneOf(conversion.letter, "sS"))
            return writeText(conversion, Text(1, static_cast<char16_t>(argument.bits)));
        break;
    case Kind::Signed:
    case Kind::Unsigned:
        break;
    }
    return writeInteger(conversion, argument);
}

// Copies the pattern, asking `expand` what each '%' starts. It consumes what it understands, or answers nothing.
template <class Expand>
Text expandPattern(TextView pattern, Expand expand)
{
    Text result;
    for (std::size_t percent = pattern.find(u'%'); percent != TextView::npos; percent = pattern.find(u'%'))
    {
        result += pattern.substr(0, percent);
        pattern.remove_prefix(percent + 1);

        // The callback works on a copy, and pattern moves on only if it succeeds. In "50%, then"
        // the comma is refused, so '%' is written and the rest is copied as literal text.
        // Expansions go straight to the result, so a '%' inside an argument is not expanded again.
        TextView rest = pattern;
        const std::optional<Text> expansion = skip(rest, u"%") ? Text(u"%") : expand(rest);
        result += expansion.value_or(u"%");
        if (expansion)
            pattern = rest;
    }
    return result += pattern;
}

std::optional<Text> expandInsert(TextView& pattern, FormatArguments arguments)
{
    if (skip(pattern, u"n"))
        return u"\r\n";

    std::size_t number = 0;
    // Two digits at most: "%123" is insert 12 followed by a literal 3.
    for (int digits = 0; digits < 2 && isDigit(frontLetter(pattern)); ++digits, pattern.remove_prefix(1))
        number = number * 10 + (pattern.front() - u'0');
    if (number == 0)
        return std::nullopt;

    // An exclamation mark that opens no conversion is punctuation.
    ArgumentQueue queue(arguments, number - 1);
    Conversion conversion;
    if (TextView rest = pattern; skip(rest, u"!"))
    {
        // A '*' here takes its value from the numbered argument, and the text comes from the next:
        // "%1!*d!" with 6 and 42 pads 42 to six columns.
        const std::optional<Conversion> stated = takeConversion(rest, queue);
        if (stated && skip(rest, u"!"))
        {
            conversion = *stated;
            pattern = rest;
        }
    }
    const FormatArgument* argument = queue.take();
    // Without an argument the whole insert is refused, so its number and conversion also stay in
    // the text.
    return argument ? std::optional(write(conversion, *argument)) : std::nullopt;
}

}  // namespace

Text formatList(TextView pattern, FormatArguments arguments)
{
    ArgumentQueue queue(arguments, 0);
    return expandPattern(pattern,
                         [&](TextView& rest)
                         {
                             const std::optional<Conversion> conversion = takeConversion(rest, queue);
                             // Taken after any '*' arguments, in the order printf reads them.
                             const FormatArgument* argument = conversion ? queue.take() : nullptr;
                             return argument ? std::optional(write(*conversion, *argument)) : std::nullopt;
                         });
}

Text formatMessageList(TextView pattern, FormatArguments arguments)
{
    // Each insert receives the full list, which lets a pattern repeat or reorder its arguments.
    return expandPattern(pattern, [&](TextView& rest) { return expandInsert(rest, arguments); });
}

}  // namespace os
