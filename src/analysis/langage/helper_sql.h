#pragma once

#include "contract/langage.h"

class CNomsSQL;

// Proposes the words that may complete the one under the cursor.
class CHelperSql
{
public:
    explicit CHelperSql(const CNomsSQL& clNoms) : m_clNoms(clNoms) {}

    // Sorted, each name once. Nothing for a column at the start of the line or beyond its end.
    stCompletion GetListe(TextView sLigne, int nColonne) const;

private:
    const CNomsSQL& m_clNoms;
};
