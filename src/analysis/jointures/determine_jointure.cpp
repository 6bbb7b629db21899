/*
 * Searches the join proposals for a set of files. The derived class first adds its files;
 * CherchePropositions then loads the graph, lets the derived class adjust it, splits the files
 * into connected groups, searches each one and multiplies the results together in
 * m_tabPropositions.
 */
#include "analysis/jointures/determine_jointure.h"

#include "model/services.h"

CFicSrc* CDetermineJointure::pclChercheFichier(TextView sAliasOuNom) const
{
    const int nIndice = m_tabFichiers.nChercheSi([&](const CFicSrc* pclFichier)
                                                 { return bMemeNom(pclFichier->sGetAliasOuNom(), sAliasOuNom); });
    return nIndice < 0 ? nullptr : m_tabFichiers[nIndice].get();
}

TRef<CFicSrc> CDetermineJointure::pclResoutFichier(TextView sAliasOuNom, bool bAutomatique) const
{
    // An alias comes first: it may well be the name of another file.
    const CTString sNomReel = pszGetNomFichierReel(sAliasOuNom);
    const TRef<IFichierGenerique> piFichier =
        m_piAnalyse->piGetFichierParNom(sNomReel.empty() ? sAliasOuNom : TextView(sNomReel));
    if (!piFichier)
        return nullptr;
    // The alias is kept only when the name was one: "C" standing for Client gives Client with
    // alias C, while plain "Client" gives an empty alias.
    return pclCreeFicSrc(piFichier->pszGetNom(), sNomReel.empty() ? TextView() : sAliasOuNom, bAutomatique);
}

void CDetermineJointure::AjouteFichier(TextView sAliasOuNom, bool bAutomatique)
{
    // A repeated name is dropped, so the first call for a file fixes its bAutomatique.
    if (sAliasOuNom.empty() || pclChercheFichier(sAliasOuNom))
        return;
    if (TRef<CFicSrc> pclFichier = pclResoutFichier(sAliasOuNom, bAutomatique))
        m_tabFichiers.push_back(std::move(pclFichier));
}

// The smallest groups first.
std::vector<CGroupeFichiers> CDetermineJointure::CalculeGroupes(CGlobalLiaison& clGraphe) const
{
    std::vector<int> tabEnAttente;
    for (const CFicSrc* pclFichier : m_tabFichiers)
        tabEnAttente.push_back(clGraphe.nGetFichier(pclFichier->sGetAliasOuNom()));

    CTTableau<std::vector<int>> tabMembres;
    while (!tabEnAttente.empty())
    {
        // Distances are indexed by graph node, not by position in tabEnAttente. Each pass takes
        // out the first waiting file with all those it can reach, until none waits.
        const std::vector<int> tabDistances =
            clGraphe.tabDistancesDepuis(tabEnAttente.front(), CGlobalLiaison::nInaccessible, tabEnAttente);
        const auto itAutres = std::stable_partition(
            tabEnAttente.begin(), tabEnAttente.end(),
            [&](int nFichier) { return tabDistances[nFichier] != CGlobalLiaison::nInaccessible; });
        tabMembres.emplace_back(tabEnAttente.begin(), itAutres);
        tabEnAttente.erase(tabEnAttente.begin(), itAutres);
    }
    // CherchePropositions relies on this order: it reads the size of the largest group from
    // back().
    tabMembres.Trie([](const auto& tabA, const auto& tabB) { return tabA.size() < tabB.size(); });

    std::vector<CGroupeFichiers> tabGroupes;
    for (std::vector<int>& tabFichiers : tabMembres)
        tabGroupes.emplace_back(clGraphe, std::move(tabFichiers));
    return tabGroupes;
}

void CDetermineJointure::CherchePropositions(bool bSilencieux)
{
    CGlobalLiaison clGraphe(*m_piAnalyse);
    // Must come before the groups: they look files up by alias, and those nodes exist only once
    // the derived class has added them.
    AjouteLiaisonsPropres(clGraphe);
    std::vector<CGroupeFichiers> tabGroupes = CalculeGroupes(clGraphe);

    std::unique_ptr<IJaugeJointure> piJauge;
    if (!bSilencieux && !tabGroupes.empty() && tabGroupes.back().nGetNbFichiers() > 1)
        piJauge = TService<IFenetresJointures>::iGet().piOuvreJauge();
    if (piJauge)
        piJauge->SetNbGroupes(static_cast<int>(tabGroupes.size()));

    for (int i = 0; i < std::ssize(tabGroupes); ++i)
    {
        if (piJauge)
            piJauge->SetPosition(i);
        CombinePropositions(tabGroupes[i].CherchePropositions(bSilencieux, piJauge.get()));
    }
}

// The choice in the earlier groups varies fastest.
void CDetermineJointure::CombinePropositions(const CTTableau<CPropositionJointure>& tabDuGroupe)
{
    // Multiplying by an empty list would wipe out what the earlier groups gave.
    if (tabDuGroupe.empty())
        return;
    // One empty proposal to start from, so that the first group yields exactly its own proposals.
    if (m_tabPropositions.empty())
        m_tabPropositions.emplace_back();

    // Every start is paired with every continuation: A, B followed by x, y gives Ax, Bx, Ay, By.
    const CTTableau<CPropositionJointure> tabDebuts = std::exchange(m_tabPropositions, {});
    for (const CPropositionJointure& clSuite : tabDuGroupe)
    {
        for (const CPropositionJointure& clDebut : tabDebuts)
            m_tabPropositions.emplace_back(clDebut).AjouteLiaisons(clSuite);
    }
}
