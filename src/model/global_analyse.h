#pragma once

#include "contract/analyse.h"

class CRequete;
class IProjet;

// The module's shared access to an analysis, in which the project's queries count as data files too.
class IGlobalAnalyse : public IAnalyse
{
public:
    // The host's own analysis, without the queries.
    virtual IAnalyse& piGetAnalyse() = 0;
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
