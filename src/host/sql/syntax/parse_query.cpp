#include "host/sql/syntax/parser.h"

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
    outer.span = {part.span.begin, std::max(part.span.end, limit.span.end)};
    outer.joinedBy = part.joinedBy;
    outer.nested = std::make_unique<Query>();
    outer.nested->span = outer.span;
    outer.nested->limit = std::exchange(limit, {});
    outer.nested->parts.push_back(std::move(part));
    part = std::move(outer);
}

}  // namespace

bool Parser::atQuery(std::size_t ahead) const
{
    return atOneOf({u"SELECT", u"WITH", u"VALUES"}, ahead) && !at(u".", ahead + 1);
}

QueryPtr Parser::query()
{
    const Nesting nesting(*this);
    const int begin = here();
    return queryAfter(withClause(), begin);
}

QueryPtr Parser::queryAfter(With with, int begin)
{
    auto whole = std::make_unique<Query>();
    whole->with = std::move(with);
    for (std::optional<SetOperator> next = SetOperator::Union; next;)
    {
        Select& part = whole->parts.emplace_back(queryPart(whole->limit));
        part.joinedBy = *next;
        limitClause(whole->limit);
        next = setOperator();

        // As in SQLite, a final LIMIT is for the whole union; TOP and BOTTOM never are.
        const bool isFinalLimit = whole->limit.kind == LimitKind::Limit && !at(u"ORDER");
        if (next || (whole->parts.size() > 1 && !isFinalLimit))
            keepLimitInside(part, whole->limit);
    }

    whole->orderBegin = here();
    if (whole->limit.kind != LimitKind::Limit && accept(u"ORDER", u"BY"))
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
    if (!accept(u"WITH"))
        return with;

    with.recursive = accept(u"RECURSIVE");
    do
    {
        CommonTable& table = with.tables.emplace_back();
        table.name = name(u"un nom de table");
        if (at(u"("))
            table.columns = nameList();
        expect(u"AS");
        if (accept(u"MATERIALIZED"))
            table.materialization = u"MATERIALIZED";
        else if (accept(u"NOT", u"MATERIALIZED"))
            table.materialization = u"NOT MATERIALIZED";
        expect(u"(");
        table.query = query();
        expect(u")");
    } while (accept(u","));
    with.span = spanFrom(begin);
    return with;
}

std::optional<SetOperator> Parser::setOperator()
{
    if (accept(u"UNION"))
        return accept(u"ALL") ? SetOperator::UnionAll : SetOperator::Union;
    if (accept(u"INTERSECT"))
        return SetOperator::Intersect;
    if (accept(u"EXCEPT"))
        return SetOperator::Except;
    return std::nullopt;
}

Select Parser::queryPart(Limit& limit)
{
    Select part;
    const int begin = here();
    if (accept(u"("))
    {
        part.nested = query();
        expect(u")");
    }
    else if (accept(u"VALUES"))
    {
        do
        {
            ExprPtr row = start(ExprKind::Group);
            expect(u"(");
            row->operands = expressionList();
            expect(u")");
            part.rows.push_back(finish(std::move(row)));
        } while (accept(u","));
    }
    else
        selectBody(part, limit);
    part.span = spanFrom(begin);
    return part;
}

void Parser::selectBody(Select& part, Limit& limit)
{
    expect(u"SELECT");
    if (atOneOf({u"DISTINCT", u"ALL"}) && !at(u".", 1))
        part.distinct = sameName(advance().text, u"DISTINCT");
    topClause(limit);
    do
        part.results.push_back(resultColumn());
    while (accept(u","));

    if (const int fromBegin = here(); accept(u"FROM"))
    {
        sourceList(part.from);
        part.fromSpan = spanFrom(fromBegin);
    }
    part.where = filter(u"WHERE");
    if (accept(u"GROUP", u"BY"))
        for (ExprPtr& key : expressionList())
            part.groups.push_back({std::move(key)});
    part.having = filter(u"HAVING");

    if (!accept(u"WINDOW"))
        return;
    do
    {
        Window& window = part.windows.emplace_back();
        window.name = name(u"un nom de fenêtre");
        expect(u"AS");
        windowBody(window);
    } while (accept(u","));
}

void Parser::topClause(Limit& limit)
{
    const TokenKind next = peek(1).kind;
    if (!atOneOf({u"TOP", u"BOTTOM"}) || (next != TokenKind::Integer && next != TokenKind::Parameter))
        return;
    const int begin = here();
    limit.kind = sameName(advance().text, u"TOP") ? LimitKind::Top : LimitKind::Bottom;
    limit.count = primary();
    limit.percent = !atOneOf({u".", u",", u"AS", u"FROM"}, 1) && accept(u"PERCENT");
    limit.span = spanFrom(begin);
}

void Parser::limitClause(Limit& limit)
{
    const int begin = here();
    if (!accept(u"LIMIT"))
        return;
    if (limit.kind != LimitKind::None)
        throw Error{u"LIMIT ne peut pas s'ajouter à TOP ou à BOTTOM.", spanFrom(begin)};

    limit.kind = LimitKind::Limit;
    limit.count = expression();
    if (accept(u"OFFSET"))
        limit.offset = expression();
    else if (accept(u","))
    {
        limit.offset = std::move(limit.count);
        limit.count = expression();
    }
    limit.span = spanFrom(begin);
}

ResultColumn Parser::resultColumn()
{
    ResultColumn result;
    const int begin = here();
    if (atName() && at(u".", 1) && at(u"*", 2))
    {
        result.starQualifier = advance().value();
        accept(u".", u"*");
    }
    else if (!accept(u"*"))
    {
        result.value = expression();
        result.alias = optionalAlias();
    }
    result.span = spanFrom(begin);
    return result;
}

Filter Parser::filter(TextView keyword)
{
    const int begin = here();
    return accept(keyword) ? Filter{begin, expression()} : Filter{};
}

std::vector<SortKey> Parser::sortKeys()
{
    std::vector<SortKey> keys;
    do
    {
        SortKey& key = keys.emplace_back();
        const int begin = here();
        key.value = expression();
        key.descending = !accept(u"ASC") && accept(u"DESC");
        if (const int nullsBegin = here(); accept(u"NULLS"))
        {
            key.nullsFirst = expectOneOf({u"FIRST", u"LAST"}) == u"FIRST";
            key.nulls = spanFrom(nullsBegin);
        }
        key.span = spanFrom(begin);
    } while (accept(u","));
    return keys;
}

// As in standard SQL, and unlike SQLite, JOIN binds tighter than a comma.
void Parser::sourceList(std::vector<SourcePtr>& sources)
{
    do
        sources.push_back(joinedSources());
    while (accept(u","));
}

SourcePtr Parser::joinedSources()
{
    const Nesting nesting(*this);
    const int begin = here();
    SourcePtr left = singleSource();
    while (atJoin())
    {
        SourcePtr join = startJoin(std::move(left));
        joinOperator(*join);
        join->right = singleSource();
        if (!join->natural && accept(u"ON"))
            join->on = expression();
        else if (!join->natural && accept(u"USING"))
            join->usingColumns = nameList();
        join->span = spanFrom(begin);
        left = std::move(join);
    }
    return left;
}

SourcePtr Parser::startJoin(SourcePtr left)
{
    constexpr int mostJoins = 1000;
    if (++m_joins > mostJoins)
        failTooComplex();
    auto join = std::make_unique<Source>();
    join->kind = SourceKind::Join;
    join->left = std::move(left);
    return join;
}

void Parser::joinOperator(Source& join)
{
    join.natural = accept(u"NATURAL");
    if (accept(u"CROSS"))
        join.join = JoinKind::Cross;
    else if (!accept(u"INNER") && !at(u"JOIN"))
    {
        const Text side = expectOneOf({u"LEFT", u"RIGHT", u"FULL"});
        join.join = side == u"LEFT" ? JoinKind::Left : side == u"RIGHT" ? JoinKind::Right : JoinKind::Full;
        accept(u"OUTER");
    }
    expect(u"JOIN");
}

SourcePtr Parser::singleSource()
{
    const int begin = here();
    SourcePtr source;
    if (at(u"(") && atQuery(1))
    {
        advance();
        source = std::make_unique<Source>();
        source->kind = SourceKind::Subquery;
        source->query = query();
        expect(u")");
    }
    else if (accept(u"("))
    {
        source = joinedSources();
        while (accept(u","))
        {
            source = startJoin(std::move(source));
            source->right = joinedSources();
            source->span = spanFrom(begin);
        }
        expect(u")");
        return source;
    }
    else
    {
        source = tableName();
        if (accept(u"("))
        {
            source->kind = SourceKind::Function;
            if (!at(u")"))
                source->arguments = expressionList();
            expect(u")");
        }
    }
    source->alias = optionalAlias();
    source->span = spanFrom(begin);
    return source;
}

SourcePtr Parser::tableName()
{
    if (atStructuralWord())
        failExpecting(u"un nom de fichier");
    auto table = std::make_unique<Source>();
    const int begin = here();
    table->inMain = accept(u"main", u".");
    table->name = name(u"un nom de fichier");
    table->span = spanFrom(begin);
    return table;
}

}  // namespace host::sql
