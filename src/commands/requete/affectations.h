#pragma once

// The commands on the assignments of an INSERT or an UPDATE.

#include "commands/fonc_util_requete.h"
#include "model/affectation.h"

// Fails for an item that is assigned already, or that is not of the file of the other assignments.
class CFoncAjouteInsert : public CFoncUtilRequete
{
public:
    explicit CFoncAjouteInsert(CInsertRubrique* pclAffectation = nullptr);

private:
    CIssue clApplique() override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;

    TRef<CInsertRubrique> m_pclAffectation;
};

class CFoncSupprimeInsert : public CFoncUtilRequete
{
public:
    explicit CFoncSupprimeInsert(CInsertRubrique* pclAffectation);

private:
    CIssue clApplique() override;

    TRef<CInsertRubrique> m_pclAffectation;
};
