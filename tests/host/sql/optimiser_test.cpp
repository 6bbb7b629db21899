/*
 * Checks which indexes are proposed for a query, why, and what happens when they are written to
 * the database. Each test starts from a new file with a small schema; the optimiser and
 * createIndexes receive its path, while the fixture's own connection looks at the result.
 * Proposals are reduced to strings such as "Client(Ville,Nom)" to be compared. Proposing must
 * leave the database as it was; createIndexes is the step that changes it.
 */
#include "host/sql/optimiser/optimiser.h"

#include "host/sql/translation/write.h"
#include "support/common/files.h"

#include <gmock/gmock.h>

namespace
{

using Names = std::vector<std::string>;

// Gives each test its own database file, so that indexes written by one test cannot change the
// proposals seen by another.
class Optimiser : public testing::Test
{
protected:
    Optimiser()
    {
        // The schema holds what an index cannot help or cannot be put on: Id is the rowid,
        // Courriel already has the index of its UNIQUE constraint, Vue is a view and Note a
        // virtual table. The backquotes inside a column name test its quoting.
        database.execute(
            u"CREATE TABLE Client (Id INTEGER PRIMARY KEY, Nom TEXT, Ville TEXT, Courriel TEXT UNIQUE);"
            u"CREATE TABLE Commande (Id INTEGER PRIMARY KEY, Client INTEGER, Jour DATE, [Etat `final`] TEXT);"
            u"CREATE VIEW Vue AS SELECT * FROM Client;"
            u"CREATE VIRTUAL TABLE Note USING fts5 (Texte);");
    }

    // No value means that the query could not be examined; an empty list means that it was and
    // that no key would help. The callback answers false so that the work goes on to its end.
    std::optional<std::vector<stCleProposee>> keysFor(TextView text,
                                                      std::vector<stDemandeOptimisation::stSource> sources = {})
    {
        return optimiser.proposeCles({path, Text(text), sources}, [] { return false; });
    }

    // A failed request throws at value() and fails the test, so it cannot be mistaken for an empty
    // list. Names are sorted, so the order of the proposals is not tested, but the order of the
    // columns within a key is.
    Names proposals(TextView text, std::vector<stDemandeOptimisation::stSource> sources = {})
    {
        Names names;
        const std::vector<stCleProposee> keys = keysFor(text, sources).value();
        for (const stCleProposee& key : keys)
            names.push_back(
                os::toUtf8(key.sFichier + u'(' + host::sql::joined(key.tabRubriques, u",", std::identity()) + u')'));
        std::sort(names.begin(), names.end());
        return names;
    }

    // The index that SQLite makes for a UNIQUE constraint has a NULL sql in sqlite_schema, so it
    // does not match the LIKE and the list starts empty.
    Names indexes()
    {
        Names names;
        for (host::Cursor rows = database.prepare(u"SELECT name FROM sqlite_schema WHERE sql LIKE 'CREATE INDEX%'");
             rows.next();)
            names.push_back(os::toUtf8(rows.text(0)));
        return names;
    }

    // The order matters: path is built from folder and database from path. Destruction runs the
    // other way, so the connection closes before the folder goes.
    test::TempDir folder;
    const Text path = os::fromUtf8(folder.file("base.db"));
    host::Database database{path, host::Database::Access::Create};
    host::Optimiser optimiser;
};

TEST_F(Optimiser, ProposesOnlyWhatThePlannerGainsFrom)
{
    // The column compared by equality comes before the range or the sort: Jour > ... AND Client =
    // 3 gives (Client,Jour). Sort terms are followed through an alias or a position, so ORDER BY
    // 2, 1 on Nom, Ville gives (Ville,Nom). An OR needs one key for each side. The inner join gets
    // none, as Client can be reached by its Id; the LEFT JOIN has to look into Commande and gets
    // one.
    const std::pair<TextView, Names> cases[] = {
        {u"SELECT Nom FROM Client WHERE ville = {Ville}", {"Client(Ville)"}},
        {u"SELECT Id FROM Commande WHERE Jour > '20240101' AND Client = 3", {"Commande(Client,Jour)"}},
        {u"SELECT Nom AS N FROM Client WHERE Ville = 'Nice' ORDER BY N", {"Client(Ville,Nom)"}},
        {u"SELECT Ville, COUNT(*) FROM Client GROUP BY Ville", {"Client(Ville)"}},
        {u"SELECT Nom FROM Client ORDER BY Nom", {"Client(Nom)"}},
        {u"SELECT Nom, Ville FROM Client ORDER BY 2, 1", {"Client(Ville,Nom)"}},
        {u"SELECT Nom FROM Client ORDER BY Nom, Id", {"Client(Nom,Id)"}},
        {u"SELECT Nom FROM Client UNION SELECT Nom FROM Client ORDER BY 1", {}},
        {u"SELECT Nom, Jour FROM Client JOIN Commande ON Commande.Client = Client.Id ORDER BY Jour",
         {"Commande(Jour)"}},
        {u"SELECT Id FROM Client WHERE Nom = 'a' OR Ville = 'b'", {"Client(Nom)", "Client(Ville)"}},
        {u"SELECT Jour FROM Client C JOIN Commande ON Commande.Client = C.Id WHERE Ville = 'Nice'",
         {"Client(Ville)", "Commande(Client)"}},
        {u"SELECT Nom FROM Client LEFT JOIN Commande ON Commande.Client = Client.Id", {"Commande(Client)"}},
        {u"SELECT Nom FROM Client JOIN Commande ON Commande.Client = Client.Id", {}},
        {u"SELECT Nom FROM Client WHERE Courriel = 'a' AND Ville = 'b'", {}},
        {u"SELECT Nom FROM Client WHERE Ville <> 'a' AND Nom LIKE '%b'", {}},
        {u"SELECT Nom FROM Vue, Note WHERE Texte = 'a' AND Vue.Id = 1", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(proposals(text), expected) << os::toUtf8(text);
    // All those proposals must have left no index behind in the file.
    EXPECT_EQ(indexes(), Names());
}

// What the key spares the plan, so that the user is told why it is proposed.
TEST_F(Optimiser, SaysWhatEachKeySparesThePlan)
{
    using enum eGainCle;
    // The outer list has one entry for each key, the inner one the gains of that key. Every case
    // gives a single key, so nothing has to be sorted.
    const std::pair<TextView, std::vector<std::vector<eGainCle>>> cases[] = {
        {u"SELECT Nom FROM Client WHERE Ville = 'a'", {{LectureTable}}},
        {u"SELECT Nom FROM Client ORDER BY Nom", {{Tri}}},
        {u"SELECT Nom AS N FROM Client WHERE Ville = 'Nice' ORDER BY N", {{LectureTable, Tri}}},
        {u"SELECT Ville, COUNT(*) FROM Client GROUP BY Ville", {{Regroupement}}},
        {u"SELECT Nom FROM Client LEFT JOIN Commande ON Commande.Client = Client.Id", {{IndexTemporaire}}},
    };
    for (const auto& [text, expected] : cases)
    {
        std::vector<std::vector<eGainCle>> gains;
        const std::vector<stCleProposee> keys = keysFor(text).value();
        for (const stCleProposee& key : keys)
            gains.push_back(key.tabGains);
        EXPECT_EQ(gains, expected) << os::toUtf8(text);
    }
}

TEST_F(Optimiser, LooksIntoTheQueriesThatAQueryUses)
{
    // Locaux is not in the database; its text comes with the request. The key must land on the
    // table beneath it, and {V} needs no value.
    EXPECT_EQ(proposals(u"SELECT Nom FROM Locaux", {{u"Locaux", u"SELECT Nom FROM Client WHERE Ville = {V}"}}),
              Names{"Client(Ville)"});
}

TEST_F(Optimiser, FailsOnWhatItCannotReadAndThenGoesOn)
{
    const Text text = u"SELECT Nom FROM Client WHERE Ville = 'a'";
    // An unknown table, a second statement, a callback that asks to stop and a missing file each
    // give no value. The same optimiser must then still answer, and Client must still be there.
    EXPECT_FALSE(keysFor(u"SELECT Nom FROM Absente"));
    EXPECT_FALSE(keysFor(u"SELECT 1; DROP TABLE Client"));
    EXPECT_FALSE(optimiser.proposeCles({path, text}, [] { return true; }));
    EXPECT_FALSE(optimiser.proposeCles({path + u".absent", text}, [] { return false; }));
    EXPECT_EQ(proposals(text), Names{"Client(Ville)"});
}

TEST_F(Optimiser, HasNothingMoreToProposeOnceItsKeysAreWritten)
{
    const TextView text = u"SELECT Nom FROM Client JOIN Commande ON Commande.Client = Client.Id WHERE Ville = 'Nice' "
                          u"AND [Etat `final`] = 'x'";
    const std::vector<stCleProposee> proposed = keysFor(text).value();
    // Neither of these two may be written or counted: the column Disparue does not exist, and
    // Courriel is already indexed.
    std::vector<stNouvelleCle> keys{{{u"Client", {u"Disparue"}}, u"K"}, {{u"Client", {u"Courriel"}}, u"K"}};
    // Every key asks for the same name, which is also that of the table Client. SQLite keeps
    // tables and indexes in one set of names, whatever their case, so a number is added: client_1.
    for (const stCleProposee& key : proposed)
        keys.push_back({key, u"client"});

    EXPECT_EQ(host::createIndexes(path, keys).nNombre, std::ssize(proposed));
    EXPECT_EQ(indexes().at(0), "client_1");
    EXPECT_EQ(proposals(text), Names());
}

TEST_F(Optimiser, WritesAllTheKeysOrNone)
{
    // The first key is good, but a view cannot be indexed. The error on the second must also undo
    // the first, so the count is 0 and no index is left.
    const stNouvelleCle keys[] = {{{u"Client", {u"Nom"}}, u"A"}, {{u"Vue", {u"Nom"}}, u"B"}};
    const stClesEcrites written = host::createIndexes(path, keys);
    EXPECT_EQ(written.nNombre, 0);
    EXPECT_FALSE(written.sErreur.empty());
    EXPECT_EQ(indexes(), Names());
}

}  // namespace
