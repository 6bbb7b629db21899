/*
 * Holds the tables, columns, keys, links and folders of a database in objects that refer to one
 * another by address. Schema owns the tables and a table owns its columns, while the maps by name
 * and the lists of links are plain pointers into those containers. SchemaReader, a friend of the
 * three classes, fills them through Schema::read. A later state of the database is read into
 * another Schema and not merged into this one.
 */
#pragma once

// A database's schema at one moment. It never changes once read, so any thread may use it.
// Holding one of its tables or columns holds the whole of it.

#include "contract/analyse.h"
#include "host/sql/meaning/declared_type.h"
#include "host/sql/syntax/names.h"
#include "lib/interface.h"

#include <deque>
#include <set>

namespace host
{

class Database;
class Schema;
class Table;

// Keeps a reference to its table and counts through it, so it must be built in a table that
// already sits at its final address.
class Column final : public IRubriqueGenerique
{
public:
    Column(Table& table, int position, Text name, Text declaration);

    int AddRef() override;
    int Release() override;

    bool bEstRubriqueRequete() const override { return false; }
    TextView pszGetNom() const override { return m_name; }
    Text pszGetLibelle() const override { return m_name; }
    eQBTYPES nGetType() const override { return m_type.code; }
    int nGetTaille() const override { return m_type.size; }
    IdAnalyse nGetIdRubrique() const override;
    IdAnalyse nGetIdFichier() const override;
    eGenreCle eGetGenreCle() const override { return m_key; }
    int nGetDimension() const override { return 1; }
    int nGetIndice() const override { return m_position; }
    Text GetNomType() const override { return m_declaration; }
    bool bEstMasquee() const override { return false; }
    int nGetChiffres() const override { return m_type.digits; }
    int nGetDecimales() const override { return m_type.decimals; }
    Text pszGetNote() const override;

private:
    friend class SchemaReader;

    Table& m_table;
    // The rank among the columns kept, not the one in the database: when the second of three is
    // left out, the third has position 1.
    int m_position;
    Text m_name;
    Text m_declaration;
    // First deduced from the declaration. The reader then changes its code for a row identifier or
    // a full-text column, so it can differ from what m_declaration says.
    DeclaredType m_type;
    // Comes from keys made of this column alone; a key of several columns leaves it as it is.
    eGenreCle m_key = eGenreCle::Aucune;
    bool m_required = false;
    // The SQL text of the default as the database gives it, not its computed value.
    Text m_defaultValue;
};

class Table final : public IFichierGenerique
{
public:
    Table(Schema& schema, Text name, eGenreFichier kind);

    const std::deque<Column>& columns() const { return m_columns; }

    int AddRef() override;
    int Release() override;

    bool bEstRequete() const override { return false; }
    TextView pszGetNom() const override { return m_name; }
    Text pszGetChemin() const override;
    Text pszGetLibelle() const override { return m_name; }
    int nGetNbRubrique() const override { return static_cast<int>(m_columns.size()); }
    bool bExisteRubrique(TextView name) const override { return findColumn(name) != nullptr; }
    TRef<IRubriqueGenerique> piGetRubrique(TextView name) override { return TRef(findColumn(name)); }
    TRef<IRubriqueGenerique> piGetRubriqueIndice(int position) override;
    bool bEstUtilisable() const override { return true; }
    bool bEstUtilisableRapo() const override { return true; }
    eGenreFichier nGetTypeFichier() const override { return m_kind; }
    IdAnalyse nGetIdFichier() const override { return hashName(m_name); }
    bool bEstIncomplet() const override { return m_incomplete; }
    bool bAccepte(eEcritureFichier writing) const override;
    std::span<const IdAnalyse> tabDossiers() const override { return {&m_folder, 1}; }
    std::span<const stCle> tabCles() const override { return m_keys; }
    std::span<const stIndexFullText> tabIndexFullText() const override { return m_fullTextIndexes; }
    const stIndexFullText* pclGetIndexFullText(TextView name) const override;
    const stIndexFullText* pclGetIndexFullTextDeRubrique(TextView column) const override;

private:
    friend class Schema;
    friend class SchemaReader;

    Column* findColumn(TextView name) const;

    Schema& m_schema;
    Text m_name;
    eGenreFichier m_kind;
    // A member so that tabDossiers can return a span of one element over it.
    IdAnalyse m_folder = 0;
    // Set when a column was left out because of its name. A full-text table so marked gets no
    // index.
    bool m_incomplete = false;
    std::set<eEcritureFichier> m_insteadOf;  // a view's triggers
    // A deque leaves its elements in place when it grows at the end, which m_columnsByName and the
    // callers' pointers depend on.
    std::deque<Column> m_columns;
    NameMap<Column*> m_columnsByName;
    std::vector<stCle> m_keys;
    std::vector<stIndexFullText> m_fullTextIndexes;
    // The links that have this table at either end, a link from the table to itself being there
    // once. They point into Schema::m_links.
    std::vector<const stLiaison*> m_links;
};

class Schema final : public CImplInterfaceAddRefRelease<>
{
public:
    // Throws DatabaseError.
    static TRef<Schema> read(Database& database, TextView path);
    // Changes whenever the database's schema does.
    static std::int64_t versionOf(Database& database);

    const Text& path() const { return m_path; }
    std::int64_t version() const { return m_version; }
    // In alphabetical order.
    std::deque<Table>& tables() { return m_tables; }
    Table* findTable(TextView name) const;
    const std::vector<stLiaison>& links() const { return m_links; }
    std::span<const stLiaison* const> linksOf(TextView table) const;
    const std::vector<stDossierAnalyse>& folders() const { return m_folders; }
    // What was left out, and why.
    const std::vector<Text>& warnings() const { return m_warnings; }

private:
    friend class SchemaReader;

    Text m_path;
    // Catalog::isStale compares it with the number the file gives at that moment.
    std::int64_t m_version = 0;
    // Columns refer to their table and the map points to it, so a table must not move: add or
    // remove at the end alone, and while reading.
    std::deque<Table> m_tables;
    // A table enters it once its columns and keys are read, so that a table given up half-way is
    // not found here.
    NameMap<Table*> m_tablesByName;
    // A vector moves its elements as it grows, so the tables' pointers to links are taken after
    // the last one is added.
    std::vector<stLiaison> m_links;
    std::vector<stDossierAnalyse> m_folders;
    std::vector<Text> m_warnings;
};

}  // namespace host
