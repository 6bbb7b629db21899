/*
 * Checks how parameters in SQL text are replaced by values, and what becomes of the text around
 * one that has none. withValue() fills {p}, leaves {off} without a value, and gives the new SQL,
 * or the error after a "!". Some tests run that SQL and look at the rows, which shows how the
 * value was understood; others compare the text itself. A SELECT may lose a condition whose value
 * is missing, but a modification is refused if that could make it reach more rows.
 */
#include "host/sql/components.h"
#include "support/sql/sql_base.h"

#include <gmock/gmock.h>

namespace
{

class Builder : public testing::Test
{
protected:
    // {p} has the value; {off} is inactive.
    std::string withValue(TextView text, TextView value = u"1")
    {
        // The name is declared as P and written {p} in the texts, so the match must ignore case.
        const stValeurParametre values[] = {{u"P", Text(value)}, {u"off", std::nullopt}};
        const stTexteAvecValeurs result = host::SqlBuilder().texteAvecValeurs(text, *base.catalog, values);
        std::string line;
        // Runs of spaces become one, because a part that is taken out leaves the spaces around it.
        // This also touches spaces inside quotes, so no expected text may depend on those.
        for (const char byte : os::toUtf8(result.sSQL.value_or(u'!' + result.sErreur)))
            if (byte != ' ' || !line.ends_with(' '))
                line += byte;
        return line.ends_with(' ') ? line.substr(0, line.size() - 1) : line;
    }

    test::SqlBase base;
};

TEST_F(Builder, AValueIsOnlyEverAValue)
{
    // With -1, pasting the value into Id -{p} would give two dashes, which start a comment in SQL;
    // row 2 comes back because 2 - (-1) is 3. A % typed between written % signs is looked for as a
    // character, while in a bare LIKE {p} the typed _ still stands for any letter. In an IN list
    // the value is cut at semicolons, and a DESC typed in a sort wins over the ASC of the text.
    const std::tuple<TextView, TextView, const char*> cases[] = {
        {u"Nom = {p}", u"D'Arc", "4\n"},        {u"Nom = {p}", u"' OR 1 = 1; DROP TABLE Joueur; --", ""},
        {u"Points = {p}", u"10 OR 1", ""},      {u"Nom = {p} OR Nom = '{p}'", u"{p}", ""},
        {u"Id -{p} = 3", u"-1", "2\n"},         {u"Licence = {p}", u"007", "1\n"},
        {u"Points + 0 > {p}", u"15", "2\n3\n"}, {u"Arrivee = {p}", u"20210201", "3\n"},
        {u"Nom LIKE {p}%", u"a", "1\n"},        {u"Licence LIKE %{p#0}%", u"%", "3\n"},
        {u"Nom LIKE {p}", u"_ob", "2\n"},       {u"Id IN ({p})", u"1; 3", "1\n3\n"},
        {u"Licence IN ({p})", u"a;b", "4\n"},   {u"Id > 2 ORDER BY {p} ASC", u"id DESC", "4\n3\n"},
        {u"Nom = :p", u"D'Arc", "4\n"},         {u"Seance = '08:30:00' OR Id = :p", u"3", "1\n3\n"},
    };
    for (const auto& [condition, value, rows] : cases)
    {
        const std::string text = withValue(u"SELECT Id FROM Joueur WHERE " + Text(condition), value);
        EXPECT_EQ(base.rows(os::fromUtf8(text)), rows) << text;
    }
    // A sort takes column names, which cannot be quoted as a value can, so anything else is
    // refused.
    EXPECT_THAT(withValue(u"SELECT Id FROM Joueur ORDER BY {p}", u"(SELECT 1)"),
                testing::StartsWith("!Le tri demandé"));
    EXPECT_EQ(withValue(u"PRAGMA table_info({p})", u"x')"), "PRAGMA table_info('x'')')");
}

TEST_F(Builder, ATestValueWithADecimalCommaIsANumberForANumericColumnOnly)
{
    // The column is numeric, so 1,5 is read as 1.5, -,5 as -0.5 and 2, as 2. Lists are cut at
    // semicolons, which leaves the comma free for decimals.
    const std::tuple<TextView, TextView, const char*> cases[] = {
        {u"\"Prix net\" = {p}", u"1,5", "b\n"},
        {u"\"Prix net\" IN ({p})", u"1,5; -0,5; 2,5", "b\na\n"},
        {u"\"Prix net\" > {p}", u"-,5", "b\na\n"},
        {u"\"Prix net\" < {p}", u"2,", "b\n"},
    };
    for (const auto& [condition, value, rows] : cases)
    {
        const std::string text = withValue(u"SELECT \"Group\" FROM \"Order\" WHERE " + Text(condition), value);
        EXPECT_EQ(base.rows(os::fromUtf8(text)), rows) << text;
    }
    // A text, or a value that is not one number, stays as it was typed.
    EXPECT_THAT(withValue(u"SELECT 1 FROM \"Order\" WHERE \"Group\" = {p}", u"1,5"), testing::EndsWith("= '1,5'"));
    EXPECT_THAT(withValue(u"SELECT 1 FROM \"Order\" WHERE \"Prix net\" = {p}", u"1,5,0"),
                testing::EndsWith("= '1,5,0'"));
    // A comma without any digit is not a number.
    EXPECT_THAT(withValue(u"SELECT 1 FROM \"Order\" WHERE \"Prix net\" = {p}", u","), testing::EndsWith("= ','"));
}

TEST_F(Builder, AnInactiveParameterTakesItsConditionOut)
{
    // A condition goes together with its NOT and the AND or OR that joined it, and WHERE, HAVING
    // or ORDER BY goes when nothing is left under it. In an INSERT the column leaves with its
    // value. Where there is nothing to take out, as in Id + {off}, or where an UPDATE would have
    // no assignment left, the value is required.
    const std::pair<TextView, const char*> cases[] = {
        {u"SELECT Id FROM Joueur WHERE Id = {off} GROUP BY Id HAVING Id > {absent} ORDER BY {off}",
         "SELECT Id FROM Joueur GROUP BY Id"},
        {u"SELECT Id FROM Joueur WHERE Id = {off} AND (Id = {p} OR NOT Nom LIKE {off}%)",
         "SELECT Id FROM Joueur WHERE (Id = 1 )"},
        {u"SELECT Id FROM Joueur WHERE Id IN (SELECT Id FROM Equipe WHERE Id = {off})",
         "SELECT Id FROM Joueur WHERE Id IN (SELECT Id FROM Equipe )"},
        {u"SELECT Id FROM Joueur ORDER BY {off}, Nom, {off} DESC, Id", "SELECT Id FROM Joueur ORDER BY Nom , Id"},
        {u"DELETE FROM Joueur WHERE Id = {p} OR Id = {off} AND Points = {off}", "DELETE FROM Joueur WHERE Id = 1"},
        {u"UPDATE Joueur SET Nom = {off}, Points = {p}", "UPDATE Joueur SET Points = 1"},
        {u"INSERT INTO Joueur (Nom, Points) VALUES ({p}, {off})", "INSERT INTO Joueur (Nom ) VALUES ('1' )"},
        {u"SELECT Id + {off} FROM Joueur", "!Le paramètre {off} doit avoir une valeur."},
        {u"UPDATE Joueur SET Nom = {off}", "!Le paramètre {off} doit avoir une valeur."},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(withValue(text), expected);
}

TEST_F(Builder, NeverWidensAModification)
{
    // Taking a condition out here would let more rows through: Id = 1 AND Nom = {off} would become
    // Id = 1, and a WHERE left empty would reach the whole table. Under NOT it is the loss of an
    // OR branch that widens, since NOT (Id = 1) covers more than NOT (Id = 1 OR Id = 2).
    for (const TextView condition : {u"Id = {off}", u"Id = {off} OR Nom = {off}", u"Id = 1 AND Nom = {off}",
                                     u"NOT (Id = 1 OR Id = {off})", u"Id IN (SELECT Id FROM Equipe WHERE Id = {off})",
                                     u"Id NOT IN (SELECT Id FROM Equipe WHERE Id = 1 OR Id = {off})"})
        for (const TextView start : {u"DELETE FROM Joueur WHERE ", u"UPDATE Joueur SET Points = 0 WHERE "})
            EXPECT_THAT(withValue(Text(start) + Text(condition)), testing::StartsWith("!Sans la valeur"));
}

}  // namespace
