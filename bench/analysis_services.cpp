// On a schema of 1,000 tables and 3,000 links: the joins of five nearby tables take under 100 ms, a search that finds
// nothing under a second, and colouring a line no longer than on a schema of 10 tables.

#include "analysis/jointures/determine_jointure_fichier.h"
#include "analysis/langage/langage_sql.h"
#include "model/services.h"
#include "support/editor/test_editor.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{

// Each table refers to the one before it, and to two others taken at random.
std::string sSchemaDe(int nNbTables)
{
    std::minstd_rand clHasard;
    Text sSchema = u"BEGIN;";
    for (int i = 0; i < nNbTables; ++i)
    {
        const auto nPremiere = clHasard() % nNbTables;
        const auto nSeconde = clHasard() % nNbTables;
        sSchema += os::format(
            u"CREATE TABLE T%d (id INTEGER PRIMARY KEY, Nom%d, a REFERENCES T%d, b REFERENCES T%d, c REFERENCES T%d);",
            i, i, (i + nNbTables - 1) % nNbTables, nPremiere, nSeconde);
    }
    return os::toUtf8(sSchema + u"COMMIT;");
}

void Jointures(benchmark::State& clEtat, const std::vector<Text>& tabTables)
{
    test::Editor editor({.schema = sSchemaDe(1000)});
    const TRef<IGlobalAnalyse> piAnalyse = piGetAnalyseRequete(nullptr);
    for ([[maybe_unused]] auto clTour : clEtat)
        clEtat.counters["propositions"] = clCree<CDetermineJointureFichier>(tabTables, *piAnalyse)->nGetNbChemins();
}

void Coloration(benchmark::State& clEtat)
{
    test::Editor editor({.schema = sSchemaDe(static_cast<int>(clEtat.range()))});
    const TRef<IGlobalAnalyse> piAnalyse = piGetAnalyseRequete(nullptr);
    CReqLangageSQLEx& clLangage = *CReqLangageSQLEx::pclGetInstance();
    clLangage.SetAnalyse(piAnalyse);
    for ([[maybe_unused]] auto clTour : clEtat)
        benchmark::DoNotOptimize(
            clLangage.stColorieLigne({}, u"SELECT t1.nom1, inconnu FROM t1 JOIN t9 ON t1.a = t9.id WHERE x > 12"));
}

}  // namespace

BENCHMARK_CAPTURE(Jointures, Voisines, {u"T500", u"T501", u"T503", u"T504", u"T506"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Jointures, Introuvables, {u"T100", u"T300", u"T500", u"T700", u"T900"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Coloration)->Arg(10)->Arg(1000);
