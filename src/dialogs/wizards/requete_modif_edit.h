#pragma once

#include "dialogs/wizards/modification/table_requete_modif.h"
#include "dialogs/wizards/proprietes_requete.h"

// The description of an INSERT, an UPDATE or a DELETE. OK builds the query anew, as one undo step.
class CTQRequeteModifEdit : public CTQProprietesRequete
{
public:
    enum class eOnglet
    {
        General = 1,
        Rubriques,
        Conditions,
        Options,
    };

    // With fewer than two conditions, the items stand in for the tab of the conditions.
    CTQRequeteModifEdit(IDocumentRequete& iDocument, gui::WindowHandle hParent, eOnglet eInitial = eOnglet::General);

private:
    void vInit() override;
    void RET() override;

    void OnChangeOnglet();
    void MajOnglets();
    bool bQuitteOnglet();
    TRef<CRequete> pclConstruitRequete() const;

    CAssistRequeteManip m_clModele;
    CTQTableRequeteModif m_clTable;
    CTQEnchainementModif m_clEnchainement;
    eOnglet m_eOnglet;
};
