#pragma once

#include <memory>

class IOptimSQL;
class ISqlAnalyse;
class ISqlSauve;

// Makes the components that the module uses and the host implements. Each call gives a new one, or null when the
// host does not have it.
class IFabriqueComposants
{
public:
    virtual ~IFabriqueComposants() = default;

    virtual std::unique_ptr<ISqlAnalyse> creeAnalyseurSQL() = 0;
    virtual std::unique_ptr<ISqlSauve> creeConstructeurSQL() = 0;
    virtual std::unique_ptr<IOptimSQL> creeOptimiseur() = 0;
};
