#pragma once

#include "contract/analyse.h"
#include "model/codes.h"

class CRequete;
class IProjet;

// The module's shared access to an analysis, in which the project's queries count as data files too.
class IGlobalAnalyse : public IAnalyse
{
public:
    // The host's own analysis, without the queries: never null, and no reference is taken.
    virtual IAnalyse* piGetAnalyse() = 0;
    // May be null.
    virtual IProjet* piGetProjet() const = 0;

    // Sets the query's validity flag: from what is remembered of its name, or else by a check in detail.
    virtual void EnregistreRequete(CRequete& clRequete) = 0;
    // Remembers the outcome of such a check.
    virtual void SetRequeteValide(TextView sNom, bool bValide) = 0;
};

// Null when the file is unknown, or without analysis.
TRef<IFichierGenerique> piChercheFichier(IAnalyse* piAnalyse, TextView sFichier);

// The item of that file, whatever array index follows its name. Null when either is unknown, or without analysis.
TRef<IRubriqueGenerique> piChercheRubrique(IAnalyse* piAnalyse, TextView sFichier, TextView sRubrique);

// An INSERT, UPDATE or DELETE query may write to a table, and to a view that has the trigger for it; never to a
// query. No other kind of query writes.
bool bPeutEtreCible(const IFichierGenerique& iFichier, eTypeRequete eType);
