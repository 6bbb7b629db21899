/*
 * Encodes a part, packs sub-parts into one part and splits them again. The packed form is a zero
 * mark, a 16-bit count, an identifier and a size for each entry, then the bytes of the entries in
 * the same order.
 */
#include "framework/element/fichier/partie.h"

#include "lib/buffer/buffer.h"

#include <algorithm>

namespace
{

constexpr std::uint32_t MARQUEUR_INDEX = 0;
constexpr std::size_t TAILLE_ENTREE_INDEX = 6;

std::uint32_t nGetFlagsCodage(const CTQBuffer& clBuffer)
{
    const auto dwCompression = static_cast<std::uint32_t>(clBuffer.eGetCompression());
    const auto dwCryptage = static_cast<std::uint32_t>(clBuffer.eGetCryptage());
    // Compression takes the low four bits and encryption the next ones: 1 and 2 give 0x21.
    return dwCompression | dwCryptage << 4;
}

}  // namespace

// The view answered is on the buffer's own bytes, and tabOctets is not filled.
std::optional<ByteView> stPartie::tabEncode(CTQBuffer& clBuffer)
{
    if (!clBuffer.Encode())
        return std::nullopt;
    dwCodage = nGetFlagsCodage(clBuffer);
    dwTailleEntete = static_cast<std::uint32_t>(clBuffer.nGetTailleEntete());
    return clBuffer.tabGetDonnees();
}

Bytes tabEcritSousParties(const std::vector<stSousPartie>& tabSousParties)
{
    CTQBuffer clBuffer;
    clBuffer.EcritDWord(MARQUEUR_INDEX);
    clBuffer.EcritWord(static_cast<std::uint16_t>(tabSousParties.size()));
    for (const stSousPartie& stEntree : tabSousParties)
    {
        clBuffer.EcritWord(stEntree.wIdentifiant);
        clBuffer.EcritDWord(static_cast<std::uint32_t>(stEntree.tabOctets.size()));
    }
    for (const stSousPartie& stEntree : tabSousParties)
        clBuffer.Ecrit(stEntree.tabOctets);
    return Bytes(clBuffer.tabGetDonnees().begin(), clBuffer.tabGetDonnees().end());
}

std::optional<std::vector<stSousPartie>> tabLitSousParties(ByteView tabPartie)
{
    CTQBuffer clIndex(tabPartie);
    const std::uint32_t dwMarqueur = clIndex.dwLitDWord();
    const std::uint16_t wNombre = clIndex.wLitWord();
    if (clIndex.bEstEnEchec() || dwMarqueur != MARQUEUR_INDEX ||
        !clIndex.bNombrePlausible(wNombre, TAILLE_ENTREE_INDEX))
        return std::nullopt;

    // Two walks in step: clIndex goes through the entries while tabReste starts behind them, at 6
    // + 2 * 6 = 18 for two entries, and gives up each entry's bytes in turn.
    ByteView tabReste = tabPartie.subspan(clIndex.nGetPosition() + wNombre * TAILLE_ENTREE_INDEX);
    std::vector<stSousPartie> tabSousParties(wNombre);
    for (stSousPartie& stEntree : tabSousParties)
    {
        stEntree.wIdentifiant = clIndex.wLitWord();
        const std::uint32_t dwTaille = clIndex.dwLitDWord();
        if (dwTaille > tabReste.size())
            return std::nullopt;
        stEntree.tabOctets = tabReste.first(dwTaille);
        tabReste = tabReste.subspan(dwTaille);
    }
    return tabSousParties;
}

const stSousPartie& stChoisitSousPartie(const std::vector<stSousPartie>& tabSousParties, int nSelecteur)
{
    if (nSelecteur < 0)
    {
        // In 64 bits even the smallest int can be negated. Selector -3 gives rank 2, the second
        // entry; -1 gives 0, which is raised to 1.
        const std::int64_t nRang = -std::int64_t{nSelecteur} - 1;
        return tabSousParties[std::clamp<std::int64_t>(nRang, 1, std::ssize(tabSousParties)) - 1];
    }

    const stSousPartie* pstChoisie = &tabSousParties.front();
    for (const stSousPartie& stEntree : tabSousParties)
    {
        if (stEntree.wIdentifiant != nSelecteur)
            continue;
        pstChoisie = &stEntree;
        // For 0 the loop runs on, so the last match stays.
        if (nSelecteur > 0)
            break;
    }
    return *pstChoisie;
}
