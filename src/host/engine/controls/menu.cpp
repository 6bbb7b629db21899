/*
 * Builds a pop-up menu from the text lines kept in the "items" property of the widget, and ties
 * each option to an element of the form. The constructor makes the actions in line order, nests
 * them by their dotted paths and registers each one under two names. After that, a triggered
 * action runs its own statements, and the menu runs those of "onMenu" just before it shows.
 */
#include "host/engine/controls/menu.h"

#include "host/engine/form.h"
#include "platform/gui/qt/bridge.h"

namespace host::engine
{
namespace
{

class MenuOption : public Element
{
public:
    MenuOption(Form& form, const QString& name, QAction& action, const QString& statements)
        : Element(form, name), m_action(action)
    {
        connect(&action, &QAction::triggered, this, [this, statements] { this->form().run(statements, this); });
    }

    Value read(Property property, Index index) override
    {
        return property == Property::Libelle ? textValue(m_action.text()) : Element::read(property, index);
    }

    void write(Property property, Index index, const Value& value) override
    {
        if (property == Property::Libelle)
            m_action.setText(withoutMnemonic(toString(value).simplified()));
        else
            Element::write(property, index, value);
    }

    void refresh() override
    {
        m_action.setEnabled(state() == State::Actif);
        m_action.setVisible(isVisible());
    }

private:
    QAction& m_action;
};

// An option becomes a sub-menu with its first child.
QMenu& subMenuOf(QAction& option, QMenu& owner)
{
    if (!option.menu<QMenu*>())
        option.setMenu(new QMenu(&owner));
    return *option.menu<QMenu*>();
}

}  // namespace

MenuControl::MenuControl(Form& form, QMenu& menu) : Element(form, menu.objectName()), m_menu(menu)
{
    QHash<QString, QAction*> options;
    for (const QString& line : menu.property("items").toStringList())
    {
        const QStringList fields = line.split('|');
        const QString& path = fields.first();
        // The parent is the path without its last part: "2.1" looks for "2", so the line of a
        // parent must come before those of its children. A path without a dot, or with an unknown
        // parent, lands in the menu itself.
        QAction* parent = options.value(path.section('.', 0, -2));
        QAction* action = (parent ? subMenuOf(*parent, menu) : menu).addAction(fields.value(1));
        action->setSeparator(path.endsWith('-') || fields.value(1) == "-");
        action->setIcon(gui::icon(fields.value(3)));
        action->setObjectName(path);
        options.insert(path, action);

        // In a menu named M, the option "2.1" is registered as "M.2.1" and gets the alias "M.1".
        Element& option = form.add(std::make_unique<MenuOption>(form, name() + '.' + path, *action, fields.value(2)));
        form.addAlias(name() + '.' + path.section('.', -1), option);
    }
    connect(&menu, &QMenu::aboutToShow, this, [this] { this->form().run(m_menu.property("onMenu").toString(), this); });
}

void MenuControl::refresh()
{
    m_menu.setEnabled(state() == State::Actif);
}

}  // namespace host::engine
