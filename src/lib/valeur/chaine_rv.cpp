/*
 * Implements a reference-counted, copy-on-write byte buffer that the runtime allocates. Methods
 * that write content end in nAlloueOctets, which builds a fresh buffer and swaps it in, or in
 * CopieOctets, which writes in place once nReserve has given a private buffer with room.
 * SetLongueur closes both paths. A null buffer stands for empty content, and the manager kept
 * beside a buffer is the one that resizes and frees it.
 */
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
{
    Partage(clAutre);
}

CChaineRV::CChaineRV(CChaineRV&& clAutre) noexcept
    : m_pstBuffer(std::exchange(clAutre.m_pstBuffer, nullptr)), m_piGestionnaire(clAutre.m_piGestionnaire)
{
}

// The argument is taken by value and holds its own reference, so after the swap its destructor
// releases the old buffer, and self-assignment needs no test.
CChaineRV& CChaineRV::operator=(CChaineRV clAutre) noexcept
{
    std::swap(m_pstBuffer, clAutre.m_pstBuffer);
    std::swap(m_piGestionnaire, clAutre.m_piGestionnaire);
    return *this;
}

void CChaineRV::Libere()
{
    // The pointer is cleared first, so a second call does nothing. Only the drop from 1 reference
    // to 0 gives the buffer back.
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
    // These two zero bytes are not counted in the length. When the content fills the capacity they
    // land just past it, so the manager's allocation has to include that room.
    std::memset(m_pstBuffer->pDonnees() + nOctets, 0, sizeof(char16_t));
}

// The runtime's flags go with the bytes to the new buffer.
eResultatRV CChaineRV::nAlloueOctets(std::size_t nCapacite, ByteView tabOctets)
{
    if (nCapacite == 0)
        return eResultatRV::Succes;
    if (nCapacite >= nTailleRefusee)
        return eResultatRV::TropGrand;

    CChaineRV clCopie;
    // An object with a buffer stays with the manager that made it. An empty one takes the
    // runtime's current manager, which is null before the runtime attaches.
    clCopie.m_piGestionnaire = m_pstBuffer ? m_piGestionnaire : stGetServicesRuntime().piGestionnaireChaines;
    if (!clCopie.m_piGestionnaire)
        return eResultatRV::SansMemoire;
    const eResultatRV eResultat =
        clCopie.m_piGestionnaire->alloue(clCopie.m_pstBuffer, static_cast<std::uint32_t>(nCapacite));
    if (eResultat != eResultatRV::Succes)
        return eResultat;

    if (m_pstBuffer)
        clCopie.m_pstBuffer->dwIndicateurs = m_pstBuffer->dwIndicateurs;
    // Excess bytes are cut: 10 bytes into a capacity of 4 keep the first 4. They may lie in this
    // object's own buffer, which is released only by the move below.
    tabOctets = tabOctets.first(std::min(tabOctets.size(), nCapacite));
    std::copy(tabOctets.begin(), tabOctets.end(), clCopie.m_pstBuffer->pDonnees());
    clCopie.SetLongueur(tabOctets.size());
    *this = std::move(clCopie);
    return eResultatRV::Succes;
}

eResultatRV CChaineRV::CopieOctets(ByteView tabOctets, std::size_t nDecalage)
{
    if (tabOctets.empty())
        return eResultatRV::Succes;
    if (nDecalage + tabOctets.size() >= nTailleRefusee)
        return eResultatRV::TropGrand;
    if (const eResultatRV eResultat = nReserve(nDecalage + tabOctets.size()); bEstEchec(eResultat))
        return eResultat;

    std::memmove(m_pstBuffer->pDonnees() + nDecalage, tabOctets.data(), tabOctets.size());
    SetLongueur(nDecalage + tabOctets.size());
    return eResultatRV::Succes;
}

void CChaineRV::Partage(const CChaineRV& clAutre)
{
    if (&clAutre == this)
        return;
    if (clAutre.m_pstBuffer)
        ++clAutre.m_pstBuffer->nReferences;
    Libere();
    m_pstBuffer = clAutre.m_pstBuffer;
    m_piGestionnaire = clAutre.m_piGestionnaire;
}

eResultatRV CChaineRV::PartageTronque(const CChaineRV& clAutre, std::size_t nOctets)
{
    if (!clAutre.m_pstBuffer)
        return eResultatRV::Succes;
    Partage(clAutre);
    // Unless clAutre is this object, the buffer now has at least two holders, so Tronque copies
    // the kept part and leaves the other's content whole. A length beyond the content leaves the
    // buffer shared.
    return Tronque(nOctets);
}

eResultatRV CChaineRV::AffecteDepuis(const CChaineRV& clAutre, std::size_t nOctets)
{
    if (&clAutre == this)
        return Tronque(nOctets);
    Libere();
    return nOctets == 0 ? eResultatRV::Succes : PartageTronque(clAutre, nOctets);
}

eResultatRV CChaineRV::nAffecteOctets(ByteView tabOctets)
{
    if (tabOctets.empty())
    {
        Libere();
        return eResultatRV::Succes;
    }
    // Past this test the buffer is private and large enough, so CopieOctets does not reallocate,
    // and its memmove accepts bytes from this same buffer.
    if (!m_pstBuffer || bEstPartagee() || tabOctets.size() > m_pstBuffer->nCapacite)
        return nAlloueOctets(tabOctets.size(), tabOctets);
    return CopieOctets(tabOctets, 0);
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
    if (!m_pstBuffer)
        return nAlloueOctets(nOctets, {});
    if (bEstPartagee())
        return nAlloueOctets(nOctets, tabGetOctets());
    if (nOctets <= m_pstBuffer->nCapacite)
        return eResultatRV::Succes;
    return m_piGestionnaire->realloue(m_pstBuffer, static_cast<std::uint32_t>(nOctets));
}

eResultatRV CChaineRV::Tronque(std::size_t nOctets)
{
    if (!m_pstBuffer || nOctets > m_pstBuffer->nLongueur)
        return eResultatRV::Succes;
    if (bEstPartagee() && nOctets == 0)
    {
        Libere();
        return eResultatRV::Succes;
    }
    if (bEstPartagee())
    {
        if (const eResultatRV eResultat = nAlloueOctets(nOctets, tabGetOctets()); bEstEchec(eResultat))
            return eResultat;
    }
    // Done once the buffer is private and nAlloueOctets has carried the old flags over; any
    // earlier, it would change the flags seen by the other holders.
    m_pstBuffer->dwIndicateurs &= ~dwIndicateurIntact;
    SetLongueur(nOctets);
    return eResultatRV::Succes;
}
