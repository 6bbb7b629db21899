#pragma once

#include "dialogs/base/dialogue_requete.h"

class CActionRA;
class CActionRAListe;

// Shows the findings of the reverse analysis, and takes the user's options. It cannot be validated while one blocks.
class CTQReqRetroAnalyse : public CTQDialogRequete
{
public:
    CTQReqRetroAnalyse(IDocumentRequete& iDocument, CActionRAListe& clActions, gui::WindowHandle hParent);

private:
    void vInit() override;

    void OnSelectionLigne();
    void OnModifieOption();
    // Null when no row is selected.
    CActionRA* pclGetActionSelectionnee() const;

    CActionRAListe& m_clActions;
};
