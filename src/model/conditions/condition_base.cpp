/*
 * Keeps a tree of conditions whose inner nodes are AND or OR, and a condition held in reserve
 * beside it. The editing methods leave no operator node with a single child behind them: a lone
 * node becomes the root itself, and a parent reduced to one child is replaced by it. The searches
 * start from the root, and the SQL and the descriptions are delegated to it, this class adding
 * just the layout and the parentheses that the surrounding clause calls for. A tree without a root
 * is valid, and the texts are then empty.
 */
#include "model/conditions/condition_base.h"

#include "model/instantane.h"
#include "model/requete.h"

namespace
{
// Gives the position of the first child whose subtree holds the node; the descent to a common
// ancestor relies on a child also counting as holding itself.
int nIndiceFilsContenant(const CNoeudCondition& clParent, const CNoeudCondition* pclNoeud)
{
    return clParent.tabGetFils().nChercheSi([&](const CNoeudCondition* pclFils)
                                            { return pclFils->bEnglobe(pclNoeud); });
}
}  // namespace

// Replaces whatever root there was. A single node becomes the root without an AND around it, so
// callers cannot count on the root being an operator node.
bool CConditionBase::bConstruitEt(const TListe<CNoeudCondition>& tabNoeuds)
{
    if (tabNoeuds.size() > 1)
        m_pclRacine = clCree<CNoeudConditionOp>(eOperateurNoeud::Et, tabNoeuds);
    else
        m_pclRacine = TRef(tabNoeuds.pclGet(0));
    return m_pclRacine != nullptr;
}

// An AND at the root takes the node as one more child. Any other root is first put under a new
// AND: adding c to OR(a, b) gives AND(OR(a, b), c).
void CConditionBase::AjouteEt(CNoeudCondition* pclNoeud)
{
    if (!m_pclRacine)
        m_pclRacine = TRef(pclNoeud);
    else if (m_pclRacine->nGetOperateur() == eOperateurNoeud::Et)
        static_cast<CNoeudConditionOp&>(*m_pclRacine).AjouteFils(TRef(pclNoeud));
    else
        bConstruitEt({m_pclRacine, TRef(pclNoeud)});
}

void CConditionBase::RetireNoeud(const CNoeudCondition* pclNoeud)
{
    // The reference keeps the parent alive to the end of the method: replacing the root or
    // detaching it from the grandparent could otherwise destroy it while its child is still being
    // read.
    const TRef<CNoeudConditionOp> pclParent = TRef(pclChercheParent(pclNoeud));
    if (!pclParent)
    {
        // A node without a parent is either the root, which empties the tree, or unknown to it,
        // which changes nothing.
        if (m_pclRacine == pclNoeud)
            m_pclRacine = nullptr;
        return;
    }

    pclParent->RetireFils(pclNoeud);
    if (pclParent->nGetNbFils() > 1)
        return;

    CNoeudConditionOp* pclGrandParent = pclChercheParent(pclParent);
    if (!pclGrandParent)
    {
        m_pclRacine = TRef(pclParent->pclGetFils(0));
        return;
    }
    // The survivor is inserted before its old parent is removed, while that parent's index is
    // still valid, so it takes the same place. Removing b from AND(a, OR(b, c), d) gives AND(a, c,
    // d).
    if (pclParent->nGetNbFils() == 1)
        pclGrandParent->AjouteFils(TRef(pclParent->pclGetFils(0)), pclGrandParent->nGetIndiceFils(pclParent));
    pclGrandParent->RetireFils(pclParent);
    // The survivor may have the same operator as its new parent: when c leaves OR(x, AND(OR(a, b),
    // c)), an OR ends up directly under an OR.
    pclGrandParent->Aplatit();
}

CNoeudConditionOp* CConditionBase::pclChercheParent(const CNoeudCondition* pclNoeud) const
{
    auto* pclRacine = dynamic_cast<CNoeudConditionOp*>(m_pclRacine.get());
    return pclRacine ? pclRacine->pclChercheParent(pclNoeud) : nullptr;
}

CNoeudCondition* CConditionBase::pclCherche(std::uint32_t dwIdentifiant) const
{
    CNoeudCondition* pclTrouve = m_pclRacine ? m_pclRacine->pclCherche(dwIdentifiant) : nullptr;
    return pclTrouve || !m_pclReserve ? pclTrouve : m_pclReserve->pclCherche(dwIdentifiant);
}

// Goes down from the root as long as both nodes lie in the same child. It stops on A or B itself
// when one of them contains the other.
stAncetreCommun CConditionBase::stChercheAncetreCommun(CNoeudCondition* pclA, CNoeudCondition* pclB) const
{
    if (pclA == pclB)
        return {pclA};
    if (!m_pclRacine || !m_pclRacine->bEnglobe(pclA) || !m_pclRacine->bEnglobe(pclB))
        return {};

    CNoeudCondition* pclNoeud = m_pclRacine;
    while (pclNoeud != pclA && pclNoeud != pclB)
    {
        const int nIndiceA = nIndiceFilsContenant(*pclNoeud, pclA);
        const int nIndiceB = nIndiceFilsContenant(*pclNoeud, pclB);
        // With three children, A in the first and B in the last give 2 - 0 = 3 - 1: the whole node
        // is meant, without indexes. The second test is for a node with a single child, where 0 -
        // 0 = 1 - 1 would end the descent too early.
        if (nIndiceB - nIndiceA == std::ssize(pclNoeud->tabGetFils()) - 1 && nIndiceA != nIndiceB)
            break;
        if (nIndiceA != nIndiceB)
            return {pclNoeud, nIndiceA, nIndiceB};
        pclNoeud = pclNoeud->tabGetFils()[nIndiceA];
    }
    return {pclNoeud};
}

bool CConditionBase::bUtiliseFichier(const CFicSrc* pclFichier) const
{
    return m_pclRacine && m_pclRacine->bUtiliseFichier(pclFichier);
}

CTString CConditionBase::GenereSQL(CContexteGenerationSQL& clContexte, int nTabulations, eTypeJointure eJointure) const
{
    CTString sSQL;
    AjouteSQL(sSQL, clContexte, nTabulations, eJointure);
    return sSQL;
}

void CConditionBase::AjouteSQL(CTString& sSQL, CContexteGenerationSQL& clContexte, int nTabulations,
                               eTypeJointure eJointure) const
{
    if (!m_pclRacine)
        return;

    // WHERE follows the join conditions after an AND, and an ON tree precedes one: neither may lose its grouping.
    const CRequete* pclRequete = clContexte.pclGetRequeteCourante();
    // For a row condition the parentheses depend on whether the query really has join conditions,
    // so the context must have its current query set. The two cases exclude each other, being tied
    // to different types.
    const bool bApresJointures =
        m_eType == eTypeCondition::Where && pclRequete && pclRequete->clGetJointures().nCompteCondJointures() > 0;
    const bool bAlternativeDeJointure =
        m_eType == eTypeCondition::Jointure && m_pclRacine->nGetOperateur() == eOperateurNoeud::Ou;

    // The tree is written in place, between the opening and the closing of what surrounds it.
    clContexte.EcritMiseEnPage(sSQL, 0, nTabulations);
    if (bApresJointures)
        clContexte.OuvreParenthese(sSQL, nTabulations);
    else if (bAlternativeDeJointure)
        sSQL += u'(';
    m_pclRacine->AjouteCommentaireSQL(sSQL, clContexte, nTabulations);
    m_pclRacine->AjouteSQL(sSQL, clContexte, nTabulations + (bApresJointures ? 1 : 0), eJointure);
    if (bApresJointures)
        clContexte.FermeParenthese(sSQL, nTabulations);
    else if (bAlternativeDeJointure)
        sSQL += u')';
}

CTString CConditionBase::GetTexteEtOu(const IAccesConditionFeuille& clFeuilles, int nDecalage) const
{
    return m_pclRacine ? m_pclRacine->GetTexteEtOu(clFeuilles, nDecalage) : CTString();
}

CTString CConditionBase::GetDescription(CRequete* pclRequete, eTypeJointure eJointure) const
{
    // Comments are withheld here, as they would break up the sentence made from several
    // conditions.
    return m_pclRacine ? m_pclRacine->GetDescription(pclRequete, {.bSansCommentaire = true, .eJointure = eJointure})
                       : CTString();
}

void CConditionBase::Memorise(CInstantane& clInstantane) const
{
    clInstantane.Suit(m_pclRacine);
    clInstantane.Suit(m_pclReserve);
}
