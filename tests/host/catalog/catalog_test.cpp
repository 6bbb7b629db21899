/*
 * Checks what the catalog makes of a SQLite database: the types and keys of columns, the links
 * between tables, the warnings, the errors and the reading of data by pages. Each test starts from
 * a small database, made from its own SQL or from the default one of test::SqlBase, and questions
 * it through the catalog. The catalog answers from the schema it last read, so a change made
 * through base.database shows up only after a reload.
 */
#include "contract/contexte_base.h"
#include "support/sql/sql_base.h"

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using testing::HasSubstr;

TEST(Catalog, GivesColumnsTheirTypesAndKeys)
{
    test::SqlBase base("CREATE TABLE T (Id INTEGER PRIMARY KEY, Code VARCHAR(8) UNIQUE, Prix NUMERIC(10,2), Jour DATE, "
                       "Quand TIMESTAMP, Point POINT, Photo BLOB, Libre, Double AS (Id * 2));"
                       "CREATE INDEX ParJour ON T (Jour); CREATE UNIQUE INDEX Partiel ON T (Quand) WHERE Id > 0;"
                       "CREATE UNIQUE INDEX Paire ON T (Prix, Point); CREATE INDEX Calcul ON T (Libre + 1)");
    using enum eQBTYPES;
    // Several rows hold an edge case. POINT is an integer because SQLite looks for INT inside the
    // type name. Quand has a unique index, but a partial one, so duplicates remain possible where
    // Id is not above 0. Prix and Point are unique only as a pair, which makes neither a key
    // alone. The names id and CODE also check that case is ignored.
    const std::tuple<TextView, eQBTYPES, eGenreCle> expected[] = {
        {u"id", IdAuto8, eGenreCle::Primaire},          {u"CODE", ChaineUnicode, eGenreCle::Unique},
        {u"Prix", Decimal, eGenreCle::Aucune},          {u"Jour", Date8, eGenreCle::AvecDoublons},
        {u"Quand", DateHeure, eGenreCle::AvecDoublons}, {u"Point", Entier8, eGenreCle::Aucune},
        {u"Photo", MemoBinaire, eGenreCle::Aucune},     {u"Libre", Inconnu, eGenreCle::Aucune},
        {u"Double", Inconnu, eGenreCle::Aucune}};

    const TRef<IFichierGenerique> table = base.catalog->piGetFichierParNom(u"t");
    for (const auto& [name, type, key] : expected)
        EXPECT_EQ(std::pair(table->piGetRubrique(name)->nGetType(), table->piGetRubrique(name)->eGetGenreCle()),
                  std::pair(type, key))
            << os::toUtf8(name);
    EXPECT_EQ(table->piGetRubrique(u"Code")->nGetTaille(), 8);
    EXPECT_EQ(table->piGetRubrique(u"Prix")->nGetDecimales(), 2);
    // Six things could count as keys: Id, Code, ParJour, Partiel, Paire and Calcul. Five are
    // expected, so one of them, such as the index on an expression, has to be left out.
    EXPECT_EQ(table->tabCles().size(), 5u);
}

TEST(Catalog, MakesLinksOfForeignKeysOfOneColumnOnly)
{
    // Only two of the four foreign keys can become links: Perdu points to a table that does not
    // exist, and the last one spans two columns. Plusieurs names no column, so it refers to the
    // primary key of P.
    test::SqlBase base(
        "CREATE TABLE P (Id INTEGER PRIMARY KEY, A, B, UNIQUE (A, B));"
        "CREATE TABLE E (Plusieurs NOT NULL REFERENCES p, Un UNIQUE REFERENCES P (id), Perdu REFERENCES Absente,"
        "A, B, FOREIGN KEY (A, B) REFERENCES P (A, B))");
    std::vector<Text> links;
    for (const stLiaison* link : base.catalog->tabLiaisonsDuFichier(u"p"))
        links.push_back(os::format(u"%s.%s %d-%d %s", link->stPremiere.sFichier, link->stPremiere.sRubrique,
                                   link->stPremiere.eCard, link->stSeconde.eCard, link->stSeconde.sRubrique));
    // The column shows as Id although Un refers to it as id. Plusieurs, required and repeatable,
    // gives 2-1; Un, optional and unique, gives 0-0.
    EXPECT_THAT(links, ElementsAre(u"P.Id 2-1 Plusieurs", u"P.Id 0-0 Un"));
    EXPECT_EQ(base.catalog->nGetNbLiaisons(), 2);
}

TEST(Catalog, LeavesOutWhatItCannotShowAndSaysSo)
{
    test::SqlBase base;
    // SQLite accepts a view on a missing table and fails only when the view is used. The reload
    // must therefore succeed, leaving Cassee out of the names.
    base.database.execute(u"CREATE VIEW Cassee AS SELECT * FROM Disparue");
    ASSERT_EQ(base.catalog->reload(), std::nullopt);

    std::vector<Text> names;
    for (int i = 0; i < base.catalog->nGetNbFichier(); ++i)
        names.emplace_back(base.catalog->piGetFichier(i)->pszGetNom());
    EXPECT_THAT(names, ElementsAre(u"Article", u"Equipe", u"Joueur", u"Mesure", u"Order", u"Recherche", u"Surnom"));
    EXPECT_EQ(base.catalog->schema()->warnings().size(), 3u);
    EXPECT_EQ(base.catalog->piGetFichierParNom(u"Article")->pclGetIndexFullText(u"Titre\tCorps")->sNom, u"Recherche");
}

TEST(Catalog, AnItemOutlivesTheSchemaThatItCameFrom)
{
    test::SqlBase base;
    // The item is held by its own reference, so it must still answer after the reload has replaced
    // the schema and its table is gone.
    const TRef<IRubriqueGenerique> item = base.catalog->piGetFichierParNom(u"Equipe")->piGetRubrique(u"Nom");
    EXPECT_FALSE(base.catalog->isStale());
    base.database.execute(u"DROP TABLE Equipe");
    EXPECT_TRUE(base.catalog->isStale());

    base.catalog->reload();
    EXPECT_FALSE(base.catalog->bExisteFichier(u"Equipe"));
    EXPECT_EQ(item->pszGetNom(), u"Nom");
}

TEST(Catalog, SaysWhyADatabaseCannotBeRead)
{
    test::SqlBase base;
    const auto error = [&](const char* name)
    { return os::toUtf8(host::Catalog::open(os::fromUtf8(base.folder.file(name))).error); };
    test::writeFile(base.folder.file("lettre.txt"), std::string(2000, 'x'));
    EXPECT_THAT(error("lettre.txt"), HasSubstr("n'est pas une base de données"));
    EXPECT_THAT(error("absente.db"), HasSubstr("introuvable"));

    // The exclusive transaction keeps the catalog from reading. The reload returns its error as
    // text, where no value means success, and the tables read earlier stay available.
    base.database.execute(u"BEGIN EXCLUSIVE");
    EXPECT_THAT(os::toUtf8(base.catalog->reload().value()), HasSubstr("verrouillée"));
    EXPECT_TRUE(base.catalog->bExisteFichier(u"Equipe"));
}

TEST(Catalog, ReadsTheDataAPageAtATime)
{
    test::SqlBase base;
    // The description is kept in a variable because data is a plain reference obtained through it.
    const TRef<IDescriptionAnalyse> description = base.catalog->piGetDescriptionAnalyse(false);
    IContexteBase& data = *description->contexteBase();
    const auto page = [&data](eSensLecture way)
    {
        Text values;
        for (const auto& row : data.lit(u"liste", way, 2).tabLignes)
            values += row.front().value_or(u"NULL") + u' ';
        return os::toUtf8(values);
    };

    ASSERT_TRUE(data.declareAlias(u"liste", u"Equipe", u"Nom", false));
    // No team is called B, so the position falls on the next name, Bisons. Reading with Courant
    // does not move past it, which is why Suivant then gives the same two rows.
    data.positionne(u"liste", u"B");
    EXPECT_EQ(page(eSensLecture::Courant), "Bisons Castors ");
    EXPECT_EQ(page(eSensLecture::Suivant), "Bisons Castors ");
    // Precedent gives the two rows before Castors, the last one read, and still in ascending
    // order. Suivant goes on after Bisons and finds a single row, a short page.
    EXPECT_EQ(page(eSensLecture::Precedent), "Aigles Bisons ");
    EXPECT_EQ(page(eSensLecture::Suivant), "Castors ");
    EXPECT_EQ(page(eSensLecture::Dernier), "Bisons Castors ");

    // The alias is declared again and now stands for a query. SQLite sorts NULL first, and the
    // date comes back as eight digits without separators.
    ASSERT_TRUE(data.declareRequete(u"liste", u"SELECT DISTINCT Creation FROM Equipe ORDER BY 1"));
    EXPECT_EQ(page(eSensLecture::Premier), "NULL 19980315 ");
    EXPECT_FALSE(data.declareRequete(u"liste", u"DELETE FROM Equipe"));
    EXPECT_EQ(data.nombreEnregistrements(u"Joueur", 3), 3);
}

}  // namespace
