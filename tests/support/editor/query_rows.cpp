/*
 * Turns a query object into SQLite text and runs it on the host's database file, over a connection
 * of its own. Both entry points go through sqliteText, which first fills in the parameters'
 * values, then translates the result. rowsOf opens the file read-only and returns text rows;
 * execute opens it for writing and returns nothing.
 */
#include "support/editor/query_rows.h"

#include "contract/composants_sql.h"
#include "host/sql/sqlite/database.h"
#include "host/sql/translation/translate.h"
#include "model/global_analyse.h"
#include "model/requete.h"
#include "model/services.h"

#include <stdexcept>

namespace test
{
namespace
{

Text sqliteText(CRequete& query)
{
    const TRef<IGlobalAnalyse> analysis = piGetAnalyseRequete(&query);
    std::vector<stValeurParametre> values;
    for (const CParam* parameter : query.tabGetParametres())
        values.push_back({parameter->sGetNom(), parameter->sGetValeur()});

    const stTexteAvecValeurs filled = piGetConstructeurSQL()->texteAvecValeurs(query.GenereSQL(), *analysis, values);
    // An empty result means that the values could not be filled in; the query's own SQL is added
    // so that the test's log shows what was refused.
    if (!filled.sSQL)
        throw std::runtime_error(os::toUtf8(filled.sErreur + u'\n' + query.GenereSQL()));
    return host::sql::translate(*filled.sSQL, *analysis).sqlite;
}

}  // namespace

std::vector<std::string> rowsOf(Host& host, CRequete& query)
{
    // Stays outside the try block, so that the catch below has the translated text to quote.
    const Text sql = sqliteText(query);
    std::vector<std::string> rows;
    try
    {
        host::Database database(os::fromUtf8(host.databasePath()), host::Database::Access::ReadOnly);
        for (host::Cursor cursor = database.prepare(sql); cursor.next();)
        {
            CTStringArray cells;
            for (const host::Cell& cell : cursor.row())
                cells.push_back(host::cellText(cell));
            rows.push_back(os::toUtf8(cells.sJoint(u"|")));
        }
    }
    catch (const host::DatabaseError& error)
    {
        throw std::runtime_error(os::toUtf8(error.message + u'\n' + sql));
    }
    return rows;
}

void execute(Host& host, CRequete& query)
{
    host::Database(os::fromUtf8(host.databasePath()), host::Database::Access::ReadWrite).execute(sqliteText(query));
}

}  // namespace test
