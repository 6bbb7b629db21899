/*
 * Collects queries, has a host component propose keys for them, and presents the proposals by
 * query, by file or by score. bAjouteRequete stores a self-contained request for each query, with
 * its SQL and that of the queries it uses. bLance then analyses the selected ones that have not
 * been analysed yet, and clFusionne gathers identical keys in m_tabDetails. The queries and
 * m_tabListeTriee point to these shared details, so both must be emptied along with them. A run
 * must finish for the sorted list to be built; the file view and the list of analyses depend on
 * it.
 */
#include "analysis/optimiseur/optimise_requete.h"

#include "analysis/description/langage_naturel.h"
#include "contract/hote/composants.h"
#include "contract/projet/projet.h"
#include "lib/chaine_rtf.h"
#include "lib/flux/fichiers.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "lib/verrou_base.h"
#include "model/chargement.h"
#include "model/requete.h"
#include "textes/optimiseur.h"

namespace
{

CTString sEnRTF(TextView sNom, int nCouleur)
{
    CTStringRTF clNom(true);
    clNom.AjouteLitteral(sNom);
    // The angle brackets are literal text. The colour number refers to the colour table of the RTF
    // document that receives the fragment, and \cf0\b0 puts back the default colour and weight.
    return os::format(u"<\\cf%d\\b %s\\cf0\\b0 >", nCouleur, clNom.sGetTexte());
}

// The queries that this one uses as files, at any depth, each once.
void CollecteSources(const CRequete& clRequete, IProjet& iProjet,
                     std::vector<stDemandeOptimisation::stSource>& tabSources)
{
    CTStringArray tabNoms = clRequete.CollecteNomsSousRequetes();
    for (const CFicSrc* pclFichier : clRequete.tabGetFichiersSource())
        tabNoms.push_back(pclFichier->sGetNom());

    for (const CTString& sNom : tabNoms)
    {
        const auto bEstCelleCi = [&](const auto& stSource) { return bMemeNom(stSource.sNom, sNom); };
        // Names of plain files are dropped here, as are the query itself and the sources already
        // listed.
        if (iProjet.typeDe(sNom) != eTypeElement::Requete || bMemeNom(sNom, clRequete.GetNom()) ||
            std::any_of(tabSources.begin(), tabSources.end(), bEstCelleCi))
            continue;
        // A source that cannot be loaded is skipped and does not make the request fail.
        if (const TRef<CRequete> pclSource = pclChargeRequete(&iProjet, sNom, {}, {.bSansVerification = true}))
        {
            // Added before the recursion, which is what stops a cycle: if A uses B and B uses A,
            // the second visit to A finds B already listed.
            tabSources.push_back({sNom, pclSource->GenereSQL()});
            CollecteSources(*pclSource, iProjet, tabSources);
        }
    }
}

bool bMemeCle(const stCleProposee& stA, const stCleProposee& stB)
{
    // The order of the items counts: a key on (Nom, Ville) is not the same as one on (Ville, Nom).
    // Keys of different lengths are unequal.
    return bMemeNom(stA.sFichier, stB.sFichier) &&
           std::equal(stA.tabRubriques.begin(), stA.tabRubriques.end(), stB.tabRubriques.begin(),
                      stB.tabRubriques.end(), bMemeNom);
}

}  // namespace

CTString COptimObjetDetail::sGetDescription() const
{
    CTStringArray tabRubriques;
    for (const Text& sRubrique : stCle.tabRubriques)
        tabRubriques.push_back(u'<' + sRubrique + u'>');
    return clFormateMessageRes(bEstComposee() ? eTexte::OptimCleComposee : eTexte::OptimCleAvecDoublons,
                               sEnumere(tabRubriques), stCle.sFichier);
}

CTString COptimObjetDetail::sGetRaison(TextView sRequete) const
{
    CTStringArray tabGains;
    for (const eGainCle eGain : stCle.tabGains)
    {
        switch (eGain)
        {
        case eGainCle::LectureTable:
            tabGains.push_back(sChargeChaine(eTexte::OptimGainLectureTable));
            break;
        case eGainCle::IndexTemporaire:
            tabGains.push_back(sChargeChaine(eTexte::OptimGainIndexTemporaire));
            break;
        case eGainCle::Tri:
            tabGains.push_back(sChargeChaine(eTexte::OptimGainTri));
            break;
        case eGainCle::Regroupement:
            tabGains.push_back(sChargeChaine(eTexte::OptimGainRegroupement));
            break;
        }
    }
    // Without a known gain there is no sentence to build, and the result is empty.
    if (tabGains.empty())
        return {};
    CTStringArray tabRubriques;
    for (const Text& sRubrique : stCle.tabRubriques)
        tabRubriques.push_back(u'<' + sRubrique + u'>');
    return clFormateMessageRes(eTexte::OptimPourquoiCle, sEnumere(tabRubriques), stCle.sFichier, sRequete,
                               sEnumere(tabGains));
}

CTString COptimObjetDetail::sGetDescriptionRTF() const
{
    constexpr int nCouleurRubrique = 1;
    constexpr int nCouleurFichier = 2;
    CTStringArray tabRubriques;
    for (const Text& sRubrique : stCle.tabRubriques)
        tabRubriques.push_back(sEnRTF(sRubrique, nCouleurRubrique));
    return clFormateMessageRes(bEstComposee() ? eTexte::OptimCleComposeeRTF : eTexte::OptimCleAvecDoublonsRTF,
                               sEnumere(tabRubriques), sEnRTF(stCle.sFichier, nCouleurFichier));
}

CTString COptimObjetDetail::sGetNomCle() const
{
    // front() requires that the key has at least one item.
    if (!bEstComposee())
        return os::format(u"OptimCle_%s_%s", stCle.sFichier, stCle.tabRubriques.front());

    // Items Nom and Prenom give "OptimCleComp_Nom_Preno". Two keys whose items begin alike can
    // therefore receive the same name.
    constexpr std::size_t nLongueurParRubrique = 5;
    constexpr std::size_t nLongueurMax = 250;  // leaves room for a number
    CTString sNom = u"OptimCleComp";
    for (const Text& sRubrique : stCle.tabRubriques)
    {
        const CTString sDebut = sRubrique.substr(0, nLongueurParRubrique);
        // The strict comparison leaves a place for the underscore, so the name does not exceed 250
        // characters. An item that does not fit is skipped, and a shorter one after it may still
        // be added.
        if (sNom.size() + sDebut.size() < nLongueurMax)
            sNom += u'_' + sDebut;
    }
    return sNom;
}

std::optional<stDemandeOptimisation> COptimiseRequete::stDemandePour(CRequete& clRequete)
{
    return stDemandePour(clRequete, {});
}

std::optional<stDemandeOptimisation> COptimiseRequete::stDemandePour(CRequete& clRequete, CTString sSQL)
{
    IProjet* piProjet = piGetProjetRequete(&clRequete);
    // Only a graphical SELECT that belongs to a project can be submitted; callers receive nullopt
    // for the rest.
    if (!piProjet || !clRequete.bEstSelectGraphique())
        return std::nullopt;
    // An empty sSQL means that the query generates its own text, which is how the overload above
    // calls this one.
    stDemandeOptimisation stDemande{piProjet->cheminAnalyse(), sSQL.empty() ? clRequete.GenereSQL() : std::move(sSQL)};
    CollecteSources(clRequete, *piProjet, stDemande.tabSources);
    return stDemande;
}

std::unique_ptr<IOptimSQL> COptimiseRequete::piCreeComposant()
{
    // Null when there is no host application or when it has no component factory; bLance copes
    // with a null component.
    IFabriqueComposants* piFabrique = pclGetApplicationHote() ? pclGetApplicationHote()->fabriqueComposants() : nullptr;
    return piFabrique ? piFabrique->creeOptimiseur() : nullptr;
}

bool COptimiseRequete::bAjouteRequete(CRequete& clRequete)
{
    const std::optional<stDemandeOptimisation> stDemande = stDemandePour(clRequete);
    // The request is a copy made now: later changes to the query do not reach it.
    if (stDemande)
        m_tabObjets.push_back({clRequete.GetNom(), *stDemande});
    return stDemande.has_value();
}

bool COptimiseRequete::bAjouteObjet(IProjet* piProjet, TextView sNom)
{
    const TRef<CRequete> pclRequete = pclChargeRequete(piProjet, sNom);
    return pclRequete && bAjouteRequete(*pclRequete);
}

bool COptimiseRequete::bLance(const Progression& Signale)
{
    if (!m_clContexte)
        m_clContexte.emplace();
    // A context that could not be obtained is discarded, so that the next call tries again. A
    // valid one is kept after the run, and Reinitialise releases it.
    if (!*m_clContexte)
    {
        m_clContexte.reset();
        return false;
    }
    const std::unique_ptr<IOptimSQL> piComposant = piCreeComposant();
    m_bAnnule = false;
    // Emptied before the loop, so a cancelled run leaves no sorted list, not even that of the
    // previous run.
    m_tabListeTriee.clear();

    int nIndice = 0;
    // Cancellation is tested between queries: one that has been announced is still analysed before
    // the loop stops.
    for (; nIndice < std::ssize(m_tabObjets) && !m_bAnnule; ++nIndice)
    {
        COptimObjet& clObjet = m_tabObjets[nIndice];
        if (Signale)
            Signale(clObjet.sNom, nIndice);
        // The exchange marks the query before the component is tested, so a query is handled once
        // even when there is no component. On a later run its earlier proposals are reused.
        if (clObjet.bSelectionne && !std::exchange(clObjet.bAnalyse, true) && piComposant)
            Analyse(clObjet, *piComposant);
    }

    const bool bTermine = !m_bAnnule;
    // The last signal has an empty name. Its index is -1 after a full run, otherwise that of the
    // last query reached: a stop during query 2 leaves nIndice at 3 and signals 2.
    if (Signale)
        Signale({}, bTermine ? -1 : nIndice - 1);
    if (bTermine)
        ConstruitListeTriee();
    return bTermine;
}

void COptimiseRequete::Analyse(COptimObjet& clObjet, IOptimSQL& iComposant)
{
    const auto tabCles = iComposant.proposeCles(clObjet.stDemande, [] { return false; });
    // No value means that the analysis failed, while an empty list is a success with nothing to
    // propose.
    clObjet.bEchec = !tabCles;
    for (const stCleProposee& stCle : tabCles.value_or(std::vector<stCleProposee>()))
        clObjet.tabPropositions.push_back(&clFusionne(stCle, clObjet.stDemande.sCheminAnalyse));
}

COptimObjetDetail& COptimiseRequete::clFusionne(const stCleProposee& stCle, TextView sCheminAnalyse)
{
    for (COptimObjetDetail& clDetail : m_tabDetails)
    {
        // The same key in two analyses stays two proposals, since each is applied to its own
        // analysis.
        if (!bMemeCle(clDetail.stCle, stCle) || clDetail.sCheminAnalyse != sCheminAnalyse)
            continue;
        // What it spares one query or another.
        std::vector<eGainCle>& tabGains = clDetail.stCle.tabGains;
        tabGains.insert(tabGains.end(), stCle.tabGains.begin(), stCle.tabGains.end());
        // Sorting brings equal gains together, as std::unique only removes neighbours. The
        // sentence of sGetRaison thus names each gain once.
        std::sort(tabGains.begin(), tabGains.end());
        tabGains.erase(std::unique(tabGains.begin(), tabGains.end()), tabGains.end());
        return clDetail;
    }
    // The number is the position of the detail in m_tabDetails. Its address is stored by the
    // callers, so the container must not move its elements when it grows.
    return m_tabDetails.emplace_back(COptimObjetDetail{static_cast<int>(m_tabDetails.size()), stCle, sCheminAnalyse});
}

void COptimiseRequete::ConstruitListeTriee()
{
    // Scores are computed afresh at each run, since the selection may have changed in between.
    for (COptimObjetDetail& clDetail : m_tabDetails)
        clDetail.nScore = 0;
    for (const COptimObjet& clObjet : m_tabObjets)
    {
        if (!clObjet.bSelectionne)
            continue;
        for (COptimObjetDetail* pclDetail : clObjet.tabPropositions)
        {
            // A score of 0 means that the detail is not in the list yet. This relies on each key
            // having at least one item, otherwise it would be added again for the next query.
            if (pclDetail->nScore == 0)
                m_tabListeTriee.push_back(pclDetail);
            // A key of two items proposed for three queries scores 6, and comes before a key of
            // one item proposed for five queries, which scores 5.
            pclDetail->nScore += static_cast<int>(pclDetail->stCle.tabRubriques.size());
        }
    }
    m_tabListeTriee.Trie([](const auto* pclA, const auto* pclB) { return pclA->nScore > pclB->nScore; });
}

int COptimiseRequete::nGetNbRequetesAOptimiser() const
{
    return static_cast<int>(std::count_if(m_tabObjets.begin(), m_tabObjets.end(),
                                          [](const COptimObjet& clObjet)
                                          { return clObjet.bSelectionne && !clObjet.tabPropositions.empty(); }));
}

bool COptimiseRequete::bAucuneEtudiee() const
{
    const auto bRegardee = [](const COptimObjet& clObjet) { return clObjet.bSelectionne && clObjet.bAnalyse; };
    // False as long as no selected query has been analysed, and as soon as one of them succeeded,
    // even without proposals.
    return std::any_of(m_tabObjets.begin(), m_tabObjets.end(), bRegardee) &&
           std::none_of(m_tabObjets.begin(), m_tabObjets.end(),
                        [&](const COptimObjet& clObjet) { return bRegardee(clObjet) && !clObjet.bEchec; });
}

void COptimiseRequete::Reinitialise()
{
    LibereContexte();
    // The name and the request are kept, and the other members return to their defaults. This
    // drops the pointers to the details before m_tabDetails is cleared.
    for (COptimObjet& clObjet : m_tabObjets)
        clObjet = {clObjet.sNom, clObjet.stDemande};
    m_tabListeTriee.clear();
    m_tabDetails.clear();
}

std::vector<stLigneOptim> COptimiseRequete::tabGetVue(eVueOptim eVue) const
{
    CTTableau<stLigneOptim> tabLignes;
    if (eVue == eVueOptim::Objet)
    {
        for (const COptimObjet& clObjet : m_tabObjets)
        {
            // Even after a cancelled run, which leaves the other views empty.
            if (!clObjet.bSelectionne || !clObjet.bAnalyse)
                continue;
            // A key shared by several queries appears under each of them.
            for (const COptimObjetDetail* pclDetail : clObjet.tabPropositions)
                tabLignes.push_back({clObjet.sNom, pclDetail});
        }
        return tabLignes;
    }

    if (eVue == eVueOptim::Fichier)
        return tabGetVueParFichier();

    // Here the score serves as the heading of the line, from the highest to the lowest.
    for (const COptimObjetDetail* pclDetail : m_tabListeTriee)
        tabLignes.push_back({os::toText(pclDetail->nScore), pclDetail});
    return tabLignes;
}

// The files in the order that their first proposal came, each under the name it came with, and the proposals of each
// in the order they came.
std::vector<stLigneOptim> COptimiseRequete::tabGetVueParFichier() const
{
    CTStringArray tabFichiers;
    for (const COptimObjetDetail& clDetail : m_tabDetails)
    {
        const auto bEstLeSien = [&](TextView sFichier) { return bMemeNom(sFichier, clDetail.stCle.sFichier); };
        if (tabFichiers.nChercheSi(bEstLeSien) < 0)
            tabFichiers.push_back(clDetail.stCle.sFichier);
    }

    std::vector<stLigneOptim> tabLignes;
    for (const CTString& sFichier : tabFichiers)
    {
        for (const COptimObjetDetail& clDetail : m_tabDetails)
        {
            // m_tabDetails also keeps proposals of queries that are no longer selected; the sorted
            // list filters them out. A file left with none gets no line.
            if (bMemeNom(clDetail.stCle.sFichier, sFichier) && m_tabListeTriee.contains(&clDetail))
                tabLignes.push_back({sFichier, &clDetail});
        }
    }
    return tabLignes;
}

CTStringArray COptimiseRequete::tabCollecteCheminsAnalyses() const
{
    CTStringArray tabChemins;
    for (const COptimObjetDetail* pclDetail : m_tabListeTriee)
    {
        const auto bEstLeSien = [&](TextView sChemin) { return bMemeChemin(sChemin, pclDetail->sCheminAnalyse); };
        // Each analysis with at least one key to apply is listed once, under the path of its
        // best-ranked key.
        if (pclDetail->bAppliquer && tabChemins.nChercheSi(bEstLeSien) < 0)
            tabChemins.push_back(pclDetail->sCheminAnalyse);
    }
    return tabChemins;
}
