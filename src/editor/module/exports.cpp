// The six entry points of the module: see contract/module.h.

#include "contract/module.h"

#include "editor/module/editeur_requete.h"
#include "lib/ressources.h"
#include "lib/valeur/runtime.h"

namespace
{

// The module's link to the host's language runtime, from the first attach to the last release.
class CBaseExecutionDLL
{
public:
    // The runtime's services are taken only while the count is 0; later calls just add to it. A
    // failure leaves the count as it was, so the attach can be tried again. An attach without a
    // runtime handle is counted too.
    bool bAttache(const stAttacheRuntime& stAttache)
    {
        if (!bLie() && stAttache.hRuntime && !bPrendServicesRuntime(stAttache.hRuntime))
            return false;
        ++m_nAttaches;
        return true;
    }

    // Two attaches need two releases: the count goes 2, 1, 0 and the runtime is forgotten at 0. A
    // release with nothing attached is ignored, so the count cannot go negative.
    void Libere()
    {
        if (bLie() && --m_nAttaches == 0)
            OublieRuntime();
    }

    bool bLie() const { return m_nAttaches > 0; }

private:
    int m_nAttaches = 0;
};

CBaseExecutionDLL g_clLienRuntime;

// Runtimes before version 2 cannot ask this, so they are never refused.
std::intptr_t nRepondDemandeVersionnee()
{
    constexpr int nPREMIERE_VERSION = 2;
    constexpr std::intptr_t nACCEPTEE = 1;
    constexpr std::intptr_t nREFUSEE = 2;

    const IVersionRuntime* piVersion = stGetServicesRuntime().piVersion;
    const bool bSansObjet = !piVersion || piVersion->version() < nPREMIERE_VERSION;
    // The || binds tighter than the ?:, so the refusal needs both a runtime of version 2 or later
    // and no attach still counted.
    return bSansObjet || g_clLienRuntime.bLie() ? nACCEPTEE : nREFUSEE;
}

// Cuts the text to fit and always ends it with a null: with a capacity of 10, at most 9 characters
// are copied and the null follows them. The length excludes the null. Without a destination or
// capacity nothing is written and the length is 0.
int nChargeTexte(stDemandeTexte& stDemande)
{
    stDemande.nLongueur = 0;
    if (stDemande.pszDestination && stDemande.nCapacite > 0)
    {
        const CTString sTexte = sChargeChaine(IdTexte{stDemande.nIdTexte});
        stDemande.nLongueur = static_cast<int>(sTexte.copy(stDemande.pszDestination, stDemande.nCapacite - 1));
        stDemande.pszDestination[stDemande.nLongueur] = u'\0';
    }
    return stDemande.nLongueur;
}

}  // namespace

int nGetVersionCmd()
{
    return nVERSION_COMMANDES;
}

// The host's table takes ownership of the editor object, so its destructor runs when the table
// lets it go.
void InitCmd(TableauModules& tabModules)
{
    tabModules.push_back(std::make_unique<CEditeurRequete>());
}

// Gives -1 only for Inconnue. Other codes without a handler, and a text request without its
// structure, give 0.
int CommandeComposante(eCommandeComposante eCode, stDemandeTexte* pstDemande)
{
    if (eCode == eCommandeComposante::ChargeTexte && pstDemande)
        return nChargeTexte(*pstDemande);
    return eCode == eCommandeComposante::Inconnue ? -1 : 0;
}

// The meaning of nArgument depends on the code: a structure's address for Attache, a service's
// address for ServiceChaines, unused elsewhere. Most answers are 1 or 0, but DemandeVersionnee
// answers 1 or 2, so a refusal there is not zero.
std::intptr_t Execution(eCodeExecution eCode, std::intptr_t nArgument)
{
    switch (eCode)
    {
    case eCodeExecution::Attache:
        return nArgument && g_clLienRuntime.bAttache(*reinterpret_cast<const stAttacheRuntime*>(nArgument));
    case eCodeExecution::Libere:
        g_clLienRuntime.Libere();
        return true;
    case eCodeExecution::ServiceChaines:
        stGetServicesRuntime().piChaines = reinterpret_cast<IServiceChaines*>(nArgument);
        return true;
    case eCodeExecution::Notification:
        return true;
    case eCodeExecution::DemandeVersionnee:
        return nRepondDemandeVersionnee();
    case eCodeExecution::Demande:
        break;  // the module has no handler for it
    }
    return false;
}

bool bInitRVConvFromVM(os::LibraryHandle hRuntime, int nVersion, int nVersionRequise)
{
    return bLieConversionsRuntime(hRuntime, nVersion, nVersionRequise);
}

bool bInitRVCalcFromVM(os::LibraryHandle hRuntime, int nVersion, int nVersionRequise)
{
    return bLieCalculsRuntime(hRuntime, nVersion, nVersionRequise);
}
