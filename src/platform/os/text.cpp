#include "platform/os/text.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>

namespace os
{
namespace
{

constexpr char16_t firstNonAscii = 0x80;

bool ignores(Ignore set, Ignore difference)
{
    return (static_cast<unsigned>(set) & static_cast<unsigned>(difference)) != 0;
}

bool isNonSpacingMark(char16_t unit)
{
    return u_charType(unit) == U_NON_SPACING_MARK;
}

// The base of a character that decomposes into one letter and its accents.
char16_t withoutAccents(char16_t unit)
{
    if (unit < firstNonAscii)
        return unit;

    UErrorCode status = U_ZERO_ERROR;
    std::array<char16_t, 8> parts{};
    const int count =
        unorm2_getDecomposition(unorm2_getNFDInstance(&status), unit, parts.data(), parts.size(), &status);
    if (U_FAILURE(status) || count < 2)
        return unit;
    return std::all_of(parts.begin() + 1, parts.begin() + count, isNonSpacingMark) ? parts[0] : unit;
}

const UCollator* frenchCollator()
{
    // Never closed: a thread may still compare while the process ends.
    static const UCollator* const collator = []
    {
        UErrorCode status = U_ZERO_ERROR;
        return ucol_open("fr", &status);
    }();
    return collator;
}

constexpr char16_t upperAscii(char16_t unit)
{
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

// Four ASCII units side by side, each of 16 bits: those from 'a' to 'z' lose 0x20. A unit's lane gets its top bit
// from the first sum when it is 'a' or past it, and from the second when it is past 'z'.
constexpr std::uint64_t upperAsciiUnits(std::uint64_t units)
{
    constexpr std::uint64_t lanes = 0x0001000100010001;
    const std::uint64_t fromA = units + lanes * (0x80 - u'a');
    const std::uint64_t pastZ = units + lanes * (0x80 - u'z' - 1);
    const std::uint64_t lower = fromA & ~pastZ & (lanes * 0x80);
    return units - (lower >> 2);
}

// Up to four units folded one by one, the rest left as zeros, side by side as the hash reads them. Out of line, so
// that the hash of ASCII needs no more registers than its own.
[[gnu::noinline]] std::uint64_t foldedChunk(const char16_t* units, std::size_t count, Ignore ignore)
{
    std::array<char16_t, 4> folded{};
    for (std::size_t i = 0; i < count; ++i)
        folded[i] = os::fold(units[i], ignore);
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, folded.data(), sizeof chunk);
    return chunk;
}

template <class Function>
Text mapUnits(TextView text, Function map)
{
    Text result(text);
    for (char16_t& unit : result)
        unit = map(unit);
    return result;
}

template <class Number>
struct NumberAtStart
{
    Number value{};
    std::errc error{};
    bool isWholeText = false;
};

template <class Number, class... Options>
NumberAtStart<Number> readNumber(TextView text, Options... options)
{
    if (text.starts_with(u'+') && !text.starts_with(u"+-"))
        text.remove_prefix(1);
    const std::string bytes = toUtf8(text);

    NumberAtStart<Number> number;
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), number.value, options...);
    number.error = error;
    number.isWholeText = error == std::errc() && end == bytes.data() + bytes.size();
    return number;
}

}  // namespace

char16_t toUpper(char16_t unit)
{
    if (unit < firstNonAscii)
        return upperAscii(unit);
    return static_cast<char16_t>(u_toupper(unit));
}

char16_t toLower(char16_t unit)
{
    return static_cast<char16_t>(u_tolower(unit));
}

Text toUpper(TextView text)
{
    return mapUnits(text, [](char16_t unit) { return toUpper(unit); });
}

Text toLower(TextView text)
{
    return mapUnits(text, [](char16_t unit) { return toLower(unit); });
}

bool isSpace(char16_t unit)
{
    return u_isUWhiteSpace(unit);
}

bool isLetter(char16_t unit)
{
    return u_isalpha(unit);
}

bool isLetterOrDigit(char16_t unit)
{
    return u_isalnum(unit);
}

bool isIdentifierPart(char16_t unit)
{
    return (U_GET_GC_MASK(unit) & (U_GC_L_MASK | U_GC_ND_MASK | U_GC_MN_MASK | U_GC_MC_MASK | U_GC_PC_MASK)) != 0;
}

TextView trimmed(TextView text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

char16_t fold(char16_t unit, Ignore ignore)
{
    if (unit < firstNonAscii)  // most names: no accent to look up
        return ignores(ignore, Ignore::Case) ? toUpper(unit) : unit;
    if (ignores(ignore, Ignore::Accents))
        unit = withoutAccents(unit);
    return ignores(ignore, Ignore::Case) ? toUpper(unit) : unit;
}

Text composed(TextView text)
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status) || unorm2_isNormalized(nfc, text.data(), static_cast<int32_t>(text.size()), &status))
        return Text(text);
    status = U_ZERO_ERROR;
    // A few characters are written longer composed than as they came, and none more than three times.
    Text result(text.size() * 3, u'\0');
    const int32_t length = unorm2_normalize(nfc, text.data(), static_cast<int32_t>(text.size()), result.data(),
                                            static_cast<int32_t>(result.size()), &status);
    if (U_FAILURE(status))
        return Text(text);
    result.resize(static_cast<std::size_t>(length));
    return result;
}

Text visibleForm(TextView text)
{
    Text result;
    result.reserve(text.size());
    for (std::size_t index = 0; index < text.size();)
    {
        const std::size_t start = index;
        UChar32 codePoint = 0;
        U16_NEXT(text.data(), index, text.size(), codePoint);
        if (u_charType(codePoint) == U_FORMAT_CHAR ||
            u_hasBinaryProperty(codePoint, UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
            continue;
        // The blank Braille pattern is drawn as a space, and is one to whoever reads the name.
        constexpr UChar32 blankBraillePattern = 0x2800;
        if (u_charType(codePoint) == U_SPACE_SEPARATOR || codePoint == blankBraillePattern)
            result += u' ';
        else
            result.append(text.substr(start, index - start));
    }
    return result;
}

Text fold(TextView text, Ignore ignore)
{
    return mapUnits(text, [ignore](char16_t unit) { return fold(unit, ignore); });
}

bool equal(TextView a, TextView b, Ignore ignore)
{
    if (a.size() != b.size())
        return false;
    const bool caseBlind = ignores(ignore, Ignore::Case);
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        const char16_t x = a[i];
        const char16_t y = b[i];
        if (x == y)
            continue;
        // Two different ASCII units are the same letter in two cases, or differ whatever is ignored.
        if ((x | y) < firstNonAscii ? !caseBlind || upperAscii(x) != upperAscii(y) : fold(x, ignore) != fold(y, ignore))
            return false;
    }
    return true;
}

std::size_t hash(TextView text, Ignore ignore)
{
    // Four units at a time. A chunk of ASCII, most names, is folded at once; any other is folded unit by unit.
    constexpr std::size_t chunkSize = 4;
    const bool caseBlind = ignores(ignore, Ignore::Case);
    std::uint64_t state = text.size();
    const auto add = [&](std::uint64_t chunk, const char16_t* units, std::size_t count)
    {
        if ((chunk & 0xFF80FF80FF80FF80) != 0)
            chunk = foldedChunk(units, count, ignore);
        else if (caseBlind)
            chunk = upperAsciiUnits(chunk);
        state = (state ^ chunk) * 0x9E3779B97F4A7C15;
        state ^= state >> 29;
    };
    std::size_t start = 0;
    for (std::uint64_t chunk = 0; start + chunkSize <= text.size(); start += chunkSize)
    {
        std::memcpy(&chunk, text.data() + start, sizeof chunk);
        add(chunk, text.data() + start, chunkSize);
    }
    if (const std::size_t rest = text.size() - start; rest > 0)
    {
        std::array<char16_t, chunkSize> units{};
        switch (rest)  // a few units: not worth a call
        {
        case 3:
            units[2] = text[start + 2];
            [[fallthrough]];
        case 2:
            units[1] = text[start + 1];
            [[fallthrough]];
        default:
            units[0] = text[start];
        }
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, units.data(), sizeof chunk);
        add(chunk, text.data() + start, rest);
    }
    return state;
}

int compare(TextView a, TextView b, Ignore ignore)
{
    if (equal(a, b, ignore))
        return 0;

    const Text foldedA = fold(a, ignore);
    const Text foldedB = fold(b, ignore);
    const UCollationResult order = ucol_strcoll(frenchCollator(), foldedA.data(), static_cast<int32_t>(foldedA.size()),
                                                foldedB.data(), static_cast<int32_t>(foldedB.size()));
    // The collator overlooks some differences, such as control characters, that the fold keeps.
    if (order == UCOL_EQUAL)
        return foldedA < foldedB ? -1 : 1;
    return order == UCOL_LESS ? -1 : 1;
}

std::optional<std::int64_t> parseInteger(TextView text, int base)
{
    const auto number = readNumber<std::int64_t>(text, base);
    return number.isWholeText ? std::optional(number.value) : std::nullopt;
}

std::optional<double> parseDouble(TextView text)
{
    // Without a digit it could only be "inf" or "nan", which are names to us.
    if (std::none_of(text.begin(), text.end(), isDigit))
        return std::nullopt;
    const auto number = readNumber<double>(text);
    return number.isWholeText ? std::optional(number.value) : std::nullopt;
}

int leadingInteger(TextView text)
{
    text = trimmed(text);
    const auto number = readNumber<int>(text);
    if (number.error == std::errc::result_out_of_range)
        return text.starts_with(u'-') ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return number.value;
}

double leadingDouble(TextView text)
{
    text = trimmed(text);
    const std::size_t start = text.find_first_not_of(u"+-.");
    if (start == TextView::npos || !isDigit(text[start]))
        return 0;
    return readNumber<double>(text).value;
}

Text toText(std::int64_t number)
{
    const std::string digits = std::to_string(number);
    return Text(digits.begin(), digits.end());
}

}  // namespace os
