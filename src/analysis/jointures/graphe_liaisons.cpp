/*
 * Stores the links of an analysis as an adjacency list and lets a query change its own view of
 * them. The loaded graph is shared and constant; a query's graph layers copied entries and
 * appended ones over it, and each lookup tries that layer first. Links are found, added and
 * removed through the arcs of the files at their two ends, and aliases are applied with those same
 * operations. Distances come from a breadth-first walk that can be paused and taken further,
 * provided the graph does not change in between.
 */
#include "analysis/jointures/graphe_liaisons.h"

#include "contract/analyse.h"

#include <algorithm>
#include <mutex>

namespace
{

// The graphs of the analyses read last, by the number of their reading.
class CGraphesLus
{
public:
    // The lock is held while the graph loads, so two threads asking for the same reading load it
    // once and the second waits. The shared pointer keeps a graph alive for its users after it has
    // left this list.
    std::shared_ptr<const CGlobalLiaison> pclGraphe(const IAnalyse& iAnalyse)
    {
        const std::uint64_t nLecture = iAnalyse.nGetLecture();
        const std::scoped_lock clVerrou(m_clVerrou);
        const auto it = std::ranges::find(m_tabGraphes, nLecture, &stGraphe::nLecture);
        if (it != m_tabGraphes.end())
        {
            // The list runs from most to least recently used. A hit on C in A, B, C, D gives C, A,
            // B, D, so D stays the next to go.
            std::rotate(m_tabGraphes.begin(), it, it + 1);
            return m_tabGraphes.front().pclGraphe;
        }

        // Default construction matters: the constructor that takes an analysis would call back
        // into this method and lock the mutex a second time.
        auto pclGraphe = std::make_shared<CGlobalLiaison>();
        pclGraphe->ChargeAnalyse(iAnalyse);
        if (m_tabGraphes.size() == nGardes)
            m_tabGraphes.pop_back();
        m_tabGraphes.insert(m_tabGraphes.begin(), {nLecture, pclGraphe});
        return pclGraphe;
    }

private:
    static constexpr std::size_t nGardes = 4;

    struct stGraphe
    {
        std::uint64_t nLecture;
        std::shared_ptr<const CGlobalLiaison> pclGraphe;
    };

    std::mutex m_clVerrou;
    std::vector<stGraphe> m_tabGraphes;
};

// Built on first use, which C++ makes thread-safe, then shared by the whole program.
CGraphesLus& clGraphesLus()
{
    static CGraphesLus s_clGraphes;
    return s_clGraphes;
}

}  // namespace

CGlobalLiaison::CGlobalLiaison(const IAnalyse& iAnalyse) : m_pclBase(clGraphesLus().pclGraphe(iAnalyse))
{
    // These counts split the index range. With 10 files in the base, index 9 is read from it and
    // index 10 is the first entry of m_tabFichiers.
    m_nFichiersBase = m_pclBase->nGetNbFichiers();
    m_nLiaisonsBase = m_pclBase->nGetNbLiaisons();
}

void CGlobalLiaison::ChargeAnalyse(const IAnalyse& iAnalyse)
{
    for (int i = 0; i < iAnalyse.nGetNbLiaisons(); ++i)
    {
        if (const stLiaison* pstLiaison = iAnalyse.pclGetLiaison(i))
        {
            const auto& [stPremiere, stSeconde] = *pstLiaison;
            AjouteLiaison({stPremiere.sFichier, stPremiere.sRubrique, stSeconde.sFichier, stSeconde.sRubrique});
        }
    }
}

const CReqFichier& CGlobalLiaison::clGetFichier(int nFichier) const
{
    // Without a base the count is 0, so a valid index always returns here and the null m_pclBase
    // is never followed.
    if (nFichier >= m_nFichiersBase)
        return m_tabFichiers[nFichier - m_nFichiersBase];
    const auto it = m_tabFichiersChanges.find(nFichier);
    return it != m_tabFichiersChanges.end() ? it->second : m_pclBase->clGetFichier(nFichier);
}

const CReqLiaison& CGlobalLiaison::clGetLiaison(int nLiaison) const
{
    if (nLiaison >= m_nLiaisonsBase)
        return m_tabLiaisons[nLiaison - m_nLiaisonsBase];
    const auto it = m_tabLiaisonsChangees.find(nLiaison);
    return it != m_tabLiaisonsChangees.end() ? it->second : m_pclBase->clGetLiaison(nLiaison);
}

CReqFichier& CGlobalLiaison::clModifieFichier(int nFichier)
{
    if (nFichier >= m_nFichiersBase)
        return m_tabFichiers[nFichier - m_nFichiersBase];
    // Copies the shared entry on the first change only; later calls get the same copy back, with
    // its earlier changes.
    return m_tabFichiersChanges.try_emplace(nFichier, m_pclBase->clGetFichier(nFichier)).first->second;
}

CReqLiaison& CGlobalLiaison::clModifieLiaison(int nLiaison)
{
    if (nLiaison >= m_nLiaisonsBase)
        return m_tabLiaisons[nLiaison - m_nLiaisonsBase];
    return m_tabLiaisonsChangees.try_emplace(nLiaison, m_pclBase->clGetLiaison(nLiaison)).first->second;
}

int CGlobalLiaison::nChercheFichier(TextView sNom) const
{
    // A stored -1 is returned as it is: it hides a name that the base still knows.
    if (const auto it = m_clIndices.find(sNom); it != m_clIndices.end())
        return it->second;
    return m_pclBase ? m_pclBase->nChercheFichier(sNom) : -1;
}

int CGlobalLiaison::nGetFichier(TextView sNom)
{
    if (const int nFichier = nChercheFichier(sNom); nFichier >= 0)
        return nFichier;
    const int nFichier = nGetNbFichiers();
    m_tabFichiers.push_back({sNom, {}});
    // Assigns as well as inserts, because a renamed file may have left -1 under this name. The
    // name then gets a new index and starts with no links.
    m_clIndices.insert_or_assign(CTString(sNom), nFichier);
    return nFichier;
}

int CGlobalLiaison::nChercheLiaison(const CReqLiaison& clLiaison) const
{
    const int nFichier1 = nChercheFichier(clLiaison.sFichier1);
    const int nFichier2 = nChercheFichier(clLiaison.sFichier2);
    if (nFichier1 < 0 || nFichier2 < 0)
        return -1;

    // One end is enough, since each link is listed by both its files. Going through arcs also
    // skips removed links, which keep their slot in the table.
    for (const CReqFichier::stArc& stArc : clGetFichier(nFichier2).tabArcs)
    {
        if (stArc.nVoisin == nFichier1 && clGetLiaison(stArc.nLiaison).bCorrespond(clLiaison))
            return stArc.nLiaison;
    }
    return -1;
}

void CGlobalLiaison::AjouteLiaison(CReqLiaison clLiaison)
{
    if (nChercheLiaison(clLiaison) >= 0)
        return;

    // The index is taken before the link is appended, so it is the slot that the push below fills.
    // Both files are created before any arc is written.
    const int nLiaison = nGetNbLiaisons();
    const int nFichier1 = nGetFichier(clLiaison.sFichier1);
    const int nFichier2 = nGetFichier(clLiaison.sFichier2);
    clModifieFichier(nFichier1).tabArcs.push_back({nLiaison, nFichier2});
    clModifieFichier(nFichier2).tabArcs.push_back({nLiaison, nFichier1});
    m_tabLiaisons.push_back(std::move(clLiaison));
}

void CGlobalLiaison::RetireLiaison(const CReqLiaison& clLiaison)
{
    const int nLiaison = nChercheLiaison(clLiaison);
    if (nLiaison < 0)
        return;
    for (const int nFichier : {nChercheFichier(clLiaison.sFichier1), nChercheFichier(clLiaison.sFichier2)})
        std::erase_if(clModifieFichier(nFichier).tabArcs,
                      [nLiaison](const auto& stArc) { return stArc.nLiaison == nLiaison; });
}

void CGlobalLiaison::RetireLiaisonsDe(TextView sFichier)
{
    const int nFichier = nChercheFichier(sFichier);
    // The list is fetched again on each pass because the first removal may replace the base's
    // entry with a copy. A link of the file with itself loses both its arcs at once.
    while (nFichier >= 0 && !clGetFichier(nFichier).tabArcs.empty())
    {
        const CReqLiaison clLiaison = clGetLiaison(clGetFichier(nFichier).tabArcs.back().nLiaison);
        RetireLiaison(clLiaison);
    }
}

void CGlobalLiaison::DupliquePourAlias(TextView sFichier, TextView sAlias)
{
    const int nFichier = nChercheFichier(sFichier);
    if (nFichier < 0)
        return;

    // A copy: a link of the file with itself adds to the very list being walked. Such a link joins the alias to the
    // file both ways, as either of the two may be the row that the other points to.
    const std::vector<CReqFichier::stArc> tabArcs = clGetFichier(nFichier).tabArcs;
    for (const CReqFichier::stArc& stArc : tabArcs)
    {
        // Copied, since AjouteLiaison may grow the table that holds the link. A link F.a to F.b
        // yields A.a to F.b and F.a to A.b; its second arc yields them again, and AjouteLiaison
        // ignores the repeats.
        const auto [sFichier1, sRubrique1, sFichier2, sRubrique2] = clGetLiaison(stArc.nLiaison);
        if (sFichier1 == sFichier)
            AjouteLiaison({CTString(sAlias), sRubrique1, sFichier2, sRubrique2});
        if (sFichier2 == sFichier)
            AjouteLiaison({sFichier1, sRubrique1, CTString(sAlias), sRubrique2});
    }
}

void CGlobalLiaison::RenommePourAlias(TextView sFichier, TextView sAlias)
{
    const int nFichier = nChercheFichier(sFichier);
    if (nFichier < 0)
        return;

    CReqFichier& clFichier = clModifieFichier(nFichier);
    for (const CReqFichier::stArc& stArc : clFichier.tabArcs)
    {
        CReqLiaison& clLiaison = clModifieLiaison(stArc.nLiaison);
        for (CTString* psNom : {&clLiaison.sFichier1, &clLiaison.sFichier2})
        {
            if (*psNom == clFichier.sNom)
                *psNom = sAlias;
        }
    }
    // The name leaves, even where the analysis's graph still has it.
    if (m_pclBase && m_pclBase->nChercheFichier(clFichier.sNom) >= 0)
        m_clIndices.insert_or_assign(clFichier.sNom, -1);
    else
        m_clIndices.erase(clFichier.sNom);
    // Changed only now: the loop and the index update above both need the old name. The file keeps
    // its index, so its neighbours' arcs remain valid.
    clFichier.sNom = sAlias;
    m_clIndices.insert_or_assign(CTString(sAlias), nFichier);
}

std::vector<int> CGlobalLiaison::tabDistancesDepuis(int nFichier, int nLimite, std::span<const int> tabCibles) const
{
    stParcours stParcours = stCommenceParcours(nFichier);
    EtendParcours(stParcours, nLimite, tabCibles);
    return std::move(stParcours.tabDistances);
}

CGlobalLiaison::stParcours CGlobalLiaison::stCommenceParcours(int nFichier) const
{
    stParcours stParcours{std::vector<int>(nGetNbFichiers(), nInaccessible), {nFichier}};
    stParcours.tabDistances[nFichier] = 0;
    return stParcours;
}

void CGlobalLiaison::EtendParcours(stParcours& stParcours, int nLimite, std::span<const int> tabCibles) const
{
    auto& [tabDistances, tabAtteints, nSuivant] = stParcours;
    const auto bCiblesAtteintes = [&]
    {
        // The empty case is tested apart because all_of is true for an empty list, which would end
        // a walk without targets before it began.
        return !tabCibles.empty() && std::ranges::all_of(tabCibles, [&](int nCible)
                                                         { return stParcours.tabDistances[nCible] != nInaccessible; });
    };
    if (bCiblesAtteintes())
        return;
    // Files are reached in order of distance, so the first one at the limit ends the walk. With a
    // limit of 2, files at distances 0 and 1 are expanded, while those at 2 are recorded and wait
    // for a later call.
    for (; nSuivant < tabAtteints.size() && tabDistances[tabAtteints[nSuivant]] < nLimite; ++nSuivant)
    {
        const int nCourant = tabAtteints[nSuivant];
        for (const CReqFichier::stArc& stArc : clGetFichier(nCourant).tabArcs)
        {
            if (tabDistances[stArc.nVoisin] != nInaccessible)
                continue;
            tabDistances[stArc.nVoisin] = tabDistances[nCourant] + 1;
            tabAtteints.push_back(stArc.nVoisin);
            // Taken further, the walk follows this file's links again: those already followed lead nowhere new.
            if (std::ranges::find(tabCibles, stArc.nVoisin) != tabCibles.end() && bCiblesAtteintes())
                return;
        }
    }
}
