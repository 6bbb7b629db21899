#pragma once

#include "contract/interface.h"

#include <atomic>

// A count that several threads may share. It starts at 0.
class CAddRefRelease
{
public:
    virtual ~CAddRefRelease() = default;

protected:
    int nAjouteReference() { return ++m_nReferences; }

    // Inlined, it lets GCC guess a wrong class for the object and warn of its deletion.
    [[gnu::noinline]] int nRetireReference()
    {
        const int nRestantes = --m_nReferences;
        if (nRestantes == 0)
            delete this;
        return nRestantes;
    }

private:
    std::atomic<int> m_nReferences = 0;
};

// Implements AddRef and Release of an outward interface.
template <class Interface = IInterfaceAddRefRelease>
class CImplInterfaceAddRefRelease : public Interface, public CAddRefRelease
{
public:
    int AddRef() override { return nAjouteReference(); }
    int Release() override { return nRetireReference(); }
};
