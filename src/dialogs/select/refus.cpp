/*
 * Turns the outcome of a facade command into a message box and a yes or no that a window's OK can
 * act on.
 */
#include "dialogs/select/refus.h"

#include "lib/ressources.h"
#include "platform/gui/message_box.h"
#include "textes/refus.h"

void SignaleRefus(const CIssue& clIssue)
{
    const CTString& sRaison = clIssue.sGetRaison();
    gui::messageBox(
        {sRaison.empty() ? sChargeChaine(eTexte::RefusSansRaison) : sRaison, gui::Buttons::Ok, gui::Severity::Warning});
}

bool bAccepte(CRequeteAccessBase& clAcces, const std::function<bool()>& fnOperation)
{
    // An outcome left by an earlier command would otherwise be taken for this one's.
    clAcces.OublieDerniereIssue();
    const bool bFaite = fnOperation();
    const CIssue& clIssue = clAcces.clGetDerniereIssue();
    if (!clIssue.bReussie())
    {
        SignaleRefus(clIssue);
        return false;
    }
    // A false answer still passes when a successful outcome is known.
    if (bFaite || clAcces.bIssueConnue())
        return true;

    SignaleRefus(CIssue::Refus(eTexte::RefusSansRaison));
    return false;
}
