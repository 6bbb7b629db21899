// The code of the window "ListeJointureEx". Each row keeps the outer sides of its join in hidden columns; two check
// boxes under the table show those of the selected row.

#include "host/engine/engine.h"
#include "host/engine/procedures.h"

namespace host::engine
{
namespace
{

const QString table = "TABLE_Jointures";

struct Side
{
    const char* flagColumn;
    const char* captionColumn;
    const char* checkBox;
};
constexpr Side sides[] = {{"COL_Outer1", "COL_Libelle1", "INT_OUTER1"}, {"COL_Outer2", "COL_Libelle2", "INT_OUTER2"}};

Value kindOfJoin(bool firstIsOuter, bool secondIsOuter)
{
    if (firstIsOuter)
        return textValue(secondIsOuter ? "Externe complète" : "Externe droite");
    return textValue(secondIsOuter ? "Externe gauche" : "Interne");
}

Value callOnTable(Form& form, eFonctionRV function, std::vector<Value> arguments = {})
{
    arguments.insert(arguments.begin(), textValue(table));
    return callBuiltIn(form.engine(), function, Arguments(std::move(arguments)));
}

Value cell(Form& form, const char* column, int row)
{
    return form.get(column).read(Property::Valeur, row);
}

int selectedRow(Form& form)
{
    return toInteger(form.get(table).read(Property::Valeur, {}));
}

}  // namespace

Value addJoinCondition(Form& form, const Arguments& arguments)
{
    const Value row =
        callOnTable(form, eFonctionRV::TableAjoute,
                    {arguments.at(0), kindOfJoin(arguments.integer(2), arguments.integer(3)), arguments.at(1),
                     arguments.integer(2), arguments.integer(3), arguments.at(4), arguments.at(5)});
    form.get(table).write(Property::Couleur, toInteger(row), arguments.at(6));
    return {};
}

Value readOuterSide(Form& form, const Arguments& arguments)
{
    return toInteger(cell(form, sides[arguments.integer(0) ? 1 : 0].flagColumn, arguments.integer(1)));
}

Value showOuterSides(Form& form, const Arguments&)
{
    const int row = selectedRow(form);
    for (const Side& side : sides)
    {
        Element& checkBox = form.get(side.checkBox);
        checkBox.write(Property::Visible, {}, row > 0);
        if (row <= 0)
            continue;
        checkBox.write(Property::Libelle, {}, cell(form, side.captionColumn, row));
        checkBox.write(Property::Valeur, {}, toInteger(cell(form, side.flagColumn, row)));
    }
    return {};
}

Value noteOuterSides(Form& form, const Arguments&)
{
    const int first = toInteger(form.get(sides[0].checkBox).read(Property::Valeur, {}));
    const int second = toInteger(form.get(sides[1].checkBox).read(Property::Valeur, {}));
    const Value join = cell(form, "COL_Noeud", selectedRow(form));
    for (int row = toInteger(callOnTable(form, eFonctionRV::TableOccurrence)); row >= 1; --row)
    {
        if (cell(form, "COL_Noeud", row) != join)
            continue;
        form.get(sides[0].flagColumn).write(Property::Valeur, row, first);
        form.get(sides[1].flagColumn).write(Property::Valeur, row, second);
        form.get("COL_Type").write(Property::Valeur, row, kindOfJoin(first, second));
    }
    return {};
}

}  // namespace host::engine
