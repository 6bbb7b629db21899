#pragma once

#include "model/jointures/noeud_jointure.h"

// One box of the diagram's joins: a file, an outer join, or a run of inner joins or of cartesian products.
class CNiveauArbre
{
public:
    explicit CNiveauArbre(CNoeudJointureBase& clNoeud);

    // The file of a level that is a leaf; null for the others.
    CFicSrc* pclGetFichier() const;
    // Nothing for a leaf.
    std::optional<eTypeJointure> eGetTypeJointure() const;

    const TListe<CNoeudJointureBase>& tabGetNoeuds() const { return m_tabNoeuds; }
    const std::vector<CNiveauArbre>& tabGetFils() const { return m_tabFils; }
    CTTableauPtr<CNoeudJointureOperation> CollecteOperations() const;

    // The first node of its first child and the last of its last; null for a leaf.
    CNoeudJointureBase* pclPremierNoeud() const;
    CNoeudJointureBase* pclDernierNoeud() const;

    // The description of its conditions; empty for a cartesian product.
    CTString GetLibelle(CRequete* pclRequete, bool bAvecType) const;

private:
    void Developpe(const CNoeudJointureOperation& clOperation);

    TListe<CNoeudJointureBase> m_tabNoeuds;
    std::vector<CNiveauArbre> m_tabFils;
};

// The join tree as the diagram shows it. It is built for one placement and does not follow later changes.
class CArbreJointureNAire
{
public:
    explicit CArbreJointureNAire(CNoeudJointureOperation& clRacine) : m_clRacine(clRacine) {}

    const CNiveauArbre& clGetRacine() const { return m_clRacine; }

private:
    CNiveauArbre m_clRacine;
};
