#pragma once

#include <cstdint>

namespace gui
{

struct Color
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;

    // From 0xRRGGBB, as colours are written in a style sheet.
    static constexpr Color fromRgb(std::uint32_t rgb)
    {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb)};
    }
    // From and to 0x00BBGGRR, the form that files store and that the window engine takes.
    static constexpr Color fromWord(std::uint32_t word)
    {
        const Color swapped = fromRgb(word);
        return {swapped.blue, swapped.green, swapped.red};
    }
    constexpr std::uint32_t toWord() const { return std::uint32_t{blue} << 16 | std::uint32_t{green} << 8 | red; }

    constexpr Color withAlpha(std::uint8_t opacity) const { return {red, green, blue, opacity}; }
    constexpr bool isOpaque() const { return alpha == 255; }

    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color black = Color::fromRgb(0x000000);
inline constexpr Color white = Color::fromRgb(0xFFFFFF);
inline constexpr Color red = Color::fromRgb(0xFF0000);
inline constexpr Color transparent = black.withAlpha(0);

// The colours of the desktop's current palette, light or dark.
enum class SystemColor
{
    Face,
    FaceText,
    Light,
    Shadow,
    DarkShadow,
    Base,  // the background of a document
    Text,
    GreyText,
    Selection,
    SelectionText,
    Error  // a red that can be read on Face and on Base
};

Color systemColor(SystemColor which);
bool isDarkPalette();

}  // namespace gui
