#pragma once

#include "host/sql/syntax/tree.h"

#include <functional>

namespace host::sql
{

// The expressions directly under a node, in the order of the text. Its sub-query is not entered.
template <class Visit>
void forEachChild(const Window& window, Visit&& visit)
{
    for (const ExprPtr& value : window.partition)
        visit(*value);
    for (const SortKey& key : window.order)
        visit(*key.value);
    for (const FrameBound& bound : window.frame)
        if (bound.distance)
            visit(*bound.distance);
}

template <class Visit>
void forEachChild(const Expr& node, Visit&& visit)
{
    for (const ExprPtr& operand : node.operands)
        visit(*operand);
    if (node.filter)
        visit(*node.filter);
    if (node.over)
        forEachChild(*node.over, visit);
}

// The tables of a FROM element, from left to right.
template <class Visit>
void forEachTable(const Source& source, Visit&& visit)
{
    if (source.kind != SourceKind::Join)
        return visit(source);
    forEachTable(*source.left, visit);
    forEachTable(*source.right, visit);
}

// Goes through every clause of a statement and of all the queries in it. Override what matters.
class Walker
{
public:
    virtual ~Walker() = default;

    void walk(const Statement& statement);
    virtual void walk(const Query& query);
    virtual void walk(const Expr& node);

protected:
    virtual void walkFilter(const Filter& filter);
    virtual void walkJoinCondition(const Expr& condition) { walk(condition); }
    virtual void walkGroupKey(const Expr& key) { walk(key); }
    virtual void walkOrder(const Query& query);

    void walk(const With& with);
    void walk(const Source& source);
    void walk(const Select& part);
};

const Expr& withoutParentheses(const Expr& node);
// The operands of a chain of ANDs; the condition alone when it is no AND.
std::vector<const Expr*> conjuncts(const Expr& condition);
// The node, or one under it, outside sub-queries.
bool holds(const Expr& node, const std::function<bool(const Expr&)>& test);
// The same calculation on the same columns, however each is written. Both must be resolved.
bool sameMeaning(const Expr& a, const Expr& b);
// The value of an integer constant.
std::optional<std::int64_t> integerValue(const Expr& node);
// The expressions of a select list, with each "*" replaced by its columns.
std::vector<const Expr*> resultValues(const Select& part);

}  // namespace host::sql
