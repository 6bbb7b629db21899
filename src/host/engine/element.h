#pragma once

#include "host/engine/value.h"

#include <QObject>

namespace host::engine
{

class Form;
class Group;

// Anything that the module can name in a window: a control, a column, a menu option, a group, a variable.
class Element : public QObject
{
public:
    Element(Form& form, QString name) : m_form(form), m_name(std::move(name)) {}

    Form& form() const { return m_form; }
    const QString& name() const { return m_name; }

    // An override passes on the properties that it does not know; those that nobody knows fail.
    virtual Value read(Property property, Index index);
    virtual void write(Property property, Index index, const Value& value);
    virtual void focus(Index index);

    void join(Group& group);
    // Its own, restricted by those of its groups.
    State state() const;
    bool isVisible() const;
    // Shows the state and the visibility, after either may have changed.
    virtual void refresh() {}

protected:
    [[noreturn]] void refuse(Property property) const;

private:
    Form& m_form;
    QString m_name;
    State m_state = State::Actif;
    bool m_visible = true;
    std::vector<const Group*> m_groups;
};

class Group : public Element
{
public:
    using Element::Element;

    void add(Element& member) { m_members.push_back(&member); }
    void refresh() override;

private:
    std::vector<Element*> m_members;
};

class Variable : public Element
{
public:
    using Element::Element;

    Value read(Property property, Index index) override;
    void write(Property property, Index index, const Value& value) override;

private:
    Value m_value = Text();
};

}  // namespace host::engine
