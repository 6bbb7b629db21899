#pragma once

// Reading the arguments of a script's line. Each function takes the index of the first argument that it reads, and
// answers null, or nothing, when they make no sense; the reason, when there is one to give, is then in the command.

#include "contract/hote/pilotage.h"
#include "lib/ressources.h"
#include "model/requete.h"

#include "framework/undo/issue.h"

bool bArgumentsEntre(const ICommandePilotage& clCommande, int nMinimum, int nMaximum);

// Done when the line gives nMinimum to nMaximum arguments; else refused, naming the first one missing, or the count.
CIssue clNombreArguments(const ICommandePilotage& clCommande, int nMinimum, int nMaximum);

// The reason that a reading function below left in the command, or else eRepli.
template <class... Inserts>
CIssue clRefusLecture(const ICommandePilotage& clCommande, IdTexte eRepli, const Inserts&... inserts)
{
    CIssue clRefus = CIssue::Refus(eRepli, inserts...);
    return clCommande.aErreur() ? CIssue::RefusExplique(clCommande.erreur(), eRepli) : clRefus;
}

// Leaves the reason in the command, and answers false.
template <class... Inserts>
bool bRefusePilotage(ICommandePilotage& clCommande, IdTexte eRaison, const Inserts&... inserts)
{
    clCommande.setErreur(clFormateMessageRes(eRaison, inserts...));
    return false;
}

// A code of the model, from 0 to eDernier.
template <class Code>
std::optional<Code> eLitCode(const ICommandePilotage& clCommande, int nArgument, Code eDernier)
{
    const int nCode = clCommande.entier(nArgument);
    if (nCode < 0 || nCode > static_cast<int>(eDernier))
        return std::nullopt;
    return static_cast<Code>(nCode);
}

// "File.Item"
TRef<CRubAnalyse> pclLitColonne(const ICommandePilotage& clCommande, int nArgument, const CRequete& clRequete,
                                IGlobalAnalyse* piAnalyse);

// 0 and "File.Item", or 1 and the name of a result item.
TRef<CRubrique> pclLitRubriquePilotee(ICommandePilotage& clCommande, int nArgument, const CRequete& clRequete,
                                      IGlobalAnalyse* piAnalyse);

// The number that a script gave to one of the query's conditions.
CCondSel* pclLitNumeroCondition(ICommandePilotage& clCommande, int nArgument, const CRequete& clRequete);

// A new condition on that item: the operator, for HAVING the aggregate, then the kind and the text of each value.
// A sub-query must be another query of the project, which can be read. A constant is read as the condition window
// reads it for the item's type.
TRef<CCondSel> pclLitComparaison(ICommandePilotage& clCommande, int nArgument, CRubrique* pclRubrique,
                                 eTypeCondition eType, CRequete& clRequete, IGlobalAnalyse* piAnalyse);
