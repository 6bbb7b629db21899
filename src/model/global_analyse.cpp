#include "model/global_analyse.h"

#include "model/noms/identificateurs.h"

TRef<IFichierGenerique> piChercheFichier(IAnalyse* piAnalyse, TextView sFichier)
{
    return piAnalyse ? piAnalyse->piGetFichierParNom(sFichier) : nullptr;
}

TRef<IRubriqueGenerique> piChercheRubrique(IAnalyse* piAnalyse, TextView sFichier, TextView sRubrique)
{
    const TRef<IFichierGenerique> piFichier = piChercheFichier(piAnalyse, sFichier);
    if (!piFichier)
        return nullptr;

    // A bracket may also be part of the item's own name.
    const TRef<IRubriqueGenerique> piRubrique = piFichier->piGetRubrique(sRubrique);
    return piRubrique ? piRubrique : piFichier->piGetRubrique(sGetAvantCrochet(sRubrique));
}
