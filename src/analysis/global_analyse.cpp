/*
 * Presents the host's analysis and the queries of a project as one list of files, and shares such
 * views through a cache. A query asked for as a file is loaded, given a file face, then passed to
 * EnregistreRequete, which checks it or reuses the verdict in m_clValidites. The cache holds plain
 * pointers, so an entry lives only as long as its holders: the destructor removes it through
 * m_pclCache.
 */
#include "analysis/global_analyse.h"

#include "contract/contexte_base.h"
#include "contract/projet/projet.h"
#include "contract/projet/service_projet.h"
#include "lib/flux/fichiers.h"
#include "lib/hote.h"
#include "model/chargement.h"
#include "model/requete.h"

namespace
{

// The current project wins when its analysis has this path; otherwise the service looks for a
// project that owns the file. Null without a service or a path.
IProjet* piChercheProjetDeAnalyse(TextView sChemin)
{
    IServiceProjet* piService = piGetServiceProjet();
    if (!piService || sChemin.empty())
        return nullptr;
    IProjet* piCourant = piService->projetCourant();
    return piCourant && bMemeChemin(piCourant->cheminAnalyse(), sChemin) ? piCourant
                                                                         : piService->projetDuFichier(sChemin);
}

}  // namespace

CGlobalAnalyse::CGlobalAnalyse(IAnalyse& iAnalyse, IProjet* piProjet)
    : m_piAnalyse(&iAnalyse), m_piProjet(piProjet ? piProjet : piGetProjetCourant())
{
}

CGlobalAnalyse::~CGlobalAnalyse()
{
    // The map holds no reference, so an entry left behind would point to a destroyed object. A
    // private instance has a null m_pclCache and skips this.
    if (m_pclCache)
        m_pclCache->m_clAnalyses.erase(m_piAnalyse);
}

std::vector<Text> CGlobalAnalyse::tabRequetes() const
{
    return m_piProjet ? m_piProjet->elements(eTypeElement::Requete) : std::vector<Text>();
}

bool CGlobalAnalyse::bEstRequete(TextView sNom) const
{
    return m_piProjet && m_piProjet->typeDe(sNom) == eTypeElement::Requete;
}

int CGlobalAnalyse::nGetNbFichier()
{
    return m_piAnalyse->nGetNbFichier() + static_cast<int>(tabRequetes().size());
}

bool CGlobalAnalyse::bExisteFichier(TextView sNom)
{
    return m_piAnalyse->bExisteFichier(sNom) || bEstRequete(sNom);
}

TRef<IFichierGenerique> CGlobalAnalyse::piGetFichierParNom(TextView sNom)
{
    return bEstRequete(sNom) ? piOuvreRequete(sNom) : m_piAnalyse->piGetFichierParNom(sNom);
}

TRef<IFichierGenerique> CGlobalAnalyse::piGetFichier(int nIndice)
{
    // Indices run through the files of the analysis, then the queries: with 5 files, index 6 gives
    // tabNoms[1]. An index past both gives null.
    const int nIndiceRequete = nIndice - m_piAnalyse->nGetNbFichier();
    if (nIndiceRequete < 0)
        return m_piAnalyse->piGetFichier(nIndice);
    const std::vector<Text> tabNoms = tabRequetes();
    return nIndiceRequete < std::ssize(tabNoms) ? piOuvreRequete(tabNoms[nIndiceRequete]) : nullptr;
}

std::span<const stLiaison* const> CGlobalAnalyse::tabLiaisonsDuFichier(TextView sFichier) const
{
    return m_piAnalyse->tabLiaisonsDuFichier(sFichier);
}

TRef<IDescriptionAnalyse> CGlobalAnalyse::piGetDescriptionAnalyse(bool bRecharge)
{
    return m_piAnalyse->piGetDescriptionAnalyse(bRecharge);
}

TRef<IFichierGenerique> CGlobalAnalyse::piOuvreRequete(TextView sNom)
{
    // Loaded unchecked because EnregistreRequete decides whether a check is needed at all.
    const TRef<CRequete> pclRequete = pclChargeRequete(m_piProjet, sNom, {}, {.bSansVerification = true});
    if (!pclRequete)
        return nullptr;
    TRef<IFichierGenerique> piFichier = TService<IFabriqueFichierRequete>::iGet().piCreeFichier(*pclRequete);
    if (piFichier)
        EnregistreRequete(*pclRequete);
    return piFichier;
}

void CGlobalAnalyse::EnregistreRequete(CRequete& clRequete)
{
    const CTString sNom = clRequete.GetNom();
    const auto itConnue = m_clValidites.find(sNom);
    // A verdict is reused only for a query whose save counter is not 0; the others are checked at
    // each call.
    if (itConnue != m_clValidites.end() && clRequete.dwGetCompteurSauvegardes() != 0)
    {
        clRequete.SetAnalyseValide(itConnue->second);
        return;
    }

    // The check opens and checks the queries that this one uses, which may use it in turn.
    if (!m_clEnVerification.insert(sNom).second)
        return;
    // With A using B and B using A, the name put in m_clEnVerification makes the nested call for A
    // return at once, its validity untouched. Without it the two checks would call each other
    // endlessly.
    clRequete.VerifieAnalyse(this, true);
    m_clEnVerification.erase(sNom);
    SetRequeteValide(sNom, clRequete.bAnalyseValide());
}

TRef<IGlobalAnalyse> CHashGlobalAnalyse::piGetGlobalAnalyse(IProjet* piProjet, TextView sChemin)
{
    // A project without an analysis counts as none, and the path is tried instead.
    if (!piProjet || !piProjet->analyse())
        piProjet = piChercheProjetDeAnalyse(sChemin);
    IAnalyse* piAnalyse = piProjet ? piProjet->analyse() : nullptr;
    if (!piAnalyse)
        return nullptr;

    if (const auto it = m_clAnalyses.find(piAnalyse); it != m_clAnalyses.end())
        return TRef(it->second);
    const TRef<CGlobalAnalyse> pclNouvelle = clCree<CGlobalAnalyse>(*piAnalyse, piProjet);
    // Set together with the map entry: this pointer lets the destructor take the entry out.
    pclNouvelle->m_pclCache = this;
    m_clAnalyses.emplace(piAnalyse, pclNouvelle);
    return pclNouvelle;
}

void CHashGlobalAnalyse::OublieRequete(const IProjet& iProjet, TextView sNom)
{
    for (const auto& [piAnalyse, pclPartagee] : m_clAnalyses)
    {
        if (pclPartagee->m_piProjet == &iProjet)
            pclPartagee->m_clValidites.erase(sNom);
    }
}

void CHashGlobalAnalyse::OublieVerifications()
{
    for (const auto& [piAnalyse, pclPartagee] : m_clAnalyses)
        pclPartagee->m_clValidites.clear();
}

void CHashGlobalAnalyse::LibereTout()
{
    // The map is emptied before the loop, and each object loses its link to the cache, so one that
    // outlives the cache does not reach for it when destroyed.
    for (const auto& [piAnalyse, pclPartagee] : std::exchange(m_clAnalyses, {}))
        pclPartagee->m_pclCache = nullptr;
}

CHashGlobalAnalyse& clGetCacheAnalyses()
{
    static CHashGlobalAnalyse clCache;
    return clCache;
}
