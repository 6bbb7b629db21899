/*
 * Wraps an SQLite connection and its prepared statements. A Database opens the file, restricts
 * what SQL may do on the connection and compiles one statement at a time into a Cursor, which owns
 * it. The cursor is given its values by restart, advanced by next, and read by column while next
 * has returned true. Text is UTF-8 on SQLite's side and is converted on each crossing. Failed
 * calls end in fail, which throws a DatabaseError built from the connection's last error.
 */
#include "host/sql/sqlite/database.h"

#include "host/sql/sqlite/error_text.h"
#include "host/sql/sqlite/extra_functions.h"
#include "platform/os/file.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <limits>
#include <utility>

namespace host
{
namespace
{

// How long a call waits for another connection's lock before it fails as busy.
constexpr int lockPatienceMs = 1500;
constexpr int stepsBetweenStopTests = 2000;

constexpr std::int64_t bytesInAMegabyte = 1024 * 1024;

[[noreturn]] void fail(sqlite3* connection)
{
    // The code and the message describe the connection's latest call, so nothing else may be run
    // on it between the failure and this point.
    const int code = sqlite3_errcode(connection);
    if (code == SQLITE_TOOBIG)
    {
        // A negative limit changes nothing and only returns the present one.
        const std::int64_t longest = sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, -1);
        throw DatabaseError{os::formatMessage(u"Une valeur dépasse %1 Mo : elle n'est pas lue.",
                                              std::max<std::int64_t>(longest / bytesInAMegabyte, 1))};
    }
    // The flag sets apart a statement that was stopped, by interrupt or by the stop test, from one
    // that failed.
    throw DatabaseError{errorText(code, sqlite3_errmsg(connection)), code == SQLITE_INTERRUPT};
}

int openFlags(Database::Access access)
{
    // Without the Create access, opening a file that does not exist is an error instead of making
    // an empty database.
    if (access == Database::Access::ReadOnly)
        return SQLITE_OPEN_READONLY;
    return SQLITE_OPEN_READWRITE | (access == Database::Access::Create ? SQLITE_OPEN_CREATE : 0);
}

// SQLite gives a meaning of their own to "", ":memory:" and "file:...".
std::string plainFileName(TextView path)
{
    // With "./" in front, ":memory:" becomes "./:memory:", an ordinary file of the current
    // directory. An absolute path needs no prefix.
    return (path.starts_with(u'/') ? "" : "./") + os::toUtf8(path);
}

int bind(sqlite3_stmt* statement, int place, const Cell& value)
{
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return sqlite3_bind_int64(statement, place, *integer);
    if (const auto* real = std::get_if<double>(&value))
        return sqlite3_bind_double(statement, place, *real);
    if (const auto* bytes = std::get_if<Bytes>(&value))
        return sqlite3_bind_blob64(statement, place, bytes->data(), bytes->size(), SQLITE_TRANSIENT);
    if (const auto* text = std::get_if<Text>(&value))
    {
        // This string dies on return, so SQLITE_TRANSIENT is needed: it makes SQLite take its own
        // copy.
        const std::string utf8 = os::toUtf8(*text);
        return sqlite3_bind_text64(statement, place, utf8.data(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    return sqlite3_bind_null(statement, place);
}

}  // namespace

Text cellText(const Cell& cell)
{
    if (const auto* text = std::get_if<Text>(&cell))
        return *text;
    if (const auto* integer = std::get_if<std::int64_t>(&cell))
        return os::toText(*integer);
    if (const auto* real = std::get_if<double>(&cell))
    {
        // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 is written 0.3. With sign,
        // point and exponent, that fits well within 32 characters.
        constexpr int significantDigits = 15;
        char digits[32];
        const auto written =
            std::to_chars(digits, std::end(digits), *real, std::chars_format::general, significantDigits);
        return Text(digits, written.ptr);
    }

    // Bytes are written as two digits each, so 0A FF gives "0aff". A cell that holds no value
    // leaves the text empty.
    Text hexadecimal;
    if (const auto* bytes = std::get_if<Bytes>(&cell))
        for (const std::uint8_t byte : *bytes)
            hexadecimal.append({u"0123456789abcdef"[byte >> 4], u"0123456789abcdef"[byte & 0xF]});
    return hexadecimal;
}

Cursor::Cursor(sqlite3_stmt* statement) : m_statement(statement, sqlite3_finalize) {}

Cursor& Cursor::restart(std::initializer_list<Cell> values)
{
    // SQLite refuses to bind values to a statement that is still running. The result is ignored
    // because it only repeats the error of the last step, which next has already thrown.
    sqlite3_reset(m_statement.get());
    int place = 0;
    // Places are numbered from 1. A reset does not clear bindings, so a parameter beyond the given
    // values keeps its earlier one.
    for (const Cell& value : values)
        if (bind(m_statement.get(), ++place, value) != SQLITE_OK)
            fail(sqlite3_db_handle(m_statement.get()));
    return *this;
}

bool Cursor::next()
{
    // After the last row, another step starts the statement over, so callers must stop at the
    // first false.
    const int code = sqlite3_step(m_statement.get());
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        fail(sqlite3_db_handle(m_statement.get()));
    return code == SQLITE_ROW;
}

bool Cursor::onlyReads() const
{
    return sqlite3_stmt_readonly(m_statement.get()) != 0;
}

std::vector<Text> Cursor::columnNames() const
{
    std::vector<Text> names;
    for (int column = 0; column < sqlite3_column_count(m_statement.get()); ++column)
        names.push_back(os::fromUtf8(sqlite3_column_name(m_statement.get(), column)));
    return names;
}

Text Cursor::declaredType(int column) const
{
    const char* declaration = sqlite3_column_decltype(m_statement.get(), column);
    // SQLite gives no declaration for a column that is an expression, hence the empty text.
    return declaration ? os::fromUtf8(declaration) : Text();
}

Row Cursor::row() const
{
    Row cells;
    for (int column = 0; column < sqlite3_column_count(m_statement.get()); ++column)
        cells.push_back(cell(column));
    return cells;
}

Cell Cursor::cell(int column) const
{
    // The type is asked before the value, because reading a column in another form may convert it
    // and make its type undefined.
    switch (sqlite3_column_type(m_statement.get(), column))
    {
    case SQLITE_INTEGER:
        return integer(column);
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement.get(), column);
    case SQLITE_TEXT:
        return text(column);
    case SQLITE_BLOB:
    {
        // An empty blob comes back as a null pointer with a length of 0, which makes empty Bytes.
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_statement.get(), column));
        return Bytes(bytes, bytes + sqlite3_column_bytes(m_statement.get(), column));
    }
    default:
        return {};
    }
}

Text Cursor::text(int column) const
{
    // The text must be asked for before its length: this call may convert the value, and the
    // length is that of the converted form.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement.get(), column));
    const auto length = static_cast<std::size_t>(sqlite3_column_bytes(m_statement.get(), column));
    bool replaced = false;
    Text text = bytes ? os::fromUtf8({bytes, length}, replaced) : Text();
    // Once set, this stays set, restart included: it tells that some text read through this cursor
    // had to be altered to be converted.
    m_replacedText = m_replacedText || replaced;
    return text;
}

std::int64_t Cursor::integer(int column) const
{
    return sqlite3_column_int64(m_statement.get(), column);
}

namespace
{

// SQLite would open a pipe put in the database's place and wait there for a writer, which may never come.
std::string databaseFileName(TextView path)
{
    // A path where nothing exists goes through: whether the file may be created is up to the open
    // flags.
    if (os::exists(path) && !os::isFile(path))
        throw DatabaseError{os::errorText(os::isDirectory(path) ? EISDIR : ESPIPE)};
    return plainFileName(path);
}

}  // namespace

Database::Database(TextView path, Access access) : Database(databaseFileName(path), openFlags(access)) {}

Database::Database(const std::string& name, int flags) : m_connection(nullptr, sqlite3_close_v2)
{
    sqlite3* connection = nullptr;
    const int code = sqlite3_open_v2(name.c_str(), &connection, flags, nullptr);
    // SQLite usually gives a connection even when opening fails. It is owned before the test, so
    // that fail can read its message and the throw still closes it.
    m_connection.reset(connection);
    if (code != SQLITE_OK)
        fail(connection);

    sqlite3_busy_timeout(connection, lockPatienceMs);
    // What a query, or the views and triggers of the database it reads, could do to the program or to the file.
    for (const auto& [setting, value] : {std::pair{SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0},
                                         {SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0},
                                         {SQLITE_DBCONFIG_DEFENSIVE, 1},
                                         {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0}})
        if (sqlite3_db_config(connection, setting, value, nullptr) != SQLITE_OK)
            fail(connection);
    // Even without its second argument, the tokenizer function hands out an address of the program's code.
    const auto refuseTokenizer = [](void*, int action, const char*, const char* function, const char*, const char*)
    { return action == SQLITE_FUNCTION && sqlite3_stricmp(function, "fts3_tokenizer") == 0 ? SQLITE_DENY : SQLITE_OK; };
    // The authorizer is consulted while a statement is compiled, so a query naming this function
    // fails in prepare and never runs.
    sqlite3_set_authorizer(connection, refuseTokenizer, nullptr);
    // ATTACH and VACUUM INTO write files even from a read-only connection.
    sqlite3_limit(connection, SQLITE_LIMIT_ATTACHED, 0);
    registerExtraFunctions(connection);
}

Database Database::inMemory()
{
    // Goes straight to the constructor that takes SQLite's own name; plainFileName would turn it
    // into a file.
    return Database(":memory:", SQLITE_OPEN_READWRITE);
}

void Database::limitValues(std::size_t bytes)
{
    // The limit is an int, so a larger size is cut to the largest int instead of wrapping to a
    // negative number, which would leave the limit unchanged.
    sqlite3_limit(m_connection.get(), SQLITE_LIMIT_LENGTH,
                  static_cast<int>(std::min<std::size_t>(bytes, std::numeric_limits<int>::max())));
}

Cursor Database::prepare(TextView sql)
{
    // SQLite reads up to the first nul, so whatever follows would be ignored without a word.
    if (sql.find(u'\0') != TextView::npos)
        throw DatabaseError{u"Le texte SQL contient un caractère nul."};

    const std::string utf8 = os::toUtf8(sql);
    const char* rest = nullptr;
    sqlite3_stmt* first = nullptr;
    if (sqlite3_prepare_v2(m_connection.get(), utf8.c_str(), -1, &first, &rest) != SQLITE_OK)
        fail(m_connection.get());
    // Blanks or a comment alone compile without error but give no statement.
    if (!first)
        throw DatabaseError{u"La requête est vide."};
    // Owned at once, so that the throw below also frees it.
    Cursor cursor(first);

    sqlite3_stmt* second = nullptr;
    // The rest is compiled to see whether it holds anything. "SELECT 1; -- end" passes, as a
    // comment gives no statement; a second SELECT, or text that does not compile, is refused.
    const bool more = sqlite3_prepare_v2(m_connection.get(), rest, -1, &second, nullptr) != SQLITE_OK || second;
    sqlite3_finalize(second);
    if (more)
        throw DatabaseError{u"Une requête ne peut contenir qu'une seule instruction SQL."};
    return cursor;
}

void Database::execute(TextView sql)
{
    // Runs all the statements of the text in turn and stops at the first error; without a
    // transaction, those already run keep their effect. Rows they return are dropped.
    if (sqlite3_exec(m_connection.get(), os::toUtf8(sql).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(m_connection.get());
}

std::int64_t Database::changedRows() const
{
    return sqlite3_changes64(m_connection.get());
}

void Database::setStopTest(std::function<bool()> shouldStop)
{
    // Kept on the heap so that the address handed to SQLite does not change if the Database is
    // moved.
    m_shouldStop = std::make_unique<std::function<bool()>>(std::move(shouldStop));
    const auto ask = [](void* test) -> int { return (*static_cast<std::function<bool()>*>(test))(); };
    // When the test answers true, the running step ends with SQLITE_INTERRUPT, which fail reports
    // as a stop.
    sqlite3_progress_handler(m_connection.get(), stepsBetweenStopTests, ask, m_shouldStop.get());
}

void Database::interrupt()
{
    // SQLite allows this call from another thread while a statement runs, provided the connection
    // stays open meanwhile.
    sqlite3_interrupt(m_connection.get());
}

}  // namespace host
