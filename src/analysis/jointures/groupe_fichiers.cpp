#include "analysis/jointures/groupe_fichiers.h"

#include "lib/messages.h"
#include "textes/determination_jointures.h"

namespace
{

// How many more links than files the first search may use, and how many each further search adds.
constexpr int nLiaisonsEnPlus = 4;
constexpr int nElargissement = 5;

bool bVeutElargir()
{
    return gui::messageBox({sChargeChaine(eTexte::QuestionPoursuivreRechercheJointures), gui::Buttons::YesNo,
                            gui::Severity::Question, gui::Answer::No}) == gui::Answer::Yes;
}

}  // namespace

CGroupeFichiers::CGroupeFichiers(const CGlobalLiaison& clGraphe, std::vector<int> tabFichiers)
    : m_clGraphe(clGraphe), m_tabFichiers(std::move(tabFichiers)), m_tabDuGroupe(clGraphe.nGetNbFichiers()),
      m_tabVisites(clGraphe.nGetNbFichiers())
{
    std::stable_sort(m_tabFichiers.begin(), m_tabFichiers.end(),
                     [&](int nA, int nB)
                     { return clGraphe.clGetFichier(nA).tabArcs.size() < clGraphe.clGetFichier(nB).tabArcs.size(); });
    for (const int nFichier : m_tabFichiers)
        m_tabDuGroupe[nFichier] = true;
}

CTTableau<CPropositionJointure> CGroupeFichiers::CherchePropositions(bool bSilencieux, IJaugeJointure* piJauge)
{
    if (nGetNbFichiers() == 1)
    {
        CPropositionJointure clSansJointure;
        clSansJointure.AjouteLiaison({m_clGraphe.clGetFichier(m_tabFichiers.front()).sNom});
        return {clSansJointure};
    }

    m_piJauge = piJauge;
    m_tabVisites[m_tabFichiers.front()] = true;
    int nLiaisonsMin = nGetNbFichiers() - 1;
    int nLiaisonsMax = nGetNbFichiers() + nLiaisonsEnPlus;
    while (!bChercheDepuis(nLiaisonsMin, nLiaisonsMax) && !bSilencieux && !bEstArretee() && bVeutElargir())
    {
        nLiaisonsMin = nLiaisonsMax + 1;
        nLiaisonsMax += nElargissement;
    }
    return m_tabPropositions;
}

// The first number of links that finds anything ends the search, so all the proposals are equally short.
bool CGroupeFichiers::bChercheDepuis(int nLiaisonsMin, int nLiaisonsMax)
{
    for (int nLiaisons = nLiaisonsMin; nLiaisons <= nLiaisonsMax && m_tabPropositions.empty(); ++nLiaisons)
    {
        // No path of n links goes farther than n from any file of the group: no longer distance decides anything.
        if (m_tabParcours.empty())
            for (const int nFichier : m_tabFichiers)
                m_tabParcours.push_back(m_clGraphe.stCommenceParcours(nFichier));
        for (CGlobalLiaison::stParcours& stParcours : m_tabParcours)
            m_clGraphe.EtendParcours(stParcours, nLiaisons);
        Explore(m_tabFichiers.front(), nLiaisons, 0);
    }
    return !m_tabPropositions.empty();
}

// At least: enough to reach the farthest file still missing, and enough to reach the nearest and then one for each.
int CGroupeFichiers::nLiaisonsNecessaires(int nFichier) const
{
    int nManquants = 0;
    int nPlusProche = CGlobalLiaison::nInaccessible;
    int nPlusLoin = 0;
    for (std::size_t i = 0; i < m_tabFichiers.size(); ++i)
    {
        if (m_tabVisites[m_tabFichiers[i]])
            continue;
        ++nManquants;
        nPlusProche = std::min(nPlusProche, m_tabParcours[i].tabDistances[nFichier]);
        nPlusLoin = std::max(nPlusLoin, m_tabParcours[i].tabDistances[nFichier]);
    }
    return nManquants == 0 ? 0 : std::max(nPlusLoin, nPlusProche + nManquants - 1);
}

// Legs are taken in the file's order of links, from nPremierePatte: any other order gives the same proposal again.
void CGroupeFichiers::Explore(int nFichier, int nRestantes, std::size_t nPremierePatte)
{
    if (m_piJauge)
        m_piJauge->AvanceJauge();
    if (nLiaisonsNecessaires(nFichier) > nRestantes)
        return;
    if (nRestantes == 0)
    {
        EnregistreProposition();
        return;
    }

    const std::vector<CReqFichier::stArc>& tabArcs = m_clGraphe.clGetFichier(nFichier).tabArcs;
    for (std::size_t i = 0; i < tabArcs.size() && !bEstArretee(); ++i)
    {
        const auto [nLiaison, nVoisin] = tabArcs[i];
        if (m_tabVisites[nVoisin])
            continue;

        m_tabVisites[nVoisin] = true;
        m_tabChemin.push_back(nLiaison);
        Explore(nVoisin, nRestantes - 1, 0);
        // A leg to a file outside the group would only lengthen a proposal that a shorter search has found.
        if (m_tabDuGroupe[nVoisin] && i >= nPremierePatte)
            Explore(nFichier, nRestantes - 1, i + 1);
        m_tabChemin.pop_back();
        m_tabVisites[nVoisin] = false;

        // Nothing else leads to that file, so no path that passes it by can be complete.
        if (m_tabDuGroupe[nVoisin] && m_clGraphe.clGetFichier(nVoisin).tabArcs.size() == 1)
            return;
    }
}

void CGroupeFichiers::EnregistreProposition()
{
    if (!m_clDejaProposes.emplace(m_tabChemin.begin(), m_tabChemin.end()).second)
        return;

    CPropositionJointure& clProposition = m_tabPropositions.emplace_back();
    for (const int nLiaison : m_tabChemin)
        clProposition.AjouteLiaison(m_clGraphe.clGetLiaison(nLiaison));
    if (m_piJauge)
        m_piJauge->AjouteProposition();
}
