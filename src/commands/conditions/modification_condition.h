#pragma once

// The commands that change what one condition says. Each fails when the condition is not a leaf of the query.

#include "commands/conditions/conditions.h"

class CFoncSurCondition : public CFoncFeuilles
{
protected:
    CFoncSurCondition(const stFicheFonc& stFiche, CCondSel* pclCondition)
        : CFoncFeuilles(stFiche), m_pclCondition(pclCondition)
    {
    }

    virtual CIssue clModifie(CCondSel& clCondition) = 0;

private:
    CIssue clApplique() final;

    TRef<CCondSel> m_pclCondition;
};

// Only BETWEEN keeps a second value.
class CFModifieOperateurCondition : public CFoncSurCondition
{
public:
    CFModifieOperateurCondition(CCondSel* pclCondition, eOperateur eOp);

private:
    CIssue clModifie(CCondSel& clCondition) override;

    eOperateur m_eOperateur;
};

class CFModifieCommentaireCondition : public CFoncSurCondition
{
public:
    CFModifieCommentaireCondition(CCondSel* pclCondition, TextView sCommentaire);

private:
    CIssue clModifie(CCondSel& clCondition) override;

    CTString m_sCommentaire;
};

enum class eRangValeur
{
    Premiere,
    Seconde,
};

class CFModifieValParamCondition : public CFoncSurCondition
{
public:
    // The second value may be null.
    CFModifieValParamCondition(CCondSel* pclCondition, eRangValeur eRang, CValSel* pclValeur);

private:
    CIssue clModifie(CCondSel& clCondition) override;

    eRangValeur m_eRang;
    TRef<CValSel> m_pclValeur;
};

// Changes the item that the condition tests. A group condition keeps its aggregate unless the item brings one.
class CFModifieConditionRubrique : public CFoncSurCondition
{
public:
    CFModifieConditionRubrique(CCondSel* pclCondition, CRubrique* pclRubrique);

private:
    CIssue clModifie(CCondSel& clCondition) override;

    TRef<CRubrique> m_pclRubrique;
};

// Follows the renaming of a query that the condition compares with.
class CFoncModifieValReqCondition : public CFoncSurCondition
{
public:
    CFoncModifieValReqCondition(CCondSel* pclCondition, CSousRequete* pclValeur, TextView sNouveauNom);

private:
    CIssue clModifie(CCondSel& clCondition) override;

    TRef<CSousRequete> m_pclValeur;
    CTString m_sNouveauNom;
};

// For scripts: replaces all that a condition says, in a tree or in reserve.
class CFoncModifieCondition : public CFoncFeuilles
{
public:
    CFoncModifieCondition();

private:
    CIssue clApplique() override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;

    TRef<CCondSel> m_pclCondition;
    TRef<CCondSel> m_pclModele;
};
