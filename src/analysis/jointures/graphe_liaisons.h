#pragma once

#include "lib/table_hachage.h"

class IAnalyse;

// A link between an item of a file and an item of another. Files go by the alias that the query gives them.
// A pseudo-link has only its first file: it stands for a file that needs no join.
struct CReqLiaison
{
    CTString sFichier1;
    CTString sRubrique1 = {};
    CTString sFichier2 = {};
    CTString sRubrique2 = {};

    bool operator==(const CReqLiaison&) const = default;

    bool bEstPseudo() const { return sFichier2.empty(); }
    bool bTouche(TextView sFichier) const { return sFichier1 == sFichier || sFichier2 == sFichier; }
    const CTString& pszAutreFichier(TextView sFichier) const { return sFichier1 == sFichier ? sFichier2 : sFichier1; }
    CReqLiaison clInverse() const { return {sFichier2, sRubrique2, sFichier1, sRubrique1}; }
    // Whichever way round.
    bool bCorrespond(const CReqLiaison& clAutre) const { return *this == clAutre || *this == clAutre.clInverse(); }
};

// A node of the graph.
struct CReqFichier
{
    struct stArc
    {
        int nLiaison;
        int nVoisin;
    };

    CTString sNom;
    std::vector<stArc> tabArcs;  // in the order they came; a link of the file with itself counts twice
};

// The files of an analysis and the links between them, adjusted to one query. Names are compared exactly.
// Files and links are known by their index, which never changes.
class CGlobalLiaison
{
public:
    void ChargeAnalyse(const IAnalyse& iAnalyse);

    int nGetNbFichiers() const { return std::ssize(m_tabFichiers); }
    const CReqFichier& clGetFichier(int nFichier) const { return m_tabFichiers[nFichier]; }
    const CReqLiaison& clGetLiaison(int nLiaison) const { return m_tabLiaisons[nLiaison]; }

    // -1 when absent.
    int nChercheFichier(TextView sNom) const;
    int nChercheLiaison(const CReqLiaison& clLiaison) const;

    // A file that the graph lacks is added.
    int nGetFichier(TextView sNom);

    // Nothing when the graph has the link already.
    void AjouteLiaison(CReqLiaison clLiaison);
    void RetireLiaison(const CReqLiaison& clLiaison);
    void RetireLiaisonsDe(TextView sFichier);

    // The alias gets a copy of every link of the file, or takes the file's place.
    void DupliquePourAlias(TextView sFichier, TextView sAlias);
    void RenommePourAlias(TextView sFichier, TextView sAlias);

    // For each file, the fewest links that lead there from this one; nInaccessible when none do.
    static constexpr int nInaccessible = 1 << 30;
    std::vector<int> tabDistancesDepuis(int nFichier) const;

private:
    CTTableau<CReqFichier> m_tabFichiers;
    CTTableau<CReqLiaison> m_tabLiaisons;  // removed ones included: only the files' arcs count
    CTHashTableT<int> m_clIndices;
};
