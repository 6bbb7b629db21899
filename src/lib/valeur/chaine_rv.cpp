#include "lib/valeur/chaine_rv.h"

#include "lib/valeur/runtime.h"

#include <cstring>
#include <utility>

namespace
{

constexpr std::size_t nTailleRefusee = 0x7FFFFF00;
constexpr std::uint32_t dwIndicateurIntact = 1;

}  // namespace

CChaineRV::CChaineRV(const CChaineRV& clAutre)
    : m_pstBuffer(clAutre.m_pstBuffer), m_piGestionnaire(clAutre.m_piGestionnaire)
{
    if (m_pstBuffer)
        ++m_pstBuffer->nReferences;
}

CChaineRV::CChaineRV(CChaineRV&& clAutre) noexcept
    : m_pstBuffer(std::exchange(clAutre.m_pstBuffer, nullptr)), m_piGestionnaire(clAutre.m_piGestionnaire)
{
}

CChaineRV& CChaineRV::operator=(CChaineRV clAutre) noexcept
{
    std::swap(m_pstBuffer, clAutre.m_pstBuffer);
    std::swap(m_piGestionnaire, clAutre.m_piGestionnaire);
    return *this;
}

void CChaineRV::Libere()
{
    stEnteteBufferRV* pstBuffer = std::exchange(m_pstBuffer, nullptr);
    if (pstBuffer && --pstBuffer->nReferences == 0)
        m_piGestionnaire->libere(pstBuffer);
}

ByteView CChaineRV::tabGetOctets() const
{
    return m_pstBuffer ? ByteView(m_pstBuffer->pDonnees(), m_pstBuffer->nLongueur) : ByteView();
}

TextView CChaineRV::sGetTexte() const
{
    const ByteView tabOctets = tabGetOctets();
    return {reinterpret_cast<const char16_t*>(tabOctets.data()), tabOctets.size() / sizeof(char16_t)};
}

void CChaineRV::SetLongueur(std::size_t nOctets)
{
    m_pstBuffer->nLongueur = static_cast<std::uint32_t>(nOctets);
    std::memset(m_pstBuffer->pDonnees() + nOctets, 0, sizeof(char16_t));
}

eResultatRV CChaineRV::nRemplaceParCopie(ByteView tabOctets, std::size_t nCapacite)
{
    if (nCapacite >= nTailleRefusee)
        return eResultatRV::TropGrand;

    CChaineRV clCopie;
    clCopie.m_piGestionnaire = m_pstBuffer ? m_piGestionnaire : stGetServicesRuntime().piGestionnaireChaines;
    if (!clCopie.m_piGestionnaire)
        return eResultatRV::SansMemoire;
    const eResultatRV eResultat =
        clCopie.m_piGestionnaire->alloue(clCopie.m_pstBuffer, static_cast<std::uint32_t>(nCapacite));
    if (eResultat != eResultatRV::Succes)
        return eResultat;

    if (m_pstBuffer)
        clCopie.m_pstBuffer->dwIndicateurs = m_pstBuffer->dwIndicateurs;
    std::copy(tabOctets.begin(), tabOctets.end(), clCopie.m_pstBuffer->pDonnees());
    clCopie.SetLongueur(tabOctets.size());
    *this = std::move(clCopie);
    return eResultatRV::Succes;
}

eResultatRV CChaineRV::nAffecteOctets(ByteView tabOctets)
{
    if (tabOctets.empty())
    {
        Libere();
        return eResultatRV::Succes;
    }
    if (!m_pstBuffer || bEstPartagee() || tabOctets.size() > m_pstBuffer->nCapacite)
        return nRemplaceParCopie(tabOctets, tabOctets.size());

    std::memmove(m_pstBuffer->pDonnees(), tabOctets.data(), tabOctets.size());
    SetLongueur(tabOctets.size());
    return eResultatRV::Succes;
}

eResultatRV CChaineRV::nAffecte(TextView sTexte)
{
    return nAffecteOctets({reinterpret_cast<const std::uint8_t*>(sTexte.data()), sTexte.size() * sizeof(char16_t)});
}

eResultatRV CChaineRV::nAffecteMultiOctet(std::string_view sOctets, unsigned nCodePage)
{
    const Text sTexte = os::fromCodePage(sOctets, nCodePage);
    return sTexte.empty() && !sOctets.empty() ? eResultatRV::NonConvertible : nAffecte(sTexte);
}

eResultatRV CChaineRV::nReserve(std::size_t nOctets)
{
    if (nOctets >= nTailleRefusee)
        return eResultatRV::TropGrand;
    if (!m_pstBuffer || bEstPartagee())
        return nRemplaceParCopie(tabGetOctets(), std::max(nOctets, tabGetOctets().size()));
    if (nOctets <= m_pstBuffer->nCapacite)
        return eResultatRV::Succes;
    return m_piGestionnaire->realloue(m_pstBuffer, static_cast<std::uint32_t>(nOctets));
}

eResultatRV CChaineRV::Tronque(std::size_t nOctets)
{
    if (!m_pstBuffer || nOctets > m_pstBuffer->nLongueur)
        return eResultatRV::Succes;
    if (bEstPartagee())
    {
        if (const eResultatRV eResultat = nRemplaceParCopie(tabGetOctets().first(nOctets), nOctets);
            bEstEchec(eResultat))
            return eResultat;
    }
    m_pstBuffer->dwIndicateurs &= ~dwIndicateurIntact;
    SetLongueur(nOctets);
    return eResultatRV::Succes;
}
