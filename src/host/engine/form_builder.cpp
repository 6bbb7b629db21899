/*
 * Walks the widgets of a loaded description and registers with the form the elements that stand
 * for them. The window's own control comes first, then the headings, the body and the buttons,
 * which also sets the order of the tab stops. Included descriptions are embedded in their holder
 * and walked in the same way, into the same form. Links, planes, hidden elements and the tab order
 * wait until the walk is over, when the elements they concern exist.
 */
#include "host/engine/form_builder.h"

#include "host/engine/controls/choices.h"
#include "host/engine/controls/fields.h"
#include "host/engine/controls/menu.h"
#include "host/engine/controls/table.h"
#include "host/engine/controls/tree.h"
#include "host/engine/engine.h"
#include "host/engine/form.h"
#include "host/engine/frame.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QRadioButton>

namespace host::engine
{
namespace
{

// The window itself: "MaFenetre".
class WindowControl : public Control
{
public:
    WindowControl(Form& form, QWidget& body) : Control(form, body)
    {
        if (form.frame())
            form.frame()->installEventFilter(this);
    }

    void write(Property property, Index index, const Value& value) override
    {
        Frame* frame = form().frame();
        // Showing goes through Form::show, for the size, the first focus and onOpen. Hiding leaves
        // the form open, so a later show fires onOpen again. A panel has no frame and falls
        // through to Control.
        if (frame && property == Property::Visible)
            toBool(value) ? form().show() : frame->hide();
        else if (frame && property == Property::Libelle)
            frame->setWindowTitle(toString(value));
        else
            Control::write(property, index, value);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &widget())
            return Control::eventFilter(watched, event);
        if (event->type() == QEvent::Move && form().isOpen())
            fire("onMove");
        return false;
    }
};

// A missing property gives an empty list, and runs of blanks count as one: " A   B " gives A and
// B.
QStringList namesIn(const QWidget& widget, const char* property)
{
    return widget.property(property).toString().simplified().split(' ', Qt::SkipEmptyParts);
}

class FormBuilder
{
public:
    explicit FormBuilder(Form& form) : m_form(form) {}

    void build(const LoadedWidgets& body)
    {
        Control& window = adopt(std::make_unique<WindowControl>(m_form, *body.root), nullptr);
        m_form.addAlias("MaFenetre", window);
        // Form fires onTimer and onOpen at the element found under this name.
        m_form.addAlias(m_form.name(), window);

        Frame* frame = m_form.frame();
        addWidgets(frame ? frame->headings() : QWidgetList(), window);
        addBody(body, window);
        addWidgets(frame ? frame->buttons() : QWidgetList(), window);

        // Planes are filled during the walk, so the first one can be shown only now.
        for (Control* control : m_controls)
        {
            control->link();
            control->showPlane(1);
        }
        // A name that no element has makes get throw, so "hidden" must list names that exist in
        // this description or in one it includes.
        for (const QString& name : m_hidden)
            m_form.get(name).write(Property::Visible, {}, false);
        // Chains neighbours: A, B, C gives A to B, then B to C. With fewer than two stops the loop
        // does nothing.
        for (qsizetype i = 1; i < m_tabStops.size(); ++i)
            QWidget::setTabOrder(m_tabStops[i - 1], m_tabStops[i]);
        if (frame)
            frame->setTabStops(m_tabStops);
    }

private:
    void addBody(const LoadedWidgets& body, Control& planeOwner)
    {
        for (const QString& name : namesIn(*body.root, "variables"))
            m_form.add(std::make_unique<Variable>(m_form, name));
        // Collected here and applied at the end of build, together with the names from included
        // descriptions.
        m_hidden += namesIn(*body.root, "hidden");
        giveLabelsTheirBuddies(body.others);
        addWidgets(body.others, planeOwner);
    }

    static void giveLabelsTheirBuddies(const QWidgetList& widgets)
    {
        const auto takesFocus = [](const QWidget* widget) { return widget->focusPolicy() & Qt::TabFocus; };
        for (auto widget = widgets.begin(); widget != widgets.end(); ++widget)
        {
            auto* label = qobject_cast<QLabel*>(*widget);
            const auto next = std::find_if(widget, widgets.end(), takesFocus);
            // QLabel draws the ampersand as plain text until it has a buddy. The buddy is the next
            // widget in the list that Tab can reach, so in label, label, edit both labels get the
            // edit; with none left, the parent stands in.
            if (label && !label->buddy() && label->text().contains('&'))
                label->setBuddy(next != widgets.end() ? *next : label->parentWidget());
        }
    }

    void addWidgets(const QWidgetList& widgets, Control& planeOwner)
    {
        for (QWidget* widget : widgets)
        {
            // Menus do not go through adopt: they join groups, but get no tab stop, plane or link.
            if (auto* menu = qobject_cast<QMenu*>(widget))
                joinGroups(m_form.add(std::make_unique<MenuControl>(m_form, *menu)), *menu);
            else if (qobject_cast<QRadioButton*>(widget))
                m_tabStops.append(widget);
            else
                include(adopt(makeControl(*widget), &planeOwner));
        }
    }

    std::unique_ptr<Control> makeControl(QWidget& widget)
    {
        if (auto* table = qobject_cast<QTableView*>(&widget))
            return std::make_unique<TableControl>(m_form, *table);
        if (auto* tree = qobject_cast<QTreeWidget*>(&widget))
            return std::make_unique<TreeControl>(m_form, *tree);
        // makeChoice and makeField give null for a widget that is not theirs, and the plain
        // Control at the end takes what remains.
        if (auto choice = makeChoice(m_form, widget))
            return choice;
        if (auto field = makeField(m_form, widget))
            return field;
        return std::make_unique<Control>(m_form, widget);
    }

    Control& adopt(std::unique_ptr<Control> owned, Control* planeOwner)
    {
        // The reference outlives the move, since the form keeps the object itself on the heap.
        Control& control = *owned;
        m_form.add(std::move(owned));
        m_controls.push_back(&control);
        m_tabStops += control.tabStops();
        joinGroups(control, control.widget());
        if (planeOwner && !namesIn(control.widget(), "planes").isEmpty())
            planeOwner->addToPlanes(control);
        return control;
    }

    void joinGroups(Element& member, const QWidget& widget)
    {
        for (const QString& name : namesIn(widget, "groups"))
        {
            // The first member creates the group and later ones find it. A name already held by
            // another kind of element makes the get below throw.
            if (!m_form.find(name))
                m_form.add(std::make_unique<Group>(m_form, name));
            member.join(m_form.get<Group>(name));
        }
    }

    void include(Control& holder)
    {
        const QString description = holder.widget().property("include").toString();
        if (description.isEmpty())
            return;
        const LoadedWidgets body = m_form.engine().library().load(description);
        embed(*body.root, holder.widget());
        // The holder becomes the owner of the planes inside. Unlike a panel, the included elements
        // belong to this form, and includes can nest.
        addBody(body, holder);
    }

    Form& m_form;
    std::vector<Control*> m_controls;
    QWidgetList m_tabStops;
    QStringList m_hidden;
};

}  // namespace

void buildElements(Form& form, const LoadedWidgets& body)
{
    FormBuilder(form).build(body);
}

void embed(QWidget& body, QWidget& holder)
{
    if (!holder.layout())
        (new QVBoxLayout(&holder))->setContentsMargins({});
    // Adding the body makes it a child of the holder, which then deletes it unless it goes
    // earlier. An existing layout is reused, as when one panel replaces another.
    holder.layout()->addWidget(&body);
}

}  // namespace host::engine
