#pragma once

// Between the types of platform/gui and Qt's. For platform/ and host/ only.

#include "platform/gui/color.h"
#include "platform/gui/font.h"
#include "platform/gui/geometry.h"
#include "platform/gui/input.h"
#include "platform/gui/replacement.h"
#include "platform/gui/window_handle.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class QMenu;
class QMimeData;
class QWidget;

namespace gui
{

struct DataPackage;
struct Menu;

inline QString toQt(TextView text)
{
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}
inline Text fromQt(const QString& text)
{
    return text.toStdU16String();
}
inline QPoint toQt(Point point)
{
    return {point.x, point.y};
}
inline Point fromQt(QPoint point)
{
    return {point.x(), point.y()};
}
inline QSize toQt(Size size)
{
    return {size.width, size.height};
}
inline Size fromQt(QSize size)
{
    return {size.width(), size.height()};
}
inline QRect toQt(const Rect& rect)
{
    return {toQt(rect.topLeft()), toQt(rect.size())};
}
inline Rect fromQt(const QRect& rect)
{
    return Rect::at(fromQt(rect.topLeft()), fromQt(rect.size()));
}
inline Modifiers fromQt(Qt::KeyboardModifiers keys)
{
    return {keys.testFlag(Qt::ControlModifier), keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::AltModifier)};
}
QColor toQt(Color color);
Color fromQt(const QColor& color);
QFont toQt(const Font& font);

// Gives a QApplication that was just constructed the program's style, icon theme and French standard buttons.
void prepareApplication();
// Only the icon theme: the desktop's, else the one that suits the palette, found where the system keeps themes.
void chooseIconTheme();
// False when the windows are off screen, where no user can answer them.
bool hasDisplay();

// Plays the user of each modal window of the engine, from inside its event loop. With no display and no driver
// nobody could answer, so such a window is cancelled as soon as it shows.
using ModalDriver = std::function<void(QWidget& window)>;
ModalDriver& modalDriver();
using ModalDriverReplacement = Replacement<ModalDriver, modalDriver>;

// The same widget always gives the same handle.
WindowHandle handleOf(QWidget* widget);
// Null when the handle is not alive. The widget of a gui::Window may be put in any layout, and either side may
// delete first.
QWidget* widgetOf(WindowHandle handle);
// Where the children of a window go, and what its client coordinates refer to.
QWidget* clientAreaOf(WindowHandle handle);
// The top-level window over which a dialog asked for this handle should open; may be null.
QWidget* dialogParent(WindowHandle wanted);

// What to give Qt for a tooltip that shows this text as it is, even if it looks like markup.
QString plainTooltip(const QString& text);

// See pictures.h. Null for an unknown name.
QIcon icon(const QString& name);

// Appends the items of a menu; each action holds its command as data.
void fillMenu(QMenu& target, const Menu& menu, const std::function<void(int)>& onCommand);

std::unique_ptr<QMimeData> toMimeData(const DataPackage& data);
DataPackage fromMimeData(const QMimeData& mime);

}  // namespace gui
