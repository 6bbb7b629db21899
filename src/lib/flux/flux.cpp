#include "lib/flux/flux.h"

#include "textes/flux.h"

#include <limits>

namespace
{

constexpr std::size_t nTailleMorceauCopie = 64 * 1024;
constexpr std::size_t nLongueurMorceauLigne = 256;

// Reads ahead of a stream by pieces, and gives back what was not used.
template <class Chaine>
class TLectureAnticipee
{
public:
    using Caractere = typename Chaine::value_type;

    explicit TLectureAnticipee(IXStream& clFlux) : m_clFlux(clFlux), m_nDepart(clFlux.nGetPosition()) {}

    bool bEstEnEchec() const { return m_bEchec; }

    bool bDisponible(std::size_t nLongueur)
    {
        while (m_sLu.size() < nLongueur && !m_bFin)
            LitMorceau();
        return m_sLu.size() >= nLongueur;
    }

    bool bTrouveA(std::size_t nPosition, const Chaine& sCherche)
    {
        return bDisponible(nPosition + sCherche.size()) && m_sLu.compare(nPosition, sCherche.size(), sCherche) == 0;
    }

    // The first nLongueur characters; the stream goes on after nIgnores more.
    Chaine sConsomme(std::size_t nLongueur, std::size_t nIgnores)
    {
        m_clFlux.bSeek(m_nDepart + static_cast<std::int64_t>((nLongueur + nIgnores) * sizeof(Caractere)));
        return m_sLu.substr(0, nLongueur);
    }

private:
    void LitMorceau()
    {
        Bytes tabOctets(nLongueurMorceauLigne * sizeof(Caractere));
        std::size_t nLus = 0;
        const bool bLu = m_clFlux.bLit(tabOctets.data(), tabOctets.size(), &nLus);
        m_bFin = !bLu || nLus < tabOctets.size();
        // Data that end within a character are damaged: the lines before are sound, the last one is not.
        m_bEchec = !bLu || nLus % sizeof(Caractere) != 0;
        tabOctets.resize(bLu ? nLus : 0);
        if constexpr (sizeof(Caractere) == 1)
            m_sLu += os::asChars(tabOctets);
        else
            m_sLu += os::fromUtf16Bytes(tabOctets);
    }

    IXStream& m_clFlux;
    std::int64_t m_nDepart;
    Chaine m_sLu;
    bool m_bFin = false;
    bool m_bEchec = false;
};

// Longest first, so that CR LF is not taken for a CR.
template <class Chaine>
std::vector<Chaine> tabTerminateurs(eFinLigne eFin)
{
    const Chaine sCRLF{'\r', '\n'};
    if (eFin == eFinLigne::CRLF)
        return {sCRLF};
    return {sCRLF, sCRLF.substr(0, 1), sCRLF.substr(1)};
}

template <class Chaine>
std::optional<stLigneLue<Chaine>> stLitLigne(IXStream& clFlux, std::size_t nLongueurMax,
                                             const std::vector<Chaine>& tabFins)
{
    TLectureAnticipee<Chaine> clLecture(clFlux);
    std::size_t nLongueur = 0;
    for (; clLecture.bDisponible(nLongueur + 1); ++nLongueur)
    {
        for (const Chaine& sFin : tabFins)
        {
            if (clLecture.bTrouveA(nLongueur, sFin))
                return stLigneLue<Chaine>{clLecture.sConsomme(nLongueur, sFin.size()), false};
        }
        if (nLongueur == nLongueurMax)
            return stLigneLue<Chaine>{clLecture.sConsomme(nLongueur, 0), true};
    }
    if (nLongueur == 0 || clLecture.bEstEnEchec())
        return std::nullopt;
    return stLigneLue<Chaine>{clLecture.sConsomme(nLongueur, 0), false};
}

}  // namespace

bool IXStream::bLitA(std::int64_t nPosition, void* pDestination, std::size_t nTaille, std::size_t* pnLus)
{
    return bSeek(nPosition) && bLit(pDestination, nTaille, pnLus);
}

bool IXStream::bEcritA(std::int64_t nPosition, const void* pSource, std::size_t nTaille, std::size_t* pnEcrits)
{
    return bSeek(nPosition) && bEcrit(pSource, nTaille, pnEcrits);
}

std::int64_t IXStream::nSeekFin()
{
    return bSeek(0, eOrigine::Fin) ? nGetPosition() : -1;
}

bool IXStream::bCopieVers(IXStream& clDestination, std::int64_t nOctets)
{
    if (nOctets < 0)
    {
        const std::int64_t nTaille = nGetTaille();
        if (nTaille < 0)
            return false;
        nOctets = nTaille - nGetPosition();
    }

    Bytes tabMorceau(nTailleMorceauCopie);
    while (nOctets > 0)
    {
        const std::size_t nVoulus = std::min<std::size_t>(nOctets, tabMorceau.size());
        std::size_t nLus = 0;
        if (!bLit(tabMorceau.data(), nVoulus, &nLus) || !clDestination.bEcrit(tabMorceau.data(), nLus))
            return false;
        if (nLus < nVoulus)
            return bSignaleLectureCourte(nVoulus, nLus);
        nOctets -= static_cast<std::int64_t>(nLus);
    }
    return true;
}

// The data ended before the count, or shrank since their size was taken: what was written is not the whole.
bool IXStream::bSignaleLectureCourte(std::size_t nVoulus, std::size_t nLus)
{
    const CTString sNom = sGetNom();
    m_clErreur.Reinit();
    m_clErreur.AjouteTrace(u"##(IXStream)-A lire=<%u>, lu=<%u>##", nVoulus, nLus);
    m_clErreur.SetInfo(eInfoErreur::Fichier, sNom);
    m_clErreur.Leve(eTexte::EchecLectureFichier, sNom);
    return false;
}

std::optional<stLigneLue<std::string>> IXStream::LitLigneA(std::size_t nLongueurMax, eFinLigne eFin)
{
    return stLitLigne(*this, nLongueurMax, tabTerminateurs<std::string>(eFin));
}

std::optional<stLigneLue<Text>> IXStream::LitLigneW(std::size_t nLongueurMax, eFinLigne eFin)
{
    return stLitLigne(*this, nLongueurMax, tabTerminateurs<Text>(eFin));
}
