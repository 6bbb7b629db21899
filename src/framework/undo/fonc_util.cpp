/*
 * By default a command refuses to be filled from a script; one that scripts may run overrides
 * this.
 */
#include "framework/undo/fonc_util.h"

#include "contract/hote/pilotage.h"
#include "textes/annulation.h"

CIssue CFoncUtil::clInitDepuisPilotage(ICommandePilotage& clCommande, CDocUndoRedo& /*clDocument*/)
{
    CIssue clRefus = CIssue::Refus(eTexte::RefusNonPilotable, pszGetNom());
    clCommande.setErreur(clRefus.sGetRaison());
    return clRefus;
}
