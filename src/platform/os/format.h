#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace os
{

// One argument of a format. It knows its own type, so a wrong or missing conversion letter cannot crash:
// a text is always written as a text, a number as a number. It borrows the text it is given.
struct FormatArgument
{
    enum class Kind
    {
        Signed,
        Unsigned,
        Real,
        Character,
        Utf16,
        Utf8,
    };

    template <std::integral T>
    FormatArgument(T value)
        : kind(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned), bits(static_cast<std::uint64_t>(value)),
          size(sizeof(T))
    {
    }
    template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    FormatArgument(T value) : FormatArgument(static_cast<std::underlying_type_t<T>>(value))
    {
    }
    FormatArgument(double value) : kind(Kind::Real), real(value) {}
    FormatArgument(char16_t value) : kind(Kind::Character), bits(value) {}
    FormatArgument(std::u16string_view value) : kind(Kind::Utf16), utf16(value) {}
    FormatArgument(const std::u16string& value) : kind(Kind::Utf16), utf16(value) {}
    FormatArgument(const char16_t* value) : kind(Kind::Utf16), utf16(value ? value : u"") {}
    FormatArgument(const std::string& value) : kind(Kind::Utf8), utf8(value) {}
    FormatArgument(const char* value) : kind(Kind::Utf8), utf8(value ? value : "") {}

    Kind kind;
    std::uint64_t bits = 0;
    unsigned size = sizeof(std::uint64_t);
    double real = 0;
    std::u16string_view utf16;
    std::string_view utf8;
};

using FormatArguments = std::initializer_list<FormatArgument>;

std::u16string formatList(std::u16string_view pattern, FormatArguments arguments);
std::u16string formatMessageList(std::u16string_view pattern, FormatArguments arguments);

// In the manner of printf: flags, width, precision and the letters s c d i u o x X p e f g.
// Size prefixes (h, l, ll, I32, I64) are accepted and needless. A conversion without an argument stays as written.
template <class... Arguments>
std::u16string format(std::u16string_view pattern, const Arguments&... arguments)
{
    return formatList(pattern, {FormatArgument(arguments)...});
}

// Numbered inserts, in any order and any number of times: "%1", "%1!s!", "%2!03d!". "%%" is '%', "%n" a line break.
// An insert without an argument stays as written.
template <class... Arguments>
std::u16string formatMessage(std::u16string_view pattern, const Arguments&... arguments)
{
    return formatMessageList(pattern, {FormatArgument(arguments)...});
}

}  // namespace os
