#include "framework/dialog/dialogue_standard.h"

CFDialogStd::CFDialogStd(TextView sFenetre, gui::WindowHandle hParent, int nPlan)
    : CTQDialogPilot(sFenetre, hParent), m_nPlan(nPlan)
{
    Associe(u"ABORT", [this] { Termine(nABANDON); });
    Associe(u"RETRY", [this] { RelitEtTermine(nREESSAYER); });
    Associe(u"IGNORE", [this] { Termine(nIGNORER); });
    Associe(u"YES", [this] { RelitEtTermine(nOUI); });
    Associe(u"NO", [this] { Termine(nNON); });
}

void CFDialogStd::AjouteChampTexte(TextView sChamp, TextView sTexte, bool bRelire)
{
    m_tabChamps.push_back({sChamp, CTString(sTexte), bRelire});
}

void CFDialogStd::AjouteChampEntier(TextView sChamp, int nValeur, bool bRelire)
{
    m_tabChamps.push_back({sChamp, nValeur, bRelire});
}

CFDialogStd::CValeurChamp CFDialogStd::ValeurChamp(TextView sChamp) const
{
    for (const stChampToVal& stChamp : m_tabChamps)
        if (bMemeNom(stChamp.sChamp, sChamp))
            return stChamp.clValeur;
    return 0;
}

void CFDialogStd::vInit()
{
    CTQDialogPilot::vInit();
    if (m_nPlan != 0)
        SetPlanFenetre(m_nPlan);
    for (const stChampToVal& stChamp : m_tabChamps)
    {
        if (const CTString* psTexte = std::get_if<CTString>(&stChamp.clValeur))
            EcritChampTexte(stChamp.sChamp, *psTexte);
        else
            EcritChampEntier(stChamp.sChamp, std::get<int>(stChamp.clValeur));
    }
}

void CFDialogStd::RET()
{
    RelitEtTermine(nVALIDE);
}

void CFDialogStd::RelitEtTermine(int nResultat)
{
    for (stChampToVal& stChamp : m_tabChamps)
    {
        if (stChamp.bRelire && std::holds_alternative<CTString>(stChamp.clValeur))
            stChamp.clValeur = pszLitChampTexte(stChamp.sChamp);
        else if (stChamp.bRelire)
            stChamp.clValeur = nLitChampEntier(stChamp.sChamp);
    }
    EchangeDonnees(true);
    Termine(nResultat);
}

bool CFDialogStd::vbTraiteEvenement(TextView sEvenement)
{
    constexpr TextView sSELECTION = u"SEL";
    if (!os::equal(sEvenement.substr(0, sSELECTION.size()), sSELECTION, os::Ignore::Case))
        return false;
    m_nSelection = os::leadingInteger(sEvenement.substr(sSELECTION.size()));
    return true;
}
