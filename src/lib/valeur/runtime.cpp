/*
 * Keeps the module's link to the runtime in three global stores: services, conversion entry points
 * and calculation entry points. Each is filled by its own function, and OublieRuntime resets them
 * together. Until the entry points are linked their pointers are null, and the functions that
 * convert values or ask for a result type test for that and answer NonConvertible or Vide instead
 * of calling.
 */
#include "lib/valeur/runtime.h"

namespace
{

// The first four are in the order of eOperationRV. The module calls no other, but a runtime must have them all.
constexpr std::array gtabNomsCalculs = {
    "wAjouteEx",
    "wSoustraitEx",
    "wMultiplieEx",
    "wDiviseEx",
    "wModuloEx",
    "bCanCompareEx",
    "nComparaisonEx",
    "nEgaliteEx",
    "nSuperieurEx",
    "nInferieurEx",
    "nPresqueEgalEx",
    "nSoupleEgalEx",
    "nCommencePar",
    "nCommenceParSoupleEx",
    "nCommenceParTresSoupleEx",
    "nETLogiqueEx",
    "nOULogiqueEx",
    "nNONLogiqueEx",
    "nNegationEx",
    "nAdditionEx",
    "nSoustractionEx",
    "nMultiplicationEx",
    "nDivisionEx",
    "nModuloEx",
};

struct stLienConversions
{
    FonctionConversionRV* pfnConvertit = nullptr;
    FonctionFinConversionRV* pfnTermine = nullptr;
    IAllocateurDecimaux* piDecimaux = nullptr;
};

using LienCalculs = std::array<void*, gtabNomsCalculs.size()>;

stServicesRuntime gstServices;
stLienConversions gstConversions;
LienCalculs gtabCalculs{};

bool bVersionsCompatibles(int nVersion, int nParam)
{
    return nVersion >= nVersionRuntime && nParam <= nVersionModuleRequise;
}

template <class Service>
void Demande(FonctionExecutionRV* pfnExecution, eServiceRV eService, Service*& piService)
{
    // The answer is merely reinterpreted, so eService must name the service whose interface
    // piService points to; the compiler cannot check the pair.
    piService =
        reinterpret_cast<Service*>(pfnExecution(nExecutionDemandeService, static_cast<std::intptr_t>(eService)));
}

}  // namespace

stServicesRuntime& stGetServicesRuntime()
{
    return gstServices;
}

bool bPrendServicesRuntime(os::LibraryHandle hRuntime)
{
    auto* pfnExecution = os::findFunction<FonctionExecutionRV>(hRuntime, "Execution");
    if (!pfnExecution)
        return false;
    // A service that comes back null does not fail the call: true means only that the export was
    // found.
    Demande(pfnExecution, eServiceRV::Version, gstServices.piVersion);
    Demande(pfnExecution, eServiceRV::Chaines, gstServices.piChaines);
    Demande(pfnExecution, eServiceRV::GestionnaireChaines, gstServices.piGestionnaireChaines);
    return true;
}

bool bLieConversionsRuntime(os::LibraryHandle hRuntime, int nVersion, int nParam)
{
    auto* pfnConvertit = os::findFunction<FonctionConversionRV>(hRuntime, "nConversionDepassementExt");
    auto* pfnTermine = os::findFunction<FonctionFinConversionRV>(hRuntime, "FinConversion");
    auto* pfnProxy = os::findFunction<FonctionProxyRV>(hRuntime, "pQueryProxy");
    if (!bVersionsCompatibles(nVersion, nParam) || !pfnConvertit || !pfnTermine || !pfnProxy)
        return false;
    // pQueryProxy is needed only here, to fetch the allocator, and a null allocator does not stop
    // the link. The earlier exit leaves the previous link in place.
    gstConversions = {pfnConvertit, pfnTermine, static_cast<IAllocateurDecimaux*>(pfnProxy(nProxyAllocateurDecimaux))};
    return true;
}

bool bLieCalculsRuntime(os::LibraryHandle hRuntime, int nVersion, int nParam)
{
    if (!bVersionsCompatibles(nVersion, nParam))
        return false;

    // Filled aside and stored only once complete, so a missing symbol leaves gtabCalculs as it was
    // rather than half replaced.
    LienCalculs tabCalculs;
    for (std::size_t i = 0; i < tabCalculs.size(); ++i)
    {
        tabCalculs[i] = os::findSymbol(hRuntime, gtabNomsCalculs[i]);
        if (!tabCalculs[i])
            return false;
    }
    gtabCalculs = tabCalculs;
    return true;
}

void OublieRuntime()
{
    gstServices = {};
    gstConversions = {};
    gtabCalculs = {};
}

IAllocateurDecimaux* piGetAllocateurDecimaux()
{
    return gstConversions.piDecimaux;
}

eResultatRV eConvertitValeur(const ValeurRV& source, eTypeValeur eSource, ValeurRV& resultat, eTypeValeur eCible,
                             std::uint32_t dwOptions, int nParam)
{
    if (!gstConversions.pfnConvertit)
        return eResultatRV::NonConvertible;

    // The runtime writes to a temporary, so a failure leaves resultat untouched. The result is
    // copied before pfnTermine is given the temporary.
    ValeurRV temporaire;
    const eResultatRV eResultat = gstConversions.pfnConvertit(source, eSource, temporaire, eCible,
                                                              dwOptions | dwConversionSignaleDepassement, nParam);
    if (!bEstEchec(eResultat))
    {
        resultat = temporaire;
        gstConversions.pfnTermine(temporaire, eCible);
    }
    return eResultat;
}

eTypeValeur eTypeResultatOperation(eOperationRV eOperation, eTypeValeur eGauche, eTypeValeur eDroite)
{
    // The enum value is the index: Division is 3 and selects "wDiviseEx". Reordering either list
    // alone would call the wrong calculation.
    auto* pfnType = reinterpret_cast<FonctionTypeResultatRV*>(gtabCalculs[static_cast<std::size_t>(eOperation)]);
    return pfnType ? pfnType(eGauche, eDroite, 0) : eTypeValeur::Vide;
}
