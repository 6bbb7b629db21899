/*
 * Resolves single expressions: binds names, checks calls, picks full-text indexes, warns about
 * comparisons with NULL and has types inferred. The public resolve prepares a scope from the
 * caller's context, or lets names match any file when there is none, and hands the tree to
 * resolveValue. That method works from the leaves up, so a node is typed after its operands. The
 * tables and results made for a lone expression are kept in the resolver, because the tree's nodes
 * point to them.
 */
#include "host/sql/meaning/resolver.h"

#include "host/sql/meaning/functions.h"
#include "host/sql/meaning/typing.h"
#include "host/sql/syntax/names.h"
#include "host/sql/syntax/walk.h"

namespace host::sql
{
namespace
{

bool covers(const stIndexFullText& index, const Expr& column)
{
    return std::any_of(index.tabRubriques.begin(), index.tabRubriques.end(),
                       [&column](const Text& item) { return sameName(item, column.text); });
}

// The last operand is not a column, so it is left out of the span; the list must hold at least
// that one. The first index of the table that covers all the columns is taken, and all of them
// must come from the same table. Otherwise the node is left as it was.
void bindFullTextIndex(Expr& search)
{
    const std::span columns(search.operands.begin(), search.operands.end() - 1);
    const Source* table = columns.empty() ? nullptr : columns.front()->source;
    if (table && table->file)
        for (const stIndexFullText& index : table->file->tabIndexFullText())
            if (std::all_of(columns.begin(), columns.end(),
                            [&](const ExprPtr& column) { return column->source == table && covers(index, *column); }))
            {
                search.fullTextIndex = &index;
                return;
            }
}

bool comparesWithNull(const Expr& node)
{
    return node.kind == ExprKind::Comparison &&
           (node.operands[0]->kind == ExprKind::Null || node.operands[1]->kind == ExprKind::Null);
}

}  // namespace

// The cause is narrowed step by step: without a qualifier the column is to blame, then a qualifier
// that matches no table in scope, and last a column missing from a table that is there.
void Resolver::failUnknownName(const Expr& node, const Scope& scope) const
{
    if (node.qualifier.empty())
        throw Error{os::formatMessage(u"Rubrique <%1> inconnue.", node.text), node.span};
    if (!scope.findTable(node.qualifier))
        throw Error{notInQuery(node.qualifier), node.span};
    throw Error{os::formatMessage(u"Rubrique <%1> inconnue dans <%2>.", node.text, node.qualifier), node.span};
}

// A name that the query does not have may be one that the database has not either: then that is what is wrong.
Text Resolver::notInQuery(TextView name) const
{
    // When unknown names are left to SQLite, nothing proves that the table is missing, so the
    // milder message is used. m_findQuery is tested first because calling an empty std::function
    // throws.
    const bool isKnown = m_unknown == Unknown::IsLeftToSqlite || m_analysis.piGetFichierParNom(name) ||
                         std::any_of(m_commonTables.begin(), m_commonTables.end(),
                                     [name](const CommonTable* table) { return sameName(table->name, name); }) ||
                         (m_findQuery && m_findQuery(name));
    return isKnown ? os::formatMessage(u"Le fichier <%1> ne fait pas partie de la requête.", name)
                   : os::formatMessage(u"La base n'a pas de table « %1 ».", name);
}

void Resolver::resolve(Expr& expression, const stContexteExpression* context)
{
    Scope scope;
    scope.firstTableWins = true;
    m_anyFile = !context;
    if (!context)
        return resolveValue(expression, scope);

    // Context tables that the analysis does not have are skipped without an error.
    for (const stContexteExpression::stTable& table : context->tabTables)
        if (const Source* added = addLooseTable(table.sNom, table.sAlias))
            scope.tables.push_back(added);
    for (const stContexteExpression::stColonne& column : context->tabColonnes)
    {
        ResultColumn result;
        result.alias = column.sAlias;
        result.value = std::make_unique<Expr>();
        result.value->kind = ExprKind::Name;
        result.value->qualifier = column.sQualificatif;
        result.value->text = column.sRubrique;
        // Only columns that bind are kept. Moving the result does not move its expression, which
        // lives on the heap, so pointers to that node stay good.
        if (scope.bind(*result.value))
            m_looseResults.push_back(std::move(result));
    }
    // Set after the loop, so that no context column can bind to the alias of another.
    scope.results = m_looseResults;
    resolveValue(expression, scope);
}

// Gives null when the analysis has no such file. The vector owns the tables through pointers, so
// an address handed out earlier survives later additions.
const Source* Resolver::addLooseTable(TextView name, TextView alias)
{
    auto table = std::make_unique<Source>();
    table->file = m_analysis.piGetFichierParNom(name);
    if (!table->file)
        return nullptr;
    table->name = table->file->pszGetNom();
    table->alias = alias;
    return m_looseTables.emplace_back(std::move(table)).get();
}

void Resolver::resolveValue(Expr& node, const Scope& scope)
{
    forEachChild(node, [&](Expr& child) { resolveValue(child, scope); });
    // The current scope becomes the outer one of the subquery, which lets the subquery name
    // columns of the query around it.
    if (node.query)
        resolveQuery(*node.query, &scope);

    if (node.kind == ExprKind::Name)
        resolveName(node, scope);
    else if (node.kind == ExprKind::Call)
        resolveCall(node);
    else if (node.kind == ExprKind::FullText)
        bindFullTextIndex(node);
    else if (comparesWithNull(node))
        m_warnings.push_back({u"Une comparaison avec NULL n'est jamais vraie : utilisez IS NULL.", node.span});
    inferType(node);
}

// The order of the attempts sets the priority. A real column called SYSDATE wins over the keyword,
// and a double-quoted word becomes a text only when nothing else has matched.
void Resolver::resolveName(Expr& node, const Scope& scope)
{
    if (node.outerMark && !scope.inWhere)
        throw Error{u"La marque (+) n'a sa place que dans la clause WHERE d'un SELECT.", node.span};
    if (scope.bind(node))
        return;

    const bool isBareWord = node.qualifier.empty() && !node.quoted;
    if (isBareWord && isOneOf(node.text, {u"SYSDATE", u"TRUE", u"FALSE"}))
    {
        // Put in capitals first, because the comparison on the next line is exact: "sysdate" must
        // become Today, not Keyword.
        node.text = upperAscii(node.text);
        node.kind = node.text == u"SYSDATE" ? ExprKind::Today : ExprKind::Keyword;
        return;
    }
    if ((node.source = scope.findUnlisted(node)) || (m_anyFile && bindInAnyFile(node)))
        return;
    if (!node.doubleQuoted)
        failUnknownName(node, scope);

    node.kind = ExprKind::String;
    // Some write every text so: the message is put together in one block rather than formatted.
    constexpr TextView before = u"Aucune rubrique ne s'appelle \"";
    constexpr TextView after = u"\" : ce mot est pris pour un texte.";
    Text message;
    message.reserve(before.size() + node.text.size() + after.size());
    message.append(before).append(node.text).append(after);
    m_warnings.push_back({std::move(message), node.span});
}

// A qualifier is taken as the file's name and skips the search. Without one, the first file, in
// the analysis's order, that has the column is used.
bool Resolver::bindInAnyFile(Expr& node)
{
    Text fileName = node.qualifier;
    for (int i = 0; fileName.empty() && i < m_analysis.nGetNbFichier(); ++i)
        if (const TRef<IFichierGenerique> file = m_analysis.piGetFichier(i); file && file->bExisteRubrique(node.text))
            fileName = file->pszGetNom();

    Scope scope;
    if (const Source* table = addLooseTable(fileName, {}))
        scope.tables.push_back(table);
    return scope.bind(node);
}

void Resolver::resolveCall(Expr& node) const
{
    const std::optional<bool> aggregate = aggregateOf(node.text, node.operands.size());
    // With OVER the call is a window function, so SUM(x) OVER (...) is not marked as an aggregate
    // although its overload is one.
    node.aggregate = !node.over && aggregate.value_or(false);
    if (aggregate)
        return;
    // Reached only when no overload takes this count. A known name therefore has the wrong number
    // of arguments, as MID with one; an unknown name goes on to the next test.
    if (isFunction(node.text))
        throw Error{os::formatMessage(u"La fonction %1 n'accepte pas ce nombre de paramètres.", node.text), node.span};
    if (m_unknown == Unknown::IsError)
        throw Error{os::formatMessage(u"Fonction <%1> inconnue.", node.text), node.span};
}

}  // namespace host::sql
