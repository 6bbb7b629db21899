#pragma once

// The code that belongs to windows rather than to their dialogs: procedures that the module, or a trigger, calls by
// name.

#include "host/engine/value.h"

namespace host::engine
{

class Engine;
class Form;

using Procedure = Value (*)(Form& form, const Arguments& arguments);

// Null when the window has no such procedure.
Procedure findProcedure(const QString& window, const QString& name);
// What a procedure writes fires no trigger.
Value runProcedure(Procedure procedure, Form& form, const Arguments& arguments);

// Text, join, its two outer sides, their two captions, colour.
Value addJoinCondition(Form& form, const Arguments& arguments);
// Whether the second side is meant, row.
Value readOuterSide(Form& form, const Arguments& arguments);
// From the selected row to the check boxes, and back to every row of its join.
Value showOuterSides(Form& form, const Arguments& arguments);
Value noteOuterSides(Form& form, const Arguments& arguments);

// "PZQuestion2Btn" to "PZQuestion5Btn": default button, question, captions; quotes come doubled.
// Answers the button pressed, from 1, or 0.
Value askQuestion(Engine& engine, const Arguments& arguments);

}  // namespace host::engine
