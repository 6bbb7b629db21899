// The code of the window "ListeJointureEx". Each row keeps the outer sides of its join in hidden columns; two check
// boxes under the table show those of one row. The boxes are what the user sees, so they speak for that row, even
// when they were written without a click, as a script writes them.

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

// The row whose outer sides the boxes show; 0 for none.
constexpr const char* shownRowProperty = "outerSidesRow";

int shownRow(Form& form)
{
    return form.get(table).property(shownRowProperty).toInt();
}

void setShownRow(Form& form, int row)
{
    form.get(table).setProperty(shownRowProperty, row);
}

int isTicked(Form& form, const Side& side)
{
    return toInteger(form.get(side.checkBox).read(Property::Valeur, {})) != 0 ? 1 : 0;
}

// Every row of that row's join takes the boxes' state.
void noteOuterSidesOf(Form& form, int shown)
{
    const int first = isTicked(form, sides[0]);
    const int second = isTicked(form, sides[1]);
    const Value join = cell(form, "COL_Noeud", shown);
    for (int row = toInteger(callOnTable(form, eFonctionRV::TableOccurrence)); row >= 1; --row)
    {
        if (cell(form, "COL_Noeud", row) != join)
            continue;
        form.get(sides[0].flagColumn).write(Property::Valeur, row, first);
        form.get(sides[1].flagColumn).write(Property::Valeur, row, second);
        form.get("COL_Type").write(Property::Valeur, row, kindOfJoin(first, second));
    }
}

}  // namespace

Value addJoinCondition(Form& form, const Arguments& arguments)
{
    const Value row =
        callOnTable(form, eFonctionRV::TableAjoute,
                    {arguments.at(0), kindOfJoin(arguments.integer(2), arguments.integer(3)), arguments.at(1),
                     arguments.integer(2), arguments.integer(3), arguments.at(4), arguments.at(5)});
    form.get(table).write(Property::Couleur, toInteger(row), arguments.at(6));
    // The table is being filled again: the boxes no longer speak for any of its rows.
    if (toInteger(row) == 1)
        setShownRow(form, 0);
    return {};
}

Value readOuterSide(Form& form, const Arguments& arguments)
{
    const Side& side = sides[arguments.integer(0) ? 1 : 0];
    const int row = arguments.integer(1);
    return row > 0 && row == shownRow(form) ? isTicked(form, side) : toInteger(cell(form, side.flagColumn, row));
}

Value showOuterSides(Form& form, const Arguments&)
{
    const int previous = shownRow(form);
    if (previous > 0 && previous <= toInteger(callOnTable(form, eFonctionRV::TableOccurrence)))
        noteOuterSidesOf(form, previous);

    const int row = selectedRow(form);
    setShownRow(form, std::max(row, 0));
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
    if (shownRow(form) > 0)
        noteOuterSidesOf(form, shownRow(form));
    return {};
}

}  // namespace host::engine
