/*
 * Looks up files and items by name in an analysis, and tells whether a kind of query may write to
 * a file. A missing analysis or an unknown file gives null rather than an error.
 */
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
    // The exact name is tried first, so an item really called "T[1]" wins over the array "T".
    return piRubrique ? piRubrique : piFichier->piGetRubrique(sGetAvantCrochet(sRubrique));
}

namespace
{

std::optional<eEcritureFichier> eEcritureDe(eTypeRequete eType)
{
    switch (eType)
    {
    case eTypeRequete::Insert:
        return eEcritureFichier::Insertion;
    case eTypeRequete::Update:
        return eEcritureFichier::Modification;
    case eTypeRequete::Delete:
        return eEcritureFichier::Suppression;
    default:
        return std::nullopt;
    }
}

}  // namespace

bool bPeutEtreCible(const IFichierGenerique& iFichier, eTypeRequete eType)
{
    const std::optional<eEcritureFichier> eEcriture = eEcritureDe(eType);
    // eEcriture is tested before it is dereferenced, for it is empty when the query does not
    // write.
    return !iFichier.bEstRequete() && eEcriture && iFichier.bAccepte(*eEcriture);
}
