/*
 * Reads the rows of tables and queries a page at a time, over a read-only connection that lasts as
 * long as the object. A caller first declares a source under a name, from a query's text or from
 * an item of a table, may then move it to a value, and reads pages by that name. The sources sit
 * in one map, and each remembers the offset and length of its last page, from which the next move
 * is worked out. A DatabaseError met while preparing or reading becomes a message, false or -1.
 */
#include "host/catalog/data_access.h"

#include "host/catalog/catalog.h"
#include "host/sql/sqlite/database.h"
#include "host/sql/sqlite/dates.h"
#include "host/sql/sqlite/quoting.h"
#include "host/sql/translation/translate.h"

namespace host
{
namespace
{

// Pages are read by their offset, each with a statement of its own: between two, the database is not locked.
class DataAccess final : public CImplInterfaceAddRefRelease<IDescriptionAnalyse>, IContexteBase
{
public:
    // m_database opens the path of m_schema, so the members have to stay declared in this order.
    // The schema is held as it was at this moment, even if the catalog reloads.
    explicit DataAccess(Catalog& catalog)
        : m_catalog(&catalog), m_schema(catalog.schema()), m_database(m_schema->path(), Database::Access::ReadOnly)
    {
    }

    IContexteBase* contexteBase() override { return this; }
    // A successful reload puts another Schema object in the catalog, so comparing addresses is
    // enough.
    bool estAJour() const override { return m_schema.get() == m_catalog->schema().get(); }

    std::optional<Text> erreurFichier(TextView file) override
    {
        try
        {
            // Preparing compiles the statement without reading a row, yet it fails on a missing
            // table or a broken view.
            m_database.prepare(u"SELECT 1 FROM " + quoteName(file));
            return std::nullopt;
        }
        catch (const DatabaseError& error)
        {
            return error.message;
        }
    }

    std::int64_t nombreEnregistrements(TextView file, std::int64_t ceiling) override
    {
        // The limit stops the count early: with a ceiling of 1000, a table of a million rows
        // answers 1000. A failure answers -1.
        return count(os::format(u"SELECT 1 FROM %s LIMIT %d", quoteName(file), ceiling));
    }

    bool declareRequete(TextView name, TextView text) override
    {
        return declare(name, {.sqlite = sql::translate(text, *m_catalog).sqlite});
    }

    bool declareAlias(TextView name, TextView file, TextView item, bool distinct) override
    {
        Table* table = m_schema->findTable(file);
        const TRef<IRubriqueGenerique> first = table ? table->piGetRubrique(item) : nullptr;
        if (!first)
            return false;

        // The item comes first so that ORDER BY 1 sorts on it. For item b of a table (a, b, c),
        // the list is b, a, c; with distinct it is b alone.
        Text columns = quoteName(item);
        for (const Column& column : table->columns())
            if (!distinct && &column != first.get())
                columns += u", " + quoteName(column.pszGetNom());
        // Without a key the rows stay unsorted and the source gets a null key, which makes
        // positionne do nothing.
        const bool isKey = first->eGetGenreCle() != eGenreCle::Aucune;
        const Text select = os::format(u"SELECT %s%s FROM %s", distinct ? u"DISTINCT " : u"", columns, quoteName(file));
        return declare(
            name,
            {.sqlite = isKey ? select + u" ORDER BY 1" : select, .unordered = select, .key = isKey ? first : nullptr});
    }

    void libere(TextView name) override { m_sources.erase(Text(name)); }

    void positionne(TextView name, TextView value) override
    {
        const auto found = m_sources.find(name);
        if (found == m_sources.end() || !found->second.key)
            return;
        Source& source = found->second;
        // SQLite sorts NULL first, so those rows count as coming before the value. With keys NULL,
        // 3, 5, 8 and the value 5, two rows come before and the offset becomes 2. Counting on the
        // unordered text spares a useless sort.
        const Text before =
            os::formatMessage(u"%1 WHERE %2 IS NULL OR %2 < %3", source.unordered, quoteName(source.key->pszGetNom()),
                              quoteText(digitsToIso(value, source.key->nGetType())));
        // A failed count, -1, becomes the start of the source.
        source.first = std::max<std::int64_t>(count(before), 0);
    }

    stPageDonnees lit(TextView name, eSensLecture way, int size) override
    {
        const auto found = m_sources.find(name);
        if (found == m_sources.end())
            return {{}, {}, u"Cette source de données n'est pas déclarée."};
        try
        {
            // A negative LIMIT means no limit to SQLite, hence the minimum of one row.
            return turnPage(found->second, way, std::max(size, 1));
        }
        catch (const DatabaseError& error)
        {
            return {{}, {}, error.message};
        }
    }

private:
    struct Source
    {
        Text sqlite;
        Text unordered = {};
        TRef<IRubriqueGenerique> key = {};
        std::int64_t first = 0;  // the offset of the last page read
        std::int64_t shown = 0;  // its length
    };

    bool declare(TextView name, Source source)
    {
        try
        {
            // Tested before storing: a refusal or an error keeps the source already declared under
            // that name, while a success replaces it and starts again at offset 0.
            if (!m_database.prepare(source.sqlite).onlyReads())
                return false;
            m_sources[Text(name)] = std::move(source);
            return true;
        }
        catch (const DatabaseError&)
        {
            return false;
        }
    }

    std::int64_t count(const Text& rows)
    {
        try
        {
            Cursor cursor = m_database.prepare(u"SELECT count(*) FROM (" + rows + u')');
            return cursor.next() ? cursor.integer(0) : -1;
        }
        catch (const DatabaseError&)
        {
            return -1;
        }
    }

    stPageDonnees turnPage(Source& source, eSensLecture way, int size)
    {
        // When no test below matches, the offset stays as it is, which reads the place chosen by
        // positionne.
        std::int64_t first = source.first;
        if (way == eSensLecture::Premier)
            first = 0;
        else if (way == eSensLecture::Precedent)
            first -= size;
        else if (way == eSensLecture::Suivant)
            first += source.shown;
        else if (way == eSensLecture::Dernier)
            first = count(source.sqlite) - size;
        // Going back 10 rows from offset 4 gives -6, and a last page of 10 over 3 rows gives -7:
        // both become 0, as does a failed count.
        first = std::max<std::int64_t>(first, 0);

        stPageDonnees page = readPage(source, first, size);
        // The offset lies past the end. With 20 rows read by 10, Suivant from offset 10 tries 20,
        // finds nothing and reads 10 again, so the last page stays shown. The other ways step back
        // by one page.
        if (page.tabLignes.empty() && first > 0)
        {
            first = way == eSensLecture::Suivant ? source.first : std::max<std::int64_t>(first - size, 0);
            page = readPage(source, first, size);
        }
        // Stored after the reads, so that an exception leaves the source where it was.
        source.first = first;
        source.shown = std::ssize(page.tabLignes);
        return page;
    }

    stPageDonnees readPage(const Source& source, std::int64_t first, int size)
    {
        // As a subquery, the source keeps an ORDER BY or a LIMIT of its own under those of the
        // page.
        Cursor cursor =
            m_database.prepare(os::format(u"SELECT * FROM (%s) LIMIT %d OFFSET %d", source.sqlite, size, first));
        stPageDonnees page{cursor.columnNames(), {}, {}};
        while (cursor.next())
        {
            auto& line = page.tabLignes.emplace_back();
            for (int column = 0; column < std::ssize(page.tabColonnes); ++column)
                line.push_back(shownValue(cursor, column));
        }
        return page;
    }

    static std::optional<Text> shownValue(const Cursor& cursor, int column)
    {
        const Cell cell = cursor.cell(column);
        // No value at all, so that NULL stays distinct from an empty text.
        if (std::holds_alternative<std::monostate>(cell))
            return std::nullopt;
        const bool isDate = bEstTypeTemporel(readDeclaredType(cursor.declaredType(column)).code);
        return isDate ? isoToDigits(cellText(cell)) : cellText(cell);
    }

    TRef<Catalog> m_catalog;
    TRef<Schema> m_schema;
    Database m_database;
    NameMap<Source> m_sources;
};

}  // namespace

TRef<IDescriptionAnalyse> openDataAccess(Catalog& catalog)
{
    try
    {
        return clCree<DataAccess>(catalog);
    }
    catch (const DatabaseError&)
    {
        return nullptr;
    }
}

}  // namespace host
