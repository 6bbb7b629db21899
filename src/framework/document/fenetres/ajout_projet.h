#pragma once

#include "framework/dialog/dialogue_pilote.h"

class IProjet;

// Asks under which logical name a saved element joins the project.
class CFAjoutProjet : public CTQDialogPilot
{
public:
    // bRenomme: the proposed name is not the element's own, which was taken.
    CFAjoutProjet(IProjet& iProjet, bool bRenomme, TextView sNom, gui::WindowHandle hParent);

    // The proposed name, unless the window was validated.
    const CTString& sGetNom() const { return m_sNom; }

protected:
    void vInit() override;
    void RET() override;

private:
    IProjet& m_iProjet;
    bool m_bRenomme;
    CTString m_sNom;
};
