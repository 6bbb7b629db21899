#include "framework/dialog/moteur_rv.h"

#include "platform/os/library.h"

#include <algorithm>
#include <limits>

namespace
{

// The entry points that the module calls; null while the engine, or that entry, is absent.
struct stEntrees
{
    decltype(&::RVETerm) pfnTerm;
    decltype(&::RVEReprise) pfnReprise;
    decltype(&::nRVEOuvreTQL) pfnOuvreTQL;
    decltype(&::nRVESetCallback) pfnSetCallback;
    decltype(&::nRVESetCallbackModule) pfnSetCallbackModule;
    decltype(&::nRVESetParent) pfnSetParent;
    decltype(&::nRVEEmpile) pfnEmpile;
    decltype(&::nRVEAppelle) pfnAppelle;
    decltype(&::nRVEOperation) pfnOperation;
    decltype(&::nRVELitPropElem) pfnLitPropElem;
    decltype(&::nRVELitPropElemInd) pfnLitPropElemInd;
    decltype(&::nRVEEcritPropElem) pfnEcritPropElem;
    decltype(&::nRVEEcritPropElemInd) pfnEcritPropElemInd;
    decltype(&::nRVEExecute) pfnExecute;
    decltype(&::nRVEExecuteTraitement) pfnExecuteTraitement;
    decltype(&::pRVEGetContexteElement) pfnGetContexteElement;
    decltype(&::pRVEModifieContexteElement) pfnModifieContexteElement;
    decltype(&::pRVERestaureContexteElement) pfnRestaureContexteElement;
};

os::Library gclMoteur;
stEntrees gstEntrees{};
stContexteRV gstContexte;

template <class TFonction>
void Resout(TFonction*& pfnEntree, const char* pszNom)
{
    pfnEntree = gclMoteur.function<TFonction>(pszNom);
}

void ResoutEntrees()
{
    Resout(gstEntrees.pfnTerm, "RVETerm");
    Resout(gstEntrees.pfnReprise, "RVEReprise");
    Resout(gstEntrees.pfnOuvreTQL, "nRVEOuvreTQL");
    Resout(gstEntrees.pfnSetCallback, "nRVESetCallback");
    Resout(gstEntrees.pfnSetCallbackModule, "nRVESetCallbackModule");
    Resout(gstEntrees.pfnSetParent, "nRVESetParent");
    Resout(gstEntrees.pfnEmpile, "nRVEEmpile");
    Resout(gstEntrees.pfnAppelle, "nRVEAppelle");
    Resout(gstEntrees.pfnOperation, "nRVEOperation");
    Resout(gstEntrees.pfnLitPropElem, "nRVELitPropElem");
    Resout(gstEntrees.pfnLitPropElemInd, "nRVELitPropElemInd");
    Resout(gstEntrees.pfnEcritPropElem, "nRVEEcritPropElem");
    Resout(gstEntrees.pfnEcritPropElemInd, "nRVEEcritPropElemInd");
    Resout(gstEntrees.pfnExecute, "nRVEExecute");
    Resout(gstEntrees.pfnExecuteTraitement, "nRVEExecuteTraitement");
    Resout(gstEntrees.pfnGetContexteElement, "pRVEGetContexteElement");
    Resout(gstEntrees.pfnModifieContexteElement, "pRVEModifieContexteElement");
    Resout(gstEntrees.pfnRestaureContexteElement, "pRVERestaureContexteElement");
}

eCodeRV InitMoteurRV()
{
    decltype(&::nRVEInitEx) pfnInit = nullptr;
    Resout(pfnInit, "nRVEInitEx");
    if (!pfnInit)
        return eCodeRV::PasUnMoteur;
    if (const eCodeRV eCode = pfnInit(gstContexte, nVERSION_MOTEUR); eCode != eCodeRV::Succes)
        return eCode;

    ResoutEntrees();
    gstContexte.nVersion = nVERSION_MOTEUR;
    return eCodeRV::Succes;
}

template <class TEntree, class... Arguments>
eCodeRV eAppelle(TEntree pfnEntree, const Arguments&... arguments)
{
    if (pfnEntree)
        return pfnEntree(gstContexte, arguments...);
    gstContexte.clResultat = {};
    return eCodeRV::MoteurAbsent;
}

template <class T>
T clResultatConverti(eConversionRV eType)
{
    if (!std::holds_alternative<T>(gstContexte.clResultat))
        eAppelle(gstEntrees.pfnOperation, eType);
    const T* pValeur = std::get_if<T>(&gstContexte.clResultat);
    return pValeur ? *pValeur : T();
}

}  // namespace

void SetModuleRV(TextView sModule)
{
    gstContexte.sModule = sModule;
}

eCodeRV ChargeMoteurRV(TextView sChemin)
{
    if (gclMoteur.isLoaded())
        return eCodeRV::Succes;
    if (!gclMoteur.load(sChemin))
        return eCodeRV::ChargementImpossible;

    const eCodeRV eCode = InitMoteurRV();
    if (eCode != eCodeRV::Succes)
        gclMoteur.unload();
    return eCode;
}

void LibereMoteurRV()
{
    if (gstEntrees.pfnTerm)
        gstEntrees.pfnTerm(gstContexte);
    gstEntrees = {};
    gstContexte = {.sModule = gstContexte.sModule};
    gclMoteur.unload();
}

eCodeRV nOuvreTQLRV(TextView sChemin)
{
    return eAppelle(gstEntrees.pfnOuvreTQL, sChemin);
}

eCodeRV nSetCallbackRV(PFNEvenementRV pfnEvenement, void* pDonnees)
{
    return eAppelle(gstEntrees.pfnSetCallback, pfnEvenement, pDonnees);
}

eCodeRV nSetCallbackModuleRV(PFNEvenementRV pfnEvenement, void* pDonnees)
{
    return eAppelle(gstEntrees.pfnSetCallbackModule, pfnEvenement, pDonnees);
}

eCodeRV nSetParentRV(gui::WindowHandle hParent)
{
    return eAppelle(gstEntrees.pfnSetParent, hParent.id());
}

eCodeRV nExecuteRV(TextView sCode)
{
    return eAppelle(gstEntrees.pfnExecute, sCode);
}

eCodeRV nExecuteTraitementRV(TextView sChamp, TextView sTraitement)
{
    return eAppelle(gstEntrees.pfnExecuteTraitement, sChamp, sTraitement);
}

eCodeRV nEmpileRV(const CValeurRV& clValeur)
{
    return eAppelle(gstEntrees.pfnEmpile, clValeur);
}

eCodeRV nAppelleRV(eFonctionRV eFonction, int nArguments)
{
    return eAppelle(gstEntrees.pfnAppelle, eFonction, nArguments);
}

eCodeRV nLitProprieteRV(TextView sElement, eProprieteRV ePropriete)
{
    return eAppelle(gstEntrees.pfnLitPropElem, sElement, ePropriete);
}

eCodeRV nLitProprieteIndRV(TextView sElement, int nIndice, eProprieteRV ePropriete)
{
    return eAppelle(gstEntrees.pfnLitPropElemInd, sElement, nIndice, ePropriete);
}

eCodeRV nEcritProprieteRV(TextView sElement, eProprieteRV ePropriete)
{
    return eAppelle(gstEntrees.pfnEcritPropElem, sElement, ePropriete);
}

eCodeRV nEcritProprieteIndRV(TextView sElement, int nIndice, eProprieteRV ePropriete)
{
    return eAppelle(gstEntrees.pfnEcritPropElemInd, sElement, nIndice, ePropriete);
}

HContexteElement pGetContexteElementRV()
{
    return gstEntrees.pfnGetContexteElement ? gstEntrees.pfnGetContexteElement(gstContexte) : 0;
}

HContexteElement pModifieContexteElementRV(HContexteElement hContexte)
{
    return gstEntrees.pfnModifieContexteElement ? gstEntrees.pfnModifieContexteElement(gstContexte, hContexte) : 0;
}

HContexteElement pRestaureContexteElementRV(HContexteElement hContexte)
{
    return gstEntrees.pfnRestaureContexteElement ? gstEntrees.pfnRestaureContexteElement(gstContexte, hContexte) : 0;
}

int nGetResultatEntierRV()
{
    using CBornes = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(nGetResultatEntier64RV(), CBornes::min(), CBornes::max()));
}

std::int64_t nGetResultatEntier64RV()
{
    return clResultatConverti<std::int64_t>(eConversionRV::Entier64);
}

CTString pszGetResultatTexteRV()
{
    return clResultatConverti<Text>(eConversionRV::Texte);
}

eCodeRV nGetErreurRV()
{
    return gstContexte.eErreur;
}

CTString pszGetErreurRV()
{
    return gstContexte.sErreur;
}

void RepriseRV()
{
    if (gstEntrees.pfnReprise)
        gstEntrees.pfnReprise(gstContexte);
}

eCodeRV nAppelleFonctionRV(eFonctionRV eFonction, std::initializer_list<stArgumentRV> tabArguments,
                           std::span<const stArgumentRV> tabSuite)
{
    for (const stArgumentRV& stArgument : tabArguments)
        nEmpileRV(stArgument.clValeur);
    for (const stArgumentRV& stArgument : tabSuite)
        nEmpileRV(stArgument.clValeur);
    return nAppelleRV(eFonction, static_cast<int>(tabArguments.size() + tabSuite.size()));
}
