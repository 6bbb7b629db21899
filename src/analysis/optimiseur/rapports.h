#pragma once

// The optimiser's proposals, on the clipboard and on paper.

#include "analysis/optimiseur/optimise_requete.h"

// One line for each proposal, its fields between tabs: "X" when checked, its heading in the view, its description.
// The one-query form has no heading.
void CopiePropositions(const COptimiseRequete& clMoteur, eVueOptim eVue);
void CopiePropositionsRequete(const COptimiseRequete& clMoteur);

// Nothing when the host prints no documentation.
void ImprimePropositionsRequete(const COptimiseRequete& clMoteur, TextView sRequete);
void ImprimePropositionsProjet(const COptimiseRequete& clMoteur);
