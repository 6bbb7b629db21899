/*
 * Walks a resolved or unresolved syntax tree depth first, and answers small questions about the
 * shape of its expressions. The Walker overloads hand each nested query and expression back to the
 * virtual methods, so an override sees those at any depth it still lets the base class reach. The
 * free functions look through parentheses where these change nothing. They copy no node: the
 * pointers and references they return lead into the tree, which must outlive them.
 */
#include "host/sql/syntax/walk.h"

#include "host/sql/syntax/names.h"

using namespace std::string_view_literals;

namespace host::sql
{

void Walker::walk(const Statement& statement)
{
    walk(statement.with);
    for (const Assignment& assignment : statement.assignments)
        walk(*assignment.value);
    for (const SourcePtr& table : statement.tables)
        walk(*table);
    if (statement.query)
        walk(*statement.query);
    walkFilter(statement.where);
}

void Walker::walk(const Query& query)
{
    walk(query.with);
    for (const Select& part : query.parts)
        walk(part);
    walkOrder(query);
    for (const Expr* bound : {query.limit.offset.get(), query.limit.count.get()})
        if (bound)
            walk(*bound);
}

// forEachChild stays outside the sub-query, so it is entered here, after the operands. An override
// that does not call this version stops the descent at its node.
void Walker::walk(const Expr& node)
{
    forEachChild(node, [this](const Expr& child) { walk(child); });
    if (node.query)
        walk(*node.query);
}

void Walker::walkFilter(const Filter& filter)
{
    if (filter.condition)
        walk(*filter.condition);
}

void Walker::walkOrder(const Query& query)
{
    for (const SortKey& key : query.order)
        walk(*key.value);
}

void Walker::walk(const With& with)
{
    for (const CommonTable& table : with.tables)
        walk(*table.query);
}

void Walker::walk(const Source& source)
{
    for (const ExprPtr& argument : source.arguments)
        walk(*argument);
    if (source.query)
        walk(*source.query);
    // Only a join has two sides, and both are followed without a null test; the condition may be
    // absent, as in a comma join.
    if (source.kind != SourceKind::Join)
        return;
    walk(*source.left);
    walk(*source.right);
    if (source.on)
        walkJoinCondition(*source.on);
}

void Walker::walk(const Select& part)
{
    if (part.nested)
        walk(*part.nested);
    for (const ExprPtr& row : part.rows)
        walk(*row);
    for (const ResultColumn& result : part.results)
        if (result.value)
            walk(*result.value);
    for (const SourcePtr& source : part.from)
        walk(*source);
    walkFilter(part.where);
    for (const GroupKey& key : part.groups)
        walkGroupKey(*key.value);
    walkFilter(part.having);
    for (const Window& window : part.windows)
        forEachChild(window, [this](const Expr& child) { walk(child); });
}

// A group of several operands, such as (a, b), is a row and not mere parentheses, so the loop
// stops there.
const Expr& withoutParentheses(const Expr& node)
{
    const Expr* inner = &node;
    while (inner->kind == ExprKind::Group && inner->operands.size() == 1)
        inner = inner->operands.front().get();
    return *inner;
}

std::vector<const Expr*> conjuncts(const Expr& condition)
{
    const Expr& inner = withoutParentheses(condition);
    // A condition that is no AND is returned with its own parentheses: (a AND b) AND (c OR d)
    // gives a, b and (c OR d), which can be joined again by AND without changing meaning.
    if (inner.kind != ExprKind::And)
        return {&condition};
    std::vector<const Expr*> all = conjuncts(*inner.operands[0]);
    for (const Expr* other : conjuncts(*inner.operands[1]))
        all.push_back(other);
    return all;
}

bool holds(const Expr& node, const std::function<bool(const Expr&)>& test)
{
    bool found = test(node);
    // Once found is true the test is not called again, though the remaining children are still
    // visited.
    forEachChild(node, [&](const Expr& child) { found = found || holds(child, test); });
    return found;
}

// False means "not shown to be the same": operands are compared in order, so a + b and b + a
// differ, and a sub-query, a window or a filter on either side is enough to refuse.
bool sameMeaning(const Expr& first, const Expr& second)
{
    const auto meant = [](const Expr& node) -> const Expr&
    {
        const Expr& inner = withoutParentheses(node);
        return inner.alias ? withoutParentheses(*inner.alias->value) : inner;
    };
    const Expr& a = meant(first);
    const Expr& b = meant(second);
    if (a.kind != b.kind || a.query || b.query || a.over || b.over || a.filter || b.filter)
        return false;
    if (a.kind == ExprKind::Name)
        return a.source == b.source && sameName(a.text, b.text) && a.index == b.index;

    const auto details = [](const Expr& node) {
        return std::tie(node.text, node.negated, node.all, node.distinct, node.hasSubject, node.anyBefore,
                        node.anyAfter);
    };
    return details(a) == details(b) &&
           std::equal(a.operands.begin(), a.operands.end(), b.operands.begin(), b.operands.end(),
                      [](const ExprPtr& x, const ExprPtr& y) { return sameMeaning(*x, *y); });
}

std::optional<std::int64_t> integerValue(const Expr& node)
{
    const Expr& inner = withoutParentheses(node);
    if (inner.kind != ExprKind::Integer)
        return std::nullopt;
    const std::size_t hexMark = inner.text.find_first_of(u"xX"sv);
    if (hexMark == Text::npos)
        return os::parseInteger(inner.text);
    // The "0x" is cut off but the sign before it is kept: "-0x1F" is parsed as "-1F" in base 16,
    // which is -31.
    return os::parseInteger((inner.text.front() == u'-' ? u"-" : u"") + inner.text.substr(hexMark + 1), 16);
}

std::vector<const Expr*> resultValues(const Select& part)
{
    std::size_t count = 0;
    // A result without a value stands for its expansion: a, t.* with three columns in t makes four
    // values.
    for (const ResultColumn& result : part.results)
        count += result.value ? 1 : result.expansion.size();
    std::vector<const Expr*> values;
    values.reserve(count);
    for (const ResultColumn& result : part.results)
    {
        if (result.value)
            values.push_back(result.value.get());
        for (const ExprPtr& column : result.expansion)
            values.push_back(column.get());
    }
    return values;
}

}  // namespace host::sql
