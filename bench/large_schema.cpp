// On a schema of 10,000 tables, against one of 1,000: the first diagram of a query, and the joins proposed for five
// nearby tables, at most twelve times the cost. Each table refers to the one before it and to two others at random,
// among the first thousand for those of the first thousand, so that the two schemas share these.

#include "analysis/jointures/determine_jointure_fichier.h"
#include "editor/document/doc_requete.h"
#include "model/requete.h"
#include "model/services.h"
#include "support/editor/test_editor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

namespace
{

std::string sSchemaDe(int nNbTables)
{
    std::minstd_rand clHasard;
    std::string sSchema = "BEGIN;";
    for (int i = 0; i < nNbTables; ++i)
    {
        const auto nParmi = static_cast<unsigned>(i < 1'000 ? std::min(nNbTables, 1'000) : nNbTables);
        const auto nPremiere = clHasard() % nParmi;
        const auto nSeconde = clHasard() % nParmi;
        sSchema += "CREATE TABLE T" + std::to_string(i) + " (id INTEGER PRIMARY KEY, Nom" + std::to_string(i) +
                   ", a REFERENCES T" + std::to_string((i + nNbTables - 1) % nNbTables) + ", b REFERENCES T" +
                   std::to_string(nPremiere) + ", c REFERENCES T" + std::to_string(nSeconde) + ");";
    }
    return sSchema + "COMMIT;";
}

// A project freshly opened each time, outside the time: then a query of three linked tables, to its drawn diagram.
void PremierDiagramme(benchmark::State& clEtat)
{
    const std::string sSchema = sSchemaDe(static_cast<int>(clEtat.range()));
    for ([[maybe_unused]] auto clTour : clEtat)
    {
        clEtat.PauseTiming();
        auto pclEditeur = std::make_unique<test::Editor>(test::HostOptions{.schema = sSchema});
        clEtat.ResumeTiming();
        const std::string sReponse = pclEditeur->run(R"(CreeRequeteSimple("Q", "T500.Nom500", "N500")
                           AjouteRubriqueResultat(0, "N501", "T501.Nom501")
                           AjouteRubriqueResultat(0, "N502", "T502.Nom502"))");
        clEtat.PauseTiming();
        const CDocRequete& clDocument = pclEditeur->active<CDocRequete>();
        if (clDocument.clGetRequete().nGetNbRubriquesResultat() != 3 ||
            clDocument.clGetRequete().nGetNbFichiersSource() != 3)
            clEtat.SkipWithError(("the query was not made: " + sReponse).c_str());
        pclEditeur.reset();
        clEtat.ResumeTiming();
    }
}

void PropositionJointures(benchmark::State& clEtat)
{
    test::Editor clEditeur({.schema = sSchemaDe(static_cast<int>(clEtat.range()))});
    const TRef<IGlobalAnalyse> piAnalyse = piGetAnalyseRequete(nullptr);
    const std::vector<Text> tabTables = {u"T500", u"T501", u"T503", u"T504", u"T506"};
    for ([[maybe_unused]] auto clTour : clEtat)
        clEtat.counters["propositions"] = clCree<CDetermineJointureFichier>(tabTables, *piAnalyse)->nGetNbChemins();
}

}  // namespace

BENCHMARK(PremierDiagramme)->Arg(1'000)->Arg(10'000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(PropositionJointures)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
