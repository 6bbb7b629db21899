// Typed SQL to the model and back to SQL, query by query, against what SQLite takes to prepare the same text: the
// median of the ratios must be at most 1.25. The queries are files NAME.sql of one query a line, each beside its
// database NAME.sqlite, in the folder that TQ_BENCH_QUERIES names; without it the benchmark is skipped. Only the
// queries that the editor rebuilds as a diagram are measured.

#include "analysis/retro/retro_analyse_sql.h"
#include "analysis/retro/wrapper_sql_analyse.h"
#include "host/sql/sqlite/database.h"
#include "model/global_analyse.h"
#include "model/requete.h"
#include "model/services.h"
#include "support/editor/test_editor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{

using Horloge = std::chrono::steady_clock;

// The least time of one run over a few rounds of enough runs to last a fifth of a millisecond.
template <class Operation>
double nMicrosecondes(Operation Execute)
{
    int nRuns = 1;
    for (auto nDuree = Horloge::duration(); nDuree < std::chrono::microseconds(200); nRuns *= 2)
    {
        const auto nDebut = Horloge::now();
        for (int i = 0; i < nRuns; ++i)
            Execute();
        nDuree = Horloge::now() - nDebut;
    }
    double nMeilleur = std::numeric_limits<double>::max();
    for (int nTour = 0; nTour < 5; ++nTour)
    {
        const auto nDebut = Horloge::now();
        for (int i = 0; i < nRuns; ++i)
            Execute();
        nMeilleur =
            std::min(nMeilleur, std::chrono::duration<double, std::micro>(Horloge::now() - nDebut).count() / nRuns);
    }
    return nMeilleur;
}

bool bReconstruit(CRequete& clRequete, const TRef<IGlobalAnalyse>& piAnalyse, TextView sSQL)
{
    CRetroAnalyseSQL clRetro(clRequete, piAnalyse);
    if (!clRetro.bVerifie(sSQL) || !clRetro.bAppliqueSurRequete(clRequete))
        return false;
    benchmark::DoNotOptimize(clRequete.GenereSQL());
    return true;
}

enum class eEtape
{
    Reconstruction,  // SQL to the model and back to SQL
    Lecture,         // only the text read and its names resolved, as the model's building receives them
};

// The ratios of one database's queries.
void MesureBase(const std::filesystem::path& clRequetes, eEtape eMesuree, std::vector<double>& tabRapports,
                int& nRefusees)
{
    const std::filesystem::path clBase = std::filesystem::path(clRequetes).replace_extension(".sqlite");
    test::Editor clEditeur({.database = clBase.string()});
    host::Database clSQLite(os::fromUtf8(clEditeur.databasePath()), host::Database::Access::ReadOnly);
    const TRef<IGlobalAnalyse> piAnalyse = piGetAnalyseRequete(nullptr);
    const TRef<CRequete> pclRequete = clCree<CRequete>(nullptr, &clEditeur.project());

    std::ifstream clFichier(clRequetes);
    for (std::string sLigne; std::getline(clFichier, sLigne);)
    {
        // A line may give the query that SQLite's answer is checked against: only the typed one counts here.
        const Text sSQL = os::fromUtf8(sLigne.substr(0, sLigne.find(" ==> ")));
        if (sSQL.empty())
            continue;
        if (!bReconstruit(*pclRequete, piAnalyse, sSQL))
        {
            ++nRefusees;
            continue;
        }
        CWrapperSQLAnalyse clLecteur(piAnalyse);
        const double nEditeur = eMesuree == eEtape::Lecture
                                    ? nMicrosecondes([&] { benchmark::DoNotOptimize(clLecteur.bAnalyse(sSQL)); })
                                    : nMicrosecondes([&] { bReconstruit(*pclRequete, piAnalyse, sSQL); });
        const double nPrepare = nMicrosecondes([&] { clSQLite.prepare(sSQL); });
        tabRapports.push_back(nEditeur / nPrepare);
    }
}

void MesureDossier(benchmark::State& clEtat, eEtape eMesuree)
{
    const char* pszDossier = std::getenv("TQ_BENCH_QUERIES");
    if (!pszDossier || !std::filesystem::is_directory(pszDossier))
    {
        clEtat.SkipWithError("TQ_BENCH_QUERIES names no folder of queries");
        return;
    }
    std::vector<std::filesystem::path> tabFichiers;
    for (const auto& clEntree : std::filesystem::directory_iterator(pszDossier))
        if (clEntree.path().extension() == ".sql" &&
            std::filesystem::exists(std::filesystem::path(clEntree.path()).replace_extension(".sqlite")))
            tabFichiers.push_back(clEntree.path());
    std::ranges::sort(tabFichiers);

    std::vector<double> tabRapports;
    int nRefusees = 0;
    for ([[maybe_unused]] auto clTour : clEtat)
        for (const std::filesystem::path& clFichier : tabFichiers)
            MesureBase(clFichier, eMesuree, tabRapports, nRefusees);
    if (tabRapports.empty())
    {
        clEtat.SkipWithError("no query was rebuilt");
        return;
    }
    std::ranges::sort(tabRapports);
    const auto Quantile = [&](double nPart)
    { return tabRapports[static_cast<std::size_t>(nPart * static_cast<double>(tabRapports.size() - 1))]; };
    clEtat.counters["median"] = Quantile(0.5);
    clEtat.counters["p10"] = Quantile(0.1);
    clEtat.counters["p90"] = Quantile(0.9);
    clEtat.counters["rebuilt"] = static_cast<double>(tabRapports.size());
    clEtat.counters["kept"] = nRefusees;
}

void RequetesTapees(benchmark::State& clEtat)
{
    MesureDossier(clEtat, eEtape::Reconstruction);
}

// The same queries, the reading alone: the first step of the above, for a profile of it.
void RequetesTapeesLecture(benchmark::State& clEtat)
{
    MesureDossier(clEtat, eEtape::Lecture);
}

}  // namespace

BENCHMARK(RequetesTapees)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(RequetesTapeesLecture)->Iterations(1)->Unit(benchmark::kSecond);
