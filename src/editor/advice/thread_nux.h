#pragma once

#include "contract/optimiseur.h"

#include <memory>
#include <thread>

// In milliseconds.
struct stPeriodesNUX
{
    int nNormale = 5000;  // between two looks at the same text: the analysis may have changed
    int nCourte = 500;    // for a new text to settle, or for the database context to come free
    int nArret = 30000;   // the longest that stopping waits
};

// Asks the host's optimiser, on a thread of its own, whether keys would speed a query up.
class CThreadNUXReq
{
public:
    // Called on that thread after each look, and never once the object is being destroyed.
    using Annonce = std::function<void(bool bAPropositions)>;

    CThreadNUXReq(std::unique_ptr<IOptimSQL> piOptimiseur, Annonce fnAnnonce, stPeriodesNUX stPeriodes = {});
    CThreadNUXReq(const CThreadNUXReq&) = delete;
    CThreadNUXReq& operator=(const CThreadNUXReq&) = delete;

    // Asks the thread to stop. One that is stuck is left to end by itself, on state of its own.
    ~CThreadNUXReq();

    // Nothing stands for a query that cannot be optimised. The same request again wakes the task only with bForce.
    void SetDemande(const std::optional<stDemandeOptimisation>& stDemande, bool bForce);

private:
    class CTache;

    std::shared_ptr<CTache> m_pclTache;
    std::thread m_clThread;
};
