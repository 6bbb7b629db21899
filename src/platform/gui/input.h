#pragma once

#include "platform/gui/geometry.h"

#include <memory>

namespace gui
{

enum class MouseButton
{
    None,
    Left,
    Right,
    Middle
};

struct Modifiers
{
    bool control = false;
    bool shift = false;
    bool alt = false;
};

struct MouseEvent
{
    Point position;                          // in the window's client area
    MouseButton button = MouseButton::None;  // the one that changed; for a move, the one held down
    Modifiers modifiers = {};
};

inline constexpr int wheelNotch = 120;

struct WheelEvent
{
    Point position;
    int delta = 0;  // wheelNotch for one notch away from the user
    Modifiers modifiers = {};
};

enum class Key
{
    Other,
    Character,
    Enter,
    Escape,
    Tab,
    Backspace,
    Delete,
    Insert,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    F1,
    F2
};

struct KeyEvent
{
    Key key = Key::Other;
    char16_t character = 0;  // for Key::Character; letters are in upper case
    Modifiers modifiers = {};
};

Point cursorPosition();  // on the screen
bool isButtonDown(MouseButton button);
Modifiers currentModifiers();

// Lets the user stop a long loop with the Escape key. While it lives, that key reaches no window.
class EscapeWatch
{
public:
    EscapeWatch();
    EscapeWatch(const EscapeWatch&) = delete;
    EscapeWatch& operator=(const EscapeWatch&) = delete;
    ~EscapeWatch();

    // Cheap enough to ask at every step. No other input is delivered meanwhile.
    bool wasPressed();

private:
    class Filter;
    std::unique_ptr<Filter> m_filter;
};

}  // namespace gui
