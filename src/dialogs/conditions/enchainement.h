#pragma once

#include "lib/chaine.h"

#include <functional>

// How the conditions of a query combine, typed as one text. The WHERE conditions are numbered from 1 and the HAVING
// ones follow them; when there are both, the word "PUIS" stands between the two expressions: "1 ET 2 PUIS 3".
struct stEnchainement
{
    // Each is empty when there is no condition of that kind, and numbered from 1.
    CTString sWhere;
    CTString sHaving;
    std::optional<CTString> sErreur;
    bool bIncomplet = false;  // the only fault is that conditions are left out: no mistake in what was typed
};

// Every condition must be used, on its own side of "PUIS".
stEnchainement stLitEnchainement(TextView sTexte, int nNbWhere, int nNbHaving);

// The text with each whole number replaced. What is put in is not looked at again.
CTString sRemplaceNumeros(TextView sTexte, const std::function<CTString(int nNumero)>& sRemplacant);
