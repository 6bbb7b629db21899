/*
 * Looks names up among the tables and result aliases of a SELECT, first in its own scope and then
 * in the enclosing ones. A table's columns come from its file when it has one, otherwise from its
 * shape. Binding writes into the Expr, which keeps a pointer to the Source, so the Source must
 * outlive it. When bind finds nothing, findUnlisted can still name a table that might have the
 * column, and leaves the node untouched.
 */
#include "host/sql/meaning/scope.h"

#include "host/sql/syntax/names.h"

namespace host::sql
{
namespace
{

Output outputOf(const IRubriqueGenerique& item)
{
    return {Text(item.pszGetNom()), item.nGetType()};
}

bool mayHold(const Source& table, const Expr& name)
{
    return name.qualifier.empty() || sameName(name.qualifier, table.visibleName());
}

void checkIndex(const Expr& name)
{
    const TRef<IRubriqueGenerique> item = name.source->file ? name.source->file->piGetRubrique(name.text) : nullptr;
    // An item of dimension 12 takes indexes up to 12, while one of dimension 1 takes none, not
    // even 1. A source without a file gives no item here, so indexing its columns throws too.
    if (!item || item->nGetDimension() <= 1 || name.index > item->nGetDimension())
        throw Error{os::formatMessage(u"La rubrique <%1> n'a pas d'élément %2!d!.", name.text, name.index), name.span};
}

// Binds the name to the table's column of that name, spelt as the table spells it. False when it has none; throws
// when the name is already bound to another table's column.
bool bindToColumnOf(Expr& name, const Source& table)
{
    TRef<IRubriqueGenerique> item;  // holds the spelling while it is copied
    TextView spelling;
    eQBTYPES type = eQBTYPES::Inconnu;
    if (table.file)
    {
        if (!(item = table.file->piGetRubrique(name.text)))
            return false;
        spelling = item->pszGetNom();
        type = item->nGetType();
    }
    else
    {
        const auto column = std::find_if(table.shape.columns.begin(), table.shape.columns.end(),
                                         [&name](const Output& column) { return sameName(column.name, name.text); });
        if (column == table.shape.columns.end())
            return false;
        spelling = column->name;
        type = column->type;
    }
    // bindHere offers the same node to one table after another, so a source that is already set
    // means a second match. The node must therefore arrive with no source.
    if (name.source)
        throw Error{os::formatMessage(u"La rubrique <%1> existe dans <%2> et dans <%3> : précisez son fichier.",
                                      name.text, name.source->visibleName(), table.visibleName()),
                    name.span};
    name.source = &table;
    name.isItem = true;
    if (name.text != spelling)
        name.text = spelling;
    name.type = type;
    return true;
}

}  // namespace

std::optional<Output> findColumn(const Source& table, TextView name)
{
    if (table.file)
    {
        const TRef<IRubriqueGenerique> item = table.file->piGetRubrique(name);
        return item ? std::optional(outputOf(*item)) : std::nullopt;
    }
    for (const Output& column : table.shape.columns)
        if (sameName(column.name, name))
            return column;
    return std::nullopt;
}

std::vector<Output> columnsOf(const Source& table)
{
    if (!table.file)
        return table.shape.columns;
    std::vector<Output> columns;
    // An index that gives no item is skipped, so the result can be shorter than the file's count.
    for (int i = 0; i < table.file->nGetNbRubrique(); ++i)
        if (const TRef<IRubriqueGenerique> item = table.file->piGetRubriqueIndice(i))
            columns.push_back(outputOf(*item));
    return columns;
}

bool isOpen(const Source& table)
{
    return table.file ? table.file->bEstIncomplet() : table.shape.open;
}

bool isMerged(const Source& table, TextView column)
{
    return std::any_of(table.mergedColumns.begin(), table.mergedColumns.end(),
                       [column](const Text& merged) { return sameName(merged, column); });
}

void bindColumn(Expr& node, const Source& table, Output column)
{
    node.source = &table;
    node.isItem = true;
    node.text = std::move(column.name);
    node.type = column.type;
}

const Source* Scope::findTable(TextView name) const
{
    for (const Source* table : tables)
        if (sameName(table->visibleName(), name))
            return table;
    return outer ? outer->findTable(name) : nullptr;
}

bool isNamedAs(const ResultColumn& result, TextView name)
{
    return (result.hasAlias || !result.alias.empty()) && sameName(result.alias, name);
}

const ResultColumn* Scope::findAlias(TextView name) const
{
    for (const ResultColumn& result : results)
        if (isNamedAs(result, name))
            return &result;
    return nullptr;
}

bool Scope::bind(Expr& name) const
{
    // A match here ends the search: an inner alias hides an outer table's column, and two matches
    // are ambiguous only within one scope.
    return bindHere(name) || (outer && outer->bind(name));
}

bool Scope::bindHere(Expr& name) const
{
    for (const Source* table : tables)
    {
        // After a JOIN b USING (id), a plain id binds to a's column because b's is passed over;
        // otherwise it would be ambiguous. Written b.id, it still reaches b.
        const bool hidden = name.qualifier.empty() && !table->mergedColumns.empty() && isMerged(*table, name.text);
        if (!mayHold(*table, name) || hidden || !bindToColumnOf(name, *table))
            continue;
        if (firstTableWins)
            break;
    }
    if (name.source && name.index > 0)
        checkIndex(name);

    // Aliases come last: a column of the same name wins, and a qualified name is never taken for
    // one. The type is copied now, so the aliased value must already have its own.
    if (!name.source && name.qualifier.empty() && (name.alias = findAlias(name.text)))
        name.type = name.alias->value->type;
    return name.source || name.alias;
}

const Source* Scope::findUnlisted(const Expr& name) const
{
    const bool isRowId = isOneOf(name.text, {u"ROWID", u"OID", u"_ROWID_"});
    for (const Source* table : tables)
    {
        const bool hasHiddenColumns = table->file && table->file->nGetTypeFichier() == eGenreFichier::Virtuel &&
                                      isOneOf(name.text, {table->name, u"RANK"});
        // The first table that fits is returned without looking for a second, so several open
        // tables are no ambiguity here.
        if (mayHold(*table, name) && (isOpen(*table) || hasHiddenColumns || (isRowId && table->file)))
            return table;
    }
    return outer ? outer->findUnlisted(name) : nullptr;
}

}  // namespace host::sql
