#pragma once

#include "host/runner/execution.h"

#include <functional>
#include <string>
#include <string_view>

namespace host
{

// {"columns": [...], "rows": [[...]]} on one line, in UTF-8. Throws DatabaseError, also for a modification and for
// rows that would pass the largest result.
std::string rowsAsJson(Execution& execution);
// The same, given to write in pieces as the rows are read: millions of rows need not be held at once.
void writeRowsAsJson(Execution& execution, const std::function<void(std::string_view)>& write);

}  // namespace host
