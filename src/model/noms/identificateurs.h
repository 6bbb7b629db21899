#pragma once

// model/noms holds the rules for names, the tables that find things by name, and the making of unique names.

#include "lib/chaine.h"

// Letters, digits and "!#$@_" only, and not empty.
bool bNomIdentificateurValide(TextView sNom);

// Fit to name a result item or a parameter: the same, without "!$@".
bool bNomValide(TextView sNom);

// The name with what an identifier cannot hold turned into '_'.
[[nodiscard]] CTString NettoieNomIdentificateur(TextView sNom);
// The same, unless bNomIdentificateurValide already holds.
[[nodiscard]] CTString NormaliseNomIdentificateur(TextView sNom);

// The name of a parameter as it was typed: without its trailing blanks, and normalised.
CTString sNormaliseNomParametre(TextView sNom);

struct stNomRubrique
{
    CTString sFichier;
    CTString sRubrique;
};

// Splits "File.Item" at its first point. Without a point, all is the item.
stNomRubrique SepareNomRubrique(TextView sNomComplet);

// "Ventes[3]" gives "Ventes" and 3; "Ventes" gives itself and 0.
CTString sGetAvantCrochet(TextView sNom);
int nGetIndiceEntreCrochets(TextView sNom);

CTString sSansPointsNiBlancs(TextView sNom);

// What tells a name from its namesakes of other files: "Client" gives "_Cl".
CTString sSuffixeFichier(TextView sFichier);
