/*
 * Serves reads, writes and seeks out of memory, either an owned buffer that grows on write or a
 * borrowed block of fixed size. Attaching only prepares a closed stream; opening is what grants
 * access, and reads and writes then advance one shared position.
 */
#include "lib/flux/memory_stream.h"

bool CMemoryStream::bAttache(std::span<std::uint8_t> tabBloc)
{
    if (!bAttacheEnLecture(tabBloc))
        return false;
    // Set last, since bAttacheEnLecture clears it through LibereMemoire; left null, it tells
    // bEcrit that the block is read-only.
    m_pAttacheModifiable = tabBloc.data();
    return true;
}

bool CMemoryStream::bAttacheEnLecture(ByteView tabBloc)
{
    if (m_eEtat != eEtat::Ferme)
        return false;
    LibereMemoire();
    m_tabAttache = tabBloc;
    m_bAttache = true;
    m_eEtat = eEtat::Attache;
    m_eAcces = os::Access::None;
    return true;
}

void CMemoryStream::LibereMemoire()
{
    m_tabPropre = Bytes();
    m_tabAttache = {};
    m_pAttacheModifiable = nullptr;
    m_bAttache = false;
    m_nPosition = 0;
}

bool CMemoryStream::bOuvre(TextView sNom, os::Access eAcces, os::Access, os::Creation eCreation, bool* pbCree)
{
    const bool bCree = eCreation == os::Creation::CreateAlways;
    // Ferme ends the Attache state, so a block must be attached again before each opening.
    const bool bExiste = eCreation == os::Creation::OpenExisting && m_eEtat == eEtat::Attache;
    if (eAcces == os::Access::None || !(bCree || bExiste))
        return false;

    if (bCree)
        LibereMemoire();
    if (pbCree)
        *pbCree = bCree;
    m_sNom = sNom;
    m_eAcces = eAcces;
    m_eEtat = eEtat::Ouvert;
    return true;
}

bool CMemoryStream::bLit(void* pDestination, std::size_t nTaille, std::size_t* pnLus)
{
    const ByteView tabSuite = tabGetMemoire().subspan(m_nPosition);
    // A short read succeeds only when the caller can learn of it through pnLus; at the end of the
    // data it then gives true with 0 bytes.
    if (!bPermet(os::Access::Read) || (nTaille > tabSuite.size() && !pnLus))
        return false;

    const std::size_t nLus = std::min(nTaille, tabSuite.size());
    std::copy_n(tabSuite.begin(), nLus, static_cast<std::uint8_t*>(pDestination));
    m_nPosition += nLus;
    if (pnLus)
        *pnLus = nLus;
    return true;
}

bool CMemoryStream::bEcrit(const void* pSource, std::size_t nTaille, std::size_t* pnEcrits)
{
    if (!bPermet(os::Access::Write) || (m_bAttache && !m_pAttacheModifiable))
        return false;
    if (!m_bAttache && m_nPosition + nTaille > m_tabPropre.size())
        m_tabPropre.resize(m_nPosition + nTaille);

    // Own memory has just grown enough, so only an attached block can fall short: 4 bytes at
    // position 8 of a 10-byte block write 2, or are refused whole without pnEcrits.
    const std::size_t nEcrits = std::min(nTaille, tabGetMemoire().size() - m_nPosition);
    if (nEcrits < nTaille && !pnEcrits)
        return false;

    // Taken after the resize, which may move the buffer.
    std::uint8_t* pMemoire = m_bAttache ? m_pAttacheModifiable : m_tabPropre.data();
    std::copy_n(static_cast<const std::uint8_t*>(pSource), nEcrits, pMemoire + m_nPosition);
    m_nPosition += nEcrits;
    if (pnEcrits)
        *pnEcrits = nEcrits;
    return true;
}

bool CMemoryStream::bSeek(std::int64_t nDecalage, eOrigine eDepuis)
{
    const std::int64_t nTaille = nGetTaille();
    // Bounding the offset first keeps the sum and std::abs below from overflowing.
    if (nDecalage < -nTaille || nDecalage > nTaille)
        return false;

    std::int64_t nCible = nDecalage;
    if (eDepuis == eOrigine::Courant)
        nCible = nGetPosition() + nDecalage;
    else if (eDepuis == eOrigine::Fin)
        nCible = nTaille - std::abs(nDecalage);
    if (nCible < 0 || nCible > nTaille)
        return false;
    m_nPosition = nCible;
    return true;
}
