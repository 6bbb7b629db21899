#pragma once

#include "lib/chaine.h"

#include <array>
#include <cstdint>

class CTQBuffer;
class CXError;

// Who wrote a version of an element.
enum class eEtatVersion : std::uint8_t
{
    Ordinaire = 0,
    Recuperation = 1,  // the automatic recovery, with changes that the user has not saved
    Figee = 2,         // the user's last save, set aside under a recovery version
};

// Part 0 of every version of an element.
struct stEnteteObjet
{
    static constexpr std::uint32_t VERSION = 7;

    std::uint32_t dwVersionLue = VERSION;
    CTString sNomLogique;
    CTString sLibelle;
    std::uint32_t dwDateSauvegarde = 0;  // seconds since 1970
    CTString sCommentaire;
    std::uint32_t dwPartieImage = 0;  // 0 without a preview
    std::uint32_t dwEtat = 0;         // the low byte is an eEtatVersion; the others are only carried
    std::array<std::uint16_t, 9> tabReserve = {};
    CTString sDossierProjet;  // where the project was at the last save

    eEtatVersion eGetEtat() const { return static_cast<eEtatVersion>(dwEtat & 0xFF); }
    void SetEtat(eEtatVersion eEtat) { dwEtat = (dwEtat & ~0xFFU) | static_cast<std::uint32_t>(eEtat); }
};

// Whether a logical name can be stored: a header record with any other name is read as damaged, and not written.
bool bNomLisible(TextView sNom);

void EcritEnteteObjet(CTQBuffer& clBuffer, const stEnteteObjet& stEntete);

// Reads from the start of the buffer. Fields that an older record lacks are left empty.
std::optional<stEnteteObjet> stLitEnteteObjet(CTQBuffer& clBuffer, CXError* pclErreur = nullptr);
