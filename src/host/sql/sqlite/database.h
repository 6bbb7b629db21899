#pragma once

// A connection to a SQLite database. Every failure is thrown as a DatabaseError.

#include "platform/os/file.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace host
{

struct DatabaseError
{
    Text message;  // in French, for the user
    bool interrupted = false;
};

using Cell = std::variant<std::monostate, std::int64_t, double, Text, Bytes>;
using Row = std::vector<Cell>;

// NULL is empty, bytes are in lower-case hexadecimal.
Text cellText(const Cell& cell);

// Must not outlive its database.
class Cursor
{
public:
    // Starts again with these values for ?1, ?2...
    Cursor& restart(std::initializer_list<Cell> values = {});
    // False after the last row.
    bool next();

    bool onlyReads() const;
    std::vector<Text> columnNames() const;
    // Empty unless the column is a table's.
    Text declaredType(int column) const;

    Row row() const;
    Cell cell(int column) const;
    Text text(int column) const;
    std::int64_t integer(int column) const;

    // A text read so far was not valid UTF-8: its bad bytes came back as U+FFFD.
    bool replacedText() const { return m_replacedText; }

private:
    friend class Database;
    explicit Cursor(sqlite3_stmt* statement);

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> m_statement;
    mutable bool m_replacedText = false;
};

class Database
{
public:
    enum class Access
    {
        ReadOnly,
        ReadWrite,
        Create,
    };

    // The connection knows the functions that translated SQL calls, and can reach no other file.
    Database(TextView path, Access access);
    static Database inMemory();

    // Exactly one statement.
    Cursor prepare(TextView sql);
    // Any number of them, their rows dropped.
    void execute(TextView sql);
    // By the last statement, without those of its triggers.
    std::int64_t changedRows() const;

    // No text or blob longer than that is made or read: the statement fails instead, without taking the memory.
    void limitValues(std::size_t bytes);

    // Asked now and then, on the thread that runs a statement: true interrupts it.
    void setStopTest(std::function<bool()> shouldStop);
    // Stops the statement under way, which fails as interrupted. Safe from another thread or a signal handler.
    void interrupt();

private:
    Database(const std::string& name, int flags);

    std::unique_ptr<std::function<bool()>> m_shouldStop;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_connection;
};

}  // namespace host
