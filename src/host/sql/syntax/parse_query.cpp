/*
 * Reads queries and their FROM lists from the parser's tokens into Query, Select and Source nodes.
 * query() reads an optional WITH and hands it to queryAfter(), which loops over the parts of a
 * union, then reads ORDER BY and LIMIT. One Limit goes by reference through that loop: TOP or
 * BOTTOM fills it inside a SELECT, LIMIT fills it after one, and the loop decides whether it stays
 * on the whole query or moves into a part. Parentheses lead back into query() or joinedSources(),
 * where Nesting bounds the recursion.
 */
#include "host/sql/syntax/parser.h"

using namespace std::string_view_literals;

namespace host::sql
{
namespace
{

// A limit written on one part of a union is that part's alone.
void keepLimitInside(Select& part, Limit& limit)
{
    if (limit.kind == LimitKind::None)
        return;
    Select outer;
    // TOP lies inside the part's span, while LIMIT comes after it and extends it: hence the larger
    // of the two ends.
    outer.span = {part.span.begin, std::max(part.span.end, limit.span.end)};
    outer.joinedBy = part.joinedBy;
    outer.nested = std::make_unique<Query>();
    outer.nested->span = outer.span;
    // The exchange also empties the caller's limit. Otherwise the next part would inherit it, and
    // its own LIMIT would be refused.
    outer.nested->limit = std::exchange(limit, {});
    outer.nested->parts.push_back(std::move(part));
    part = std::move(outer);
}

}  // namespace

bool Parser::atQuery(std::size_t ahead) const
{
    // A dot after the word makes it a qualifier, as in values.a, and not the start of a query.
    return atOneOf({u"SELECT"_kw, u"WITH"_kw, u"VALUES"_kw}, ahead) && !at(u"."_kw, ahead + 1);
}

QueryPtr Parser::query()
{
    const Nesting nesting(*this);
    const int begin = here();
    return queryAfter(withClause(), begin);
}

// Takes a WITH already read and the position where it began, because wholeStatement() must read it
// before it knows which statement follows.
QueryPtr Parser::queryAfter(With with, int begin)
{
    auto whole = std::make_unique<Query>();
    whole->with = std::move(with);
    for (std::optional<SetOperator> next = SetOperator::Union; next;)
    {
        // This reference holds for the whole turn: parts grows again only at the next one, and a
        // nested query fills its own Query.
        Select& part = whole->parts.emplace_back();
        queryPart(part, whole->limit);
        part.joinedBy = *next;
        limitClause(whole->limit);
        next = setOperator();

        // As in SQLite, a final LIMIT is for the whole union; TOP and BOTTOM never are.
        const bool isFinalLimit = whole->limit.kind == LimitKind::Limit && !at(u"ORDER"_kw);
        // In "SELECT TOP 3 a FROM t UNION SELECT b FROM u LIMIT 5", the TOP is wrapped with the
        // first part and the LIMIT stays on the whole. Were ORDER BY to follow that LIMIT, it
        // would go into the second part and the order would apply to the union.
        if (next || (whole->parts.size() > 1 && !isFinalLimit))
            keepLimitInside(part, whole->limit);
    }

    whole->orderBegin = here();
    // After a LIMIT that stayed on the query, ORDER is left unread for the caller. After TOP it is
    // read, and a LIMIT behind it is then refused by limitClause().
    if (whole->limit.kind != LimitKind::Limit && accept(u"ORDER"_kw, u"BY"_kw))
    {
        whole->order = sortKeys();
        limitClause(whole->limit);
    }
    whole->span = spanFrom(begin);
    return whole;
}

With Parser::withClause()
{
    With with;
    const int begin = here();
    if (!accept(u"WITH"_kw))
        return with;

    with.recursive = accept(u"RECURSIVE"_kw);
    do
    {
        CommonTable& table = with.tables.emplace_back();
        table.name = name(u"un nom de table"sv);
        if (at(u"("_kw))
            table.columns = nameList();
        expect(u"AS"_kw);
        if (accept(u"MATERIALIZED"_kw))
            table.materialization = u"MATERIALIZED"sv;
        else if (accept(u"NOT"_kw, u"MATERIALIZED"_kw))
            table.materialization = u"NOT MATERIALIZED"sv;
        expect(u"("_kw);
        table.query = query();
        expect(u")"_kw);
    } while (accept(u","_kw));
    with.span = spanFrom(begin);
    return with;
}

std::optional<SetOperator> Parser::setOperator()
{
    if (accept(u"UNION"_kw))
        return accept(u"ALL"_kw) ? SetOperator::UnionAll : SetOperator::Union;
    if (accept(u"INTERSECT"_kw))
        return SetOperator::Intersect;
    if (accept(u"EXCEPT"_kw))
        return SetOperator::Except;
    return std::nullopt;
}

// Only selectBody() touches the limit. A query between parentheses keeps its own in `nested`, so a
// LIMIT may still follow the closing one.
void Parser::queryPart(Select& part, Limit& limit)
{
    const int begin = here();
    if (accept(u"("_kw))
    {
        part.nested = query();
        expect(u")"_kw);
    }
    else if (accept(u"VALUES"_kw))
    {
        do
        {
            ExprPtr row = start(ExprKind::Group);
            expect(u"("_kw);
            row->operands = expressionList();
            expect(u")"_kw);
            part.rows.push_back(finish(std::move(row)));
        } while (accept(u","_kw));
    }
    else
        selectBody(part, limit);
    part.span = spanFrom(begin);
}

void Parser::selectBody(Select& part, Limit& limit)
{
    expect(u"SELECT"_kw);
    // "SELECT distinct.a" reads a column of a source named distinct. ALL is consumed and leaves
    // the flag false.
    if (atOneOf({u"DISTINCT"_kw, u"ALL"_kw}) && !at(u"."_kw, 1))
        part.distinct = advance().keyword == u"DISTINCT"_kw;
    topClause(limit);
    constexpr std::size_t usualColumns = 4;
    part.results.reserve(usualColumns);
    do
        resultColumn(part.results.emplace_back());
    while (accept(u","_kw));

    if (const int fromBegin = here(); accept(u"FROM"_kw))
    {
        sourceList(part.from);
        part.fromSpan = spanFrom(fromBegin);
    }
    part.where = filter(u"WHERE"_kw);
    if (accept(u"GROUP"_kw, u"BY"_kw))
        for (ExprPtr& key : expressionList())
            part.groups.push_back({std::move(key)});
    part.having = filter(u"HAVING"_kw);

    if (!accept(u"WINDOW"_kw))
        return;
    do
    {
        Window& window = part.windows.emplace_back();
        window.name = name(u"un nom de fenêtre"sv);
        expect(u"AS"_kw);
        windowBody(window);
    } while (accept(u","_kw));
}

void Parser::topClause(Limit& limit)
{
    // TOP and BOTTOM are keywords only before a number or a parameter: "SELECT top FROM t" reads a
    // column.
    const TokenKind next = peek(1).kind;
    if (!atOneOf({u"TOP"_kw, u"BOTTOM"_kw}) || (next != TokenKind::Integer && next != TokenKind::Parameter))
        return;
    const int begin = here();
    limit.kind = advance().keyword == u"TOP"_kw ? LimitKind::Top : LimitKind::Bottom;
    // Not expression(), which in "TOP 5 * FROM t" would take the star for a multiplication.
    limit.count = primary();
    // The token after PERCENT decides: in "TOP 5 percent FROM t" it is the column, in "TOP 5
    // PERCENT a" the unit.
    limit.percent = !atOneOf({u"."_kw, u","_kw, u"AS"_kw, u"FROM"_kw}, 1) && accept(u"PERCENT"_kw);
    limit.span = spanFrom(begin);
}

void Parser::limitClause(Limit& limit)
{
    const int begin = here();
    if (!accept(u"LIMIT"_kw))
        return;
    if (limit.kind != LimitKind::None)
        throw Error{u"LIMIT ne peut pas s'ajouter à TOP ou à BOTTOM.", spanFrom(begin)};

    limit.kind = LimitKind::Limit;
    limit.count = expression();
    if (accept(u"OFFSET"_kw))
        limit.offset = expression();
    else if (accept(u","_kw))
    {
        // With a comma the offset comes first: "LIMIT 10, 5" skips 10 rows and keeps 5, so the
        // value read as the count moves over.
        limit.offset = std::move(limit.count);
        limit.count = expression();
    }
    limit.span = spanFrom(begin);
}

void Parser::resultColumn(ResultColumn& result)
{
    const int begin = here();
    // Three tokens tell t.* from t.a, which is an ordinary expression.
    if (atName() && at(u"."_kw, 1) && at(u"*"_kw, 2))
    {
        result.starQualifier = advance().value();
        accept(u"."_kw, u"*"_kw);
    }
    else if (!accept(u"*"_kw))
    {
        result.value = expression();
        std::optional<Text> alias = optionalAlias();
        result.hasAlias = alias.has_value();
        if (alias)
            result.alias = std::move(*alias);
    }
    result.span = spanFrom(begin);
}

Filter Parser::filter(Keyword keyword)
{
    const int begin = here();
    // Without the keyword nothing is consumed and the condition stays null.
    return accept(keyword) ? Filter{begin, expression()} : Filter{};
}

ShortList<SortKey> Parser::sortKeys()
{
    ShortList<SortKey> keys;
    do
    {
        SortKey& key = keys.emplace_back();
        const int begin = here();
        key.value = expression();
        key.descending = !accept(u"ASC"_kw) && accept(u"DESC"_kw);
        if (const int nullsBegin = here(); accept(u"NULLS"_kw))
        {
            key.nullsFirst = expectOneOf({u"FIRST"_kw, u"LAST"_kw}) == u"FIRST"_kw;
            // This span tells a written NULLS LAST from no NULLS at all, since nullsFirst is false
            // in both.
            key.nulls = spanFrom(nullsBegin);
        }
        key.span = spanFrom(begin);
    } while (accept(u","_kw));
    return keys;
}

// As in standard SQL, and unlike SQLite, JOIN binds tighter than a comma.
void Parser::sourceList(Sources& sources)
{
    do
        sources.push_back(joinedSources());
    while (accept(u","_kw));
}

SourcePtr Parser::joinedSources()
{
    const Nesting nesting(*this);
    const int begin = here();
    SourcePtr left = singleSource();
    // The tree grows to the left: "a JOIN b JOIN c" gives a join of (a JOIN b) with c, and the
    // spans of both start at a.
    while (atJoin())
    {
        SourcePtr join = startJoin(std::move(left));
        joinOperator(*join);
        join->right = singleSource();
        if (!join->natural && accept(u"ON"_kw))
            join->on = expression();
        else if (!join->natural && accept(u"USING"_kw))
            join->usingColumns = nameList();
        join->span = spanFrom(begin);
        left = std::move(join);
    }
    return left;
}

SourcePtr Parser::startJoin(SourcePtr left)
{
    constexpr int mostJoins = 1000;
    // Counted over the whole statement. Chained joins are read by a loop, which Nesting does not
    // see, yet each one deepens the tree, and its destruction recurses through `left`.
    if (++m_joins > mostJoins)
        failTooComplex();
    auto join = std::make_unique<Source>();
    join->kind = SourceKind::Join;
    join->left = std::move(left);
    return join;
}

void Parser::joinOperator(Source& join)
{
    join.natural = accept(u"NATURAL"_kw);
    if (accept(u"CROSS"_kw))
        join.join = JoinKind::Cross;
    else if (!accept(u"INNER"_kw) && !at(u"JOIN"_kw))
    {
        // INNER and a bare JOIN keep the default kind. atJoin() also lets "OUTER JOIN" through; it
        // fails here, for want of a side.
        const Keyword side = expectOneOf({u"LEFT"_kw, u"RIGHT"_kw, u"FULL"_kw});
        join.join = side == u"LEFT"_kw ? JoinKind::Left : side == u"RIGHT"_kw ? JoinKind::Right : JoinKind::Full;
        accept(u"OUTER"_kw);
    }
    expect(u"JOIN"_kw);
}

SourcePtr Parser::singleSource()
{
    const int begin = here();
    SourcePtr source;
    // In "((SELECT 1))" the outer parenthesis is not followed by a query word: it goes to the next
    // branch, which comes back here for the inner one.
    if (at(u"("_kw) && atQuery(1))
    {
        advance();
        source = std::make_unique<Source>();
        source->kind = SourceKind::Subquery;
        source->query = query();
        expect(u")"_kw);
    }
    else if (accept(u"("_kw))
    {
        source = joinedSources();
        while (accept(u","_kw))
        {
            // Between parentheses a comma becomes an inner join without condition, so that "(a,
            // b)" still yields a single source. This branch returns before any alias is read.
            source = startJoin(std::move(source));
            source->right = joinedSources();
            source->span = spanFrom(begin);
        }
        expect(u")"_kw);
        return source;
    }
    else
    {
        source = tableName();
        if (accept(u"("_kw))
        {
            source->kind = SourceKind::Function;
            if (!at(u")"_kw))
                source->arguments = expressionList();
            expect(u")"_kw);
        }
    }
    source->alias = optionalAlias().value_or(Text());
    source->span = spanFrom(begin);
    return source;
}

SourcePtr Parser::tableName()
{
    // Words are not reserved, so without this test "FROM WHERE a = 1" would take WHERE for the
    // file's name.
    if (atStructuralWord())
        failExpecting(u"un nom de fichier"sv);
    auto table = std::make_unique<Source>();
    const int begin = here();
    // MAIN is consumed only with its dot; a file named main is still read as a name.
    table->inMain = accept(u"MAIN"_kw, u"."_kw);
    table->name = name(u"un nom de fichier"sv);
    table->span = spanFrom(begin);
    return table;
}

}  // namespace host::sql
