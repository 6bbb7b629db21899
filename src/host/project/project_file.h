#pragma once

// A project is a folder that holds NAME.tqp and the queries, *.tqr. The project file names the database:
//
//     [Projet]
//     base=../clients.db
//
// It also remembers what the folder cannot tell: [Elements] gives the file of each query that is not named after it,
// and [References] the queries that each query uses. Beside it, NAME.schema is the schema that the queries last
// followed.

#include "platform/os/text.h"

namespace host
{

inline constexpr TextView projectExtension = u".tqp";
inline constexpr TextView queryExtension = u".tqr";
inline constexpr TextView schemaExtension = u".schema";
inline constexpr TextView databaseKey = u"Projet/base";

// All paths are absolute.
struct ProjectLocation
{
    Text projectFile;
    Text database;
    bool exists = false;  // false for a database that has no project yet
    Text error;           // the rest means nothing when there is one
};

// The path is a project file, or a database DIR/NAME.EXT, whose project is DIR/NAME-requetes/NAME.tqp.
// Writes nothing.
ProjectLocation locateProject(TextView path);

// Makes the folder and the project file. The reason when it cannot, else nothing.
Text createProject(const ProjectLocation& location);

}  // namespace host
