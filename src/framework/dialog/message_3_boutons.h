#pragma once

#include "framework/dialog/dialogue_pilote.h"

// A message with two explained choices and a way out. Fill the fields, then nOuvre gives the answer of the button.
class CTQWMessage3Bouton : public CTQDialogPilot
{
public:
    struct stChoix
    {
        CTString sBouton;
        CTString sExplication;  // not shown for the third
        int nReponse;
    };

    static constexpr int nREPONSE_ABANDON = 3;
    static constexpr int nREPONSE_OUI = 6;
    static constexpr int nREPONSE_NON = 7;

    CTQWMessage3Bouton();

    CTString m_sTitre;
    CTString m_sTexte;
    stChoix m_stChoix1{{}, {}, nREPONSE_OUI};
    stChoix m_stChoix2{{}, {}, nREPONSE_NON};
    stChoix m_stChoix3{{}, {}, nREPONSE_ABANDON};

protected:
    void vInit() override;
    void ESC() override;
    TextView pszGetEvenementDefaut() const override { return u"OnBouton1"; }
};
