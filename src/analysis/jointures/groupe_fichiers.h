#pragma once

#include "analysis/jointures/proposition.h"

#include <set>

// Shows a search in progress and lets the user stop it. It leaves the screen when destroyed.
class IJaugeJointure
{
public:
    virtual ~IJaugeJointure() = default;

    virtual void SetNbGroupes(int nNombre) = 0;
    virtual void SetPosition(int nGroupe) = 0;  // from 0
    virtual void AvanceJauge() = 0;
    virtual void AjouteProposition() = 0;
    virtual bool bArretDemande() const = 0;
};

// Files that chains of links connect, and the search for the fewest links that reach them all.
//
// The search walks from the file with the fewest links. At each step it takes a link to a new file, and either moves
// on to that file or stays where it is, the link being then a leg of its path. It is exponential in the number of
// links, hence the bounds, none of which changes the proposals or their order.
class CGroupeFichiers
{
public:
    CGroupeFichiers(const CGlobalLiaison& clGraphe, std::vector<int> tabFichiers);

    int nGetNbFichiers() const { return static_cast<int>(m_tabFichiers.size()); }

    // Unless bSilencieux, the user is offered a wider search when it finds nothing. The gauge may be null.
    CTTableau<CPropositionJointure> CherchePropositions(bool bSilencieux, IJaugeJointure* piJauge);

private:
    bool bChercheDepuis(int nLiaisonsMin, int nLiaisonsMax);
    void Explore(int nFichier, int nRestantes, std::size_t nPremierePatte);
    int nLiaisonsNecessaires(int nFichier) const;
    void EnregistreProposition();
    bool bEstArretee() const { return m_piJauge && m_piJauge->bArretDemande(); }

    const CGlobalLiaison& m_clGraphe;
    std::vector<int> m_tabFichiers;
    IJaugeJointure* m_piJauge = nullptr;

    std::vector<CGlobalLiaison::stParcours> m_tabParcours;  // from each file of the group, as far as needed yet
    std::vector<bool> m_tabDuGroupe;                        // these two by file of the graph
    std::vector<bool> m_tabVisites;
    std::vector<int> m_tabChemin;
    std::set<std::set<int>> m_clDejaProposes;
    CTTableau<CPropositionJointure> m_tabPropositions;
};
