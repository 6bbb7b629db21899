// The SQL front end and the catalogue, each against what SQLite itself spends on the same work.

#include "host/catalog/catalog.h"
#include "host/sql/components.h"
#include "host/sql/meaning/resolver.h"
#include "host/sql/sqlite/database.h"
#include "host/sql/syntax/parse.h"
#include "support/common/files.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace
{

constexpr int tableCount = 1000;

// The joins follow the A links that largeDatabase() makes: T10 refers to T9, and T11 to T10.
constexpr TextView query = u"SELECT a.Nom, b.Nom AS Parent, count(*) AS n, sum(c.Prix * 2) FROM T10 a "
                           u"JOIN T9 b ON b.Id = a.A LEFT JOIN T11 c ON c.A = a.Id "
                           u"WHERE a.Nom LIKE 'x%' AND (b.Prix BETWEEN 1 AND 5 OR b.Id IN (1, 2, 3)) "
                           u"GROUP BY a.Nom, b.Nom HAVING count(*) > 1 ORDER BY n DESC LIMIT 10";

// 1,000 tables and 3,000 foreign keys.
const Text& largeDatabase()
{
    // Built on the first call, then shared by the benchmarks. folder comes before path because
    // making path uses it, and it lasts until the program ends.
    static const test::TempDir folder;
    static const Text path = []
    {
        const Text made = os::fromUtf8(folder.file("large.db"));
        Text schema = u"BEGIN;";
        for (int i = 0; i < tableCount; ++i)
            schema += os::format(u"CREATE TABLE T%d (Id INTEGER PRIMARY KEY, Nom VARCHAR(40) UNIQUE, Prix REAL, "
                                 u"A INT REFERENCES T%d, B INT REFERENCES T%d, C INT REFERENCES T%d (Id));",
                                 i, (i + tableCount - 1) % tableCount, (i + 7) % tableCount, (i + 31) % tableCount);
        // The temporary connection closes at the end of this statement, before the path is handed
        // out.
        host::Database(made, host::Database::Access::Create).execute(schema + u"COMMIT");
        return made;
    }();
    return path;
}

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

Connection openRaw()
{
    sqlite3* connection = nullptr;
    sqlite3_open_v2(os::toUtf8(largeDatabase()).c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
    // sqlite3_close refuses to close while a statement is left, so each one prepared on this
    // connection has to be finalized before it goes.
    return {connection, sqlite3_close};
}

// That column of every row.
std::vector<std::string> readRaw(sqlite3* connection, const std::string& text, int column)
{
    std::vector<std::string> values;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, text.c_str(), -1, &statement, nullptr);
    // Copied at once, as the text SQLite returns lasts only until the next step. The column counts
    // from 0 and must not hold NULL, from which no string can be made.
    while (sqlite3_step(statement) == SQLITE_ROW)
        values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
    sqlite3_finalize(statement);
    return values;
}

void Query_SqlitePrepare(benchmark::State& state)
{
    // Opened outside the loop: SQLite reads the schema at the first prepare and keeps it for the
    // next ones.
    const Connection connection = openRaw();
    const std::string text = os::toUtf8(query);
    for ([[maybe_unused]] auto _ : state)
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(connection.get(), text.c_str(), -1, &statement, nullptr);
        sqlite3_finalize(statement);
    }
}

// At most 3 times the above.
void Query_ParseAndResolve(benchmark::State& state)
{
    const TRef<host::Catalog> catalog = host::Catalog::open(largeDatabase()).catalog;
    for ([[maybe_unused]] auto _ : state)
    {
        host::sql::Statement statement = host::sql::parseStatement(query);
        host::sql::Resolver(query, *catalog, host::sql::Resolver::Unknown::IsError).resolve(statement);
    }
}

void Query_AnalyseForTheModule(benchmark::State& state)
{
    const TRef<host::Catalog> catalog = host::Catalog::open(largeDatabase()).catalog;
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(host::SqlAnalyser().analyse(query, *catalog));
}

void Schema_SqlitePragmas(benchmark::State& state)
{
    for ([[maybe_unused]] auto _ : state)
    {
        // A new connection each round, so that the schema is read from the file again.
        const Connection connection = openRaw();
        sqlite3_exec(connection.get(), "BEGIN", nullptr, nullptr, nullptr);
        for (const std::string& table : readRaw(connection.get(), "PRAGMA main.table_list", 1))
        {
            readRaw(connection.get(), "PRAGMA table_xinfo(" + table + ')', 1);
            readRaw(connection.get(), "PRAGMA foreign_key_list(" + table + ')', 2);
            for (const std::string& index : readRaw(connection.get(), "PRAGMA index_list(" + table + ')', 1))
                readRaw(connection.get(), "PRAGMA index_info(" + index + ')', 2);
        }
    }
}

// At most 3 times the above.
void Schema_OpenCatalog(benchmark::State& state)
{
    // The catalogue is dropped each round, so releasing it counts in the time too.
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(host::Catalog::open(largeDatabase()));
}

BENCHMARK(Query_SqlitePrepare);
BENCHMARK(Query_ParseAndResolve);
BENCHMARK(Query_AnalyseForTheModule);
BENCHMARK(Schema_SqlitePragmas)->Unit(benchmark::kMillisecond);
BENCHMARK(Schema_OpenCatalog)->Unit(benchmark::kMillisecond);

}  // namespace
