#pragma once

#include "dialogs/wizards/modification/assist_rubrique.h"
#include "framework/dialog/assistant.h"
#include "model/noms/tables_noms.h"

#include <array>

// Adds a condition to an item, changes one, or deletes some.
class CTQAssistantConditionRub : public CTQAssist
{
public:
    CTQAssistantConditionRub(CAssistRubrique& stRubrique, CHashTableParam clParametres, gui::WindowHandle hParent);

private:
    void vOnEntreePage(int nPage, bool bEnAvant) override;
    bool vbVerifiePage(int nPage) override;
    int vnGetPageSuivante(int nPage) override;
    bool vbTermine() override;
    void vAvantPremierePage() override { ESC(); }

    void EntrePageAction(bool bEnAvant);
    void RemplitConditions(TextView sTable) const;
    void PreparePageCondition();
    void AfficheCondition(const CCondSel& clCondition) const;
    void SelectOperation() const;

    // Null unless the user is changing one.
    CCondSel* pclGetConditionModifiee() const;
    TRef<CCondSel> pclConstruitCondition() const;
    // The conditions that finishing adds, changes or deletes, one a line.
    CTString sGetResume() const;
    void SupprimeConditionsChoisies();

    CAssistRubrique& m_stRubrique;
    CHashTableParam m_clParametres;
    std::array<stTexteValeur, 2> m_tabValeursChargees;  // what the value controls held when the page opened
};
