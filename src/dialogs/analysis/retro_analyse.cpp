#include "dialogs/analysis/retro_analyse.h"

#include "analysis/retro/actions.h"
#include "framework/dialog/champs.h"
#include "framework/dialog/listes.h"

namespace
{

constexpr TextView sTABLE = u"TBL_ERROR";
constexpr TextView sOPTIONS = u"CBX_OPTION";
constexpr TextView sDESCRIPTION = u"SAI_DESCRIPTION";

using enum CActionRA::eLongueur;

TextView pszGetImage(const CActionRA& clAction)
{
    if (clAction.nGetNbOption() > 0)
        return u"RetroQuery.gif";
    return clAction.bEstBloquante() ? u"RetroErreur.gif" : u"RetroInfo.gif";
}

// The texts quote SQL, with its line breaks and its indentation.
CTString sSurUneLigne(TextView sTexte)
{
    CTString sLigne;
    for (const char16_t cCaractere : sTexte)
        if (!os::isSpace(cCaractere) || !sLigne.ends_with(u' '))
            sLigne += os::isSpace(cCaractere) ? u' ' : cCaractere;
    return sLigne;
}

// A finding may quote an expression of thousands of values: more than a reader takes in, and so long a text that its
// control would take minutes to lay it out. The whole of it stays in the code pane.
constexpr std::size_t nLONGUEUR_AFFICHEE = 2000;

CTString sAbrege(TextView sTexte)
{
    if (sTexte.size() <= nLONGUEUR_AFFICHEE)
        return CTString(sTexte);
    // Not between the two halves of a character.
    const bool bCoupe = sTexte[nLONGUEUR_AFFICHEE - 1] >= 0xD800 && sTexte[nLONGUEUR_AFFICHEE - 1] < 0xDC00;
    return CTString(sTexte.substr(0, nLONGUEUR_AFFICHEE - (bCoupe ? 1 : 0))) + u"…";
}

}  // namespace

CTQReqRetroAnalyse::CTQReqRetroAnalyse(IDocumentRequete& iDocument, CActionRAListe& clActions,
                                       gui::WindowHandle hParent)
    : CTQDialogRequete(u"ReqRetroAnalyse", iDocument, hParent), m_clActions(clActions)
{
    Associe(u"OnSelectionLigne", &CTQReqRetroAnalyse::OnSelectionLigne);
    Associe(u"OnModifieOption", &CTQReqRetroAnalyse::OnModifieOption);
}

void CTQReqRetroAnalyse::vInit()
{
    for (int i = 0; i < m_clActions.nGetNbAction(); ++i)
    {
        const CActionRA& clAction = *m_clActions.pclGetAction(i);
        nAjouteLigneTable(sTABLE, {pszGetImage(clAction), sSurUneLigne(clAction.GetTexteAction(Courte)),
                                   clAction.GetTexteOption(clAction.eGetOption(), Courte), i});
    }
    SelectionneLigneTable(sTABLE, 1);
    OnSelectionLigne();
    // No option makes a finding block, or stop blocking.
    ActiveChamp(u"BTN_OK", !m_clActions.bContientActionBloquante());
    CTQDialogRequete::vInit();
}

CActionRA* CTQReqRetroAnalyse::pclGetActionSelectionnee() const
{
    const int nLigne = nGetLigneSelectionTable(sTABLE);
    return nLigne < 0 ? nullptr : m_clActions.pclGetAction(nLitChampEntierInd(u"TBLE_NUMERR", nLigne));
}

void CTQReqRetroAnalyse::OnSelectionLigne()
{
    ViderListe(sOPTIONS);
    const CActionRA* pclAction = pclGetActionSelectionnee();
    EcritChampTexte(sDESCRIPTION, pclAction ? sAbrege(pclAction->GetTexteAction(Longue)) : CTString());
    if (!pclAction)
        return;

    for (int i = 0; i < std::max(pclAction->nGetNbOption(), 1); ++i)
    {
        const auto eOption = static_cast<eOptionRA>(i);
        nAjouteListe(sOPTIONS, sSurUneLigne(os::format(u"%s : %s", pclAction->GetTexteOption(eOption, Courte),
                                                       pclAction->GetTexteOption(eOption, Longue))));
    }
    SelectionneListe(sOPTIONS, static_cast<int>(pclAction->eGetOption()) + 1);
}

void CTQReqRetroAnalyse::OnModifieOption()
{
    CActionRA* pclAction = pclGetActionSelectionnee();
    const int nChoix = nGetSelectionListe(sOPTIONS);
    if (!pclAction || nChoix < 1)
        return;
    pclAction->SetOption(static_cast<eOptionRA>(nChoix - 1));
    EcritChampTexteInd(u"TBLE_ACTION", nGetLigneSelectionTable(sTABLE),
                       pclAction->GetTexteOption(pclAction->eGetOption(), Courte));
}
