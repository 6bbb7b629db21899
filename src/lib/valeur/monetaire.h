#pragma once

#include "contract/runtime.h"

// Nothing when the amount does not fit a signed 80-bit count of millionths.
std::optional<stMonetaire> stMonetaireDepuisReel(double dMontant);

// Blanks, a sign, digits and at most six decimals; reading stops at anything else.
std::optional<stMonetaire> stMonetaireDepuisTexte(TextView sMontant);

// Without trailing zeros: "-1.5", "3".
Text sMonetaireVersTexte(stMonetaire stMontant);
double dMonetaireVersReel(stMonetaire stMontant);
