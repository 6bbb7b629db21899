/*
 * Checks how SQL text is turned into a tree, and what is said when it cannot be. analyse() reads a
 * text against the catalog of a test database and gives a tree or an error, the error with its
 * message and the range of text it concerns. Ranges are turned back into words by marked(), so the
 * tests compare what a user would see underlined. Later tests read single expressions, with or
 * without a context that says which tables are in the query, and compare expressions by their
 * structure.
 */
#include "host/sql/components.h"
#include "host/sql/syntax/names.h"
#include "support/sql/sql_base.h"

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

class Analyser : public testing::Test
{
protected:
    // The reference returned points into the tree kept in result, so it holds until the next call
    // replaces that. A refused text throws its own message, which a failing test then shows.
    const stInstructionSQL& analysed(TextView text)
    {
        result = analyser.analyse(text, *base.catalog);
        if (!result.pclArbre)
            throw std::runtime_error(os::toUtf8(result.stErreur.sTexte));
        return result.pclArbre->stInstruction;
    }

    // nFin is the position of the last character and not one past it. In "SELECT Nom, FROM
    // Joueur", FROM goes from 12 to 15, and 15 - 12 + 1 gives its 4 letters.
    static std::string marked(TextView text, const stEtendueSQL& place)
    {
        return os::toUtf8(text.substr(place.nDebut, place.nFin - place.nDebut + 1));
    }

    test::SqlBase base;
    host::SqlAnalyser analyser;
    stAnalyseSQL result;
};

TEST_F(Analyser, ErrorsSayWhatAndWhere)
{
    // Each case has the text, the part the error must mark, and the message. Where something is
    // missing at the end, the last word read is marked, as there is nothing after it to show. A
    // quote that is never closed is marked up to the end of the text, while the message quotes it
    // up to the end of its line.
    const std::tuple<TextView, const char*, const char*> cases[] = {
        {u"SELECT Nom, FROM Joueur", "FROM", "« FROM » est inattendu : il faut ici une expression."},
        {u"SELECT (Id + 1 FROM Joueur", "FROM", "« FROM » est inattendu : il faut ici « ) »."},
        {u"SELECT Nom FROM Joueur WHERE", "WHERE", "Il manque une expression à la fin du texte."},
        {u"\r\n  -- plus tard\r\n", "\r",
         "Le code SQL est vide : écrivez une requête, qui commence par SELECT, INSERT, UPDATE ou DELETE."},
        {u"SELECT 'abc FROM Joueur", "'abc FROM Joueur", "« 'abc FROM Joueur » n'est jamais refermé."},
        {u"SELECT Nom FROM Joueur\r\nWHERE Nom = 'abc\r\n", "'abc\r\n", "« 'abc » n'est jamais refermé."},
        {u"SELECT 1; SELECT 2", "SELECT", "« SELECT » est inattendu : il faut ici la fin de la requête."},
        {u"SELECT Nom FROM Joueurs", "Joueurs", "Fichier <Joueurs> inconnu."},
        {u"SELECT j.Age FROM Joueur j", "j.Age", "Rubrique <Age> inconnue dans <j>."},
        {u"SELECT Joueur.Nom FROM Joueur j", "Joueur.Nom", "Le fichier <Joueur> ne fait pas partie de la requête."},
        {u"SELECT Joueurs.Nom FROM Joueur", "Joueurs.Nom", "La base n'a pas de table « Joueurs »."},
        {u"SELECT Joueurs.* FROM Joueur", "Joueurs.*", "La base n'a pas de table « Joueurs »."},
        {u"SELECT Nom FROM Joueur, Equipe", "Nom",
         "La rubrique <Nom> existe dans <Joueur> et dans <Equipe> : précisez son fichier."},
        {u"SELECT Id FROM Equipe, Article, \"Order\", Surnom, Mesure", "Id",
         "La rubrique <Id> existe dans <Equipe> et dans <Mesure> : précisez son fichier."},
        {u"SELECT Somme(Id) FROM Joueur", "Somme(Id)", "Fonction <SOMME> inconnue."},
        {u"SELECT LEFT(Nom) FROM Joueur", "LEFT(Nom)", "La fonction LEFT n'accepte pas ce nombre de paramètres."},
        {u"SELECT Nom[2] FROM Joueur", "Nom", "La rubrique <Nom> n'a pas d'élément 2."},
        {u"SELECT Nom FROM Joueur ORDER BY 2", "2", "Le résultat n'a pas de colonne numéro 2."},
        {u"SELECT 1 UNION SELECT 1, 2", "SELECT 1, 2",
         "Toutes les parties d'une union doivent avoir le même nombre de colonnes."},
        {u"DELETE FROM Joueur WHERE Id(+) = 1", "Id",
         "La marque (+) n'a sa place que dans la clause WHERE d'un SELECT."},
    };
    for (const auto& [text, place, message] : cases)
    {
        // Calls analyse() directly, because analysed() throws when there is no tree and the error
        // is what matters here.
        const stAnalyseSQL failed = analyser.analyse(text, *base.catalog);
        EXPECT_FALSE(failed.pclArbre);
        EXPECT_EQ(os::toUtf8(failed.stErreur.sTexte), message);
        EXPECT_EQ(marked(text, failed.stErreur.stEtendue), place) << message;
    }

    // SQLite, and the query's file, would stop at it.
    const stAnalyseSQL cut = analyser.analyse(Text(u"SELECT 1\0; DROP TABLE Joueur", 28), *base.catalog);
    EXPECT_FALSE(cut.pclArbre);
    EXPECT_EQ(os::toUtf8(cut.stErreur.sTexte),
              "Le texte SQL contient un caractère nul (position 9). Tout ce qui le suit serait perdu : retirez ce "
              "caractère.");
    // The range counts from 0 and the message from 1: the character at index 8 is told as position
    // 9.
    EXPECT_EQ(cut.stErreur.stEtendue.nDebut, 8);
    // The first one is told, wherever it stands.
    for (std::size_t at = 0; at < 14; ++at)
    {
        Text text = u"SELECT 1 + 23;";
        text[at] = u'\0';
        // A second null at the end makes sure that the search gives the first. The loop puts that
        // one at each of the 14 places, so it also falls on the first letter, inside a word and
        // inside a number.
        text += u'\0';
        EXPECT_EQ(analyser.analyse(text, *base.catalog).stErreur.stEtendue.nDebut, static_cast<int>(at));
    }
}

TEST_F(Analyser, EndlessNestingIsAnErrorNotACrash)
{
    // Each shape makes the reader go deeper in its own way. Chains such as 1 + 1 + 1 look flat,
    // yet each term can add a level to the tree. Several shapes open what they never close, so the
    // depth must be told before the missing end is.
    const std::pair<TextView, TextView> shapes[] = {
        {u"SELECT ", u"("},    {u"SELECT ", u"NOT "},     {u"SELECT 1", u" + 1"},
        {u"", u"("},           {u"SELECT 1 FROM ", u"("}, {u"SELECT 1 FROM Equipe", u" JOIN Equipe"},
        {u"", u"WITH a AS ("}, {u"SELECT ", u"(SELECT "}};
    for (const auto& [start, repeated] : shapes)
    {
        Text text(start);
        // One level of recursion for each repetition would need a stack 100,000 calls deep; the
        // text has to be given up long before that.
        for (int depth = 0; depth < 100'000; ++depth)
            text += repeated;
        EXPECT_THAT(os::toUtf8(analyser.analyse(text, *base.catalog).stErreur.sTexte),
                    testing::HasSubstr("trop complexe"))
            << os::toUtf8(repeated);
    }
}

TEST_F(Analyser, ResolvesNamesTypesAndPositions)
{
    // The names are written in another case than the schema's, so that the checks below also show
    // the schema's spelling being restored.
    const stInstructionSQL& select = analysed(
        u"SELECT DISTINCT e.*, points AS p, max(arrivee) FROM equipe e JOIN joueur ON e.id = equipe "
        u"WHERE p NOT BETWEEN -1 AND {Max#0} GROUP BY Joueur.Points, 2 ORDER BY MAX(Arrivee) DESC, Licence, {Tri} LIMIT 10, 20");

    // The star stands for the three columns of Equipe. With p and max that makes five results,
    // with p at index 3 and max at index 4.
    ASSERT_EQ(select.tabResultats.size(), 5u);
    const stColonneSQL& second = select.tabResultats[1].stExpression.stColonne;
    EXPECT_EQ(std::tie(second.sFichier, second.sQualificatif, second.sRubrique),
              std::make_tuple(u"Equipe", u"e", u"Nom"));
    EXPECT_EQ(select.tabResultats[4].eGenre, eColonneResultat::Agregat);
    EXPECT_EQ(select.tabResultats[4].stExpression.eType, eQBTYPES::DateHeure);
    // The bare name equipe in the join's condition is the column of Joueur, not the table of the
    // same name.
    EXPECT_EQ(select.tabJointures.at(0).stCondition->tabOperandes[1].stColonne.sFichier, u"Joueur");

    const stNoeudSQL& range = *select.stWhere;
    EXPECT_TRUE(range.eGenre == eNoeudSQL::Entre && range.bNon);
    // p is no column but the name given to points in the list of results, and the node keeps that
    // name in sAlias.
    EXPECT_EQ(range.tabOperandes[0].stColonne.sAlias, u"p");
    // The sign is part of the value, not an operator applied to 1.
    EXPECT_EQ(range.tabOperandes[1].sValeur, u"-1");
    // What follows the # is not part of the name: {Max#0} is listed as Max.
    EXPECT_THAT(result.pclArbre->tabParametres, ElementsAre(u"Max", u"Tri"));
    EXPECT_THAT(result.pclArbre->tabFichiers, ElementsAre(u"Equipe", u"Joueur"));

    const auto position = [](int value) { return testing::Field(&stTriSQL::nPosition, value); };
    // nPosition is the index of the result that a sort uses, counted from 0, and -1 when it uses
    // none. MAX(Arrivee) is found at 4 despite its different case; Licence and {Tri} are not among
    // the results.
    EXPECT_THAT(select.tabTris, ElementsAre(position(4), position(-1), position(-1)));
    // Joueur.Points is recognised as the result p, at index 3. The 2 written in the text counts
    // from 1 and becomes index 1.
    EXPECT_EQ(select.tabGroupes[0].nPosition, 3);
    EXPECT_EQ(select.tabGroupes[1].nPosition, 1);
    // In LIMIT 10, 20 the first number is the rows to skip. nNombre takes in those as well: 10 +
    // 20 = 30.
    EXPECT_EQ(std::make_pair(select.stLimite.nNombre, select.stLimite.nDecalage), std::make_pair(30, 10));
}

TEST(Names, IgnoreTheCaseOfAsciiLettersOnly)
{
    // The characters @ and ` differ by the same single bit as A and a, so a comparison that merely
    // ignored that bit would wrongly take them as equal. É and é are kept apart because they are
    // not ASCII.
    const std::tuple<TextView, TextView, bool> cases[] = {
        {u"NomDeFamille", u"nomdefamille", true},
        {u"NomDeFamille", u"NomDeFamillE", true},
        {u"NomDeFamille", u"NomDeFamilxe", false},
        {u"NomDeFamille", u"NomDeFamilles", false},
        {u"Numéro", u"NUMÉRO", false},
        {u"code@123", u"CODE`123", false},
        {u"", u"", true},
    };
    for (const auto& [a, b, same] : cases)
    {
        SCOPED_TRACE(os::toUtf8(a) + " / " + os::toUtf8(b));
        EXPECT_EQ(host::sameName(a, b), same);
        // Equal names must have equal hashes, or a lookup by hash would miss them. Different names
        // may share one, so nothing is asked of them.
        EXPECT_TRUE(!same || host::NameHash()(a) == host::NameHash()(b));
    }
}

// The names of a tree are kept apart from its text, in blocks: some here are longer than a block, and all of them
// together fill several.
TEST(AnalyserNames, AreSpeltAsTheSchemaSpellsThem)
{
    const Text longName = u"Colonne" + Text(300, u'x');
    std::vector<Text> columns{longName};
    for (int i = 0; i < 40; ++i)
        columns.push_back(u"ColonneNumero" + os::toText(i));
    Text schema = u"CREATE TABLE TableAuNomAssezLong (";
    Text select = u"SELECT ";
    for (const Text& column : columns)
    {
        // The address tells the first column, which takes no comma before it.
        schema += (&column == &columns.front() ? u"\"" : u", \"") + column + u"\" TEXT";
        // The query writes the names in lower case while the schema keeps its capitals, so the
        // spelling found in the tree cannot have come from the query.
        select += (&column == &columns.front() ? u"t." : u", t.") + os::toLower(column);
    }
    test::SqlBase base(os::toUtf8(schema + u')'));
    // The analyser and the joined text are temporaries, gone at the end of this statement. The
    // names read below must therefore live in the result or in the catalog.
    const stAnalyseSQL result = host::SqlAnalyser().analyse(select + u" FROM tableaunomassezlong T", *base.catalog);
    ASSERT_TRUE(result.pclArbre) << os::toUtf8(result.stErreur.sTexte);

    const auto& results = result.pclArbre->stInstruction.tabResultats;
    ASSERT_EQ(results.size(), columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
    {
        const stColonneSQL& column = results[i].stExpression.stColonne;
        EXPECT_EQ(column.sRubrique, columns[i]);
        // The qualifier is spelt T, as the FROM clause declares it, although the columns use t.
        EXPECT_EQ(std::tie(column.sFichier, column.sQualificatif), std::make_tuple(u"TableAuNomAssezLong", u"T"));
    }
}

TEST_F(Analyser, NeverDropsWhatTheTreeCannotShow)
{
    // tabHorsArbre gives, word for word, the parts of a text that the tree cannot hold, so whoever
    // uses the tree can tell that it is not the whole query.
    const std::pair<TextView, TextView> cases[] = {
        {u"WITH t AS (SELECT 1) SELECT Nom FROM Joueur", u"WITH t AS (SELECT 1)"},
        {u"SELECT Nom FROM Joueur ORDER BY Nom NULLS LAST", u"NULLS LAST"},
        {u"SELECT Nom FROM Joueur LIMIT {n}", u"LIMIT {n}"},
        {u"SELECT Nom FROM Joueur LIMIT -1", u"LIMIT -1"},
        {u"SELECT Points FROM Joueur NATURAL JOIN Equipe", u"Joueur NATURAL JOIN Equipe"},
        {u"SELECT Id FROM Joueur RIGHT JOIN Equipe USING (Id)", u"Joueur RIGHT JOIN Equipe USING (Id)"},
        {u"SELECT * FROM Mesure", u"*"},
        {u"SELECT 1 FROM json_each('[]')", u"json_each('[]')"},
        {u"INSERT INTO Equipe (Id) VALUES (7), (8)", u", (8)"},
        {u"INSERT INTO Equipe (Id) SELECT 7", u"SELECT 7"},
        {u"UPDATE OR IGNORE Equipe SET Id = 1", u"OR IGNORE"},
    };
    for (const auto& [text, clause] : cases)
        EXPECT_THAT(analysed(text).tabHorsArbre, ElementsAre(clause)) << os::toUtf8(text);

    // SQLite takes NULL as smaller than any value, so in a descending sort it comes last anyway.
    // NULLS LAST adds nothing here and is not listed, unlike in the ascending sort above.
    EXPECT_THAT(analysed(u"SELECT Points FROM Joueur JOIN Equipe USING (Id) ORDER BY 1 DESC NULLS LAST").tabHorsArbre,
                IsEmpty());
    // Conditions close to a known kind but not the same stay nodes of the kind Autre. Taking LIKE
    // with an ESCAPE for a plain LIKE, for example, would lose the escape.
    for (const TextView condition : {u"Nom LIKE 'a' ESCAPE '!'", u"Nom GLOB 'a'", u"Nom IS 'a'", u"Nom LIKE Licence"})
        EXPECT_EQ(analysed(u"SELECT 1 FROM Joueur WHERE " + Text(condition)).stWhere->eGenre, eNoeudSQL::Autre);
}

TEST_F(Analyser, WarnsOfWhatIsSeldomMeant)
{
    // Three things to warn of: double quotes, which in SQL are for names, around a text; a
    // comparison with NULL by =, which is never true; and an UPDATE without WHERE, for which the
    // whole statement is marked.
    const TextView text = u"UPDATE Joueur SET Nom = \"Zoé\", Points = (Id = NULL)";
    analysed(text);
    std::vector<std::string> places;
    for (const stMessageSQL& warning : result.tabAvertissements)
        places.push_back(marked(text, warning.stEtendue));
    EXPECT_THAT(places, ElementsAre("\"Zoé\"", "Id = NULL", os::toUtf8(text)));
}

TEST_F(Analyser, ListsTheReferencesOfAnExpression)
{
    // The first list has the tables of the query with their aliases, the second the names given to
    // columns: Score stands for Points of j.
    const stContexteExpression context{{{u"Joueur", u"j"}, {u"Equipe", u""}}, {{u"Score", u"j", u"Points"}}};
    const TextView text = u"Score * {Taux} + (SELECT max(Numero) FROM Article WHERE Numero > Equipe.Id) + length(Nom)";
    const auto expression = analyser.analyseExpression(text, *base.catalog, context).pclExpression;
    ASSERT_TRUE(expression);

    std::vector<std::string> references;
    for (const stNoeudSQL& node : expression->tabReferences)
        references.push_back(marked(text, node.stEtendue) + '>' +
                             os::toUtf8(Text(node.stColonne.sQualificatif) + Text(node.stColonne.sRubrique)));
    // The two Numero belong to Article, which the subquery opens itself, so they are not listed.
    // Equipe.Id is written inside the same subquery but comes from outside, and is. Score is given
    // as the column it stands for.
    EXPECT_THAT(references, ElementsAre("Score>jPoints", "{Taux}>", "Equipe.Id>EquipeId", "Nom>jNom"));

    // Titre belongs to neither table of the context, so it is refused. Without a context, the next
    // line may use it together with a column of Equipe.
    EXPECT_FALSE(analyser.analyseExpression(u"Titre", *base.catalog, context).pclExpression);
    EXPECT_EQ(analyser.analyseExpression(u"Titre || Equipe.Nom", *base.catalog).pclExpression->stRacine.eType,
              eQBTYPES::ChaineUnicode);
}

TEST_F(Analyser, AnExpressionTellsAMissingTableFromOneLeftOutOfTheQuery)
{
    const stContexteExpression context{{{u"Joueur", u""}}, {}};
    // A null context stands for the call that is given none, which has no query to speak of but
    // can still say that the database lacks the table.
    const std::tuple<TextView, const stContexteExpression*, const char*> cases[] = {
        {u"Equipe.Nom", &context, "Le fichier <Equipe> ne fait pas partie de la requête."},
        {u"Joueurs.Nom", &context, "La base n'a pas de table « Joueurs »."},
        {u"Joueurs.Nom", nullptr, "La base n'a pas de table « Joueurs »."},
    };
    for (const auto& [text, within, message] : cases)
    {
        const stAnalyseExpression failed = within ? analyser.analyseExpression(text, *base.catalog, *within)
                                                  : analyser.analyseExpression(text, *base.catalog);
        EXPECT_FALSE(failed.pclExpression) << message;
        EXPECT_EQ(os::toUtf8(failed.stErreur.sTexte), message);
    }
}

TEST_F(Analyser, ReadsAndComparesAndOrExpressions)
{
    std::string prefix;
    const auto records = analyser.listeExpression(u"1*(2+ 3)");
    // Writes the records as they come: the operator, then its left side, then its right, with a
    // dot for an absent one. For 1*(2+ 3) that is *, then 1 with two dots, then + with 2 and 3 and
    // two dots each. The dots make the shape certain without parentheses.
    for (const ISqlAnalyse::STOPEXPRESSION& record : records.value())
        prefix += !record.bPresent ? "."
                  : record.nValeur ? std::to_string(*record.nValeur)
                                   : os::toUtf8(analyser.nomFonction(record.eGenre));
    EXPECT_EQ(prefix, "*1..+2..3..");
    // Two values with no operator between them are not an expression, so there is no list.
    EXPECT_FALSE(analyser.listeExpression(u"1 2"));
    // The records 0 to 3 are *, 1 and its two absent sides, so record 4 is the sign before the 2.
    EXPECT_EQ(analyser.listeExpression(u"1 * + 2")->at(4).eGenre, eNoeudSQL::Autre);

    // Parentheses that change nothing, the grouping of a product and the order of the terms of a
    // sum are all ignored.
    EXPECT_TRUE(analyser.expressionsEquivalentes(u"1*(2*3)+((4))", u"4 + 1 * 2 * 3"));
    // Both are worth 5, but they are built differently: it is the structure that is compared, not
    // the result.
    EXPECT_FALSE(analyser.expressionsEquivalentes(u"1*(2+3)", u"1*2+3"));
    // The same digits in the same order, but cut into other numbers.
    EXPECT_FALSE(analyser.expressionsEquivalentes(u"1*23", u"12*3"));
}

}  // namespace
