#pragma once

#include "lib/chaine.h"

class CRequeteAccessResultat;

// Reads the facade's rows again and shows them, except the sort parameters, in a table of the current window whose
// columns are: (none), TBLR_RUBRIQUE, shown (image), TBLR_TRI (image), number of conditions, (none), (none), caption,
// TBLR_INDICE (the facade's row; -1 for the row that stands for none). Selects row nLigne of the table, if it exists.
// The rows that are shown, or with bColonneTri those that are sorted, stand out; the latter then come first.
// The facade is left with no selection.
void RemplitTableRubriques(CRequeteAccessResultat& clAcces, TextView sTable, int nLigne, bool bColonneTri);

// The same with the sort parameters, and with no rank in the sort cells. With bMarqueesSeules, only the rows that stand
// out are listed.
void RemplitTableRubriquesMarquees(CRequeteAccessResultat& clAcces, TextView sTable, int nLigne, bool bModeTri,
                                   bool bMarqueesSeules);

// The number in that column of the selected row; -1 when there is none.
int nGetIndiceSelection(TextView sTable, TextView sColonne);
