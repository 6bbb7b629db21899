/*
 * Describes the item types and converts between them and language types. tabTypes holds one row
 * per type, and tabPlaces, built from it at compile time, turns a type code into the index of its
 * row, so a lookup reads two arrays without searching. The opposite conversion goes through two
 * ranges of codes, then a list of pairs, then a default. The two directions are not exact
 * inverses: MemoTexte gives ChaineA, and ChaineA gives back Chaine.
 */
#include "model/rubriques/types_rubrique.h"

#include "textes/types_rubrique.h"

#include <array>
#include <utility>

namespace
{
using T = eQBTYPES;
using L = eTypeValeur;

// Language types that the runtime stores but that the module never handles: texts of fixed size, and wide ones.
constexpr auto ePremierTexteFixe = static_cast<L>(21);
// Ends the range tested in nTypeRubriqueDeTypeLangage and is also the language type of Date6 and
// Image, which therefore convert back to Chaine.
constexpr auto eTexteFixe = static_cast<L>(23);
constexpr auto ePremierTexteLarge = static_cast<L>(75);
constexpr auto eDernierTexteLarge = static_cast<L>(79);

// Type, name, size, digits, decimals, flags, language type.
constexpr CInfoType tabTypes[] = {
    {T::Chaine, eTexte::TypeChaine, 50, 0, 0, 0x2041, L::TexteA},
    {T::Entier2, eTexte::TypeEntier2, 2, 4, 0, 0x4, L::Entier16},
    {T::Entier1, eTexte::TypeEntier1, 1, 2, 0, 0x4, L::Entier8},
    {T::Entier4, eTexte::TypeEntier4, 4, 9, 0, 0x4, L::Entier32},
    {T::Reel4, eTexte::TypeReel4, 4, 5, 2, 0x2, L::Reel32},
    {T::Reel8, eTexte::TypeReel8, 8, 13, 2, 0x2, L::Reel64},
    {T::NumeroEnregCourt, eTexte::TypeNumeroEnregCourt, 2, 5, 0, 0x304, L::Naturel16},
    {T::EntierNonSigne2, eTexte::TypeEntierNonSigne2, 2, 4, 0, 0x1004, L::Naturel16},
    {T::Date6, eTexte::TypeDate6, 6, 0, 0, 0x1, eTexteFixe},
    {T::Heure, eTexte::TypeHeure, 4, 0, 0, 0x41, L::HeureA},
    {T::Caractere, eTexte::TypeCaractere, 1, 0, 0, 0x1, L::CaractereA},
    {T::ReelTurbo, eTexte::TypeReelTurbo, 8, 10, 2, 0x2, L::Reel64},
    {T::Date8, eTexte::TypeDate8, 8, 0, 0, 0x1, L::DateA},
    {T::MemoTexte5, eTexte::TypeMemoTexte5, 4, 0, 0, 0x308, L::ChaineA},
    {T::MemoBinaire4, eTexte::TypeMemoBinaire4, 4, 0, 0, 0x308, L::Bloc},
    {T::Monetaire, eTexte::TypeMonetaire, 10, 17, 6, 0x802, L::Monetaire},
    {T::MemoBinaire5, eTexte::TypeMemoBinaire5, 4, 0, 0, 0x310, L::Bloc},
    {T::Image, eTexte::TypeImage, 260, 0, 0, 0x2241, eTexteFixe},
    {T::IdAuto8, eTexte::TypeIdAuto8, 8, 19, 0, 0x684, L::Entier64},
    {T::Entier8, eTexte::TypeEntier8, 8, 19, 0, 0x4, L::Entier64},
    {T::EntierNonSigne4, eTexte::TypeEntierNonSigne4, 4, 9, 0, 0x1004, L::Naturel32},
    {T::EntierNonSigne8, eTexte::TypeEntierNonSigne8, 8, 19, 0, 0x1004, L::Naturel64},
    {T::ChaineBinaire, eTexte::TypeChaineBinaire, 50, 0, 0, 0x2060, L::Binaire},
    {T::MemoTexte, eTexte::TypeMemoTexte, 8, 0, 0, 0x208, L::ChaineA},
    {T::MemoBinaire, eTexte::TypeMemoBinaire, 8, 0, 0, 0x310, L::Bloc},
    {T::NumeroEnregLong, eTexte::TypeNumeroEnregLong, 4, 10, 0, 0x304, L::Entier32},
    {T::DateHeure, eTexte::TypeDateHeure, 8, 0, 0, 0x84, L::DateHeure},
    {T::Duree, eTexte::TypeDuree, 8, 0, 0, 0x84, L::Duree},
    {T::EntierNonSigne1, eTexte::TypeEntierNonSigne1, 1, 2, 0, 0x1004, L::Naturel8},
    {T::Booleen, eTexte::TypeBooleen, 1, 1, 0, 0x4, L::Booleen},
    {T::IdAuto4, eTexte::TypeIdAuto4, 4, 9, 0, 0x684, L::Entier32},
    {T::ChaineUnicode, eTexte::TypeChaineUnicode, 50, 0, 0, 0x6041, L::TexteW},
    {T::MemoTexteUnicode, eTexte::TypeMemoTexteUnicode, 8, 0, 0, 0x4208, L::ChaineW},
    {T::Decimal, eTexte::TypeDecimal, 16, 32, 6, 0x2, L::Decimal},
};

// Several language types may share an item type, but a language type listed twice would only use
// its first pair. Entier32 has no pair and gets Entier4 from the default of
// nTypeRubriqueDeTypeLangage.
constexpr std::pair<L, T> tabTypesDeLangage[] = {
    {L::Vide, T::Inconnu},
    {L::Booleen, T::Booleen},
    {L::Naturel8, T::EntierNonSigne1},
    {L::Naturel16, T::EntierNonSigne2},
    {L::Naturel32, T::EntierNonSigne4},
    {L::Naturel64, T::EntierNonSigne8},
    {L::Entier8, T::Entier1},
    {L::Entier16, T::Entier2},
    {L::Entier64, T::Entier8},
    {L::Monetaire, T::Monetaire},
    {L::Reel32, T::Reel4},
    {L::Reel64, T::Reel8},
    {L::Decimal, T::Decimal},
    {L::ChaineW, T::ChaineUnicode},
    {L::CaractereA, T::Caractere},
    {L::TexteA, T::Chaine},
    {L::ChaineA, T::Chaine},
    {L::DateW, T::Date8},
    {L::HeureW, T::Heure},
    {L::DateHeure, T::DateHeure},
    {L::Duree, T::Duree},
    {L::Binaire, T::ChaineBinaire},
    {L::Bloc, T::MemoBinaire},
    {L::TexteW, T::ChaineUnicode},
    {L::DateA, T::Date8},
    {L::HeureA, T::Heure},
};
// Where each type stands in tabTypes, by its code; nAucun for a code that is no type.
constexpr std::uint8_t nAucun = 0xFF;
constexpr auto tabPlaces = []
{
    // The size makes Decimal the highest code allowed: a row with a greater one would index past
    // the array, which a constant expression does not permit, so the build would fail.
    std::array<std::uint8_t, static_cast<std::size_t>(T::Decimal) + 1> tabIndices{};
    // Zero is a real place, that of Chaine, so unused codes need a mark that no row can have;
    // tabTypes must therefore stay below 256 rows.
    tabIndices.fill(nAucun);
    for (std::size_t nPlace = 0; nPlace < std::size(tabTypes); ++nPlace)
        tabIndices[static_cast<std::size_t>(tabTypes[nPlace].eType)] = static_cast<std::uint8_t>(nPlace);
    return tabIndices;
}();
}  // namespace

std::optional<CInfoType> bGetInfoTypeRubrique(eQBTYPES eType)
{
    const auto nCode = static_cast<std::size_t>(eType);
    // The bound is tested first, since a code above Decimal has no entry to read. Entier2, the
    // second row, is found at place 1 and gives size 2 and 4 digits.
    if (nCode >= tabPlaces.size() || tabPlaces[nCode] == nAucun)
        return std::nullopt;
    return tabTypes[tabPlaces[nCode]];
}

eTypeValeur eTypeLangageDeTypeRubrique(eQBTYPES eType)
{
    const std::optional<CInfoType> clInfo = bGetInfoTypeRubrique(eType);
    // Vide stands for a code without a row.
    return clInfo ? clInfo->nGetTypeLangage() : L::Vide;
}

eQBTYPES nTypeRubriqueDeTypeLangage(eTypeValeur eType)
{
    // Both bounds are included; a code such as 22 is answered here and never reaches the pairs
    // below.
    if (eType >= ePremierTexteFixe && eType <= eTexteFixe)
        return T::Chaine;
    if (eType >= ePremierTexteLarge && eType <= eDernierTexteLarge)
        return T::ChaineUnicode;

    for (const auto& [eLangage, eRubrique] : tabTypesDeLangage)
    {
        if (eLangage == eType)
            return eRubrique;
    }
    // Entier32 arrives here, as does any language type with neither a range nor a pair.
    return T::Entier4;
}
