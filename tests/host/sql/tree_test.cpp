#include "host/sql/syntax/parse.h"
#include "host/sql/syntax/walk.h"

#include <gmock/gmock.h>

#include <thread>

namespace
{

using namespace host::sql;

// Every node's text, in the order of a walk, with a mark for the end of its operands.
std::string shape(const Expr& node)
{
    std::string out = os::toUtf8(node.text) + '(';
    forEachChild(node, [&](const Expr& child) { out += shape(child); });
    return out + ')';
}

constexpr TextView statement =
    u"SELECT a, upper(b), count(DISTINCT c) FROM t WHERE a = 1 AND (b BETWEEN 2 AND 3 OR c IN (4, 5, 6)) AND "
    u"d LIKE '%x%' AND NOT e IS NULL";

// The nodes are recycled from thread to thread: trees made on several threads at once, then dropped by another,
// and made again, must come out whole every time.
TEST(Tree, NodesMadeOnManyThreadsAndDroppedOnAnotherStayWhole)
{
    const std::string expected = shape(*parseStatement(statement).query->parts.front().where.condition);
    constexpr int threads = 4;
    constexpr int perThread = 300;  // more than a thread keeps for itself, so that some go to the shared list
    for (int round = 0; round < 2; ++round)
    {
        std::vector<std::vector<Statement>> made(threads);
        std::vector<std::thread> makers;
        for (std::vector<Statement>& own : made)
            makers.emplace_back(
                [&own]
                {
                    for (int i = 0; i < perThread; ++i)
                        own.push_back(parseStatement(statement));
                });
        for (std::thread& maker : makers)
            maker.join();
        for (const std::vector<Statement>& own : made)
            for (const Statement& tree : own)
                ASSERT_EQ(shape(*tree.query->parts.front().where.condition), expected);
    }
}

}  // namespace
