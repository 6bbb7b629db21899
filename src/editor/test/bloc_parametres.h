#pragma once

#include "contract/programme_test.h"
#include "platform/os/shared_memory.h"

// The parameter block of one test run. Its shared memory lasts as long as this object.
class CTransBufferParam
{
public:
    static Bytes tabEncode(const stDemandeTest& stDemande);

    // Under the first free name of the series.
    os::Error bPublie(const stDemandeTest& stDemande);
    const Text& sGetNom() const { return m_sNom; }

private:
    Text m_sNom;
    os::SharedMemory m_clMemoire;
};
