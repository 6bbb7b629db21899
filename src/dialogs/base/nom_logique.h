#pragma once

#include "lib/chaine.h"

class CRequete;

// The name typed in the control SAI_NOMLOGIQUE of the current window, cleaned. Nothing, with the user told and the
// focus back on the control, when another element of the project or another open query has that name.
std::optional<CTString> sVerifieNomLogique(const CRequete& clRequete);

// Shows in that control the name that would be taken.
void NettoieSaisieNomLogique();
