/*
 * Checks the rebuild of typed SQL into a graphical query. CRetroAnalyseSQL first verifies the text
 * and lists its findings, then applies itself to the query when none of them blocks; the fixture
 * runs the typed and the rebuilt SQL on the same SQLite database and compares rows and column
 * names. The input comes from a file of cases, from awkward column names and from a random
 * generator. The remaining tests cover user choices, parameters, undo, a schema that changes in
 * between, and error positions.
 */
#include "analysis/retro/mini_analyse_sql.h"
#include "analysis/retro/retro_analyse_sql.h"
#include "editor/document/doc_requete.h"
#include "host/sql/components.h"
#include "host/sql/sqlite/database.h"
#include "host/sql/translation/translate.h"
#include "lib/buffer/buffer.h"
#include "model/global_analyse.h"
#include "model/requete.h"
#include "model/services.h"
#include "support/editor/test_editor.h"

#include <gmock/gmock.h>

#include <random>
#include <sstream>

namespace
{

class RetroAnalyse : public testing::Test
{
protected:
    // The added schema is appended to the common one, so a derived fixture can bring its own
    // tables and keep those of base.sql.
    explicit RetroAnalyse(eProduit eProduitHote = eProduit::Bureau, const std::string& sSchemaAjoute = {})
        : editor({.schema = test::readFile(test::sourcePath("tests/host/sql/cases/base.sql")) + sSchemaAjoute,
                  .product = eProduitHote})
    {
    }

    // The query typed on a line of cases gives the findings that follow its arrow; when they let it be rebuilt, its
    // rows and the names of its columns stay, and a second rebuild changes nothing.
    void VerifieCas(const std::string& sLigne);

    TRef<CRequete> pclTapee(TextView sSQL)
    {
        const TRef<CRequete> pclRequete = clCree<CRequete>(nullptr, &editor.project());
        // The result is ignored on purpose: faulty SQL must be typed too, and its defects are then
        // read from the findings.
        pclRequete->bSetCodeSQL(sSQL, piAnalyse);
        return pclRequete;
    }

    // An open query, typed as this SQL in one undoable step.
    CDocRequete& clDocumentTape(TextView sSQL)
    {
        // The query starts as a graphical one and the command then turns it into a typed one, so
        // undoing that step gives a graphical query again.
        editor.run("CreeRequeteSimple(\"Essai\", \"Joueur.Nom\", \"Nom\")");
        CDocRequete& clDocument = editor.active<CDocRequete>();
        clDocument.nExecute<CFoncChangeModeRequete>(sSQL);
        return clDocument;
    }

    // The SQL of the rebuilt query, once the editor has checked it, stored it and read it back. None when refused.
    std::optional<CTString> sReconstruite(TextView sSQL)
    {
        const TRef<CRequete> pclRequete = pclTapee(sSQL);
        CRetroAnalyseSQL clRetro(*pclRequete, piAnalyse);
        // Only a refusal by bVerifie gives nullopt. A failure in a later step is reported as a
        // test failure.
        if (!clRetro.bVerifie(sSQL))
            return std::nullopt;
        EXPECT_TRUE(clRetro.bAppliqueSurRequete(*pclRequete));
        pclRequete->bVerifieFichiers(piAnalyse, {.bSilencieux = true, .bGardeJointures = true});

        CTQBuffer clFlux;
        const TRef<CRequete> pclRelue = clCree<CRequete>(nullptr, &editor.project());
        EXPECT_TRUE(pclRequete->bEcritDansBuffer(clFlux));
        // Reading starts again at the beginning of what has just been written.
        clFlux.SeekLecture(0);
        EXPECT_TRUE(pclRelue->bChargeDepuisBuffer(clFlux));
        pclRelue->bVerifieFichiers(piAnalyse, {.bSilencieux = true, .bGardeJointures = true});
        // The SQL comes from the query read back, not from the one rebuilt, so anything lost in
        // storage shows up in the comparisons of the callers.
        return pclRelue->GenereSQL();
    }

    Text sPourSQLite(TextView sSQL)
    {
        // Values for the parameters that cases may use: SQLite gets complete text, without the
        // editor's braces. The text is then translated into SQLite's dialect.
        const stValeurParametre tabValeurs[] = {{u"a", u"1"}, {u"b", u"o"}, {u"Tri", u"1"}};
        const Text sComplet = host::SqlBuilder().texteAvecValeurs(sSQL, *piAnalyse, tabValeurs).sSQL.value();
        return host::sql::translate(sComplet, editor.analysis()).sqlite;
    }

    // As SQLite names the columns of a SELECT, where the text names them itself, if only "", or where it reads a
    // column under a name that no other column has: none where the diagram names them.
    std::vector<std::optional<Text>> tabNomsDonnes(TextView sSQL)
    {
        CWrapperSQLAnalyse clAnalyse(piAnalyse);
        if (!sSQL.starts_with(u"SELECT") || !clAnalyse.bAnalyse(sSQL))
            return {};
        const std::vector<Text> tabSQLite = clBase.prepare(sPourSQLite(sSQL)).columnNames();
        std::vector<std::optional<Text>> tabNoms(tabSQLite.begin(), tabSQLite.end());
        for (std::size_t i = 0; i < tabNoms.size(); ++i)
        {
            // The addresses are compared to leave out the column itself, so the search must run
            // over tabSQLite and not over a copy.
            const auto bAussi = [&](const Text& sAutre)
            { return &sAutre != &tabSQLite[i] && bMemeNom(sAutre, tabSQLite[i]); };
            // Items and columns are paired by position, so each item must give exactly one column;
            // at() throws when there are fewer items than columns.
            const stResultatSQL& stResultat = clAnalyse.pstGetInstruction()->tabResultats.at(i);
            const bool bColonneSeule = stResultat.stExpression.eGenre == eNoeudSQL::Colonne &&
                                       std::none_of(tabSQLite.begin(), tabSQLite.end(), bAussi);
            // In "SELECT Nom, Nom" neither name counts, as each has a double. An alias always
            // counts, even an empty one, which stays distinct from no name at all.
            if (!stResultat.bAlias && !bColonneSeule)
                tabNoms[i].reset();
        }
        return tabNoms;
    }

    // The rows of a SELECT, sorted unless it sorts them; the tables as a modification leaves them.
    std::vector<host::Row> tabEffet(TextView sSQL)
    {
        std::vector<host::Row> tabLignes;
        const auto Lit = [&](TextView sSQLite)
        {
            // A modification goes through the same loop: it is stepping the cursor that runs it.
            for (host::Cursor clCurseur = clBase.prepare(sSQLite); clCurseur.next();)
                tabLignes.push_back(clCurseur.row());
        };

        // Everything happens in a transaction that is rolled back, so that the typed and the
        // rebuilt statement both start from the same data.
        clBase.execute(u"BEGIN");
        try
        {
            Lit(sPourSQLite(sSQL));
        }
        catch (const host::DatabaseError& stErreur)
        {
            // The error becomes a test failure instead of leaving the function, so the rollback
            // below is still reached.
            ADD_FAILURE() << os::toUtf8(stErreur.message + u'\n' + Text(sSQL));
        }
        // A modification returns no rows worth comparing, so its effect is read from the whole
        // content of the three tables.
        if (!sSQL.starts_with(u"SELECT"))
            for (const TextView sTable : {u"Joueur", u"Equipe", u"[Order]"})
                Lit(u"SELECT * FROM " + Text(sTable));
        clBase.execute(u"ROLLBACK");

        // Without ORDER BY the order of the rows means nothing, and two equivalent queries may
        // differ in it.
        if (sSQL.find(u"ORDER BY") == TextView::npos)
            std::sort(tabLignes.begin(), tabLignes.end());
        return tabLignes;
    }

    // The order of these members matters: the database is opened at the path that the editor
    // gives, so the editor must be built first, and it is destroyed last.
    test::Editor editor;
    TRef<IGlobalAnalyse> piAnalyse = piGetAnalyseRequete(nullptr);
    host::Database clBase{os::fromUtf8(editor.databasePath()), host::Database::Access::ReadWrite};
};

// As sAttendus writes them: with their text only where it does; the second text when there is no first.
std::string sConstats(const CActionRAListe& clActions, const std::string& sAttendus)
{
    std::string sListe;
    for (const CActionRA& clAction : clActions.tabGetActions())
    {
        sListe += ' ' + std::to_string(static_cast<int>(clAction.eGetCode()));
        // The text of a finding is added only if what is expected opens a parenthesis at this very
        // place. With " 17(g h)" expected, the list is " 17" here, so the text follows; with " 17"
        // expected, the bare code is enough.
        if (sAttendus.starts_with(sListe + '('))
            sListe +=
                '(' + os::toUtf8(clAction.sGetTexte1().empty() ? clAction.sGetTexte2() : clAction.sGetTexte1()) + ')';
    }
    return sListe;
}

void RetroAnalyse::VerifieCas(const std::string& sLigne)
{
    SCOPED_TRACE(sLigne);
    // The line must hold an arrow. What follows it keeps its leading blank, as sConstats writes
    // one before each code, and is empty when no finding is expected.
    const std::size_t nFleche = sLigne.find(" =>");
    const Text sSQL = os::fromUtf8(sLigne.substr(0, nFleche));
    const std::string sAttendus = sLigne.substr(nFleche + 3);

    const TRef<CRequete> pclRequete = pclTapee(sSQL);
    CRetroAnalyseSQL clRetro(*pclRequete, piAnalyse);
    clRetro.bVerifie(sSQL);
    EXPECT_EQ(sConstats(clRetro.clGetActions(), sAttendus), sAttendus);
    // Verifying must leave the query alone: it still gives the text as typed.
    EXPECT_EQ(pclRequete->GenereSQL(), sSQL);

    // The rebuild starts again from a fresh query, so the check above has no influence on it.
    if (const std::optional<CTString> sGeneree = sReconstruite(sSQL))
    {
        EXPECT_EQ(tabEffet(*sGeneree), tabEffet(sSQL)) << os::toUtf8(*sGeneree);
        EXPECT_EQ(os::toUtf8(sReconstruite(*sGeneree).value_or(u"refused")), os::toUtf8(*sGeneree));
        const std::vector<std::optional<Text>> tabDonnes = tabNomsDonnes(sSQL);
        std::vector<std::optional<Text>> tabRebatis = tabNomsDonnes(*sGeneree);
        // Columns that the typed SQL leaves unnamed are ignored in the rebuilt one, which is free
        // to name them. The comparison after the loop still fails if the number of columns
        // differs.
        for (std::size_t i = 0; i < std::min(tabDonnes.size(), tabRebatis.size()); ++i)
            if (!tabDonnes[i])
                tabRebatis[i].reset();
        EXPECT_EQ(tabRebatis, tabDonnes) << os::toUtf8(*sGeneree);
    }
}

TEST_F(RetroAnalyse, EachConstructIsRebuiltWithItsMeaningOrNamedInAFinding)
{
    // Empty lines and those that start with # are skipped; each other line is one case.
    std::istringstream clCas(test::readFile(test::sourcePath("tests/analysis/retro/cas.txt")));
    for (std::string sLigne; std::getline(clCas, sLigne);)
        if (!sLigne.empty() && !sLigne.starts_with('#'))
            VerifieCas(sLigne);
}

// Columns whose names SQLite keeps in the result only between quotes, or that the analysis leaves out.
class RetroAnalyseNoms : public RetroAnalyse
{
protected:
    RetroAnalyseNoms()
        : RetroAnalyse(eProduit::Bureau, R"(
            CREATE TABLE Libelle ("g h" TEXT, "Clé" TEXT, "a""b" TEXT, "Select" INTEGER, Formule1 INTEGER, "e]f" TEXT,
                                  "i.j" TEXT);
            INSERT INTO Libelle VALUES ('gh', 'clé', 'ab', 7, 1, 'ef', 'ij'), (NULL, 'x', NULL, 8, 2, NULL, 'y');)")
    {
    }
};

TEST_F(RetroAnalyseNoms, AnUnnamedColumnKeepsItsOwnNameOrTheQueryStaysTyped)
{
    // A column on its own keeps its name without a finding, but the same name twice gives 17,
    // whether it comes from two columns or from a column and an alias. A name with ] or a dot
    // gives 33 when it stands alone, and nothing once an alias replaces it.
    for (const char* pszCas : {
             R"(SELECT "g h" FROM Libelle =>)",
             R"(SELECT Libelle."g h", [Clé], "a""b", `Select` FROM Libelle ORDER BY 4 DESC =>)",
             R"(SELECT "g h" AS "", "Clé" AS "a b", "Select" + 1 FROM Libelle => 17)",
             R"(SELECT "g h", [g h] FROM Libelle => 17(g h))",
             R"(SELECT "Clé", "g h" AS "Clé", "a""b" AS "a b" FROM Libelle => 17(Clé))",
             R"(SELECT "g h" AS "Clé", "Clé" FROM Libelle => 17(Clé))",
             R"(SELECT "e]f", "g h" FROM Libelle => 33(e]f))",
             R"(SELECT Libelle."i.j" FROM Libelle => 33(i.j))",
             R"(SELECT "e]f" AS e, "i.j" || '' AS i FROM Libelle =>)",
             R"(SELECT "Select" + 1, Libelle.Formule1, "Select" + 2 FROM Libelle => 17 17)",
         })
        VerifieCas(pszCas);
}

// Joins of every kind and order, nested conditions, aggregates and limits.
class CGenerateur
{
public:
    Text sRequete()
    {
        // The two lists describe the query being built and are emptied for each one. FROM has to
        // be made first: it fills the list of tables from which the columns are then drawn.
        m_tabTables.clear();
        m_tabJointuresWhere.clear();
        const Text sFrom = nTire(3) == 0 ? sListeJointe() : sArbre(1 + nTire(4));
        // The condition lands at a random place among the equalities of a comma list, before,
        // between or after them, so that joins have to be told from filters wherever they stand.
        if (nTire(4) > 0)
            m_tabJointuresWhere.Insere(sCondition(nTire(4)), nTire(std::ssize(m_tabJointuresWhere) + 1));

        // Kept in a variable because GROUP BY must repeat the very expression that is selected.
        const Text sPremiere = sNombre();
        const bool bGroupee = nTire(3) == 0;
        const bool bLimitee = nTire(3) == 0;
        Text sSQL = os::format(u"SELECT %s%s AS x, %s AS y FROM %s", sUnDe({u"", u"", u"DISTINCT "}), sPremiere,
                               bGroupee ? sAgregat() : sNombre() + sUnDe({u"", u" * 2", u" + 1"}), sFrom);
        if (!m_tabJointuresWhere.empty())
            sSQL += u" WHERE " + m_tabJointuresWhere.sJoint(u" AND ");
        if (bGroupee)
            sSQL += u" GROUP BY " + sPremiere + (nTire(2) ? u" HAVING " + sAgregat() + sComparaison() : u"");
        // Both columns are sort keys, so rows that tie are identical. The order is then fully
        // determined, and a LIMIT keeps the same rows in the typed and the rebuilt form.
        if (bLimitee)
            sSQL += u" ORDER BY y" + sUnDe({u"", u" DESC"}) + u", 1" +
                    sUnDe({u"", u" LIMIT 2", u" LIMIT 1, 3", u" LIMIT 0"});
        return sSQL;
    }

private:
    // Gives 0 to nNombre - 1; nNombre must be greater than 0.
    int nTire(int nNombre) { return static_cast<int>(m_clHasard() % static_cast<unsigned>(nNombre)); }
    // A choice listed twice is twice as likely: {"", "", "DISTINCT "} gives DISTINCT one time in
    // three.
    Text sUnDe(std::initializer_list<TextView> tabChoix) { return Text(tabChoix.begin()[nTire(std::ssize(tabChoix))]); }

    Text sTable()
    {
        // The alias number is the table's index in the list: the first table is t0. sNombre relies
        // on this to go from a number to the columns that the table has.
        m_tabTables.push_back(sUnDe({u"Joueur", u"Joueur", u"Equipe"}));
        return os::format(u"%s t%d", m_tabTables.back(), m_tabTables.size() - 1);
    }

    // Of one of the tables in that range.
    Text sNombre(int nDe = 0, int nAvant = 0)
    {
        // The range includes nDe and excludes nAvant, and 0 for nAvant means up to the last table
        // so far. sNombre(0, 2) takes t0 or t1.
        const int nTable = nDe + nTire((nAvant > 0 ? nAvant : std::ssize(m_tabTables)) - nDe);
        return os::format(u"t%d.%s", nTable,
                          m_tabTables[nTable] == u"Equipe" ? u"Id" : sUnDe({u"Id", u"Equipe", u"Points"}));
    }

    Text sEgalite(const Text& sA, const Text& sB) { return nTire(2) ? sA + u" = " + sB : sB + u" = " + sA; }

    Text sArbre(int nTables)
    {
        if (nTables == 1)
            return sTable();
        // The tables of this subtree are numbered from here: the left part takes the first
        // nAGauche numbers, the right part the rest. The left text must therefore be made before
        // the right one.
        const int nDebut = std::ssize(m_tabTables);
        const int nAGauche = 1 + nTire(nTables - 1);
        const Text sGauche = sArbre(nAGauche);
        // A right side of several tables needs its parentheses, or its joins would be read as
        // following the left side in a chain.
        const Text sDroite = nTables - nAGauche > 1 ? u'(' + sArbre(nTables - nAGauche) + u')' : sTable();
        if (nTire(8) == 0)
            return sGauche + u" CROSS JOIN " + sDroite;
        // The equality takes one column from each side. With nDebut 0 and two of three tables on
        // the left, it links t0 or t1 to t2. The second range can be left open because the right
        // side's tables are the last ones added.
        return os::format(u"%s %sJOIN %s ON %s", sGauche, sUnDe({u"", u"", u"LEFT ", u"RIGHT ", u"FULL "}), sDroite,
                          sEgalite(sNombre(nDebut, nDebut + nAGauche), sNombre(nDebut + nAGauche)));
    }

    Text sListeJointe()
    {
        Text sListe = sTable();
        // Two to four tables. Each new one is linked to an earlier one five times in six;
        // otherwise the list keeps a plain product.
        for (int nSuivante = 1, nTables = 2 + nTire(3); nSuivante < nTables; ++nSuivante)
        {
            sListe += u", " + sTable();
            // At this point the new table is the last in the list, so sNombre(nSuivante) can only
            // choose that one. The outer join mark, put one time in three, is thus on the new
            // table, on either side of the equality.
            if (nTire(6) > 0)
                m_tabJointuresWhere.push_back(
                    sEgalite(sNombre(0, nSuivante), sNombre(nSuivante) + sUnDe({u"", u"", u"(+)"})));
        }
        return sListe;
    }

    Text sComparaison()
    {
        return sUnDe({u" = 1", u" <> 2", u" < 3", u" >= 10", u" <= 20", u" > 1", u" IS NULL", u" IS NOT NULL",
                      u" IN (1, 20)", u" NOT IN (2, 10)", u" BETWEEN 2 AND 10", u" NOT BETWEEN 2 AND 3", u" LIKE '2%'",
                      u" = '1'"});
    }

    Text sCondition(int nProfondeur)
    {
        if (nProfondeur == 0)
            return sUnDe({u"", u"", u"NOT "}) + sNombre() + sComparaison();
        // The right branch goes down by exactly one level and the left one by at least one, so the
        // recursion ends and the nesting is exactly nProfondeur deep.
        return u'(' + sCondition(nTire(nProfondeur)) + sUnDe({u" AND ", u" OR "}) + sCondition(nProfondeur - 1) + u')';
    }

    Text sAgregat()
    {
        const Text sFonction = sUnDe({u"sum(", u"avg(", u"min(", u"max(", u"count(", u"count(DISTINCT ", u""});
        // The empty choice stands for count(*), the one aggregate here without a column.
        return sFonction.empty() ? u"count(*)" : sFonction + sNombre() + u')';
    }

    // The generator keeps its default seed, so a failing query comes back on the next run.
    std::mt19937 m_clHasard;
    CTStringArray m_tabTables;
    CTStringArray m_tabJointuresWhere;
};

TEST_F(RetroAnalyse, NoRandomQueryChangesItsRows)
{
    constexpr int nNbRequetes = 10'000;
    CGenerateur clGenerateur;
    int nReconstruites = 0;
    // Stops at the first failure instead of repeating it for thousands of queries.
    for (int i = 0; i < nNbRequetes && !HasFailure(); ++i)
    {
        const Text sSQL = clGenerateur.sRequete();
        SCOPED_TRACE(os::toUtf8(sSQL));
        if (const std::optional<CTString> sGeneree = sReconstruite(sSQL))
        {
            // The second rebuild is checked on one query in ten, to save time; the rows are
            // compared for each rebuilt one.
            if (++nReconstruites % 10 == 0)
            {
                EXPECT_EQ(os::toUtf8(sReconstruite(*sGeneree).value_or(u"refused")), os::toUtf8(*sGeneree));
            }
            EXPECT_EQ(tabEffet(*sGeneree), tabEffet(sSQL)) << os::toUtf8(*sGeneree);
        }
    }
    // More than 9,000 of the 10,000 must be rebuilt, otherwise a check that refused nearly
    // everything would pass without comparing much.
    EXPECT_GT(nReconstruites, nNbRequetes * 9 / 10);
}

// Without the editor's own words, the rebuilt SQL is SQLite's: every name that SQLite reads as a keyword is quoted.
TEST_F(RetroAnalyse, TheRebuiltSQLRunsInSQLiteAsShown)
{
    // The text goes to SQLite as it stands, without the parameter values and translation of
    // sPourSQLite, which could hide a name that lacks its quotes.
    const auto tabLignes = [&](TextView sSQL)
    {
        std::vector<host::Row> tabResultat;
        for (host::Cursor clCurseur = clBase.prepare(sSQL); clCurseur.next();)
            tabResultat.push_back(clCurseur.row());
        return tabResultat;
    };
    for (const TextView sSQL : {
             u"SELECT Nom AS \"order\", Id AS [group] FROM Joueur ORDER BY \"order\"",
             u"SELECT \"Group\" AS \"Key\", \"Desc\" AS \"Index\" FROM \"Order\" ORDER BY \"Key\" DESC",
             u"SELECT Nom AS Match, Points AS \"Replace\", Id AS \"Values\" FROM Joueur WHERE Points > 1",
         })
    {
        SCOPED_TRACE(os::toUtf8(sSQL));
        const std::optional<CTString> sGeneree = sReconstruite(sSQL);
        ASSERT_TRUE(sGeneree);
        try
        {
            EXPECT_EQ(tabLignes(*sGeneree), tabLignes(sSQL)) << os::toUtf8(*sGeneree);
        }
        catch (const host::DatabaseError& stErreur)
        {
            ADD_FAILURE() << os::toUtf8(stErreur.message + u'\n' + *sGeneree);
        }
    }
}

TEST_F(RetroAnalyse, AConditionBearsOnTheResultItemUnlessTheUserSaysOtherwise)
{
    const TextView sSQL = u"SELECT Nom AS n FROM Joueur WHERE Nom = 'a' OR Id = 1 OR Nom = 'b'";
    const TRef<CRequete> pclRequete = pclTapee(sSQL);
    CRetroAnalyseSQL clRetro(*pclRequete, piAnalyse);
    ASSERT_TRUE(clRetro.bVerifie(sSQL));
    // The option must be chosen between the check, which creates the findings, and the build,
    // which reads the choices. Only the two conditions on Nom raise one, so finding 1 belongs to
    // the third condition, Nom = 'b'.
    clRetro.clGetActions().pclGetAction(1)->SetOption(eOptionRA::UtiliserRubrique);
    ASSERT_TRUE(clRetro.bAppliqueSurRequete(*pclRequete));

    // Leaves count all three conditions. The first, left at its default, shares the result item
    // itself; the third, at index 2, has a column of the analysis instead.
    EXPECT_EQ(pclRequete->pclGetFeuille(0, eTypeCondition::Where)->pclGetRubrique(),
              pclRequete->pclGetRubriqueResultat(0));
    EXPECT_EQ(pclRequete->pclGetFeuille(2, eTypeCondition::Where)->pclGetRubrique()->nGetType(),
              eGenreRubrique::Analyse);
}

TEST_F(RetroAnalyse, ParametersKeepTheirOrderCommentsAndValuesAndAreNumbered)
{
    const TextView sSQL = u"SELECT Id AS i FROM Joueur WHERE Points > {Min} AND Nom = {Qui}";
    const TRef<CRequete> pclRequete = pclTapee(sSQL);
    CParam* pclQui = pclRequete->pclChercheParametre(u"Qui");
    pclQui->SetCommentaire(u"le nom");
    pclQui->SetValeur(u"Ana");
    // Qui moves ahead of Min although the text names it second. The rebuild must keep this order,
    // and Min, now at index 1, is written {Min#1}.
    pclRequete->DeplaceParametre(pclQui, 0);

    CRetroAnalyseSQL clRetro(*pclRequete, piAnalyse);
    ASSERT_TRUE(clRetro.bVerifie(sSQL) && clRetro.bAppliqueSurRequete(*pclRequete));
    EXPECT_EQ(pclRequete->pclGetParametre(0)->GetCommentaire(), u"le nom");
    EXPECT_EQ(pclRequete->pclGetParametre(0)->sGetValeur(), u"Ana");
    EXPECT_THAT(os::toUtf8(pclRequete->GenereSQL({.bParametresNumerotes = true})), testing::HasSubstr("{Min#1}"));
}

TEST_F(RetroAnalyse, UndoGivesBackTheTypedQueryAndRedoTheRebuiltOne)
{
    const TextView sSQL = u"SELECT Nom AS n FROM Joueur WHERE Points > 1 ORDER BY n DESC";
    CDocRequete& clDocument = clDocumentTape(sSQL);
    CRequete& clRequete = clDocument.clGetRequete();

    CRetroAnalyseSQL clRetro(clRequete, clDocument.piGetAnalyse());
    ASSERT_TRUE(clRetro.bVerifie(sSQL));
    ASSERT_EQ(clDocument.nExecute<CFoncRetroAnalyseRequete>(clRetro), eExecution::Faite);
    const CTString sReconstruite = clRequete.GenereSQL();

    ASSERT_TRUE(clDocument.bUndo());
    // One undo takes back the whole rebuild: both the typed mode and the exact text return.
    EXPECT_EQ(std::tuple(clRequete.eGetModeEdition(), clRequete.sGetCodeSQL()),
              std::tuple(eModeEdition::SQLAnalyse, CTString(sSQL)));
    ASSERT_TRUE(clDocument.bRedo());
    EXPECT_TRUE(clRequete.bEstGraphique());
    EXPECT_EQ(clRequete.GenereSQL(), sReconstruite);
}

// The schema may change between the check and the build: the failed command leaves no step behind.
TEST_F(RetroAnalyse, ABuildThatFailsLeavesTheQueryAsTyped)
{
    const TextView sSQL = u"SELECT Nom AS n, Points + 1 AS p FROM Joueur WHERE Points > 1";
    CDocRequete& clDocument = clDocumentTape(sSQL);
    CRequete& clRequete = clDocument.clGetRequete();

    CRetroAnalyseSQL clRetro(clRequete, clDocument.piGetAnalyse());
    ASSERT_TRUE(clRetro.bVerifie(sSQL));
    // The table disappears after a successful check, so the failure can only come from the build.
    editor.sqlite("ALTER TABLE Joueur RENAME TO Joueurs");
    editor.project().reloadCatalog();

    EXPECT_NE(clDocument.nExecute<CFoncRetroAnalyseRequete>(clRetro), eExecution::Faite);
    EXPECT_EQ(std::tuple(clRequete.eGetModeEdition(), clRequete.sGetCodeSQL(), clRequete.nGetNbFichiersSource()),
              std::tuple(eModeEdition::SQLAnalyse, CTString(sSQL), 1));
    // This undo takes back the typing done by clDocumentTape, hence the graphical query. A step
    // left by the failed command would have been undone in its place, and the query would still be
    // typed.
    ASSERT_TRUE(clDocument.bUndo());
    EXPECT_TRUE(clRequete.bEstGraphique());
}

// A file given its own name as alias, in another case, has no alias.
TEST_F(RetroAnalyse, AFileNamedAfterItselfHasNoAlias)
{
    // Three spellings of one name: the alias, the file and the prefix in WHERE. All come out as
    // Joueur, the spelling of the analysis.
    const TextView sSQL = u"SELECT joueur.Nom AS n FROM Joueur joueur WHERE JOUEUR.Points > 1";
    const TRef<CRequete> pclRequete = pclTapee(sSQL);
    CRetroAnalyseSQL clRetro(*pclRequete, piAnalyse);
    ASSERT_TRUE(clRetro.bVerifie(sSQL) && clRetro.bAppliqueSurRequete(*pclRequete));
    ASSERT_EQ(pclRequete->nGetNbFichiersSource(), 1);
    EXPECT_EQ(pclRequete->pclGetFichierSource(0)->sGetAlias(), u"");
    EXPECT_THAT(os::toUtf8(pclRequete->GenereSQL()),
                testing::HasSubstr("FROM \r\n\tJoueur\r\nWHERE \r\n\tJoueur.Points"));
}

struct RetroAnalyseRapports : RetroAnalyse
{
    RetroAnalyseRapports() : RetroAnalyse(eProduit::Rapports) {}
};

TEST_F(RetroAnalyseRapports, OnlyRebuildsSelections)
{
    EXPECT_TRUE(sReconstruite(u"SELECT Nom FROM Joueur"));
    // The same fixture with the other product rebuilds cases that delete; here the check refuses
    // and nothing is returned.
    EXPECT_FALSE(sReconstruite(u"DELETE FROM Joueur"));

    const TextView sSQL = u"UPDATE Joueur SET Points = 1";
    CRetroAnalyseSQL clRetro(*pclTapee(sSQL), piAnalyse);
    clRetro.bVerifie(sSQL);
    EXPECT_EQ(sConstats(clRetro.clGetActions(), ""), " 1");
}

TEST_F(RetroAnalyse, MessagesArePlacedByLineAndColumnEvenAfterAFailure)
{
    CMiniAnalyseSQL clAnalyse;
    EXPECT_FALSE(clAnalyse.bAnalyse(u"\r\nSELECT \"x\",\r\n     Age FROM Joueur", piAnalyse));
    EXPECT_EQ(clAnalyse.stGetErreur().stPosition, (stPositionSQL{5, 2, 7, 2}));
    EXPECT_EQ(clAnalyse.tabGetAvertissements().at(0).stPosition, (stPositionSQL{7, 1, 9, 1}));
}

}  // namespace
