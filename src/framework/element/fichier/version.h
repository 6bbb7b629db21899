#pragma once

// One version of an element file: its header, its directory, then its parts.

#include "framework/element/fichier/partie.h"

class CXError;

struct stEntreeRepertoire
{
    std::uint8_t nFlag = 0;
    std::uint32_t dwTaille = 0;
    std::uint64_t nDebut = 0;  // from the version's header. Neither it nor the size is checked yet.
    // The CRC-32 of the part's bytes, and where it is from the version's header; none in a version written before
    // there were check values.
    std::optional<std::uint32_t> dwControle;
    std::uint64_t nPlaceControle = 0;
};

struct stEnteteVersion
{
    static constexpr std::uint16_t MAJEURE_COURANTE = 13;

    std::uint16_t wMajeure = MAJEURE_COURANTE;
    std::vector<stEntreeRepertoire> tabRepertoire;
};

// Reads every form that the header has had. Nothing, with a trace in the error, when it is damaged or too recent.
std::optional<stEnteteVersion> stLitEnteteVersion(ByteView tabVersion, CXError& clErreur);

// Writes a whole version at the cursor, as the last of its chain.
void EcritVersion(CTQBuffer& clBuffer, const std::vector<stPartie>& tabParties);
