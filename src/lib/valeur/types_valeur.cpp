/*
 * Describes value types by family and size in a constant table, which stGetDescriptionType
 * searches from the top. The description found then tells nTronque how to wrap an integer to the
 * type's width. The references handed out point into the table and stay valid for the life of the
 * program.
 */
#include "lib/valeur/types_valeur.h"

namespace
{

using eFamille = eFamilleValeur;

// The Vide row must stay first, being the answer for an unknown type. Sizes are bytes for numbers
// but characters for texts, hence the same 8 for DateA and DateW.
constexpr stDescriptionType gtabTypes[] = {
    {eTypeValeur::Vide, eFamille::Vide},
    {eTypeValeur::Booleen, eFamille::Entier, 4},
    {eTypeValeur::Naturel8, eFamille::Naturel, 1},
    {eTypeValeur::Naturel16, eFamille::Naturel, 2},
    {eTypeValeur::Naturel32, eFamille::Naturel, 4},
    {eTypeValeur::Naturel64, eFamille::Naturel, 8},
    {eTypeValeur::NaturelSysteme, eFamille::Naturel, 4},
    {eTypeValeur::Entier8, eFamille::Entier, 1},
    {eTypeValeur::Entier16, eFamille::Entier, 2},
    {eTypeValeur::Entier32, eFamille::Entier, 4},
    {eTypeValeur::Entier64, eFamille::Entier, 8},
    {eTypeValeur::Monetaire, eFamille::Monetaire, 10},
    {eTypeValeur::Reel32, eFamille::Reel, 4},
    {eTypeValeur::Reel64, eFamille::Reel, 8},
    {eTypeValeur::Decimal, eFamille::Decimal, 18},
    {eTypeValeur::DateHeure, eFamille::Naturel, 8},
    {eTypeValeur::Duree, eFamille::Entier, 8},
    {eTypeValeur::CaractereA, eFamille::TexteA, 1},
    {eTypeValeur::DateA, eFamille::TexteA, 8},
    {eTypeValeur::HeureA, eFamille::TexteA, 9},
    {eTypeValeur::TexteA, eFamille::TexteA},
    {eTypeValeur::CaractereW, eFamille::TexteW, 1},
    {eTypeValeur::DateW, eFamille::TexteW, 8},
    {eTypeValeur::HeureW, eFamille::TexteW, 9},
    {eTypeValeur::TexteW, eFamille::TexteW},
    {eTypeValeur::ChaineA, eFamille::ChaineA},
    {eTypeValeur::ChaineW, eFamille::ChaineW},
    {eTypeValeur::Binaire, eFamille::Binaire},
    {eTypeValeur::Bloc, eFamille::Bloc},
    {eTypeValeur::MemoImage, eFamille::Objet},
    {eTypeValeur::Convoyeur, eFamille::Objet},
    {eTypeValeur::Police, eFamille::Objet},
    {eTypeValeur::Objet, eFamille::ObjetRuntime},
    {eTypeValeur::ObjetDynamique, eFamille::ObjetRuntime},
    {eTypeValeur::Tableau, eFamille::Tableau},
};

}  // namespace

std::int64_t stDescriptionType::nTronque(std::int64_t nValeur) const
{
    // Shifting the unwanted high bits out and back keeps the low bytes: 300 as Naturel8 becomes
    // 44, and 200 as Entier8 becomes -56. The size must be 1 to 8, since 0 would shift by 64 bits,
    // which is undefined.
    const std::size_t nBitsEnTrop = 8 * (sizeof nValeur - nTaille);
    const std::uint64_t nCale = static_cast<std::uint64_t>(nValeur) << nBitsEnTrop;
    if (eFamille == eFamilleValeur::Naturel)
        return static_cast<std::int64_t>(nCale >> nBitsEnTrop);
    return static_cast<std::int64_t>(nCale) >> nBitsEnTrop;
}

const stDescriptionType& stGetDescriptionType(eTypeValeur eType)
{
    // EntierSysteme has no row of its own, so its description reports Entier32 as the type.
    if (eType == eTypeValeur::EntierSysteme)
        eType = eTypeValeur::Entier32;
    for (const stDescriptionType& stType : gtabTypes)
    {
        if (stType.eType == eType)
            return stType;
    }
    return gtabTypes[0];
}
