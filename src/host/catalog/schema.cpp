/*
 * Answers lookups on a schema that SchemaReader has filled. Columns and tables have no reference
 * count of their own: a column passes AddRef and Release to its table, and the table to the
 * schema, so a single count governs the life of the whole. Tables and columns are found by name
 * through maps, and an unknown name gives null or an empty span.
 */
#include "host/catalog/schema.h"

namespace host
{

// The type is read from the member, as the parameter has been moved from by then. This relies on
// m_declaration being declared before m_type.
Column::Column(Table& table, int position, Text name, Text declaration)
    : m_table(table), m_position(position), m_name(std::move(name)), m_declaration(std::move(declaration)),
      m_type(readDeclaredType(m_declaration))
{
}

int Column::AddRef()
{
    return m_table.AddRef();
}

int Column::Release()
{
    return m_table.Release();
}

IdAnalyse Column::nGetIdRubrique() const
{
    // Chains the table's id, a dot and the column's name, so that the id depends on the table as
    // well as on the name.
    return hashName(m_name, hashName(u".", nGetIdFichier()));
}

IdAnalyse Column::nGetIdFichier() const
{
    return m_table.nGetIdFichier();
}

Text Column::pszGetNote() const
{
    // The default takes precedence: a column declared NOT NULL DEFAULT 0 shows its default and not
    // that it is required.
    if (!m_defaultValue.empty())
        return u"Valeur par défaut : " + m_defaultValue;
    return m_required ? u"Valeur obligatoire" : u"";
}

Table::Table(Schema& schema, Text name, eGenreFichier kind) : m_schema(schema), m_name(std::move(name)), m_kind(kind) {}

bool Table::bAccepte(eEcritureFichier writing) const
{
    // A view accepts a statement when a trigger stands in for it; the other kinds accept them
    // without a test.
    return m_kind != eGenreFichier::Vue || m_insteadOf.contains(writing);
}

int Table::AddRef()
{
    return m_schema.AddRef();
}

int Table::Release()
{
    return m_schema.Release();
}

Text Table::pszGetChemin() const
{
    return m_schema.path();
}

TRef<IRubriqueGenerique> Table::piGetRubriqueIndice(int position)
{
    return TRef(position >= 0 && position < nGetNbRubrique() ? &m_columns[position] : nullptr);
}

Column* Table::findColumn(TextView name) const
{
    const auto found = m_columnsByName.find(name);
    return found == m_columnsByName.end() ? nullptr : found->second;
}

const stIndexFullText* Table::pclGetIndexFullText(TextView name) const
{
    for (const stIndexFullText& index : m_fullTextIndexes)
    {
        // An index also answers to its columns joined by tabs, in its own order: title then body
        // matches, body then title does not.
        Text joined;
        for (const Text& column : index.tabRubriques)
            joined += (joined.empty() ? u"" : u"\t") + column;
        if (sameName(name, index.sNom) || sameName(name, joined))
            return &index;
    }
    return nullptr;
}

const stIndexFullText* Table::pclGetIndexFullTextDeRubrique(TextView column) const
{
    for (const stIndexFullText& index : m_fullTextIndexes)
        for (const Text& covered : index.tabRubriques)
            if (sameName(covered, column))
                return &index;
    return nullptr;
}

Table* Schema::findTable(TextView name) const
{
    const auto found = m_tablesByName.find(name);
    return found == m_tablesByName.end() ? nullptr : found->second;
}

std::span<const stLiaison* const> Schema::linksOf(TextView table) const
{
    if (const Table* found = findTable(table))
        return found->m_links;
    return {};
}

}  // namespace host
