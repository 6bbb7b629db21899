#pragma once

#include "contract/runtime.h"

// How a value is held. The types of a family differ only by their row in the table of types.
enum class eFamilleValeur
{
    Vide,
    Entier,
    Naturel,
    Reel,
    Monetaire,
    Decimal,
    TexteA,
    TexteW,
    ChaineA,  // these three are runtime buffers
    ChaineW,
    Binaire,
    Bloc,
    Objet,
    ObjetRuntime,
    Tableau,
};

struct stDescriptionType
{
    eTypeValeur eType;
    eFamilleValeur eFamille;
    std::size_t nTaille = 0;  // bytes of a number; most characters of a text, 0 for no limit

    bool bEstEntier() const { return eFamille == eFamilleValeur::Entier || eFamille == eFamilleValeur::Naturel; }

    // An integer brought into the range of this type by dropping its high bits.
    std::int64_t nTronque(std::int64_t nValeur) const;
};

// The row of Vide for an unknown type.
const stDescriptionType& stGetDescriptionType(eTypeValeur eType);
