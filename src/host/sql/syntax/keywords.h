#pragma once

// The keywords and symbols that the parser looks for. The lexer gives each word or symbol token the number of its
// entry, so that a rule tells a keyword by one comparison of numbers rather than by comparing texts. A keyword is
// written u"FROM"_kw: a text missing from the table does not compile.

#include "host/sql/syntax/names.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace host::sql
{

// Keywords in capitals, then every symbol that the lexer makes. The first entry stands for none.
inline constexpr auto keywordSpellings = std::to_array<TextView>({
    TextView(),
    u"ABORT",
    u"AGAINST",
    u"ALL",
    u"AND",
    u"ANY",
    u"AS",
    u"ASC",
    u"BETWEEN",
    u"BOTTOM",
    u"BY",
    u"CASE",
    u"CAST",
    u"COLLATE",
    u"CROSS",
    u"CURRENT",
    u"CURRENT_DATE",
    u"CURRENT_TIME",
    u"CURRENT_TIMESTAMP",
    u"DEFAULT",
    u"DELETE",
    u"DESC",
    u"DISTINCT",
    u"ELSE",
    u"END",
    u"ESCAPE",
    u"EXCEPT",
    u"EXCLUDE",
    u"EXISTS",
    u"FAIL",
    u"FILTER",
    u"FIRST",
    u"FOLLOWING",
    u"FROM",
    u"FULL",
    u"GLOB",
    u"GROUP",
    u"GROUPS",
    u"HAVING",
    u"IGNORE",
    u"IN",
    u"INDEXED",
    u"INNER",
    u"INSERT",
    u"INTERSECT",
    u"INTO",
    u"IS",
    u"ISNULL",
    u"JOIN",
    u"LAST",
    u"LEFT",
    u"LIKE",
    u"LIMIT",
    u"MAIN",
    u"MATCH",
    u"MATERIALIZED",
    u"NATURAL",
    u"NO",
    u"NOT",
    u"NOTNULL",
    u"NULL",
    u"NULLS",
    u"OFFSET",
    u"ON",
    u"OR",
    u"ORDER",
    u"OTHERS",
    u"OUTER",
    u"OVER",
    u"PARTITION",
    u"PERCENT",
    u"PRECEDING",
    u"RANGE",
    u"RECURSIVE",
    u"REGEXP",
    u"REPLACE",
    u"RETURNING",
    u"RIGHT",
    u"ROLLBACK",
    u"ROW",
    u"ROWS",
    u"SELECT",
    u"SET",
    u"SOME",
    u"THEN",
    u"TIES",
    u"TOP",
    u"UNBOUNDED",
    u"UNION",
    u"UPDATE",
    u"USING",
    u"VALUES",
    u"WHEN",
    u"WHERE",
    u"WINDOW",
    u"WITH",
    u"->>",
    u"->",
    u"||",
    u"<<",
    u">>",
    u"<=",
    u">=",
    u"<>",
    u"!=",
    u"==",
    u"(",
    u")",
    u",",
    u".",
    u";",
    u"+",
    u"-",
    u"*",
    u"/",
    u"%",
    u"=",
    u"<",
    u">",
    u"&",
    u"|",
    u"~",
});

struct Keyword
{
    std::uint8_t id = 0;  // none

    constexpr bool operator==(const Keyword&) const = default;
    // In capitals.
    constexpr TextView spelling() const { return keywordSpellings[id]; }
};

consteval Keyword operator""_kw(const char16_t* text, std::size_t length)
{
    for (std::size_t id = 1; id < keywordSpellings.size(); ++id)
        if (keywordSpellings[id] == TextView(text, length))
            return Keyword{static_cast<std::uint8_t>(id)};
    throw "a keyword missing from keywordSpellings";
}

// A set made when compiled.
class KeywordSet
{
public:
    consteval KeywordSet(std::initializer_list<Keyword> keywords)
    {
        for (const Keyword keyword : keywords)
            m_bits[keyword.id / 64] |= std::uint64_t{1} << (keyword.id % 64);
    }

    constexpr bool has(Keyword keyword) const { return (m_bits[keyword.id / 64] >> (keyword.id % 64)) & 1; }

private:
    std::array<std::uint64_t, 4> m_bits{};
};

}  // namespace host::sql
