/*
 * Shows the proposals whose bAppliquer mark is set and writes them as keys, one analysis file at a
 * time. vInit first makes sure that every analysis concerned can be written, then fills the table.
 * RET groups the keys by analysis path and hands each group to the host's analysis service.
 * Generating the analyses is a separate step, offered by ProposeGenerationAnalyses.
 */
#include "dialogs/optimiseur/modif_analyse.h"

#include "contract/projet/projet.h"
#include "dialogs/base/presentation.h"
#include "lib/flux/fichiers.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "lib/verrou_base.h"
#include "platform/gui/application.h"
#include "textes/optimiseur.h"

CTQOptimModifAnalyse::CTQOptimModifAnalyse(COptimiseRequete& clMoteur, gui::WindowHandle hParent)
    : CTQDialogRequete(u"OptimModifAnalyse", true, hParent), m_clMoteur(clMoteur)
{
}

bool CTQOptimModifAnalyse::bAnalysesModifiables() const
{
    for (const CTString& sChemin : m_clMoteur.tabCollecteCheminsAnalyses())
    {
        stAttributsFichier stAttributs;
        // A file whose attributes cannot be read counts as not modifiable. One such file is enough
        // to refuse them all, before anything is written.
        if (!bGetAttributsFichier(stAttributs, sChemin) || stAttributs.bLectureSeule)
            return false;
    }
    return true;
}

void CTQOptimModifAnalyse::vInit()
{
    if (!bAnalysesModifiables())
    {
        MessageBoxRes(eTexte::OptimAnalyseNonModifiable);
        Termine(nANNULE);
        // The window has been ended, so neither the table nor the base initialisation is wanted.
        return;
    }

    const IProjet* piProjet = piGetProjetCourant();
    for (const COptimObjetDetail* pclDetail : m_clMoteur.tabGetListeTriee())
    {
        if (!pclDetail->bAppliquer)
            continue;
        // Tells the current project's own analysis from others; without a current project the mark
        // is false.
        const bool bDuProjet = piProjet && bMemeChemin(piProjet->cheminAnalyse(), pclDetail->sCheminAnalyse);
        nAjouteLigneTable(u"TABLE_MODIFCLE", {pszGetImageCle(*pclDetail), pclDetail->sGetDescriptionRTF(),
                                              pclDetail->nIdentifiant, pclDetail->sCheminAnalyse, bDuProjet});
    }
    EcritChampTexte(u"LIB_ANALYSES", m_clMoteur.tabCollecteCheminsAnalyses().sJoint(u"\n"));
    ActiveChamp(u"OK", nGetNbLignesTable(u"TABLE_MODIFCLE") > 0);
    CTQDialogRequete::vInit();
}

std::vector<stNouvelleCle> CTQOptimModifAnalyse::tabClesDe(TextView sCheminAnalyse) const
{
    std::vector<stNouvelleCle> tabCles;
    for (const COptimObjetDetail* pclDetail : m_clMoteur.tabGetListeTriee())
    {
        if (pclDetail->bAppliquer && bMemeChemin(pclDetail->sCheminAnalyse, sCheminAnalyse))
            tabCles.push_back(
                {pclDetail->stCle, pclDetail->sGetNomCle(),
                 pclDetail->bEstComposee() ? sChargeChaine(eTexte::OptimLibelleCleComposee) : CTString()});
    }
    return tabCles;
}

void CTQOptimModifAnalyse::RET()
{
    IServiceAnalyse* piService = pclGetApplicationHote()->serviceAnalyse();
    // Without the service nothing is written and the window stays open.
    if (!piService)
        return;

    const auto stEcrit = [&](TextView sChemin)
    {
        const gui::WaitCursor clSablier;
        // The lock and the wait cursor last only for this one write. Both are gone before an error
        // is displayed, so the user's answer is not awaited under the lock.
        const CVerrouContexteBase clVerrou;
        return piService->ajouteCles(sChemin, tabClesDe(sChemin));
    };
    int nNbCles = 0;
    // The engine gives up its database context before the analyses are changed.
    m_clMoteur.LibereContexte();
    for (const CTString& sChemin : m_clMoteur.tabCollecteCheminsAnalyses())
    {
        const auto [nNombre, sErreur] = stEcrit(sChemin);
        // A failure is reported and the loop goes on, so one analysis does not hold back the
        // others.
        if (!sErreur.empty())
            pclGetApplicationHote()->afficheErreur(clFormateMessageRes(eTexte::OptimEchecEcriture, sChemin, sErreur));
        nNbCles += nNombre;
    }
    // One key is enough to validate: if the first analysis takes 3 keys and the second takes 0
    // with an error, the total is 3 and the window ends as validated.
    Termine(nNbCles > 0 ? nVALIDE : nANNULE);
}

void ProposeGenerationAnalyses(const COptimiseRequete& clMoteur)
{
    IServiceAnalyse* piService = pclGetApplicationHote()->serviceAnalyse();
    // One question covers all the analyses; without the service it is not even asked.
    if (!piService || nMessageBoxRes(gui::Buttons::YesNo, eTexte::QuestionGenererAnalyse) != gui::Answer::Yes)
        return;
    for (const CTString& sChemin : clMoteur.tabCollecteCheminsAnalyses())
        piService->genere(sChemin);
}

TextView pszGetImageCle(const COptimObjetDetail& clDetail)
{
    return pszGetImageCle(clDetail.bEstComposee() ? eImageCle::Composee : eImageCle::AvecDoublons);
}
