#pragma once

// host/project/sync makes the queries follow the database's schema, and one another. The project remembers the shape
// of the schema that its queries last followed; what has gone from it since is what they have to follow.

#include "contract/synchronisation.h"

#include <optional>
#include <string>

class IAnalyse;

namespace host
{

// As much of a schema as it takes to tell what went, and what may have taken its place.
struct SchemaShape
{
    // A column and its declaration; or a full-text index and its columns.
    struct Member
    {
        Text name;
        Text shape;

        friend bool operator==(const Member&, const Member&) = default;
    };

    struct Table
    {
        Text name;
        std::vector<Member> columns = {};
        std::vector<Member> fullTextIndexes = {};

        friend bool operator==(const Table&, const Table&) = default;
    };

    static SchemaShape of(IAnalyse& analysis);

    // UTF-8, one table, column or index a line. Nothing for a text that is not such a file.
    std::string encode() const;
    static std::optional<SchemaShape> decode(std::string_view file);

    friend bool operator==(const SchemaShape&, const SchemaShape&) = default;

    std::vector<Table> tables;
};

// What has gone, under its former name. Additions concern no query and are not listed. SQLite keeps no trace of a
// renaming: one is only ever proposed, for a thing that has exactly one likely successor.
std::vector<stChangementAnalyse> changesBetween(const SchemaShape& before, const SchemaShape& after);

}  // namespace host
