#include "lib/buffer/bloc.h"

namespace
{

eEtatBloc eLitChampsEntete(CTQBuffer& clBuffer, stEnteteBloc& stEntete, std::uint32_t dwVersionLecteur,
                           std::uint32_t dwVersionMin)
{
    std::uint32_t dwTailleEntete = 0;
    if (!clBuffer.LitDWord(dwTailleEntete))
        return eEtatBloc::Tronque;
    if (dwTailleEntete < nTailleEnteteBloc)
        return eEtatBloc::Invalide;
    if (!clBuffer.LitDWord(stEntete.dwVersion))
        return eEtatBloc::Tronque;
    if (stEntete.dwVersion < dwVersionMin)
        return eEtatBloc::TropAncien;
    if (!clBuffer.LitDWord(stEntete.dwVersionLecteurMin))
        return eEtatBloc::Tronque;
    if (stEntete.dwVersionLecteurMin > dwVersionLecteur)
        return eEtatBloc::TropRecent;
    if (dwTailleEntete == nTailleEnteteBloc)
        return eEtatBloc::Lisible;

    clBuffer.SeekLecture(dwTailleEntete - nTailleEnteteBloc, eOrigine::Courant);
    return clBuffer.nGetReste() == 0 ? eEtatBloc::Invalide : eEtatBloc::Lisible;
}

}  // namespace

void EcritEnteteBloc(CTQBuffer& clBuffer, std::uint32_t dwVersion, std::uint32_t dwVersionLecteurMin)
{
    clBuffer.EcritDWord(nTailleEnteteBloc);
    clBuffer.EcritDWord(dwVersion);
    clBuffer.EcritDWord(dwVersionLecteurMin);
}

stEnteteBloc stLitEnteteBloc(CTQBuffer& clBuffer, std::uint32_t dwVersionLecteur, std::uint32_t dwVersionMin)
{
    stEnteteBloc stEntete;
    stEntete.eEtat = eLitChampsEntete(clBuffer, stEntete, dwVersionLecteur, dwVersionMin);
    if (stEntete.eEtat == eEtatBloc::Invalide)
        clBuffer.SignaleEchec();
    return stEntete;
}

std::size_t nReserveTaille(CTQBuffer& clBuffer)
{
    const std::size_t nPosition = clBuffer.nGetPosition();
    clBuffer.EcritDWord(0);
    return nPosition;
}

void EcritTaille(CTQBuffer& clBuffer, std::size_t nPositionTaille)
{
    const std::size_t nFin = clBuffer.nGetPosition();
    PositionneBloc(clBuffer, nPositionTaille);
    clBuffer.EcritDWord(static_cast<std::uint32_t>(nFin - nPositionTaille));
    PositionneBloc(clBuffer, nFin);
}

std::size_t nLitTaille(CTQBuffer& clBuffer)
{
    const std::size_t nDebut = clBuffer.nGetPosition();
    const std::uint32_t dwTaille = clBuffer.dwLitDWord();
    if (dwTaille >= sizeof dwTaille && nDebut + dwTaille <= clBuffer.nGetTaille())
        return nDebut + dwTaille;

    clBuffer.SignaleEchec();
    return clBuffer.nGetTaille();
}

void PositionneBloc(CTQBuffer& clBuffer, std::size_t nPosition)
{
    clBuffer.SeekLecture(static_cast<std::int64_t>(nPosition));
}

CEcritureBloc::CEcritureBloc(CTQBuffer& clBuffer, std::uint32_t dwVersion, std::uint32_t dwVersionLecteurMin)
    : m_clBuffer(clBuffer)
{
    EcritEnteteBloc(clBuffer, dwVersion, dwVersionLecteurMin);
    m_nPositionTaille = nReserveTaille(clBuffer);
}

CLectureBloc::CLectureBloc(CTQBuffer& clBuffer, std::uint32_t dwVersionLecteur, std::uint32_t dwVersionMin)
    : m_clBuffer(clBuffer), m_stEntete(stLitEnteteBloc(clBuffer, dwVersionLecteur, dwVersionMin))
{
    if (!bEstLisible())
        return;
    m_nFin = nLitTaille(clBuffer);
    if (clBuffer.bEstEnEchec())
        m_stEntete.eEtat = eEtatBloc::Tronque;
}

bool CLectureBloc::bTermine()
{
    if (!bEstLisible())
        return false;
    if (m_clBuffer.nGetPosition() > m_nFin)
        m_clBuffer.SignaleEchec();
    PositionneBloc(m_clBuffer, m_nFin);
    return !m_clBuffer.bEstEnEchec();
}

void CTQBufferMark::EcritEntete(std::uint32_t dwVersion, std::uint32_t dwVersionLecteurMin)
{
    SeekEcriture(0);
    SetTailleEntete(nTailleEnteteBloc);
    EcritEnteteBloc(*this, dwVersion, dwVersionLecteurMin);
}

stEnteteBloc CTQBufferMark::stLitEntete(std::uint32_t dwVersionLecteur, std::uint32_t dwVersionMin)
{
    SeekLecture(0);
    SetTailleEntete(nTailleEnteteBloc);
    return stLitEnteteBloc(*this, dwVersionLecteur, dwVersionMin);
}
