/*
 * Counts a reference down and deletes the object at zero.
 */
#include "lib/unknown.h"

int CTQUnknown::Release() const
{
    // Kept in a local because the member dies with the object.
    const int nRestantes = --m_nReferences;
    if (nRestantes == 0)
        delete this;
    return nRestantes;
}
