#pragma once

#include "contract/analyse.h"
#include "contract/projet/projet.h"

// By an element, or by a file of the analysis, which a query of the same name would hide.
inline bool bNomPrisDansProjet(IProjet* piProjet, TextView sNom)
{
    IAnalyse* piAnalyse = piProjet ? piProjet->analyse() : nullptr;
    return (piProjet && piProjet->contient(sNom)) || (piAnalyse && piAnalyse->bExisteFichier(sNom));
}
