#pragma once

// platform/os is the thin layer over the C library and ICU: text, files, processes, threads and time.
// Nothing in it depends on the process locale or needs a display.
//
// This header holds the text types, encodings, character classes and comparison. See also format.h.

#include "platform/os/format.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using Text = std::u16string;
using TextView = std::u16string_view;

namespace os
{

// A lone surrogate, or a malformed byte sequence, becomes U+FFFD.
std::string toUtf8(TextView text);
Text fromUtf8(std::string_view bytes);
// The same, and says whether anything was replaced.
Text fromUtf8(std::string_view bytes, bool& replaced);
bool isValidUtf8(std::string_view bytes);

constexpr unsigned codePage1252 = 1252;
constexpr unsigned codePageUtf8 = 65001;

// A character that the code page lacks becomes '?'. An unknown code page gives an empty result.
std::string toCodePage(TextView text, unsigned codePage);
Text fromCodePage(std::string_view bytes, unsigned codePage);

// Case mappings give one unit for one unit, so positions in the text stay valid.
char16_t toUpper(char16_t unit);
char16_t toLower(char16_t unit);
Text toUpper(TextView text);
Text toLower(TextView text);

bool isSpace(char16_t unit);
bool isLetter(char16_t unit);
bool isLetterOrDigit(char16_t unit);
bool isIdentifierPart(char16_t unit);  // letters, digits, combining marks and connectors such as '_'
constexpr bool isDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

TextView trimmed(TextView text);  // without the white space at both ends

// The differences that a comparison overlooks.
enum class Ignore : unsigned
{
    Nothing = 0,
    Case = 1,
    Accents = 2,
    CaseAndAccents = 3,
};

// Each letter and its accents in one character where Unicode has one (NFC): a name typed with separate accents is
// then the same name as one typed with composed letters.
Text composed(TextView text);

// Without what no reader can see (format characters such as U+00AD or U+FEFF, variation selectors, the combining
// grapheme joiner and the rest that Unicode says may be ignored), and with every kind of space as a plain one: two
// names that look the same are then the same text.
Text visibleForm(TextView text);

// Upper-cases and/or strips accents, one unit for one unit.
char16_t fold(char16_t unit, Ignore ignore);
Text fold(TextView text, Ignore ignore);

// Two texts are equal exactly when their folded forms are, so these three always agree.
bool equal(TextView a, TextView b, Ignore ignore);
std::size_t hash(TextView text, Ignore ignore);
int compare(TextView a, TextView b, Ignore ignore);  // French dictionary order: -1, 0 or 1

// The whole text must be a number, with an optional sign; the decimal separator is '.'.
std::optional<std::int64_t> parseInteger(TextView text, int base = 10);
std::optional<double> parseDouble(TextView text);

// The number that the text starts with, after any white space; 0 when there is none. An integer saturates.
int leadingInteger(TextView text);
double leadingDouble(TextView text);

Text toText(std::int64_t number);

}  // namespace os
