#pragma once

#include "framework/dialog/dialogue_pilote.h"

// The choice of a project, among the recent ones or on the disk.
class COuvrePRJ : public CTQDialogPilot
{
public:
    // With bQuestion the window asks whether to open one at all.
    explicit COuvrePRJ(gui::WindowHandle hParent, bool bQuestion = true);

    // Once validated.
    const CTString& sGetChemin() const { return m_sChemin; }
    // The user said no, rather than cancel.
    bool bNon() const { return m_bNon; }

private:
    void vInit() override;
    void RET() override;
    void NON();
    void PARC();

    CTString m_sChemin;
    bool m_bNon = false;
    bool m_bQuestion;
};
