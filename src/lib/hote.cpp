/*
 * Keeps one global pointer to the host and asks it for each service on demand, so nothing is
 * cached and a change of host shows at the next call. The pointer is borrowed: replacing it
 * deletes nothing.
 */
#include "lib/hote.h"

#include "contract/projet/service_projet.h"

namespace
{
IApplicationHote* g_pclHote = nullptr;
}

IApplicationHote* pclGetApplicationHote()
{
    return g_pclHote;
}

void SetApplicationHote(IApplicationHote* pclHote)
{
    g_pclHote = pclHote;
}

IEnvironnementHote* piGetEnvironnementHote()
{
    return g_pclHote ? &g_pclHote->environnement() : nullptr;
}

IServiceProjet* piGetServiceProjet()
{
    return g_pclHote ? g_pclHote->serviceProjet() : nullptr;
}

IServiceCode* piGetServiceCode()
{
    return g_pclHote ? g_pclHote->serviceCode() : nullptr;
}

IServiceEvenements* piGetServiceEvenements()
{
    return g_pclHote ? g_pclHote->serviceEvenements() : nullptr;
}

IProjet* piGetProjetCourant()
{
    IServiceProjet* piService = piGetServiceProjet();
    return piService ? piService->projetCourant() : nullptr;
}

eProduit eGetProduitHote()
{
    // Without a host this gives Bureau, so bEstProduitRapports is then false.
    return g_pclHote ? g_pclHote->produit() : eProduit::Bureau;
}

bool bEstProduitRapports()
{
    return eGetProduitHote() == eProduit::Rapports;
}
