#pragma once

// The table of item types: what is known of each type code.

#include "contract/runtime.h"
#include "contract/type_rubrique.h"
#include "lib/id_texte.h"

#include <optional>

struct CInfoType
{
    // Bits of dwIndicateurs.
    static constexpr std::uint32_t dwTexte = 0x1;
    static constexpr std::uint32_t dwReel = 0x2;
    static constexpr std::uint32_t dwEntier = 0x4;
    static constexpr std::uint32_t dwMemo = 0x8;
    static constexpr std::uint32_t dwMemoBinaire = 0x10;
    static constexpr std::uint32_t dwIdentifiantAuto = 0x400;
    static constexpr std::uint32_t dwMonetaire = 0x800;

    eQBTYPES eType;
    IdTexte eNom;
    int nTaille;
    int nChiffres;
    int nDecimales;
    std::uint32_t dwIndicateurs;
    eTypeValeur eTypeLangage;

    bool bA(std::uint32_t dwUnDe) const { return (dwIndicateurs & dwUnDe) != 0; }
    bool bEstNumerique() const { return bA(dwReel | dwEntier); }
    eTypeValeur nGetTypeLangage() const { return eTypeLangage; }
};

// Nothing for a code that has no row.
std::optional<CInfoType> bGetInfoTypeRubrique(eQBTYPES eType);

// The language type that holds an item's values; Vide for a code that has no row.
eTypeValeur eTypeLangageDeTypeRubrique(eQBTYPES eType);
eQBTYPES nTypeRubriqueDeTypeLangage(eTypeValeur eType);
