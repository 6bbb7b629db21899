/*
 * Ties an engine element to a Qt widget. Property reads and writes go to the widget or to values
 * kept beside it, and what the switches don't handle falls back to Element. Events travel the
 * other way: an event filter on the widget and its viewport turns resizing, menus, drags and drops
 * into statements that the form runs once it is open. Visibility combines the element's own flag
 * with the plane on show, and refresh() applies both. The closing functions adapt colours to a
 * dark palette and captions to Qt's ampersands.
 */
#include "host/engine/controls/control.h"

#include "host/engine/controls/menu.h"
#include "host/engine/form.h"
#include "host/engine/frame.h"
#include "platform/gui/qt/bridge.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDrag>
#include <QGroupBox>
#include <QMimeData>
#include <QShortcut>
#include <QStackedWidget>
#include <QtGui/qevent.h>

namespace host::engine
{

Control::Control(Form& form, QWidget& widget)
    : Element(form, widget.objectName()), m_widget(widget), m_menu(setting("menu")), m_tooltip(widget.toolTip())
{
    // For a widget that does not scroll, both calls name the same object; Qt keeps a filter once
    // per object, so events still arrive once.
    widget.installEventFilter(this);
    surface().installEventFilter(this);
    if (!setting("onDrop").isEmpty())
        surface().setAcceptDrops(true);
    if (isSet("keepsPlace"))
    {
        QSizePolicy policy = widget.sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget.setSizePolicy(policy);
    }

    for (const QString& line : widget.property("shortcuts").toStringList())
    {
        // A line holds the keys, a bar, then the statements, which may contain bars themselves:
        // "Ctrl+S|a|b" gives the keys "Ctrl+S" and the statements "a|b".
        auto* shortcut = new QShortcut(QKeySequence(line.section('|', 0, 0)), &widget);
        shortcut->setContext(widget.parentWidget() && form.root() != &widget ? Qt::WidgetWithChildrenShortcut
                                                                             : Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, line] { this->form().run(line.section('|', 1), this); });
    }
}

QWidget& Control::surface() const
{
    const auto* scrolled = qobject_cast<QAbstractScrollArea*>(&m_widget);
    return scrolled ? *scrolled->viewport() : m_widget;
}

Value Control::read(Property property, Index index)
{
    switch (property)
    {
    case Property::Bulle:
        return textValue(m_tooltip);
    case Property::MenuContextuel:
        return textValue(m_menu);
    case Property::X:
        return m_widget.mapTo(m_widget.window(), QPoint()).x();
    case Property::Y:
        return m_widget.mapTo(m_widget.window(), QPoint()).y();
    case Property::Largeur:
        return m_widget.width();
    case Property::Hauteur:
        return m_widget.height();
    case Property::CouleurTexte:
        // The Active group is read whatever the window's state, so an inactive window or a greyed
        // control reports the same colour. It is the colour after adaptation, which can differ
        // from the one written.
        return colorValue(m_widget.palette().color(QPalette::Active, m_widget.foregroundRole()));
    case Property::Couleur:
        return colorValue(m_widget.palette().color(QPalette::Active, surface().backgroundRole()));
    case Property::Plan:
        return m_plane;
    default:
        return Element::read(property, index);
    }
}

void Control::write(Property property, Index index, const Value& value)
{
    auto* titled = qobject_cast<QGroupBox*>(&m_widget);
    switch (property)
    {
    case Property::Bulle:
        m_tooltip = toString(value);
        return m_widget.setToolTip(gui::plainTooltip(m_tooltip));
    case Property::Libelle:
        return titled ? titled->setTitle(withoutMnemonic(toString(value))) : refuse(property);
    case Property::MenuContextuel:
        m_menu = toString(value);
        return;
    case Property::CouleurTexte:
        return setColor({QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, readableText(toColor(value)));
    case Property::Couleur:
        // Many widgets leave their background to the parent; without this the new colour would not
        // be painted.
        m_widget.setAutoFillBackground(true);
        return setColor({QPalette::Window, QPalette::Base}, readableBackground(toColor(value)));
    case Property::Plan:
        return showPlane(toInteger(value));
    case Property::AffichageActif:
        return m_widget.setUpdatesEnabled(toBool(value));
    default:
        return Element::write(property, index, value);
    }
}

// The Disabled group keeps its colours, so that a greyed control still looks greyed.
void Control::setColor(std::initializer_list<QPalette::ColorRole> roles, const QColor& color)
{
    QPalette palette = m_widget.palette();
    for (const QPalette::ColorRole role : roles)
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, role, color);
    m_widget.setPalette(palette);
}

void Control::focus(Index)
{
    m_widget.setFocus();
}

QWidgetList Control::tabStops() const
{
    return m_widget.focusPolicy() & Qt::TabFocus ? QWidgetList{&m_widget} : QWidgetList();
}

void Control::refresh()
{
    showState(state());
    // A stack shows its pages by itself; and a widget never hidden must not be shown before its window.
    const bool shown = isVisible() && m_isOnPlane;
    // A child not yet shown is hidden too, but not explicitly. The widget is touched in two cases:
    // wanted but hidden on purpose, or unwanted but not hidden on purpose.
    const bool hiddenOnPurpose = m_widget.isHidden() && m_widget.testAttribute(Qt::WA_WState_ExplicitShowHide);
    if (!qobject_cast<QStackedWidget*>(m_widget.parentWidget()) && shown == hiddenOnPurpose)
        m_widget.setVisible(shown);
}

void Control::showState(State state)
{
    const bool isEnabled = state == State::Actif;
    // A button greyed by what it has just done, while its own window may still be open, would hand the keys to the
    // next control in the chain, a menu button perhaps, where Enter opens its menu: they go to the window's default
    // button, where Enter was going.
    if (!isEnabled && m_widget.window()->focusWidget() == &m_widget && form().frame())
        form().frame()->focusDefaultButton(m_widget);
    m_widget.setEnabled(isEnabled);
}

void Control::showPlane(int plane)
{
    m_plane = plane;
    for (Control* member : m_planeMembers)
    {
        // Whole numbers are compared: "1 12" matches planes 1 and 12, not 2. An empty setting
        // matches no plane.
        member->m_isOnPlane = member->setting("planes").split(' ').contains(QString::number(plane));
        auto* stack = qobject_cast<QStackedWidget*>(member->m_widget.parentWidget());
        if (stack && member->m_isOnPlane)
            stack->setCurrentWidget(&member->m_widget);
        // Needed even for a page of a stack: refresh() leaves its visibility to the stack but
        // still applies its state.
        member->refresh();
    }
}

void Control::fire(const char* trigger, const Gesture& gesture)
{
    form().run(setting(trigger), this, gesture);
}

bool Control::eventFilter(QObject* watched, QEvent* event)
{
    // Building and laying out the window also sends events; no statement may run for those.
    if (!form().isOpen())
        return false;

    // A mouse or drop event that the viewport leaves unaccepted can reach the widget too. Handling
    // it on the surface alone avoids treating it twice.
    const bool onSurface = watched == &surface();
    switch (event->type())
    {
    case QEvent::Resize:
        // The viewport also resizes, for instance when a scroll bar appears; that is not a change
        // of the control's size.
        if (watched == &m_widget)
            fire("onResize");
        return false;
    case QEvent::ContextMenu:
        return showMenu(*static_cast<QContextMenuEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
        return onSurface && followDrag(*static_cast<QMouseEvent*>(event));
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return onSurface && acceptDrop(*static_cast<QDropEvent*>(event));
    default:
        return false;
    }
}

bool Control::showMenu(const QContextMenuEvent& event)
{
    // Fired before the menu is looked up, so the handler can still choose another one through
    // MenuContextuel. Without a menu the event goes on to the widget.
    fire("onMenu");
    auto* menu = dynamic_cast<MenuControl*>(form().find(menuAt(surface().mapFromGlobal(event.globalPos()))));
    if (menu)
        menu->menu().popup(event.globalPos());
    return menu != nullptr;
}

bool Control::followDrag(const QMouseEvent& event)
{
    if (!event.buttons().testFlag(Qt::LeftButton) || setting("onDrag").isEmpty())
        return false;
    // The press is only noted and still reaches the widget, which may select or take the focus.
    if (event.type() == QEvent::MouseButtonPress)
        m_pressedAt = event.position().toPoint();
    if (event.type() == QEvent::MouseButtonPress || !m_pressedAt)
        return false;
    // Small moves are swallowed, so that the widget does not start a selection of its own. With a
    // start distance of 10, a move by (3, 4) counts 7 and waits; (6, 5) counts 11 and drags.
    if ((event.position().toPoint() - *m_pressedAt).manhattanLength() < QApplication::startDragDistance())
        return true;

    // Forgotten before anything runs: one press starts at most one drag.
    m_pressedAt.reset();
    fire("onDrag");
    // Read after onDrag, whose statements can fill this element with the text to carry. An empty
    // text starts no drag.
    Element* variable = form().find(setting("dragText"));
    const QString text = variable ? toString(variable->read(Property::Texte, {})) : QString();
    if (!text.isEmpty())
    {
        // Qt deletes the drag when it is over, and the drag owns its data. Its source is the
        // widget, which acceptDrop() compares to refuse a drop on itself.
        auto* drag = new QDrag(&m_widget);
        drag->setMimeData(new QMimeData);
        drag->mimeData()->setText(text);
        drag->exec(Qt::CopyAction);
    }
    return true;
}

bool Control::acceptDrop(QDropEvent& event)
{
    if (setting("onDrop").isEmpty())
        return false;

    const bool welcome = event.mimeData()->hasText() && event.source() != &m_widget && state() == State::Actif;
    event.setDropAction(Qt::CopyAction);
    event.setAccepted(welcome);
    // Later, so that the drag has ended if the handler opens a window.
    if (welcome && event.type() == QEvent::Drop)
        QMetaObject::invokeMethod(
            this, [this, text = event.mimeData()->text()] { fire("onDrop", {.text = text}); }, Qt::QueuedConnection);
    // True even when refused: the event must not reach the widget, which could insert the text by
    // itself.
    return true;
}

QColor readableText(const QColor& wanted)
{
    constexpr float lightEnough = 0.7F;
    // Exact red becomes the system's error colour under a light palette too, hence before the test
    // for a dark one.
    if (wanted == QColor(Qt::red))
        return gui::toQt(gui::systemColor(gui::SystemColor::Error));
    if (!gui::isDarkPalette() || wanted.lightnessF() >= lightEnough)
        return wanted;
    // Greys and black have no hue to keep, so they take the normal text colour.
    if (wanted.hslSaturation() == 0)
        return gui::toQt(gui::systemColor(gui::SystemColor::Text));
    // Dark blue (0, 0, 128), of lightness 0.25, rises to 0.7 with its hue and saturation
    // unchanged.
    return QColor::fromHslF(wanted.hslHueF(), wanted.hslSaturationF(), lightEnough);
}

QColor readableBackground(const QColor& wanted)
{
    // Under a dark palette, white (lightness 1) falls to 0.25 * 0.5 = 0.125, and a colour of
    // lightness 0.5 to 0.25. Those at 0.25 or below stay as they are.
    constexpr float darkEnough = 0.25F;
    if (!gui::isDarkPalette() || wanted.lightnessF() <= darkEnough)
        return wanted;
    // The lighter the colour, the nearer to the dark background: shades stay apart.
    return QColor::fromHslF(wanted.hslHueF(), wanted.hslSaturationF() / 2, darkEnough * (1.5F - wanted.lightnessF()));
}

QString withoutMnemonic(QString caption)
{
    return caption.replace("&", "&&");
}

}  // namespace host::engine
