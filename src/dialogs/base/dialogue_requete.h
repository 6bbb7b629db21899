#pragma once

// dialogs/ holds every window about a query. base/ is what they share: their base class, the pictures and masks of
// their controls, the AND/OR editor and the choice of a connection. docs/windows.md shows how to add a window.

#include "framework/dialog/dialogue_pilote.h"

class CContremaitre;
class IDocumentRequete;

// The rights that a dialog has on its query.
class CTQDialogDrz
{
public:
    explicit CTQDialogDrz(bool bModifiable) : m_bModifiable(bModifiable) {}
    virtual ~CTQDialogDrz() = default;

    bool bEstModifiable() const { return m_bModifiable; }
    // The private history that the dialog's commands go to; null when they go straight to the document.
    virtual CContremaitre* pclGetContremaitre() { return nullptr; }

protected:
    // For a query that may not be changed: makes the group GRP_GRPWARE inactive and greys the title.
    void InitDrz() const;

private:
    bool m_bModifiable;
};

// When the query may not be changed, OK acts as Cancel: RET is never called.
class CTQDialogRequete : public CTQDialogPilot, public CTQDialogDrz
{
public:
    CTQDialogRequete(TextView sFenetre, bool bModifiable, gui::WindowHandle hParent);
    CTQDialogRequete(TextView sFenetre, IDocumentRequete& iDocument, gui::WindowHandle hParent);

    // Like Associe, for an event that changes the query: it is ignored when the query may not be changed.
    void AssocieModification(TextView sEvenement, std::function<void()> fnTraitement);
    template <class TDialogue>
    void AssocieModification(TextView sEvenement, void (TDialogue::*pfnTraitement)())
    {
        AssocieModification(sEvenement, [this, pfnTraitement] { (static_cast<TDialogue*>(this)->*pfnTraitement)(); });
    }

protected:
    void vInit() override;

    // For a window whose OK is of use even then, because it only reports a choice.
    void AutoriseValidationEnLecture() { Associe(u"RET", &CTQDialogRequete::RET); }
};
