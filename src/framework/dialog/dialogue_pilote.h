#pragma once

#include "framework/dialog/dialogue.h"

// A dialog that a script can run without a user. When the host is piloted, the window takes its events from the
// script, or else repeats its default event, and is closed before nOuvre has anything to wait for.
class CTQDialogPilot : public CTQDialog
{
public:
    using CTQDialog::CTQDialog;

    void Ferme() override;
    void vOnEvenement(TextView sEvenement) override;

protected:
    void vOnCreation() override;
    void vEvenementInconnu(TextView sEvenement) override;
    bool vbFermeSurFin() const override { return !m_bDansBoucle; }
    virtual TextView pszGetEvenementDefaut() const { return u"RET"; }

    // True under a script: nobody is there to correct a refused entry.
    static bool bSansUtilisateur();

private:
    bool bEnCours() const { return !bFinDemandee() && hGetHWnd().isAlive(); }
    void SuitLeScript();
    void JoueEvenementsDefaut();
    void Abandonne();

    bool m_bDansBoucle = false;
    bool m_bSuitLeScript = false;
    CTString m_sEvenementDuScript;
};
