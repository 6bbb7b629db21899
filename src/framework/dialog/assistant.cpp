/*
 * Walks a wizard forward and back over the planes of one window. A step forward runs the page
 * hooks, which may refuse it, records the page being left and then shows the new one; a step back
 * takes its target from that record. AffichePage is what changes the current page, so whatever
 * needs the old one must run before it.
 */
#include "framework/dialog/assistant.h"

#include "platform/gui/application.h"

CTQAssist::CTQAssist(TextView sFenetre, gui::WindowHandle hParent) : CTQDialogPilot(sFenetre, hParent)
{
    Associe(u"PRE", &CTQAssist::PRE);
    Associe(u"SUI", &CTQAssist::SUI);
}

void CTQAssist::vInit()
{
    constexpr int nPAGE_COMMUNE = 0;
    CTQDialogPilot::vInit();
    vbInitPage(nPAGE_COMMUNE, true);
    vOnEntreePage(nPAGE_COMMUNE, true);
    vbInitPage(m_nPremierePage, true);
    AffichePage(m_nPremierePage);
    vOnEntreePage(m_nPremierePage, true);
}

TextView CTQAssist::pszGetEvenementDefaut() const
{
    return m_nPageCourante == m_nDernierePage ? u"RET" : u"SUI";
}

void CTQAssist::AffichePage(int nPage)
{
    MajBoutons(nPage);
    SetPlanFenetre(nPage);
    m_nPageCourante = nPage;
}

void CTQAssist::MajBoutons(int nPage)
{
    const bool bDerniere = nPage == m_nDernierePage;
    ActiveChamp(u"PRECEDENT", nPage != m_nPremierePage || m_bPrecedentSurPremierePage);
    // Touched only if they exist, for a wrong name is an engine error.
    for (const TextView sFermeture : {u"BTN_FERME", u"FERME"})
        if (bChampExiste(sFermeture))
            ActiveChamp(sFermeture);

    if (bDerniere)
        ActiveTerminer();
    else
        GriseTerminer();
    ActiveChamp(u"SUIVANT", !bDerniere);
    AfficheChamp(u"SUIVANT", !bDerniere);
    if (bChampExiste(u"SUITERMINER"))
    {
        AfficheChamp(u"SUITERMINER", bDerniere);
        AfficheChamp(u"TERMINER", !bDerniere);
    }
}

void CTQAssist::ActiveTerminer()
{
    ActiveChamp(u"TERMINER");
}

void CTQAssist::GriseTerminer()
{
    GriseChamp(u"TERMINER");
}

void CTQAssist::SUI()
{
    if (!vbVerifiePage(m_nPageCourante) || !vbQuittePage(m_nPageCourante))
        return Refuse();

    const int nSuivante = vnGetPageSuivante(m_nPageCourante);
    if (nSuivante == nPAGE_TERMINER)
    {
        if (vbTermine())
            CTQDialogPilot::RET();
    }
    else if (nSuivante != nPAGE_RESTER)
        AvanceVers(nSuivante);
}

void CTQAssist::AvanceVers(int nPage)
{
    {
        const gui::WaitCursor clSablier;
        // The history and the current page are still untouched here, so a failed preparation
        // leaves the user where they were.
        if (!vbInitPage(nPage, true))
            return;
    }
    // From page 2 to page 5, 2 is recorded first, for AffichePage then makes 5 the current page.
    AjouteHistorique(m_nPageCourante);
    AffichePage(nPage);
    vOnEntreePage(nPage, true);
}

void CTQAssist::PRE()
{
    if (m_tabHistorique.empty())
    {
        if (m_bPrecedentSurPremierePage)
            vAvantPremierePage();
        return;
    }

    // Taken off first, for entering the page may move on again.
    const int nPage = m_tabHistorique.back();
    SupprimeHistorique(static_cast<int>(std::ssize(m_tabHistorique)) - 1);
    m_nPageQuittee = m_nPageCourante;
    vbInitPage(nPage, false);
    AffichePage(nPage);
    vOnEntreePage(nPage, false);
}

void CTQAssist::RET()
{
    // On the last page vbQuittePage is not asked; finishing early from another page needs its
    // consent.
    const bool bPeutQuitter =
        vbVerifiePage(m_nPageCourante) && (m_nPageCourante == m_nDernierePage || vbQuittePage(m_nPageCourante));
    if (bPeutQuitter && vbTermine())
        CTQDialogPilot::RET();
    else
        Refuse();
}

void CTQAssist::Refuse()
{
    // Without a user, nobody could correct the page, so a refusal cancels the wizard.
    if (bSansUtilisateur())
        ESC();
}

void CTQAssist::SupprimeHistorique(int nIndice)
{
    if (nIndice >= 0 && nIndice < std::ssize(m_tabHistorique))
        m_tabHistorique.erase(m_tabHistorique.begin() + nIndice);
}
