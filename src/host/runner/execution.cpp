/*
 * Translates a request into SQLite's SQL and runs it in one of two ways. Rows are read through a
 * cursor on a read-only connection that lives as long as the object. Changes go through run, which
 * opens a writable connection of its own for one transaction, using the translated text that the
 * constructor kept.
 */
#include "host/runner/execution.h"

#include "host/catalog/catalog.h"
#include "host/sql/translation/translate.h"
#include "platform/os/process.h"

namespace host
{
namespace
{

sql::Translation translated(const stDemandeTest& request, TextView databasePath)
{
    // The text is then taken as it is, without opening the catalogue, and has no diagnosis to
    // offer.
    if (request.bSansCorrection)
        return {request.sSQL, std::nullopt};

    const Catalog::Opened opened = Catalog::open(databasePath);
    if (!opened.catalog)
        throw DatabaseError{opened.error};
    std::vector<sql::NamedQuery> queries;
    for (const stSourceTest& source : request.tabSources)
        queries.push_back({source.sNom, source.sSQL});
    return sql::translate(request.sSQL, *opened.catalog, queries);
}

constexpr std::size_t bytesInAMegabyte = 1024 * 1024;
constexpr std::size_t defaultLargestResult = 100 * bytesInAMegabyte;

}  // namespace

std::size_t largestResult()
{
    const std::optional<std::int64_t> megabytes =
        os::parseInteger(os::environmentVariable(u"TQREQ_RESULTAT_MAX_MO").value_or(Text()));
    constexpr std::int64_t mostMegabytes = 1000;
    // 50 gives 50 × 1048576 = 52428800 bytes, while 0 or 1001 falls back to the default of 100
    // megabytes.
    if (!megabytes || *megabytes < 1 || *megabytes > mostMegabytes)
        return defaultLargestResult;
    return static_cast<std::size_t>(*megabytes) * bytesInAMegabyte;
}

Execution::Execution(const stDemandeTest& request, TextView databasePath, std::function<bool()> shouldStop)
    : m_databasePath(databasePath), m_shouldStop(shouldStop ? std::move(shouldStop) : [] { return false; }),
      m_database(databasePath, Database::Access::ReadOnly)
{
    const sql::Translation translation = translated(request, databasePath);
    m_sqlite = translation.sqlite;
    m_database.setStopTest(m_shouldStop);
    m_database.limitValues(largestResult());
    try
    {
        m_cursor = m_database.prepare(m_sqlite);
    }
    catch (const DatabaseError& error)
    {
        // The translation's diagnosis goes first, since SQLite's message is about the translated
        // text and not the one the user wrote.
        throw DatabaseError{translation.diagnosis.value_or(error.message)};
    }
    m_modifies = !m_cursor->onlyReads();
    m_columns = m_cursor->columnNames();
}

std::optional<Row> Execution::nextRow()
{
    if (m_cursor && m_cursor->next())
    {
        Row row = m_cursor->row();
        m_replacedText = m_replacedText || m_cursor->replacedText();
        return row;
    }
    m_cursor.reset();  // one more step would start it again
    return std::nullopt;
}

std::int64_t Execution::modify()
{
    return run(true);
}

std::int64_t Execution::countChanges()
{
    return run(false);
}

std::int64_t Execution::run(bool keepsChanges)
{
    // On any failure the connection closes with its transaction open, which rolls it back.
    Database database(m_databasePath, Database::Access::ReadWrite);
    database.setStopTest(m_shouldStop);
    database.execute(u"PRAGMA foreign_keys = ON; BEGIN IMMEDIATE");
    // Steps to the end, dropping any rows returned. The cursor lives only for the loop, so the
    // statement is finished before the transaction is closed.
    for (Cursor statement = database.prepare(m_sqlite); statement.next();)
        continue;
    const std::int64_t changed = database.changedRows();
    database.execute(keepsChanges ? u"COMMIT" : u"ROLLBACK");
    return changed;
}

}  // namespace host
