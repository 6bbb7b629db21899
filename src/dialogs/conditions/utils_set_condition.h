#pragma once

// dialogs/conditions edits the selection conditions of a query: one condition, the way they combine, and the values
// that the data offers for them. Every change is a command of the caller's facade.

#include "commands/facades/requete_access_condition.h"
#include "framework/dialog/dialogue.h"

class CReqGlimmer;
class CRequeteAccess;
class CSaisieValeurs;

// The logic behind the controls of one condition: its item, its operator and its values. It is a member of a dialog
// whose window includes "InterneCondition" in a control named ONGLET_CONDITION, and has of its own the button
// BTN_AUTRERUBRIQUE (event "OnAutreRubrique") and the edit SAI_RUBRIQUE; SAI_COMMENTAIRE is optional.
class CTQUtilsSetCondition
{
public:
    static constexpr int nNOUVELLE = -1;

    // Binds the events of these controls in the dialog. nCondition is among those of the facade's selection.
    CTQUtilsSetCondition(CTQDialog& clDialogue, CRequeteAccess& clAcces, int nCondition);
    virtual ~CTQUtilsSetCondition();

    void SetEntreParDefaut() { m_bEntreParDefaut = true; }

    virtual void Init();
    // Writes the condition through the facade; or tells the user what is wrong and answers false.
    bool bValide();

protected:
    virtual void OnAutreRubrique();
    // True when the user has picked an item, which the facade has then selected.
    bool bChoisitRubrique() const;
    CTString sGetNomRubrique() const;
    // Selects that row of the facade; or holds its item, when it has no row.
    void Selectionne(const stLigneRequete& stLigne) const;

    // Makes the controls ready for that condition of the selection, or for a new one.
    void Charge(int nCondition);
    void MajAffichage() const;

    CRequeteAccess& m_clAcces;

private:
    void RemplitOperateurs() const;
    void RemplitParametres() const;
    void RemplitRequetes() const;
    eQBTYPES eGetTypeRubrique() const;
    CSaisieValeurs clGetSaisie() const;
    void ChangeRubriqueCondition();
    bool bVerifieValeurs(const TListe<CValSel>& tabValeurs) const;
    bool bVerifieSousRequete(const CSousRequete& clValeur) const;
    void AideValeur(bool bListe);
    bool bOuvreContexteValeurs();

    CTQDialog& m_clDialogue;
    int m_nCondition;
    bool m_bEntreParDefaut = false;
    TRef<CRubrique> m_pclAutreRubrique;  // that an existing condition is to test from now on
    eQBTYPES m_eTypeAutreRubrique = eQBTYPES::Inconnu;
    std::unique_ptr<CReqGlimmer> m_pclValeurs;
};

// The variant of the simple wizard, whose window has the combo CBX_RUBRIQUEREQUETE (event
// "OnChangeConditionRubrique") in place of SAI_RUBRIQUE, and which edits one condition after another.
class CTQUtilsSetConditionAssist : public CTQUtilsSetCondition
{
public:
    CTQUtilsSetConditionAssist(CTQDialog& clDialogue, CRequeteAccess& clAcces);

    void Init() override;
    void NouvelleCondition();
    // False when the facade has no row for that condition.
    bool bSelectionneCondition(const CCondSel* pclCondition);

private:
    void OnAutreRubrique() override;
    void OnSelectRubrique();
    void RemplitRubriques();
    void AjouteSelection();

    std::vector<stLigneRequete> m_tabEntrees;  // one for each entry of the combo
};
