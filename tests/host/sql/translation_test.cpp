/*
 * Checks that queries in the program's SQL give the right rows once translated to SQLite. CaseFile
 * runs the cases kept in text files, comparing them with written rows or with what SQLite gives
 * for the same text; the other tests build their queries in code. For translations meant to leave
 * the program, two helpers open the database through the plain sqlite3 interface, without the
 * program's functions. Rows are compared as text, and an error is a line that starts with "!".
 */
#include "host/sql/syntax/parse.h"
#include "support/sql/sql_base.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <sstream>

namespace
{

// The last statement is the query under test and those before it are modifications that prepare
// its data, so a case needs at least one statement.
struct Case
{
    std::vector<Text> statements;
    // An empty string differs from none: it is a case whose dash line has nothing after it, so the
    // query must give no rows.
    std::optional<std::string> rows;  // none: those that SQLite gives for the text
};

// Cases are separated by blank lines. "----" starts the rows, "!" an error; a line that ends with ";" ends a statement.
std::vector<Case> readCases(const std::string& name)
{
    std::vector<Case> cases;
    std::istringstream file(test::readFile(test::sourcePath("tests/host/sql/cases/" + name + ".txt")));
    bool inCase = false;
    for (std::string line; std::getline(file, line);)
    {
        if (line.empty() || line.starts_with('#'))
        {
            // A line that starts with # ends the case just as a blank one does, so a remark cannot
            // stand in the middle of a case.
            inCase = false;
            continue;
        }
        // The exchange marks the case as open and gives the former state: the first line after a
        // gap adds a case, the next ones go on with the last.
        Case& current = std::exchange(inCase, true) ? cases.back() : cases.emplace_back();
        // Once rows has a value, each further line is a row, even if it looks like SQL. The dash
        // line itself adds nothing, while an error line keeps its "!" because that is how SqlBase
        // shows an error. Statements keep their line ends, hence the test for a semicolon followed
        // by a newline.
        if (line == "----" || line.starts_with('!') || current.rows)
            current.rows = current.rows.value_or("") + (line == "----" ? "" : line + '\n');
        else if (current.statements.empty() || current.statements.back().ends_with(u";\n"))
            current.statements.push_back(os::fromUtf8(line + '\n'));
        else
            current.statements.back() += os::fromUtf8(line + '\n');
    }
    return cases;
}

// The parameter is the name of a case file, without its folder and extension.
class CaseFile : public testing::TestWithParam<const char*>
{
};

TEST_P(CaseFile, GivesItsRows)
{
    // One base serves the whole file, so each case runs in a transaction that is rolled back;
    // otherwise its modifications would reach the cases after it.
    test::SqlBase base;
    for (const Case& one : readCases(GetParam()))
    {
        const Text& query = one.statements.back();
        SCOPED_TRACE(os::toUtf8(query));
        // A text that is not parsed would go to SQLite unchanged, and prove nothing.
        ASSERT_NO_THROW(host::sql::parseStatement(query));

        base.database.execute(u"BEGIN");
        // Takes all the statements but the last. A modification must give neither a row nor an
        // error, as either would show in the string.
        for (const Text& modification : std::span(one.statements).first(one.statements.size() - 1))
            EXPECT_EQ(base.rows(modification), "");
        const std::string rows = base.rows(query);
        EXPECT_EQ(rows, one.rows ? *one.rows : base.sqliteRows(query));
        if (!one.rows)
        {
            // Without written rows the query is valid for SQLite too. Its translation is then
            // given back as input and must keep the same rows, and the column names must be those
            // of the original text.
            const Text sqlite = host::sql::translate(query, *base.catalog).sqlite;
            EXPECT_EQ(base.rows(sqlite), rows) << "once written and read again";
            EXPECT_EQ(base.database.prepare(sqlite).columnNames(), base.database.prepare(query).columnNames());
        }
        base.database.execute(u"ROLLBACK");
    }
}

// The parameter becomes the end of the test's name, so a file name may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Translation, CaseFile, testing::Values("sqlite", "editor", "dates"),
                         [](const auto& test) { return test.param; });

// The definition: ALL is the AND of the comparisons, ANY their OR, in three-valued logic.
TEST(Translation, AllAndAnyKeepTheirMeaningWithNullsAndEmptySets)
{
    // Each value of x occurs once, NULL included, so that grouping by x below gives one row per
    // value.
    test::SqlBase base("CREATE TABLE X (x); INSERT INTO X VALUES (NULL), (1), (2), (3), (4); CREATE TABLE S (v)");
    // Covers the empty set, NULL alone, a duplicate, and NULL at the end and in the middle. With
    // six comparisons and two quantifiers, these 7 sets make 84 queries.
    const std::vector<std::vector<TextView>> sets = {
        {}, {u"NULL"}, {u"2"}, {u"2", u"2"}, {u"2", u"3"}, {u"2", u"NULL", u"3"}, {u"2", u"NULL"}};
    for (const std::vector<TextView>& set : sets)
    {
        base.database.execute(u"DELETE FROM S");
        for (const TextView value : set)
            base.database.execute(os::format(u"INSERT INTO S VALUES (%s)", value));
        for (const TextView comparison : {u"=", u"<>", u"<", u"<=", u">", u">="})
            for (const bool all : {true, false})
            {
                // The starting value is the answer for an empty set: ALL is true and ANY false,
                // even when x is NULL. For the set 2, NULL and "<", ALL becomes 1 AND x < 2 AND x
                // < NULL, which is NULL for x = 1 and 0 for x = 3.
                Text definition = all ? u"1" : u"0";
                for (const TextView value : set)
                    definition += os::format(u" %s x %s %s", all ? u"AND" : u"OR", comparison, value);
                // As each group holds one value, max(x) equals x; it puts an aggregate on the left
                // of the comparison without changing the result.
                const Text text = os::format(u"SELECT max(x) %s %s (SELECT v FROM S) FROM X GROUP BY x ORDER BY x",
                                             comparison, all ? u"ALL" : u"ANY");
                // SQLite has no ALL or ANY, so the expected rows come from the written-out
                // definition, in the same order of x.
                EXPECT_EQ(base.rows(text), base.sqliteRows(u"SELECT " + definition + u" FROM X ORDER BY x"))
                    << os::toUtf8(text + u" against " + definition);
            }
    }
}

TEST(Translation, ReadsProjectQueriesAsTables)
{
    test::SqlBase base;
    // The first text ends in a line comment and the second in a semicolon. Pasted as they stand
    // between parentheses, either would break the query around them.
    const host::sql::NamedQuery queries[] = {
        {u"Récents", u"SELECT TOP 2 Nom, Arrivee AS Jour FROM Joueur WHERE Arrivee NOTNULL ORDER BY Id DESC -- last"},
        {u"Joueur", u"SELECT * FROM Joueur WHERE Id <> 2;"},
        {u"Vide", u""},
    };

    // The type of a column goes through, and a query may be named after the table that it reads.
    EXPECT_EQ(base.rows(u"SELECT r.Nom FROM Récents r WHERE Jour = '20210111'", queries), "Ana\n");
    // The error must name the query at fault, not just the text that uses it.
    EXPECT_THAT(base.rows(u"SELECT * FROM Vide", queries), testing::StartsWith("!Requête <Vide> : "));
    // A translation that fails gives an empty text, never half a statement.
    EXPECT_EQ(host::sql::translate(u"SELECT * FROM Joueur, Vide", *base.catalog, queries).sqlite, u"");
}

TEST(Translation, KeepsTheParametersAsSqlitesOwnForATextToTakeAway)
{
    test::SqlBase base;
    // This parameter sits in the inner query and must reach the final text like those of the outer
    // one.
    const host::sql::NamedQuery queries[] = {{u"Arrivés", u"SELECT Nom FROM Joueur WHERE Arrivee >= {Depuis}"}};
    const TextView text =
        u"SELECT TOP 3 a.Nom FROM Arrivés a, Joueur j WHERE j.Nom = a.Nom AND j.Nom LIKE %{Début du nom}% "
        u"AND j.Id > {Seuil} ORDER BY 1";

    const host::sql::Translation named =
        host::sql::translate(text, *base.catalog, queries, host::sql::Parameters::Named);
    // No parameter has a value here, yet with Parameters::Named that is no error.
    EXPECT_EQ(named.diagnosis, std::nullopt);
    // Spaces in a name become underscores while accents stay, the percent signs around a parameter
    // become a concatenation, and TOP 3 turns into LIMIT 3.
    for (const TextView part : {u":Depuis", u"('%' || :Début_du_nom || '%')", u":Seuil", u"LIMIT 3"})
        EXPECT_NE(named.sqlite.find(part), Text::npos) << os::toUtf8(part) << " in " << os::toUtf8(named.sqlite);
    EXPECT_EQ(named.sqlite.find(u'{'), Text::npos);
    EXPECT_NO_THROW(base.database.prepare(named.sqlite));

    // It reads as it would be written by hand: each clause on a line, names quoted only where SQLite needs it.
    for (const TextView part : {u"SELECT a.Nom AS Nom\nFROM (", u") AS a, Joueur AS j\nWHERE j.Nom", u"\nLIMIT 3"})
        EXPECT_NE(named.sqlite.find(part), Text::npos) << os::toUtf8(part) << " in " << os::toUtf8(named.sqlite);
    // Group and Order are SQLite keywords and Prix net holds a space, so all three need quotes.
    // Double quotes and brackets both come out as backquotes.
    const Text keywords = host::sql::translate(u"SELECT \"Group\", [Prix net] FROM [Order]", *base.catalog, {},
                                               host::sql::Parameters::Named)
                              .sqlite;
    EXPECT_EQ(keywords, u"SELECT `Group` AS `Group`, `Prix net` AS `Prix net`\nFROM `Order`");

    // For the runner, a parameter without a value is still an error.
    EXPECT_THAT(os::toUtf8(*host::sql::translate(text, *base.catalog, queries).diagnosis),
                testing::HasSubstr("n'a pas de valeur"));
}

// The names that another program binds, as SQLite reads them from the text.
std::vector<std::string> boundNames(const Text& path, TextView sqlite)
{
    sqlite3* connection = nullptr;
    sqlite3_open_v2(os::toUtf8(path).c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::vector<std::string> names;
    // The message takes the place of the names, so the failed comparison shows it. The statement
    // then stays null and the loop below is skipped.
    if (sqlite3_prepare_v2(connection, os::toUtf8(sqlite).c_str(), -1, &statement, nullptr) != SQLITE_OK)
        names.push_back('!' + std::string(sqlite3_errmsg(connection)));
    // SQLite numbers parameters from 1 and gives one number to a name used several times, so {a b}
    // written twice is listed once. Names come with their colon.
    for (int index = 1; statement && index <= sqlite3_bind_parameter_count(statement); ++index)
        names.emplace_back(sqlite3_bind_parameter_name(statement, index));
    // The statement goes first, as sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return names;
}

// Names that SQLite cannot hold are cleaned, but two parameters never become one, whatever the order they come in.
TEST(Translation, TakesAwayTwoParametersAsTwo)
{
    test::SqlBase base;
    const host::sql::NamedQuery queries[] = {{u"Tirets", u"SELECT Nom FROM Joueur WHERE Id > {a_b}"}};
    // In the first case, {a b} cleaned gives a_b, a name that {a_b} already has further on, so one
    // of them becomes a_b_2: three places, two names. The third case asks for a_b_2 itself, and
    // the last has the clash between the outer text and the query it reads.
    const struct
    {
        TextView text;
        std::vector<std::string> names;
    } cases[] = {
        {u"SELECT Nom FROM Joueur WHERE Id = {a b} OR Id = {a_b} OR Id = {a b}", {":a_b_2", ":a_b"}},
        {u"SELECT Nom FROM Joueur WHERE Id = {a_b} OR Nom = {a-b} OR Nom LIKE %{a b}%", {":a_b", ":a_b_2", ":a_b_3"}},
        {u"SELECT Nom FROM Joueur WHERE Id = {a b} OR Id = {a_b_2}", {":a_b", ":a_b_2"}},
        {u"SELECT t.Nom FROM Tirets t, Joueur j WHERE j.Id = {a b}", {":a_b_2", ":a_b"}},
    };
    for (const auto& one : cases)
    {
        // The named query goes along only where the text reads it, so that its own {a_b} has no
        // part in the other cases.
        const bool readsTirets = one.text.find(u"Tirets") != TextView::npos;
        const host::sql::Translation named = host::sql::translate(
            one.text, *base.catalog, readsTirets ? std::span(queries) : std::span<const host::sql::NamedQuery>(),
            host::sql::Parameters::Named);
        ASSERT_EQ(named.diagnosis, std::nullopt) << os::toUtf8(one.text);
        // The order is not compared, so this checks that the names are distinct and cleaned, not
        // which parameter got which.
        EXPECT_THAT(boundNames(base.path, named.sqlite), testing::UnorderedElementsAreArray(one.names))
            << os::toUtf8(named.sqlite);
    }
}

// The rows of a connection that has only SQLite's own functions, as SqlBase writes them.
std::string plainSqliteRows(const Text& path, TextView sqlite)
{
    sqlite3* connection = nullptr;
    sqlite3_open_v2(os::toUtf8(path).c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::string lines;
    // The error is written as SqlBase writes it, with "!" and a line end, so that both sides can
    // be compared as strings.
    if (sqlite3_prepare_v2(connection, os::toUtf8(sqlite).c_str(), -1, &statement, nullptr) != SQLITE_OK)
        lines = '!' + std::string(sqlite3_errmsg(connection)) + '\n';
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
    {
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
        {
            // A null pointer is how SQLite gives a NULL cell. The text is copied at once because
            // the next step invalidates it.
            const auto* cell = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            lines += (cell ? cell : "NULL") + std::string("|");
        }
        // The bar after the last cell becomes the line end: "Ana|NULL|" is turned into "Ana|NULL"
        // and a newline.
        lines.back() = '\n';
    }
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return lines;
}

TEST(Translation, TakesAwayDatesThatSqliteAloneRuns)
{
    test::SqlBase base;
    // Adds the awkward values: NULL, a date with T and milliseconds, a date stored as an integer,
    // and a text that is no time. They are written outside a transaction, so the second connection
    // sees them.
    base.database.execute(u"INSERT INTO Joueur (Id, Arrivee, Seance) VALUES (40, NULL, NULL), "
                          u"(41, '2021-01-11T08:30:00.250', '08:30'), (42, 20210111, 'tôt')");
    // Counts the queries really compared; if the filter below let none through, the loop would
    // pass without testing anything.
    int compared = 0;
    for (const Case& one : readCases("dates"))
    {
        const Text& query = one.statements.back();
        // Modifications are not run here, so a case that needs them is skipped, and so is a query
        // that does not begin with SELECT in capitals.
        if (one.statements.size() > 1 || !query.starts_with(u"SELECT"))
            continue;
        SCOPED_TRACE(os::toUtf8(query));
        const host::sql::Translation taken =
            host::sql::translate(query, *base.catalog, {}, host::sql::Parameters::Named);
        ASSERT_EQ(taken.diagnosis, std::nullopt);
        // The left side runs on a connection without the program's functions, the right side
        // through the program; both must give the same rows.
        EXPECT_EQ(plainSqliteRows(base.path, taken.sqlite), base.rows(query)) << os::toUtf8(taken.sqlite);
        ++compared;
    }
    EXPECT_GE(compared, 8);

    // What has no equivalent in SQLite is said, rather than copied to fail there; the program still runs it.
    for (const TextView own : {u"SELECT patindex('%b%', Nom) FROM Equipe", u"SELECT instr(Nom, 'a', 2) FROM Equipe"})
    {
        // SQLite has an instr, but with two arguments, so the third is enough to have the call
        // reported.
        const host::sql::Translation taken = host::sql::translate(own, *base.catalog, {}, host::sql::Parameters::Named);
        EXPECT_THAT(os::toUtf8(taken.diagnosis.value_or(u"")), testing::HasSubstr("SQLite ne connaît pas la fonction"));
        EXPECT_THAT(base.rows(own), testing::Not(testing::StartsWith("!")));
    }
}

TEST(Translation, LeavesAnUnknownTextToSqlite)
{
    test::SqlBase base;
    // The answer y shows that the conflict was met and the update ran; a plain insertion would
    // have returned x.
    const TextView upsert =
        u"INSERT INTO Equipe VALUES (1, 'x', NULL) ON CONFLICT DO UPDATE SET Nom = 'y' RETURNING Nom";
    EXPECT_EQ(base.rows(upsert), "y\n");
}

TEST(Translation, RefusesATextThatWouldExplode)
{
    test::SqlBase base;
    // The text itself stays short: 8 characters, then 17 for each of the 40 levels, which makes
    // 688. The refusal is therefore about the nesting, not the length.
    Text nested = u"SELECT 1";
    for (int depth = 0; depth < 40; ++depth)
        nested = u"SELECT 1 = ALL (" + nested + u')';
    EXPECT_EQ(base.rows(nested), "!La requête est trop complexe pour être exécutée.\n");
}

}  // namespace
