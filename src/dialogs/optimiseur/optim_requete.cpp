/*
 * Lists the keys that the engine proposes and carries the boxes the user ticks back to it. The
 * base class routes the copy, print and write events through one wrapper, which first has the
 * derived window read its boxes; that window also supplies the engine. bOptimise runs the window,
 * and goes on to the generation of analyses only if it was validated, which ModifieAnalyse alone
 * does, since RET leads to ESC.
 */
#include "dialogs/optimiseur/optim_requete.h"

#include "analysis/optimiseur/rapports.h"
#include "dialogs/optimiseur/modif_analyse.h"
#include "lib/ressources.h"
#include "model/requete.h"
#include "textes/optimiseur.h"

namespace
{

constexpr TextView sTABLE = u"TABLE_MODIFCLE";

constexpr int nPlanEnCours = 1;
constexpr int nPlanPropositions = 2;
constexpr int nPlanRienAProposer = 3;

}  // namespace

CTQDialogOptim::CTQDialogOptim(TextView sFenetre, gui::WindowHandle hParent) : CTQDialogRequete(sFenetre, true, hParent)
{
    AssocieApresCoches(u"OnModifierAnalyse", &CTQDialogOptim::ModifieAnalyse);
    AssocieApresCoches(u"OnCopier", &CTQDialogOptim::Copie);
    AssocieApresCoches(u"OnImprimer", &CTQDialogOptim::Imprime);
}

void CTQDialogOptim::AssocieApresCoches(TextView sEvenement, void (CTQDialogOptim::*pfnTraitement)())
{
    // The call goes through a member pointer on this, so that the derived window's Copie or
    // Imprime runs although the binding is made in the base constructor.
    Associe(sEvenement,
            [this, pfnTraitement]
            {
                SauveCoches();
                (this->*pfnTraitement)();
            });
}

void CTQDialogOptim::ModifieAnalyse()
{
    // When the write window is given up, this one stays open with its rows.
    if (CTQOptimModifAnalyse(clGetMoteur(), hGetHWnd()).bOuvre())
        Termine(nVALIDE);
}

bool CTQDialogOptim::bOptimise()
{
    if (!bOuvre())
        return false;
    ProposeGenerationAnalyses(clGetMoteur());
    return true;
}

// What each key spares the query, then what keys cost.
CTString CTQOptimRequete::sGetExplication() const
{
    CTStringArray tabLignes;
    for (const COptimObjetDetail* pclDetail : m_clMoteur.tabGetListeTriee())
    {
        if (CTString sRaison = pclDetail->sGetRaison(m_clRequete.GetNom()); !sRaison.empty())
            tabLignes.push_back(std::move(sRaison));
    }
    tabLignes.push_back(sChargeChaine(eTexte::OptimCoutCles));
    return tabLignes.sJoint(u"\n");
}

CTQOptimRequete::CTQOptimRequete(CRequete& clRequete, gui::WindowHandle hParent)
    : CTQDialogOptim(u"OptimRequete", hParent), m_clRequete(clRequete)
{
}

void CTQOptimRequete::vInit()
{
    SetPlanFenetre(nPlanEnCours);
    EcritChampTexte(u"LIB_REQUETE", clFormateMessageRes(eTexte::OptimRequeteEnCours, m_clRequete.GetNom()));
    CTQDialogOptim::vInit();

    // When the query cannot be added, nothing is run and the table stays empty. bAjoutee also
    // guards the read of the engine's first object below, which would otherwise not exist.
    const bool bAjoutee = m_clMoteur.bAjouteRequete(m_clRequete);
    if (bAjoutee)
        m_clMoteur.bLance();
    // Each row starts ticked. Its last column holds the detail's identifier, by which SauveCoches
    // finds the proposal again.
    for (const COptimObjetDetail* pclDetail : m_clMoteur.tabGetListeTriee())
        nAjouteLigneTable(sTABLE,
                          {true, pszGetImageCle(*pclDetail), pclDetail->sGetDescriptionRTF(), pclDetail->nIdentifiant});

    // "Nothing to propose" must not stand for "not looked at", nor a query that cannot be looked at for one that
    // could not be read.
    const bool bEchec = bAjoutee && m_clMoteur.tabGetObjets().front().bEchec;
    // The rows decide the plane: with two proposals plane 2 is shown, with none plane 3, whatever
    // the reason.
    const bool bAPropose = nGetNbLignesTable(sTABLE) > 0;
    EcritChampTexte(u"LIB_REQUETE", clFormateMessageRes(eTexte::OptimRequeteTestee, m_clRequete.GetNom()));
    AfficheChamp(u"LIB_AUCUNE", bAjoutee && !bEchec);
    AfficheChamp(u"LIB_NONETUDIEE", !bAjoutee);
    AfficheChamp(u"LIB_ECHEC", bEchec);
    AfficheChamp(u"LIB_INFORMATION", bAPropose);
    EcritChampTexte(u"LIB_INFORMATION", sGetExplication());
    ActiveChamp(u"BTN_MODIFANALYSE", bAPropose);
    SetPlanFenetre(bAPropose ? nPlanPropositions : nPlanRienAProposer);
}

void CTQOptimRequete::SauveCoches()
{
    // Table rows count from 1. The identifier read from the row, not its position, leads to the
    // proposal.
    for (int nLigne = 1; nLigne <= nGetNbLignesTable(sTABLE); ++nLigne)
        m_clMoteur.clGetDetail(nLitChampEntierInd(u"TBL_IDDetail", nLigne)).bAppliquer =
            nLitChampEntierInd(u"TBL_Appliquer", nLigne) != 0;
}

void CTQOptimRequete::Copie()
{
    CopiePropositionsRequete(m_clMoteur);
}

void CTQOptimRequete::Imprime()
{
    ImprimePropositionsRequete(m_clMoteur, m_clRequete.GetNom());
}
