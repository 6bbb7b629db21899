#include "lib/buffer/compresseur.h"

#include "lib/buffer/buffer.h"

// A stream is either stored (mode, size, the bytes) or LZW (mode, packed size, plain size, two zero bytes, the codes).
// Codes are 9 to 16 bits wide, least significant bit first. Every choice of the encoder, down to its hash probes,
// decides the bytes of stored files and must stay as it is.

namespace
{

enum class eModeFlux : std::uint8_t
{
    Stocke = 0,
    LZW = 4,
};

constexpr std::size_t nTailleEnteteLZW = 11;
constexpr std::size_t nTailleMinCompressee = 20;
// A few kilobytes of codes can stand for gigabytes. No part that the program writes comes near this size: a stream
// that claims more is damaged, and decoding it would take the memory of the machine. Larger input is stored.
constexpr std::size_t nTailleClaireMax = std::size_t{64} << 20;

using Code = std::uint32_t;
constexpr Code nCodeRemiseAZero = 0;  // codes 1 to 256 are the single bytes
constexpr Code nCodeFin = 257;
constexpr Code nPremierCodeLibre = 258;
constexpr Code nNombreCodes = 65536;
constexpr int nLargeurInitiale = 9;
constexpr int nLargeurMax = 16;

Code nCodeDeOctet(std::uint8_t nOctet)
{
    return nOctet + 1;
}

class CEncodeur
{
public:
    explicit CEncodeur(ByteView tabEntree) : m_tabEntree(tabEntree) {}

    // Nothing when the stream would be no shorter than the stored form.
    std::optional<Bytes> tabEncode()
    {
        while (m_nConsommes < m_tabEntree.size() && bEstRentable())
        {
            const Code nCode = nPrendPlusLongueChaine();
            EcritCode(nCode);
            AjouteChaine(nCode, m_nConsommes < m_tabEntree.size() ? m_tabEntree[m_nConsommes] : nOctetDeRemplissage);
        }
        if (!bEstRentable())
            return std::nullopt;

        EcritCode(nCodeFin);
        if (m_nBitsEnAttente > 0)
            m_tabCodes.push_back(static_cast<std::uint8_t>(m_dwAccumulateur));
        return std::move(m_tabCodes);
    }

private:
    static constexpr std::uint8_t nOctetDeRemplissage = 15;
    static constexpr std::uint32_t nNombreCases = 0x20000;
    static constexpr std::uint32_t nSondagesMax = 10;

    struct stChaine
    {
        std::uint16_t wPrefixe;
        std::uint8_t nOctet;

        bool operator==(const stChaine&) const = default;
    };

    bool bEstRentable() const { return nTailleEnteteLZW + m_tabCodes.size() < m_tabEntree.size() + 3; }
    Code nProchainCode() const { return nPremierCodeLibre + static_cast<Code>(m_tabChaines.size()); }

    // The first slot on the string's probe path that is free or, if wanted, holds it. Null when there is none.
    std::uint16_t* pwSonde(stChaine stCherchee, bool bAccepteExistante)
    {
        std::uint32_t nCase = ((stCherchee.nOctet * 256u + stCherchee.wPrefixe) * 2 + 1) % nNombreCases;
        for (std::uint32_t i = 0; i <= nSondagesMax; ++i)
        {
            std::uint16_t& wCode = m_tabCases[nCase];
            if (wCode == 0 || (bAccepteExistante && m_tabChaines[wCode - nPremierCodeLibre] == stCherchee))
                return &wCode;
            nCase = (nCase + i + 1019) % (nNombreCases / 2) * 2;
        }
        return nullptr;
    }

    Code nPrendPlusLongueChaine()
    {
        Code nCode = nCodeDeOctet(m_tabEntree[m_nConsommes]);
        while (++m_nConsommes < m_tabEntree.size())
        {
            const std::uint16_t* pwCode = pwSonde({static_cast<std::uint16_t>(nCode), m_tabEntree[m_nConsommes]}, true);
            if (!pwCode || *pwCode == 0)
                break;
            nCode = *pwCode;
        }
        return nCode;
    }

    void AjouteChaine(Code nPrefixe, std::uint8_t nOctet)
    {
        if (nProchainCode() == nNombreCodes)
        {
            SurveilleTaux();
            return;
        }

        // The decoder defines a code here even when we find no slot for it, and widens accordingly.
        if (m_nLargeur < nLargeurMax && nProchainCode() == Code{1} << m_nLargeur)
            ++m_nLargeur;

        const stChaine stNouvelle{static_cast<std::uint16_t>(nPrefixe), nOctet};
        std::uint16_t* pwCase = pwSonde(stNouvelle, false);
        if (!pwCase)
        {
            RemetAZero();
            return;
        }
        *pwCase = static_cast<std::uint16_t>(nProchainCode());
        m_tabChaines.push_back(stNouvelle);
    }

    // A full dictionary is kept for as long as the compression does not get worse.
    void SurveilleTaux()
    {
        const double dTaux = 100 * (1 - static_cast<double>(m_tabCodes.size()) / static_cast<double>(m_nConsommes));
        m_dMeilleurTaux = std::max(m_dMeilleurTaux, dTaux);
        const double dMarge = (100 - m_dMeilleurTaux) / 100 < 0.2 ? 0.2 : 0;
        if (dTaux + dMarge < m_dMeilleurTaux)
            RemetAZero();
    }

    void RemetAZero()
    {
        EcritCode(nCodeRemiseAZero);
        std::fill(m_tabCases.begin(), m_tabCases.end(), 0);
        m_tabChaines.clear();
        m_nLargeur = nLargeurInitiale;
        m_dMeilleurTaux = 0;
    }

    void EcritCode(Code nCode)
    {
        m_dwAccumulateur |= nCode << m_nBitsEnAttente;
        for (m_nBitsEnAttente += m_nLargeur; m_nBitsEnAttente >= 8; m_nBitsEnAttente -= 8)
        {
            m_tabCodes.push_back(static_cast<std::uint8_t>(m_dwAccumulateur));
            m_dwAccumulateur >>= 8;
        }
    }

    ByteView m_tabEntree;
    std::size_t m_nConsommes = 0;
    std::vector<std::uint16_t> m_tabCases = std::vector<std::uint16_t>(nNombreCases);
    std::vector<stChaine> m_tabChaines;  // from the first free code
    int m_nLargeur = nLargeurInitiale;
    double m_dMeilleurTaux = 0;
    Bytes m_tabCodes;
    std::uint32_t m_dwAccumulateur = 0;
    int m_nBitsEnAttente = 0;
};

class CDecodeur
{
public:
    explicit CDecodeur(ByteView tabCodes) : m_tabCodes(tabCodes) {}

    // The output grows with what the codes really give, never with what the header claims.
    std::optional<Bytes> tabDecode(std::size_t nTaille)
    {
        do
        {
            const Code nCode = nLitCode();
            if (nCode == nCodeRemiseAZero && m_stPrecedente)
                RemetAZero();
            else if (!bEmet(nCode))
                return std::nullopt;
        } while (m_tabSortie.size() < nTaille);

        if (m_tabSortie.size() != nTaille)
            return std::nullopt;
        return std::move(m_tabSortie);
    }

private:
    // Every string of the dictionary is already somewhere in the output.
    struct stTranche
    {
        std::size_t nDebut;
        std::size_t nLongueur;
    };

    Code nProchainCode() const { return nPremierCodeLibre + static_cast<Code>(m_tabChaines.size()); }

    Code nLitCode()
    {
        for (; m_nBitsEnAttente < m_nLargeur; m_nBitsEnAttente += 8)
        {
            if (m_nLus == m_tabCodes.size())
                return nCodeFin;
            m_dwAccumulateur |= std::uint32_t{m_tabCodes[m_nLus++]} << m_nBitsEnAttente;
        }
        const Code nCode = m_dwAccumulateur % (Code{1} << m_nLargeur);
        m_dwAccumulateur >>= m_nLargeur;
        m_nBitsEnAttente -= m_nLargeur;
        return nCode;
    }

    bool bEmet(Code nCode)
    {
        // The previous string and the first byte of this one; defined first, since the code may be this very one.
        if (m_stPrecedente && nProchainCode() < nNombreCodes)
        {
            m_tabChaines.push_back({m_stPrecedente->nDebut, m_stPrecedente->nLongueur + 1});
            if (m_nLargeur < nLargeurMax && nProchainCode() == Code{1} << m_nLargeur)
                ++m_nLargeur;
        }
        if (nCode == nCodeRemiseAZero || nCode == nCodeFin || nCode >= nProchainCode())
            return false;

        const std::size_t nDebut = m_tabSortie.size();
        if (nCode < nCodeFin)
            m_tabSortie.push_back(static_cast<std::uint8_t>(nCode - 1));
        else
            Recopie(m_tabChaines[nCode - nPremierCodeLibre]);
        m_stPrecedente = {nDebut, m_tabSortie.size() - nDebut};
        return true;
    }

    // Byte by byte: the last one may be the first that this copy writes.
    void Recopie(stTranche stSource)
    {
        for (std::size_t i = 0; i < stSource.nLongueur; ++i)
            m_tabSortie.push_back(m_tabSortie[stSource.nDebut + i]);
    }

    void RemetAZero()
    {
        m_tabChaines.clear();
        m_stPrecedente.reset();
        m_nLargeur = nLargeurInitiale;
    }

    ByteView m_tabCodes;
    std::size_t m_nLus = 0;
    std::uint32_t m_dwAccumulateur = 0;
    int m_nBitsEnAttente = 0;
    int m_nLargeur = nLargeurInitiale;
    std::vector<stTranche> m_tabChaines;  // from the first free code
    std::optional<stTranche> m_stPrecedente;
    Bytes m_tabSortie;
};

}  // namespace

Bytes CZLWCompresseur::tabCompresse(ByteView tabEntree)
{
    std::optional<Bytes> tabCodes;
    if (tabEntree.size() >= nTailleMinCompressee && tabEntree.size() <= nTailleClaireMax)
        tabCodes = CEncodeur(tabEntree).tabEncode();

    CTQBuffer clFlux;
    clFlux.EcritByte(static_cast<std::uint8_t>(tabCodes ? eModeFlux::LZW : eModeFlux::Stocke));
    if (tabCodes)
        clFlux.EcritDWord(static_cast<std::uint32_t>(tabCodes->size()));
    clFlux.EcritDWord(static_cast<std::uint32_t>(tabEntree.size()));
    if (tabCodes)
        clFlux.EcritWord(0);
    clFlux.Ecrit(tabCodes ? ByteView(*tabCodes) : tabEntree);
    return Bytes(clFlux.tabGetDonnees().begin(), clFlux.tabGetDonnees().end());
}

std::optional<Bytes> CZLWCompresseur::tabDecompresse(ByteView tabFlux)
{
    CTQBuffer clEntete(tabFlux.first(std::min(tabFlux.size(), nTailleEnteteLZW)));
    const auto eMode = static_cast<eModeFlux>(clEntete.nLitByte());
    const std::size_t nTailleCorps = clEntete.dwLitDWord();
    std::size_t nTailleClaire = 0;
    if (eMode == eModeFlux::LZW)
    {
        nTailleClaire = clEntete.dwLitDWord();
        clEntete.wLitWord();
    }
    if (clEntete.bEstEnEchec() || nTailleCorps > tabFlux.size() - clEntete.nGetPosition() ||
        nTailleClaire > nTailleClaireMax)
        return std::nullopt;

    const ByteView tabCorps = tabFlux.subspan(clEntete.nGetPosition(), nTailleCorps);
    try
    {
        if (eMode == eModeFlux::Stocke)
            return Bytes(tabCorps.begin(), tabCorps.end());
        return eMode == eModeFlux::LZW ? CDecodeur(tabCorps).tabDecode(nTailleClaire) : std::nullopt;
    }
    catch (const std::bad_alloc&)
    {
        return std::nullopt;
    }
}
