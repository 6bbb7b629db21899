#pragma once

// The ways in which some data files can be joined, as the module answers them to the host.

#include "contract/interface.h"
#include "contract/ref.h"
#include "platform/os/text.h"

// Both ends are "File.Item".
struct stEtapeChemin
{
    Text sDe;
    Text sVers;
};

// A chain of links that reads from the first file asked for.
class ICheminFichiers : public IInterfaceAddRefRelease
{
public:
    virtual int nGetNbLiaisons() const = 0;
    // Empty outside the chain.
    virtual stEtapeChemin GetLiaison(int nIndice) const = 0;
};

class IListeCheminsFichiers : public IInterfaceAddRefRelease
{
public:
    virtual int nGetNbChemins() const = 0;
    // Null outside the list. A chain may outlive its list.
    virtual TRef<ICheminFichiers> piGetChemin(int nIndice) const = 0;
};
