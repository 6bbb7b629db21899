/*
 * Keeps a window's state apart from its native widget, so that its geometry, scroll ranges and
 * acceptance of drops can be set before there is one. The first call that cannot do without the
 * widget makes it and hands it what was stored; other calls skip it or answer from the stored
 * values. Scrolling goes through setScrollPosition, which clamps, updates the bars and then tells
 * the derived class. The free functions at the end place tooltips and prepare their text.
 */
#include "platform/gui/window.h"

#include "platform/gui/application.h"
#include "platform/gui/qt/bridge.h"
#include "platform/gui/qt/surface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QToolTip>

#include <algorithm>

namespace gui
{
namespace
{

Qt::CursorShape nativeShape(Cursor cursor)
{
    // In the order of Cursor.
    constexpr Qt::CursorShape shapes[] = {
        Qt::ArrowCursor,   Qt::PointingHandCursor, Qt::OpenHandCursor, Qt::ClosedHandCursor, Qt::CrossCursor,
        Qt::SizeAllCursor, Qt::SizeHorCursor,      Qt::SizeVerCursor,  Qt::SizeFDiagCursor,  Qt::ForbiddenCursor};
    // The index is not checked: a new Cursor needs its shape at the same place here.
    // ResizeDiagonal, the ninth, gives SizeFDiagCursor.
    return shapes[static_cast<int>(cursor)];
}

int within(const ScrollRange& range, int position)
{
    // The minimum wins when a range is upside down: 0 to -5 gives 0. In a range of 0 to 100, 130
    // becomes 100.
    return std::max(range.minimum, std::min(position, range.maximum));
}

}  // namespace

struct Window::State
{
    // Goes null by itself when Qt deletes the widget, for instance along with its parent. The next
    // call of need then makes a new one.
    QPointer<Surface> surface;
    Rect geometry;  // while there is no surface
    ScrollRange horizontal;
    ScrollRange vertical;
    Point scroll;
    bool acceptsDrops = false;

    Surface& need(Window& window)
    {
        if (!surface)
        {
            ensureApplication();
            surface = new Surface(window);
            // Without a stored size, the widget keeps the one that Qt gives it.
            if (!geometry.isEmpty())
                surface->setGeometry(toQt(geometry));
            surface->setAcceptDrops(acceptsDrops);
            showScrollState();
        }
        return *surface;
    }

    void showScrollState() const
    {
        if (!surface)
            return;
        surface->showScrollState(Orientation::Horizontal, horizontal, scroll.x);
        surface->showScrollState(Orientation::Vertical, vertical, scroll.y);
    }
};

Window::Window() : m_state(std::make_unique<State>()) {}

Window::~Window()
{
    if (m_state->surface)
        m_state->surface->orphan();
}

void Window::create(WindowHandle parent, WindowKind kind)
{
    // Read before the change of parent, which may move the widget, and put back after it. A
    // filling window takes its place from its parent instead.
    const Rect place = geometry();
    Surface& surface = m_state->need(*this);
    surface.setKind(clientAreaOf(parent), kind);
    if (kind != WindowKind::Filling && !place.isEmpty())
        surface.setGeometry(toQt(place));
}

WindowHandle Window::handle()
{
    return handleOf(&m_state->need(*this));
}

void Window::runDropDown(WindowHandle owner, const Rect& screen)
{
    // The window may be destroyed while the loop below runs, so the loop watches the widget and
    // touches no member.
    const QPointer<Surface> surface = &m_state->need(*this);
    surface->setParent(clientAreaOf(owner), Qt::Popup);
    // Keeps the click that closes the list from being replayed to the widget beneath it.
    surface->setAttribute(Qt::WA_NoMouseReplay);
    setGeometry(screen);
    surface->show();
    surface->setFocus();
    // Blocks the caller but not the program: timers, repaints and other events still run from
    // here.
    while (surface && surface->isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void Window::show()
{
    m_state->need(*this).show();
}

void Window::hide()
{
    if (m_state->surface)
        m_state->surface->hide();
}

void Window::raise()
{
    if (m_state->surface)
        m_state->surface->raise();
}

bool Window::isVisible() const
{
    return m_state->surface && m_state->surface->isVisible();
}

Rect Window::geometry() const
{
    return m_state->surface ? fromQt(m_state->surface->geometry()) : m_state->geometry;
}

void Window::setGeometry(const Rect& rect)
{
    // Compared before the new rectangle is stored, as geometry reads the stored one while there is
    // no surface.
    const bool resized = rect.size() != geometry().size();
    m_state->geometry = rect;
    if (m_state->surface)
        m_state->surface->setGeometry(toQt(rect));
    // A hidden widget is only told of its size when it shows.
    if (resized && !isVisible())
        onResize(clientSize());
}

Size Window::clientSize() const
{
    // The viewport excludes the scroll bars. A hidden window may not be laid out yet, so it
    // answers with its whole size.
    return isVisible() ? fromQt(m_state->surface->viewport()->size()) : geometry().size();
}

double Window::pixelRatio() const
{
    return m_state->surface ? m_state->surface->devicePixelRatio() : 1;
}

Point Window::toScreen(Point client) const
{
    // Without a surface the handle is empty, and the point comes back unchanged.
    return handleOf(m_state->surface).toScreen(client);
}

Point Window::fromScreen(Point screen) const
{
    return handleOf(m_state->surface).fromScreen(screen);
}

void Window::invalidate()
{
    if (m_state->surface)
        m_state->surface->viewport()->update();
}

void Window::invalidate(const Rect& part)
{
    if (m_state->surface)
        m_state->surface->viewport()->update(toQt(part));
}

void Window::setFocus()
{
    handleOf(m_state->surface).setFocus();
}

void Window::setCursor(Cursor cursor)
{
    if (m_state->surface)
        m_state->surface->viewport()->setCursor(nativeShape(cursor));
}

void Window::setAcceptsDrops(bool accepts)
{
    m_state->acceptsDrops = accepts;
    if (m_state->surface)
        m_state->surface->setAcceptDrops(accepts);
}

void Window::setScrollRange(Orientation bar, const ScrollRange& range)
{
    (bar == Orientation::Horizontal ? m_state->horizontal : m_state->vertical) = range;
    // Clamps the position again: at 80, a maximum lowered to 50 moves it to 50 and calls onScroll.
    setScrollPosition(m_state->scroll);
}

ScrollRange Window::scrollRange(Orientation bar) const
{
    return bar == Orientation::Horizontal ? m_state->horizontal : m_state->vertical;
}

Point Window::scrollPosition() const
{
    return m_state->scroll;
}

void Window::setScrollPosition(Point position)
{
    const Point reached{within(m_state->horizontal, position.x), within(m_state->vertical, position.y)};
    const bool moved = std::exchange(m_state->scroll, reached) != reached;
    // Done even if the position stays, since a new range also arrives this way.
    m_state->showScrollState();
    if (moved)
    {
        invalidate();
        // Last, because the handler may destroy the window.
        onScroll(reached);
    }
}

Point dropDownCorner()
{
    const Point cursor = cursorPosition();
    const auto* button = qobject_cast<QAbstractButton*>(QApplication::widgetAt(toQt(cursor)));
    // The lower left corner of the button, so that what opens there hangs below it.
    return button ? fromQt(button->mapToGlobal(QPoint(0, button->height()))) : cursor;
}

void showTooltip(Point screen, TextView markup, WindowHandle owner)
{
    ensureApplication();
    // The tag makes Qt read the text as rich text even when it has no other markup.
    QToolTip::showText(toQt(screen), "<qt>" + toQt(markup) + "</qt>", widgetOf(owner));
}

void hideTooltip()
{
    ensureApplication();
    QToolTip::hideText();
}

bool isTooltipShown()
{
    // Asks for the application without creating one: with none, no tooltip can be showing.
    return QApplication::instance() && QToolTip::isVisible();
}

Text escapeMarkup(TextView text)
{
    // Escaping comes first, or the breaks would be escaped too: "a<b", a new line and "c" become
    // "a&lt;b<br>c".
    return fromQt(toQt(text).toHtmlEscaped().remove('\r').replace('\n', "<br>"));
}

QString plainTooltip(const QString& text)
{
    // Lines as long as that are wrapped; shorter ones, such as the conditions of a join one a line, stay whole.
    constexpr int longestUnwrapped = 80;
    // Stays empty rather than becoming an empty paragraph.
    if (text.isEmpty())
        return {};
    qsizetype longest = 0;
    for (const QStringView line : QStringView(text).tokenize(u'\n'))
        longest = std::max(longest, line.size());
    // The longest line decides for the whole text: 80 characters stay whole, 81 wrap. Both
    // arguments go in at once, so that a "%1" in the text is left as it is.
    return QString("<p style='white-space:%1'>%2</p>")
        .arg(longest > longestUnwrapped ? "pre-wrap" : "pre", toQt(escapeMarkup(fromQt(text))));
}

}  // namespace gui
