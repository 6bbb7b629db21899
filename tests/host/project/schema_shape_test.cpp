/*
 * Two snapshots of a SQLite schema are compared, and the changes found are written as one short
 * string to match against a table of cases. Each snapshot is read from the database file through a
 * freshly opened catalog, one before the alteration and one after it. The snapshot's own file
 * format is also checked, by a round trip and by cutting the file short.
 */
#include "host/catalog/catalog.h"
#include "host/project/sync/schema_shape.h"
#include "support/host/test_host.h"

#include <gtest/gtest.h>

namespace
{

using host::SchemaShape;

SchemaShape shapeOf(const test::SampleDatabase& database)
{
    return SchemaShape::of(*host::Catalog::open(os::fromUtf8(database.databasePath())).catalog);
}

// "-T.a" has gone, "T.a>T.b" may have been renamed, "~T.i" is a full-text index that changed.
std::string changesAfter(const std::string& schema, const std::string& alteration)
{
    const test::SampleDatabase database({.schema = schema});
    // This must be taken before the alteration runs, since both snapshots read the same file.
    const SchemaShape before = shapeOf(database);
    database.sqlite(alteration);

    Text found;
    using enum stChangementAnalyse::eGenre;
    for (const auto& [kind, name, newName] : host::changesBetween(before, shapeOf(database)))
        found +=
            (found.empty() ? u"" : u" ") +
            (kind == SuppressionOuRenommage ? name + u'>' + newName : (kind == IndexFullText ? u'~' : u'-') + name);
    return os::toUtf8(found);
}

TEST(SchemaShape, ARenamingIsOnlyProposedForOneLikelySuccessor)
{
    const std::string schema =
        "CREATE TABLE T (k INTEGER, a TEXT, b TEXT, c REAL); CREATE TABLE U (x INTEGER, y BLOB);";
    // With a dropped and b renamed to z, z is TEXT and stands between k and c, where a and b both
    // stood, so both are only reported gone. With b dropped and c renamed, z is REAL and can only
    // follow c. Two tables shaped like U leave it without a successor too.
    const std::pair<const char*, const char*> cases[] = {
        {"ALTER TABLE T ADD d TEXT; CREATE TABLE V (z); CREATE INDEX i ON T (a)", ""},
        {"ALTER TABLE T RENAME a TO A", ""},
        {"ALTER TABLE T RENAME a TO z", "T.a>T.z"},
        {"ALTER TABLE T RENAME a TO y; ALTER TABLE T RENAME b TO z", "T.a>T.y T.b>T.z"},
        {"ALTER TABLE T RENAME c TO y; ALTER TABLE T ADD z REAL", "T.c>T.y"},
        {"ALTER TABLE T DROP b; ALTER TABLE T RENAME c TO z", "-T.b T.c>T.z"},
        {"ALTER TABLE T DROP a; ALTER TABLE T RENAME b TO z", "-T.a -T.b"},
        {"ALTER TABLE T DROP a; ALTER TABLE T ADD z TEXT", "-T.a"},
        {"ALTER TABLE T DROP c; ALTER TABLE T ADD z TEXT", "-T.c"},
        {"ALTER TABLE T RENAME TO W; ALTER TABLE W RENAME a TO z", "T>W T.a>W.z"},
        {"ALTER TABLE T RENAME TO W; ALTER TABLE W ADD d; ALTER TABLE U RENAME TO V", "T>W U>V"},
        {"DROP TABLE U; CREATE TABLE V (p TEXT)", "-U"},
        {"DROP TABLE U; CREATE TABLE V (x INTEGER, y BLOB); CREATE TABLE W (x INTEGER, y BLOB)", "-U"},
    };
    for (const auto& [alteration, expected] : cases)
        EXPECT_EQ(changesAfter(schema, alteration), expected) << alteration;
}

TEST(SchemaShape, AFullTextIndexFollowsItsTable)
{
    const std::string schema = "CREATE VIRTUAL TABLE F USING fts5 (a, b);";
    // The index bears its table's name, hence F.F. The shadow tables that fts5 creates, such as
    // F_data, are not reported.
    EXPECT_EQ(changesAfter(schema, "ALTER TABLE F RENAME TO G"), "F>G F.F>G.G");
    EXPECT_EQ(changesAfter(schema, "DROP TABLE F; CREATE VIRTUAL TABLE F USING fts5 (a, b, c)"), "~F.F");
}

TEST(SchemaShape, ComesBackFromItsFileWhichIsRefusedWhenCut)
{
    // The tab, line break, trailing space and comma would break a format that split on them
    // unescaped; the empty type and the table without columns must survive as well.
    const SchemaShape shape{{{u"Été\t1", {{u"a\nb ", u"VARCHAR(3)"}, {u"c", u""}}, {{u"i", u"a, c"}}}, {u"U"}}};
    const std::string file = shape.encode();
    EXPECT_EQ(SchemaShape::decode(file), shape);
    for (std::size_t size = 0; size + 1 < file.size(); ++size)
        EXPECT_FALSE(SchemaShape::decode(file.substr(0, size))) << size;
}

}  // namespace
