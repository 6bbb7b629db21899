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
    return atOneOf({u"SELECT"sv, u"WITH"sv, u"VALUES"sv}, ahead) && !at(u"."sv, ahead + 1);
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
        const bool isFinalLimit = whole->limit.kind == LimitKind::Limit && !at(u"ORDER"sv);
        if (next || (whole->parts.size() > 1 && !isFinalLimit))
            keepLimitInside(part, whole->limit);
    }

    whole->orderBegin = here();
    if (whole->limit.kind != LimitKind::Limit && accept(u"ORDER"sv, u"BY"sv))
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
    if (!accept(u"WITH"sv))
        return with;

    with.recursive = accept(u"RECURSIVE"sv);
    do
    {
        CommonTable& table = with.tables.emplace_back();
        table.name = name(u"un nom de table"sv);
        if (at(u"("sv))
            table.columns = nameList();
        expect(u"AS"sv);
        if (accept(u"MATERIALIZED"sv))
            table.materialization = u"MATERIALIZED"sv;
        else if (accept(u"NOT"sv, u"MATERIALIZED"sv))
            table.materialization = u"NOT MATERIALIZED"sv;
        expect(u"("sv);
        table.query = query();
        expect(u")"sv);
    } while (accept(u","sv));
    with.span = spanFrom(begin);
    return with;
}

std::optional<SetOperator> Parser::setOperator()
{
    if (accept(u"UNION"sv))
        return accept(u"ALL"sv) ? SetOperator::UnionAll : SetOperator::Union;
    if (accept(u"INTERSECT"sv))
        return SetOperator::Intersect;
    if (accept(u"EXCEPT"sv))
        return SetOperator::Except;
    return std::nullopt;
}

Select Parser::queryPart(Limit& limit)
{
    Select part;
    const int begin = here();
    if (accept(u"("sv))
    {
        part.nested = query();
        expect(u")"sv);
    }
    else if (accept(u"VALUES"sv))
    {
        do
        {
            ExprPtr row = start(ExprKind::Group);
            expect(u"("sv);
            row->operands = expressionList();
            expect(u")"sv);
            part.rows.push_back(finish(std::move(row)));
        } while (accept(u","sv));
    }
    else
        selectBody(part, limit);
    part.span = spanFrom(begin);
    return part;
}

void Parser::selectBody(Select& part, Limit& limit)
{
    expect(u"SELECT"sv);
    if (atOneOf({u"DISTINCT"sv, u"ALL"sv}) && !at(u"."sv, 1))
        part.distinct = sameName(advance().text, u"DISTINCT"sv);
    topClause(limit);
    do
        part.results.push_back(resultColumn());
    while (accept(u","sv));

    if (const int fromBegin = here(); accept(u"FROM"sv))
    {
        sourceList(part.from);
        part.fromSpan = spanFrom(fromBegin);
    }
    part.where = filter(u"WHERE"sv);
    if (accept(u"GROUP"sv, u"BY"sv))
        for (ExprPtr& key : expressionList())
            part.groups.push_back({std::move(key)});
    part.having = filter(u"HAVING"sv);

    if (!accept(u"WINDOW"sv))
        return;
    do
    {
        Window& window = part.windows.emplace_back();
        window.name = name(u"un nom de fenêtre"sv);
        expect(u"AS"sv);
        windowBody(window);
    } while (accept(u","sv));
}

void Parser::topClause(Limit& limit)
{
    const TokenKind next = peek(1).kind;
    if (!atOneOf({u"TOP"sv, u"BOTTOM"sv}) || (next != TokenKind::Integer && next != TokenKind::Parameter))
        return;
    const int begin = here();
    limit.kind = sameName(advance().text, u"TOP"sv) ? LimitKind::Top : LimitKind::Bottom;
    limit.count = primary();
    limit.percent = !atOneOf({u"."sv, u","sv, u"AS"sv, u"FROM"sv}, 1) && accept(u"PERCENT"sv);
    limit.span = spanFrom(begin);
}

void Parser::limitClause(Limit& limit)
{
    const int begin = here();
    if (!accept(u"LIMIT"sv))
        return;
    if (limit.kind != LimitKind::None)
        throw Error{u"LIMIT ne peut pas s'ajouter à TOP ou à BOTTOM.", spanFrom(begin)};

    limit.kind = LimitKind::Limit;
    limit.count = expression();
    if (accept(u"OFFSET"sv))
        limit.offset = expression();
    else if (accept(u","sv))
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
    if (atName() && at(u"."sv, 1) && at(u"*"sv, 2))
    {
        result.starQualifier = advance().value();
        accept(u"."sv, u"*"sv);
    }
    else if (!accept(u"*"sv))
    {
        result.value = expression();
        const std::optional<Text> alias = optionalAlias();
        result.hasAlias = alias.has_value();
        result.alias = alias.value_or(Text());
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
        key.descending = !accept(u"ASC"sv) && accept(u"DESC"sv);
        if (const int nullsBegin = here(); accept(u"NULLS"sv))
        {
            key.nullsFirst = expectOneOf({u"FIRST"sv, u"LAST"sv}) == u"FIRST"sv;
            key.nulls = spanFrom(nullsBegin);
        }
        key.span = spanFrom(begin);
    } while (accept(u","sv));
    return keys;
}

// As in standard SQL, and unlike SQLite, JOIN binds tighter than a comma.
void Parser::sourceList(std::vector<SourcePtr>& sources)
{
    do
        sources.push_back(joinedSources());
    while (accept(u","sv));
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
        if (!join->natural && accept(u"ON"sv))
            join->on = expression();
        else if (!join->natural && accept(u"USING"sv))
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
    join.natural = accept(u"NATURAL"sv);
    if (accept(u"CROSS"sv))
        join.join = JoinKind::Cross;
    else if (!accept(u"INNER"sv) && !at(u"JOIN"sv))
    {
        const Text side = expectOneOf({u"LEFT"sv, u"RIGHT"sv, u"FULL"sv});
        join.join = side == u"LEFT"sv ? JoinKind::Left : side == u"RIGHT"sv ? JoinKind::Right : JoinKind::Full;
        accept(u"OUTER"sv);
    }
    expect(u"JOIN"sv);
}

SourcePtr Parser::singleSource()
{
    const int begin = here();
    SourcePtr source;
    if (at(u"("sv) && atQuery(1))
    {
        advance();
        source = std::make_unique<Source>();
        source->kind = SourceKind::Subquery;
        source->query = query();
        expect(u")"sv);
    }
    else if (accept(u"("sv))
    {
        source = joinedSources();
        while (accept(u","sv))
        {
            source = startJoin(std::move(source));
            source->right = joinedSources();
            source->span = spanFrom(begin);
        }
        expect(u")"sv);
        return source;
    }
    else
    {
        source = tableName();
        if (accept(u"("sv))
        {
            source->kind = SourceKind::Function;
            if (!at(u")"sv))
                source->arguments = expressionList();
            expect(u")"sv);
        }
    }
    source->alias = optionalAlias().value_or(Text());
    source->span = spanFrom(begin);
    return source;
}

SourcePtr Parser::tableName()
{
    if (atStructuralWord())
        failExpecting(u"un nom de fichier"sv);
    auto table = std::make_unique<Source>();
    const int begin = here();
    table->inMain = accept(u"main"sv, u"."sv);
    table->name = name(u"un nom de fichier"sv);
    table->span = spanFrom(begin);
    return table;
}

}  // namespace host::sql
