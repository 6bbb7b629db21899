#pragma once

// The commands on the reserve of a tree: the one condition that is set aside until the user says where it goes.

#include "commands/conditions/conditions.h"

// Moves a leaf to the reserve, in place of the one that was there. Fails for the only condition of its tree.
class CFoncExtraitCondition : public CFoncFeuilles
{
public:
    explicit CFoncExtraitCondition(CCondSel* pclCondition = nullptr);

private:
    CIssue clApplique() override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;

    TRef<CCondSel> m_pclCondition;
};

// Both ways of putting the reserve back fail without one, and when a chosen node is not in the tree.
class CFoncAjouteReserve : public CFoncFeuilles
{
protected:
    CFoncAjouteReserve(const stFicheFonc& stFiche, eTypeCondition eType) : CFoncFeuilles(stFiche), m_eType(eType) {}

    bool bDansArbre(const CNoeudCondition* pclNoeud) const;
    // For a node that is not in the tree: a leaf is so because it is the reserve, or has left.
    CIssue clRefusHorsArbre(const CNoeudCondition* pclNoeud) const;
    // The reserve becomes a listed leaf, still to be placed in the tree. Null when there is none.
    CCondSel* pclSortReserve();
    // The node gives way to "node op leaf".
    void Accole(CNoeudCondition* pclNoeud, eOperateurNoeud eOp, CCondSel* pclFeuille);

    eTypeCondition m_eType;
};

// Just after the chosen node.
class CFoncAjouteReserveET : public CFoncAjouteReserve
{
public:
    explicit CFoncAjouteReserveET(CNoeudCondition* pclChoisi = nullptr, eTypeCondition eType = eTypeCondition::Where);

private:
    CIssue clApplique() override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;

    TRef<CNoeudCondition> m_pclChoisi;
};

// As an alternative to all that lies from one chosen node to the other, which may be the same.
class CFoncAjouteReserveOU : public CFoncAjouteReserve
{
public:
    explicit CFoncAjouteReserveOU(CNoeudCondition* pclPremier = nullptr, CNoeudCondition* pclSecond = nullptr,
                                  eTypeCondition eType = eTypeCondition::Where);

private:
    CIssue clApplique() override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;

    TRef<CNoeudCondition> m_pclPremier;
    TRef<CNoeudCondition> m_pclSecond;
};

// Succeeds also when there is no reserve.
class CFoncSupprimerConditionReserve : public CFoncUtilRequete
{
public:
    explicit CFoncSupprimerConditionReserve(eTypeCondition eType);

protected:
    CIssue clApplique() override;

private:
    eTypeCondition m_eType;
};

class CFSupprimerConditionReserve : public CFoncSupprimerConditionReserve
{
public:
    using CFoncSupprimerConditionReserve::CFoncSupprimerConditionReserve;

private:
    CIssue clApplique() override;
};
