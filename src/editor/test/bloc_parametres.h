#pragma once

#include "contract/programme_test.h"
#include "platform/os/shared_memory.h"

// The parameter block of one test run. Its memory lasts as long as this object.
//
// The block is sealed memory that only the test program receives. It bears the first name of the series that no
// other block of this editor bears; the name is nowhere in the file system, where another process, or another
// user, could take it first.
class CTransBufferParam
{
public:
    CTransBufferParam() = default;
    CTransBufferParam(CTransBufferParam&& clAutre) noexcept;
    CTransBufferParam& operator=(CTransBufferParam&& clAutre) noexcept;
    ~CTransBufferParam();

    static Bytes tabEncode(const stDemandeTest& stDemande);

    os::Error clPublie(const stDemandeTest& stDemande);
    const Text& sGetNom() const { return m_sNom; }
    // For the test program, as an inherited descriptor.
    int nGetDescripteur() const { return m_clBloc.descriptor(); }

private:
    void LibereNom();

    Text m_sNom;
    os::SealedMemory m_clBloc;
};
