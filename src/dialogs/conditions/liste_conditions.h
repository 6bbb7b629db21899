#pragma once

// The windows that show all the conditions of a query, numbered from 1: those of WHERE, then those of HAVING.

#include "dialogs/base/dialogue_requete.h"

class CCondSel;
class CFoncUtil;
class CRequeteAccess;

// Edits the way the conditions combine.
class CTQReqModifCondition : public CTQDialogRequete
{
public:
    CTQReqModifCondition(CRequeteAccess& clAcces, bool bModifiable, gui::WindowHandle hParent);

    CContremaitre* pclGetContremaitre() override;

protected:
    CTQReqModifCondition(TextView sFenetre, CRequeteAccess& clAcces, bool bModifiable, gui::WindowHandle hParent);

    void vInit() override;
    void RET() override;

    virtual void Remplit();
    // Says in the window what is wrong with the typed expression, or else what it means.
    bool bVerifieExpression() const;
    // False, with nothing changed, when it is wrong.
    bool AppliqueExpression();
    bool bAPlusieursConditions() const;

    CRequeteAccess& m_clAcces;
};

// Also adds, changes and deletes conditions. Cancelling undoes all that was done here, and nothing older.
class CTQReqAllConditionEdit : public CTQReqModifCondition
{
public:
    CTQReqAllConditionEdit(CRequeteAccess& clAcces, bool bModifiable, gui::WindowHandle hParent);

private:
    void vInit() override;
    void RET() override;
    void ESC() override;
    void Remplit() override;

    void OnAjouteCondition();
    void OnModifieCondition();
    void OnSupprimeCondition();
    void AppliqueSiModifie();
    CCondSel* pclGetConditionChoisie() const;

    const CFoncUtil* m_pclLimitePrecedente = nullptr;
    bool m_bExpressionModifiee = false;
};
