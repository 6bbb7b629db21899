#pragma once

#include "lib/unknown.h"
#include "lib/valeur/chaine_rv.h"

// An image on its way to a window, as the bytes of an image file. The module fills nothing else of what the runtime
// describes an image with.
class CRVMemoImage : public CTQUnknown
{
public:
    static constexpr std::uint32_t dwAvecImage = 0x1;

    // Shares the buffer.
    void SetImage(const CChaineRV& clOctets)
    {
        m_clImage.Partage(clOctets);
        m_dwEtat |= dwAvecImage;
    }
    bool bContientImage() const { return m_dwEtat & dwAvecImage; }
    ByteView tabGetImage() const { return m_clImage.tabGetOctets(); }

private:
    std::uint32_t m_dwEtat = 0;
    CChaineRV m_clImage;
};
