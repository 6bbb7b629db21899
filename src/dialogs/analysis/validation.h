#pragma once

#include "dialogs/base/dialogue_requete.h"
#include "model/rubriques/rub_analyse.h"

// Lists the items that a query uses and the analysis no longer has, and removes those that the user marks.
class CTQValidation : public CTQDialogRequete
{
public:
    CTQValidation(IDocumentRequete& iDocument, gui::WindowHandle hParent);

private:
    void vInit() override;
    void RET() override;

    IDocumentRequete& m_iDocument;
    TListe<CRubAnalyse> m_tabManquantes;
};
