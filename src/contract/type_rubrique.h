#pragma once

#include <cstdint>

// The type of an item. The codes are stored in queries: they never change.
enum class eQBTYPES : std::uint16_t
{
    Inconnu = 0,
    Chaine = 2,
    Entier2 = 3,
    Entier1 = 4,
    Entier4 = 5,
    Reel4 = 6,
    Reel8 = 7,
    NumeroEnregCourt = 8,
    EntierNonSigne2 = 9,
    Date6 = 10,
    Heure = 11,
    Caractere = 12,
    ReelTurbo = 13,
    Date8 = 14,
    MemoTexte5 = 15,
    MemoBinaire4 = 16,
    Monetaire = 17,
    MemoBinaire5 = 18,
    Image = 23,
    IdAuto8 = 24,
    Entier8 = 25,
    EntierNonSigne4 = 26,
    EntierNonSigne8 = 27,
    ChaineBinaire = 28,
    MemoTexte = 29,
    MemoBinaire = 30,
    NumeroEnregLong = 33,
    DateHeure = 34,
    Duree = 35,
    EntierNonSigne1 = 36,
    Booleen = 37,
    IdAuto4 = 38,
    ChaineUnicode = 39,
    MemoTexteUnicode = 40,
    Decimal = 41,
};

// Dates and times, which the editor writes as digits (AAAAMMJJ, HHMM).
constexpr bool bEstTypeTemporel(eQBTYPES eType)
{
    return eType == eQBTYPES::Date6 || eType == eQBTYPES::Date8 || eType == eQBTYPES::Heure ||
           eType == eQBTYPES::DateHeure;
}
