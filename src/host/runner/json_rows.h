#pragma once

#include "host/runner/execution.h"

#include <string>

namespace host
{

// {"columns": [...], "rows": [[...]]} on one line, in UTF-8. Throws DatabaseError, also for a modification.
std::string rowsAsJson(Execution& execution);

}  // namespace host
