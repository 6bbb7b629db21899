#pragma once

// lib/ is the common library: counted objects, strings, containers, errors and resource texts here;
// files and streams in flux/, serialisation in buffer/, values of the host's runtime in valeur/.
//
// It keeps no memory pool of its own: a text of up to seven UTF-16 units lives inside its string, and the C library's
// per-thread caches serve the longer ones faster than a locked pool would. Nor does it translate system colours:
// host and module pass each other colours, and gui::systemColor gives the desktop's palette.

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
