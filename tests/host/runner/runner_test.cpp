/*
 * Runs queries against a test database in two ways, as JSON text and through a real window, and
 * checks what the user gets in both. A request goes either to json(), which gives back the rows or
 * the error message, or to open(), whose window is then read and clicked through its labels,
 * buttons and grid. The window works while Qt's event loop turns, so a test waits with
 * comesToShow() before it looks at the grid. A test that modifies data in a window installs a
 * gui::MessageBoxReplacement before open(), which answers the confirmation in the user's place.
 */
#include "host/runner/json_rows.h"
#include "host/runner/test_window.h"
#include "platform/gui/application.h"
#include "platform/gui/message_box.h"
#include "platform/gui/qt/bridge.h"
#include "support/host/test_host.h"
#include "support/qt/window_driver.h"
#include "support/sql/sql_base.h"

#include <gmock/gmock.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace
{

using testing::StartsWith;

// The recursion has no end condition, so the rows 1, 2, 3 and so on come for as long as they are
// asked for. The trailing space lets a SELECT be joined on.
constexpr TextView endless = u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) ";

// The keyword is stored beside the text and not compared with it here. Some tests give one that
// does not match, such as DELETE for a DROP TABLE.
stDemandeTest request(TextView text, TextView keyword = u"SELECT")
{
    stDemandeTest made;
    made.sSQL = text;
    made.sNom = u"Essai";
    made.sMotCle = keyword;
    return made;
}

class Runner : public testing::Test
{
protected:
    // Qt needs its application object before the first widget is made, so it is ensured before any
    // test body runs.
    Runner() { gui::ensureApplication(); }

    // The result starts with "{" when the rows were read and is the bare message when they were
    // refused. The tests of refusals rely on that difference.
    std::string json(const stDemandeTest& asked)
    {
        try
        {
            // The execution is built inside the try as well, so a DatabaseError thrown there and
            // one thrown while the rows are read both end as text.
            host::Execution execution(asked, base.path);
            return host::rowsAsJson(execution);
        }
        catch (const host::DatabaseError& error)
        {
            return os::toUtf8(error.message);
        }
    }

    // A second call replaces the window: the new one is built first, then the assignment destroys
    // the old one.
    void open(const stDemandeTest& asked)
    {
        window = std::make_unique<host::TestWindow>(asked, base.path);
        window->show();
    }

    // The name must be the object name of a QLabel in the open window: findChild gives null for
    // any other, and the result is used at once.
    std::string label(const char* name) const { return window->findChild<QLabel*>(name)->text().toStdString(); }
    void click(const char* name) const { QTest::mouseClick(window->findChild<QPushButton*>(name), Qt::LeftButton); }
    QTableView& grid() const { return *window->findChild<QTableView*>(); }

    // The mouse event goes to the header's viewport, the widget that receives clicks in a Qt item
    // view. The point is 4 pixels inside the section's left edge, at mid-height.
    void clickColumnName(int section) const
    {
        QHeaderView& header = *grid().horizontalHeader();
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                          QPoint(header.sectionViewportPosition(section) + 4, header.height() / 2));
    }

    // Gives the texts in the order the model has them now. Rows that are not fetched yet are
    // absent.
    std::vector<std::string> column(int section) const
    {
        std::vector<std::string> shown;
        for (int row = 0; row < grid().model()->rowCount(); ++row)
            shown.push_back(grid().model()->index(row, section).data().toString().toStdString());
        return shown;
    }

    // Turns the event loop until the label holds the text, and gives false after 60 seconds. Any
    // part of the label will do: "1 ligne" would also be found in "21 lignes".
    bool comesToShow(const char* name, const char* text) const
    {
        return QTest::qWaitFor([&] { return label(name).find(text) != std::string::npos; }, 60'000);
    }

    // The order of these two members matters: the window is declared last, so it is destroyed
    // first, while the database it reads still exists.
    test::SqlBase base;
    std::unique_ptr<host::TestWindow> window;
};

TEST_F(Runner, WritesRowsAsJson)
{
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold, so it comes out
    // right only if it never passes through one. SQLite has no TOP: the request works because its
    // text is corrected before it runs.
    EXPECT_EQ(json(request(u"SELECT TOP 1 9007199254740993 AS n, 1.5 r, 'é\"' t, NULL z, x'0AFF' b")),
              R"({"columns":["n","r","t","z","b"],"rows":[[9007199254740993,1.5,"é\"",null,"0aff"]]})");
    // Each character that JSON cannot hold as it is, escaped as the toolkit escapes it; the others as they are.
    stDemandeTest escaped = request(u"SELECT '\\\"' || char(0, 8, 9, 10, 12, 13, 31, 127, 8232) AS t");
    escaped.bSansCorrection = true;
    // The literal is cut in three so that DEL and U+2028 (8232, the bytes e2 80 a8) can be given
    // as raw bytes, which JSON accepts unescaped.
    EXPECT_EQ(json(escaped), R"({"columns":["t"],"rows":[["\\\"\u0000\b\t\n\f\r\u001f)"
                             "\x7f\xe2\x80\xa8"
                             R"("]]})");
    // A REAL stays one for the reader, and keeps all its digits.
    EXPECT_EQ(json(request(u"SELECT 2.0 a, 1e20 b, 9e999 c, -9e999 d, 0.1 + 0.2 e, 1e-7 f")),
              R"({"columns":["a","b","c","d","e","f"],"rows":[[2.0,1e+20,1e999,-1e999,0.30000000000000004,1e-07]]})");

    // Bytes that are not UTF-8 are replaced, and said once for the whole result.
    stDemandeTest invalid = request(u"SELECT CAST(x'41FF42' AS TEXT) AS t UNION ALL SELECT CAST(x'C3' AS TEXT)");
    invalid.bSansCorrection = true;
    const std::string replaced = os::toUtf8(u"\uFFFD");
    // FF never occurs in UTF-8, and C3 opens a two-byte character that the text ends without
    // finishing, so each becomes one U+FFFD.
    EXPECT_EQ(json(invalid), R"({"columns":["t"],"rows":[["A)" + replaced + R"(B"],[")" + replaced +
                                 R"("]],"warning":")" + os::toUtf8(host::replacedTextNotice) + "\"}");

    stDemandeTest asWritten = request(u"SELECT TOP 1 Nom FROM Joueur");
    // The same TOP 1 that was accepted above now meets SQLite's own parser, which refuses it.
    asWritten.bSansCorrection = true;
    EXPECT_THAT(json(asWritten), StartsWith("Erreur de syntaxe près de"));
    EXPECT_EQ(json(request(u"SELECT Age FROM Joueur")), "Rubrique <Age> inconnue.");
}

// SQLite's own limits, met by a query written or pasted by hand, are said in the user's language.
TEST_F(Runner, AQueryBeyondSQLiteLimitsIsRefusedInFrench)
{
    const auto repeated = [](TextView part, int count)
    {
        Text text;
        for (int i = 0; i < count; ++i)
            text += part;
        return text;
    };
    constexpr std::string_view deep = "La requête est trop imbriquée pour être lue : simplifiez ses expressions.";
    // A chain of 2000 OR has no parentheses, yet it builds an expression about 2000 levels deep,
    // and SQLite's default limit is 1000. The last text joins 601 SELECT, where the default limit
    // is 500.
    for (const auto& [text, refusal] :
         {std::pair{u"SELECT " + repeated(u"(", 5000) + u"1" + repeated(u")", 5000), deep},
          {u"SELECT " + repeated(u"NOT ", 20000) + u"1", deep},
          {u"SELECT 1 WHERE 1 = 0" + repeated(u" OR 1 = 0", 2000), deep},
          {u"SELECT 1" + repeated(u" UNION SELECT 1", 600),
           "La requête est trop longue : elle réunit trop de SELECT."}})
    {
        stDemandeTest asWritten = request(text);
        asWritten.bSansCorrection = true;
        // The start of the text is enough to tell the cases apart in a failure message; the whole
        // would run to thousands of characters.
        EXPECT_EQ(json(asWritten), refusal) << os::toUtf8(text.substr(0, 40));
    }
}

TEST_F(Runner, NothingWritesWithoutAWindow)
{
    // The whole file is compared byte for byte, since a change such as user_version lies in the
    // file's header and would show in no row.
    const std::string before = test::readFile(os::toUtf8(base.path));
    // VACUUM INTO and ATTACH name a second file, which a comparison of the first one would miss.
    const Text copy = os::fromUtf8(base.folder.file("copie.db"));
    for (const Text& text :
         {Text(u"DELETE FROM Joueur"), Text(u"SELECT 1; DELETE FROM Joueur"), Text(u"PRAGMA user_version = 5"),
          u"VACUUM INTO '" + copy + u'\'', u"ATTACH '" + copy + u"' AS c"})
        EXPECT_THAT(json(request(text, u"DELETE")), testing::Not(StartsWith("{"))) << os::toUtf8(text);
    EXPECT_EQ(test::readFile(os::toUtf8(base.path)), before);
    EXPECT_FALSE(os::exists(copy));
}

// Neither a query nor the database's own views and triggers reach into the program or past SQLite's checks.
TEST_F(Runner, WhatCouldHarmTheProgramOrTheFileIsRefused)
{
    // Written by another program, which trusts the schema.
    test::runSqlite(os::toUtf8(base.path), "CREATE VIEW Colonnes AS SELECT name FROM pragma_table_info('Joueur')");
    for (const TextView text :
         {u"SELECT hex(fts3_tokenizer('simple'))", u"SELECT fts3_tokenizer('simple', x'0100000000000000')",
          u"SELECT load_extension('libm.so.6', 'sin')", u"SELECT * FROM Colonnes"})
    {
        stDemandeTest asWritten = request(text);
        asWritten.bSansCorrection = true;
        EXPECT_THAT(json(asWritten), testing::Not(StartsWith("{"))) << os::toUtf8(text);
    }
    // A connection that may write has to refuse as well. Both statements go in one call and the
    // error may come from either: the pair must not go through.
    host::Database writer(base.path, host::Database::Access::ReadWrite);
    EXPECT_THROW(
        writer.execute(u"PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = 'x' WHERE name = 'Joueur'"),
        host::DatabaseError);
}

TEST_F(Runner, AConfirmedModificationFiresTheTriggersOfTheTable)
{
    // SQLite's own instr takes two arguments. With three, the trigger works only if the connection
    // that fires it supplies that form and lets triggers call it.
    base.database.execute(u"CREATE TABLE Journal (Texte TEXT); CREATE TRIGGER Note AFTER UPDATE ON Joueur BEGIN "
                          u"INSERT INTO Journal VALUES (upper(new.Nom) || instr(new.Nom, 'a', 1)); END");
    const gui::MessageBoxReplacement user([](const gui::Message&) { return gui::Answer::Yes; });
    open(request(u"UPDATE Joueur SET Points = 0 WHERE Id = 1", u"UPDATE"));
    ASSERT_TRUE(comesToShow("outcome", "1 ligne"));
    // One row was updated, so the trigger must have left exactly one line.
    EXPECT_EQ(base.sqliteRows(u"SELECT count(*) FROM Journal"), "1\n");
}

TEST_F(Runner, ShowsAndCopiesRowsWithNullApartFromAnEmptyText)
{
    open(request(u"SELECT Nom, Points, '' AS Vide, 'a' || char(9) AS Tab, Arrivee FROM Joueur"));
    ASSERT_TRUE(comesToShow("status", "4 lignes  ·"));
    test::Window(*window).screenshot("tqtst");
    // The cell in column 1 is NULL and the one in column 2 is an empty text: they differ on
    // screen, though both are copied as nothing.
    EXPECT_EQ(grid().model()->index(3, 1).data().toString(), "NULL");
    EXPECT_EQ(grid().model()->index(3, 2).data().toString(), "");

    grid().selectRow(3);
    click("copy");
    // Five cells separated by tabs. The fourth holds a tab itself, so it is put in quotes, or it
    // would be pasted as two cells.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "D'Arc\t\t\t\"a\t\"\t");
}

TEST_F(Runner, ShowsARealAsSQLiteWritesItAndCopiesItExactly)
{
    // The second column is SQLite's own text for the same value, so the grid is compared with
    // SQLite and not with spellings fixed here.
    stDemandeTest reals =
        request(u"SELECT column1, CAST(column1 AS TEXT) FROM (VALUES (2.0), (1e20), "
                u"(445.82000000000096), (0.1 + 0.2), (1e-7), (9e999), (-9e999), (123456789012345678.0))");
    reals.bSansCorrection = true;
    open(reals);
    ASSERT_TRUE(comesToShow("status", "8 lignes  ·"));
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(grid().model()->index(row, 0).data().toString().toStdString(),
                  grid().model()->index(row, 1).data().toString().toStdString());

    const auto copied = [this](int row)
    {
        grid().selectionModel()->select(grid().model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
        click("copy");
        return QGuiApplication::clipboard()->text().toStdString();
    };
    // This value and the next need 17 significant digits to be read back as the same double.
    EXPECT_EQ(copied(2), "445.82000000000096");
    EXPECT_EQ(copied(3), "0.30000000000000004");
    // Compared as a number, because the same double can be spelt in several exact ways.
    EXPECT_EQ(std::stod(copied(7)), 123456789012345678.0);
}

// A name wider than its column is cut at its end, where the reader sees that it goes on, and is whole in its tip.
TEST_F(Runner, SaysOnceThatTextsWereNotValidUtf8)
{
    stDemandeTest invalid = request(u"SELECT CAST(x'41FF42' AS TEXT) AS t UNION ALL SELECT CAST(x'C3' AS TEXT)");
    invalid.bSansCorrection = true;
    open(invalid);
    ASSERT_TRUE(comesToShow("status", "2 lignes"));
    const std::string notice = os::toUtf8(host::replacedTextNotice);
    const std::string status = label("status");
    EXPECT_NE(status.find(notice), std::string::npos) << status;
    // The first and the last occurrence are at the same place, so the notice stands there once,
    // although two rows had bytes replaced.
    EXPECT_EQ(status.find(notice), status.rfind(notice));
    // The literal is cut before the B, a hexadecimal digit that would otherwise be read as part of
    // the escape \xBD.
    EXPECT_EQ(column(0), (std::vector<std::string>{"A\xEF\xBF\xBD"
                                                   "B",
                                                   "\xEF\xBF\xBD"}));
}

// A value larger than the program reads is refused before it takes the memory, and the window says why. The limit is
// made small here.
TEST_F(Runner, AValueLargerThanTheProgramReadsIsRefusedWithItsReason)
{
    setenv("TQREQ_RESULTAT_MAX_MO", "1", 1);
    // The first row fits and the second holds 2,000,000 bytes, so the limit of 1 is met while rows
    // are already being read.
    stDemandeTest large = request(u"SELECT 1 AS n UNION ALL SELECT randomblob(2000000)");
    large.bSansCorrection = true;
    open(large);
    // EXPECT and not ASSERT: a failed ASSERT would return before unsetenv, and the small limit
    // would stay for the tests that run later in this process.
    EXPECT_TRUE(comesToShow("outcome", "Une valeur dépasse 1 Mo : elle n'est pas lue."));
    EXPECT_THAT(json(large), StartsWith("Une valeur dépasse 1 Mo"));
    unsetenv("TQREQ_RESULTAT_MAX_MO");
}

TEST_F(Runner, AColumnNameWiderThanItsColumnShowsItsStart)
{
    const QString name = "Colonne_" + QString(120, 'B');
    open(request(u"SELECT 'court' AS " + gui::fromQt(name)));
    ASSERT_TRUE(comesToShow("status", "1 ligne  ·"));
    test::Window(*window).screenshot("tqtst_nom_long");

    const QHeaderView& header = *grid().horizontalHeader();
    // Makes sure that the name, 128 characters long, really is wider than its column; otherwise
    // the tip would prove little.
    EXPECT_LT(header.sectionSize(0), header.fontMetrics().horizontalAdvance(name));
    EXPECT_EQ(grid().model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString().toStdString(),
              name.toStdString());
}

// NULL, numbers by value, texts as a French reader sorts them, blobs; a second click the other way, a third as read.
TEST_F(Runner, AClickOnAColumnNameSortsTheRowsAndTheSelectionFollowsThem)
{
    // The column n numbers the rows as they are read, so each order can be checked by reading that
    // column alone.
    stDemandeTest mixed = request(u"SELECT column1 AS v, column2 AS n FROM (VALUES ('école', 1), (NULL, 2), "
                                  u"('Piste 10', 3), (10, 4), ('Ecole', 5), (9.5, 6), ('Piste 9', 7), (x'00', 8), "
                                  u"('b', 9))");
    mixed.bSansCorrection = true;
    open(mixed);
    ASSERT_TRUE(comesToShow("status", "9 lignes  ·"));
    // Row 2 is 'Piste 10', which the sort moves to row 7. A selection that stayed at row 2 would
    // copy 10 instead.
    grid().selectionModel()->select(grid().model()->index(2, 0), QItemSelectionModel::ClearAndSelect);

    using testing::ElementsAre;
    clickColumnName(0);
    test::Window(*window).screenshot("tqtst_tri");
    // NULL comes first, then 9.5 and 10 by value, then b, Ecole, école, Piste 9, Piste 10, and the
    // blob last. Case does not put Ecole before b, the accent only separates two words otherwise
    // equal, and the 9 and the 10 inside the texts count as numbers.
    EXPECT_THAT(column(1), ElementsAre("2", "6", "4", "9", "5", "1", "7", "3", "8"));
    click("copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Piste 10");
    clickColumnName(0);
    // The exact reverse, so NULL is now last.
    EXPECT_THAT(column(1), ElementsAre("8", "3", "7", "1", "5", "9", "4", "6", "2"));
    clickColumnName(0);
    EXPECT_THAT(column(1), ElementsAre("1", "2", "3", "4", "5", "6", "7", "8", "9"));
}

// The rows read after the sort take their places in it, and the status says that more are to come.
TEST_F(Runner, RowsReadAfterASortComeInItsOrder)
{
    open(request(Text(endless) + u"SELECT i FROM n"));
    ASSERT_TRUE(comesToShow("status", "d'autres suivent"));
    // The first click sorts upwards and the second downwards, which puts the largest number read
    // so far on top.
    clickColumnName(0);
    clickColumnName(0);
    EXPECT_THAT(label("status"), testing::HasSubstr("le tri ne porte que sur elles"));
    const int first = grid().model()->rowCount();
    // The query counts from 1, so the largest value is the number of rows read: with 100 rows, the
    // top one shows 100. After more are fetched the top must be the new count.
    EXPECT_EQ(column(0).front(), std::to_string(first));

    grid().scrollToBottom();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid().model()->rowCount() > first; }));
    EXPECT_EQ(column(0).front(), std::to_string(grid().model()->rowCount()));
    click("stop");
}

TEST_F(Runner, FetchesOnlyAsTheUserScrolls)
{
    open(request(Text(endless) + u"SELECT i FROM n"));
    ASSERT_TRUE(comesToShow("status", "d'autres suivent"));
    const int first = grid().model()->rowCount();
    // The query could go on for ever, so a small count here shows that reading pauses until the
    // user scrolls.
    EXPECT_LT(first, 1000);

    grid().scrollToBottom();
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid().model()->rowCount() > first; }));
    click("stop");
    EXPECT_TRUE(comesToShow("status", "Arrêtée"));
}

// Rows of large blobs come a few at a time, as the user scrolls: the first screen must not hold gigabytes.
TEST_F(Runner, RowsOfLargeBlobsAreReadAFewAtATime)
{
    // The whole result would be 1000 times 4,000,000 bytes, about 4 GB.
    open(request(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                 u"SELECT i, zeroblob(4000000) AS b FROM n"));
    ASSERT_TRUE(comesToShow("status", "d'autres suivent"));
    // Leaves time for any further reading to happen, so that the count below is not merely taken
    // too early.
    QTest::qWait(500);
    EXPECT_LE(grid().model()->rowCount(), 64);
    EXPECT_EQ(column(1).front(), "4000000 octets");
    click("stop");
}

TEST_F(Runner, StopsAQueryThatNeverGivesARow)
{
    // count(*) has to visit the rows before it gives its first one, and here they never end. The
    // stop must therefore interrupt SQLite at work, not just cease to ask for rows.
    open(request(Text(endless) + u"SELECT count(*) FROM n"));
    ASSERT_TRUE(comesToShow("status", "en cours"));
    click("stop");
    EXPECT_TRUE(comesToShow("outcome", "arrêtée"));
}

TEST_F(Runner, AModificationIsConfirmedFirstWithTheStatementItRuns)
{
    // Taken from the back: the first question gets No, the second Yes, and the third finds the
    // list empty and gets the message's default answer.
    std::vector<gui::Answer> answers = {gui::Answer::Yes, gui::Answer::No};
    std::vector<gui::Answer> defaults;
    std::vector<std::string> statements;
    std::vector<std::string> questions;
    const gui::MessageBoxReplacement user(
        [&](const gui::Message& message)
        {
            EXPECT_EQ(message.title, u"Confirmer la modification de la base de données");
            statements.push_back(os::toUtf8(message.code));
            questions.push_back(os::toUtf8(message.text));
            defaults.push_back(message.defaultAnswer());
            if (answers.empty())
                return message.defaultAnswer();
            const gui::Answer answer = answers.back();
            answers.pop_back();
            return answer;
        });

    open(request(u"DROP TABLE Mesure", u"DELETE"));
    ASSERT_TRUE(comesToShow("outcome", "n'ont pas été modifiées"));
    // The keyword says SELECT, yet the confirmation still comes, because the text deletes.
    open(request(u"DELETE FROM Joueur\nWHERE\n\tPoints = 20", u"SELECT"));
    ASSERT_TRUE(comesToShow("outcome", "2 lignes concernées"));
    // The keyword of a request agrees to nothing: what the user sees is what this program read, and No is the default.
    open(request(u"DELETE FROM Joueur", u"DELETE"));
    ASSERT_TRUE(comesToShow("outcome", "n'ont pas été modifiées"));
    // What runs is shown, not only where, and as it is laid out.
    EXPECT_THAT(statements, testing::ElementsAre("DROP TABLE Mesure", "DELETE FROM Joueur\nWHERE\n\tPoints = 20",
                                                 "DELETE FROM Joueur"));
    EXPECT_THAT(defaults, testing::Each(gui::Answer::No));
    // How many rows it changes is said before, and finding it out changed none.
    EXPECT_THAT(questions, testing::ElementsAre(testing::HasSubstr("Elle ne changera aucune ligne."),
                                                testing::HasSubstr("Elle supprimera 2 lignes."),
                                                testing::HasSubstr("Elle supprimera 2 lignes.")));
    // The count is the rows of Joueur times those of Mesure. Two players are left and the result
    // is 2, so Mesure still exists with its one row.
    EXPECT_EQ(base.sqliteRows(u"SELECT count(*) FROM Joueur, Mesure"), "2\n");
}

TEST_F(Runner, AFailedModificationChangesNothing)
{
    const std::string before = base.sqliteRows(u"SELECT * FROM Equipe");
    const gui::MessageBoxReplacement user([](const gui::Message&) { return gui::Answer::Yes; });
    // OR FAIL stops at the first duplicate but keeps the rows changed before it, so the table is
    // whole again only if the window undoes them.
    open(request(u"UPDATE OR FAIL Equipe SET Nom = 'Même'", u"UPDATE"));
    ASSERT_TRUE(comesToShow("outcome", "Equipe.Nom n'accepte pas les doublons"));
    test::Window(*window).screenshot("tqtst_erreur");
    open(request(u"DELETE FROM Equipe", u"DELETE"));
    ASSERT_TRUE(comesToShow("outcome", "liaison"));
    // One comparison covers both failures, since neither may leave a trace.
    EXPECT_EQ(base.sqliteRows(u"SELECT * FROM Equipe"), before);
}

}  // namespace
