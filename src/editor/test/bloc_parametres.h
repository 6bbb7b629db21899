#pragma once

#include "contract/programme_test.h"
#include "platform/os/shared_memory.h"

// The parameter block of one test run. Its memory lasts as long as this object.
//
// The block is under the first free name of the series, but the bytes are not there: any process of the user could
// write them between the editor and its test program. The name stays taken, empty, while the block itself is sealed
// memory that only the test program receives.
class CTransBufferParam
{
public:
    static Bytes tabEncode(const stDemandeTest& stDemande);

    os::Error clPublie(const stDemandeTest& stDemande);
    const Text& sGetNom() const { return m_sNom; }
    // For the test program, as an inherited descriptor.
    int nGetDescripteur() const { return m_clBloc.descriptor(); }

private:
    Text m_sNom;
    os::SharedMemory m_clNom;
    os::SealedMemory m_clBloc;
};
