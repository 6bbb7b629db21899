#include "lib/buffer/crypteur.h"

#include "platform/os/process.h"

#include <algorithm>

namespace
{

// Changing any of these makes existing payloads unreadable.
constexpr CCryptHomeMade::Cle gtabCleInitiale = {0x3B, 0xC6, 0x71, 0x0E, 0x9D, 0x52, 0xE8, 0x27,
                                                 0xB4, 0x6F, 0x19, 0xD3, 0x80, 0x45, 0xFA, 0xAC};
constexpr CCryptHomeMade::Cle gtabCleBrouillage = {0xD7, 0x2A, 0x93, 0x5C, 0x08, 0xF1, 0x66, 0xBD,
                                                   0x34, 0xCB, 0x7E, 0x15, 0xA9, 0xE2, 0x4F, 0x88};
constexpr int nModuloPremierOctet = 113;
constexpr std::uint8_t nAjoutOctetSeul = 0x5D;
constexpr std::uint8_t nAjoutOctetMilieu = 0xA7;

constexpr std::size_t nTailleCle = CCryptHomeMade::Cle().size();

std::uint8_t nMele(std::uint8_t nOctet, int nAjout, std::uint8_t nMasque)
{
    return static_cast<std::uint8_t>((nOctet + nAjout) ^ nMasque);
}

std::uint8_t nDemele(std::uint8_t nOctet, int nAjout, std::uint8_t nMasque)
{
    return static_cast<std::uint8_t>((nOctet ^ nMasque) - nAjout);
}

// Step i mixes byte i with its predecessor and with its mirror, then the mirror with byte i.
struct stEtape
{
    stEtape(std::span<std::uint8_t> tabBloc, std::size_t i, const CCryptHomeMade::Cle& tabCle)
        : nOctet(tabBloc[i]), nPrecedent(tabBloc[i - 1]), nMiroir(tabBloc[tabBloc.size() - 1 - i]),
          nMasqueOctet(tabCle[nTailleCle - 1 - (i - 1) % nTailleCle]), nMasqueMiroir(tabCle[(i - 1) % nTailleCle])
    {
    }

    bool bAuMilieu() const { return &nOctet == &nMiroir; }
    int nAjoutOctet() const { return nPrecedent + (bAuMilieu() ? 0 : nMiroir); }
    int nAjoutMiroir() const { return bAuMilieu() ? nAjoutOctetMilieu : nOctet; }

    std::uint8_t& nOctet;
    const std::uint8_t& nPrecedent;
    std::uint8_t& nMiroir;
    std::uint8_t nMasqueOctet;
    std::uint8_t nMasqueMiroir;
};

}  // namespace

CCryptHomeMade::CCryptHomeMade(ByteView tabCle)
{
    std::copy_n(tabCle.begin(), std::min(tabCle.size(), nTailleCle), m_tabCle.begin());
}

CCryptHomeMade::Cle CCryptHomeMade::tabDeriveCle(ByteView tabOctets)
{
    Cle tabCle = gtabCleInitiale;
    if (tabOctets.empty())
        return tabCle;

    Bytes tabMelange(tabOctets.begin(), tabOctets.end());
    tabMelange[0] = static_cast<std::uint8_t>(static_cast<std::int8_t>(tabMelange[0]) % nModuloPremierOctet);
    for (std::size_t i = 1; i < tabMelange.size(); ++i)
        tabMelange[i] ^= tabMelange[i - 1];
    CCryptHomeMade(gtabCleBrouillage).Crypte(tabMelange);

    const std::size_t nTours = std::max(tabMelange.size(), nTailleCle);
    for (std::size_t i = 0; i < nTours; ++i)
    {
        tabCle[i % nTailleCle] = nMele(tabMelange[i % tabMelange.size()], tabCle[(i + 1) % nTailleCle],
                                       static_cast<std::uint8_t>(nTours * i));
    }
    return tabCle;
}

CCryptHomeMade::Cle CCryptHomeMade::tabDeriveCle(TextView sTexte)
{
    const std::string sOctets = os::toCodePage(sTexte, os::codePage1252);
    if (os::fromCodePage(sOctets, os::codePage1252) == sTexte)
        return tabDeriveCle(os::asBytes(sOctets));
    return tabDeriveCle(os::toUtf16Bytes(sTexte));
}

std::uint8_t CCryptHomeMade::nSommeControle() const
{
    std::uint32_t dwSomme = 0;
    for (std::size_t i = 0; i < nTailleCle; ++i)
        dwSomme += std::uint32_t{m_tabCle[i]} << (8 * (i % sizeof dwSomme));
    return static_cast<std::uint8_t>(dwSomme + (dwSomme >> 16));
}

void CCryptHomeMade::Crypte(std::span<std::uint8_t> tabBloc) const
{
    if (tabBloc.size() == 1)
        tabBloc[0] = nMele(tabBloc[0], -nAjoutOctetSeul, nSommeControle());
    if (tabBloc.size() < 2)
        return;

    tabBloc[0] = nMele(tabBloc[0], tabBloc.back(), m_tabCle.back());
    for (std::size_t i = 1; i < tabBloc.size(); ++i)
    {
        const stEtape stPas(tabBloc, i, m_tabCle);
        stPas.nOctet = nMele(stPas.nOctet, stPas.nAjoutOctet(), stPas.nMasqueOctet);
        stPas.nMiroir = nMele(stPas.nMiroir, stPas.nAjoutMiroir(), stPas.nMasqueMiroir);
    }
}

void CCryptHomeMade::Decrypte(std::span<std::uint8_t> tabBloc) const
{
    if (tabBloc.size() == 1)
        tabBloc[0] = nDemele(tabBloc[0], -nAjoutOctetSeul, nSommeControle());
    if (tabBloc.size() < 2)
        return;

    for (std::size_t i = tabBloc.size() - 1; i > 0; --i)
    {
        const stEtape stPas(tabBloc, i, m_tabCle);
        stPas.nMiroir = nDemele(stPas.nMiroir, stPas.nAjoutMiroir(), stPas.nMasqueMiroir);
        stPas.nOctet = nDemele(stPas.nOctet, stPas.nAjoutOctet(), stPas.nMasqueOctet);
    }
    tabBloc[0] = nDemele(tabBloc[0], tabBloc.back(), m_tabCle.back());
}

std::optional<Text> sGetMotDePasseParDefaut()
{
    std::optional<Text> sMotDePasse = os::environmentVariable(u"TQREQ_BUFFER_PASSWORD");
    return sMotDePasse && !sMotDePasse->empty() ? sMotDePasse : std::nullopt;
}
