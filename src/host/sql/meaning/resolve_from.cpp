/*
 * Resolves a FROM clause: finds what each table stands for, gives it a shape and puts it in the
 * scope, then resolves the join conditions. Joins are walked left side first, so the scope lists
 * tables in the order they are written. The columns of a join are merged once both its sides have
 * their shapes, which is also when NATURAL and USING become explicit equalities. The scope holds
 * plain pointers to the sources, so these must stay in place while it is used.
 */
#include "host/sql/meaning/resolver.h"

#include "host/sql/syntax/names.h"
#include "host/sql/syntax/walk.h"

namespace host::sql
{
namespace
{

// The leftmost table of one side of a join that shows the column.
Source* tableShowing(Source& side, TextView column)
{
    // A merged column no longer shows on its right-hand table. After a JOIN b USING (id), a search
    // for id gives a, and a further join on id compares with a.
    if (side.kind != SourceKind::Join)
        return findColumn(side, column) && !isMerged(side, column) ? &side : nullptr;
    Source* found = tableShowing(*side.left, column);
    return found ? found : tableShowing(*side.right, column);
}

bool holdsOpenTable(const Source& source)
{
    bool found = false;
    forEachTable(source, [&found](const Source& table) { found = found || isOpen(table); });
    return found;
}

// Builds left.column = right.column with both operands already bound, as resolveValue does not
// visit it here. Both tables must have the column, since the result of findColumn is dereferenced;
// mergeColumns makes sure of it through tableShowing.
ExprPtr impliedEquality(const Source& left, const Source& right, TextView column, Span span)
{
    auto equality = std::make_unique<Expr>();
    equality->kind = ExprKind::Comparison;
    equality->text = u"=";
    equality->span = span;
    for (const Source* table : {&left, &right})
    {
        Expr& operand = *equality->operands.emplace_back(std::make_unique<Expr>());
        operand.kind = ExprKind::Name;
        operand.span = span;
        operand.qualifier = table->visibleName();
        bindColumn(operand, *table, *findColumn(*table, column));
    }
    return equality;
}

}  // namespace

// An ON condition may name any table of the clause, so all of them come first.
void Resolver::resolveFrom(Sources& sources, Scope& scope)
{
    for (const SourcePtr& source : sources)
        resolveSource(*source, scope);
    for (const SourcePtr& source : sources)
        resolveJoinConditions(*source, scope);
}

void Resolver::resolveSource(Source& source, Scope& scope)
{
    switch (source.kind)
    {
    case SourceKind::Join:
        resolveSource(*source.left, scope);
        resolveSource(*source.right, scope);
        return mergeColumns(source);
    case SourceKind::Subquery:
        // The subquery gets the outer scope and not this one, so it cannot see the other tables of
        // the same clause.
        resolveQuery(*source.query, scope.outer);
        source.shape = source.query->shape;
        break;
    case SourceKind::Function:
        // The arguments see the tables already in the scope, that is, those written before the
        // function.
        for (const ExprPtr& argument : source.arguments)
            resolveValue(*argument, scope);
        // Its columns are not known, so the shape is open.
        source.shape.open = true;
        break;
    case SourceKind::Table:
        resolveTable(source);
        break;
    }
    scope.tables.push_back(&source);
}

void Resolver::resolveTable(Source& table)
{
    // Searched from the end, so that the innermost WITH hides an outer table of the same name. A
    // table marked inMain skips both the common tables and the declared queries and goes straight
    // to the analysis.
    const auto common = std::find_if(m_commonTables.rbegin(), m_commonTables.rend(),
                                     [&table](const CommonTable* other) { return sameName(other->name, table.name); });
    if (!table.inMain && common != m_commonTables.rend())
    {
        table.common = *common;
        // This copies the shape as it stands now. Inside the table's own definition it is still
        // open during the first part, and then has that part's columns.
        table.shape = table.common->shape;
    }
    else if (!table.inMain && m_findQuery && (table.declared = m_findQuery(table.name)))
        table.shape = table.declared->shape;
    else if ((table.file = m_analysis.piGetFichierParNom(table.name)))
    {
        // Taking the file's own spelling lets the exact comparison below find a file already
        // listed under another case.
        table.name = table.file->pszGetNom();
        if (std::find(m_files.begin(), m_files.end(), table.name) == m_files.end())
            m_files.push_back(table.name);
    }
    else if (m_unknown == Unknown::IsLeftToSqlite)
        table.shape.open = true;
    else
        throw Error{os::formatMessage(u"Fichier <%1> inconnu.", table.name), table.span};
}

void Resolver::resolveJoinConditions(Source& source, const Scope& scope)
{
    if (source.kind != SourceKind::Join)
        return;
    resolveJoinConditions(*source.left, scope);
    resolveJoinConditions(*source.right, scope);
    if (source.on)
        resolveValue(*source.on, scope);
}

void Resolver::mergeColumns(Source& join)
{
    // The whole list is built before any column is merged, since merging changes what isMerged and
    // tableShowing answer. For a(id, x) NATURAL JOIN b(id, y) it holds only id; when nothing is
    // shared it stays empty and no equality is added.
    std::vector<Text> columns = join.usingColumns;
    const auto addSharedColumns = [&](const Source& table)
    {
        for (const Output& column : columnsOf(table))
            if (!isMerged(table, column.name) && tableShowing(*join.left, column.name))
                columns.push_back(column.name);
    };
    if (join.natural)
        forEachTable(*join.right, addSharedColumns);

    for (const Text& column : columns)
    {
        const Source* left = tableShowing(*join.left, column);
        Source* right = tableShowing(*join.right, column);
        // A column missing from one side is an error only if all the tables of the join have known
        // columns. With an open table it may still exist, so the join is left without an equality
        // for it.
        if (left && right)
        {
            join.impliedEquals.push_back(impliedEquality(*left, *right, column, join.span));
            // Hides the right-hand copy from an unqualified "*" and from the joins around this
            // one.
            right->mergedColumns.push_back(column);
        }
        else if (!holdsOpenTable(join))
            throw Error{os::formatMessage(u"La rubrique <%1> doit exister des deux côtés de la jointure.", column),
                        join.span};
    }
}

}  // namespace host::sql
