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

    // Empty content lets the buffer go. A failure leaves the content as it was.
    eResultatRV nAffecteOctets(ByteView tabOctets);
    eResultatRV nAffecte(TextView sTexte);
    eResultatRV nAffecteMultiOctet(std::string_view sOctets, unsigned nCodePage);  // converted to UTF-16

    // Makes the buffer private, with room for at least that many bytes.
    eResultatRV nReserve(std::size_t nOctets);

    // Nothing when the content is shorter.
    eResultatRV Tronque(std::size_t nOctets);

    void Libere();

private:
    eResultatRV nRemplaceParCopie(ByteView tabOctets, std::size_t nCapacite);
    void SetLongueur(std::size_t nOctets);

    stEnteteBufferRV* m_pstBuffer = nullptr;
    IGestionnaireChaines* m_piGestionnaire = nullptr;  // the one that made the buffer
};
