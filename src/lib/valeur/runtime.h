#pragma once

// lib/valeur holds the values of the host's language (any.h), their buffers (chaine_rv.h) and, here,
// the module's link to the runtime that serves them.

#include "contract/runtime.h"
#include "platform/os/library.h"

// What the runtime hands over when it attaches. All null before, and again after it has gone.
struct stServicesRuntime
{
    IVersionRuntime* piVersion = nullptr;
    IServiceChaines* piChaines = nullptr;
    IGestionnaireChaines* piGestionnaireChaines = nullptr;
};

stServicesRuntime& stGetServicesRuntime();

// Asks the runtime's "Execution" export for the services. False when it has no such export.
bool bPrendServicesRuntime(os::LibraryHandle hRuntime);

// The work of the exports bInitRVConvFromVM and bInitRVCalcFromVM: false when the versions do not match or an entry
// point is missing.
bool bLieConversionsRuntime(os::LibraryHandle hRuntime, int nVersion, int nParam);
bool bLieCalculsRuntime(os::LibraryHandle hRuntime, int nVersion, int nParam);

// Forgets the services and the entry points.
void OublieRuntime();

// Null until the conversions are linked.
IAllocateurDecimaux* piGetAllocateurDecimaux();

// NonConvertible until the conversions are linked.
eResultatRV eConvertitValeur(const ValeurRV& source, eTypeValeur eSource, ValeurRV& resultat, eTypeValeur eCible,
                             std::uint32_t dwOptions, int nParam);

enum class eOperationRV
{
    Addition,
    Soustraction,
    Multiplication,
    Division,
};

// Vide when the operation makes no sense for these types, or the calculations are not linked.
eTypeValeur eTypeResultatOperation(eOperationRV eOperation, eTypeValeur eGauche, eTypeValeur eDroite);
