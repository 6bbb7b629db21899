// The test program's time and memory up to its first rows must not depend on the size of the table.

#include "host/runner/background_run.h"
#include "support/sql/sql_base.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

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

}  // namespace
