/*
 * Lets code name a widget by a number instead of a pointer, so that a handle can outlive its
 * widget. handleOf gives a widget its number on first use and records it; widgetOf looks it up and
 * yields null once the widget is gone. The methods of WindowHandle start from that lookup and do
 * nothing, or return a neutral value, for a dead handle. Those that deal with content go through
 * clientAreaOf, which puts the viewport in place of a scroll area.
 */
#include "platform/gui/window_handle.h"

#include "platform/gui/qt/bridge.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace gui
{
namespace
{

constexpr char handleProperty[] = "guiHandle";

// Never deleted: widgets report their end to it until the program's own.
QHash<std::int64_t, QPointer<QWidget>>& widgets()
{
    static auto& byId = *new QHash<std::int64_t, QPointer<QWidget>>;
    return byId;
}

WindowHandle theMainWindow;

}  // namespace

WindowHandle handleOf(QWidget* widget)
{
    if (!widget)
        return {};
    // The number travels with the widget as a property, so asking again gives an equal handle.
    if (const QVariant known = widget->property(handleProperty); known.isValid())
        return WindowHandle(known.toLongLong());

    // Numbers count up from 1 and are not used again, so an old handle cannot come to mean a newer
    // widget.
    static qint64 lastId = 0;
    const qint64 id = ++lastId;
    widget->setProperty(handleProperty, id);
    widgets().insert(id, widget);
    QObject::connect(widget, &QObject::destroyed, [id] { widgets().remove(id); });
    return WindowHandle(id);
}

QWidget* widgetOf(WindowHandle handle)
{
    // An unknown number gives a null pointer, as does a widget that has been destroyed.
    return widgets().value(handle.id());
}

QWidget* clientAreaOf(WindowHandle handle)
{
    QWidget* widget = widgetOf(handle);
    const auto* scrolled = qobject_cast<QAbstractScrollArea*>(widget);
    // A scroll area's contents live in its viewport, whose origin and size leave out the frame and
    // the bars.
    return scrolled ? scrolled->viewport() : widget;
}

// Takes the first candidate that exists and returns its top-level window, or null if there is
// none.
QWidget* dialogParent(WindowHandle wanted)
{
    // A modal window comes first: whatever opens now must not end up behind it.
    for (QWidget* candidate :
         {QApplication::activeModalWidget(), widgetOf(wanted), QApplication::activeWindow(), widgetOf(theMainWindow)})
        if (candidate)
            return candidate->window();
    return nullptr;
}

WindowHandle mainWindow()
{
    // The stored handle may outlive its window; it then counts as none.
    return theMainWindow.isAlive() ? theMainWindow : WindowHandle();
}

void setMainWindow(WindowHandle window)
{
    theMainWindow = window;
}

bool WindowHandle::isAlive() const
{
    return widgetOf(*this) != nullptr;
}

bool WindowHandle::isVisible() const
{
    return isAlive() && widgetOf(*this)->isVisible();
}

bool WindowHandle::isEnabled() const
{
    const QWidget* widget = widgetOf(*this);
    if (!widget || !widget->isEnabled())
        return false;
    // Qt leaves widgets behind a modal window marked as enabled although they get no input. Only
    // those in the modal window itself count as enabled here.
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == widget->window();
}

bool WindowHandle::hasFocus() const
{
    return isAlive() && widgetOf(*this)->hasFocus();
}

Size WindowHandle::clientSize() const
{
    return isAlive() ? fromQt(clientAreaOf(*this)->size()) : Size();
}

namespace
{

// The rows that a list or a tree shows, across its width.
void addShownRows(const QAbstractItemView& view, const QWidget& area, std::vector<Rect>& parts)
{
    const QWidget& viewport = *view.viewport();
    for (int y = 0; y < viewport.height();)
    {
        // Probes halfway across the viewport, at the first height not yet covered by a row.
        const QModelIndex row = view.indexAt(QPoint(viewport.width() / 2, y));
        const QRect place = row.isValid() ? view.visualRect(row) : QRect();
        // Below the last row the rectangle is null and its bottom is -1, which ends the loop. The
        // test also makes sure that each round moves down.
        if (place.bottom() < y)
            break;
        parts.push_back(
            fromQt(QRect(viewport.mapTo(&area, QPoint(0, place.top())), QSize(viewport.width(), place.height()))));
        // A row from 0 to 19 leads to 20. A first row scrolled partly out, from -5 to 14, leads to
        // 15.
        y = place.bottom() + 1;
    }
}

}  // namespace

std::vector<Rect> WindowHandle::readableParts() const
{
    std::vector<Rect> parts;
    QWidget* area = isAlive() ? clientAreaOf(*this) : nullptr;
    if (!area)
        return parts;
    // Widgets inside a list, such as its viewport, are passed over, since the list reports its
    // rows itself.
    const auto insideList = [area](const QWidget* widget)
    {
        for (const QWidget* above = widget->parentWidget(); above && above != area; above = above->parentWidget())
            if (qobject_cast<const QAbstractItemView*>(above))
                return true;
        return false;
    };
    for (const QWidget* child : area->findChildren<QWidget*>())
    {
        // A header is an item view inside another one, so it is exempt from the list rule and must
        // be handled before the branch for views.
        const bool isHeading = qobject_cast<const QHeaderView*>(child) != nullptr;
        // Visibility is judged relative to the area, so the answer is the same while the window
        // itself is hidden.
        if (child->isWindow() || !child->isVisibleTo(area) || (insideList(child) && !isHeading))
            continue;
        // Stays empty for widgets of other kinds, and for views, whose rows are added directly.
        QRect place;
        // A label counts only where its text stands, as it is often much larger than that.
        if (const auto* label = qobject_cast<const QLabel*>(child))
            place = label->text().isEmpty()
                        ? QRect()
                        : label->fontMetrics().boundingRect(
                              label->contentsRect(),
                              int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), label->text());
        else if (isHeading || qobject_cast<const QAbstractButton*>(child) || qobject_cast<const QLineEdit*>(child) ||
                 qobject_cast<const QComboBox*>(child) || qobject_cast<const QAbstractSpinBox*>(child))
            place = child->rect();
        else if (const auto* view = qobject_cast<const QAbstractItemView*>(child))
            addShownRows(*view, *area, parts);
        if (!place.isEmpty())
            parts.push_back(fromQt(QRect(child->mapTo(area, place.topLeft()), place.size())));
    }
    return parts;
}

Point WindowHandle::toScreen(Point client) const
{
    return isAlive() ? fromQt(clientAreaOf(*this)->mapToGlobal(toQt(client))) : client;
}

Point WindowHandle::fromScreen(Point screen) const
{
    return isAlive() ? fromQt(clientAreaOf(*this)->mapFromGlobal(toQt(screen))) : screen;
}

void WindowHandle::reveal() const
{
    // Works up through the parents, since a widget stays unseen while one of them is hidden. The
    // top-level window itself is neither shown nor raised.
    for (QWidget* widget = widgetOf(*this); widget && !widget->isWindow(); widget = widget->parentWidget())
    {
        widget->show();
        widget->raise();
    }
}

void WindowHandle::setFocus() const
{
    if (QWidget* widget = widgetOf(*this))
        widget->setFocus();
}

std::uint64_t WindowHandle::systemId() const
{
    const QWidget* widget = widgetOf(*this);
    const QWidget* window = widget ? widget->window() : nullptr;
    // Asking for winId would create a native window, so a window that has none yet answers 0.
    return window && window->testAttribute(Qt::WA_WState_Created) ? window->winId() : 0;
}

void WindowHandle::activate() const
{
    if (QWidget* widget = widgetOf(*this))
    {
        widget->window()->raise();
        widget->window()->activateWindow();
    }
}

void WindowHandle::repaintNow() const
{
    // Repainting a scroll area itself would leave its viewport, where the contents are, as it was.
    if (QWidget* widget = clientAreaOf(*this))
        widget->repaint();
}

}  // namespace gui
