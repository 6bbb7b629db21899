/*
 * Converts colours and fonts between the program's types and Qt's, and answers system colours from
 * the application's current palette. What depends on the default font or the palette calls
 * ensureApplication first; the plain colour conversions need no application. Palettes are read
 * afresh at each call, so a change of theme shows in the next answer.
 */
#include "platform/gui/qt/bridge.h"

#include "platform/gui/application.h"

#include <QApplication>
#include <QPalette>

namespace gui
{

QColor toQt(Color color)
{
    return {color.red, color.green, color.blue, color.alpha};
}

Color fromQt(const QColor& color)
{
    // QColor::rgb() reports full opacity whatever the colour's own, so the alpha is carried over
    // separately.
    return Color::fromRgb(color.rgb()).withAlpha(static_cast<std::uint8_t>(color.alpha()));
}

QFont toQt(const Font& font)
{
    ensureApplication();
    // The application's font is the starting point: an empty family or a pixel size of 0 or less
    // leaves its value in place.
    QFont native = QApplication::font();
    if (!font.family.empty())
        native.setFamily(toQt(font.family));
    if (font.pixelSize > 0)
        native.setPixelSize(font.pixelSize);
    native.setBold(font.bold);
    native.setItalic(font.italic);
    native.setUnderline(font.underline);
    // Hinted widths change with the scale; a text that fits its box must fit it at any zoom.
    native.setHintingPreference(QFont::PreferNoHinting);
    return native;
}

bool isDarkPalette()
{
    ensureApplication();
    const QPalette palette = QApplication::palette();
    // Dark means that the background is darker than its text: lightness 50 under 240 is dark, and
    // equal values are not.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

Color systemColor(SystemColor which)
{
    ensureApplication();
    const QPalette palette = QApplication::palette();
    switch (which)
    {
    case SystemColor::Face:
        return fromQt(palette.color(QPalette::Window));
    case SystemColor::FaceText:
        return fromQt(palette.color(QPalette::WindowText));
    case SystemColor::Light:
        return fromQt(palette.color(QPalette::Light));
    case SystemColor::Shadow:
        return fromQt(palette.color(QPalette::Dark));
    case SystemColor::DarkShadow:
        return fromQt(palette.color(QPalette::Shadow));
    case SystemColor::Base:
        return fromQt(palette.color(QPalette::Base));
    case SystemColor::Text:
        return fromQt(palette.color(QPalette::Text));
    case SystemColor::GreyText:
        return fromQt(palette.color(QPalette::Disabled, QPalette::Text));
    case SystemColor::Selection:
        // The Active group is named outright, so the colour does not depend on the palette's
        // current group.
        return fromQt(palette.color(QPalette::Active, QPalette::Highlight));
    case SystemColor::SelectionText:
        return fromQt(palette.color(QPalette::Active, QPalette::HighlightedText));
    case SystemColor::Error:
        return Color::fromRgb(isDarkPalette() ? 0xFF8A80 : 0xC62828);
    }
    return black;
}

}  // namespace gui
