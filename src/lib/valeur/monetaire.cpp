/*
 * Converts amounts between a whole count of millionths, text and floating point. Text is the
 * common path: reals are formatted to text or read back from it, so only the two text functions
 * handle digits.
 */
#include "lib/valeur/monetaire.h"

#include <algorithm>
#include <cmath>

namespace
{

using Entier = stMonetaire::Entier;

constexpr int nDecimales = 6;
constexpr Entier nLimite = Entier{1} << 79;

}  // namespace

std::optional<stMonetaire> stMonetaireDepuisReel(double dMontant)
{
    return std::isfinite(dMontant) ? stMonetaireDepuisTexte(os::format(u"%.6f", dMontant)) : std::nullopt;
}

std::optional<stMonetaire> stMonetaireDepuisTexte(TextView sMontant)
{
    sMontant = os::trimmed(sMontant);
    const bool bNegatif = sMontant.starts_with(u'-');
    if (bNegatif || sMontant.starts_with(u'+'))
        sMontant.remove_prefix(1);

    const auto sChiffresDeTete = [](TextView sTexte)
    { return sTexte.substr(0, sTexte.find_first_not_of(u"0123456789")); };
    const TextView sUnites = sChiffresDeTete(sMontant);
    sMontant.remove_prefix(sUnites.size());
    Text sDecimales(sMontant.starts_with(u'.') ? sChiffresDeTete(sMontant.substr(1)) : TextView());
    // Pads or cuts to exactly six digits, without rounding, so that units and decimals read as one
    // number: "-1.5" gives "1" and "500000", hence -1500000.
    sDecimales.resize(nDecimales, u'0');

    Entier nValeur = 0;
    for (const char16_t cChiffre : Text(sUnites) + sDecimales)
    {
        nValeur = nValeur * 10 + (cChiffre - u'0');
        // Tested after each digit, so the value stays below ten times the limit, however long the
        // text.
        if (nValeur >= nLimite)
            return std::nullopt;
    }
    return stMonetaire{bNegatif ? -nValeur : nValeur};
}

Text sMonetaireVersTexte(stMonetaire stMontant)
{
    const bool bNegatif = stMontant.nMillioniemes < 0;
    Text sTexte;
    // Runs on to at least seven digits so that one stands before the point: 500000 gives
    // "0500000", then "0.500000" and finally "0.5".
    for (Entier nReste = bNegatif ? -stMontant.nMillioniemes : stMontant.nMillioniemes;
         nReste != 0 || sTexte.size() <= nDecimales; nReste /= 10)
        sTexte.insert(0, 1, static_cast<char16_t>(u'0' + nReste % 10));

    sTexte.insert(sTexte.size() - nDecimales, 1, u'.');
    sTexte.erase(sTexte.find_last_not_of(u'0') + 1);
    if (sTexte.back() == u'.')
        sTexte.pop_back();
    return bNegatif ? u'-' + sTexte : sTexte;
}

double dMonetaireVersReel(stMonetaire stMontant)
{
    return os::leadingDouble(sMonetaireVersTexte(stMontant));
}
