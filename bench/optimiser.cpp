// A filtered join over a million rows: with the keys that the optimiser proposes, the same rows at least ten times
// faster, and nothing more to propose.

#include "host/sql/optimiser/optimiser.h"

#include "support/common/files.h"

#include <benchmark/benchmark.h>

namespace
{

// Ville = 'V42' keeps the clients whose Id % 2000 is 42, that is 50 of 100,000; with ten orders
// each, the join gives 500 rows.
const Text query =
    u"SELECT Commande.Id, Nom, Montant FROM Client JOIN Commande ON Commande.Client = Client.Id WHERE Ville = 'V42'";

std::vector<host::Row> sortedRows(host::Database& database)
{
    std::vector<host::Row> rows;
    for (host::Cursor cursor = database.prepare(query); cursor.next();)
        rows.push_back(cursor.row());
    // Without ORDER BY, the rows may come in another order once a key changes the plan, hence the
    // sort before they are compared.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool acceptProposals(const Text& path)
{
    const auto propose = [&] { return host::Optimiser().proposeCles({path, query}, [] { return false; }).value(); };
    std::vector<stNouvelleCle> keys;
    for (const stCleProposee& key : propose())
        keys.push_back({key, u"Cle"});
    // The second proposal is asked for only after the indexes are created, and must come back
    // empty.
    return host::createIndexes(path, keys).nNombre > 0 && propose().empty();
}

void FilteredJoin(benchmark::State& state, bool withKeys)
{
    const test::TempDir folder;
    const Text path = os::fromUtf8(folder.file("large.db"));
    host::Database database(path, host::Database::Access::Create);
    // 7919 shares no factor with 100,000, so each run of 100,000 orders reaches every client once.
    // Client takes its ids from Commande, which must be filled first.
    database.execute(u"CREATE TABLE Client (Id INTEGER PRIMARY KEY, Nom TEXT, Ville TEXT);"
                     u"CREATE TABLE Commande (Id INTEGER PRIMARY KEY, Client INTEGER REFERENCES Client, Montant REAL);"
                     u"WITH n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                     u"INSERT INTO Commande SELECT i, i * 7919 % 100000 + 1, i % 500 FROM n;"
                     u"INSERT INTO Client SELECT Id, 'C' || Id, 'V' || (Id % 2000) FROM Commande WHERE Id <= 100000;");

    const std::vector<host::Row> expected = sortedRows(database);
    // The second read comes after the new keys, and is compared with the rows read before them. An
    // error here keeps the loop below from running.
    if (withKeys && !(acceptProposals(path) && sortedRows(database) == expected))
        state.SkipWithError("no key, keys left to propose, or other rows");
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(sortedRows(database));
}

}  // namespace

// With a fixed number of iterations, the million rows are not built again just to find one.
BENCHMARK_CAPTURE(FilteredJoin, Before, false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(FilteredJoin, After, true)->Unit(benchmark::kMillisecond)->Iterations(50);
