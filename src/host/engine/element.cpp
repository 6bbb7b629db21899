/*
 * Gives every named element its common properties and works out its effective state and
 * visibility. Subclasses handle the properties they know and pass the rest down to Element, where
 * an unknown one ends in a Failure. Groups act both ways: a member asks its groups when its state
 * is read, and a group refreshes its members when it is written.
 */
#include "host/engine/element.h"

#include <algorithm>

namespace host::engine
{

Value Element::read(Property property, Index index)
{
    switch (property)
    {
    case Property::Nom:
        return textValue(m_name);
    case Property::Texte:
        // Goes through the virtual read(), so a subclass only has to supply Valeur; without one,
        // the failure names Valeur.
        return textValue(toString(read(Property::Valeur, index)));
    case Property::Etat:
        return static_cast<int>(state());
    case Property::Visible:
        return isVisible();
    default:
        refuse(property);
    }
}

void Element::write(Property property, Index index, const Value& value)
{
    if (property == Property::Etat && !index)
        m_state = static_cast<State>(toInteger(value));
    else if (property == Property::Visible && !index)
        m_visible = toBool(value);
    else
        refuse(property);
    // Not reached after a refusal, which throws.
    refresh();
}

void Element::focus(Index)
{
    throw Failure{eCodeRV::AppelIncorrect, QString("%1 ne peut pas prendre le focus.").arg(m_name)};
}

void Element::refuse(Property property) const
{
    throw Failure{eCodeRV::ProprieteInconnue,
                  QString("%1 n'a pas de propriété %2.").arg(m_name).arg(static_cast<int>(property))};
}

void Element::join(Group& group)
{
    // Neither side owns the other, so both pointers must stay valid while either is used.
    m_groups.push_back(&group);
    group.add(*this);
}

State Element::state() const
{
    // The greater enumerator wins, so the order of the State values matters. Groups can themselves
    // be in groups, but never in a cycle.
    State strictest = m_state;
    for (const Group* group : m_groups)
        strictest = std::max(strictest, group->state());
    return strictest;
}

bool Element::isVisible() const
{
    return m_visible && std::all_of(m_groups.begin(), m_groups.end(), std::mem_fn(&Group::isVisible));
}

void Group::refresh()
{
    for (Element* member : m_members)
        member->refresh();
}

Value Variable::read(Property property, Index index)
{
    return property == Property::Valeur ? m_value : Element::read(property, index);
}

void Variable::write(Property property, Index index, const Value& value)
{
    if (property == Property::Valeur)
        m_value = value;
    else
        Element::write(property, index, value);
}

}  // namespace host::engine
