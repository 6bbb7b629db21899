/*
 * Finds window procedures by name in one constant table and runs them. A lookup compares the name
 * and, where the entry gives one, the window; the function found then works on the form's elements
 * or timer while a Silence object is alive.
 */
#include "host/engine/procedures.h"

#include "host/engine/controls/fields.h"
#include "host/engine/engine.h"

namespace host::engine
{
namespace
{

Value startTimer(Form& form, const Arguments&)
{
    form.setTimerRunning(true);
    return {};
}

Value stopTimer(Form& form, const Arguments&)
{
    form.setTimerRunning(false);
    return {};
}

// Table, column, row: the text of that cell.
Value selectedValue(Form& form, const Arguments& arguments)
{
    // With "T", "C" and 3 this reads the element "T.C" at index 3.
    return form.get(arguments.text(0) + '.' + arguments.text(1)).read(Property::Valeur, arguments.integer(2));
}

// 0 for a search that is not in the result, and so cannot be sorted on; 1 unsorted; 2 sorted.
Value showSortState(Form& form, const Arguments& arguments)
{
    // 0 gives an unticked grey box, 1 an unticked active one, 2 a ticked active one.
    Element& checkBox = form.get("Int_TRI");
    checkBox.write(Property::Valeur, {}, arguments.integer(0) == 2);
    checkBox.write(Property::Etat, {}, static_cast<int>(arguments.integer(0) == 0 ? State::Grise : State::Actif));
    return {};
}

struct NamedProcedure
{
    const char* window;  // empty for every window
    const char* name;
    Procedure procedure;
};

// The first match wins, so an entry for every window hides any later one of the same name.
constexpr NamedProcedure procedures[] = {
    {"", "DemarreTimerModeTst", startTimer},
    {"", "ArreteTimerModeTst", stopTimer},
    {"", "MontreZoneImage", showPictureArea},
    {"ReqSelectChoixValeur", "szSelectionValeur", selectedValue},
    {"ReqSelectSetRechFullText", "ChangeEtatTri", showSortState},
    {"ListeJointureEx", "AjouteCondition", addJoinCondition},
    {"ListeJointureEx", "bRecupOuter", readOuterSide},
    {"ListeJointureEx", "AfficheOuter", showOuterSides},
    {"ListeJointureEx", "NoteOuter", noteOuterSides},
};

bool sameName(const QString& name, const char* other)
{
    return name.compare(QLatin1String(other), Qt::CaseInsensitive) == 0;
}

}  // namespace

Procedure findProcedure(const QString& window, const QString& name)
{
    // An empty window name in the table ends the test before the windows are compared.
    for (const NamedProcedure& candidate : procedures)
        if (sameName(name, candidate.name) && (!*candidate.window || sameName(window, candidate.window)))
            return candidate.procedure;
    return nullptr;
}

Value runProcedure(Procedure procedure, Form& form, const Arguments& arguments)
{
    // Lives until the procedure has returned or thrown, so it covers all that the procedure
    // writes.
    const Engine::Silence silence(form.engine());
    return procedure(form, arguments);
}

}  // namespace host::engine
