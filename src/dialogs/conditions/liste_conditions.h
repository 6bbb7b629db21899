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
    // False, with nothing changed, when the typed expression is wrong.
    bool AppliqueExpression();

    CRequeteAccess& m_clAcces;

private:
    // Says in the window what is wrong with the typed expression, or else what it means.
    void VerifieExpression();

    CTString m_sExpressionAffichee;  // the one that the query has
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
    CCondSel* pclGetConditionChoisie() const;

    const CFoncUtil* m_pclLimitePrecedente = nullptr;
};
