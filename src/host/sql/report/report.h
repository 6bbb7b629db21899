#pragma once

// Shows a resolved tree in the terms of contract/arbre_sql.h. What those cannot express is either given an
// exactly equivalent form, or a kind of node that says "something else", or is listed in tabHorsArbre.

#include "contract/arbre_sql.h"
#include "host/sql/syntax/tree.h"

namespace host::sql
{

stEtendueSQL inclusive(Span span);

// Each fills a result whose sTexte is already the text that was parsed. A statement is left to be destroyed: its names
// are moved into the tree where they are not needed any more.
void report(Statement&& statement, stArbreSQL& tree);
void report(const Expr& expression, stExpressionSQL& result);

// How a kind of node is written; empty when it has no word of its own.
TextView wordFor(eNoeudSQL kind);

}  // namespace host::sql
