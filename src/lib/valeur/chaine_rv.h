#pragma once

#include "contract/runtime.h"
#include "platform/os/file.h"

// Holds a buffer of the runtime: bytes, 8-bit text or UTF-16 text. Copies share the buffer, and a shared buffer is
// never written: whoever changes it takes one of its own. Filling one needs the runtime's string manager.
class CChaineRV
{
public:
    CChaineRV() = default;
    explicit CChaineRV(ByteView tabOctets) { nAffecteOctets(tabOctets); }
    explicit CChaineRV(TextView sTexte) { nAffecte(sTexte); }
    CChaineRV(const CChaineRV& clAutre);
    CChaineRV(CChaineRV&& clAutre) noexcept;
    CChaineRV& operator=(CChaineRV clAutre) noexcept;
    ~CChaineRV() { Libere(); }

    bool bEstVide() const { return tabGetOctets().empty(); }
    bool bEstPartagee() const { return m_pstBuffer && m_pstBuffer->nReferences > 1; }
    ByteView tabGetOctets() const;
    TextView sGetTexte() const;

    // A new buffer of its own with room for nCapacite bytes, holding the first of them. Nothing for 0.
    eResultatRV nAlloueOctets(std::size_t nCapacite, ByteView tabOctets);
    // Writes the bytes at that place, which ends the content; the buffer is made private and grows as needed.
    eResultatRV CopieOctets(ByteView tabOctets, std::size_t nDecalage);

    // Shares the other's buffer; a copy does the same.
    void Partage(const CChaineRV& clAutre);
    // Shares the other's buffer cut to that length, which then becomes a copy of its own.
    eResultatRV PartageTronque(const CChaineRV& clAutre, std::size_t nOctets);
    // Lets its own buffer go; then, unless the length is 0, as PartageTronque. npos keeps the whole content.
    eResultatRV AffecteDepuis(const CChaineRV& clAutre, std::size_t nOctets = std::string_view::npos);

    // Empty content lets the buffer go. A failure leaves the content as it was.
    eResultatRV nAffecteOctets(ByteView tabOctets);
    eResultatRV nAffecte(TextView sTexte);
    eResultatRV nAffecteMultiOctet(std::string_view sOctets, unsigned nCodePage);  // converted to UTF-16

    // Makes the buffer private, with room for at least that many bytes. A shared buffer is copied up to that size.
    eResultatRV nReserve(std::size_t nOctets);

    // Nothing when the content is shorter.
    eResultatRV Tronque(std::size_t nOctets);

    void Libere();

private:
    void SetLongueur(std::size_t nOctets);

    stEnteteBufferRV* m_pstBuffer = nullptr;
    IGestionnaireChaines* m_piGestionnaire = nullptr;  // the one that made the buffer
};
