/*
 * Runs the program on databases, names and paths that are legal but unusual, and checks both its
 * replies and what it leaves on disk. Most tests build tables with runSqlite, send a script
 * through json and read the replies by position, one for each command, so adding a command shifts
 * the indexes after it. The tests with pipes and badly encoded paths also start the program
 * directly, to check its exit status, or keep it alive while the files change under it.
 */
#include "conversation.h"
#include "program.h"

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>
#include <sys/wait.h>

namespace
{

using testing::HasSubstr;
using testing::Not;

// Adds to the fixture the quoting that lets one template serve for both SQL and script text.
class AwkwardDatabase : public test::Program
{
protected:
    // In the SQL and in the script, ~ stands for the name, between double quotes.
    static std::string named(const QString& text, QString name, const char* escapedQuote)
    {
        // The quotes in the name are escaped before it goes in: di"t becomes di""t for SQL and
        // di\"t for the script. The name is taken by value because replace changes it in place.
        return QString(text).replace('~', name.replace('"', escapedQuote)).toStdString();
    }
};

TEST_F(AwkwardDatabase, AnyNameServesAsTableColumnAndAliasAndSurvivesReverseAnalysis)
{
    // Spaces, accents, quotes, a leading digit, SQL keywords, a comment mark and brackets: each
    // would break or change a statement if it were left unquoted.
    const QStringList names = {"Ligne de vente", "Été",   "日本", "l'an", "di\"t", "2024", "Order", "select", "Not",
                               "Null",           "Taux%", "No#",  "a{b}", "a--b",  "f(x)"};
    std::string script;
    for (int index = 0; index < names.size(); ++index)
    {
        // Each name gets its own pair of tables, and @ becomes its index, as in V0 and R0, so the
        // cases do not meet. The foreign key gives the editor the link between the two.
        const QString tables = R"(CREATE TABLE "~" ("~" INTEGER PRIMARY KEY);
            CREATE TABLE V@ ("~" INT REFERENCES "~", Q INT);
            INSERT INTO "~" VALUES (1), (2), (3);
            INSERT INTO V@ VALUES (1, 9), (2, 5), (3, 6), (3, 7);)";
        // Eleven commands, so the replies for a name start at 11 * index, with the rows at offset
        // 9 and the SQL at offset 10. Closing and opening the query again makes both come from the
        // saved file.
        const QString lines = R"x(CreeRequeteSimple("R@", "V@.Q", "Q")
            AjouteRubriqueResultat(0, "~", "~.~")
            AjouteCondition(0, 1, 0, "~.~", 2, 0, "1")
            AjouteRubriqueTri("~", 1)
            AjouteRubriqueTri("Q", 0)
            GenereGraphique()
            SauveRequete()
            FermeRequete()
            OuvreRequete("R@")
            Hote.Lignes()
            Hote.SQL()
        )x";
        const QString number = QString::number(index);
        // The @ is replaced before the name goes in, so a name that held one would stay whole.
        test::runSqlite(databasePath(), named(QString(tables).replace('@', number), names[index], "\"\""));
        script += named(QString(lines).replace('@', number), names[index], "\\\"");
    }

    // The condition drops the row with key 1 and its 9. The rest is sorted by the name's column
    // downwards, then by Q upwards: 6 and 7 for key 3, then 5 for key 2.
    const std::string rows = "[[6,3],[7,3],[5,2]]";
    const std::vector<test::Reply> built = json(script);
    ASSERT_EQ(std::ssize(built), 11 * names.size());
    script.clear();
    for (int index = 0; index < names.size(); ++index)
    {
        EXPECT_THAT(built[11 * index + 9].text, HasSubstr(rows)) << built[11 * index + 10].text;
        // JSON does the escaping of the SQL, which holds quotes. Cutting the brackets off the
        // array leaves two quoted arguments with a comma between them.
        const QJsonArray arguments{QString("S%1").arg(index), QString::fromStdString(built[11 * index + 10].text)};
        const QByteArray list = QJsonDocument(arguments).toJson(QJsonDocument::Compact);
        script += "Hote.ImporteSQL(" + list.sliced(1).chopped(1).toStdString() + ")\nRetroAnalyse()\nHote.Lignes()\n";
    }

    const std::vector<test::Reply> rebuilt = json(script);
    ASSERT_EQ(std::ssize(rebuilt), 3 * names.size());
    for (int index = 0; index < names.size(); ++index)
    {
        SCOPED_TRACE(names[index].toStdString());
        // Three commands for each name: the import, the reverse analysis, which must have nothing
        // to say, and the rows, which must match those of the first query.
        EXPECT_EQ(rebuilt[3 * index + 1].text, "");
        EXPECT_THAT(rebuilt[3 * index + 2].text, HasSubstr(rows));
    }
}

TEST_F(AwkwardDatabase, ViewsWorkAndTablesWithoutAForeignKeyAreSaidToBeUnrelated)
{
    test::runSqlite(databasePath(), R"(CREATE TABLE Seule (x); INSERT INTO Seule VALUES ('a'), ('b');
                                       CREATE VIEW "Ma vue" AS SELECT count(*) FROM Seule;)");
    // The view's only column has no alias, so its name is count(*), which has to be taken as a
    // column name and not as a call. Its single row, 2, is paired with both rows of Seule.
    const auto replies = json(R"x(CreeRequeteSimple("R", "Ma vue.count(*)", "N")
                                  AjouteRubriqueResultat(0, "x", "Seule.x")
                                  GenereGraphique()
                                  Hote.Lignes())x");
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_THAT(replies[2].messages, HasSubstr("produit cartésien"));
    EXPECT_THAT(replies[3].text, HasSubstr(R"([[2,"a"],[2,"b"]])"));
}

// SQLite tells "e", "é" and "É" apart, where the editor does not: one of them would read another's values. The
// editor keeps the first, and the others are for typed SQL.
TEST_F(AwkwardDatabase, NamesThatDifferOnlyInCaseOrAccentsAreNotTakenForOneAnother)
{
    // The order of creation decides which spelling is kept: ete before été, and é before É and e.
    test::runSqlite(databasePath(), R"(CREATE TABLE ete (v TEXT); INSERT INTO ete VALUES ('ete');
                                       CREATE TABLE "été" (v TEXT); INSERT INTO "été" VALUES ('été');
                                       CREATE TABLE t ("é" TEXT, "É" TEXT, e TEXT); INSERT INTO t VALUES ('é', 'É', 'e');)");
    const auto replies = json(R"x(CreeRequeteSimple("R", "t.é", "A")
                                  AjouteRubriqueResultat(0, "B", "t.É")
                                  AjouteRubriqueResultat(0, "C", "t.e")
                                  AjouteRubriqueResultat(0, "D", "ete.v")
                                  Hote.Lignes()
                                  CreeRequeteSimple("R2", "été.v", "V")
                                  Hote.ImporteSQL("S", "SELECT t.e, t.É, t.é, été.v FROM t, été")
                                  Hote.Lignes())x");
    ASSERT_EQ(replies.size(), 8u);
    // Replies 1 and 2 are the columns É and e, refused because é came first. The query stays
    // usable without them, so its row has two values and not four.
    for (const std::size_t refused : {1u, 2u})
    {
        EXPECT_FALSE(replies[refused].ok);
        EXPECT_THAT(replies[refused].text, HasSubstr("La base n'a pas de colonne « t."));
    }
    EXPECT_THAT(replies[4].text, HasSubstr(R"([["é","ete"]])"));
    EXPECT_FALSE(replies[5].ok);
    EXPECT_THAT(replies[5].text, HasSubstr("n'existe pas dans l'analyse"));
    // Typed SQL reaches all four spellings, each with its own value.
    EXPECT_THAT(replies[7].text, HasSubstr(R"([["e","É","é","été"]])"));
}

// A pipe in the place of the database, or of the project's file, would hold the program until something wrote to it.
TEST_F(AwkwardDatabase, APipeInPlaceOfTheDatabaseOrOfTheProjectIsRefusedAtOnce)
{
    const std::string pipe = folder().file("tube.db");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string otherProject = folder().file("autre.tqp");
    // The base is named relative to the project's folder, where the pipe is.
    test::writeFile(otherProject, "[Projet]\nbase=tube.db\n");
    const std::string ownProject = folder().file("boutique-requetes/boutique.tqp");
    // Saving a query creates the project file that the next lines move aside and replace with a
    // pipe.
    ASSERT_EQ(json("CreeRequeteSimple(\"R\", \"Client.Nom\", \"Nom\")\nSauveRequete()\n").size(), 2u);
    std::filesystem::rename(ownProject, ownProject + ".bak");
    ASSERT_EQ(::mkfifo(ownProject.c_str(), 0600), 0);

    const struct
    {
        std::string opened, said;
    } cases[] = {
        {pipe, "n'est ni un projet ni une base de données"},
        {otherProject, "tube.db du projet " + otherProject + " n'est pas un fichier ordinaire"},
        {databasePath(), "Le projet " + ownProject + " ne peut pas être lu"},
    };
    for (const auto& [opened, said] : cases)
    {
        // Nothing ever writes to the pipes, so a program that opened one for reading would not
        // come back from this call.
        const test::Outcome run = test::runProgram({opened, "--script", "-"}, "Hote.SQL()\n");
        EXPECT_EQ(run.status, 2) << opened;
        EXPECT_THAT(run.errors, HasSubstr(said));
    }

    // Nor is a pipe written into, which would hold the save as long.
    std::filesystem::remove(ownProject);
    // The real project has to be back before the next script, which opens R from it.
    std::filesystem::rename(ownProject + ".bak", ownProject);
    const std::string pipedQuery = folder().file("boutique-requetes/Tube.tqr");
    ASSERT_EQ(::mkfifo(pipedQuery.c_str(), 0600), 0);
    const auto saved = json("OuvreRequete(\"R\")\nSauveRequete(\"" + pipedQuery + "\")\n");
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_FALSE(saved[1].ok);
    EXPECT_THAT(saved[1].text, HasSubstr("il ne sera pas remplacé"));
}

TEST_F(AwkwardDatabase, ADatabaseReplacedByAPipeWhileAQueryIsOpenFailsItsCommandsAndLosesNothing)
{
    // One process has to live through the change of file, which a script run in one go could not
    // show.
    test::Conversation script(databasePath());
    ASSERT_TRUE(script.say("CreeRequeteSimple(\"R\", \"Client.Nom\", \"Nom\")\nSauveRequete()\n").ok);
    std::filesystem::rename(databasePath(), databasePath() + ".bak");
    ASSERT_EQ(::mkfifo(databasePath().c_str(), 0600), 0);

    const test::Reply rows = script.say("Hote.Lignes()\n");
    EXPECT_FALSE(rows.ok);
    EXPECT_THAT(rows.text, HasSubstr("pas un fichier ordinaire"));
    const test::Reply changes = script.say("Hote.Synchronise()\n");
    EXPECT_FALSE(changes.ok);
    EXPECT_THAT(changes.text, HasSubstr("pas un fichier ordinaire"));
    // Changing and saving the query works while its database cannot be read, and the script goes
    // on after the two failed commands.
    EXPECT_TRUE(script.say("AjouteRubriqueTri(\"Nom\", 1)\nSauveRequete()\n").ok);
    script.finish();

    std::filesystem::remove(databasePath());
    // With the database back, a new run finds the sort that was added in the meantime.
    std::filesystem::rename(databasePath() + ".bak", databasePath());
    const auto reopened = json("OuvreRequete(\"R\")\nHote.SQL()\n");
    ASSERT_EQ(reopened.size(), 2u);
    EXPECT_THAT(reopened[1].text, HasSubstr("ORDER BY"));
}

// A name that is not UTF-8, read with a character in place of its bad bytes, would lead to the folder of that other
// spelling: here one whose database says "Autre".
TEST_F(AwkwardDatabase, APathThatIsNotUtf8NeverLeadsToAnotherFile)
{
    // The literal is cut in two because the e that follows would be read as one more digit of the
    // hexadecimal escape.
    const std::string own = folder().file("Donn\xE9"
                                          "es");
    // EF BF BD is U+FFFD in UTF-8, the character that decoders put in place of a bad byte: this is
    // the folder that a lossy reading of the first name would reach.
    const std::string twin = folder().file("Donn\xEF\xBF\xBD"
                                           "es");
    const std::string link = folder().file("lien");
    for (const std::string& made : {own, twin})
        std::filesystem::create_directory(made);
    std::filesystem::copy_file(databasePath(), own + "/boutique.db");
    test::runSqlite(twin + "/boutique.db", "CREATE TABLE Client (Nom TEXT); INSERT INTO Client VALUES ('Autre');");
    std::filesystem::create_directory_symlink(own, link);
    const std::string script = folder().file("script.tqs");
    test::writeFile(script, "CreeRequeteSimple(\"R\", \"Client.Nom\", \"Nom\")\nSauveRequete()\nHote.Lignes()\n");
    // A script in the twin folder too, so that a misread script path would find a file to run
    // instead of failing by chance.
    test::writeFile(twin + "/script.tqs", "Hote.SQL()\n");

    // Through the shell, since a QString could not carry those bytes.
    const auto run = [&](const std::string& where, const std::string& arguments)
    {
        const std::string output = folder().file("sortie.txt");
        // With exec the program takes the shell's place, so the status is its own. The single
        // quotes keep the bytes of the paths as they are.
        const std::string command = "cd '" + where + "' && exec '" + test::programPath("tqreq") + "' " + arguments +
                                    " < '" + script + "' > '" + output + "' 2>&1";
        const int status = std::system(command.c_str());
        // A run that did not exit by itself gives -1, which matches none of the expected statuses.
        return std::pair{WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::readFile(output)};
    };
    // The bad bytes come in turn from the database's path, from the current folder behind a
    // relative path, and from the script's path while the database's is readable.
    const struct
    {
        std::string where, arguments, said;
    } refused[] = {
        {folder().path(), "'" + own + "/boutique.db' --script -", "n'est pas écrit en UTF-8"},
        {own, "boutique.db --script -", "donnez le chemin complet du projet"},
        {folder().path(), "'" + link + "/boutique.db' --script '" + own + "/script.tqs'", "n'est pas écrit en UTF-8"},
    };
    for (const auto& [where, arguments, said] : refused)
    {
        const auto [status, output] = run(where, arguments);
        EXPECT_EQ(status, 2) << arguments;
        EXPECT_THAT(output, HasSubstr(said));
    }
    // A project folder in the twin would show that one of the refused runs had gone there.
    EXPECT_FALSE(std::filesystem::exists(twin + "/boutique-requetes"));

    // A link into such a folder is taken as it is written, and leads where the system says.
    const auto [status, output] = run(folder().path(), "'" + link + "/boutique.db' --script - --json");
    EXPECT_EQ(status, 0) << output;
    EXPECT_THAT(output, Not(HasSubstr("Autre")));
    EXPECT_TRUE(std::filesystem::exists(own + "/boutique-requetes/R.tqr"));
    EXPECT_FALSE(std::filesystem::exists(twin + "/boutique-requetes"));
}

}  // namespace
