// The layout of a condition tree on a grid: AND stacks its children, OR sets them side by side under a box of its own.

#include "model/conditions/condition_base.h"

// Works in three passes whose order matters: widths and heights are computed from the leaves up
// and stored in each node's cell, then positions are handed out from the root down using those
// sizes. Placing a node before its sizes are known would read stale values.
class CDispositionConditions
{
public:
    // Sets the position alone and leaves the stored width and height untouched, which is why it
    // also serves for the reserve.
    static void Pose(CNoeudCondition& clNoeud, int nColonne, int nLigne)
    {
        clNoeud.m_stCellule.nColonne = nColonne;
        clNoeud.m_stCellule.nLigne = nLigne;
    }

    static void DisposeArbre(CNoeudCondition& clRacine, int nLigne)
    {
        nCalculeLargeur(clRacine);
        nCalculeHauteur(clRacine);
        // Columns are counted from 1: a root with one column to its left is put in column 2.
        Place(clRacine, nColonnesAGauche(clRacine) + 1, nLigne);
    }

private:
    static int nLargeur(const CNoeudCondition* pclNoeud) { return pclNoeud->m_stCellule.nLargeur; }

    // An OR box needs a column of its own when no child stands in the middle.
    static int nCalculeLargeur(CNoeudCondition& clNoeud)
    {
        const bool bOu = clNoeud.nGetOperateur() == eOperateurNoeud::Ou;
        // Two leaves under an OR take 1 + 1 + 1 = 3 columns, the box standing between them; three
        // leaves also take 3, as the box stands above the middle one. An AND is as wide as its
        // widest child.
        int nColonnes = bOu && clNoeud.m_tabFils.size() % 2 == 0 ? 1 : 0;
        for (CNoeudCondition* pclFils : clNoeud.m_tabFils)
        {
            const int nFils = nCalculeLargeur(*pclFils);
            nColonnes = bOu ? nColonnes + nFils : std::max(nColonnes, nFils);
        }
        return clNoeud.m_stCellule.nLargeur = std::max(nColonnes, 1);
    }

    // It always has a row of its own.
    static int nCalculeHauteur(CNoeudCondition& clNoeud)
    {
        const bool bOu = clNoeud.nGetOperateur() == eOperateurNoeud::Ou;
        int nLignes = 0;
        for (CNoeudCondition* pclFils : clNoeud.m_tabFils)
        {
            const int nFils = nCalculeHauteur(*pclFils);
            // The children of an OR begin one row below its box, so two leaves under an OR need 2
            // rows. An AND has no row of its own: that OR followed by a leaf needs 2 + 1 = 3.
            nLignes = bOu ? std::max(nLignes, nFils + 1) : nLignes + nFils;
        }
        return clNoeud.m_stCellule.nHauteur = std::max(nLignes, 1);
    }

    // How many columns of the subtree lie left of the node's own.
    static int nColonnesAGauche(const CNoeudCondition& clNoeud)
    {
        // A node that is not an OR stands in the middle of its width, the left one of the two when
        // the width is even: 4 columns leave (4 - 1) / 2 = 1 on its left.
        if (clNoeud.nGetOperateur() != eOperateurNoeud::Ou)
            return (nLargeur(&clNoeud) - 1) / 2;

        const TListe<CNoeudCondition>& tabFils = clNoeud.m_tabFils;
        const std::size_t nMilieu = tabFils.size() / 2;
        // With children 1, 3 and 1 wide, the box stands over the middle child: (3 - 1) / 2 = 1
        // column within it plus 1 for the first child make 2. With an even number, everything in
        // the first half lies to the left.
        int nColonnes = tabFils.size() % 2 == 0 ? 0 : (nLargeur(tabFils[nMilieu]) - 1) / 2;
        for (std::size_t nFils = 0; nFils < nMilieu; ++nFils)
            nColonnes += nLargeur(tabFils[nFils]);
        return nColonnes;
    }

    // The children of an AND stay in its column, each starting where the previous one ends. The
    // first shares the cell of the AND itself, which causes no clash because an AND has no box.
    static void Place(CNoeudCondition& clNoeud, int nColonne, int nLigne)
    {
        Pose(clNoeud, nColonne, nLigne);
        if (clNoeud.nGetOperateur() == eOperateurNoeud::Ou)
        {
            PlaceCoteACote(clNoeud);
            return;
        }
        for (CNoeudCondition* pclFils : clNoeud.m_tabFils)
        {
            Place(*pclFils, nColonne, nLigne);
            nLigne += pclFils->m_stCellule.nHauteur;
        }
    }

    static void PlaceCoteACote(const CNoeudCondition& clOu)
    {
        const TListe<CNoeudCondition>& tabFils = clOu.m_tabFils;
        int nBord = clOu.nGetColonne() - nColonnesAGauche(clOu);
        for (std::size_t nFils = 0; nFils < tabFils.size(); ++nFils)
        {
            // True once, at the start of the second half when the number of children is even; it
            // skips the column reserved for the OR box. For two leaves under a box in column 2,
            // the edge goes 1, then 2, then 3, and the leaves stand in columns 1 and 3.
            if (2 * nFils == tabFils.size())
                ++nBord;
            Place(*tabFils[nFils], nBord + (nLargeur(tabFils[nFils]) - 1) / 2, clOu.nGetLigne() + 1);
            nBord += nLargeur(tabFils[nFils]);
        }
    }
};

namespace
{
bool bAUneBoite(const CNoeudCondition& clNoeud)
{
    return clNoeud.nGetOperateur() != eOperateurNoeud::Et;
}

void CollecteDessines(CNoeudCondition& clNoeud, CTTableauPtr<CNoeudCondition>& tabNoeuds)
{
    if (bAUneBoite(clNoeud))
        tabNoeuds.push_back(&clNoeud);
    for (CNoeudCondition* pclFils : clNoeud.tabGetFils())
        CollecteDessines(*pclFils, tabNoeuds);
}

// Links the exits so far to the subtree, whose own exits take their place.
void Relie(CNoeudCondition& clNoeud, stLiensConditions& stLiens)
{
    // An AND is crossed rather than linked: its children are chained, each one starting from the
    // exits left by the one before. Their order is therefore the order of the rows' path.
    if (!bAUneBoite(clNoeud))
    {
        for (CNoeudCondition* pclFils : clNoeud.tabGetFils())
            Relie(*pclFils, stLiens);
        return;
    }

    for (CNoeudCondition* pclSortie : stLiens.tabSorties)
        stLiens.tabLiens.push_back({pclSortie, &clNoeud});
    // A leaf is its own way out, in the list that is there.
    if (clNoeud.tabGetFils().empty())
    {
        stLiens.tabSorties.assign(1, &clNoeud);
        return;
    }

    CTTableauPtr<CNoeudCondition> tabSorties;
    for (CNoeudCondition* pclBranche : clNoeud.tabGetFils())
    {
        // Each branch starts again from the box of the OR alone, and its exits are set aside
        // before the next. For OR(a, b) followed by c the links are: start to OR, OR to a, OR to
        // b, a to c, b to c; the exit is c.
        stLiens.tabSorties = {&clNoeud};
        Relie(*pclBranche, stLiens);
        tabSorties.insert(tabSorties.end(), stLiens.tabSorties.begin(), stLiens.tabSorties.end());
    }
    if (tabSorties.empty())
        tabSorties.push_back(&clNoeud);
    stLiens.tabSorties = std::move(tabSorties);
}
}  // namespace

void CConditionBase::CalculeDisposition(int nPremiereLigne)
{
    if (m_pclRacine)
        CDispositionConditions::DisposeArbre(*m_pclRacine, nPremiereLigne + 1);

    // Without a root the size comes from a default cell, so that the dimensions of an earlier tree
    // do not linger.
    const stCellule stArbre = m_pclRacine ? m_pclRacine->stGetCellule() : stCellule();
    m_nLargeur = stArbre.nLargeur;
    m_nHauteur = stArbre.nHauteur;
    // The reserve stands at mid-height with an empty column between it and the tree: for a tree 3
    // wide and 2 high with nPremiereLigne at 0, it goes to column 5, row 1.
    if (m_pclReserve)
        CDispositionConditions::Pose(*m_pclReserve, m_nLargeur + 2, (m_nHauteur + 1) / 2 + nPremiereLigne);
}

CTTableauPtr<CNoeudCondition> CConditionBase::tabNoeudsDessines() const
{
    CTTableauPtr<CNoeudCondition> tabNoeuds;
    for (CNoeudCondition* pclSommet : {m_pclRacine, m_pclReserve})
    {
        if (pclSommet)
            CollecteDessines(*pclSommet, tabNoeuds);
    }
    return tabNoeuds;
}

stLiensConditions CConditionBase::stGetLiens() const
{
    stLiensConditions stLiens;
    // The null exit stands for what precedes the tree, so the first links have a null pclDe, which
    // the caller must be ready to replace.
    stLiens.tabSorties.push_back(nullptr);
    if (m_pclRacine)
        Relie(*m_pclRacine, stLiens);
    return stLiens;
}

CTTableauPtr<CNoeudCondition> CConditionBase::tabNoeudsSuivants(CNoeudCondition* pclNoeud) const
{
    const CNoeudConditionOp* pclParent = pclChercheParent(pclNoeud);
    if (!pclParent && m_pclRacine)
        return {pclNoeud};
    if (!pclParent || pclParent->nGetOperateur() == eOperateurNoeud::Ou)
        return {};

    const TListe<CNoeudCondition>& tabFils = pclParent->tabGetFils();
    // The node itself is included: for b in AND(a, b, c) the result is b and c.
    return CTTableauPtr<CNoeudCondition>(tabFils.begin() + pclParent->nGetIndiceFils(pclNoeud), tabFils.end());
}
