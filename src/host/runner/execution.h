#pragma once

// host/runner is tqtst, the test program. The editor starts it with these arguments:
//     /MEMOIRE=name   the name of the request, which comes as an inherited descriptor (contract/programme_test.h)
//     /BASE=path      the database
//     /LIGNES         no window: write the rows on the inherited answer channel, and never change data
// This header holds the run itself, which needs no display.

#include "contract/programme_test.h"
#include "host/sql/sqlite/database.h"

#include <optional>

namespace host
{

// Said once for a result that holds such a text.
inline constexpr TextView replacedTextNotice =
    u"Des textes lus ne sont pas de l'UTF-8 valide : leurs octets invalides sont montrés comme \uFFFD.";

// The most that a test reads, in bytes: no value may be longer, nor the rows that a script is given. Past it the run
// fails and says so, where it would otherwise take all the memory of the machine. TQREQ_RESULTAT_MAX_MO sets it, in
// megabytes.
std::size_t largestResult();

// One statement on one database. Every failure is thrown as a DatabaseError. For one thread at a time.
class Execution
{
public:
    // Only prepares the statement, on a read-only connection.
    Execution(const stDemandeTest& request, TextView databasePath, std::function<bool()> shouldStop = {});

    // SQLite's own verdict, whatever the request's keyword claims.
    bool modifies() const { return m_modifies; }

    const std::vector<Text>& columns() const { return m_columns; }
    // None after the last row.
    std::optional<Row> nextRow();
    // Of the rows read so far: see Cursor::replacedText.
    bool replacedText() const { return m_replacedText; }

    // Stops the reading under way, which throws as interrupted. Safe in a signal handler.
    void interrupt() { m_database.interrupt(); }

    // All of it or nothing, links enforced. Answers the number of rows changed.
    std::int64_t modify();
    // The same, rolled back: what modify would change, or the failure that it would meet. The data stay as they are.
    std::int64_t countChanges();

private:
    std::int64_t run(bool keepsChanges);

    Text m_databasePath;
    std::function<bool()> m_shouldStop;
    Text m_sqlite;
    Database m_database;
    std::optional<Cursor> m_cursor;
    std::vector<Text> m_columns;
    bool m_modifies = false;
    bool m_replacedText = false;
};

}  // namespace host
