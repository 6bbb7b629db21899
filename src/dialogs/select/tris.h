#pragma once

// The windows on the ORDER BY list of a SELECT or of a union.

#include "dialogs/base/dialogue_requete.h"
#include "model/codes.h"

class CFoncUtil;
class CRequeteAccessResultat;

// Adds or edits one sort, on a result item or on a parameter. Nothing changes before OK.
class CTQReqSelectAjouteTriEx : public CTQDialogRequete
{
public:
    // In place of the facade's row whose sort is edited: a new sort.
    static constexpr int nSUR_RUBRIQUE = -1;
    static constexpr int nSUR_PARAMETRE = -2;

    CTQReqSelectAjouteTriEx(CRequeteAccessResultat& clAcces, bool bModifiable, gui::WindowHandle hParent, int nLigne);

private:
    void vInit() override;
    void RET() override;

    void RemplitRubriques();
    void AfficheTri();
    void ChangeModetri();
    bool bChoisitRubrique();
    bool bChoisitParametre();

    CRequeteAccessResultat& m_clAcces;
    int m_nLigne;
    CTTableau<int> m_tabLignes;  // the facade's row for each entry of the combo
};

// The list of the sorts. Cancelling undoes all that was done here, and nothing older.
class CTQReqSelectTrisEx : public CTQDialogRequete
{
public:
    CTQReqSelectTrisEx(CRequeteAccessResultat& clAcces, bool bModifiable, gui::WindowHandle hParent);

    CContremaitre* pclGetContremaitre() override;

private:
    void vInit() override;
    void RET() override;
    void ESC() override;

    // The action is given the rank of the selected sort, and answers the rank to select. It needs a selected sort.
    void AssocieAction(TextView sEvenement, std::function<int(int)> fnAction);
    void RemplitTableTris(int nRang);
    void OnSelectionTableRequete();
    void OnAjouteTri();
    int nDeplace(int nRang);
    bool bResteATrier() const;

    CRequeteAccessResultat& m_clAcces;
    const CFoncUtil* m_pclLimitePrecedente = nullptr;
};
