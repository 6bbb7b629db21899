/*
 * Copies the editor's options into the window's fields when it opens, and back into the shared
 * configuration, which is then saved, when the user validates.
 */
#include "dialogs/misc/configuration_edit.h"

#include "model/config_editeur.h"

namespace
{

// Its first entry remembers the last mode; the others are the modes, in their order.
constexpr TextView sAFFICHAGE = u"CBX_AFFICHAGEANALYSE";
constexpr int nDERNIER_MODE = 1;

constexpr TextView sSANS_AVERTISSEMENT = u"INT_NOWARNING";
constexpr TextView sSANS_AIDE = u"INT_TRANSAIDE";

}  // namespace

void CTQConfigurationEdit::vInit()
{
    const CConfigEditeurRequete& clConfig = clGetConfigEditeur();
    // Remembering the last mode gives entry 1. A fixed mode is shifted by one: mode 2 is shown as
    // entry 3, and RET subtracts the same 1.
    const int nMode = clConfig.bMemoriseModeAffichage() ? 0 : static_cast<int>(clConfig.eGetModeAffichage());
    EcritChampEntier(sAFFICHAGE, nDERNIER_MODE + nMode);
    EcritChampEntier(sSANS_AVERTISSEMENT, clConfig.bSansAvertissement());
    EcritChampEntier(sSANS_AIDE, clConfig.bSansAideTrans());
    CTQDialogPilot::vInit();
}

void CTQConfigurationEdit::RET()
{
    // A mode is only taken while modes are remembered.
    CConfigEditeurRequete& clConfig = clGetConfigEditeur();
    // Turned on first so that the mode below is taken; choosing a fixed mode then turns it off
    // again, while entry 1 leaves it on.
    clConfig.SetMemoriseModeAffichage(true);
    if (const int nChoix = nLitChampEntier(sAFFICHAGE); nChoix > nDERNIER_MODE)
    {
        clConfig.SetModeAffichage(static_cast<eModeAffichageAnalyse>(nChoix - nDERNIER_MODE));
        clConfig.SetMemoriseModeAffichage(false);
    }
    clConfig.SetSansAvertissement(bLitChampCoche(sSANS_AVERTISSEMENT));
    clConfig.SetSansAideTrans(bLitChampCoche(sSANS_AIDE));
    clConfig.Sauve();
    clConfig.MemoriseAideTrans();
    CTQDialogPilot::RET();
}
