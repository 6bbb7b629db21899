#pragma once

#include "lib/chaine.h"

class CRequete;
class CRequeteAccessBase;

// The name typed in the control SAI_NOMLOGIQUE of the current window, cleaned. Nothing, with the user told and the
// focus back on the control, when it is empty or another element of the project or another open query has that name.
std::optional<CTString> sVerifieNomLogique(const CRequete& clRequete);

// Shows in that control the name that would be taken.
void NettoieSaisieNomLogique();

// Gives the query that name, and the label typed in SAI_LIBELLE, through the facade. False when either is refused.
bool bAppliqueNomEtLibelle(CRequeteAccessBase& clAcces);
