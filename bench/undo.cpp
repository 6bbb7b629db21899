// A step undone, then redone, and the same query's SQL read back into a diagram: eight times as large a query must
// cost at most ten times as much. The query takes its items from ten tables whose columns share their names, and has
// one condition for every two items.

#include "analysis/retro/retro_analyse_sql.h"
#include "commands/rubriques/tris.h"
#include "editor/diagram/vue_requete.h"
#include "editor/document/doc_requete.h"
#include "model/global_analyse.h"
#include "model/requete.h"
#include "model/services.h"
#include "support/editor/test_editor.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <malloc.h>
#include <string>

namespace
{

constexpr int nNbTables = 10;

// Each table refers to the one before it, so that the joins are found without a question.
std::string sSchema(int nNbRubriques)
{
    std::string sTexte;
    for (int nTable = 0; nTable < nNbTables; ++nTable)
    {
        sTexte += "CREATE TABLE T" + std::to_string(nTable) + " (Numero INTEGER PRIMARY KEY";
        for (int nColonne = 0; nColonne < nNbRubriques / nNbTables; ++nColonne)
            sTexte += ", C" + std::to_string(nColonne) + " TEXT";
        sTexte += nTable == 0 ? ");" : ", Parent INTEGER REFERENCES T" + std::to_string(nTable - 1) + " (Numero));";
    }
    return sTexte;
}

std::string sRequete(int nNbRubriques)
{
    const auto Rubrique = [](int i)
    { return "\"T" + std::to_string(i % nNbTables) + ".C" + std::to_string(i / nNbTables) + "\""; };
    std::string sScript = "CreeRequeteSimple(\"Grande\", " + Rubrique(0) + ", \"R0\")\n";
    for (int i = 1; i < nNbRubriques; ++i)
        sScript += "AjouteRubriqueResultat(0, \"R" + std::to_string(i) + "\", " + Rubrique(i) + ")\n";
    for (int i = 1; i <= nNbRubriques / 2; ++i)
        sScript += "AjouteCondition(0, " + std::to_string(i) + ", 0, " + Rubrique(i) + ", 0, 0, \"valeur\")\n";
    return sScript + "AjouteRubriqueTri(\"R0\", 0)";
}

// Built by a script, while no window shows it. Shown, each step also draws the diagram again, as in a window.
struct stGrandeRequete
{
    stGrandeRequete(int nNbRubriques, bool bMontree)
        : clEditeur({.schema = sSchema(nNbRubriques)}),
          clDocument((clEditeur.run(sRequete(nNbRubriques)), clEditeur.active<CDocRequete>()))
    {
        if (bMontree)
        {
            auto& clVue = static_cast<CViewRequete&>(*clDocument.firstView());
            clVue.setGeometry(gui::Rect::of({1340, 980}));
            clVue.show();
        }
        CRubTri* pclTri = clDocument.clGetRequete().pclGetRubriqueTri(0);
        clDocument.nExecute<CFChangeTri>(pclTri, eSensTri::Decroissant);
    }

    test::Editor clEditeur;
    CDocRequete& clDocument;
};

// The heap that the query, its diagram and its history hold, in MB.
double dTasMo()
{
    return static_cast<double>(mallinfo2().uordblks) / 1e6;
}

// What the whole process holds in memory (VmRSS), or held at most (VmHWM), in MB: the figure that a user sees.
double dMemoireMo(std::string_view sChamp)
{
    std::ifstream clStatus("/proc/self/status");
    for (std::string sLigne; std::getline(clStatus, sLigne);)
    {
        if (sLigne.starts_with(sChamp))
            return std::stod(sLigne.substr(sChamp.size())) / 1e3;
    }
    return 0;
}

// The step undone is a change of sort; each undo is followed by its redo, outside the time.
void Annulation(benchmark::State& clEtat)
{
    const double dAvant = dTasMo();
    stGrandeRequete clRequete(static_cast<int>(clEtat.range()), true);
    clEtat.counters["tas_Mo"] = dTasMo() - dAvant;
    clEtat.counters["resident_Mo"] = dMemoireMo("VmRSS:");
    for ([[maybe_unused]] auto clTour : clEtat)
    {
        if (!clRequete.clDocument.bUndo())
            clEtat.SkipWithError("nothing to undo");
        clEtat.PauseTiming();
        clRequete.clDocument.bRedo();
        clEtat.ResumeTiming();
    }
}

void Retablissement(benchmark::State& clEtat)
{
    stGrandeRequete clRequete(static_cast<int>(clEtat.range()), true);
    for ([[maybe_unused]] auto clTour : clEtat)
    {
        clEtat.PauseTiming();
        clRequete.clDocument.bUndo();
        clEtat.ResumeTiming();
        if (!clRequete.clDocument.bRedo())
            clEtat.SkipWithError("nothing to redo");
    }
}

void AnalyseInverse(benchmark::State& clEtat)
{
    stGrandeRequete clRequete(static_cast<int>(clEtat.range()), false);
    CRequete& clModele = clRequete.clDocument.clGetRequete();
    const CTString sSQL = clModele.GenereSQL();
    const TRef<IGlobalAnalyse> piAnalyse = piGetAnalyseRequete(nullptr);
    const TRef<CRequete> pclCible = clCree<CRequete>(nullptr, &clRequete.clEditeur.project());
    for ([[maybe_unused]] auto clTour : clEtat)
    {
        CRetroAnalyseSQL clRetro(*pclCible, piAnalyse);
        if (!clRetro.bVerifie(sSQL) || !clRetro.bAppliqueSurRequete(*pclCible))
            clEtat.SkipWithError("refused");
    }
    clEtat.counters["rubriques"] = pclCible->nGetNbRubriquesResultat();
}

// A query of 5,000 items and 2,500 conditions built by a script of 7,501 steps, each kept in the history: the time of
// the whole script, and the most memory that the process held meanwhile.
void GrandScript(benchmark::State& clEtat)
{
    for ([[maybe_unused]] auto clTour : clEtat)
    {
        const stGrandeRequete clRequete(static_cast<int>(clEtat.range()), false);
        clEtat.counters["pic_resident_Mo"] = dMemoireMo("VmHWM:");
    }
}

}  // namespace

BENCHMARK(Annulation)->Arg(100)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(Retablissement)->Arg(100)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(AnalyseInverse)->Arg(100)->Arg(800)->Unit(benchmark::kMillisecond);
// Last: the peak that it reports is then its own.
BENCHMARK(GrandScript)->Arg(5000)->Iterations(1)->Unit(benchmark::kSecond);
