#pragma once

// lib/ is the common library: counted objects, strings, containers, errors and resource texts here;
// files and streams in flux/, serialisation in buffer/, values of the host's runtime in valeur/.

#include "contract/ref.h"

// The root of counted objects. Hold them through TRef and make them with clCree. Not thread-safe.
class CTQUnknown
{
public:
    CTQUnknown() = default;
    virtual ~CTQUnknown() = default;

    // The count tells who holds this very object: a copy starts at 0 and an assignment leaves it alone.
    CTQUnknown(const CTQUnknown&) noexcept {}
    CTQUnknown& operator=(const CTQUnknown&) noexcept { return *this; }

    void AddRef() const { ++m_nReferences; }

    // The references left; at 0 the object is gone.
    virtual int Release() const;

    int nGetNbReferences() const { return m_nReferences; }

private:
    mutable int m_nReferences = 0;
};
