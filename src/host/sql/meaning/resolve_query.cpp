/*
 * Resolves whole statements and queries. A query first brings its WITH tables into sight, then
 * resolves its parts, then its sort keys and limits, and last takes those tables out of sight
 * again. Within a part the order is FROM, results, conditions, groups and windows, as each step
 * relies on what the earlier ones bound. Each part yields a shape, its column names and types,
 * which the surrounding query, a union check or a common table then uses. ORDER BY and GROUP BY
 * keys are also matched to a result position where one can be found.
 */
#include "host/sql/meaning/resolver.h"

#include "host/sql/meaning/typing.h"
#include "host/sql/syntax/names.h"
#include "host/sql/syntax/walk.h"

namespace host::sql
{
namespace
{

constexpr std::size_t mostColumns = 2000;  // as SQLite

ExprPtr columnNode(const Source& table, Output column, Span span)
{
    auto node = std::make_unique<Expr>();
    node->kind = ExprKind::Name;
    node->span = span;
    bindColumn(*node, table, std::move(column));
    return node;
}

// Gives the zero-based index among the result values, or -1. A key bound to an alias is looked up
// by the address of the result's expression; otherwise the first value of the same meaning counts.
// For SELECT a, b AS x ORDER BY x this gives 1.
int positionOf(const Expr& key, const Select& part)
{
    const std::vector<const Expr*> values = resultValues(part);
    if (const ResultColumn* named = withoutParentheses(key).alias)
        if (const auto found = std::find(values.begin(), values.end(), named->value.get()); found != values.end())
            return static_cast<int>(found - values.begin());
    const auto found =
        std::find_if(values.begin(), values.end(), [&](auto* value) { return sameMeaning(key, *value); });
    return found == values.end() ? -1 : static_cast<int>(found - values.begin());
}

// The first result that has this alias, or that a "*" gives this name.
bool bindToResult(Expr& name, const Select& part)
{
    // The name must come in unbound, because a source or alias already set would pass for a match
    // at the first result.
    for (const ResultColumn& result : part.results)
    {
        if (isNamedAs(result, name.text))
            name.alias = &result;
        for (const ExprPtr& column : result.expansion)
            if (!name.source && sameName(column->text, name.text))
                bindColumn(name, *column->source, {column->text, column->type});
        if (name.alias || name.source)
            return true;
    }
    return false;
}

// ORDER BY 2 and GROUP BY 2 designate the second column.
std::optional<int> writtenPosition(const Expr& key, const Shape& shape)
{
    // None means that the key is not a whole number, and -1 that the number cannot be checked
    // because the shape is open. With three columns, 2 gives 1, while 0 or 4 throws.
    const std::optional<std::int64_t> number = integerValue(key);
    if (!number)
        return std::nullopt;
    if (shape.open)
        return -1;
    if (*number < 1 || *number > std::ssize(shape.columns))
        throw Error{os::formatMessage(u"Le résultat n'a pas de colonne numéro %1!d!.", *number), key.span};
    return static_cast<int>(*number - 1);
}

Shape shapeOf(const Select& part)
{
    Shape shape;
    shape.columns.reserve(part.results.size());
    for (const ResultColumn& result : part.results)
    {
        if (result.value)
            shape.columns.push_back({result.name, result.value->type});
        for (const ExprPtr& column : result.expansion)
            shape.columns.push_back({column->text, column->type});
        shape.open = shape.open || result.expansionIsOpen;
        // Checked after each result, so a list that is too long stops early.
        if (shape.columns.size() > mostColumns)
            throw Error{u"Le résultat a trop de colonnes.", result.span};
    }
    return shape;
}

bool shapeIsOpen(const Select& part)
{
    return std::any_of(part.results.begin(), part.results.end(),
                       [](const ResultColumn& result) { return result.expansionIsOpen; });
}

void defineShape(CommonTable& table, Shape shape)
{
    // A written column list fixes the number and the names of the columns, while the types still
    // come from the query. The shape is then closed, even over an open "*".
    if (!table.columns.empty())
    {
        shape.open = false;
        shape.columns.resize(table.columns.size());
        for (std::size_t i = 0; i < table.columns.size(); ++i)
            shape.columns[i].name = table.columns[i];
    }
    table.shape = std::move(shape);
}

}  // namespace

Resolver::Resolver(TextView source, IAnalyse& analysis, Unknown unknown, QueryFinder findQuery)
    : m_source(source), m_analysis(analysis), m_unknown(unknown), m_findQuery(std::move(findQuery))
{
}

void Resolver::resolve(Statement& statement)
{
    constexpr std::size_t usualFiles = 4;
    m_files.reserve(usualFiles);
    if (statement.kind == StatementKind::Select)
        return resolveQuery(*statement.query, nullptr);

    Scope scope;
    // The WITH tables must be in sight before the FROM clause looks up its names.
    resolveWith(statement.with, nullptr);
    resolveFrom(statement.tables, scope);
    if (statement.kind == StatementKind::Insert)
        return resolveInsert(statement, *scope.tables.front());

    for (const Assignment& assignment : statement.assignments)
    {
        // The column assigned to is sought in the first table only, whereas the value may use all
        // of them. expectType comes last, since it needs the column's type and a resolved value.
        resolveTarget(*assignment.column, *scope.tables.front());
        resolveValue(*assignment.value, scope);
        expectType(*assignment.value, assignment.column->type);
    }
    if (statement.where.condition)
        resolveValue(*statement.where.condition, scope);
    else
        m_warnings.push_back({u"Sans clause WHERE, la requête porte sur tous les enregistrements.", statement.span});
}

void Resolver::resolveInsert(Statement& statement, const Source& target)
{
    for (const ExprPtr& column : statement.columns)
        resolveTarget(*column, target);
    if (!statement.query)
        return;

    // Remembers that the list was not written, because the loop below fills it in from the target.
    // An open target leaves the list empty, as its columns are not all known.
    statement.columnsImplied = statement.columns.empty();
    if (statement.columnsImplied && !isOpen(target))
        for (Output& column : columnsOf(target))
            statement.columns.push_back(columnNode(target, std::move(column), target.span));

    resolveQuery(*statement.query, nullptr);
    // Only VALUES has rows; after a SELECT this loop does nothing. A row and the column list may
    // differ in length, so the shorter one sets the limit.
    for (const ExprPtr& row : statement.query->parts.front().rows)
        for (std::size_t i = 0; i < std::min(row->operands.size(), statement.columns.size()); ++i)
            expectType(*row->operands[i], statement.columns[i]->type);
}

void Resolver::resolveTarget(Expr& column, const Source& target)
{
    Scope scope;
    scope.tables.push_back(&target);
    column.quoted = true;  // here no word can be a text or a keyword
    // Without this, an unknown column in double quotes would turn into a text in resolveName
    // instead of raising an error.
    column.doubleQuoted = false;
    resolveName(column, scope);
}

// A table may be read in its own definition, where it has the shape of that definition's first part.
void Resolver::resolveWith(With& with, const Scope* outer)
{
    // All the tables are put in sight before any definition is resolved, so one may name another
    // that is written later. Such a table has an open shape until its turn comes.
    for (CommonTable& table : with.tables)
    {
        table.shape.open = true;
        m_commonTables.push_back(&table);
    }
    for (CommonTable& table : with.tables)
        resolveQuery(*table.query, outer, &table);
}

void Resolver::resolveQuery(Query& query, const Scope* outer, CommonTable* defined)
{
    // Kept so that the WITH tables of this query, pushed at the end of the list, can be dropped
    // once it is done.
    const std::size_t outerCommonTables = m_commonTables.size();
    resolveWith(query.with, outer);

    // Only a union has several parts, so only its scopes take room on the heap.
    Scope single;
    std::vector<Scope> several;
    if (query.parts.size() > 1)
        several.resize(query.parts.size());
    const std::span<Scope> scopes = several.empty() ? std::span(&single, 1) : std::span(several);
    for (std::size_t i = 0; i < query.parts.size(); ++i)
    {
        scopes[i].outer = outer;
        Shape shape = resolvePart(query.parts[i], scopes[i]);
        // Done before the next parts are resolved, so that a recursive part sees the real columns.
        // It takes a copy, as the shape is moved into the query just below.
        if (i == 0 && defined)
            defineShape(*defined, shape);
        if (i == 0)
            query.shape = std::move(shape);
        else if (!shape.open && !query.shape.open && shape.columns.size() != query.shape.columns.size())
            throw Error{u"Toutes les parties d'une union doivent avoir le même nombre de colonnes.",
                        query.parts[i].span};
    }

    // A single part made of VALUES rows or of a nested query has no results of its own, so its
    // keys follow the rules of a union.
    const bool isPlainSelect = query.parts.size() == 1 && !query.parts.front().results.empty();
    for (SortKey& key : query.order)
    {
        if (const std::optional<int> position = writtenPosition(*key.value, query.shape))
            key.position = *position;
        else if (isPlainSelect)
            resolveSortKey(key, query.parts.front(), scopes.front());
        else
            resolveUnionSortKey(key, query, scopes);
    }
    // The empty scope has no table and no outer query, so a column name has nothing to bind to
    // here.
    for (Expr* bound : {query.limit.count.get(), query.limit.offset.get()})
        if (bound)
            resolveValue(*bound, Scope());
    m_commonTables.resize(outerCommonTables);
}

Shape Resolver::resolvePart(Select& part, Scope& scope)
{
    // The nested query sees what lies outside this part; the part's own scope stays empty.
    if (part.nested)
    {
        resolveQuery(*part.nested, scope.outer);
        return part.nested->shape;
    }
    if (!part.rows.empty())
        return resolveRows(part, scope);

    std::size_t tables = 0;
    for (const SourcePtr& source : part.from)
        forEachTable(*source, [&tables](const Source&) { ++tables; });
    // The count is only there to reserve the room at once.
    scope.tables.reserve(tables);
    resolveFrom(part.from, scope);
    for (ResultColumn& result : part.results)
        resolveResult(result, scope);
    // Needs the names and types that resolveResult has just set.
    Shape shape = shapeOf(part);

    // Given to the scope only now, so a result cannot use the alias of another one, while WHERE,
    // HAVING and GROUP BY can.
    scope.results = part.results;
    for (Expr* condition : {part.where.condition.get(), part.having.condition.get()})
    {
        // Allows the (+) mark in WHERE alone. The test for null keeps an absent HAVING from
        // equalling an absent WHERE, and the flag ends up false for the groups and windows below.
        scope.inWhere = condition && condition == part.where.condition.get();
        if (condition)
            resolveValue(*condition, scope);
    }
    for (GroupKey& key : part.groups)
    {
        resolveValue(*key.value, scope);
        const std::optional<int> position = writtenPosition(*key.value, shape);
        // A written number wins, even when an open shape makes it -1; any other key is sought
        // among the results.
        key.position = position ? *position : positionOf(*key.value, part);
    }
    for (const Window& window : part.windows)
        forEachChild(window, [&](Expr& child) { resolveValue(child, scope); });
    return shape;
}

Shape Resolver::resolveRows(Select& part, const Scope& scope)
{
    for (const ExprPtr& row : part.rows)
        resolveValue(*row, scope);
    Shape shape;
    // The first row alone gives the number and types of the columns. They are named column1,
    // column2 and so on, as in SQLite.
    for (const ExprPtr& value : part.rows.front()->operands)
        shape.columns.push_back({u"column" + os::toText(std::ssize(shape.columns) + 1), value->type});
    return shape;
}

void Resolver::resolveResult(ResultColumn& result, const Scope& scope)
{
    if (!result.value)
        return expandStar(result, scope);

    resolveValue(*result.value, scope);
    // Parentheses do not count for the name: (a) is called a. Another expression is named by its
    // own source text, so a + 1 is called "a + 1".
    const Expr& value = withoutParentheses(*result.value);
    if (result.hasAlias)
        result.name = result.alias;
    else
        result.name = value.kind == ExprKind::Name ? TextView(value.text) : result.value->span.in(m_source);
}

void Resolver::expandStar(ResultColumn& star, const Scope& scope) const
{
    const bool ofAll = star.starQualifier.empty();
    bool found = false;
    for (const Source* table : scope.tables)
    {
        if (!ofAll && !sameName(table->visibleName(), star.starQualifier))
            continue;
        found = true;
        star.expansionIsOpen = star.expansionIsOpen || isOpen(*table);
        // A merged column is left out of a plain "*" but kept in "b.*", which shows the table
        // whole. Up to one column more than the limit is let in from here, which is enough for
        // shapeOf to see the excess and throw.
        for (Output& column : columnsOf(*table))
            if ((!ofAll || !isMerged(*table, column.name)) && star.expansion.size() <= mostColumns)
                star.expansion.push_back(columnNode(*table, std::move(column), star.span));
    }
    if (!found)
        throw Error{ofAll ? u"« * » demande une clause FROM." : notInQuery(star.starQualifier), star.span};
}

// Here, unlike anywhere else, a result's name comes before a column of the same name.
void Resolver::resolveSortKey(SortKey& key, const Select& part, const Scope& scope)
{
    // Looks through COLLATE and single parentheses, so that (x) COLLATE NOCASE can still match a
    // result named x.
    Expr* name = key.value.get();
    while (name->kind == ExprKind::Collate || (name->kind == ExprKind::Group && name->operands.size() == 1))
        name = name->operands.front().get();

    // bindToResult does the binding itself, so resolveValue runs only when the key is not a bare
    // name or no result has that name.
    if (name->kind != ExprKind::Name || !name->qualifier.empty() || !bindToResult(*name, part))
        resolveValue(*key.value, scope);
    // Behind an open "*" the number of columns is unknown, so an index among the known values
    // could point to the wrong one.
    if (key.value->kind != ExprKind::Parameter && !shapeIsOpen(part))
        key.position = positionOf(*key.value, part);
}

// A union is sorted on its columns only, named as in any of its parts.
void Resolver::resolveUnionSortKey(SortKey& key, const Query& query, std::span<const Scope> scopes)
{
    Expr& value = key.value->kind == ExprKind::Collate ? *key.value->operands.front() : *key.value;
    // With an open shape the key is left unresolved, because a name that is not found might still
    // be one of the unknown columns.
    if (value.kind == ExprKind::Parameter || query.shape.open)
        return;

    const bool isName = value.kind == ExprKind::Name;
    // The names of the first part are tried before those of the other parts, since the shape of
    // the union comes from it.
    for (int i = 0; isName && value.qualifier.empty() && i < std::ssize(query.shape.columns); ++i)
        if (sameName(query.shape.columns[i].name, value.text))
        {
            key.position = i;
            return;
        }
    // Stops at the first part that yields a position.
    for (std::size_t i = 0; i < scopes.size() && key.position < 0; ++i)
    {
        if (isName)
        {
            // Clears what the previous part bound, so that positionOf judges the name by this
            // part's tables alone.
            value.source = nullptr;
            value.alias = nullptr;
            // A failed bind is no error here, as a later part may know the name; the check after
            // the loop has the last word.
            scopes[i].bind(value);
        }
        else if (i == 0)
            resolveValue(value, scopes[i]);
        // An expression is resolved once, in the first part's scope, and then compared with the
        // results of each part in turn.
        key.position = positionOf(value, query.parts[i]);
    }
    if (key.position < 0)
        throw Error{u"Le tri d'une union doit porter sur une de ses colonnes.", key.span};
}

}  // namespace host::sql
