#pragma once

#include "platform/gui/geometry.h"
#include "platform/os/text.h"

namespace gui
{

// The default value is the desktop's font.
struct Font
{
    Text family = {};   // empty: the desktop's
    int pixelSize = 0;  // height of the em square; 0: the desktop's
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const Font&, const Font&) = default;
};

enum class Align
{
    Start,
    Center,
    End
};

// What becomes of a line that is wider than its rectangle.
enum class Overflow
{
    Clip,
    Wrap,
    ElideEnd,
    ElideMiddle
};

// Line breaks (LF or CR LF) and tabs are honoured; an ampersand is an ordinary character.
struct TextFormat
{
    Align horizontal = Align::Start;
    Align vertical = Align::Start;
    Overflow overflow = Overflow::Clip;
};

// Measuring needs no window and no display, and does not depend on the scale at which the text is later drawn.
Size measureText(const Font& font, TextView text);
Size measureWrappedText(const Font& font, TextView text, int width);
int lineHeight(const Font& font);

// One line, shortened with a final ellipsis when it is wider than width.
Text elideText(const Font& font, TextView text, int width);

}  // namespace gui
