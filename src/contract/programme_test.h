#pragma once

// What passes between the editor and the test program: a parameter block, a status word and, when asked, the rows.
//
// None of them has a name in the file system, which another process, or another user, could take first or write.
// The program inherits them as its descriptors after the standard ones:
// - the block, sealed memory: nobody can write it, so what the program runs is what the editor asked; the command
//   line names it;
// - the status word, memory of a fixed size, which the program writes and the editor only reads;
// - with "/LIGNES", the answer: a stream that only the editor reads (os::Channel). It is the rows as JSON, then one
//   zero byte, then nothing when the rows are whole, or the failure as JSON, {"error": ...}. An answer with no zero
//   byte was cut short. JSON text holds no zero byte of its own.
//
// The block is a u16 0, then three lists, each a u32 count and its entries; an entry is a u32 kind, a u32 size and
// its bytes. All is little-endian and unaligned. Only the second list has entries: the version, then the fields
// of stDemandeTest in their order, with the number of sources before their names and texts.

#include "platform/os/text.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

inline constexpr TextView sPROGRAMME_TEST = u"tqtst";
// Followed by 0, 1, 2... when a block of this editor bears it already.
inline constexpr TextView sMEMOIRE_TEST = u"KorvanMemoryZoneTst";
inline constexpr int nDESCRIPTEUR_BLOC_TEST = 3;
// The label of the status word; a label need not be unique.
inline constexpr TextView sMEMOIRE_ETAT_TEST = u"KorvanMemoryZoneTstStatus";
inline constexpr int nDESCRIPTEUR_ETAT_TEST = 4;
inline constexpr TextView sOPTION_LIGNES_TEST = u"/LIGNES";
inline constexpr int nDESCRIPTEUR_LIGNES_TEST = 5;
inline constexpr char cFIN_LIGNES_TEST = 0;

inline constexpr std::uint32_t nVERSION_BLOC_TEST = 0x00010002;
// How an option is written.
inline constexpr TextView sVRAI_TEST = u"Vrai";
inline constexpr TextView sFAUX_TEST = u"Faux";

enum class eEntreeTest : std::uint32_t
{
    Entier = 4,
    Texte = 110,  // UTF-16, with a final zero
};

enum class eEtatTest : std::uint32_t
{
    Inconnu = 0,
    InitProjet = 1,
    InitParametres = 2,
    Execution = 3,
    FinProjet = 4,
    Liberation = 5,  // from here on, the test has ended
};

// A query that the tested one reads as a file, with its parameters replaced by their values.
struct stSourceTest
{
    Text sNom;
    Text sSQL;  // empty when it could not be had

    bool operator==(const stSourceTest&) const = default;
};

struct stDemandeTest
{
    Text sSQL;
    Text sNom;
    // INSERT, UPDATE or DELETE when the user asked to run the modification rather than see its rows. It agrees to
    // nothing: the test program shows sSQL, as it read it here, and asks before any change. SELECT does not prove that
    // sSQL only reads.
    Text sMotCle;
    Text sConnexion;
    bool bParcoursDynamique = false;
    std::vector<stSourceTest> tabSources;
    bool bSansCorrection = false;
    bool bUnicode = false;

    bool operator==(const stDemandeTest&) const = default;
};

// The answer read back, over the bytes it was read from.
struct stReponseLignes
{
    bool bEntiere = false;  // false when the program ended before its last word
    std::string_view sLignes;
    std::string_view sEchec;  // {"error": ...}, or empty when the rows are whole
};

inline stReponseLignes stLitReponseLignes(std::span<const std::uint8_t> tabReponse)
{
    const std::string_view sReponse(reinterpret_cast<const char*>(tabReponse.data()), tabReponse.size());
    const std::size_t nFin = sReponse.find(cFIN_LIGNES_TEST);
    if (nFin == std::string_view::npos)
        return {};
    return {.bEntiere = true, .sLignes = sReponse.substr(0, nFin), .sEchec = sReponse.substr(nFin + 1)};
}
