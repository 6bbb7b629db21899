#pragma once

// What passes between the editor and the test program: a parameter block and a status word.
//
// The block is sealed memory that the test program inherits as its first descriptor after the standard ones; the
// command line names it. Nobody can write it, so what the program runs is what the editor asked. The status word is
// shared memory under a name of its own, which the program writes and the editor only reads.
//
// The block is a u16 0, then three lists, each a u32 count and its entries; an entry is a u32 kind, a u32 size and
// its bytes. All is little-endian and unaligned. Only the second list has entries: the version, then the fields
// of stDemandeTest in their order, with the number of sources before their names and texts.

#include "platform/os/text.h"

#include <cstdint>
#include <vector>

inline constexpr TextView sPROGRAMME_TEST = u"tqtst";
// Followed by 0, 1, 2... when it is taken.
inline constexpr TextView sMEMOIRE_TEST = u"KorvanMemoryZoneTst";
inline constexpr int nDESCRIPTEUR_BLOC_TEST = 3;
// Followed by the process id of the test program.
inline constexpr TextView sMEMOIRE_ETAT_TEST = u"KorvanMemoryZoneTstStatus";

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
