#pragma once

// The windows on the options of a SELECT. Nothing changes before OK.

#include "dialogs/base/dialogue_requete.h"
#include "dialogs/base/sans_correction.h"

class CRequeteAccessBase;

// How many records the query returns.
class CTQReqSelectTop : public CTQDialogRequete
{
public:
    CTQReqSelectTop(CRequeteAccessBase& clAcces, bool bModifiable, gui::WindowHandle hParent);

private:
    void vInit() override;
    void RET() override;
    void OnModifieSelecteurNbEnreg();

    CRequeteAccessBase& m_clAcces;
};

class CTQReqSelectAvance : public CTQDialogRequete
{
public:
    CTQReqSelectAvance(CRequeteAccessBase& clAcces, bool bModifiable, gui::WindowHandle hParent);

    CContremaitre* pclGetContremaitre() override;
    // The description window shows some of the options itself.
    void SetDepuisDescription() { m_bDepuisDescription = true; }
    // Once validated: the user wants to go on with the joins.
    bool bJointuresDemandees() const { return m_bJointuresDemandees; }

private:
    void vInit() override;
    void RET() override;
    void OnJointure();

    CRequeteAccessBase& m_clAcces;
    CQBRequeteSansCorrection m_clConnexions;
    bool m_bDepuisDescription = false;
    bool m_bJointuresDemandees = false;
};
