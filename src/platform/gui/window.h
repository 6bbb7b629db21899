#pragma once

// platform/gui is all that the module knows of the screen: windows that draw themselves, painting, text measuring,
// timers, menus, message boxes, the clipboard. Its headers show nothing of the toolkit; qt/ has the bridges for the
// host, which uses the toolkit directly. Without a display everything still works, off screen.

#include "platform/gui/data_package.h"
#include "platform/gui/input.h"
#include "platform/gui/painter.h"
#include "platform/gui/window_handle.h"

#include <memory>

namespace gui
{

enum class Cursor
{
    Arrow,
    Hand,
    OpenHand,
    ClosedHand,
    Cross,
    Move,
    ResizeHorizontal,
    ResizeVertical,
    ResizeDiagonal,
    Forbidden
};

enum class WindowKind
{
    Child,    // a part of its parent, placed with setGeometry
    Filling,  // a child that always covers its parent: a control of a dialog that only holds the place
    Overlay,  // a see-through child that lets the mouse pass
    Popup     // frameless, above its parent, never active; its geometry is in screen coordinates
};

struct ScrollRange
{
    int minimum = 0;
    int maximum = 0;  // the highest position; the bar shows when it is above the minimum
    int page = 0;
    int line = 20;
};

// A window that draws itself: derive from it and override the events of interest.
// It has no native window until create or handle is called, and keeps its size and scroll state without one.
// It may be destroyed from inside one of its own events.
class Window
{
public:
    Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    // Hidden until show. May be called again, to give the window another parent.
    void create(WindowHandle parent, WindowKind kind);
    // For a host that lays the window out itself: see widgetOf in qt/bridge.h.
    WindowHandle handle();

    // Shows it at that place of the screen as a drop-down list, which has the mouse and the keyboard, and returns once
    // it is hidden. A click elsewhere hides it and goes no further.
    void runDropDown(WindowHandle owner, const Rect& screen);

    void show();
    void hide();
    void raise();
    bool isVisible() const;

    Rect geometry() const;  // in the parent's client area
    void setGeometry(const Rect& rect);
    Size clientSize() const;  // without the scroll bars
    Rect clientRect() const { return Rect::of(clientSize()); }
    double pixelRatio() const;
    Point toScreen(Point client) const;
    Point fromScreen(Point screen) const;

    void invalidate();
    void invalidate(const Rect& part);

    void setFocus();
    void setCursor(Cursor cursor);
    void setAcceptsDrops(bool accepts);

    // The bars only keep a position: onPaint shifts its drawing by itself.
    void setScrollRange(Orientation bar, const ScrollRange& range);
    ScrollRange scrollRange(Orientation bar) const;
    Point scrollPosition() const;
    // Kept within the ranges. A change calls onScroll and repaints.
    void setScrollPosition(Point position);

    // Public so that a test can play the user without a native window. Positions are in the client area.
    virtual void onPaint(Painter& painter, const Rect& dirty) = 0;
    virtual void onResize(Size /*client*/) {}
    virtual void onScroll(Point /*position*/) {}
    virtual void onVisibilityChanged(bool /*visible*/) {}
    virtual void onFocusChanged(bool /*focused*/) {}
    virtual void onMouseDown(const MouseEvent&) {}
    virtual void onMouseUp(const MouseEvent&) {}
    virtual void onMouseMove(const MouseEvent&) {}
    virtual void onDoubleClick(const MouseEvent&) {}
    virtual void onMouseLeave() {}
    // From the keyboard, the position is the middle of the window.
    virtual void onContextMenu(Point /*position*/) {}
    // False leaves the event to the scroll bars, then to the parent.
    virtual bool onWheel(const WheelEvent&) { return false; }
    virtual bool onKeyDown(const KeyEvent&) { return false; }
    // Plain text, asked when the mouse rests; empty for none.
    virtual Text tooltipAt(Point /*position*/) { return {}; }
    virtual DropEffect onDragOver(const DataPackage&, const MouseEvent&) { return DropEffect::None; }
    virtual void onDragLeave() {}
    virtual DropEffect onDrop(const DataPackage&, const MouseEvent&) { return DropEffect::None; }

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// On the screen: under the button that the user has just clicked, else at the cursor.
Point dropDownCorner();

// A tooltip shown at the caller's own time. The markup is HTML; escapeMarkup makes any text fit for it.
void showTooltip(Point screen, TextView markup, WindowHandle owner);
void hideTooltip();
// Whether a tooltip is on the screen, whoever showed it: one of a control's own included.
bool isTooltipShown();
Text escapeMarkup(TextView text);

}  // namespace gui
