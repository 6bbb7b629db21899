#pragma once

#include "dialogs/base/dialogue_requete.h"
#include "dialogs/conditions/utils_set_condition.h"

// Adds a condition on the item that the facade has selected, or changes one of its conditions.
class CTQReqSelectSetCondition : public CTQDialogRequete
{
public:
    // nCondition is among those of the selection; -1 for a new one.
    CTQReqSelectSetCondition(CRequeteAccess& clAcces, int nCondition, bool bModifiable, gui::WindowHandle hParent);

    // Proposes "est compris entre" first.
    void SetEntreParDefaut() { m_clCondition.SetEntreParDefaut(); }
    CContremaitre* pclGetContremaitre() override;

private:
    void vInit() override;
    void RET() override;

    CRequeteAccess& m_clAcces;
    CTQUtilsSetCondition m_clCondition;
};

// Asks which of the conditions of the facade's selection is meant.
class CTQReqChoixCondition : public CTQDialogRequete
{
public:
    CTQReqChoixCondition(bool bPourSupprimer, CRequeteAccess& clAcces, bool bModifiable, gui::WindowHandle hParent);

    // From 0; -1 when none was selected.
    int nGetCondition() const { return m_nCondition; }

private:
    void vInit() override;
    void RET() override;

    CRequeteAccess& m_clAcces;
    bool m_bPourSupprimer;
    int m_nCondition = -1;
};
