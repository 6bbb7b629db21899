#pragma once

#include "dialogs/wizards/proprietes_requete.h"

// The description of a query typed in SQL: its settings, each changed by an undo step of its own.
class CTQRequeteIncompatibleEdit : public CTQProprietesRequete
{
public:
    CTQRequeteIncompatibleEdit(IDocumentRequete& iDocument, gui::WindowHandle hParent);

private:
    void vInit() override;
    void RET() override;

    // Only a query whose result is known can be offered to end users.
    bool bVisibiliteAuChoix() const;
};
