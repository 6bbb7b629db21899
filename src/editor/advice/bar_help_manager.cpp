/*
 * Runs the life of advice from posting to disappearance. Posts land in a locked queue; a timer
 * pass moves them to the waiting list, counts down their delay, then moves them to the shown list,
 * which they leave through age, a removal, or a refusal by their controller or the prohibitions.
 * The strips work on copies, fetched by group when they are told to arrange themselves. Held items
 * rely on their family's controller being registered, so a controller is removed together with its
 * advice.
 */
#include "editor/advice/bar_help_manager.h"

#include "editor/advice/bar_help_factory.h"
#include "editor/advice/bar_help_wnd.h"
#include "framework/dialog/dialogue_standard.h"
#include "lib/ressources.h"
#include "platform/docview/application.h"

namespace
{

// At one pass per 500 ms, 60 passes make 30 seconds and 600 make 5 minutes.
constexpr int nPASSES_ENTRE_REVALIDATIONS = 60;
constexpr int nPASSES_AIDE_EPHEMERE = 600;

}  // namespace

void CBarHelpManager::EnregistreCtrl(IBarHelpCtrl& iCtrl, eFamilleAide eFamille)
{
    m_clCtrls[eFamille] = &iCtrl;
    if (!m_clMinuterie.isRunning())
        m_clMinuterie.start(PERIODE, [this] { Rafraichit(); });
}

IBarHelpCtrl* CBarHelpManager::piGetCtrl(eFamilleAide eFamille) const
{
    const auto it = m_clCtrls.find(eFamille);
    return it == m_clCtrls.end() ? nullptr : it->second;
}

void CBarHelpManager::VideFamille(eFamilleAide eFamille)
{
    // The controller goes first: bAccepte then finds no kind for this family's advice, so
    // RevalideAides drops all of it. The queue's lock is released before that, because
    // RevalideAides calls controllers, and one that posts from there would block on a mutex
    // already held.
    m_clCtrls.erase(eFamille);
    if (m_clCtrls.empty())
        m_clMinuterie.stop();
    {
        const std::lock_guard clVerrou(m_clVerrouFile);
        std::erase_if(m_tabFile, [eFamille](const stEnvoi& stEnFile) { return stEnFile.clItem.eFamille == eFamille; });
    }
    RevalideAides();
}

void CBarHelpManager::ArrangeFenetres()
{
    for (CBarHelpWnd* pclFenetre : m_tabFenetres)
        pclFenetre->Arrange();
}

void CBarHelpManager::MetEnFile(CHelpItem clItem, bool bRetrait)
{
    const std::lock_guard clVerrou(m_clVerrouFile);
    m_tabFile.push_back({std::move(clItem), bRetrait});
}

const stBarHelpDesc* CBarHelpManager::pstGetGenre(const CHelpItem& clItem) const
{
    const IBarHelpCtrl* piCtrl = piGetCtrl(clItem.eFamille);
    for (const stBarHelpDesc& stGenre : piCtrl ? piCtrl->GetDescripteurs() : std::span<const stBarHelpDesc>())
    {
        if (stGenre.nIdType == clItem.stAide.nIdType)
            return &stGenre;
    }
    return nullptr;
}

// Held advice always has a controller: emptying a family drops it.
bool CBarHelpManager::bMemeItem(const CHelpItem& clTenu, const CHelpItem& clNouveau) const
{
    const stBarHelpInfo& stTenue = clTenu.stAide;
    const stBarHelpInfo& stNouvelle = clNouveau.stAide;
    return clTenu.eFamille == clNouveau.eFamille && stTenue.nIdType == stNouvelle.nIdType &&
           stTenue.eAide == stNouvelle.eAide && stTenue.pElement == stNouvelle.pElement &&
           piGetCtrl(clTenu.eFamille)->bMemeAide(stTenue, stNouvelle);
}

// The prohibitions are asked before the controller. The item is not const, and callers store it
// after this call, so whatever is changed in it here is kept.
bool CBarHelpManager::bAccepte(CHelpItem& clItem) const
{
    const stBarHelpDesc* pstGenre = pstGetGenre(clItem);
    return pstGenre && !m_clFabrique.clGetInterdits().bEstInterdit(clItem.stAide.eAide, pstGenre->eTitre) &&
           piGetCtrl(clItem.eFamille)->bAccepte(clItem.stAide);
}

void CBarHelpManager::Rafraichit()
{
    if (m_bOccupe || std::any_of(m_tabFenetres.begin(), m_tabFenetres.end(), std::mem_fn(&CBarHelpWnd::bEstEnMain)))
        return;
    // Ageing comes before showing, so advice does not lose a pass in the one where it appears. A
    // skipped pass leaves the countdowns where they were, and posts stay queued until the next.
    const int nAvant = m_nVersionMontres;
    TraiteFile();
    FaitVieillir();
    MontreEchus();
    // An idle pass leaves the strips alone.
    if (m_nVersionMontres != nAvant)
        ArrangeFenetres();
}

void CBarHelpManager::TraiteFile()
{
    std::vector<stEnvoi> tabEnvois;
    {
        const std::lock_guard clVerrou(m_clVerrouFile);
        // Swapping takes the whole queue under a short lock; the controllers are then called
        // without it, and may post again for the next pass.
        tabEnvois.swap(m_tabFile);
    }

    for (auto& [clItem, bRetrait] : tabEnvois)
    {
        const auto bEstLeMeme = [this, &clNouveau = clItem](const CHelpItem& clTenu)
        { return bMemeItem(clTenu, clNouveau); };
        // Posts are handled in order, so a removal cancels an addition posted before it. An
        // addition equal to advice already waiting or shown is dropped, and does not restart its
        // countdown.
        if (bRetrait)
            Retire(clItem);
        else if (pstGetGenre(clItem) && piGetCtrl(clItem.eFamille)->bActif(clItem.stAide.nIdType) &&
                 std::none_of(m_tabEnAttente.begin(), m_tabEnAttente.end(), bEstLeMeme) &&
                 std::none_of(m_tabMontres.begin(), m_tabMontres.end(), bEstLeMeme))
            m_tabEnAttente.push_back({clItem.stAide, clItem.eFamille, clItem.stAide.nDelai});
    }
}

void CBarHelpManager::Retire(const CHelpItem& clItem)
{
    std::erase_if(m_tabEnAttente, [&](const CHelpItem& clTenu) { return bMemeItem(clTenu, clItem); });
    if (std::erase_if(m_tabMontres, [&](const CHelpItem& clTenu) { return bMemeItem(clTenu, clItem); }) > 0)
        ++m_nVersionMontres;
    SuitOrdreGroupes();
}

void CBarHelpManager::MontreEchus()
{
    for (CHelpItem& clItem : std::exchange(m_tabEnAttente, {}))
    {
        // A delay of 2 is seen as 2, 1, then 0, and shows on the third pass; a delay of 0 shows in
        // the pass that took it from the queue. Due advice that is refused is dropped, not tried
        // again.
        if (clItem.nDecompte-- > 0)
            m_tabEnAttente.push_back(clItem);
        else if (bAccepte(clItem))
        {
            m_tabMontres.push_back({clItem.stAide, clItem.eFamille, nPASSES_AIDE_EPHEMERE});
            ++m_nVersionMontres;
        }
    }
    SuitOrdreGroupes();
}

void CBarHelpManager::FaitVieillir()
{
    const bool bRevalide = ++m_nPasses % nPASSES_ENTRE_REVALIDATIONS == 0;
    for (CHelpItem& clItem : std::exchange(m_tabMontres, {}))
    {
        const stBarHelpDesc& stGenre = *pstGetGenre(clItem);
        // The order of the tests matters: only ephemeral advice that is not persistent reaches the
        // decrement. Starting from 600, it expires at its 600th ageing pass.
        const bool bExpire = stGenre.bEphemere && !clItem.stAide.bPersistante && --clItem.nDecompte == 0;
        if (!bExpire && (!bRevalide || !stGenre.bRevalidee || bAccepte(clItem)))
            m_tabMontres.push_back(clItem);
        else
            ++m_nVersionMontres;
    }
    SuitOrdreGroupes();
}

void CBarHelpManager::RevalideAides()
{
    // Waiting and shown advice are filtered alike and keep their order. The strips are arranged
    // even if nothing was dropped, so the version counter plays no part here.
    for (std::vector<CHelpItem>* ptabItems : {&m_tabEnAttente, &m_tabMontres})
    {
        for (CHelpItem& clItem : std::exchange(*ptabItems, {}))
        {
            if (bAccepte(clItem))
                ptabItems->push_back(clItem);
        }
    }
    SuitOrdreGroupes();
    ArrangeFenetres();
}

// A group keeps its cell for as long as it has advice: one that outlives the first advice of its kind does not move
// behind the groups that came after it.
void CBarHelpManager::SuitOrdreGroupes()
{
    std::erase_if(m_tabOrdreGroupes,
                  [this](const stCleGroupe& stGroupe)
                  {
                      return std::none_of(m_tabMontres.begin(), m_tabMontres.end(),
                                          [&](const CHelpItem& clItem) { return stCleGroupe(clItem) == stGroupe; });
                  });
    // Say A1 and B1 are shown in groups A and B. If A2 arrives and A1 then goes, the list reads
    // B1, A2, yet the order stays A, B, since A was never empty.
    for (const CHelpItem& clItem : m_tabMontres)
    {
        if (std::find(m_tabOrdreGroupes.begin(), m_tabOrdreGroupes.end(), stCleGroupe(clItem)) ==
            m_tabOrdreGroupes.end())
            m_tabOrdreGroupes.push_back(stCleGroupe(clItem));
    }
}

std::vector<CHelpGroupe> CBarHelpManager::tabGetGroupes(eFamilleAide eDeLaFenetre) const
{
    std::vector<CHelpGroupe> tabGroupes;
    for (const stCleGroupe& stGroupe : m_tabOrdreGroupes)
    {
        CHelpGroupe clGroupe;
        for (const CHelpItem& clItem : m_tabMontres)
        {
            if (stCleGroupe(clItem) == stGroupe && clItem.bVisible(eDeLaFenetre))
                clGroupe.tabItems.push_back(clItem);
        }
        // A group with nothing visible in this window gets no cell. The items of a group share
        // type and family, so the first gives the kind for all.
        if (!clGroupe.tabItems.empty())
        {
            clGroupe.stGenre = *pstGetGenre(clGroupe.tabItems.front());
            tabGroupes.push_back(std::move(clGroupe));
        }
    }
    return tabGroupes;
}

stTextesAide CBarHelpManager::stGetTextes(const CHelpItem& clItem) const
{
    const IBarHelpCtrl* piCtrl = piGetCtrl(clItem.eFamille);
    return piCtrl ? piCtrl->GetTextes(clItem.stAide) : stTextesAide();
}

bool CBarHelpManager::bConfirme(const CHelpItem& clItem)
{
    const stBarHelpDesc& stGenre = *pstGetGenre(clItem);
    stReglagesConseils stReglages = m_clFabrique.stGetReglages();
    if (!stReglages.bConfirmation || clItem.stAide.bSansConfirmation || stGenre.bSansConfirmation)
        return true;

    const auto [sTexte, sDetail] = stGetTextes(clItem);
    CFDialogStd clQuestion(u"ConfirmeNUX", gui::mainWindow());
    clQuestion.AjouteChampTexte(u"LIB_TITRENUX", sDetail.empty() ? sChargeChaine(stGenre.eTitre) : sDetail, false);
    clQuestion.AjouteChampTexte(u"LIB_DETAILNUX", sTexte, false);
    clQuestion.AjouteChampEntier(u"INT_CONFIRME", 0, true);

    piGetCtrl(clItem.eFamille)->DebutSurvol(clItem.stAide);
    const bool bConfirmee = clQuestion.bOuvre();
    // The family may have been emptied while the question was open, so the controller is looked up
    // again.
    if (IBarHelpCtrl* piCtrl = piGetCtrl(clItem.eFamille))
        piCtrl->FinSurvol(clItem.stAide);

    stReglages.bConfirmation = std::get<int>(clQuestion.ValeurChamp(u"INT_CONFIRME")) == 0;
    if (!stReglages.bConfirmation)
        m_clFabrique.SetReglages(stReglages);
    return bConfirmee;
}

// Advice is acted on in a frame of its own family.
docview::Frame* CBarHelpManager::pclGetCadre(eFamilleAide eFamille, const CBarHelpWnd& clOrigine) const
{
    if (clOrigine.eGetFamille() == eFamille)
        return &clOrigine.clGetCadre();
    // The result is null when no strip of that family is attached, and Active passes it to the
    // controller all the same.
    const int nFenetre = m_tabFenetres.nChercheSi([eFamille](const CBarHelpWnd* pclFenetre)
                                                  { return pclFenetre->eGetFamille() == eFamille; });
    return nFenetre < 0 ? nullptr : &m_tabFenetres[nFenetre]->clGetCadre();
}

void CBarHelpManager::Active(CHelpItem clItem, const CBarHelpWnd& clOrigine)
{
    if (m_bOccupe || !pstGetGenre(clItem))
        return;
    // Acting can release the manager's last other owner; this pointer keeps it alive until the
    // method ends.
    const std::shared_ptr<CBarHelpManager> pclGarde = shared_from_this();
    const docview::Application::DeletionGuard clGarde;
    docview::Frame* pclCadre = pclGetCadre(clItem.eFamille, clOrigine);

    // While this is set, timer passes and a second Active are turned away. The controller is
    // fetched only after the answer, as it may have gone by then.
    m_bOccupe = true;
    IBarHelpCtrl* piCtrl = bConfirme(clItem) ? piGetCtrl(clItem.eFamille) : nullptr;
    const bool bARetirer = piCtrl && piCtrl->bActive(clItem.stAide, pclCadre);
    m_bOccupe = false;

    if (bARetirer)
    {
        // What was posted meanwhile is older than the user's action.
        TraiteFile();
        Retire(clItem);
        RevalideAides();
    }
}

void CBarHelpManager::InterditGroupe(const CHelpItem& clItem)
{
    // Groups are known by title, so kinds that share a title are forbidden together.
    if (const stBarHelpDesc* pstGenre = pstGetGenre(clItem))
        m_clFabrique.clGetInterdits().InterditGroupe(pstGenre->eTitre, clItem.eFamille);
    m_clFabrique.AppliqueInterdits();
}

void CBarHelpManager::InterditType(const CHelpItem& clItem)
{
    if (const stBarHelpDesc* pstGenre = pstGetGenre(clItem))
        m_clFabrique.clGetInterdits().InterditType(clItem.stAide.eAide, pstGenre->eTitre, clItem.eFamille);
    m_clFabrique.AppliqueInterdits();
}
