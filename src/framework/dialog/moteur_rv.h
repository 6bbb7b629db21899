#pragma once

// The binding to the window engine, for the user-interface thread only. Dialogs use champs.h and listes.h, which are
// built on it. Without an engine, or without the entry point, a call answers MoteurAbsent and a result is empty.

#include "contract/moteur.h"
#include "lib/chaine.h"
#include "platform/gui/window_handle.h"

#include <initializer_list>
#include <span>

void SetModuleRV(TextView sModule);
// Does nothing when an engine is already loaded.
eCodeRV ChargeMoteurRV(TextView sChemin);
void LibereMoteurRV();

eCodeRV nOuvreTQLRV(TextView sChemin);
eCodeRV nSetCallbackRV(PFNEvenementRV pfnEvenement, void* pDonnees);
eCodeRV nSetCallbackModuleRV(PFNEvenementRV pfnEvenement, void* pDonnees);
eCodeRV nSetParentRV(gui::WindowHandle hParent);
eCodeRV nExecuteRV(TextView sCode);
eCodeRV nExecuteTraitementRV(TextView sChamp, TextView sTraitement);
eCodeRV nEmpileRV(const CValeurRV& clValeur);
eCodeRV nAppelleRV(eFonctionRV eFonction, int nArguments);
eCodeRV nLitProprieteRV(TextView sElement, eProprieteRV ePropriete);
eCodeRV nLitProprieteIndRV(TextView sElement, int nIndice, eProprieteRV ePropriete);
eCodeRV nEcritProprieteRV(TextView sElement, eProprieteRV ePropriete);
eCodeRV nEcritProprieteIndRV(TextView sElement, int nIndice, eProprieteRV ePropriete);

HContexteElement pGetContexteElementRV();
HContexteElement pModifieContexteElementRV(HContexteElement hContexte);
HContexteElement pRestaureContexteElementRV(HContexteElement hContexte);

// The result of the last call, as it is or converted.
int nGetResultatEntierRV();
std::int64_t nGetResultatEntier64RV();
CTString pszGetResultatTexteRV();

// An error stays pending until RepriseRV.
eCodeRV nGetErreurRV();
CTString pszGetErreurRV();
void RepriseRV();

// Any value that can be pushed: the argument of a call, or a cell of a table row.
struct stArgumentRV
{
    stArgumentRV(TextView sTexte) : clValeur(Text(sTexte)) {}
    stArgumentRV(const Text& sTexte) : clValeur(sTexte) {}
    stArgumentRV(const char16_t* pszTexte) : clValeur(Text(pszTexte)) {}
    stArgumentRV(bool bValeur) : clValeur(bValeur) {}
    stArgumentRV(int nValeur) : clValeur(nValeur) {}
    stArgumentRV(std::int64_t nValeur) : clValeur(nValeur) {}
    stArgumentRV(std::uint32_t nValeur) : clValeur(std::int64_t{nValeur}) {}
    stArgumentRV(const char*) = delete;  // would be taken for a bool
    template <class TEnum, std::enable_if_t<std::is_enum_v<TEnum>, int> = 0>
    stArgumentRV(TEnum eValeur) : clValeur(static_cast<int>(eValeur))
    {
    }

    CValeurRV clValeur;
};

// Pushes the arguments, then those of tabSuite, and calls.
eCodeRV nAppelleFonctionRV(eFonctionRV eFonction, std::initializer_list<stArgumentRV> tabArguments,
                           std::span<const stArgumentRV> tabSuite = {});
