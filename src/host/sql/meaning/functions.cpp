/*
 * Answers what a function name means and which words the language has, from tables built once, at
 * first use, and kept until the program ends. The function dictionary comes from an in-memory
 * SQLite database plus four names added by hand; isFunction, aggregateOf and the word table draw
 * on it. The result types are a separate list written by hand, so a function can be in the
 * dictionary and still have no known type.
 */
#include "host/sql/meaning/functions.h"

#include "host/sql/sqlite/database.h"
#include "host/sql/syntax/names.h"

#include <sqlite3.h>

#include <map>

namespace host::sql
{
namespace
{

// SQLite's own list also gives -1 for a function of any number of arguments, so its rows are
// stored as they come.
constexpr int anyCount = -1;

struct Overload
{
    int arguments = anyCount;
    bool aggregate = false;
};

using Dictionary = NameMap<std::vector<Overload>>;

Dictionary readDictionary()
{
    // Those that the translation rewrites.
    Dictionary functions{{u"LEFT", {{2}}}, {u"RIGHT", {{2}}}, {u"MID", {{2}, {3}}}, {u"LEN", {{1}}}};

    Database database = Database::inMemory();
    // The type is 's' for a scalar function, so aggregate and window functions both count as
    // aggregates here. The first GLOB drops entries that do not start with a small letter, such as
    // the operator "->".
    Cursor list = database.prepare(u"SELECT upper(name), narg, type <> 's' FROM pragma_function_list "
                                   u"WHERE name GLOB '[a-z]*' AND name NOT GLOB 'tq_*'");
    // A name that comes back with another argument count adds an overload to its entry instead of
    // replacing it.
    while (list.next())
        functions[list.text(0)].push_back({static_cast<int>(list.integer(1)), list.integer(2) != 0});
    return functions;
}

const Dictionary& dictionary()
{
    static const Dictionary functions = readDictionary();
    return functions;
}

// The exact count is tried before the open one. MAX(a) finds the aggregate that takes one
// argument, while MAX(a, b) finds no overload for 2 and falls back to the scalar of any count. The
// pointer stays valid because the dictionary does not change once built.
const Overload* findOverload(TextView name, std::size_t count)
{
    const auto found = dictionary().find(name);
    if (found == dictionary().end())
        return nullptr;
    for (const int wanted : {static_cast<int>(count), anyCount})
        for (const Overload& overload : found->second)
            if (overload.arguments == wanted)
                return &overload;
    return nullptr;
}

std::vector<stMotSQL> readWordTable()
{
    // A word can play several roles, so its bits are gathered under one key: LEFT is both a
    // function and a keyword.
    std::map<Text, std::uint32_t> flags;
    for (const auto& [name, overloads] : dictionary())
        flags[name] |= stMotSQL::nFonction;
    for (int i = 0; i < sqlite3_keyword_count(); ++i)
    {
        const char* keyword = nullptr;
        int length = 0;
        // SQLite does not end this name with a zero, so the length has to be used.
        sqlite3_keyword_name(i, &keyword, &length);
        flags[Text(keyword, keyword + length)] |= stMotSQL::nMotCle;
    }
    for (const TextView word : {u"TOP", u"BOTTOM", u"PERCENT", u"ANY", u"AGAINST", u"SYSDATE"})
        flags[Text(word)] |= stMotSQL::nMotCle;
    for (const TextView word : {u"AND", u"OR", u"NOT", u"IN", u"IS", u"NULL", u"LIKE", u"BETWEEN", u"CASE", u"WHEN",
                                u"THEN", u"ELSE", u"END", u"CAST", u"SYSDATE"})
        flags[Text(word)] |= stMotSQL::nOperateur;

    std::vector<stMotSQL> words;
    for (const auto& [name, bits] : flags)
        words.push_back({name, bits});
    return words;
}

// What each function that has a type of its own gives; none for those that give the type of their arguments.
NameMap<std::optional<eQBTYPES>> readResultTypes()
{
    NameMap<std::optional<eQBTYPES>> types;
    const auto add = [&types](std::optional<eQBTYPES> type, std::initializer_list<TextView> names)
    {
        for (const TextView name : names)
            types.emplace(name, type);
    };
    add(eQBTYPES::Entier8, {u"COUNT", u"LENGTH", u"LEN", u"INSTR", u"PATINDEX", u"SIGN", u"UNICODE", u"RANDOM",
                            u"UNIXEPOCH", u"ROW_NUMBER", u"RANK", u"DENSE_RANK", u"NTILE"});
    add(std::nullopt, {u"MIN", u"MAX", u"COALESCE", u"IFNULL", u"NULLIF", u"FIRST_VALUE", u"LAST_VALUE"});
    add(eQBTYPES::Reel8, {u"SUM",   u"AVG",  u"TOTAL", u"ABS",  u"ROUND", u"PI",      u"SIN",   u"COS",      u"TAN",
                          u"ASIN",  u"ACOS", u"ATAN",  u"EXP",  u"LN",    u"LOG",     u"LOG10", u"LOG2",     u"SQRT",
                          u"POWER", u"POW",  u"MOD",   u"CEIL", u"FLOOR", u"CEILING", u"TRUNC", u"JULIANDAY"});
    add(eQBTYPES::ChaineUnicode,
        {u"LEFT",  u"RIGHT", u"MID",      u"SUBSTR",   u"SUBSTRING", u"UPPER",   u"LOWER",       u"TRIM",
         u"LTRIM", u"RTRIM", u"REPLACE",  u"PRINTF",   u"FORMAT",    u"HEX",     u"QUOTE",       u"CHAR",
         u"DATE",  u"TIME",  u"DATETIME", u"STRFTIME", u"TYPEOF",    u"SOUNDEX", u"GROUP_CONCAT"});
    return types;
}

}  // namespace

bool isFunction(TextView name)
{
    return dictionary().contains(name);
}

// None covers both an unknown name and a wrong argument count; isFunction tells the two apart.
std::optional<bool> aggregateOf(TextView name, std::size_t count)
{
    const Overload* overload = findOverload(name, count);
    return overload ? std::optional(overload->aggregate) : std::nullopt;
}

// There are three outcomes: a type, none for a function listed as following its arguments, and
// Inconnu for a name that is not listed.
std::optional<eQBTYPES> resultType(TextView name)
{
    static const NameMap<std::optional<eQBTYPES>> types = readResultTypes();
    const auto found = types.find(name);
    return found == types.end() ? eQBTYPES::Inconnu : found->second;
}

std::span<const stMotSQL> wordTable()
{
    static const std::vector<stMotSQL> words = readWordTable();
    return words;
}

}  // namespace host::sql
