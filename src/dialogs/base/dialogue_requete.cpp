/*
 * Gives the query dialogs their shared read-only behaviour. The right to modify is fixed at
 * construction, where it decides what the RET event does, and is consulted again when events are
 * associated and when the window is initialised.
 */
#include "dialogs/base/dialogue_requete.h"

#include "commands/document_requete.h"
#include "framework/document/document_objet_tq.h"

void CTQDialogDrz::InitDrz() const
{
    if (m_bModifiable)
        return;
    // The group is optional in a window, hence the test before it is touched.
    if (bChampExiste(u"GRP_GRPWARE"))
        DesactiveChamp(u"GRP_GRPWARE");
    GriseChamp(u"RADTITRE");
}

CTQDialogRequete::CTQDialogRequete(TextView sFenetre, bool bModifiable, gui::WindowHandle hParent)
    : CTQDialogPilot(sFenetre, hParent), CTQDialogDrz(bModifiable)
{
    if (!bModifiable)
        Associe(u"RET", &CTQDialogRequete::ESC);
}

CTQDialogRequete::CTQDialogRequete(TextView sFenetre, IDocumentRequete& iDocument, gui::WindowHandle hParent)
    : CTQDialogRequete(sFenetre, iDocument.clGetDocument().bEstModifiable(), hParent)
{
}

void CTQDialogRequete::AssocieModification(TextView sEvenement, std::function<void()> fnTraitement)
{
    // On a read-only query the handler is simply dropped, so the event stays without one.
    if (bEstModifiable())
        Associe(sEvenement, std::move(fnTraitement));
}

void CTQDialogRequete::vInit()
{
    CTQDialogPilot::vInit();
    InitDrz();
}
