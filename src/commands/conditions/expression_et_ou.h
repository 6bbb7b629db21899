#pragma once

// Keeping a typed AND/OR expression in step with its tree, be it a WHERE, a HAVING or an ON.

#include "lib/chaine.h"

class CConditionBase;

// For a tree that is about to get condition nNumero, joined with AND.
CTString sExpressionAvec(TextView sExpression, const CConditionBase& clArbre, int nNumero);

// Without that condition, and with the later ones numbered one less.
CTString sExpressionSans(TextView sExpression, int nNumero);

// Merges the nodes that have their parent's operator.
void AplatitArbre(CConditionBase& clArbre);
