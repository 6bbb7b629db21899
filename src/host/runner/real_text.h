#pragma once

#include "host/sql/sqlite/database.h"

namespace host
{

// A REAL as SQLite's own text form writes it (CAST(x AS TEXT)): 15 significant digits, a decimal point or an
// exponent, "Inf" and "-Inf". What a person reads.
Text shownReal(double value);
// The shortest digits that read back as the very same number, still with a point or an exponent; infinities as
// above. What a copy or a program gets.
Text exactReal(double value);

// A cell as a person reads it, or as a copy keeps it.
Text shownCell(const Cell& cell);
Text exactCell(const Cell& cell);

}  // namespace host
