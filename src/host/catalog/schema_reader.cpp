#include "host/catalog/schema.h"

#include "host/sql/sqlite/database.h"
#include "host/sql/sqlite/quoting.h"
#include "host/sql/syntax/lexer.h"

#include <unordered_map>

namespace host
{
namespace
{

// The model writes FILE.ITEM[3] and brackets other names: it has no way to escape these characters.
bool canBeExpressed(TextView name)
{
    // An empty name is refused as well. The tab is also what separates the columns of an index in
    // Table::pclGetIndexFullText.
    return !name.empty() && name.find_first_of(u".[]\t") == TextView::npos;
}

// Decides whether addKey may replace the key of a column, and which cardinality addLink gives.
bool isUnique(eGenreCle key)
{
    return key == eGenreCle::Primaire || key == eGenreCle::Unique;
}

// content stays unset when the statement has no such option: the index then describes its own
// table alone. The key falls back on rowid.
struct FullTextOptions
{
    bool isFullText = false;
    std::optional<Text> content;
    Text contentKey = u"rowid";
};

// No pragma tells these: they are only in the CREATE VIRTUAL TABLE statement.
FullTextOptions readFullTextOptions(TextView definition)
{
    FullTextOptions options;
    const std::vector<sql::Token> tokens = sql::tokenize(definition);
    // Looks at three tokens at a time. "USING fts5(title, content=doc, content_rowid=id)" sets
    // isFullText, doc and id. A column that is merely called content has no equals sign after it
    // and is passed over.
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i)
    {
        const bool isOption = tokens[i + 1].text == u"=";
        if (sameName(tokens[i].text, u"USING"))
            options.isFullText = sameName(tokens[i + 1].value(), u"fts5");
        else if (isOption && sameName(tokens[i].text, u"content"))
            options.content = tokens[i + 2].value();
        else if (isOption && sameName(tokens[i].text, u"content_rowid"))
            options.contentKey = tokens[i + 2].value();
    }
    return options;
}

}  // namespace

class SchemaReader
{
public:
    SchemaReader(Database& database, Schema& schema) : m_database(database), m_schema(schema) {}

    void read(TextView path)
    {
        m_schema.m_path = path;
        m_schema.m_version = Schema::versionOf(m_database);
        // Has to be complete before the links are read: a foreign key may refer to a table that
        // comes later in the alphabet, and its cardinalities depend on the keys found here.
        readTables();
        for (Table& table : m_schema.m_tables)
        {
            if (table.m_kind == eGenreFichier::Normal)
                readLinks(table);
            else if (table.m_kind == eGenreFichier::Virtuel)
                readFullTextIndex(table);
            putInFolder(table);
        }
        readInsteadOfTriggers();
        indexLinks();
    }

private:
    Cursor pragma(TextView name, TextView subject)
    {
        // The subject goes in as a quoted text, so that a space or an apostrophe in a table's name
        // does not break the statement.
        return m_database.prepare(u"PRAGMA " + Text(name) + u'(' + quoteText(subject) + u')');
    }

    void leaveOut(const Text& name, TextView reason)
    {
        m_schema.m_warnings.push_back(os::formatMessage(u"<%1> n'apparaît pas dans l'analyse. %2", name, reason));
    }

    void leaveOutForItsName(const Text& name)
    {
        leaveOut(name, u"Son nom contient un point ou un crochet : il reste utilisable en code SQL.");
    }

    // The editor tells names apart by neither case nor accents: "é" would read the column "e", or "É".
    bool leftOutAsATwin(std::unordered_map<Text, Text>& seen, const Text& name, const Text& shown)
    {
        // The first name met is kept and its later twins are left out. "ete" then "Été" fold to
        // the same key: try_emplace leaves the entry of "ete" alone, and the message about "Été"
        // cites it.
        const auto [first, isNew] = seen.try_emplace(os::fold(name, os::Ignore::CaseAndAccents), shown);
        if (!isNew)
            leaveOut(shown, os::formatMessage(u"Son nom ne se distingue de celui de <%1> que par la casse ou les "
                                              u"accents : il reste utilisable en code SQL.",
                                              first->second));
        return !isNew;
    }

    void readTables()
    {
        // Shadow tables are the storage of virtual ones, and names in sqlite_ are SQLite's own.
        // The escape makes the underscore literal: without it a table named "sqlites" would go
        // too. The order becomes that of Schema::tables, and decides which of two twins is kept.
        Cursor list = m_database.prepare(u"SELECT name, type FROM pragma_table_list WHERE schema = 'main' AND "
                                         u"type <> 'shadow' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                         u"ORDER BY name COLLATE NOCASE, name");
        while (list.next())
        {
            const Text type = list.text(1);
            if (type == u"table")
                addTable(list.text(0), eGenreFichier::Normal);
            else
                addTable(list.text(0), type == u"view" ? eGenreFichier::Vue : eGenreFichier::Virtuel);
        }
    }

    void addTable(const Text& name, eGenreFichier kind)
    {
        if (!canBeExpressed(name))
            return leaveOutForItsName(name);
        if (leftOutAsATwin(m_tableNames, name, name))
            return;

        // Built in its final place before it is read, as its columns keep a reference to it.
        Table& table = m_schema.m_tables.emplace_back(m_schema, name, kind);
        try
        {
            const std::vector<Text> primaryKey = readColumns(table);
            if (kind == eGenreFichier::Normal)
                readKeys(table, primaryKey);
            // Registered after the reads, so that the map does not point to a table taken off
            // again below.
            m_schema.m_tablesByName.emplace(name, &table);
        }
        catch (const DatabaseError& error)
        {
            // A view over a dropped table, or a module that is not loaded, must not hide all the rest.
            if (kind == eGenreFichier::Normal)
                throw;
            // It is still the last one, since reading its columns and keys adds nothing to
            // m_tables.
            m_schema.m_tables.pop_back();
            leaveOut(name, error.message);
        }
    }

    // Answers the columns of the primary key, in its order.
    std::vector<Text> readColumns(Table& table)
    {
        // The places of the fields in a row of table_xinfo. Field 0, the column's number, is not
        // read.
        enum Field
        {
            Name = 1,
            Type,
            NotNull,
            Default,
            KeyRank,
            Hidden
        };
        // The other non-zero values of this field mark generated columns, which are kept.
        constexpr int hiddenByModule = 1;

        std::vector<Text> primaryKey;
        std::unordered_map<Text, Text> columnNames;
        for (Cursor info = pragma(u"table_xinfo", table.m_name); info.next();)
        {
            const Text name = info.text(Name);
            // The rank starts at 1 and follows the key, not the table: for (a, b) with PRIMARY KEY
            // (b, a), a comes with rank 2, then b with rank 1, which gives {b, a}. It is noted
            // before the column can be skipped: addKey then meets the missing name and refuses the
            // key, where a shortened one would pass for unique.
            if (const auto rank = static_cast<std::size_t>(info.integer(KeyRank)); rank > 0)
            {
                primaryKey.resize(std::max(primaryKey.size(), rank));
                primaryKey[rank - 1] = name;
            }
            if (info.integer(Hidden) == hiddenByModule)
                continue;
            if (!canBeExpressed(name))
            {
                table.m_incomplete = true;
                leaveOutForItsName(table.m_name + u'.' + name);
                continue;
            }
            if (leftOutAsATwin(columnNames, name, table.m_name + u'.' + name))
            {
                table.m_incomplete = true;
                continue;
            }
            // The count before the addition is the position of the new column: 0 for the first one
            // kept.
            Column& column = table.m_columns.emplace_back(table, table.nGetNbRubrique(), name, info.text(Type));
            column.m_required = info.integer(NotNull) != 0;
            column.m_defaultValue = info.text(Default);
            table.m_columnsByName.emplace(name, &column);
        }
        return primaryKey;
    }

    void readKeys(Table& table, const std::vector<Text>& primaryKey)
    {
        enum Field
        {
            Name = 1,
            Unique,
            Origin,
            Partial
        };
        constexpr int columnName = 2;

        // Goes first so that its column is marked as primary before a unique index can claim it. A
        // table without a primary key passes an empty list, which addKey refuses.
        addKey(table, {u"PRIMARY", eGenreCle::Primaire, primaryKey});
        // A primary key has an index of its own unless its column is the rowid itself. "id INTEGER
        // PRIMARY KEY" lists no index of origin pk, so this stays true; "code TEXT PRIMARY KEY"
        // lists one, which makes it false.
        bool primaryKeyIsRowId = primaryKey.size() == 1;
        for (Cursor list = pragma(u"index_list", table.m_name); list.next();)
        {
            // This index is the primary key again, already added above.
            if (list.text(Origin) == u"pk")
            {
                primaryKeyIsRowId = false;
                continue;
            }
            // A partial unique index forbids duplicates among the rows it covers, not in the whole
            // table, so it counts as a key with duplicates.
            const bool unique = list.integer(Unique) != 0 && list.integer(Partial) == 0;
            stCle key{list.text(Name), unique ? eGenreCle::Unique : eGenreCle::AvecDoublons, {}};
            // An expression has no column name here, which leads addKey to refuse the key.
            for (Cursor info = pragma(u"index_info", key.sNom); info.next();)
                key.tabRubriques.push_back(info.text(columnName));
            addKey(table, std::move(key));
        }
        // The flag also guards front(): it can be true only when the key has one name. The column
        // may still be null, if it was left out.
        if (Column* identifier = primaryKeyIsRowId ? table.findColumn(primaryKey.front()) : nullptr)
            identifier->m_type.code = eQBTYPES::IdAuto8;
    }

    // An index on an expression, or on a column that was left out, is no key.
    static void addKey(Table& table, stCle key)
    {
        const auto exists = [&table](const Text& name) { return table.bExisteRubrique(name); };
        // all_of is true of an empty list, hence the first test: front() below needs a name.
        if (key.tabRubriques.empty() || !std::all_of(key.tabRubriques.begin(), key.tabRubriques.end(), exists))
            return;
        // Marks the column of a one-column key. An index with duplicates and a unique one on the
        // same column give unique in either order, and a primary key keeps its mark.
        if (Column* column = table.findColumn(key.tabRubriques.front()); key.tabRubriques.size() == 1)
            if (!isUnique(column->m_key))
                column->m_key = key.eGenre;
        table.m_keys.push_back(std::move(key));
    }

    void readLinks(Table& child)
    {
        enum Field
        {
            Id,
            Rank,
            Parent,
            From,
            To
        };
        struct Reference
        {
            Text parent, from, to;
            bool composite = false;
        };

        std::vector<Reference> references;
        for (Cursor list = pragma(u"foreign_key_list", child.m_name); list.next();)
        {
            // Rank 0 opens a foreign key and the following ranks bring its further columns, so
            // back() has an element to mark. A link joins one column to one other, which is why
            // composite keys are set aside below.
            if (list.integer(Rank) == 0)
                references.push_back({list.text(Parent), list.text(From), list.text(To)});
            else
                references.back().composite = true;
        }
        // SQLite lists them last first.
        for (auto reference = references.rbegin(); reference != references.rend(); ++reference)
            if (const Table* parent = m_schema.findTable(reference->parent); parent && !reference->composite)
                addLink(referencedColumn(*parent, reference->to), child.findColumn(reference->from));
    }

    // A foreign key that names no column refers to the primary key.
    static const Column* referencedColumn(const Table& parent, TextView name)
    {
        if (!name.empty())
            return parent.findColumn(name);
        const auto isPrimary = [](const Column& column) { return column.m_key == eGenreCle::Primaire; };
        // A primary key of several columns marks none of them as primary, so the result is then
        // null and addLink makes no link.
        const auto found = std::find_if(parent.m_columns.begin(), parent.m_columns.end(), isPrimary);
        return found == parent.m_columns.end() ? nullptr : &*found;
    }

    void addLink(const Column* key, const Column* reference)
    {
        // Either end may have been left out, or not be found by its name: there is then nothing to
        // join.
        if (!key || !reference)
            return;
        const auto end = [](const Column& column, eCardinalite cardinality) -> stExtremiteLiaison {
            return {column.m_table.m_name, column.m_name, column.nGetIdFichier(), column.nGetIdRubrique(), cardinality};
        };

        // The first end tells how many rows may refer to one key, the second how many keys a row
        // refers to. Take commande.client_id, NOT NULL and without a unique index, which refers to
        // client.id: ZeroPlusieurs goes with client.id and UnUn with commande.client_id. A unique
        // index would turn the first into ZeroUn; allowing NULL would turn the second into ZeroUn.
        m_schema.m_links.push_back(
            {end(*key, isUnique(reference->m_key) ? eCardinalite::ZeroUn : eCardinalite::ZeroPlusieurs),
             end(*reference, reference->m_required ? eCardinalite::UnUn : eCardinalite::ZeroUn)});
    }

    // Run after the last addLink, since the addresses taken here would not survive the growth of
    // m_links.
    void indexLinks()
    {
        for (const stLiaison& link : m_schema.m_links)
        {
            // Neither table is null: a link is made from columns of two tables that are registered
            // in the schema.
            Table* first = m_schema.findTable(link.stPremiere.sFichier);
            Table* second = m_schema.findTable(link.stSeconde.sFichier);
            first->m_links.push_back(&link);
            // A table that refers to itself would otherwise hold the same link twice.
            if (second != first)
                second->m_links.push_back(&link);
        }
    }

    // An FTS5 table is an index of itself, and of the table that holds its content when there is one.
    void readFullTextIndex(Table& table)
    {
        // The name is bound to ?1 and needs no quoting. Without a row, the empty statement gives
        // no full-text option and the method stops.
        Cursor definition = m_database.prepare(u"SELECT sql FROM sqlite_schema WHERE name = ?1");
        const bool found = definition.restart({table.m_name}).next();
        const FullTextOptions options = readFullTextOptions(found ? definition.text(0) : Text());
        // With a column left out, the index would list fewer columns than the real one, so none is
        // made.
        if (!options.isFullText || table.m_incomplete)
            return;

        stIndexFullText index{table.m_name, {}, u"rowid"};
        for (Column& column : table.m_columns)
        {
            // FTS5 columns carry no declared type, so the type read from the declaration is
            // replaced by text.
            column.m_type.code = eQBTYPES::ChaineUnicode;
            index.tabRubriques.push_back(column.m_name);
        }
        table.m_fullTextIndexes.push_back(index);

        // The copy stored above keeps rowid. The one meant for the content table names the column
        // that holds it there: content_rowid=id gives "id".
        index.sIdentifiant = options.contentKey;
        // The tables are all read by now, so the content table is found wherever it stands in the
        // alphabet. When it was left out, the index stays on the FTS5 table alone.
        if (Table* content = options.content ? m_schema.findTable(*options.content) : nullptr)
            content->m_fullTextIndexes.push_back(index);
    }

    // SQLite writes to a view only through such a trigger, one for each statement.
    void readInsteadOfTriggers()
    {
        static const std::pair<TextView, eEcritureFichier> statements[] = {{u"INSERT", eEcritureFichier::Insertion},
                                                                           {u"UPDATE", eEcritureFichier::Modification},
                                                                           {u"DELETE", eEcritureFichier::Suppression}};
        for (Cursor list = m_database.prepare(u"SELECT tbl_name, sql FROM sqlite_schema WHERE type = 'trigger'");
             list.next();)
        {
            Table* view = m_schema.findTable(list.text(0));
            // Triggers on tables are passed over: they do not change what Table::bAccepte answers.
            if (!view || view->m_kind != eGenreFichier::Vue)
                continue;
            // CREATE TRIGGER name INSTEAD OF statement ON view: the first INSTEAD is the clause's.
            const Text definition = list.text(1);
            const std::vector<sql::Token> tokens = sql::tokenize(definition);
            // In "INSTEAD OF UPDATE OF name ON v", the token after the first OF is UPDATE, which
            // adds Modification. The search stops at the first clause, so the body of the trigger
            // is not looked at.
            for (std::size_t i = 0; i + 2 < tokens.size(); ++i)
            {
                if (!sameName(tokens[i].text, u"INSTEAD") || !sameName(tokens[i + 1].text, u"OF"))
                    continue;
                for (const auto& [keyword, writing] : statements)
                    if (sameName(tokens[i + 2].text, keyword))
                        view->m_insteadOf.insert(writing);
                break;
            }
        }
    }

    void putInFolder(Table& table)
    {
        const TextView name = table.m_kind == eGenreFichier::Normal ? u"Tables"
                              : table.m_kind == eGenreFichier::Vue  ? u"Vues"
                                                                    : u"Tables virtuelles";
        // The id comes from the name, so tables of one kind meet in the same folder. The first of
        // them creates it with a count of 1 and the next ones add to it; a kind without tables
        // gets no folder.
        table.m_folder = hashName(name);
        for (stDossierAnalyse& folder : m_schema.m_folders)
            if (folder.nId == table.m_folder)
            {
                ++folder.nNbFichiers;
                return;
            }
        m_schema.m_folders.push_back({table.m_folder, Text(name), 1});
    }

    Database& m_database;
    Schema& m_schema;
    std::unordered_map<Text, Text> m_tableNames;  // folded, and as the database writes them
};

TRef<Schema> Schema::read(Database& database, TextView path)
{
    const TRef<Schema> schema = clCree<Schema>();
    // One transaction: the schema cannot change half-way, and the file is locked once.
    database.execute(u"BEGIN");
    // The version is read inside this transaction too, so the number belongs to the very schema
    // that was read.
    SchemaReader(database, *schema).read(path);
    database.execute(u"COMMIT");
    return schema;
}

std::int64_t Schema::versionOf(Database& database)
{
    // SQLite keeps this number in the file and changes it with the schema, so that comparing two
    // readings spares reading the tables again. No row answers 0.
    Cursor version = database.prepare(u"PRAGMA schema_version");
    return version.next() ? version.integer(0) : 0;
}

}  // namespace host
