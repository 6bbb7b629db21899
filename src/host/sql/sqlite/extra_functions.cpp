/*
 * Adds scalar functions to an SQLite connection. Each one is a plain function that reads its
 * arguments as UTF-8 and leaves its result in the context; a shared wrapper adapts it to SQLite's
 * callback and keeps NULL arguments away from it, so none of them tests for NULL.
 */
#include "host/sql/sqlite/extra_functions.h"

#include "host/sql/sqlite/dates.h"
#include "host/sql/sqlite/quoting.h"

#include <sqlite3.h>

#include <algorithm>
#include <span>
#include <vector>

namespace host
{
namespace
{

using Arguments = std::span<sqlite3_value*>;

std::string_view bytesOf(sqlite3_value* value)
{
    // The text is asked for before its size, because that call may convert the value and the size
    // must be that of the converted text. The view borrows SQLite's memory and must not be kept
    // after the call.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return {bytes ? bytes : "", static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

Text textOf(sqlite3_value* value)
{
    return os::fromUtf8(bytesOf(value));
}

void answer(sqlite3_context* context, TextView text)
{
    const std::string utf8 = os::toUtf8(text);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone on return.
    sqlite3_result_text64(context, utf8.data(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The offset of each character, since SQL counts characters.
std::vector<std::size_t> characterStarts(std::string_view utf8)
{
    std::vector<std::size_t> starts;
    // Bytes of the form 10xxxxxx continue a character, so a two-byte é adds one offset.
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    return starts;
}

void instr(sqlite3_context* context, Arguments arguments)
{
    const std::string_view text = bytesOf(arguments[0]);
    const std::string_view searched = bytesOf(arguments[1]);
    const std::vector<std::size_t> starts = characterStarts(text);
    int occurrence = arguments.size() > 3 ? std::max(sqlite3_value_int(arguments[3]), 1) : 1;

    // Places count from 1, and a start or occurrence below 1 is taken as 1. Matches may overlap.
    // instr('abcabc', 'bc', 1, 2) passes over place 2 and returns 5.
    for (std::size_t place = std::max(sqlite3_value_int(arguments[2]), 1); place <= starts.size(); ++place)
        if (text.substr(starts[place - 1]).starts_with(searched) && --occurrence == 0)
            return sqlite3_result_int64(context, static_cast<sqlite3_int64>(place));
    sqlite3_result_int(context, 0);
}

void patindex(sqlite3_context* context, Arguments arguments)
{
    const std::string_view pattern = bytesOf(arguments[0]);
    const std::string_view text = bytesOf(arguments[1]);
    const bool anywhere = pattern.starts_with('%');

    int place = 0;
    // Without its leading % the pattern has to match from the start tried to the end of the text:
    // '%bc%' on 'abcd' fails at 1 and returns 2. A pattern with no leading % is tried at the first
    // character only.
    for (const std::size_t start : characterStarts(text))
    {
        ++place;
        // SQLite ends both texts with a zero.
        if (sqlite3_strlike(pattern.data() + (anywhere ? 1 : 0), text.data() + start, 0) == 0)
            return sqlite3_result_int(context, place);
        if (!anywhere)
            break;
    }
    sqlite3_result_int(context, 0);
}

void digits(sqlite3_context* context, Arguments arguments)
{
    constexpr int mostDigits = 17;
    const Text stored = textOf(arguments[0]);
    const auto count = static_cast<std::size_t>(std::clamp(sqlite3_value_int(arguments[1]), 0, mostDigits));

    Text found = isoToDigits(stored);
    // A difference means that an ISO value was recognised: 2021-01-11 with a count of 12 gives
    // 202101110000. Any other text is only cut to the count, without padding.
    if (found != stored)
        found.resize(count, u'0');  // a date without a time is that day at midnight
    answer(context, TextView(found).substr(0, count));
}

void words(sqlite3_context* context, Arguments arguments)
{
    const Text text = textOf(arguments[0]);
    Text query;
    for (auto word = text.begin(); (word = std::find_if_not(word, text.end(), os::isSpace)) != text.end();)
    {
        const auto end = std::find_if(word, text.end(), os::isSpace);
        const bool isPrefix = *(end - 1) == u'*';
        if (!query.empty())
            query += textOf(arguments[1]);
        // Quoting makes a word such as OR a plain term. A final star is repeated outside the
        // quotes, where it asks for a prefix: cher* becomes "cher*"*. The separator goes in as
        // given, unquoted.
        query += quoteText(TextView(word, end), u'"') + (isPrefix ? u"*" : u"");
        word = end;
    }
    answer(context, query.empty() ? u"\"\"" : query);
}

template <void (*function)(sqlite3_context*, Arguments)>
void add(sqlite3* connection, const char* name, int count)
{
    // The lambda captures nothing, so it converts to the C callback; that is why the function is a
    // template argument. When an argument is NULL no result is set, which SQLite returns as NULL.
    const auto call = [](sqlite3_context* context, int given, sqlite3_value** values)
    {
        const auto isNull = [](sqlite3_value* value) { return sqlite3_value_type(value) == SQLITE_NULL; };
        if (std::none_of(values, values + given, isNull))
            function(context, Arguments(values, static_cast<std::size_t>(given)));
    };
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function(connection, name, count, flags, nullptr, call, nullptr, nullptr);
}

}  // namespace

void registerExtraFunctions(sqlite3* connection)
{
    // SQLite chooses by argument count, so its own two-argument instr remains available beside
    // these.
    add<instr>(connection, "instr", 3);
    add<instr>(connection, "instr", 4);
    add<patindex>(connection, "patindex", 2);
    add<digits>(connection, "tq_digits", 2);
    add<words>(connection, "tq_words", 2);
}

}  // namespace host
