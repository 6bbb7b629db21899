#pragma once

#include "platform/os/file.h"

#include <optional>

class CTQBuffer;

// The flag byte of a part in a version's directory.
namespace eFlagPartie
{
inline constexpr std::uint8_t MasqueType = 0x0F;
inline constexpr std::uint8_t SousIndexee = 0x10;
inline constexpr std::uint8_t Absente = 0xFF;
}  // namespace eFlagPartie

// A part as a version stores it.
struct stPartie
{
    std::uint8_t nFlag = 0;
    Bytes tabOctets = {};

    // How the buffer was encoded. Both are written for the record only: a reader knows how to decode each part.
    std::uint32_t dwCodage = 0;
    std::uint32_t dwTailleEntete = 0;

    // Takes note of the buffer's encoding and answers its stored form; nothing when it cannot be encoded.
    std::optional<ByteView> tabEncode(CTQBuffer& clBuffer);
};

// One entry of a sub-indexed part. It borrows its bytes.
struct stSousPartie
{
    std::uint16_t wIdentifiant = 0;
    ByteView tabOctets = {};
};

Bytes tabEcritSousParties(const std::vector<stSousPartie>& tabSousParties);

// Nothing when the index is damaged.
std::optional<std::vector<stSousPartie>> tabLitSousParties(ByteView tabPartie);

// Above 0, the first entry of that identifier. For 0, the last entry of identifier 0. For -s, entry s - 1 counted from
// 1, or the last. Whatever is not found gives the first entry, so the list must not be empty.
const stSousPartie& stChoisitSousPartie(const std::vector<stSousPartie>& tabSousParties, int nSelecteur);
