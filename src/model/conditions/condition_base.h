#pragma once

#include "model/conditions/noeud_condition.h"

// The lowest node that holds two others, and the children of it in which they lie.
// The indexes are -1 when the two nodes span the whole of it.
struct stAncetreCommun
{
    CNoeudCondition* pclNoeud = nullptr;
    int nIndiceA = -1;
    int nIndiceB = -1;
};

// How rows flow through the boxes of a tree. A null node is whatever stands before the tree.
struct stLiensConditions
{
    struct stLien
    {
        CNoeudCondition* pclDe;
        CNoeudCondition* pclVers;
    };

    std::vector<stLien> tabLiens;
    CTTableauPtr<CNoeudCondition> tabSorties;  // to be linked to whatever stands after the tree
};

// A tree of conditions, and its reserve: one condition set aside, shown in the diagram and left out of the SQL.
class CConditionBase
{
public:
    bool operator==(const CConditionBase&) const = default;
    explicit CConditionBase(eTypeCondition eType) : m_eType(eType) {}

    eTypeCondition eGetType() const { return m_eType; }

    // Either may be null.
    CNoeudCondition* pclGetRacine() const { return m_pclRacine; }
    CNoeudCondition* pclGetReserve() const { return m_pclReserve; }
    void SetRacine(TRef<CNoeudCondition> pclRacine) { m_pclRacine = std::move(pclRacine); }
    void SetReserve(TRef<CNoeudCondition> pclReserve) { m_pclReserve = std::move(pclReserve); }

    // The tree becomes the AND of these nodes. False, and no tree, when there is none.
    bool bConstruitEt(const TListe<CNoeudCondition>& tabNoeuds);
    void AjouteEt(CNoeudCondition* pclNoeud);
    // Takes a node out of the tree; a parent left with one child gives way to it.
    void RetireNoeud(const CNoeudCondition* pclNoeud);

    // Null for the root and for a node that is not in the tree.
    CNoeudConditionOp* pclChercheParent(const CNoeudCondition* pclNoeud) const;
    // In the tree, then in the reserve.
    CNoeudCondition* pclCherche(std::uint32_t dwIdentifiant) const;
    stAncetreCommun stChercheAncetreCommun(CNoeudCondition* pclA, CNoeudCondition* pclB) const;
    bool bUtiliseFichier(const CFicSrc* pclFichier) const;

    // The texts are empty without a root.
    CTString GenereSQL(CContexteGenerationSQL& clContexte, int nTabulations = 0,
                       eTypeJointure eJointure = eTypeJointure::Interne) const;
    // The same, at the end of the text.
    void AjouteSQL(CTString& sSQL, CContexteGenerationSQL& clContexte, int nTabulations = 0,
                   eTypeJointure eJointure = eTypeJointure::Interne) const;
    CTString GetTexteEtOu(const IAccesConditionFeuille& clFeuilles, int nDecalage = 0) const;
    CTString GetDescription(CRequete* pclRequete, eTypeJointure eJointure = eTypeJointure::Interne) const;

    // For the diagram, which keeps the boxes: the model only tells which there are, and where.

    // Gives every node its cell, from the row after nPremiereLigne.
    void CalculeDisposition(int nPremiereLigne);
    int nGetLargeur() const { return m_nLargeur; }
    int nGetHauteur() const { return m_nHauteur; }

    // The nodes that have a box: the leaves and OR nodes of the tree, parents first, then the reserve.
    CTTableauPtr<CNoeudCondition> tabNoeudsDessines() const;
    // Without a root, what stands before the tree is its only exit.
    stLiensConditions stGetLiens() const;
    // The node and those after it under its AND parent; the node alone when it is the root; none under an OR.
    CTTableauPtr<CNoeudCondition> tabNoeudsSuivants(CNoeudCondition* pclNoeud) const;

    void Memorise(CInstantane& clInstantane) const;

private:
    eTypeCondition m_eType;
    TRef<CNoeudCondition> m_pclRacine;
    TRef<CNoeudCondition> m_pclReserve;
    int m_nLargeur = 0;
    int m_nHauteur = 0;
};
