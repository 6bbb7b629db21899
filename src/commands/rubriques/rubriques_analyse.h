#pragma once

// The commands on the query's own list of analysis items: one object for each column that it uses.

#include "commands/fonc_util_requete.h"
#include "model/rubriques/rub_analyse.h"

// The analysis items that an item is or holds join the query, with their files; those it holds give way to the
// query's own. A null item is nothing to do, here and in the two removals.
class CFAjouteRubriqueAnalyseSiInexistant : public CFoncUtilRequete
{
public:
    explicit CFAjouteRubriqueAnalyseSiInexistant(CRubrique* pclRubrique);

private:
    CIssue clApplique() override;

    TRef<CRubrique> m_pclRubrique;
};

// The analysis items that an item is or holds leave the list, unless something other than a join uses them.
class CFSupprimeRubriqueAnalyseSiInutile : public CFoncUtilRequete
{
public:
    explicit CFSupprimeRubriqueAnalyseSiInutile(CRubrique* pclRubrique);

protected:
    CFSupprimeRubriqueAnalyseSiInutile(const stFicheFonc& stFiche, CRubrique* pclRubrique);

    virtual bool bEstUtilisee(const CRubAnalyse* pclRubrique) const;

private:
    CIssue clApplique() override;

    TRef<CRubrique> m_pclRubrique;
};

// Here a join counts as a use.
class CFoncSupprimeRubriqueAnalyseSiInutile : public CFSupprimeRubriqueAnalyseSiInutile
{
public:
    explicit CFoncSupprimeRubriqueAnalyseSiInutile(CRubrique* pclRubrique);

private:
    bool bEstUtilisee(const CRubAnalyse* pclRubrique) const override;
};

// The result items, groups and conditions that use the item go with it.
class CFoncSupprimeRubriqueAnalyse : public CFoncUtilRequete
{
public:
    explicit CFoncSupprimeRubriqueAnalyse(CRubAnalyse* pclRubrique);

private:
    CIssue clApplique() override;

    TRef<CRubAnalyse> m_pclRubrique;
};

// Moves an item to another name and, unless the file is null, to another source file. An array element keeps its index.
// When the query already has the item of that name, the two become one.
class CFRenommeRubriqueAnalyse : public CFoncUtilRequete
{
public:
    CFRenommeRubriqueAnalyse(CRubAnalyse* pclRubrique, CFicSrc* pclFichier, TextView sNom);

private:
    CIssue clApplique() override;

    TRef<CRubAnalyse> m_pclRubrique;
    TRef<CFicSrc> m_pclFichier;
    CTString m_sNom;
};
