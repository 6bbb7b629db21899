#pragma once

// Writes a resolved tree as SQLite's SQL. Private to this folder. Throws Error.
// The tree keeps the text's parentheses and SQLite's precedences, so only a rewritten form needs new ones.

#include "host/sql/syntax/names.h"
#include "host/sql/syntax/tree.h"

#include <span>
#include <utility>

namespace host::sql
{

Text write(const Statement& statement);
Text write(const Query& query);
Text write(const Source& source);
Text write(const Expr& node);
Text write(const Window& window);
Text write(const SortKey& key);

// While one lives, on this thread, the text is one that a person takes away to another program: a parameter is
// written as SQLite's ":name" rather than refused, a name is quoted only where SQLite needs it, and each clause
// starts a line.
class NamedParameters
{
public:
    NamedParameters();
    ~NamedParameters();
    NamedParameters(const NamedParameters&) = delete;
    NamedParameters& operator=(const NamedParameters&) = delete;

    // The parameters of a text that SQLite can name as they are keep their names; another one, such as {a b},
    // takes a name that none of them has.
    void keepNamesOf(TextView text);

    struct Names
    {
        NameMap<Text> written;
        NameMap<bool> taken;
    };

private:
    bool m_previous;
    Names m_names;
    Names* m_previousNames;
};

// Whether the text is for another program, which knows only SQLite's own functions.
bool writesForAnotherProgram();

// A name as SQLite reads it.
Text writeName(TextView name);
// A clause's keyword with the blanks around it, such as " WHERE "; a join's is indented under its FROM.
Text clause(TextView keyword, bool isJoin = false);

// Some rewritten forms repeat an operand, so that nesting them makes the text explode.
Text bounded(Text sqlite, Span span);

template <class Range, class Write>
Text joined(const Range& elements, TextView separator, Write&& writeOne)
{
    Text text;
    bool first = true;
    for (const auto& element : elements)
    {
        if (!std::exchange(first, false))
            text += separator;
        text += writeOne(element);
    }
    return text;
}

Text writeList(std::span<const ExprPtr> values);
Text writeOrder(std::span<const SortKey> keys);

// write_dates.cpp: where a date of the database may meet the editor's digits.
std::optional<Text> writeDateTest(const Expr& test);  // none when it does not
Text writeLeft(const Expr& call);
Text writeAssigned(const Expr& value, eQBTYPES columnType);

// write_marked_joins.cpp: the FROM and WHERE clauses of a SELECT whose outer joins are marked with (+).
bool hasOuterMarks(const Select& part);
Text writeMarkedJoins(const Select& part);

}  // namespace host::sql
