#pragma once

#include "lib/chaine.h"

// A language of the environment.
struct stDescriptionLangue
{
    int nNumero;  // as the host and the element files know it
    IdTexte eNom;
    int nPremierCode;
    int nSecondCode;
    TextView sCode;     // "FR"
    TextView sCulture;  // "fr-FR"; empty for a custom language
};

// Null, or empty, for an unknown number.
const stDescriptionLangue* pstChercheLangue(int nLangue);
CTString sCodeLangue(int nLangue);
CTString sNomLangue(int nLangue);
