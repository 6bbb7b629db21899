#pragma once

#include "lib/flux/flux.h"

// A file that works through a stream handed in from outside, or else through a CDiskFile of its own.
// Without a stream every operation fails.
class CXFile
{
public:
    CXFile() = default;
    CXFile(const CXFile&) = delete;
    CXFile& operator=(const CXFile&) = delete;
    virtual ~CXFile() = default;

    void SetFlux(TRef<IXStream> piFlux);
    void DetacheFlux() { SetFlux(nullptr); }
    IXStream* piGetFlux() const { return m_piFlux; }
    IXStream* piGetFluxExterne() const { return m_bFluxCree ? nullptr : m_piFlux.get(); }

    bool bOuvre(TextView sChemin, os::Access eAcces, os::Access ePartage, os::Creation eCreation,
                bool* pbCree = nullptr);

    // A stream from outside is let go; the file's own stays for the next opening.
    void Ferme();

    bool bEstOuvert() const { return m_piFlux && m_piFlux->bEstOuvert(); }
    os::Access eGetAcces() const { return m_piFlux ? m_piFlux->eGetAcces() : os::Access::None; }
    CTString sGetNom() const { return m_piFlux ? m_piFlux->sGetNom() : CTString(); }
    CXError& clGetErreur() { return m_piFlux ? m_piFlux->clGetErreur() : m_clErreurSansFlux; }

    // See IXStream. Its rarer operations are reached through piGetFlux.
    bool bLit(void* pDestination, std::size_t nTaille, std::size_t* pnLus = nullptr);
    bool bEcrit(const void* pSource, std::size_t nTaille, std::size_t* pnEcrits = nullptr);
    bool bLitA(std::int64_t nPosition, void* pDestination, std::size_t nTaille, std::size_t* pnLus = nullptr);
    bool bEcritA(std::int64_t nPosition, const void* pSource, std::size_t nTaille, std::size_t* pnEcrits = nullptr);
    bool bSeek(std::int64_t nDecalage, eOrigine eDepuis = eOrigine::Debut);
    std::int64_t nGetPosition() const { return m_piFlux ? m_piFlux->nGetPosition() : -1; }
    std::int64_t nGetTaille() { return m_piFlux ? m_piFlux->nGetTaille() : -1; }
    std::int64_t nSeekFin() { return m_piFlux ? m_piFlux->nSeekFin() : -1; }
    bool bVideCaches() { return m_piFlux && m_piFlux->bVideCaches(); }
    bool bSetFin(std::int64_t nDecalage, eOrigine eDepuis = eOrigine::Debut);
    bool bAgrandit(std::int64_t nOctets) { return m_piFlux && m_piFlux->bAgrandit(nOctets); }

protected:
    virtual TRef<IXStream> piCreeFlux();

    // Goes on with a stream that the file has made itself.
    void AdopteFlux(TRef<IXStream> piFlux)
    {
        SetFlux(std::move(piFlux));
        m_bFluxCree = true;
    }

private:
    TRef<IXStream> m_piFlux;
    bool m_bFluxCree = false;
    CXError m_clErreurSansFlux;
};
