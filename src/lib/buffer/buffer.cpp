#include "lib/buffer/buffer.h"

#include "lib/buffer/compresseur.h"
#include "lib/flux/xfile.h"

#include <array>
#include <bit>

CTQBuffer::CTQBuffer(eCryptage eModeCryptage, eCompression eModeCompression, std::optional<TextView> sCle)
    : m_eCryptage(eModeCryptage), m_eCompression(eModeCompression)
{
    if (eModeCryptage == eCryptage::Aucun)
        return;
    if (const std::optional<Text> sMotDePasse = sCle ? Text(*sCle) : sGetMotDePasseParDefaut())
        SetCle(CCryptHomeMade::tabDeriveCle(*sMotDePasse));
}

bool CTQBuffer::bEchoue()
{
    m_bEchec = true;
    return false;
}

void CTQBuffer::SetDonnees(ByteView tabOctets)
{
    m_tabDonnees = Bytes(tabOctets.begin(), tabOctets.end());
    m_nPosition = 0;
    m_bEncode = false;
    m_bIndecodable = false;
    m_bEchec = false;
}

void CTQBuffer::SetDonneesEncodees(ByteView tabOctets)
{
    SetDonnees(tabOctets);
    m_bEncode = true;
}

std::size_t CTQBuffer::nGetTaille()
{
    return bDecode() ? m_tabDonnees.size() : 0;
}

std::size_t CTQBuffer::nGetReste()
{
    return bDecode() ? tabGetSuite().size() : 0;
}

// Positions in the payload are those of its plain form.
std::optional<std::size_t> CTQBuffer::nResoutPosition(std::int64_t nDecalage, eOrigine eDepuis)
{
    if (eDepuis == eOrigine::Fin && !bDecode())
        return std::nullopt;

    const std::size_t nOrigine = eDepuis == eOrigine::Fin       ? m_tabDonnees.size()
                                 : eDepuis == eOrigine::Courant ? m_nPosition
                                                                : 0;
    const bool bAvantLeDebut = nDecalage < -static_cast<std::int64_t>(nOrigine);
    const std::size_t nCible = bAvantLeDebut ? 0 : nOrigine + static_cast<std::size_t>(nDecalage);
    if (nCible > m_nTailleEntete && !bDecode())
        return std::nullopt;
    return nCible;
}

void CTQBuffer::SeekLecture(std::int64_t nDecalage, eOrigine eDepuis)
{
    if (const std::optional<std::size_t> nCible = nResoutPosition(nDecalage, eDepuis))
        m_nPosition = std::min(*nCible, m_tabDonnees.size());
}

void CTQBuffer::SeekEcriture(std::int64_t nDecalage, eOrigine eDepuis)
{
    if (const std::optional<std::size_t> nCible = nResoutPosition(nDecalage, eDepuis))
    {
        m_tabDonnees.resize(std::max(*nCible, m_tabDonnees.size()));
        m_nPosition = *nCible;
    }
}

bool CTQBuffer::DecodeSiNecessaire(std::size_t nTaille)
{
    const bool bResteDansEntete = m_nPosition <= m_nTailleEntete && nTaille <= m_nTailleEntete - m_nPosition;
    return bResteDansEntete || bDecode();
}

void CTQBuffer::Ecrit(const void* pSource, std::size_t nTaille)
{
    if (DecodeSiNecessaire(nTaille))
        EcritSansDecoder({static_cast<const std::uint8_t*>(pSource), nTaille});
}

void CTQBuffer::EcritSansDecoder(ByteView tabOctets)
{
    const std::size_t nFin = m_nPosition + tabOctets.size();
    Bytes tabCopie;
    if (nFin > m_tabDonnees.capacity())
    {
        // Growing moves the data, and the source may be a part of them.
        tabCopie.assign(tabOctets.begin(), tabOctets.end());
        tabOctets = tabCopie;
    }
    if (nFin > m_tabDonnees.size())
        m_tabDonnees.resize(nFin);
    std::copy(tabOctets.begin(), tabOctets.end(), m_tabDonnees.data() + m_nPosition);
    m_nPosition = nFin;
}

bool CTQBuffer::Lit(void* pDestination, std::size_t nTaille)
{
    if (!DecodeSiNecessaire(nTaille) || nTaille > tabGetSuite().size())
        return bEchoue();
    nLit(pDestination, nTaille);
    return true;
}

std::size_t CTQBuffer::nLit(void* pDestination, std::size_t nTailleMax)
{
    if (!DecodeSiNecessaire(nTailleMax))
        return 0;
    const std::size_t nLus = std::min(nTailleMax, tabGetSuite().size());
    std::copy_n(m_tabDonnees.data() + m_nPosition, nLus, static_cast<std::uint8_t*>(pDestination));
    m_nPosition += nLus;
    return nLus;
}

Bytes CTQBuffer::tabLit(std::size_t nTaille)
{
    if (!DecodeSiNecessaire(nTaille) || nTaille > tabGetSuite().size())
    {
        SignaleEchec();
        return {};
    }
    Bytes tabOctets(nTaille);
    nLit(tabOctets.data(), nTaille);
    return tabOctets;
}

void CTQBuffer::EcritEntier(std::uint64_t nValeur, std::size_t nTaille)
{
    std::array<std::uint8_t, sizeof nValeur> tabOctets;
    for (std::size_t i = 0; i < nTaille; ++i)
        tabOctets[i] = static_cast<std::uint8_t>(nValeur >> (8 * i));
    Ecrit(tabOctets.data(), nTaille);
}

std::optional<std::uint64_t> CTQBuffer::nLitEntier(std::size_t nTaille)
{
    std::array<std::uint8_t, sizeof(std::uint64_t)> tabOctets;
    if (!Lit(tabOctets.data(), nTaille))
        return std::nullopt;
    std::uint64_t nValeur = 0;
    for (std::size_t i = 0; i < nTaille; ++i)
        nValeur |= std::uint64_t{tabOctets[i]} << (8 * i);
    return nValeur;
}

void CTQBuffer::EcritDouble(double dValeur)
{
    EcritQWord(std::bit_cast<std::uint64_t>(dValeur));
}

double CTQBuffer::dLitDouble()
{
    return std::bit_cast<double>(qwLitQWord());
}

bool CTQBuffer::bNombrePlausible(std::uint64_t nNombre, std::size_t nTailleMinElement)
{
    return nNombre <= nGetReste() / std::max<std::size_t>(nTailleMinElement, 1) || bEchoue();
}

Bytes CTQBuffer::tabCopieCharge() const
{
    const ByteView tabCharge = tabGetDonnees().subspan(std::min(m_nTailleEntete, m_tabDonnees.size()));
    return Bytes(tabCharge.begin(), tabCharge.end());
}

void CTQBuffer::RemplaceCharge(ByteView tabCharge)
{
    m_tabDonnees.resize(std::min(m_nTailleEntete, m_tabDonnees.size()));
    m_tabDonnees.insert(m_tabDonnees.end(), tabCharge.begin(), tabCharge.end());
    m_tabDonnees.shrink_to_fit();
    if (m_nPosition > m_tabDonnees.size())
        m_nPosition = 0;
}

bool CTQBuffer::Encode()
{
    if (m_bEncode)
        return true;
    if (m_eCryptage != eCryptage::Aucun && !m_clCrypteur)
        return bEchoue();

    Bytes tabCharge = tabCopieCharge();
    if (m_eCompression != eCompression::Aucune && !tabCharge.empty())
        tabCharge = CZLWCompresseur::tabCompresse(tabCharge);
    if (m_eCryptage != eCryptage::Aucun)
        m_clCrypteur->Crypte(tabCharge);
    RemplaceCharge(tabCharge);
    m_bEncode = true;
    return true;
}

bool CTQBuffer::bDecode()
{
    if (!m_bEncode)
        return true;
    if (m_bIndecodable || (m_eCryptage != eCryptage::Aucun && !m_clCrypteur))
        return bEchoue();

    std::optional<Bytes> tabCharge = tabCopieCharge();
    if (m_eCryptage != eCryptage::Aucun)
        m_clCrypteur->Decrypte(*tabCharge);
    if (m_eCompression != eCompression::Aucune && !tabCharge->empty())
        tabCharge = CZLWCompresseur::tabDecompresse(*tabCharge);
    if (!tabCharge)
    {
        m_bIndecodable = true;
        return bEchoue();
    }
    RemplaceCharge(*tabCharge);
    m_bEncode = false;
    return true;
}

bool CTQBuffer::bChargeDepuisFichier(CXFile& clFichier, std::int64_t nPosition, std::size_t nTaille, std::size_t* pnLus)
{
    // The size may come from a damaged directory: make room only for what the file can give.
    const std::int64_t nTailleFichier = clFichier.nGetTaille();
    if (nTailleFichier < 0 || nPosition < 0)
        return false;
    Bytes tabOctets(std::min<std::size_t>(nTaille, std::max<std::int64_t>(nTailleFichier - nPosition, 0)));

    std::size_t nLus = 0;
    if (!clFichier.bLitA(nPosition, tabOctets.data(), tabOctets.size(), &nLus))
        return false;
    SetDonneesEncodees(ByteView(tabOctets).first(nLus));
    if (pnLus)
        *pnLus = nLus;
    return true;
}

bool CTQBuffer::bSauveDansFichier(CXFile& clFichier, std::int64_t nPosition, std::size_t* pnEcrits)
{
    if (!Encode() || !clFichier.bEcritA(nPosition, m_tabDonnees.data(), m_tabDonnees.size()))
        return false;
    if (pnEcrits)
        *pnEcrits = m_tabDonnees.size();
    return true;
}
