#pragma once

#include "host/sql/syntax/tree.h"

namespace host::sql
{

// Both read the whole text, and throw Error. The depth of a tree is bounded: any walk of it may recurse.
Statement parseStatement(TextView source);
ExprPtr parseExpression(TextView source);

}  // namespace host::sql
