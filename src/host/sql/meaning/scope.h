#pragma once

#include "host/sql/syntax/tree.h"

#include <array>
#include <span>

namespace host::sql
{

std::optional<Output> findColumn(const Source& table, TextView name);
std::vector<Output> columnsOf(const Source& table);
// It may have columns that only SQLite knows.
bool isOpen(const Source& table);
// USING or NATURAL has made this column one with a column further left.
bool isMerged(const Source& table, TextView column);
// Makes the node that column of that table.
void bindColumn(Expr& node, const Source& table, Output column);
// Whether the result's alias is that name; AS "" names its column too, which ORDER BY "" then sorts on.
bool isNamedAs(const ResultColumn& result, TextView name);

// The tables of one SELECT, in the order of its FROM clause. Most have a few, which take no room on the heap.
class ScopeTables
{
public:
    void reserve(std::size_t count)
    {
        if (count > m_few.size())
            m_many.reserve(count);
    }
    void push_back(const Source* table)
    {
        if (m_count < m_few.size() && m_many.empty())
            m_few[m_count] = table;
        else
        {
            if (m_many.empty())
                m_many.assign(m_few.begin(), m_few.end());
            m_many.push_back(table);
        }
        ++m_count;
    }
    const Source* const* begin() const { return m_many.empty() ? m_few.data() : m_many.data(); }
    const Source* const* end() const { return begin() + m_count; }
    const Source* front() const { return *begin(); }

private:
    std::array<const Source*, 4> m_few{};
    std::size_t m_count = 0;
    std::vector<const Source*> m_many;  // all of them, once there are more than the few
};

// The names that one SELECT can see.
struct Scope
{
    const Scope* outer = nullptr;
    ScopeTables tables;
    std::span<const ResultColumn> results;  // whose aliases may be used
    bool firstTableWins = false;            // instead of an ambiguity
    bool inWhere = false;                   // while its WHERE clause is resolved

    const Source* findTable(TextView name) const;
    const ResultColumn* findAlias(TextView name) const;
    // Looks here, then outwards. False when nothing has that name; throws when several things do.
    bool bind(Expr& name) const;
    // The table whose unlisted column the name may be: a row id, or any column of an open table.
    const Source* findUnlisted(const Expr& name) const;

private:
    bool bindHere(Expr& name) const;
};

}  // namespace host::sql
