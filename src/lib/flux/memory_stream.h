#pragma once

#include "lib/flux/flux.h"

// A stream over memory: its own, which grows (open it with CreateAlways), or an attached block of fixed size
// (bAttache, then open it with OpenExisting).
class CMemoryStream : public IXStream
{
public:
    // Only while closed. The block is borrowed; a const one can be opened for reading only.
    bool bAttache(std::span<std::uint8_t> tabBloc);
    bool bAttacheEnLecture(ByteView tabBloc);

    // The content, also after Ferme. A write may move it.
    ByteView tabGetMemoire() const { return m_bAttache ? m_tabAttache : ByteView(m_tabPropre); }
    void LibereMemoire();

    bool bOuvre(TextView sNom, os::Access eAcces, os::Access ePartage, os::Creation eCreation,
                bool* pbCree = nullptr) override;
    bool bRouvre(os::Access, os::Access, os::Creation) override { return true; }
    void Ferme() override { m_eEtat = eEtat::Ferme; }
    bool bEstOuvert() const override { return m_eEtat != eEtat::Ferme; }
    os::Access eGetAcces() const override { return m_eAcces; }
    CTString sGetNom() const override { return m_sNom; }

    bool bLit(void* pDestination, std::size_t nTaille, std::size_t* pnLus = nullptr) override;
    bool bEcrit(const void* pSource, std::size_t nTaille, std::size_t* pnEcrits = nullptr) override;

    // From the end, +3 and -3 both mean three bytes before it. A target outside the data is refused.
    bool bSeek(std::int64_t nDecalage, eOrigine eDepuis = eOrigine::Debut) override;
    std::int64_t nGetPosition() const override { return static_cast<std::int64_t>(m_nPosition); }
    std::int64_t nGetTaille() override { return std::ssize(tabGetMemoire()); }

private:
    enum class eEtat
    {
        Ferme,
        Attache,
        Ouvert,
    };

    bool bPermet(os::Access eAcces) const { return m_eEtat == eEtat::Ouvert && os::includes(m_eAcces, eAcces); }

    eEtat m_eEtat = eEtat::Ferme;
    os::Access m_eAcces = os::Access::None;
    bool m_bAttache = false;
    ByteView m_tabAttache;
    std::uint8_t* m_pAttacheModifiable = nullptr;
    Bytes m_tabPropre;
    std::size_t m_nPosition = 0;
    CTString m_sNom;
};
