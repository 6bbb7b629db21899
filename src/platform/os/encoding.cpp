/*
 * Converts UTF-16 text to and from UTF-8, other code pages and raw little-endian bytes. All but
 * the raw bytes goes through ICU: the conversions reserve room for the longest result, convert in
 * one call and trim to the length reported, or to nothing on failure. An unknown code page also
 * gives an empty result, so callers cannot tell it from empty input.
 */
#include "platform/os/file.h"
#include "platform/os/text.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

namespace os
{
namespace
{

constexpr UChar32 replacementCharacter = 0xFFFD;

// Tries two spellings, such as "windows-1252" and then "cp1252". The result is null when ICU knows
// neither, which callers must check before using it.
icu::LocalUConverterPointer openConverter(unsigned codePage)
{
    // ICU's table for 1252 maps the five undefined bytes to themselves, which stored texts rely on.
    for (const char* prefix : {"windows-", "cp"})
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::LocalUConverterPointer converter(ucnv_open((prefix + std::to_string(codePage)).c_str(), &status));
        if (U_SUCCESS(status))
        {
            // Characters that the page lacks come out as "?" and not as the converter's own
            // substitute, often the control byte 0x1A.
            ucnv_setSubstString(converter.getAlias(), u"?", 1, &status);
            return converter;
        }
    }
    return icu::LocalUConverterPointer();
}

template <class Sequence>
int32_t lengthOf(const Sequence& sequence)
{
    return static_cast<int32_t>(sequence.size());
}

}  // namespace

std::string toUtf8(TextView text)
{
    // The euro sign is one unit and three bytes; a surrogate pair is two units but only four
    // bytes, well within the six reserved.
    constexpr std::size_t maxBytesPerUnit = 3;
    std::string bytes(text.size() * maxBytesPerUnit, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(bytes.data(), lengthOf(bytes), &length, text.data(), lengthOf(text), replacementCharacter,
                       nullptr, &status);
    // A result that fills the buffer exactly leaves no room for a terminator; ICU reports that as
    // a warning, which U_SUCCESS accepts.
    bytes.resize(U_SUCCESS(status) ? length : 0);
    return bytes;
}

Text fromUtf8(std::string_view bytes)
{
    bool replaced = false;
    return fromUtf8(bytes, replaced);
}

Text fromUtf8(std::string_view bytes, bool& replaced)
{
    // UTF-8 never yields more units than it has bytes: four bytes make at most a surrogate pair.
    Text text(bytes.size(), u'\0');
    int32_t length = 0;
    int32_t substitutions = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(text.data(), lengthOf(text), &length, bytes.data(), lengthOf(bytes), replacementCharacter,
                         &substitutions, &status);
    text.resize(U_SUCCESS(status) ? length : 0);
    // Counts malformed input only; a U+FFFD that was properly encoded in the bytes does not set
    // it.
    replaced = substitutions > 0;
    return text;
}

bool isValidUtf8(std::string_view bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    // Only measures, with no buffer, so valid text normally ends in an overflow status. That is
    // why the one status for invalid characters is tested, and not success.
    u_strFromUTF8(nullptr, 0, nullptr, bytes.data(), lengthOf(bytes), &status);
    return status != U_INVALID_CHAR_FOUND;
}

std::string toCodePage(TextView text, unsigned codePage)
{
    if (codePage == codePageUtf8)
        return toUtf8(text);
    const icu::LocalUConverterPointer converter = openConverter(codePage);
    if (converter.isNull())
        return {};

    // ICU's macro adds room for ten more characters: five units at one byte each reserve 15 bytes.
    std::string bytes(UCNV_GET_MAX_BYTES_FOR_STRING(text.size(), ucnv_getMaxCharSize(converter.getAlias())), '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_fromUChars(converter.getAlias(), bytes.data(), lengthOf(bytes), text.data(), lengthOf(text), &status);
    bytes.resize(U_SUCCESS(status) ? length : 0);
    return bytes;
}

Text fromCodePage(std::string_view bytes, unsigned codePage)
{
    if (codePage == codePageUtf8)
        return fromUtf8(bytes);
    const icu::LocalUConverterPointer converter = openConverter(codePage);
    if (converter.isNull())
        return {};

    constexpr std::size_t maxUnitsPerByte = 2;
    Text text(bytes.size() * maxUnitsPerByte, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_toUChars(converter.getAlias(), text.data(), lengthOf(text), bytes.data(), lengthOf(bytes), &status);
    text.resize(U_SUCCESS(status) ? length : 0);
    return text;
}

Bytes toUtf16Bytes(TextView text)
{
    Bytes bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text)
    {
        // Low byte first, with no byte order mark: U+20AC is stored as AC 20.
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

Text fromUtf16Bytes(ByteView bytes)
{
    // An odd last byte is dropped: five bytes give two units. A byte order mark is kept as an
    // ordinary unit.
    Text text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return text;
}

}  // namespace os
