#include "host/sql/translation/write.h"

#include "host/sql/syntax/walk.h"

#include <map>
#include <set>

// In "A.x = B.y(+)" the marked side is the one that may be missing: it is A LEFT JOIN B ON A.x = B.y.
// With both sides marked it is a full join.

namespace host::sql
{
namespace
{

using Items = std::set<std::size_t>;  // places in the FROM list

bool hasMark(const Expr& node)
{
    return holds(node, [](const Expr& under) { return under.outerMark; });
}

[[noreturn]] void failMarks(const Expr& condition)
{
    throw Error{u"Les marques (+) de cette condition ne décrivent pas une jointure externe possible.", condition.span};
}

Text allOf(const std::vector<const Expr*>& conditions)
{
    return joined(conditions, u" AND ", [](const Expr* condition) { return write(*condition); });
}

class MarkedJoins
{
public:
    explicit MarkedJoins(const Select& part)
    {
        for (std::size_t item = 0; item < part.from.size(); ++item)
        {
            forEachTable(*part.from[item], [&](const Source& table) { m_itemOf[&table] = item; });
            const bool isJoin = part.from[item]->kind == SourceKind::Join;
            m_blocks.push_back({{item}, write(*part.from[item]), isJoin});
        }
        for (const Expr* condition : conjuncts(*part.where.condition))
            sort(*condition);
    }

    Text text()
    {
        while (!m_joins.empty())
            makeNextJoin();
        const Text from = joined(m_blocks, u", ", [](const Block& block) { return block.asOperand(); });
        return clause(u"FROM") + from + (m_filters.empty() ? u"" : clause(u"WHERE") + allOf(m_filters));
    }

private:
    // FROM elements that are joined already.
    struct Block
    {
        Items items;
        Text text;
        bool isJoin = false;

        Text asOperand() const { return isJoin ? u'(' + text + u')' : text; }
    };

    struct Join
    {
        Items kept;  // the elements that its conditions name without a mark
        std::vector<const Expr*> conditions;
    };
    using JoinMap = std::map<Items, Join>;  // by their marked elements

    void collectItems(const Expr& node, Items& marked, Items& plain) const
    {
        const Expr& named = node.alias ? *node.alias->value : node;
        if (const auto item = m_itemOf.find(named.source); item != m_itemOf.end())
            (node.outerMark ? marked : plain).insert(item->second);
        forEachChild(node, [&](const Expr& child) { collectItems(child, marked, plain); });
    }

    void sort(const Expr& condition)
    {
        if (!hasMark(condition))
            return m_filters.push_back(&condition);

        Items marked;
        Items plain;
        collectItems(condition, marked, plain);
        std::erase_if(plain, [&marked](std::size_t item) { return marked.contains(item); });
        const bool isFull = marked.size() == 2 && plain.empty();
        if ((marked.size() != 1 && !isFull) || withoutParentheses(condition).kind == ExprKind::Or)
            failMarks(condition);

        Join& join = m_joins[marked];
        join.kept.merge(plain);
        join.conditions.push_back(&condition);
    }

    // Full joins first; then a join whose kept side does not itself wait to be joined.
    void makeNextJoin()
    {
        const auto isFull = [](const JoinMap::value_type& join) { return join.first.size() == 2; };
        const auto isReady = [this](const JoinMap::value_type& join)
        {
            return std::none_of(join.second.kept.begin(), join.second.kept.end(),
                                [this](std::size_t item) { return m_joins.contains({item}); });
        };
        auto next = std::find_if(m_joins.begin(), m_joins.end(), isFull);
        if (next == m_joins.end())
            next = std::find_if(m_joins.begin(), m_joins.end(), isReady);
        if (next == m_joins.end())
            failMarks(*m_joins.begin()->second.conditions.front());

        const auto& [marked, join] = *next;
        if (isFull(*next))
            makeJoin({*marked.begin()}, clause(u"FULL JOIN", true), *marked.rbegin(), join.conditions);
        else
            makeJoin(join.kept, clause(u"LEFT JOIN", true), *marked.begin(), join.conditions);
        m_joins.erase(next);
    }

    void makeJoin(const Items& kept, TextView words, std::size_t optional, const std::vector<const Expr*>& conditions)
    {
        std::optional<Block> right = take(optional);
        Block whole{{}, {}, true};
        for (const std::size_t item : kept)
            if (std::optional<Block> left = take(item))
            {
                whole.text += whole.text.empty() ? left->text : clause(u"JOIN", true) + left->asOperand();
                whole.items.merge(left->items);
            }
        if (!std::includes(whole.items.begin(), whole.items.end(), kept.begin(), kept.end()) || kept.empty())
            failMarks(*conditions.front());

        whole.text += Text(words) + right->asOperand() + u" ON " + allOf(conditions);
        whole.items.merge(right->items);
        m_blocks.insert(m_blocks.begin(), std::move(whole));
    }

    // None when its block was taken already.
    std::optional<Block> take(std::size_t item)
    {
        const auto found = std::find_if(m_blocks.begin(), m_blocks.end(),
                                        [item](const Block& block) { return block.items.contains(item); });
        if (found == m_blocks.end())
            return std::nullopt;
        Block block = std::move(*found);
        m_blocks.erase(found);
        return block;
    }

    std::map<const Source*, std::size_t> m_itemOf;
    std::vector<Block> m_blocks;
    JoinMap m_joins;
    std::vector<const Expr*> m_filters;
};

}  // namespace

bool hasOuterMarks(const Select& part)
{
    return part.where.condition && hasMark(*part.where.condition);
}

Text writeMarkedJoins(const Select& part)
{
    return MarkedJoins(part).text();
}

}  // namespace host::sql
