/*
 * Determines the joins of a query and writes them back into it. The constructor collects the files
 * and remembers the existing joins as links; the base class searches, calling back
 * AjouteLiaisonsPropres to put aliases and those links into the graph. AppliqueProposition then
 * rebuilds the source files, the join tree and the list of conditions, taking over the query's own
 * objects wherever a link matches. It can run several times on one determination, since showing a
 * proposal applies it, so the initial state is kept in m_tabSourcesInitiales and m_tabExistantes.
 */
#include "analysis/jointures/determine_jointure_requete.h"

#include "model/requete.h"

namespace
{

// No file can bear such a name.
CTString sNomMasque(TextView sFichier)
{
    return u'\0' + CTString(sFichier);
}

// True when every item in the conditions of the node belongs to one of the two files of the link,
// and also when the node has no condition.
bool bPorteSeulementSur(const CNoeudJointureOperation& clNoeud, const CReqLiaison& clLiaison)
{
    for (const CCondJointure* pclCondition : clNoeud.tabGetCondJointures())
    {
        for (const CRubAnalyse* pclRubrique : pclCondition->tabRubriquesAnalyse())
        {
            const CTString sFichier = pclRubrique->pszGetNomFichier(false);
            if (!bMemeNom(sFichier, clLiaison.sFichier1) && !bMemeNom(sFichier, clLiaison.sFichier2))
                return false;
        }
    }
    return true;
}

}  // namespace

CDetermineJointureRequete::CDetermineJointureRequete(CRequete& clRequete, IGlobalAnalyse& iAnalyse)
    : CDetermineJointureRequete(clRequete, iAnalyse, stFichiersSeuls())
{
    // Needs the files collected by the delegated constructor: clLiaisonDe takes their spelling for
    // its links.
    MemoriseJointures();
}

CDetermineJointureRequete::CDetermineJointureRequete(CRequete& clRequete, IGlobalAnalyse& iAnalyse, stFichiersSeuls)
    : CDetermineJointure(iAnalyse), m_clRequete(clRequete),
      m_tabSourcesInitiales(clRequete.tabGetFichiersSource().begin(), clRequete.tabGetFichiersSource().end())
{
    // m_tabSourcesInitiales must be filled by now, because AjouteFichier resolves aliases through
    // it.
    AjouteFichiers();
}

// The first reason to have a file decides whether it is automatic.
void CDetermineJointureRequete::AjouteFichiers()
{
    // Items come first and join conditions last, so only a file that nothing but a join condition
    // names is added as automatic.
    for (const CRubAnalyse* pclRubrique : m_clRequete.tabGetRubriquesAnalyse())
        AjouteFichier(pclRubrique->pszGetNomFichier(false), false);
    for (const CFicSrc* pclFichier : m_tabSourcesInitiales)
        AjouteFichier(pclFichier->sGetAlias(), false);
    for (const CCondJointure* pclCondition : m_clRequete.clGetJointures().tabGetCondJointures())
    {
        for (const CRubAnalyse* pclRubrique : pclCondition->tabRubriquesAnalyse())
            AjouteFichier(pclRubrique->pszGetNomFichier(false), true);
    }
}

void CDetermineJointureRequete::MemoriseJointures()
{
    const auto Memorise = [this](CCondJointure* pclCondition, CNoeudJointureOperation* pclNoeud)
    {
        const std::optional<CReqLiaison> clLiaison = clLiaisonDe(*pclCondition);
        // The references keep the old conditions and nodes alive once AppliqueProposition has
        // emptied the tree. A link already known is not stored twice.
        if (clLiaison && !pstChercheExistante(*clLiaison))
            m_tabExistantes.push_back({*clLiaison, TRef(pclCondition), TRef(pclNoeud)});
    };

    const CListeJointure& clJointures = m_clRequete.clGetJointures();
    // The tree goes before the list: a condition found in both is then remembered with its node,
    // which the score and ReprendConditions need.
    for (CNoeudJointureOperation* pclNoeud : clJointures.tabOperations())
    {
        for (CCondJointure* pclCondition : pclNoeud->tabGetCondJointures())
            Memorise(pclCondition, pclNoeud);
    }
    for (CCondJointure* pclCondition : clJointures.tabGetCondJointures())
        Memorise(pclCondition, nullptr);
}

const CDetermineJointureRequete::stJointureExistante*
CDetermineJointureRequete::pstChercheExistante(const CReqLiaison& clLiaison) const
{
    for (const stJointureExistante& stExistante : m_tabExistantes)
    {
        if (stExistante.clLiaison.bCorrespond(clLiaison))
            return &stExistante;
    }
    return nullptr;
}

CTString CDetermineJointureRequete::pszGetNomFichierReel(TextView sAlias) const
{
    for (const CFicSrc* pclFichier : m_tabSourcesInitiales)
    {
        // An empty alias never matches, or it would stand for the first source that has none.
        if (!sAlias.empty() && bMemeNom(pclFichier->sGetAlias(), sAlias))
            return pclFichier->sGetNom();
    }
    return {};
}

CTString CDetermineJointureRequete::sNomDansAnalyse(TextView sFichier) const
{
    const TRef<IFichierGenerique> piFichier = m_piAnalyse->piGetFichierParNom(sFichier);
    return piFichier ? piFichier->pszGetNom() : sFichier;
}

// The graph compares names exactly, and a query may spell them its own way.
std::optional<CReqLiaison> CDetermineJointureRequete::clLiaisonDe(const CCondJointure& clCondition) const
{
    const CTTableauPtr<CRubAnalyse> tabRubriques = clCondition.tabRubriquesAnalyse();
    // Only a condition between exactly two items can be a link; one item, or three, gives nothing.
    if (tabRubriques.size() != 2)
        return std::nullopt;

    const auto sFichierDe = [this](const CRubAnalyse* pclRubrique)
    {
        const CTString sNom = pclRubrique->pszGetNomFichier(false);
        const CFicSrc* pclFichier = pclChercheFichier(sNom);
        return pclFichier ? pclFichier->sGetAliasOuNom() : sNom;
    };
    const auto sNomDe = [this](const CRubAnalyse* pclRubrique)
    {
        const CTString& sNom = pclRubrique->sGetNom();
        const auto piRubrique = piChercheRubrique(m_piAnalyse, pclRubrique->pszGetNomFichier(true), sNom);
        // The spelling of the analysis is taken only when the item found bears the same name;
        // otherwise the query's own name stays.
        return piRubrique && bMemeNom(piRubrique->pszGetNom(), sNom) ? CTString(piRubrique->pszGetNom()) : sNom;
    };
    return CReqLiaison{sFichierDe(tabRubriques[0]), sNomDe(tabRubriques[0]), sFichierDe(tabRubriques[1]),
                       sNomDe(tabRubriques[1])};
}

void CDetermineJointureRequete::AjouteLiaisonsPropres(CGlobalLiaison& clGraphe)
{
    // Aliases go first, because the links added below name files by alias. Removals go last, so
    // that a link the query has deleted stays out even if the analysis or an existing join brings
    // it.
    AjouteAlias(clGraphe);

    // Those of the tree too, which may come from typed SQL and follow no link of the analysis.
    for (const stJointureExistante& stExistante : m_tabExistantes)
    {
        const CReqLiaison& clLiaison = stExistante.clLiaison;
        // A link to a file that cannot be resolved would lead the search to a file that cannot be
        // joined.
        if (pclResoutFichier(clLiaison.sFichier1, false) && pclResoutFichier(clLiaison.sFichier2, false))
            clGraphe.AjouteLiaison(clLiaison);
    }
    for (const CCondJointure* pclCondition : m_clRequete.clGetJointures().tabGetLiensSupprimes())
    {
        if (const std::optional<CReqLiaison> clLiaison = clLiaisonDe(*pclCondition))
            clGraphe.RetireLiaison(*clLiaison);
    }
}

// Each alias gets a node of its own. The last one of a file takes over the file's, unless it is also used bare.
void CDetermineJointureRequete::AjouteAlias(CGlobalLiaison& clGraphe) const
{
    // Works in three steps: nodes whose name is wanted as an alias move to a masked name, each
    // alias then copies or takes the node of its file, and the masked nodes lose their links. If
    // Customer has the alias Orders while the analysis has a file Orders, that file's node steps
    // aside before Customer's becomes Orders.
    CTTableauPtr<const CFicSrc> tabAlias;
    CEnsembleNoms clSansAlias;
    CEnsembleNoms clMasques;  // files whose name an alias has taken
    for (const CFicSrc* pclFichier : tabGetFichiers())
    {
        if (pclFichier->sGetAlias().empty())
            clSansAlias.insert(pclFichier->sGetNom());
        else
            tabAlias.push_back(pclFichier);
        if (!pclFichier->sGetAlias().empty() && m_piAnalyse->bExisteFichier(pclFichier->sGetAlias()))
            clMasques.insert(sNomDansAnalyse(pclFichier->sGetAlias()));
    }
    for (const CFicSrc* pclFichier : m_tabSourcesInitiales)
    {
        if (pclFichier->sGetAlias().empty())
            clSansAlias.insert(pclFichier->sGetNom());
    }
    // In the order of the query's sources, which settles which alias of a file is the last.
    tabAlias.Trie(
        [this](const CFicSrc* pclA, const CFicSrc* pclB)
        {
            return m_clRequete.nChercheFichierSource(pclA->sGetAlias()) <
                   m_clRequete.nChercheFichierSource(pclB->sGetAlias());
        });

    for (const CTString& sNom : clMasques)
        clGraphe.RenommePourAlias(sNom, sNomMasque(sNom));
    for (auto it = tabAlias.begin(); it != tabAlias.end(); ++it)
    {
        const CTString& sNom = (*it)->sGetNom();
        const CTString sNoeud = clMasques.contains(sNom) ? sNomMasque(sNom) : sNom;
        const auto bMemeFichier = [&](const CFicSrc* pclAutre) { return pclAutre->sGetNom() == sNom; };
        // With aliases C1 and C2 of Client, C1 gets a copy and C2 takes over the node itself. If
        // Client is also used bare, both get copies and the node remains.
        if (clSansAlias.contains(sNom) || std::any_of(it + 1, tabAlias.end(), bMemeFichier))
            clGraphe.DupliquePourAlias(sNoeud, (*it)->sGetAlias());
        else
            clGraphe.RenommePourAlias(sNoeud, (*it)->sGetAlias());
    }
    // Only now, since the aliases of a masked file had to copy its links. Afterwards no path can
    // run through the masked node.
    for (const CTString& sNom : clMasques)
        clGraphe.RetireLiaisonsDe(sNomMasque(sNom));
}

bool CDetermineJointureRequete::bFichiersInchanges(CRequete& clRequete, IGlobalAnalyse& iAnalyse)
{
    // Collects the files without remembering the joins, as nothing is searched here. The two loops
    // compare both ways: a source that is no longer called for, then a file that is not yet a
    // source.
    const CDetermineJointureRequete clFichiers(clRequete, iAnalyse, stFichiersSeuls());
    for (const CFicSrc* pclFichier : clRequete.tabGetFichiersSource())
    {
        if (!pclFichier->bEstAutomatique() && !clFichiers.pclChercheFichier(pclFichier->sGetAliasOuNom()))
            return false;
    }
    // A file that only the joins brought in stays automatic, though the items of its joins now call for it.
    for (const CFicSrc* pclFichier : clFichiers.tabGetFichiers())
    {
        if (!clRequete.bExisteFichierSource(pclFichier->sGetAliasOuNom()))
            return false;
    }
    return true;
}

int CDetermineJointureRequete::nChercheMeilleureProposition() const
{
    std::vector<std::ptrdiff_t> tabScores;
    for (const CPropositionJointure& clProposition : tabGetPropositions())
    {
        // The score is the number of joins of the present tree that the proposal keeps; conditions
        // without a node do not count.
        tabScores.push_back(std::count_if(m_tabExistantes.begin(), m_tabExistantes.end(),
                                          [&](const stJointureExistante& stJointure) {
                                              return stJointure.pclNoeud &&
                                                     clProposition.bContientLiaison(stJointure.clLiaison);
                                          }));
    }
    // The first of equal scores wins: 1, 2, 2 gives index 1. Without proposals the result would be
    // 0, an index that does not exist, so the caller tests for that first.
    return static_cast<int>(std::max_element(tabScores.begin(), tabScores.end()) - tabScores.begin());
}

void CDetermineJointureRequete::AppliqueProposition(int nIndice)
{
    // The tree stays as it is here, so the files it uses are added back after the sources are
    // rebuilt.
    if (nIndice == nAucuneProposition)
    {
        if (!tabGetFichiers().empty())
            ReconstruitFichiersSource({});
        AjouteFichiersDeLArbre();
        return;
    }

    m_clRequete.clGetJointures().SetRacine(nullptr);
    // Takes back the items that an earlier call added for its own proposal; otherwise each
    // proposal shown would leave its items in the query. The tree whose conditions use them is
    // dropped first.
    for (const CRubAnalyse* pclRubrique : std::exchange(m_tabRubriquesAjoutees, {}))
        m_clRequete.SupprimeRubriqueAnalyseObjet(pclRubrique);
    ReconstruitFichiersSource(tabGetPropositions()[nIndice]);
    ConstruitJointures(tabGetPropositions()[nIndice]);
}

// The query keeps its own object for a file that it had: its items point to it.
void CDetermineJointureRequete::ReconstruitFichiersSource(const CPropositionJointure& clProposition)
{
    const auto Ajoute = [this](const CFicSrc* pclFichier)
    {
        const int nInitial = m_tabSourcesInitiales.nChercheSi(
            [&](const CFicSrc* pclInitial)
            { return bMemeNom(pclInitial->sGetAliasOuNom(), pclFichier->sGetAliasOuNom()); });
        if (nInitial < 0)
        {
            m_clRequete.pclAjouteFichierSource(pclFichier->sGetNom(), pclFichier->sGetAlias(),
                                               pclFichier->bEstAutomatique());
            return;
        }
        m_clRequete.AjouteFichierSource(m_tabSourcesInitiales[nInitial]);
    };

    // Sources are listed in the order of the links, then the files without a link, then the
    // unknown ones. A file touched by several links is passed to Ajoute each time.
    m_clRequete.SupprimeTousFichiersSource();
    for (const CReqLiaison& clLiaison : clProposition.tabGetLiaisons())
    {
        for (const CTString& sNom : {clLiaison.sFichier1, clLiaison.sFichier2})
        {
            TRef<CFicSrc> pclFichier = TRef(pclChercheFichier(sNom));
            // A link may pass through a file that the query does not use; it is added as
            // automatic. The empty side of a link is skipped.
            if (!pclFichier && !sNom.empty())
                pclFichier = pclResoutFichier(sNom, true);
            if (pclFichier)
                Ajoute(pclFichier);
        }
    }

    // The query still uses the files that no link reaches, and those that the analysis does not know.
    for (const CFicSrc* pclFichier : tabGetFichiers())
        Ajoute(pclFichier);
    for (const CFicSrc* pclFichier : m_tabSourcesInitiales)
    {
        if (!pclResoutFichier(pclFichier->sGetAliasOuNom(), false))
            Ajoute(pclFichier);
    }
}

void CDetermineJointureRequete::AjouteFichiersDeLArbre()
{
    for (const CCondJointure* pclCondition : m_clRequete.clGetJointures().CollecteCondJointures())
    {
        for (const CRubAnalyse* pclRubrique : pclCondition->tabRubriquesAnalyse())
        {
            if (const CFicSrc* pclFichier = pclRubrique->pclGetFichier())
                m_clRequete.pclAjouteFichierSource(pclFichier->sGetNom(), pclFichier->sGetAlias(), true);
        }
    }
}

void CDetermineJointureRequete::ConstruitJointures(const CPropositionJointure& clProposition)
{
    // The order matters: ReprendConditions finds its node by searching the finished tree, and the
    // list is rebuilt last, from the final conditions.
    TListe<CNoeudJointureOperation> tabNoeuds;
    for (const CReqLiaison& clLiaison : clProposition.tabGetLiaisons())
    {
        if (TRef<CNoeudJointureOperation> pclNoeud = pclCreeNoeudJointure(clLiaison))
            tabNoeuds.push_back(std::move(pclNoeud));
    }
    m_clRequete.clGetJointures().ConstruitArbre(tabNoeuds);

    for (const CReqLiaison& clLiaison : clProposition.tabGetLiaisons())
    {
        if (const stJointureExistante* pstAncienne = pstChercheExistante(clLiaison))
            ReprendConditions(*pstAncienne);
    }
    m_clRequete.clGetJointures().ReconstruitListe();
}

// Null for a pseudo-link, and for one whose file is gone.
TRef<CNoeudJointureOperation> CDetermineJointureRequete::pclCreeNoeudJointure(const CReqLiaison& clProposee)
{
    const stJointureExistante* pstAncienne = pstChercheExistante(clProposee);
    // The remembered link is preferred to the proposed one, as the two may name the files in
    // opposite order; left and right then agree with the condition reused below.
    const CReqLiaison& clLiaison = pstAncienne ? pstAncienne->clLiaison : clProposee;
    CRubAnalyse* pclGauche =
        clLiaison.bEstPseudo() ? nullptr : pclReprendRubrique(clLiaison.sFichier1, clLiaison.sRubrique1);
    // Not tried when the left side failed, so that no item is registered for a join that will not
    // be made.
    CRubAnalyse* pclDroite = pclGauche ? pclReprendRubrique(clLiaison.sFichier2, clLiaison.sRubrique2) : nullptr;
    if (!pclDroite)
        return nullptr;

    const TRef<CCondJointure> pclCondition =
        pstAncienne ? pstAncienne->pclCondition : pclCreeCondJointure(pclGauche, eOperateur::Egal, pclDroite);
    return pclCreeJointure(pclGauche->pclGetFichier(), pclDroite->pclGetFichier(), eTypeJointure::Interne,
                           pclCondition);
}

CRubAnalyse* CDetermineJointureRequete::pclReprendRubrique(TextView sFichier, TextView sRubrique)
{
    const TRef<CRubAnalyse> pclNouvelle = pclCreeRubAnalyseRequete(sFichier, sRubrique, m_clRequete, m_piAnalyse);
    CRubAnalyse* pclRubrique = pclNouvelle ? m_clRequete.pclEnregistreRubriqueAnalyse(pclNouvelle) : nullptr;
    // Registering may return an item the query already had. Only one that is really new is
    // remembered, or the next AppliqueProposition would remove an item that belongs to the query.
    if (pclRubrique && pclRubrique == pclNouvelle)
        m_tabRubriquesAjoutees.push_back(pclNouvelle);
    return pclRubrique;
}

// A link stands for one condition, but the user may have written several between the same two files.
void CDetermineJointureRequete::ReprendConditions(const stJointureExistante& stAncienne)
{
    CNoeudJointureOperation* pclNoeud =
        m_clRequete.clGetJointures().stChercheNoeudCondJointure(stAncienne.pclCondition).pclNoeud;
    const CNoeudJointureOperation* pclAncien = stAncienne.pclNoeud;
    // Gives up when the link had no node in the old tree, or when that node also tests a third
    // file, which may not be joined yet at this place in the new tree.
    if (!pclNoeud || !pclAncien || !bPorteSeulementSur(*pclAncien, stAncienne.clLiaison))
        return;

    // The new node holds only the condition of the link. That one is among the old node's, so it
    // returns with the others: for two conditions between the same files, one goes out and two
    // come in.
    while (pclNoeud->nGetNbCondJointures() > 0)
        pclNoeud->bSupprimeCondJointure(0);
    for (CCondJointure* pclCondition : pclAncien->tabGetCondJointures())
        pclNoeud->nAjouteCondJointure(TRef(pclCondition));
    // The conditions alone do not tell how they combine, so the expression follows them.
    pclNoeud->clGetConditions() = pclAncien->clGetConditions();
    pclNoeud->SetExpressionEtOu(pclAncien->sGetExpressionEtOu());
}

bool CDeterminationJointures::bJointuresAJour(CRequete& clRequete, IGlobalAnalyse& iAnalyse)
{
    // The joins are up to date when no file was removed, every added file is already used by a
    // join, and the files called for still match the sources. Without added files the second test
    // holds.
    const TListe<CFicSrc>& tabAjoutes = clRequete.tabGetFichiersAjoutes();
    const auto bEstJoint = [&](const CFicSrc* pclFichier)
    { return clRequete.clGetJointures().bUtiliseFichier(pclFichier); };
    return clRequete.tabGetFichiersSupprimes().empty() &&
           std::all_of(tabAjoutes.begin(), tabAjoutes.end(), bEstJoint) &&
           CDetermineJointureRequete::bFichiersInchanges(clRequete, iAnalyse);
}

IDeterminationJointures::stResultat CDeterminationJointures::stDetermine(CRequete& clRequete, IGlobalAnalyse& iAnalyse,
                                                                         bool bSilencieux)
{
    CDetermineJointureRequete clDetermination(clRequete, iAnalyse);
    clDetermination.CherchePropositions(bSilencieux);
    const int nNbPropositions = std::ssize(clDetermination.tabGetPropositions());

    // The best match is the default, and it stands when the window returns no choice.
    int nChoix = nNbPropositions == 0 ? CDetermineJointureRequete::nAucuneProposition
                                      : clDetermination.nChercheMeilleureProposition();
    // The user is asked only when there is something to choose between.
    if (nNbPropositions > 1 && !bSilencieux)
        nChoix = TService<IFenetresJointures>::iGet().nChoisitProposition(clDetermination).value_or(nChoix);
    // Applied even after the window, which may have left another proposal than the chosen one in
    // the query.
    clDetermination.AppliqueProposition(nChoix);
    return {true, nNbPropositions};
}
