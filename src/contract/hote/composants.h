#pragma once

#include <memory>

class IAnalyseurSQL;
class IConstructeurSQL;

// Makes the components that the module uses and the host implements. Each call gives a new one, or null when the
// host does not have it.
class IFabriqueComposants
{
public:
    virtual ~IFabriqueComposants() = default;

    virtual std::unique_ptr<IAnalyseurSQL> creeAnalyseurSQL() = 0;
    virtual std::unique_ptr<IConstructeurSQL> creeConstructeurSQL() = 0;
};
