#pragma once

// How the module reaches its host.

#include "contract/hote/application.h"

class IProjet;

// Null until the editor object is bound, and once it is gone.
IApplicationHote* pclGetApplicationHote();
void SetApplicationHote(IApplicationHote* pclHote);

// Each is null when there is no host, or when the host has no such thing.
IEnvironnementHote* piGetEnvironnementHote();
IServiceProjet* piGetServiceProjet();
IServiceCode* piGetServiceCode();
IServiceEvenements* piGetServiceEvenements();
IProjet* piGetProjetCourant();

// The desktop product when there is no host.
eProduit eGetProduitHote();
bool bEstProduitRapports();
