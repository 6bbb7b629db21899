#include "editor/advice/thread_nux.h"

#include "lib/verrou_base.h"
#include "platform/os/event.h"
#include "platform/os/library.h"

#include <mutex>
#include <utility>

// All that the thread touches.
class CThreadNUXReq::CTache
{
public:
    CTache(std::unique_ptr<IOptimSQL> piOptimiseur, Annonce fnAnnonce, stPeriodesNUX stPeriodes)
        : m_piOptimiseur(std::move(piOptimiseur)), m_stPeriodes(stPeriodes), m_fnAnnonce(std::move(fnAnnonce))
    {
    }

    void Tourne()
    {
        int nAttente = m_stPeriodes.nCourte;
        for (;;)
        {
            const os::Event* pclSignal = os::Event::waitAny({&m_clArret, &m_clReveil}, nAttente);
            if (pclSignal == &m_clArret)
                break;
            nAttente = !pclSignal && bExecute() ? m_stPeriodes.nNormale : m_stPeriodes.nCourte;
        }
        m_piOptimiseur.reset();
        m_clFin.set();
    }

    void SetDemande(const std::optional<stDemandeOptimisation>& stDemande, bool bForce)
    {
        const std::lock_guard clVerrou(m_clVerrou);
        if (std::exchange(m_stDemande, stDemande) != stDemande || bForce)
            m_clReveil.set();
    }

    // False when the thread has not ended in time.
    bool bArrete()
    {
        {
            const std::lock_guard clVerrou(m_clVerrou);
            m_fnAnnonce = nullptr;
        }
        m_clArret.set();
        return m_clFin.wait(m_stPeriodes.nArret);
    }

private:
    // False when the editor is using the database context, which the task never makes it wait for long.
    bool bExecute()
    {
        const CVerrouContexteBase clContexte(false);
        if (!clContexte)
            return false;

        std::unique_lock clVerrou(m_clVerrou);
        const std::optional<stDemandeOptimisation> stDemande = m_stDemande;
        clVerrou.unlock();
        const bool bPropose = stDemande && bAPropositions(*stDemande);

        // An answer about a text that has changed meanwhile is worth nothing.
        clVerrou.lock();
        if (m_fnAnnonce && !m_clReveil.isSet())
            m_fnAnnonce(bPropose);
        return true;
    }

    bool bAPropositions(const stDemandeOptimisation& stDemande)
    {
        const auto tabCles =
            m_piOptimiseur->proposeCles(stDemande, [this] { return m_clArret.isSet() || m_clReveil.isSet(); });
        return tabCles && !tabCles->empty();
    }

    std::unique_ptr<IOptimSQL> m_piOptimiseur;
    const stPeriodesNUX m_stPeriodes;
    os::Event m_clArret;
    os::Event m_clReveil{os::Event::Reset::Automatic};
    os::Event m_clFin;

    std::mutex m_clVerrou;  // for these two
    std::optional<stDemandeOptimisation> m_stDemande;
    Annonce m_fnAnnonce;
};

CThreadNUXReq::CThreadNUXReq(std::unique_ptr<IOptimSQL> piOptimiseur, Annonce fnAnnonce, stPeriodesNUX stPeriodes)
    : m_pclTache(std::make_shared<CTache>(std::move(piOptimiseur), std::move(fnAnnonce), stPeriodes)),
      m_clThread(&CTache::Tourne, m_pclTache)
{
}

CThreadNUXReq::~CThreadNUXReq()
{
    if (m_pclTache->bArrete())
    {
        m_clThread.join();
        return;
    }
    // It may still be running the module's code when the host unloads it.
    os::keepLibraryLoaded(reinterpret_cast<const void*>(&bVerrouilleContexteBase));
    m_clThread.detach();
}

void CThreadNUXReq::SetDemande(const std::optional<stDemandeOptimisation>& stDemande, bool bForce)
{
    m_pclTache->SetDemande(stDemande, bForce);
}
