// The test program's time and memory up to its first rows must not depend on the size of the table, and a query
// is stopped in its middle at once.

#include "host/runner/background_run.h"
#include "support/sql/sql_base.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <thread>

namespace
{

// For five million rows, both figures are at most twice those for five thousand.
void FirstRows(benchmark::State& state)
{
    static std::map<std::int64_t, test::SqlBase> bases;
    const std::string schema = "CREATE TABLE T AS WITH n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT " +
                               std::to_string(state.range(0)) + ") SELECT i AS Id, 'nom ' || i AS Nom FROM n";
    const test::SqlBase& base = bases.try_emplace(state.range(0), schema).first->second;
    stDemandeTest request;
    request.sSQL = u"SELECT * FROM T";

    const sqlite3_int64 memoryBefore = sqlite3_memory_used();
    sqlite3_memory_highwater(true);
    for ([[maybe_unused]] auto _ : state)
    {
        host::Execution execution(request, base.path);
        for (std::size_t row = 0; row < host::BackgroundRun::rowsPerStep; ++row)
            benchmark::DoNotOptimize(execution.nextRow());
    }
    state.counters["peak_bytes"] = static_cast<double>(sqlite3_memory_highwater(false) - memoryBefore);
}

BENCHMARK(FirstRows)->Arg(5'000)->Arg(5'000'000)->Unit(benchmark::kMicrosecond);

// A query that would never end lets go of the database as soon as it is asked to; the figure is the time between
// the request and the end of the step, which must stay well below a second.
void StopMidQuery(benchmark::State& state)
{
    static const test::SqlBase base("CREATE TABLE T (Id INTEGER)");
    stDemandeTest request;
    request.sSQL = u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n";

    for ([[maybe_unused]] auto _ : state)
    {
        std::atomic<bool> stop = false;
        std::atomic<bool> counting = false;
        std::thread worker(
            [&]
            {
                host::Execution execution(request, base.path, [&] { return counting = true, stop.load(); });
                try
                {
                    execution.nextRow();
                }
                catch (const host::DatabaseError&)
                {
                }
            });
        while (!counting)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto asked = std::chrono::steady_clock::now();
        stop = true;
        worker.join();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count());
    }
}

BENCHMARK(StopMidQuery)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
