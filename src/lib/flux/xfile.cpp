/*
 * Forwards file operations to one stream and remembers whether that stream was made here or handed
 * in. The flag m_bFluxCree decides what Ferme does: a made stream is closed and kept, a foreign
 * one is closed and dropped.
 */
#include "lib/flux/xfile.h"

#include "lib/flux/disk_file.h"

void CXFile::SetFlux(TRef<IXStream> piFlux)
{
    m_piFlux = std::move(piFlux);
    // AdopteFlux must set the flag after calling SetFlux, because it is cleared here.
    m_bFluxCree = false;
}

TRef<IXStream> CXFile::piCreeFlux()
{
    return clCree<CDiskFile>();
}

bool CXFile::bOuvre(TextView sChemin, os::Access eAcces, os::Access ePartage, os::Creation eCreation, bool* pbCree)
{
    if (!m_piFlux)
    {
        m_piFlux = piCreeFlux();
        // The stream is kept even if the opening below fails, so the next try reuses it.
        m_bFluxCree = true;
    }
    return m_piFlux && m_piFlux->bOuvre(sChemin, eAcces, ePartage, eCreation, pbCree);
}

void CXFile::Ferme()
{
    if (m_piFlux)
        m_piFlux->Ferme();
    // After this, bOuvre falls back on piCreeFlux unless SetFlux hands in another stream first.
    if (!m_bFluxCree)
        DetacheFlux();
}

bool CXFile::bLit(void* pDestination, std::size_t nTaille, std::size_t* pnLus)
{
    return m_piFlux && m_piFlux->bLit(pDestination, nTaille, pnLus);
}

bool CXFile::bEcrit(const void* pSource, std::size_t nTaille, std::size_t* pnEcrits)
{
    return m_piFlux && m_piFlux->bEcrit(pSource, nTaille, pnEcrits);
}

bool CXFile::bLitA(std::int64_t nPosition, void* pDestination, std::size_t nTaille, std::size_t* pnLus)
{
    return m_piFlux && m_piFlux->bLitA(nPosition, pDestination, nTaille, pnLus);
}

bool CXFile::bEcritA(std::int64_t nPosition, const void* pSource, std::size_t nTaille, std::size_t* pnEcrits)
{
    return m_piFlux && m_piFlux->bEcritA(nPosition, pSource, nTaille, pnEcrits);
}

bool CXFile::bSeek(std::int64_t nDecalage, eOrigine eDepuis)
{
    return m_piFlux && m_piFlux->bSeek(nDecalage, eDepuis);
}

bool CXFile::bSetFin(std::int64_t nDecalage, eOrigine eDepuis)
{
    return m_piFlux && m_piFlux->bSetFin(nDecalage, eDepuis);
}
