#pragma once

#include "lib/unknown.h"
#include "lib/valeur/chaine_rv.h"

// An image on its way to a window, as the bytes of an image file.
class CRVMemoImage : public CTQUnknown
{
public:
    void SetImage(CChaineRV clOctets) { m_clImage = std::move(clOctets); }
    bool bContientImage() const { return !m_clImage.bEstVide(); }
    ByteView tabGetImage() const { return m_clImage.tabGetOctets(); }

private:
    CChaineRV m_clImage;
};
