#pragma once

#include "dialogs/base/dialogue_requete.h"
#include "model/rubriques/rub_analyse.h"

// Asks which of the items dropped on a query to add to its result, and adds them as one undo step.
class CTQDropRubrique : public CTQDialogRequete
{
public:
    CTQDropRubrique(TListe<CRubAnalyse> tabDeposees, IDocumentRequete& iDocument, gui::WindowHandle hParent);

private:
    struct stEntree
    {
        TRef<CRubAnalyse> pclRubrique;
        CTString sNomAnalyse;
        bool bDejaPresente;
        bool bChoisie;
    };

    void vInit() override;
    void RET() override;

    void ConstruitEntrees();
    void RemplitTable() const;
    void LitTable();

    TListe<CRubAnalyse> m_tabDeposees;
    IDocumentRequete& m_iDocument;
    std::vector<stEntree> m_tabEntrees;
};
