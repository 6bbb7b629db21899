#pragma once

// The commands that change the shape of the WHERE and HAVING trees. A condition knows which of the two it belongs to.

#include "commands/fonc_util_requete.h"
#include "model/conditions/cond_sel.h"

// A command that brings leaves into the query, or takes some out.
class CFoncFeuilles : public CFoncUtilRequete
{
protected:
    using CFoncUtilRequete::CFoncUtilRequete;

    // The query gets the items and the parameters of a leaf that has entered its list; or loses those of one that has
    // left it, unless something else uses them.
    void AttacheFeuille(CCondSel& clFeuille);
    void DetacheFeuille(const CCondSel& clFeuille, bool bGardeNoms);
    // When a sub-query enters or leaves with these values; pclNouvelle is the value that takes the place.
    void SuitSousRequete(const CValSel* pclNouvelle, const CValSel* pclAncienne = nullptr);
    // A modification query works on its one file: its SQL names no other. False, and the refusal, for an item that
    // reads another file.
    CIssue clSurFichierCible(CRubrique* pclRubrique);
    // The same for a leaf, which must also be one that the query's SQL writes: its statement would otherwise change
    // more rows than the user asked for.
    CIssue clConvientARequete(const CCondSel& clFeuille);
    // Rows are chosen before any aggregate is worked out, and an aggregate of an aggregate is no SQL: false, and the
    // refusal, for a condition on the rows that reads an aggregate, or one on the groups that applies another to it.
    CIssue clAgregatPossible(const CCondSel& clFeuille);

    // The listed leaf that is the condition, or failing that equal to it; or null.
    CCondSel* pclChercheFeuille(const CCondSel* pclCondition) const;
};

// Joins the condition to its tree with AND.
class CFoncAjouteCondition : public CFoncFeuilles
{
public:
    explicit CFoncAjouteCondition(CCondSel* pclCondition = nullptr);

protected:
    CIssue clApplique() override;

    TRef<CCondSel> m_pclCondition;

private:
    CIssue clLitArguments(ICommandePilotage& clCommande) override;
};

// The same, and the typed AND/OR expression follows.
class CFAjouteCondition : public CFoncAjouteCondition
{
public:
    explicit CFAjouteCondition(CCondSel* pclCondition) : CFoncAjouteCondition(pclCondition) {}

private:
    CIssue clApplique() override;
};

// With bGardeNoms the names of its parameters stay, and keep their numbers for when they come back.
class CFoncSupprimeCondition : public CFoncFeuilles
{
public:
    explicit CFoncSupprimeCondition(CCondSel* pclCondition = nullptr, bool bGardeNoms = false);

protected:
    CFoncSupprimeCondition(const stFicheFonc& stFiche, CCondSel* pclCondition, bool bGardeNoms);

    virtual void Supprime(CCondSel& clFeuille);

private:
    CIssue clApplique() override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;

    TRef<CCondSel> m_pclCondition;
    bool m_bGardeNoms;
};

// The same, and the typed AND/OR expression follows.
class CFSupprimeCondition : public CFoncSupprimeCondition
{
public:
    explicit CFSupprimeCondition(CCondSel* pclCondition, bool bGardeNoms = false);

private:
    void Supprime(CCondSel& clFeuille) override;
};

// Only for a tree of two conditions.
class CFoncInverseEtOu : public CFoncUtilRequete
{
public:
    explicit CFoncInverseEtOu(eTypeCondition eType);

private:
    CIssue clApplique() override;

    eTypeCondition m_eType;
};

// Rebuilds a tree from "1 ET (2 OU 3)". The conditions that the expression leaves out leave the query.
class CFoncModifieEtOuViaExpression : public CFoncUtilRequete
{
public:
    explicit CFoncModifieEtOuViaExpression(TextView sExpression = {}, eTypeCondition eType = eTypeCondition::Where);

protected:
    CIssue clApplique() override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;
    virtual void SupprimeFeuille(int nNumero);

    CTString m_sExpression;
    eTypeCondition m_eType;
};

// The same, and the query keeps the expression as it was typed.
class CFModifieEtOuViaExpression : public CFoncModifieEtOuViaExpression
{
public:
    CFModifieEtOuViaExpression(TextView sExpression, eTypeCondition eType)
        : CFoncModifieEtOuViaExpression(sExpression, eType)
    {
    }

private:
    CIssue clApplique() override;
    void SupprimeFeuille(int nNumero) override;
};
