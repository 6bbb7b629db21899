// Ten times as many items and conditions must cost at most fifteen times as much to generate, write and read.

#include "lib/buffer/buffer.h"
#include "model/global_analyse.h"
#include "model/requete.h"
#include "model/services.h"
#include "support/editor/test_editor.h"

#include <benchmark/benchmark.h>

namespace
{

// The columns C0 to C(n-1) made here are the ones pclRequeteLarge() names, so both must get the
// same count. Mesure() passes it to the two, writes the query once to a buffer, then times one
// operation, handed in by each benchmark, on that query and that buffer.
std::string sTableLarge(int nNbColonnes)
{
    std::string sSchema = "CREATE TABLE Large (ID INTEGER PRIMARY KEY";
    for (int nColonne = 0; nColonne < nNbColonnes; ++nColonne)
        sSchema += ", C" + std::to_string(nColonne) + " TEXT";
    return sSchema + ");";
}

// A result item and a condition on each column.
TRef<CRequete> pclRequeteLarge(int nNbColonnes)
{
    const TRef<CRequete> pclRequete = clCree<CRequete>();
    for (int nColonne = 0; nColonne < nNbColonnes; ++nColonne)
    {
        const Text sNom = u'C' + os::toText(nColonne);
        // The same analysed item serves the result and the condition: for column 3, C3 is selected
        // under the alias C3 and compared with the value C3.
        CRubAnalyse* pclRubrique = pclRequete->pclEnregistreRubriqueAnalyse(pclCreeRubAnalyseNom(u"Large", {}, sNom));
        pclRequete->bAjouteRubriqueResultat(pclCreeRubAlias(pclRubrique, sNom));
        pclRequete->AjouteCondition(pclCreeCondSelValeurs(pclRubrique, eOperateur::Egal, {sNom}));
    }
    return pclRequete;
}

template <class Operation>
void Mesure(benchmark::State& clEtat, Operation Execute)
{
    const int nNbColonnes = static_cast<int>(clEtat.range());
    const test::Editor clEditeur({.schema = sTableLarge(nNbColonnes)});
    const TRef<IGlobalAnalyse> piAnalyse = piGetAnalyseRequete(nullptr);
    const TRef<CRequete> pclRequete = pclRequeteLarge(nNbColonnes);
    CTQBuffer clFlux;
    // Done before the timing, so that Lecture has something to read.
    pclRequete->bEcritDansBuffer(clFlux);

    for ([[maybe_unused]] auto clTour : clEtat)
    {
        // Back to the start of the buffer, or a second read would begin where the first one ended.
        clFlux.SeekLecture(0);
        benchmark::DoNotOptimize(Execute(*pclRequete, clFlux));
    }
}

void Generation(benchmark::State& clEtat)
{
    Mesure(clEtat, [](CRequete& clRequete, CTQBuffer&) { return clRequete.GenereSQL().size(); });
}

void Ecriture(benchmark::State& clEtat)
{
    Mesure(clEtat, [](CRequete& clRequete, CTQBuffer& clFlux) { return clRequete.bEcritDansBuffer(clFlux); });
}

void Lecture(benchmark::State& clEtat)
{
    // Each round loads into a new query, so creating it counts in the time.
    Mesure(clEtat, [](CRequete&, CTQBuffer& clFlux) { return clCree<CRequete>()->bChargeDepuisBuffer(clFlux); });
}

}  // namespace

BENCHMARK(Generation)->Arg(100)->Arg(1'000);
BENCHMARK(Ecriture)->Arg(100)->Arg(1'000);
BENCHMARK(Lecture)->Arg(100)->Arg(1'000);
