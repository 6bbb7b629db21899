#pragma once

#include "dialogs/wizards/modification/table_requete_modif.h"
#include "dialogs/wizards/proprietes_requete.h"

enum class eOngletModification
{
    General = 1,
    Rubriques,
    Conditions,
    Options,
};

// The description of an INSERT, an UPDATE or a DELETE. OK builds the query anew, as one undo step.
class CTQRequeteModifEdit : public CTQProprietesRequete
{
public:
    // With fewer than two conditions, the items stand in for the tab of the conditions.
    CTQRequeteModifEdit(IDocumentRequete& iDocument, gui::WindowHandle hParent, eOngletModification eInitial);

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
    eOngletModification m_eOnglet;
};
