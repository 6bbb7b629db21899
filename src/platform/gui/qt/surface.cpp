/*
 * Connects a Qt scroll area to a Window: native events come in, are translated and reach the
 * window's handlers. Events of the frame (keys, focus, visibility) pass through event(), those of
 * the viewport (painting, mouse, wheel, drag) through viewportEvent(). A handler that answers true
 * ends the matter; otherwise Qt's base class handles the event as well. The window may let go of
 * its surface from inside a handler, so orphan() cuts the link at once and puts off deletion while
 * an event is being delivered.
 */
#include "platform/gui/qt/surface.h"

#include "platform/gui/qt/bridge.h"

#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolTip>
#include <QtGui/qevent.h>

namespace gui
{
namespace
{

// True while any window is handling an event: a surface up the call stack may then still be in use.
bool delivering = false;

MouseButton firstOf(Qt::MouseButtons buttons)
{
    // With several buttons down, the left one wins, then the right one. A single button converts
    // to a set of one.
    return buttons.testFlag(Qt::LeftButton)     ? MouseButton::Left
           : buttons.testFlag(Qt::RightButton)  ? MouseButton::Right
           : buttons.testFlag(Qt::MiddleButton) ? MouseButton::Middle
                                                : MouseButton::None;
}

KeyEvent translate(const QKeyEvent& event)
{
    static const QHash<int, Key> named = {{Qt::Key_Return, Key::Enter},
                                          {Qt::Key_Enter, Key::Enter},
                                          {Qt::Key_Escape, Key::Escape},
                                          {Qt::Key_Tab, Key::Tab},
                                          {Qt::Key_Backtab, Key::Tab},  // with Shift
                                          {Qt::Key_Backspace, Key::Backspace},
                                          {Qt::Key_Delete, Key::Delete},
                                          {Qt::Key_Insert, Key::Insert},
                                          {Qt::Key_Left, Key::Left},
                                          {Qt::Key_Right, Key::Right},
                                          {Qt::Key_Up, Key::Up},
                                          {Qt::Key_Down, Key::Down},
                                          {Qt::Key_Home, Key::Home},
                                          {Qt::Key_End, Key::End},
                                          {Qt::Key_PageUp, Key::PageUp},
                                          {Qt::Key_PageDown, Key::PageDown},
                                          {Qt::Key_F1, Key::F1},
                                          {Qt::Key_F2, Key::F2}};

    const Modifiers modifiers = fromQt(event.modifiers());
    // The code of a key that writes a character is that character.
    if (event.key() > 0 && event.key() <= std::numeric_limits<char16_t>::max())
        return {Key::Character, static_cast<char16_t>(event.key()), modifiers};
    return {named.value(event.key(), Key::Other), 0, modifiers};
}

}  // namespace

Surface::Surface(Window& window) : m_window(&window)
{
    setFrameShape(QFrame::NoFrame);
    // Without tracking, moves would arrive only while a button is down.
    viewport()->setMouseTracking(true);
}

void Surface::orphan()
{
    // Cleared before hide(), whose Hide event would otherwise still reach the window. The surface
    // must come from new, and the caller must not use it afterwards.
    m_window = nullptr;
    hide();
    if (delivering)
        deleteLater();
    else
        delete this;
}

void Surface::setKind(QWidget* parent, WindowKind kind)
{
    const bool passive = kind == WindowKind::Overlay || kind == WindowKind::Popup;
    // The old parent must stop reporting its resizes here before the surface moves to another one.
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    // A popup becomes a top-level window that floats above the others; the other kinds become
    // plain children of the parent.
    setParent(parent, kind == WindowKind::Popup ? Qt::ToolTip | Qt::FramelessWindowHint : Qt::WindowFlags());
    setAttribute(Qt::WA_ShowWithoutActivating, passive);
    // The mouse reaches what lies beneath an overlay.
    setAttribute(Qt::WA_TransparentForMouseEvents, kind == WindowKind::Overlay);
    viewport()->setAutoFillBackground(kind != WindowKind::Overlay);
    // What lies under an overlay shows through it, faded or not: nothing of its own is drawn first.
    for (QWidget* layer : {static_cast<QWidget*>(this), viewport()})
    {
        layer->setAttribute(Qt::WA_NoSystemBackground, kind == WindowKind::Overlay);
        layer->setAttribute(Qt::WA_TranslucentBackground, kind == WindowKind::Overlay);
    }
    setFocusPolicy(passive ? Qt::NoFocus : Qt::StrongFocus);

    // Without a parent there is nothing to fill, and eventFilter leaves the geometry alone.
    m_fillsParent = parent && kind == WindowKind::Filling;
    if (m_fillsParent)
    {
        parent->installEventFilter(this);
        setGeometry(parent->contentsRect());
    }
    // Explicitly hidden, the surface does not appear along with its parent; it has to be shown on
    // its own.
    hide();
}

void Surface::showScrollState(Orientation bar, const ScrollRange& range, int position)
{
    // Changing the bars calls scrollContentsBy, which would report the window's own position back
    // to it.
    const QScopedValueRollback setting(m_settingBars, true);
    QScrollBar* native = bar == Orientation::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    // The range comes before the value, which Qt limits to it: going from 0..100 to 0..500, a
    // position of 300 set first would end up as 100.
    native->setRange(range.minimum, range.maximum);
    native->setPageStep(range.page);
    native->setSingleStep(range.line);
    native->setValue(position);
}

void Surface::scrollContentsBy(int, int)
{
    // A scroll bar is a widget of its own, and its events do not pass through event(), so the flag
    // is raised here too.
    const QScopedValueRollback busy(delivering, true);
    // The distances are ignored: the window gets the absolute position of both bars.
    if (m_window && !m_settingBars)
        m_window->setScrollPosition({horizontalScrollBar()->value(), verticalScrollBar()->value()});
}

bool Surface::eventFilter(QObject* watched, QEvent* event)
{
    if (m_fillsParent && watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->contentsRect());
    return QAbstractScrollArea::eventFilter(watched, event);
}

bool Surface::event(QEvent* event)
{
    // The rollback restores the previous value, not false, so a nested event leaves the flag
    // raised until the outermost one is done. A surface orphaned by a handler thus still exists
    // for the base class call below.
    const QScopedValueRollback busy(delivering, true);
    return (m_window && deliverToFrame(*event)) || QAbstractScrollArea::event(event);
}

bool Surface::viewportEvent(QEvent* event)
{
    const QScopedValueRollback busy(delivering, true);
    return (m_window && deliverToClient(*event)) || QAbstractScrollArea::viewportEvent(event);
}

bool Surface::deliverToFrame(QEvent& event)
{
    switch (event.type())
    {
    case QEvent::KeyPress:
        return m_window->onKeyDown(translate(static_cast<QKeyEvent&>(event)));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        m_window->onFocusChanged(event.type() == QEvent::FocusIn);
        // Qt still has to do its own work on a focus change.
        return false;
    case QEvent::Show:
    case QEvent::Hide:
        m_window->onVisibilityChanged(event.type() == QEvent::Show);
        return false;
    case QEvent::ContextMenu:
        // A request by mouse comes through the viewport, with its position; one by keyboard has no
        // useful position, so the menu opens at the centre of the client area.
        if (static_cast<QContextMenuEvent&>(event).reason() != QContextMenuEvent::Keyboard)
            return false;
        m_window->onContextMenu(m_window->clientRect().center());
        return true;
    default:
        return false;
    }
}

bool Surface::deliverToClient(QEvent& event)
{
    switch (event.type())
    {
    case QEvent::Paint:
        paint(static_cast<QPaintEvent&>(event).rect());
        return true;
    case QEvent::Resize:
        // The viewport's size leaves out the scroll bars, so it is the area the window can draw
        // on.
        m_window->onResize(fromQt(viewport()->size()));
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return deliverMouse(static_cast<QMouseEvent&>(event));
    case QEvent::Leave:
        m_window->onMouseLeave();
        return false;
    case QEvent::Wheel:
    {
        const auto& wheel = static_cast<QWheelEvent&>(event);
        // The delta is in eighths of a degree: a notch of an ordinary wheel gives 120, positive
        // when turned away from the user.
        return m_window->onWheel(
            {fromQt(wheel.position().toPoint()), wheel.angleDelta().y(), fromQt(wheel.modifiers())});
    }
    case QEvent::ContextMenu:
        m_window->onContextMenu(fromQt(static_cast<QContextMenuEvent&>(event).pos()));
        return true;
    case QEvent::ToolTip:
        showTooltipFor(static_cast<QHelpEvent&>(event));
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return deliverDrag(static_cast<QDropEvent&>(event));
    case QEvent::DragLeave:
        m_window->onDragLeave();
        return true;
    default:
        return false;
    }
}

bool Surface::deliverMouse(const QMouseEvent& event)
{
    const bool moved = event.type() == QEvent::MouseMove;
    // A move has no button of its own, so the buttons held down are taken instead.
    const MouseEvent mouse{fromQt(event.position().toPoint()), firstOf(moved ? event.buttons() : event.button()),
                           fromQt(event.modifiers())};
    if (moved)
        m_window->onMouseMove(mouse);
    else if (event.type() == QEvent::MouseButtonPress)
        m_window->onMouseDown(mouse);
    else if (event.type() == QEvent::MouseButtonRelease)
        m_window->onMouseUp(mouse);
    else
        m_window->onDoubleClick(mouse);
    return true;
}

bool Surface::deliverDrag(QDropEvent& event)
{
    const DataPackage data = fromMimeData(*event.mimeData());
    const MouseEvent mouse{fromQt(event.position().toPoint()), firstOf(event.buttons()), fromQt(event.modifiers())};
    // Entering counts as the first onDragOver; the event classes for entering and moving derive
    // from QDropEvent, which makes the shared cast valid.
    const DropEffect effect =
        event.type() == QEvent::Drop ? m_window->onDrop(data, mouse) : m_window->onDragOver(data, mouse);
    // The cast needs the values of DropEffect to equal those of Qt::DropAction.
    event.setDropAction(static_cast<Qt::DropAction>(effect));
    // A refused entry would be final, whereas the window may accept the data a little further on.
    event.setAccepted(effect != DropEffect::None || event.type() == QEvent::DragEnter);
    return true;
}

void Surface::paint(const QRect& dirty)
{
    // Both painters end with this call, so the window must not keep the one it is given. Qt allows
    // painting on the viewport only during its paint event.
    QPainter native(viewport());
    Painter painter(native);
    m_window->onPaint(painter, fromQt(dirty));
}

void Surface::showTooltipFor(const QHelpEvent& event)
{
    constexpr int reach = 6;
    const Text text = m_window->tooltipAt(fromQt(event.pos()));
    // The tip goes away when the mouse leaves this square: around (50, 40) it starts at (44, 34)
    // and is 12 wide and high. An empty text hides a tip that is showing.
    const QRect around(event.pos() - QPoint(reach, reach), QSize(2 * reach, 2 * reach));
    QToolTip::showText(event.globalPos(), plainTooltip(toQt(text)), viewport(), around);
}

}  // namespace gui
