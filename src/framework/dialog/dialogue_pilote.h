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
    bool vbFermeSurFin() const override { return !m_bDansBoucle; }
    virtual TextView pszGetEvenementDefaut() const { return u"RET"; }

    // True while the window runs on default events: nobody is there to correct a refused entry.
    bool bSansUtilisateur() const { return m_bSansUtilisateur; }

private:
    void SuitLeScript();
    void JoueEvenementsDefaut();

    bool m_bDansBoucle = false;
    bool m_bSansUtilisateur = false;
};
