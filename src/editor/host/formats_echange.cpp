/*
 * Decodes three kinds of byte block through CTQBuffer and gives a result only when the whole block
 * could be read. The two list readers test the announced count with bNombrePlausible before they
 * size a vector from it. The group reader cuts its block into records of fixed size and leaves the
 * text of each to the single-name reader, so one bad name rejects the whole group.
 */
#include "editor/host/formats_echange.h"

#include "lib/buffer/buffer.h"

bool COleAnalyseRead::bLit(ByteView tabBloc)
{
    constexpr std::uint16_t wVersionMin = 3;
    constexpr std::uint16_t wVersionCinqTextes = 4;
    constexpr std::uint16_t wVersionUtf8 = 5;
    constexpr std::size_t nTailleEntreeMin = 6;

    m_tabEntrees.clear();
    CTQBuffer clBuffer(tabBloc);
    const std::uint16_t wVersion = clBuffer.wLitWord();
    // Must come before the first text is read: the version decides how the texts are decoded.
    clBuffer.SetModeChaine(wVersion == wVersionUtf8 ? eModeChaine::UTF8 : eModeChaine::CodePage);
    const std::uint32_t dwNombre = clBuffer.dwLitDWord();
    if (wVersion < wVersionMin || !clBuffer.bNombrePlausible(dwNombre, nTailleEntreeMin))
        return false;

    std::vector<COleAnalyse> tabEntrees(dwNombre);
    for (COleAnalyse& clEntree : tabEntrees)
    {
        clBuffer.LitWord(clEntree.eGenre);
        clBuffer >> clEntree.sPremier >> clEntree.sFichier >> clEntree.sRubrique >> clEntree.sQuatrieme;
        if (wVersion >= wVersionCinqTextes)
            clBuffer >> clEntree.sCinquieme;
    }
    if (clBuffer.bEstEnEchec())
        return false;
    // The entries were built aside, so a block that fails halfway leaves the list empty, as
    // cleared above.
    m_tabEntrees = std::move(tabEntrees);
    return true;
}

std::optional<CTString> sLitNomRequete(ByteView tabBloc)
{
    CTQBuffer clBuffer(tabBloc);
    CTString sNom;
    // The units 'A', 'B', 0 give "AB"; a leading 0 gives an empty name, which still counts as
    // read. Running out of data before a 0 is a failure.
    for (char16_t cUnite = 0; clBuffer.LitWord(cUnite); sNom.push_back(cUnite))
        if (cUnite == 0)
            return sNom;
    return std::nullopt;
}

std::optional<std::vector<stIdentElement>> tabLitGroupeExplorateur(ByteView tabBloc)
{
    constexpr std::size_t nTailleEnregistrement = 1552;

    CTQBuffer clBuffer(tabBloc);
    const std::uint32_t dwNombre = clBuffer.dwLitDWord();
    if (clBuffer.bEstEnEchec() || !clBuffer.bNombrePlausible(dwNombre, nTailleEnregistrement))
        return std::nullopt;

    std::vector<stIdentElement> tabElements(dwNombre);
    for (stIdentElement& stElement : tabElements)
    {
        clBuffer.LitDWord(stElement.eType);
        // The name field takes the remaining 1548 bytes of the 1552, however short the name is, so
        // that the next record starts at its own type.
        const std::optional<CTString> sNom =
            sLitNomRequete(clBuffer.tabLit(nTailleEnregistrement - sizeof(std::uint32_t)));
        if (!sNom)
            return std::nullopt;
        stElement.sNom = *sNom;
    }
    return tabElements;
}
