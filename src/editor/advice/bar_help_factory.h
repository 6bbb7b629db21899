#pragma once

#include "editor/advice/bar_help_interdit.h"

#include <memory>
#include <mutex>

class CBarHelpManager;

struct stReglagesConseils
{
    bool bEnBas = false;  // of the view; else at its top
    bool bNotification = true;
    bool bConfirmation = true;  // before acting on a click
};

// The module's advice managers, by key, and the user's choices. The editor makes it once it has its host.
// Posting and withdrawing are for any thread; all the rest is for the user-interface thread.
class CBarHelpFactory
{
public:
    CBarHelpFactory();
    CBarHelpFactory(const CBarHelpFactory&) = delete;
    CBarHelpFactory& operator=(const CBarHelpFactory&) = delete;
    ~CBarHelpFactory();

    // Null when there is none.
    static CBarHelpFactory* pclGetInstance() { return s_pclInstance; }

    // Counts one more user of that key, who later calls Detache. A manager is made unless either key has one.
    // A user of the shared key gives it twice.
    std::shared_ptr<CBarHelpManager> piGetBarHelp(CleAide pCle, CleAide pClePartagee = nullptr);
    void Detache(CleAide pCle);

    // False, and nothing done, for a key that has no manager.
    bool bPosteAide(CleAide pCle, const stBarHelpInfo& stAide) { return bTransmet(pCle, stAide, false); }
    bool bRetireAide(CleAide pCle, const stBarHelpInfo& stAide) { return bTransmet(pCle, stAide, true); }

    CBarHelpInterdit& clGetInterdits() { return m_clInterdits; }
    // Saves the lists, and takes what they now forbid out of every bar.
    void AppliqueInterdits();

    const stReglagesConseils& stGetReglages() const { return m_stReglages; }
    void SetReglages(const stReglagesConseils& stReglages);

private:
    struct stInscription
    {
        std::shared_ptr<CBarHelpManager> pclManager;
        eFamilleAide eFamille;
        int nUtilisateurs = 0;
    };

    bool bTransmet(CleAide pCle, const stBarHelpInfo& stAide, bool bRetrait);

    static inline CBarHelpFactory* s_pclInstance = nullptr;

    std::mutex m_clVerrou;  // other threads only read the table, so the interface's takes it only to write
    std::map<CleAide, stInscription> m_clInscriptions;
    CBarHelpInterdit m_clInterdits;
    stReglagesConseils m_stReglages;
};
