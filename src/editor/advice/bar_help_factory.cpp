/*
 * Keeps the table that leads from a document's key to its advice manager, and passes posted or
 * withdrawn advice on to that manager. Several keys may lead to one manager: own keys count their
 * users, and a shared key links the documents that give it. The interface thread alone changes the
 * table, under the lock, and may read it without; bTransmet locks because it may run on another
 * thread.
 */
#include "editor/advice/bar_help_factory.h"

#include "editor/advice/bar_help_manager.h"
#include "lib/parametres.h"

namespace
{

constexpr TextView sREGLAGE_POSITION = u"NUX_POSITION";
constexpr TextView sREGLAGE_NOTIFICATION = u"NUX_NOTIFICATION";
constexpr TextView sREGLAGE_CONFIRMATION = u"NUX_CONFIRMATION";

}  // namespace

CBarHelpFactory::CBarHelpFactory()
{
    s_pclInstance = this;
    m_clInterdits.Charge();
    // The member's initial value serves as the default, and any number but zero counts as true.
    m_stReglages.bEnBas = nLitParametreModule(sREGLAGE_POSITION, m_stReglages.bEnBas) != 0;
    m_stReglages.bNotification = nLitParametreModule(sREGLAGE_NOTIFICATION, m_stReglages.bNotification) != 0;
    m_stReglages.bConfirmation = nLitParametreModule(sREGLAGE_CONFIRMATION, m_stReglages.bConfirmation) != 0;
}

CBarHelpFactory::~CBarHelpFactory()
{
    s_pclInstance = nullptr;
}

std::shared_ptr<CBarHelpManager> CBarHelpFactory::piGetBarHelp(CleAide pCle, CleAide pClePartagee)
{
    const std::lock_guard clVerrou(m_clVerrou);
    // The own key comes first, then the shared one, so a second document that gives a known shared
    // key joins the existing manager.
    auto itConnue = m_clInscriptions.find(pCle);
    if (itConnue == m_clInscriptions.end())
        itConnue = m_clInscriptions.find(pClePartagee);
    const std::shared_ptr<CBarHelpManager> pclManager =
        itConnue != m_clInscriptions.end() ? itConnue->second.pclManager : std::make_shared<CBarHelpManager>(*this);

    // Must precede the count below. For a call with the same key K twice, this enters K as
    // Partagee with 0 users, then the next statement finds that entry and raises it to 1. In the
    // other order K would be entered as Propre.
    if (pClePartagee)
        m_clInscriptions.try_emplace(pClePartagee, stInscription{pclManager, eFamilleAide::Partagee});
    ++m_clInscriptions.try_emplace(pCle, stInscription{pclManager, eFamilleAide::Propre}).first->second.nUtilisateurs;
    return pclManager;
}

// A shared key stays for as long as its manager has any user.
void CBarHelpFactory::Detache(CleAide pCle)
{
    // Each call is to match one of piGetBarHelp; an unknown key is ignored.
    const auto it = m_clInscriptions.find(pCle);
    if (it == m_clInscriptions.end() || --it->second.nUtilisateurs > 0)
        return;

    // This copy keeps the manager alive through the erasures below, until VideFamille has
    // returned.
    const std::shared_ptr<CBarHelpManager> pclManager = it->second.pclManager;
    const eFamilleAide eFamille = it->second.eFamille;
    {
        const std::lock_guard clVerrou(m_clVerrou);
        if (eFamille == eFamilleAide::Propre)
            m_clInscriptions.erase(it);
        const auto bEstLaSienne = [&](const auto& stEntree) { return stEntree.second.pclManager == pclManager; };
        const auto bLUtilise = [&](const auto& stEntree)
        { return bEstLaSienne(stEntree) && stEntree.second.nUtilisateurs > 0; };
        // With D1 and D2 sharing S, detaching D1 leaves D2 with one user, so S stays with its
        // count of 0. Detaching D2 leaves no user, and S goes too.
        if (std::none_of(m_clInscriptions.begin(), m_clInscriptions.end(), bLUtilise))
            std::erase_if(m_clInscriptions, bEstLaSienne);
    }
    // Called once the lock is released, so posting threads are not held up meanwhile and a call
    // back into the factory cannot block on its own mutex.
    pclManager->VideFamille(eFamille);
}

// Under the lock, so that the manager outlives the call and never ends on another thread.
bool CBarHelpFactory::bTransmet(CleAide pCle, const stBarHelpInfo& stAide, bool bRetrait)
{
    const std::lock_guard clVerrou(m_clVerrou);
    const auto it = m_clInscriptions.find(pCle);
    if (it == m_clInscriptions.end())
        return false;
    // The family comes from the key used to post, not from the advice itself.
    it->second.pclManager->MetEnFile({stAide, it->second.eFamille}, bRetrait);
    return true;
}

void CBarHelpFactory::AppliqueInterdits()
{
    m_clInterdits.Sauve();
    // A manager reached by several keys is called once for each of them.
    for (const auto& [pCle, stInscrite] : m_clInscriptions)
        stInscrite.pclManager->RevalideAides();
}

void CBarHelpFactory::SetReglages(const stReglagesConseils& stReglages)
{
    // Stored before the managers are called, so that stGetReglages already gives them the new
    // choices.
    m_stReglages = stReglages;
    EcritParametreModule(sREGLAGE_POSITION, stReglages.bEnBas);
    EcritParametreModule(sREGLAGE_NOTIFICATION, stReglages.bNotification);
    EcritParametreModule(sREGLAGE_CONFIRMATION, stReglages.bConfirmation);
    for (const auto& [pCle, stInscrite] : m_clInscriptions)
        stInscrite.pclManager->ArrangeFenetres();
}
