#pragma once

#include "host/catalog/catalog.h"
#include "host/sql/sqlite/database.h"
#include "host/sql/translation/translate.h"
#include "support/common/files.h"

namespace test
{

// A new database and its analysis.
class SqlBase
{
public:
    explicit SqlBase(const std::string& schema = readFile(sourcePath("tests/host/sql/cases/base.sql")))
        : path(os::fromUtf8(folder.file("base.db"))), database(path, host::Database::Access::Create)
    {
        database.execute(u"PRAGMA synchronous = OFF; BEGIN;" + os::fromUtf8(schema) + u";COMMIT");
        catalog = host::Catalog::open(path).catalog;
    }

    // A line for each row, "|" between its cells.
    std::string sqliteRows(TextView sqlite)
    {
        Text lines;
        for (host::Cursor cursor = database.prepare(sqlite); cursor.next(); lines.back() = u'\n')
            for (const host::Cell& cell : cursor.row())
                lines += (std::holds_alternative<std::monostate>(cell) ? u"NULL" : host::cellText(cell)) + u'|';
        return os::toUtf8(lines);
    }

    // The same for the editor's SQL; or "!" and why it cannot be run.
    std::string rows(TextView text, std::span<const host::sql::NamedQuery> queries = {})
    {
        const host::sql::Translation translation = host::sql::translate(text, *catalog, queries);
        return translation.diagnosis ? '!' + os::toUtf8(*translation.diagnosis) + '\n' : sqliteRows(translation.sqlite);
    }

    TempDir folder;
    Text path;
    host::Database database;
    TRef<host::Catalog> catalog;
};

}  // namespace test
