#pragma once

// The functions and keywords of the language: those of the SQLite in use, and the editor's own.

#include "contract/composants_sql.h"

namespace host::sql
{

// Names are in capitals.
bool isFunction(TextView name);
// Whether the function that takes that many arguments sums up rows; none when there is no such function.
// MIN and MAX of several arguments are not aggregates.
std::optional<bool> aggregateOf(TextView name, std::size_t count);
// None when it is the type of the arguments.
std::optional<eQBTYPES> resultType(TextView name);

std::span<const stMotSQL> wordTable();

}  // namespace host::sql
