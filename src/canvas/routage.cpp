/*
 * Finds the corners of a line between two attachments, using horizontal and vertical segments
 * only. tabCalculeRoute frames the work: AjouteEntreDegagements moves each end away from its box,
 * tries two elbows against the nearby boxes, and falls back on CRechercheRoute, which searches a
 * grid drawn from all of them. RetirePointsInutiles then cleans up the result. CObstacles holds
 * the boxes sorted by top edge, which keeps the elbow test cheap. Directions are passed around as
 * indexes into tabDirections.
 */
#include "canvas/routage.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <queue>

namespace
{

using Route = std::vector<gui::Point>;

// The straight run out of a box, before the first turn. Sideways it leaves room for a cardinality.
constexpr gui::Size clDegagement{30, 15};

constexpr int nMargeBoite = 8;   // kept between a line and a box that it passes
constexpr int nCoutVirage = 40;  // a turn is worth this much of a detour

// Up, right, down, left, with y growing downwards. The order matters: +1 is a turn to the right,
// +3 one to the left and +2 the way back.
constexpr std::array<gui::Point, 4> tabDirections{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

int nDirectionSortie(eZone eCote)
{
    switch (eCote)
    {
    case eZone::Haut:
        return 0;
    case eZone::Droite:
        return 1;
    case eZone::Gauche:
        return 3;
    // Bas, and also Aucune, leave downwards.
    default:
        return 2;
    }
}

int nOpposee(int nDirection)
{
    return (nDirection + 2) % 4;
}

gui::Point ptDegage(stAttache stBout)
{
    // From (100, 50) the right side leads to (130, 50) and the bottom to (100, 65).
    const gui::Point ptPas = tabDirections[nDirectionSortie(stBout.eCote)];
    return stBout.pt + gui::Point{ptPas.x * clDegagement.width, ptPas.y * clDegagement.height};
}

// Running along an edge is not crossing.
bool bTraverse(gui::Point ptA, gui::Point ptB, const gui::Rect& rBoite)
{
    const gui::Rect rSegment = gui::Rect::between(ptA, ptB);
    // The comparisons are strict, so a flat segment counts only when it is inside the box. For a
    // box from 10 to 50, a vertical segment at x = 10 is free and one at x = 11 crosses. A single
    // point given twice tests whether it lies strictly inside.
    return rSegment.left < rBoite.right && rSegment.right > rBoite.left && rSegment.top < rBoite.bottom &&
           rSegment.bottom > rBoite.top;
}

bool bEstLibre(std::span<const gui::Point> tabRoute, std::span<const gui::Rect> tabObstacles)
{
    for (std::size_t i = 1; i < tabRoute.size(); ++i)
        for (const gui::Rect& rObstacle : tabObstacles)
            if (bTraverse(tabRoute[i - 1], tabRoute[i], rObstacle))
                return false;
    return true;
}

// A box that stands right against one end cannot be avoided, and must not make the search fail.
std::vector<gui::Rect> tabObstaclesEvitables(std::span<const gui::Rect> tabBoites, gui::Point ptA, gui::Point ptB)
{
    std::vector<gui::Rect> tabObstacles;
    // Each box is tried with its margin, then bare, and left out if an end is inside both. An end
    // 5 away from a box lies within the margin of 8, so the bare box is kept.
    for (const gui::Rect& rBoite : tabBoites)
        for (const gui::Rect& rObstacle : {rBoite.inflated(nMargeBoite, nMargeBoite), rBoite})
            if (!bTraverse(ptA, ptA, rObstacle) && !bTraverse(ptB, ptB, rObstacle))
            {
                tabObstacles.push_back(rObstacle);
                break;
            }
    return tabObstacles;
}

// In place: the points kept are never ahead of the one read.
void RetirePointsInutiles(Route& tabRoute)
{
    std::size_t nGardes = 0;
    for (std::size_t i = 0; i < tabRoute.size(); ++i)
    {
        const gui::Point pt = tabRoute[i];
        // Drops the middle of three points on one horizontal or vertical, and repeats because that
        // may line up the points before it. A run that doubles back shrinks too: x = 0, 10, 5 on
        // one row becomes 0, 5.
        while (nGardes >= 2)
        {
            const gui::Point ptAvant = tabRoute[nGardes - 2];
            const gui::Point ptCoin = tabRoute[nGardes - 1];
            if (!(ptAvant.x == ptCoin.x && ptCoin.x == pt.x) && !(ptAvant.y == ptCoin.y && ptCoin.y == pt.y))
                break;
            --nGardes;
        }
        // Skips a point equal to the last one kept, such as the repeats that tabRemonte gives at
        // each turn.
        if (nGardes == 0 || tabRoute[nGardes - 1] != pt)
            tabRoute[nGardes++] = pt;
    }
    tabRoute.resize(nGardes);
}

// The cheapest way over the grid that the edges of the obstacles draw.
class CRechercheRoute
{
public:
    // Both ends give the grid a column and a row, so that each of them is a node.
    CRechercheRoute(gui::Point ptDepart, gui::Point ptArrivee, std::span<const gui::Rect> tabObstacles)
        : m_tabX{ptDepart.x, ptArrivee.x}, m_tabY{ptDepart.y, ptArrivee.y}, m_ptDepart(ptDepart), m_ptArrivee(ptArrivee)
    {
        for (const gui::Rect& r : tabObstacles)
        {
            m_tabX.insert(m_tabX.end(), {r.left, r.right});
            m_tabY.insert(m_tabY.end(), {r.top, r.bottom});
        }
        // Must come before Ferme, whose ranks are found by binary search in the sorted lists.
        Ordonne(m_tabX);
        Ordonne(m_tabY);
        m_tabSortiesFermees.resize(m_tabX.size() * m_tabY.size());
        for (const gui::Rect& r : tabObstacles)
            Ferme(r);
    }

    // Empty when there is no way.
    Route tabCherche(int nDirectionDepart, int nDirectionArrivee)
    {
        m_tabEtats.assign(m_tabSortiesFermees.size() * 4, {});
        // The predecessor -1 marks the start and ends the walk in tabRemonte.
        Atteint(nNoeud(m_ptDepart) * 4 + nDirectionDepart, 0, -1);
        while (!m_clFile.empty())
        {
            const int nEtat = m_clFile.top().second;
            m_clFile.pop();
            // The first time this state leaves the queue its cost is the lowest, because the
            // distance added to the estimate never exceeds what remains. The direction must match
            // as well, so that the line enters the box squarely.
            if (nEtat == nNoeud(m_ptArrivee) * 4 + nDirectionArrivee)
                return tabRemonte(nEtat);
            Explore(nEtat);
        }
        return {};
    }

private:
    // A state is a node of the grid and the direction faced there.
    struct stEtat
    {
        int nCout = std::numeric_limits<int>::max();
        int nPrecedent = -1;
    };
    using Candidat = std::pair<int, int>;  // estimated total cost, state

    static void Ordonne(std::vector<int>& tab)
    {
        std::sort(tab.begin(), tab.end());
        // Edges at the same coordinate share one column or row, so each value has a single rank.
        tab.erase(std::unique(tab.begin(), tab.end()), tab.end());
    }
    static int nRang(const std::vector<int>& tab, int nValeur)
    {
        // Gives the true rank only for a value that is in the list.
        return static_cast<int>(std::lower_bound(tab.begin(), tab.end(), nValeur) - tab.begin());
    }
    static int nDistance(gui::Point ptA, gui::Point ptB) { return std::abs(ptA.x - ptB.x) + std::abs(ptA.y - ptB.y); }

    int nColonnes() const { return static_cast<int>(m_tabX.size()); }
    int nLignes() const { return static_cast<int>(m_tabY.size()); }
    int nNoeud(gui::Point pt) const { return nRang(m_tabY, pt.y) * nColonnes() + nRang(m_tabX, pt.x); }
    gui::Point ptDe(int nNumero) const { return {m_tabX[nNumero % nColonnes()], m_tabY[nNumero / nColonnes()]}; }

    void Ferme(const gui::Rect& r)
    {
        // Works in ranks instead of coordinates, so that one step to a neighbour has length 1. For
        // an obstacle over ranks 1 to 3, the step right from (1, 2) goes inside and is closed,
        // while the one from (1, 1) follows the top edge and stays open.
        const gui::Rect rCases{nRang(m_tabX, r.left), nRang(m_tabY, r.top), nRang(m_tabX, r.right),
                               nRang(m_tabY, r.bottom)};
        for (int y = rCases.top; y <= rCases.bottom; ++y)
            for (int x = rCases.left; x <= rCases.right; ++x)
                for (int nDirection = 0; nDirection < 4; ++nDirection)
                    if (bTraverse({x, y}, gui::Point{x, y} + tabDirections[nDirection], rCases))
                        m_tabSortiesFermees[y * nColonnes() + x][nDirection] = true;
    }

    void Atteint(int nEtat, int nCout, int nPrecedent)
    {
        // Only a strictly lower cost is taken, which is what stops turning on the spot from going
        // on for ever.
        if (nCout >= m_tabEtats[nEtat].nCout)
            return;
        m_tabEtats[nEtat] = {nCout, nPrecedent};
        m_clFile.emplace(nCout + nDistance(ptDe(nEtat / 4), m_ptArrivee), nEtat);
    }

    void Explore(int nEtat)
    {
        const int nNumero = nEtat / 4;
        const int nDirection = nEtat % 4;
        const int nCout = m_tabEtats[nEtat].nCout;
        // A turn stays on its node and costs 40, so turning back costs 80. Both turns are offered
        // even when the way ahead is closed.
        Atteint(nNumero * 4 + (nDirection + 1) % 4, nCout + nCoutVirage, nEtat);
        Atteint(nNumero * 4 + (nDirection + 3) % 4, nCout + nCoutVirage, nEtat);

        const gui::Point ptCase = gui::Point{nNumero % nColonnes(), nNumero / nColonnes()} + tabDirections[nDirection];
        if (m_tabSortiesFermees[nNumero][nDirection] || !gui::Rect{0, 0, nColonnes(), nLignes()}.contains(ptCase))
            return;
        const int nVoisin = ptCase.y * nColonnes() + ptCase.x;
        Atteint(nVoisin * 4 + nDirection, nCout + nDistance(ptDe(nNumero), ptDe(nVoisin)), nEtat);
    }

    Route tabRemonte(int nEtat) const
    {
        Route tabRoute;
        for (; nEtat >= 0; nEtat = m_tabEtats[nEtat].nPrecedent)
            tabRoute.push_back(ptDe(nEtat / 4));
        std::reverse(tabRoute.begin(), tabRoute.end());
        return tabRoute;
    }

    std::vector<int> m_tabX;
    std::vector<int> m_tabY;
    gui::Point m_ptDepart;
    gui::Point m_ptArrivee;
    std::vector<std::array<bool, 4>> m_tabSortiesFermees;
    std::vector<stEtat> m_tabEtats;
    // std::greater puts the lowest estimate on top.
    std::priority_queue<Candidat, std::vector<Candidat>, std::greater<>> m_clFile;
};

// Nearly every line of a diagram is an elbow: it runs straight on, then turns just before its end.
// Adds to the route the points from the clearance of one end to that of the other.
void AjouteEntreDegagements(Route& tabRoute, stAttache stDepart, stAttache stArrivee, const CObstacles& clBoites)
{
    const gui::Point ptA = ptDegage(stDepart);
    const gui::Point ptB = ptDegage(stArrivee);
    const int nDirection = nDirectionSortie(stDepart.eCote);
    const gui::Point ptPas = tabDirections[nDirection];
    // The late corner goes straight on to the level of the end. Leaving downwards from (100, 65)
    // towards (200, 150), it is (100, 150), and the early one is (200, 65).
    const gui::Point ptCoinTardif = ptPas.x == 0 ? gui::Point{ptA.x, ptB.y} : gui::Point{ptB.x, ptA.y};
    const gui::Point ptCoinPrecoce = ptA + ptB - ptCoinTardif;

    // An elbow keeps within the rectangle between its ends: the boxes out of it need not be looked at.
    const bool bVersLAvant = (ptB.x - stDepart.pt.x) * ptPas.x + (ptB.y - stDepart.pt.y) * ptPas.y >= 0;
    // When the end lies behind the start, an elbow would double back towards the box that the line
    // leaves, so the search decides.
    if (bVersLAvant)
    {
        // Widened by the margin, because a box just outside the rectangle can reach into it once
        // inflated.
        const gui::Rect rCoude = gui::Rect::between(ptA, ptB).inflated(nMargeBoite, nMargeBoite);
        const std::vector<gui::Rect> tabProches = tabObstaclesEvitables(clBoites.tabDans(rCoude), ptA, ptB);
        // The late corner comes first, as it puts the last run level with the end, where lines to
        // the same place can share it.
        for (const gui::Point ptCoin : {ptCoinTardif, ptCoinPrecoce})
            if (const std::array tabCoude{ptA, ptCoin, ptB}; bEstLibre(tabCoude, tabProches))
            {
                tabRoute.insert(tabRoute.end(), tabCoude.begin(), tabCoude.end());
                return;
            }
    }

    // A detour may leave the rectangle, so every box counts here.
    const std::vector<gui::Rect> tabObstacles = tabObstaclesEvitables(clBoites.tabTous(), ptA, ptB);
    // The line arrives against the exit direction of the end's side: a top side, which is left
    // upwards, is entered going down.
    const Route tabDetour =
        CRechercheRoute(ptA, ptB, tabObstacles).tabCherche(nDirection, nOpposee(nDirectionSortie(stArrivee.eCote)));
    if (tabDetour.empty())
        tabRoute.insert(tabRoute.end(), {ptA, ptCoinTardif, ptB});
    else
        tabRoute.insert(tabRoute.end(), tabDetour.begin(), tabDetour.end());
}

}  // namespace

CObstacles::CObstacles(std::vector<gui::Rect> tabBoites) : m_tabBoites(std::move(tabBoites))
{
    std::sort(m_tabBoites.begin(), m_tabBoites.end(),
              [](const gui::Rect& rA, const gui::Rect& rB) { return rA.top < rB.top; });
    // Tells tabDans how far above a zone a box may start and still reach it.
    for (const gui::Rect& rBoite : m_tabBoites)
        m_nHauteurMax = std::max(m_nHauteurMax, rBoite.height());
}

std::vector<gui::Rect> CObstacles::tabDans(const gui::Rect& rZone) const
{
    const auto ParHaut = [](const gui::Rect& rBoite, int y) { return rBoite.top < y; };
    const auto itFin = std::lower_bound(m_tabBoites.begin(), m_tabBoites.end(), rZone.bottom, ParHaut);
    std::vector<gui::Rect> tabProches;
    // For a zone from 300 to 400 and a tallest box of 120, only tops from 180 to 399 are looked
    // at. The exact test then decides for each.
    for (auto it = std::lower_bound(m_tabBoites.begin(), itFin, rZone.top - m_nHauteurMax, ParHaut); it != itFin; ++it)
        if (bTraverse(rZone.topLeft(), rZone.bottomRight(), *it))
            tabProches.push_back(*it);
    return tabProches;
}

std::vector<gui::Point> tabCalculeRoute(stAttache stDepart, stAttache stArrivee, std::span<const gui::Rect> tabBoites)
{
    // Sorts the boxes again at each call; to route several lines among the same boxes, build one
    // CObstacles and use the other overload.
    return tabCalculeRoute(stDepart, stArrivee, CObstacles({tabBoites.begin(), tabBoites.end()}));
}

std::vector<gui::Point> tabCalculeRoute(stAttache stDepart, stAttache stArrivee, const CObstacles& clBoites)
{
    // Most routes are an elbow: both ends and three points between them.
    Route tabRoute;
    tabRoute.reserve(5);
    tabRoute.push_back(stDepart.pt);
    AjouteEntreDegagements(tabRoute, stDepart, stArrivee, clBoites);
    tabRoute.push_back(stArrivee.pt);
    // Comes last, because a clearance point often lies on one straight run with the end and the
    // corner beside it.
    RetirePointsInutiles(tabRoute);
    return tabRoute;
}
