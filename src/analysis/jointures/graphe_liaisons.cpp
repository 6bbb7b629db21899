#include "analysis/jointures/graphe_liaisons.h"

#include "contract/analyse.h"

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

int CGlobalLiaison::nChercheFichier(TextView sNom) const
{
    const auto it = m_clIndices.find(sNom);
    return it == m_clIndices.end() ? -1 : it->second;
}

int CGlobalLiaison::nGetFichier(TextView sNom)
{
    const auto [it, bNouveau] = m_clIndices.try_emplace(sNom, nGetNbFichiers());
    if (bNouveau)
        m_tabFichiers.push_back({sNom, {}});
    return it->second;
}

int CGlobalLiaison::nChercheLiaison(const CReqLiaison& clLiaison) const
{
    const int nFichier1 = nChercheFichier(clLiaison.sFichier1);
    const int nFichier2 = nChercheFichier(clLiaison.sFichier2);
    if (nFichier1 < 0 || nFichier2 < 0)
        return -1;

    for (const CReqFichier::stArc& stArc : m_tabFichiers[nFichier2].tabArcs)
    {
        if (stArc.nVoisin == nFichier1 && m_tabLiaisons[stArc.nLiaison].bCorrespond(clLiaison))
            return stArc.nLiaison;
    }
    return -1;
}

void CGlobalLiaison::AjouteLiaison(CReqLiaison clLiaison)
{
    if (nChercheLiaison(clLiaison) >= 0)
        return;

    const int nLiaison = std::ssize(m_tabLiaisons);
    const int nFichier1 = nGetFichier(clLiaison.sFichier1);
    const int nFichier2 = nGetFichier(clLiaison.sFichier2);
    m_tabFichiers[nFichier1].tabArcs.push_back({nLiaison, nFichier2});
    m_tabFichiers[nFichier2].tabArcs.push_back({nLiaison, nFichier1});
    m_tabLiaisons.push_back(std::move(clLiaison));
}

void CGlobalLiaison::RetireLiaison(const CReqLiaison& clLiaison)
{
    const int nLiaison = nChercheLiaison(clLiaison);
    if (nLiaison < 0)
        return;
    for (const int nFichier : {nChercheFichier(clLiaison.sFichier1), nChercheFichier(clLiaison.sFichier2)})
        std::erase_if(m_tabFichiers[nFichier].tabArcs,
                      [nLiaison](const auto& stArc) { return stArc.nLiaison == nLiaison; });
}

void CGlobalLiaison::RetireLiaisonsDe(TextView sFichier)
{
    const int nFichier = nChercheFichier(sFichier);
    while (nFichier >= 0 && !m_tabFichiers[nFichier].tabArcs.empty())
        RetireLiaison(m_tabLiaisons[m_tabFichiers[nFichier].tabArcs.back().nLiaison]);
}

void CGlobalLiaison::DupliquePourAlias(TextView sFichier, TextView sAlias)
{
    const int nFichier = nChercheFichier(sFichier);
    if (nFichier < 0)
        return;

    // A copy: a link of the file with itself adds to the very list being walked.
    const std::vector<CReqFichier::stArc> tabArcs = m_tabFichiers[nFichier].tabArcs;
    for (const CReqFichier::stArc& stArc : tabArcs)
    {
        CReqLiaison clCopie = m_tabLiaisons[stArc.nLiaison];
        (clCopie.sFichier1 == sFichier ? clCopie.sFichier1 : clCopie.sFichier2) = sAlias;
        AjouteLiaison(std::move(clCopie));
    }
}

void CGlobalLiaison::RenommePourAlias(TextView sFichier, TextView sAlias)
{
    const int nFichier = nChercheFichier(sFichier);
    if (nFichier < 0)
        return;

    CReqFichier& clFichier = m_tabFichiers[nFichier];
    for (const CReqFichier::stArc& stArc : clFichier.tabArcs)
    {
        CReqLiaison& clLiaison = m_tabLiaisons[stArc.nLiaison];
        for (CTString* psNom : {&clLiaison.sFichier1, &clLiaison.sFichier2})
        {
            if (*psNom == clFichier.sNom)
                *psNom = sAlias;
        }
    }
    m_clIndices.erase(clFichier.sNom);
    clFichier.sNom = sAlias;
    m_clIndices[sAlias] = nFichier;
}

std::vector<int> CGlobalLiaison::tabDistancesDepuis(int nFichier) const
{
    std::vector<int> tabDistances(m_tabFichiers.size(), nInaccessible);
    std::vector<int> tabAtteints{nFichier};
    tabDistances[nFichier] = 0;
    for (std::size_t i = 0; i < tabAtteints.size(); ++i)
    {
        const int nCourant = tabAtteints[i];
        for (const CReqFichier::stArc& stArc : m_tabFichiers[nCourant].tabArcs)
        {
            if (tabDistances[stArc.nVoisin] == nInaccessible)
            {
                tabDistances[stArc.nVoisin] = tabDistances[nCourant] + 1;
                tabAtteints.push_back(stArc.nVoisin);
            }
        }
    }
    return tabDistances;
}
