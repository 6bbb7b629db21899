#include "framework/dialog/message_3_boutons.h"

CTQWMessage3Bouton::CTQWMessage3Bouton() : CTQDialogPilot(u"Message3Boutons", gui::mainWindow())
{
    Associe(u"OnBouton1", [this] { Termine(m_stChoix1.nReponse); });
    Associe(u"OnBouton2", [this] { Termine(m_stChoix2.nReponse); });
    Associe(u"OnBouton3", &CTQWMessage3Bouton::ESC);
}

void CTQWMessage3Bouton::vInit()
{
    EcritLibelle(sMA_FENETRE, m_sTitre);
    EcritChampTexte(u"RADTITRE", m_sTitre);
    EcritChampTexte(u"LIB_TEXTEFEN", m_sTexte);
    EcritLibelle(u"BTN_BOUTON1", m_stChoix1.sBouton);
    EcritLibelle(u"BTN_BOUTON2", m_stChoix2.sBouton);
    EcritLibelle(u"BTN_BOUTON3", m_stChoix3.sBouton);
    EcritChampTexte(u"LIB_TEXTECHOIX1", m_stChoix1.sExplication);
    EcritChampTexte(u"LIB_TEXTECHOIX2", m_stChoix2.sExplication);
    CTQDialogPilot::vInit();
}

void CTQWMessage3Bouton::ESC()
{
    Termine(m_stChoix3.nReponse);
}
