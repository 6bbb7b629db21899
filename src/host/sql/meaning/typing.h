#pragma once

#include "host/sql/syntax/tree.h"

namespace host::sql
{

// Gives a node its type from those of its operands, and to a parameter among them the type of its peer.
void inferType(Expr& node);
// A parameter that is assigned, or compared, takes that type.
void expectType(Expr& node, eQBTYPES type);

}  // namespace host::sql
