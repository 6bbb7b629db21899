#pragma once

#include "host/engine/element.h"

#include <QWidget>

namespace host::engine
{

// What a trigger knows of the gesture that fired it: the statements' $row, $column and $text.
struct Gesture
{
    int row = none;
    int column = none;
    QString text;
};

// An element that stands for a widget. As it is, it serves for containers; derived classes add a value.
class Control : public Element
{
public:
    Control(Form& form, QWidget& widget);

    QWidget& widget() const { return m_widget; }

    Value read(Property property, Index index) override;
    void write(Property property, Index index, const Value& value) override;
    void focus(Index index) override;
    void refresh() override;

    // Called once every element of the window exists.
    virtual void link() {}
    // The widgets that the Tab key stops at, in order.
    virtual QWidgetList tabStops() const;
    // The user moves the focus to another control.
    virtual void leave() { fire("onExit"); }

    // Runs the statements that the description gives for a trigger, if any.
    void fire(const char* trigger, const Gesture& gesture = {});

    // The planes are those of the window, or of the control that embeds one.
    void addToPlanes(Control& member) { m_planeMembers.push_back(&member); }
    void showPlane(int plane);

protected:
    QString setting(const char* name) const { return m_widget.property(name).toString(); }
    bool isSet(const char* name) const { return m_widget.property(name).toBool(); }

    // Fires the trigger whenever the widget emits the signal.
    template <class Sender, class Signal>
    void fireOn(Sender* sender, Signal signal, const char* trigger)
    {
        connect(sender, signal, this, [this, trigger] { fire(trigger); });
    }

    // By default only an active control can be used; one that can be read while inactive overrides this.
    virtual void showState(State state);
    virtual QString menuAt(QPoint /*position*/) const { return m_menu; }
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Where the mouse events arrive: the viewport of a widget that scrolls.
    QWidget& surface() const;

private:
    bool showMenu(const QContextMenuEvent& event);
    bool followDrag(const QMouseEvent& event);
    bool acceptDrop(QDropEvent& event);
    void setColor(std::initializer_list<QPalette::ColorRole> roles, const QColor& color);

    QWidget& m_widget;
    QString m_menu;
    QString m_tooltip;
    std::optional<QPoint> m_pressedAt;
    int m_plane = 1;
    bool m_isOnPlane = true;
    std::vector<Control*> m_planeMembers;
};

// The module chooses its colours for a light background: these make them fit the palette in use.
QColor readableText(const QColor& wanted);
QColor readableBackground(const QColor& wanted);

// A caption that shows its ampersands.
QString withoutMnemonic(QString caption);

}  // namespace host::engine
