#pragma once

// The commands on the GROUP BY list.

#include "commands/fonc_util_requete.h"
#include "model/rubriques/rub_resultat.h"

// Succeeds without a change for an aggregate, and for an item that is grouped already.
class CFAjouteRubriqueGroupe : public CFoncUtilRequete
{
public:
    explicit CFAjouteRubriqueGroupe(CRubrique* pclRubrique);

protected:
    CFAjouteRubriqueGroupe(const stFicheFonc& stFiche, CRubrique* pclRubrique);

    virtual bool bRegroupe(const CRubGroupe& clGroupe, CRubrique* pclRubrique) const;

private:
    CIssue clApplique() override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;

    TRef<CRubrique> m_pclRubrique;
};

// Here an item also counts as grouped when another result item that shows it is.
class CFoncAjouteRubriqueGroupe : public CFAjouteRubriqueGroupe
{
public:
    explicit CFoncAjouteRubriqueGroupe(CRubrique* pclRubrique = nullptr);

private:
    bool bRegroupe(const CRubGroupe& clGroupe, CRubrique* pclRubrique) const override;
};

class CFSupprimeRubriqueGroupe : public CFoncUtilRequete
{
public:
    explicit CFSupprimeRubriqueGroupe(CRubGroupe* pclGroupe = nullptr);

private:
    CIssue clApplique() override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;

    TRef<CRubGroupe> m_pclGroupe;
};

class CFModifieRubriqueGroupe : public CFoncUtilRequete
{
public:
    CFModifieRubriqueGroupe(CRubrique* pclRubrique, CRubGroupe* pclGroupe);

private:
    CIssue clApplique() override;

    TRef<CRubrique> m_pclRubrique;
    TRef<CRubGroupe> m_pclGroupe;
};
