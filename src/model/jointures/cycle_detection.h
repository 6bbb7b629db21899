#pragma once

#include "lib/tableau.h"

class CRequete;
class IGlobalAnalyse;

// Tells whether the join conditions of a query close a cycle between its files.
class CCycleDetection
{
public:
    CCycleDetection(const CRequete& clRequete, IGlobalAnalyse* piAnalyse);

    // The number of conditions on the first cycle found; 0 when there is none.
    int nDetecte();

private:
    struct stArete
    {
        int nVoisin;
        int nCondition;
    };

    struct CFicLiaison
    {
        bool bDansGraphe = false;  // a file with fewer than two conditions cannot be on a cycle
        CTTableau<stArete> tabAretes;
        int nProfondeur = -1;  // -1 until the search reaches it
    };

    int nCherche(int nFichier, int nProfondeur);

    std::vector<CFicLiaison> m_tabFichiers;
    std::vector<bool> m_tabConditionsParcourues;
};
