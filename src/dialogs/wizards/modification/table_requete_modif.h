#pragma once

#include "dialogs/base/et_ou_edit.h"
#include "dialogs/wizards/modification/assist_requete_manip.h"
#include "framework/dialog/dialogue.h"

// The table of the items, in a window that includes "InterneTableModif". A click on a cell edits it.
class CTQTableRequeteModif
{
public:
    // Binds the table's events in the dialog.
    CTQTableRequeteModif(CTQDialog& clDialogue, CAssistRequeteManip& clModele, bool bModifiable);

    void Remplit(eTypeRequete eType);
    // For the dialog's own handler of "DoubleClicTableRequeteModif", when it has more to do.
    void DoubleClic();
    // Tells the user when the query would have nothing to write.
    bool bVerifieAffectations() const;

private:
    void Survol() const;
    void Actualise() const;
    CAssistRubrique* pstGetRubriqueVisee() const;
    bool bAccepteUneValeur(const CAssistRubrique& stRubrique) const;
    void BasculeSelection(CAssistRubrique& stRubrique) const;
    void EditeValeur(CAssistRubrique& stRubrique) const;
    void EditeConditions(CAssistRubrique& stRubrique) const;

    CTQDialog& m_clDialogue;
    CAssistRequeteManip& m_clModele;
    bool m_bModifiable;
    eTypeRequete m_eType = eTypeRequete::Update;
};

// How their conditions combine, in a window that includes "InterneEtOu".
class CTQEnchainementModif
{
public:
    CTQEnchainementModif(CTQDialog& clDialogue, CAssistRequeteManip& clModele);

    // There is nothing to combine below two conditions.
    bool bEstUtile() const { return m_clModele.nGetNbConditions() >= 2; }
    void Remplit();
    // Takes what was typed. False when it is wrong and the user would rather mend it.
    bool bQuitte();

private:
    CAssistRequeteManip& m_clModele;
    CTQEtOuEdit m_clEditeur;
};
