#pragma once

// The commands on calculated items.

#include "commands/fonc_util_requete.h"
#include "model/rubriques/rub_calcule.h"

// pclCreeRubCalculeEx for a query that is being edited. Compiling adds the files that an expression names to the query;
// here the query stays as it was, and gets them from the command that takes the item in.
TRef<CRubCalculeEx> pclCompileFormule(CRequete& clRequete, TextView sExpression, TextView sNom,
                                      CTString* psErreur = nullptr);

// The item takes the definition of another.
class CFModifieRubriqueCalculEx : public CFoncUtilRequete
{
public:
    CFModifieRubriqueCalculEx(CRubCalculeEx* pclCalcul, const CRubCalculeEx& clModele);

private:
    CIssue clApplique() override;

    TRef<CRubCalculeEx> m_pclCalcul;
    stDefinitionCalcul m_stDefinition;
};

class CFModifieLibelleCalculEx : public CFoncUtilRequete
{
public:
    CFModifieLibelleCalculEx(CRubCalculeEx* pclCalcul, TextView sLibelle);

private:
    CIssue clApplique() override;

    TRef<CRubCalculeEx> m_pclCalcul;
    CTString m_sLibelle;
};

// Changes the text of the expression, placeholders included, and keeps its operands and its type: for a translation.
class CFFixeSQLRubCalcul_MSG : public CFoncUtilRequete
{
public:
    CFFixeSQLRubCalcul_MSG(CRubCalculeEx* pclCalcul, TextView sExpression);

private:
    CIssue clApplique() override;

    TRef<CRubCalculeEx> m_pclCalcul;
    CTString m_sExpression;
};
