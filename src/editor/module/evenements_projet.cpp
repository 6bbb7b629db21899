/*
 * Turns the host's project events into updates of the cross-references, the analysis cache, the
 * SQL language and the loaded queries. A table pairs each kind of event with its reaction, and
 * Transmet finds the project concerned before calling it.
 */
#include "editor/module/evenements_projet.h"

#include "analysis/global_analyse.h"
#include "analysis/langage/langage_sql.h"
#include "editor/document/references_croisees.h"
#include "editor/document/template_requete.h"
#include "lib/hote.h"
#include "model/chargement.h"

namespace
{

void OnElementAjoute(IProjet& iProjet, const stEvenement& stNouvelle)
{
    clGetRefsCroisees().clGetRefCroiseeProjet(iProjet).AjouteNom(stNouvelle.stElement.sNom);
}

void OnElementSupprime(IProjet& iProjet, const stEvenement& stNouvelle)
{
    clGetRefsCroisees().clGetRefCroiseeProjet(iProjet).Supprime(stNouvelle.stElement.sNom);
    clGetCacheAnalyses().OublieRequete(iProjet, stNouvelle.stElement.sNom);
}

// Both names are dropped from the cache. After A becomes B, a result kept for A describes a query
// no longer so named, and one kept for B may describe an earlier query of that name.
void OnElementRenomme(IProjet& iProjet, const stEvenement& stNouvelle)
{
    clGetRefsCroisees().clGetRefCroiseeProjet(iProjet).Renomme(stNouvelle.stElement.sNom, stNouvelle.sNouveauNom);
    clGetCacheAnalyses().OublieRequete(iProjet, stNouvelle.stElement.sNom);
    clGetCacheAnalyses().OublieRequete(iProjet, stNouvelle.sNouveauNom);
}

// There may be no language object, since the editor creates it only when the host offers the
// services for it.
void DetacheLangage()
{
    if (CReqLangageSQLEx* pclLangage = CReqLangageSQLEx::pclGetInstance())
        pclLangage->SetAnalyse(nullptr);
}

// The order counts: old check results and the language's analysis go first, so that the reloads
// below cannot rely on them. Open documents then reload and refresh their advice, and finally
// every loaded query is checked again, open or not.
void OnAnalyseModifiee(IProjet&, const stEvenement&)
{
    clGetCacheAnalyses().OublieVerifications();
    DetacheLangage();
    for (CDocRequete* pclDocument : clGetTemplateRequete().tabGetRequetes())
    {
        pclDocument->RechargeAnalyse();
        pclDocument->MajConseils(true);
    }
    for (CObjetTQ* pclObjet : clGetManipRequete().tabGetObjets())
        static_cast<CRequete*>(pclObjet)->VerifieAnalyse(nullptr, true);
}

// Another program added or took query files: a name may now stand for another query than the one checked.
void OnElementsRelus(IProjet&, const stEvenement&)
{
    clGetCacheAnalyses().OublieVerifications();
}

// Cross-references are removed for this project alone, but the analysis cache is emptied as a
// whole.
void OnProjetFerme(IProjet& iProjet, const stEvenement&)
{
    clGetRefsCroisees().SupprimeProjet(iProjet);
    DetacheLangage();
    clGetCacheAnalyses().LibereTout();
}

struct stReaction
{
    eEvenement eGenre;
    void (*Reagit)(IProjet&, const stEvenement&);
};

// Each row becomes one subscription, so a new reaction needs only a function and a row here.
constexpr stReaction REACTIONS[] = {
    {eEvenement::ElementAjoute, OnElementAjoute},   {eEvenement::ElementSupprime, OnElementSupprime},
    {eEvenement::ElementRenomme, OnElementRenomme}, {eEvenement::AnalyseModifiee, OnAnalyseModifiee},
    {eEvenement::ElementsRelus, OnElementsRelus},   {eEvenement::ProjetFerme, OnProjetFerme},
};

// The project named by the event wins over the current one. With neither, the event is dropped,
// which is why the reactions can take a reference.
void Transmet(const stReaction& stQui, const stEvenement& stNouvelle)
{
    if (IProjet* piProjet = stNouvelle.stElement.piProjet ? stNouvelle.stElement.piProjet : piGetProjetCourant())
        stQui.Reagit(*piProjet, stNouvelle);
}

}  // namespace

std::vector<std::unique_ptr<IAbonnement>> tabAbonneAuxEvenements(IServiceEvenements& iEvenements)
{
    std::vector<std::unique_ptr<IAbonnement>> tabAbonnements;
    for (const stReaction& stQui : REACTIONS)
        tabAbonnements.push_back(iEvenements.abonne(stQui.eGenre, std::bind_front(Transmet, stQui)));
    return tabAbonnements;
}
