#pragma once

// Keys that make queries faster: the host finds them ("OptimSQL") and writes those that the user accepts.

#include "platform/os/text.h"

#include <functional>
#include <span>
#include <vector>

// What a query's plan no longer has to do once a key exists.
enum class eGainCle
{
    LectureTable,     // read the whole file, row after row
    IndexTemporaire,  // build a key of its own at each run
    Tri,              // sort the rows
    Regroupement,     // sort the rows to group them
};

// A key with duplicates. With several items it is a composite key.
struct stCleProposee
{
    Text sFichier;
    std::vector<Text> tabRubriques;
    std::vector<eGainCle> tabGains = {};  // each once, in the order above; what it is for, not who it is

    bool operator==(const stCleProposee& stAutre) const
    {
        return sFichier == stAutre.sFichier && tabRubriques == stAutre.tabRubriques;
    }
};

// All that the optimiser needs, as plain values that may go to another thread.
struct stDemandeOptimisation
{
    struct stSource
    {
        Text sNom;
        Text sSQL;

        bool operator==(const stSource&) const = default;
    };

    Text sCheminAnalyse;
    Text sSQL;
    std::vector<stSource> tabSources = {};  // the queries that the text uses as files, and those that they use

    bool operator==(const stDemandeOptimisation&) const = default;
};

// It reads the analysis by its own means, so any one thread may use it.
class IOptimSQL
{
public:
    virtual ~IOptimSQL() = default;

    // Never a key that exists. Nothing when the analysis or the text cannot be read, or once bDoitArreter says so.
    virtual std::optional<std::vector<stCleProposee>> proposeCles(const stDemandeOptimisation& stDemande,
                                                                  const std::function<bool()>& bDoitArreter) = 0;
};

struct stNouvelleCle
{
    stCleProposee stCle;
    Text sNom;           // followed by "_1", "_2"... when it is taken
    Text sLibelle = {};  // kept with the key's definition, where the schema has room for it
};

struct stClesEcrites
{
    int nNombre = 0;
    Text sErreur = {};  // not empty when the write failed; nothing was then written
};

// Changes to an analysis, known by its path.
class IServiceAnalyse
{
public:
    virtual ~IServiceAnalyse() = default;

    // All at once or not at all. A key that exists, or whose file or item has gone, is skipped.
    virtual stClesEcrites ajouteCles(TextView sChemin, std::span<const stNouvelleCle> tabCles) = 0;

    // Makes the open project and its queries see the analysis as it now is.
    virtual void genere(TextView sChemin) = 0;
};
