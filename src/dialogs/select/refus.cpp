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

bool bAccepte(CRequeteAccessBase& clAcces, const std::function<void()>& fnOperation)
{
    clAcces.OublieDerniereIssue();
    fnOperation();
    if (clAcces.clGetDerniereIssue().bReussie())
        return true;

    SignaleRefus(clAcces.clGetDerniereIssue());
    return false;
}
