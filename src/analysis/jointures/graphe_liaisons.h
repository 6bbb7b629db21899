#pragma once

#include "lib/table_hachage.h"

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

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
//
// Reading a large analysis costs far more than a search among a few of its files, so the graph of an analysis is read
// once for each time the analysis is read, and a query's graph starts from it: it keeps only what the query changes.
class CGlobalLiaison
{
public:
    CGlobalLiaison() = default;
    // Starts as the analysis's links, read again only if the analysis has been read again since.
    explicit CGlobalLiaison(const IAnalyse& iAnalyse);

    void ChargeAnalyse(const IAnalyse& iAnalyse);

    int nGetNbFichiers() const { return m_nFichiersBase + std::ssize(m_tabFichiers); }
    const CReqFichier& clGetFichier(int nFichier) const;
    const CReqLiaison& clGetLiaison(int nLiaison) const;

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

    // For each file, the fewest links that lead there from this one; nInaccessible when none do. The walk may stop
    // beyond nLimite links, or once it has reached every one of tabCibles: the files that it has not reached by then
    // are left nInaccessible.
    static constexpr int nInaccessible = 1 << 30;
    std::vector<int> tabDistancesDepuis(int nFichier, int nLimite = nInaccessible,
                                        std::span<const int> tabCibles = {}) const;

    // The same walk, taken further only as far as it is asked to.
    struct stParcours
    {
        std::vector<int> tabDistances;
        std::vector<int> tabAtteints;  // in the order of their distances
        std::size_t nSuivant = 0;      // the first of them whose links have not been followed
    };
    stParcours stCommenceParcours(int nFichier) const;
    // Every distance up to nLimite is then exact.
    void EtendParcours(stParcours& stParcours, int nLimite, std::span<const int> tabCibles = {}) const;

private:
    CReqFichier& clModifieFichier(int nFichier);
    CReqLiaison& clModifieLiaison(int nLiaison);
    int nGetNbLiaisons() const { return m_nLiaisonsBase + std::ssize(m_tabLiaisons); }

    // What the analysis's graph holds, for every index below these counts that is not among the changed ones.
    std::shared_ptr<const CGlobalLiaison> m_pclBase;
    int m_nFichiersBase = 0;
    int m_nLiaisonsBase = 0;
    std::unordered_map<int, CReqFichier> m_tabFichiersChanges;
    std::unordered_map<int, CReqLiaison> m_tabLiaisonsChangees;

    CTTableau<CReqFichier> m_tabFichiers;  // from m_nFichiersBase on
    CTTableau<CReqLiaison> m_tabLiaisons;  // from m_nLiaisonsBase on; removed ones included: only arcs count
    CTHashTableT<int> m_clIndices;         // before the base's; -1 for a name that has left
};
