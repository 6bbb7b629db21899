#pragma once

#include "contract/analyse.h"

#include <optional>

namespace host::sql
{

// A query of the project that another may use as a table. Its text holds no parameter any more.
struct NamedQuery
{
    Text name;
    Text text;
};

struct Translation
{
    Text sqlite;  // the text as it came when it could not be translated, or nothing if that would be unsafe
    // Set when the text was read, but makes no sense here: a better message than SQLite's, should it refuse too.
    std::optional<Text> diagnosis;
};

// What becomes of a parameter that is still in the text. The runner gives each its value first; a text that a person
// takes away to run elsewhere keeps them, as SQLite's own ":name".
enum class Parameters
{
    MustHaveValues,
    Named,
};

// From the editor's SQL to SQLite's, for a connection of host/sql/sqlite.
Translation translate(TextView text, IAnalyse& analysis, std::span<const NamedQuery> queries = {},
                      Parameters parameters = Parameters::MustHaveValues);

}  // namespace host::sql
