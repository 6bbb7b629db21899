#pragma once

#include "host/sql/syntax/tree.h"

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

// The names that one SELECT can see.
struct Scope
{
    const Scope* outer = nullptr;
    std::vector<const Source*> tables;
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
