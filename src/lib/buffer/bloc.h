#pragma once

#include "lib/buffer/buffer.h"

// A versioned block is a 12-byte header (its own size, the data version, the oldest reader version that can read the
// data), a 32-bit size counted from its own first byte, then the fields. Readers skip the fields they do not know.

constexpr std::uint32_t nTailleEnteteBloc = 12;

enum class eEtatBloc
{
    TropAncien = -2,
    TropRecent = -1,
    Lisible = 0,
    Tronque = 1,
    Invalide = 2,
};

struct stEnteteBloc
{
    eEtatBloc eEtat = eEtatBloc::Tronque;
    std::uint32_t dwVersion = 0;
    std::uint32_t dwVersionLecteurMin = 0;

    bool bEstLisible() const { return eEtat == eEtatBloc::Lisible; }
};

void EcritEnteteBloc(CTQBuffer& clBuffer, std::uint32_t dwVersion, std::uint32_t dwVersionLecteurMin);

// A truncated or invalid header raises the buffer's failure flag; a version out of range does not.
stEnteteBloc stLitEnteteBloc(CTQBuffer& clBuffer, std::uint32_t dwVersionLecteur, std::uint32_t dwVersionMin);

// Writes a size to be filled in by EcritTaille, and answers its position.
std::size_t nReserveTaille(CTQBuffer& clBuffer);
void EcritTaille(CTQBuffer& clBuffer, std::size_t nPositionTaille);

// Reads a size and answers where the block ends. A size below 4 or ending past the data raises the failure flag,
// and the answer is then the end of the data.
std::size_t nLitTaille(CTQBuffer& clBuffer);
void PositionneBloc(CTQBuffer& clBuffer, std::size_t nPosition);

// Writes the header and the size of the block that holds all that is written while it lives.
class CEcritureBloc
{
public:
    CEcritureBloc(CTQBuffer& clBuffer, std::uint32_t dwVersion, std::uint32_t dwVersionLecteurMin);
    CEcritureBloc(const CEcritureBloc&) = delete;
    CEcritureBloc& operator=(const CEcritureBloc&) = delete;
    ~CEcritureBloc() { EcritTaille(m_clBuffer, m_nPositionTaille); }

private:
    CTQBuffer& m_clBuffer;
    std::size_t m_nPositionTaille;
};

// Reads the header and the size of a block:
//     CLectureBloc clBloc(clBuffer, dwVersionLecteur, dwVersionMin);
//     if (!clBloc.bEstLisible())
//         return false;
//     ... the fields ...
//     return clBloc.bTermine();
class CLectureBloc
{
public:
    CLectureBloc(CTQBuffer& clBuffer, std::uint32_t dwVersionLecteur, std::uint32_t dwVersionMin);

    eEtatBloc eGetEtat() const { return m_stEntete.eEtat; }
    bool bEstLisible() const { return m_stEntete.bEstLisible(); }
    std::uint32_t dwGetVersion() const { return m_stEntete.dwVersion; }

    // Where the next record starts, whatever this one holds.
    std::size_t nGetFin() const { return m_nFin; }

    // Whether the block holds more bytes, for the fields that older writers left out.
    bool bResteDesChamps() const { return m_clBuffer.nGetPosition() < m_nFin; }

    // Moves to the end of the block. False when any read failed or went past that end.
    bool bTermine();

private:
    CTQBuffer& m_clBuffer;
    stEnteteBloc m_stEntete;
    std::size_t m_nFin = 0;
};

// A buffer that starts with a block header, which stays plain when the rest is encoded.
class CTQBufferMark : public CTQBuffer
{
public:
    using CTQBuffer::CTQBuffer;

    // Both start from offset 0.
    void EcritEntete(std::uint32_t dwVersion, std::uint32_t dwVersionLecteurMin);
    stEnteteBloc stLitEntete(std::uint32_t dwVersionLecteur, std::uint32_t dwVersionMin);
};
