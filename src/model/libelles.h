#pragma once

// The SQL words and the French captions of the model's codes. An unknown code gives an empty text.

#include "lib/chaine.h"
#include "model/codes.h"

// "SUM", "AVG", "MIN", "MAX", "COUNT"; empty for no aggregate.
TextView pszMotCleAgregat(eAgregat eFonction);
// "la somme", ... No aggregate is "la valeur", or "Aucun" with bAucun.
CTString clLibelleAgregat(eAgregat eFonction, bool bAucun = false);

// "=", "NOT LIKE", ...
TextView pszMotCleOperateur(eOperateur eOp);
// "est égal à", ...
CTString clLibelleOperateur(eOperateur eOp);
TextView pszLibelleOperateur(eOperateur eOp);

// "Nom est trié par ordre croissant"
CTString clLibelleTri(TextView sNom, eSensTri eSens);
