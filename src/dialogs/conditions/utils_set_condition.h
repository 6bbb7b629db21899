#pragma once

// dialogs/conditions edits the selection conditions of a query: one condition, the way they combine, and the values
// that the data offers for them. Every change is a command of the caller's facade.

#include "framework/dialog/dialogue.h"
#include "model/conditions/cond_sel.h"

class CReqGlimmer;
class CRequeteAccess;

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

    void RemplitOperateurs() const;
    void RemplitParametres() const;
    void RemplitRequetes() const;
    void AfficheCondition();
    void MajAffichage() const;

    CRequeteAccess& m_clAcces;
    int m_nCondition;

private:
    eOperateur eGetOperateur() const;
    eQBTYPES eGetTypeRubrique() const;
    CRubrique* pclGetRubrique() const;
    void ChangeRubriqueCondition();
    void MajMasques() const;
    void MajSelecteurs() const;
    void VerifieSaisieNumerique() const;

    // utils_set_condition_valeurs.cpp
    bool bVerifieSelection() const;
    TListe<CValSel> LitValeurs() const;
    bool bVerifieValeurs(const TListe<CValSel>& tabValeurs) const;
    void AfficheValeurs(const CCondSel& clCondition) const;
    void AideValeur(bool bListe);
    bool bOuvreContexteValeurs();

    CTQDialog& m_clDialogue;
    bool m_bEntreParDefaut = false;
    TRef<CRubrique> m_pclAutreRubrique;  // that an existing condition is to test from now on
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

    // For each entry of the combo: its row in the facade, or else the item that has none.
    struct stEntree
    {
        int nLigne;
        TRef<CRubrique> pclRubrique;
    };
    std::vector<stEntree> m_tabEntrees;
};
