#pragma once

#include "platform/gui/geometry.h"

#include <cstdint>
#include <vector>

namespace gui
{

// Designates any window or control of the program without owning it. A handle may outlive its window: it is then
// no longer alive, its questions answer false or empty and its orders do nothing.
class WindowHandle
{
public:
    constexpr WindowHandle() = default;
    constexpr explicit WindowHandle(std::int64_t id) : m_id(id) {}

    constexpr std::int64_t id() const { return m_id; }
    constexpr explicit operator bool() const { return m_id != 0; }
    friend constexpr bool operator==(WindowHandle, WindowHandle) = default;

    bool isAlive() const;
    bool isVisible() const;
    // False also while a modal window stands over it.
    bool isEnabled() const;
    bool hasFocus() const;

    Size clientSize() const;
    // In its client area, where its visible labels (their text), buttons and fields lie: what a window laid over it
    // must leave in view. Lists and trees count by their headings and the rows that they show.
    std::vector<Rect> readableParts() const;
    Point toScreen(Point client) const;
    Point fromScreen(Point screen) const;
    // The window system's name for its top-level window, which another program may stand over; 0 before it shows.
    std::uint64_t systemId() const;

    void setFocus() const;
    // Brings its window to the front, with the keys, as a click on it would.
    void activate() const;
    // Shows it, and whatever hidden pane it lies in.
    void reveal() const;
    // Paints at once, for work that is about to keep the event loop waiting.
    void repaintNow() const;

private:
    std::int64_t m_id = 0;
};

// Null when the program runs without one.
WindowHandle mainWindow();
void setMainWindow(WindowHandle window);

}  // namespace gui
