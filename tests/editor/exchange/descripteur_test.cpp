/*
 * Pins down the calls, and their order, that a query makes on a builder while it describes itself.
 * The recorder implements the builder interface and adds one word for each noted call to a single
 * string; the fixture parses SQL text, runs the description on a fresh recorder and returns that
 * string. Most checks compare the whole string, so a call that is missing, added or moved makes
 * them fail. The version and the acceptance of operations, both set before the description starts,
 * change which calls the builder gets.
 */
#include "contract/descripteur.h"
#include "editor/interface/face_requete.h"
#include "support/editor/test_editor.h"

#include <gmock/gmock.h>

namespace
{

// Defines an override that notes its own name and ignores its arguments. It is variadic because a
// parameter list contains commas, and the empty u"" literal joined to #Nom makes the name a UTF-16
// string.
#define NOTE_APPEL(Nom, ...)                                                                                           \
    void Nom(__VA_ARGS__) override                                                                                     \
    {                                                                                                                  \
        Note(u"" #Nom);                                                                                                \
    }

// Writes down the calls that it gets.
struct CEnregistreur : IDescripteurRequete
{
    // The space goes before every word but the first, so the string has no trailing space and can
    // be tested with ends_with("Fin").
    void Note(TextView sAppel) { sAppels += (sAppels.empty() ? "" : " ") + os::toUtf8(sAppel); }

    int nGetVersion() const override { return nVersion; }
    // Must return true for the description to go on. It is not noted, which is why the expected
    // strings begin with the first clause.
    bool bDebut(TextView, TextView) override { return true; }
    // With false, the DELETE test below gets its operands and their spans without any
    // DebutOperation before them.
    bool bAccepteOperation(eNoeudSQL) override { return bAccepte; }
    void Erreur(TextView, TextView) override { Note(u"Erreur"); }
    // Notes the value itself, so the constant 1 appears as a bare "1" in the sequence. A parameter
    // is put in braces to tell it from a constant.
    void Constante(Text&, eConstanteSQL, TextView sValeur) override { Note(sValeur); }
    void Parametre(Text&, TextView sNom, eQBTYPES) override { Note(os::format(u"{%s}", sNom)); }
    void Table(Text&, TextView sNom, TextView sAlias) override { Note(os::format(u"Table(%s,%s)", sNom, sAlias)); }
    // An empty argument leaves nothing between its commas: "(,a,T,)" has an empty first and last
    // name.
    void Colonne(Text&, TextView sA, TextView sB, TextView sC, TextView sD) override
    {
        Note(os::format(u"(%s,%s,%s,%s)", sA, sB, sC, sD));
    }
    void ElementOrderBy(Text&, TextView, bool bDecroissant, int nPosition) override
    {
        // The first number is the descending flag and not the rank: ORDER BY 1 DESC gives
        // "Tri(1,0)".
        Note(os::format(u"Tri(%d,%d)", bDecroissant, nPosition));
    }
    // The calls below are noted by name alone, so a change in their arguments goes unseen by these
    // tests. NOT IN, for instance, reads the same as IN.
    NOTE_APPEL(Fin, TextView)
    NOTE_APPEL(Operande, Text&, eNoeudSQL, TextView, eNoeudSQL)
    NOTE_APPEL(DebutOperation, Text&, eNoeudSQL, TextView, TextView)
    NOTE_APPEL(DetailLike, Text&, const stMotifSQL&, bool)
    NOTE_APPEL(DetailEntre, Text&, bool)
    NOTE_APPEL(DebutColonneCalculee, Text&, TextView)
    NOTE_APPEL(ColonneCalculee, Text&, TextView, TextView)
    NOTE_APPEL(DebutColonneAgregat, Text&, eNoeudSQL, TextView, TextView, bool)
    NOTE_APPEL(ColonneAgregat, Text&, TextView, TextView)
    NOTE_APPEL(DebutListeSelect, Text&, bool)
    NOTE_APPEL(ElementListeSelect, Text&, TextView)
    NOTE_APPEL(DebutFrom, Text&)
    NOTE_APPEL(ElementFrom, Text&, TextView)
    NOTE_APPEL(TableDerivee, Text&, TextView)
    NOTE_APPEL(DebutJointure, Text&, eJointureSQL)
    NOTE_APPEL(CotesJointure, Text&, TextView, bool, TextView, bool)
    NOTE_APPEL(ConditionJointure, Text&, TextView)
    NOTE_APPEL(Where, Text&, TextView)
    NOTE_APPEL(Having, Text&, TextView)
    NOTE_APPEL(DebutGroupBy, Text&)
    NOTE_APPEL(ElementGroupBy, Text&, TextView)
    NOTE_APPEL(DebutOrderBy, Text&)
    NOTE_APPEL(Limite, Text&, const stLimiteSQL&)
    NOTE_APPEL(Select, Text&, TextView, TextView)
    NOTE_APPEL(AjouteWhere, Text&, TextView)
    NOTE_APPEL(AjouteGroupBy, Text&, TextView)
    NOTE_APPEL(AjouteHaving, Text&, TextView)
    NOTE_APPEL(AjouteOrderBy, Text&, TextView)
    NOTE_APPEL(AjouteLimite, Text&, TextView)
    NOTE_APPEL(AjoutePartie, Text&, TextView)
    NOTE_APPEL(Update, Text&, TextView)
    NOTE_APPEL(DebutSet, Text&)
    NOTE_APPEL(Affectation, Text&, TextView, TextView)
    NOTE_APPEL(AjouteSet, Text&, TextView)
    NOTE_APPEL(Insert, Text&, TextView)
    NOTE_APPEL(DebutListeInsert, Text&)
    NOTE_APPEL(ValeurInsert, Text&, TextView, TextView)
    NOTE_APPEL(AjouteListeInsert, Text&, TextView)
    NOTE_APPEL(Delete, Text&, TextView)
    NOTE_APPEL(Etendue, TextView, const stEtendueSQL&)
    NOTE_APPEL(ComparaisonSousRequete, Text&, eModeSousRequete, bool, TextView, eNoeudSQL, TextView)
    NOTE_APPEL(DetailDans, Text&, int, bool)
    NOTE_APPEL(DetailEstNul, Text&, bool)
    NOTE_APPEL(DetailFullText, Text&, bool)
    void AjoutePartieEtMode(Text&, TextView, eModeUnion eMode) override
    {
        // Written by hand because the mode matters: UNION gives 0 and UNION ALL gives 1.
        Note(os::format(u"AjoutePartieEtMode(%d)", static_cast<int>(eMode)));
    }

    int nVersion = 7;
    bool bAccepte = true;
    std::string sAppels;
};

class Descripteur : public testing::Test
{
protected:
    std::string sAppels(TextView sSQL, int nVersion = 7, bool bAccepte = true)
    {
        const TRef<CRequete> pclRequete = clCree<CRequete>();
        // The result is not checked here, since the tests also pass text that is not valid SQL,
        // such as "SELEC", to see what the builder is told about it.
        pclRequete->bSetCodeSQL(sSQL, nullptr);
        CEnregistreur clEnregistreur;
        clEnregistreur.nVersion = nVersion;
        clEnregistreur.bAccepte = bAccepte;
        const bool bDecrite = piCreeIRequete(pclRequete)->DecritRequete(clEnregistreur);
        // The returned value and the last call must agree: Fin ends a successful description, and
        // a failed one returns false without it. Every test checks this rule through the helper.
        EXPECT_EQ(bDecrite, clEnregistreur.sAppels.ends_with("Fin"));
        return clEnregistreur.sAppels;
    }

    // The column names differ from one table to the other, so a bare column has one possible
    // owner: a is resolved to T and c to U.
    test::Editor m_clEditeur{{.schema = "CREATE TABLE T (a INTEGER, b TEXT); CREATE TABLE U (c INTEGER);"}};
};

}  // namespace

TEST_F(Descripteur, UnSelectEstDecritClauseParClause)
{
    // Operands come before the call that closes them: for the IN list, the column, 1 and {p} are
    // each followed by Operande, and DetailDans ends the list. The tables of the join come before
    // its condition. ORDER BY 1 is resolved to the first item of the list, hence the column b with
    // its alias n in front of Tri.
    EXPECT_EQ(
        sAppels(
            u"SELECT X.b AS n, SUM(a) FROM T X LEFT JOIN U ON c IS NULL WHERE a IN (1, {p}) GROUP BY b ORDER BY 1 DESC"),
        "DebutListeSelect (b,n,T,X) ElementListeSelect DebutColonneAgregat (,a,T,) Etendue ColonneAgregat Etendue ElementListeSelect "
        "DebutFrom DebutJointure Table(T,X) Table(U,) CotesJointure "
        "DebutOperation DetailEstNul (,c,U,) Etendue Etendue Operande Etendue ConditionJointure ElementFrom Select "
        "DebutOperation (,a,T,) Etendue Etendue Operande 1 Etendue Operande {p} Etendue Operande DetailDans Where AjouteWhere "
        "DebutGroupBy (b,b,T,T) ElementGroupBy AjouteGroupBy DebutOrderBy (b,n,X,X) Tri(1,0) AjouteOrderBy Fin");
    // The limit comes after Select, once the clauses of the statement have been put together.
    EXPECT_THAT(sAppels(u"SELECT a FROM T LIMIT 3"), testing::EndsWith("Select Limite AjouteLimite Fin"));
}

TEST_F(Descripteur, LesModificationsAussi)
{
    // The target table is sent before the call that names the statement, and a column comes before
    // the value it receives; UPDATE below follows the same order.
    EXPECT_EQ(sAppels(u"INSERT INTO T (a) VALUES (1)"),
              "Table(T,) Insert DebutListeInsert (,a,T,) Etendue Etendue 1 Etendue ValeurInsert AjouteListeInsert Fin");
    EXPECT_EQ(sAppels(u"UPDATE T SET a = 1"),
              "Table(T,) Update DebutSet (,a,T,) Etendue Etendue 1 Etendue Affectation AjouteSet Fin");
    EXPECT_EQ(sAppels(u"DELETE FROM T WHERE 1 = 2", 7, false),
              "Table(T,) Delete 1 Etendue Operande 2 Etendue Operande Etendue Where AjouteWhere Fin");
}

// Builders rely on this order: a column sends its span twice, and IN, BETWEEN and LIKE send none of their own.
TEST_F(Descripteur, LesListesPlagesEtMotifsNEnvoientPasLeurEtendue)
{
    // Each case holds a condition and the part of the sequence that it gives. DetailLike comes
    // right after DebutOperation, before the operands, whereas DetailEntre and DetailDans come
    // after the last one.
    const struct
    {
        TextView sCondition;
        const char* pszAppels;
    } tabCas[] = {
        {u"a BETWEEN 1 AND 2",
         "DebutOperation (,a,T,) Etendue Etendue Operande 1 Etendue Operande 2 Etendue Operande DetailEntre"},
        {u"b LIKE 'x%'", "DebutOperation DetailLike (,b,T,) Etendue Etendue Operande x% Etendue Operande"},
        {u"a NOT IN (1, 2)",
         "DebutOperation (,a,T,) Etendue Etendue Operande 1 Etendue Operande 2 Etendue Operande DetailDans"},
    };
    for (const auto& stCas : tabCas)
    {
        // The frame is the same for each case. No Etendue stands between the condition and Where,
        // unlike in the comparison 1 = 2 of the previous test.
        EXPECT_EQ(sAppels(u"DELETE FROM T WHERE " + Text(stCas.sCondition)),
                  std::string("Table(T,) Delete ") + stCas.pszAppels + " Where AjouteWhere Fin");
    }
}

TEST_F(Descripteur, UnBuilderNeRecoitQueCeQueSaVersionConnait)
{
    // Each part is described as a SELECT of its own, then handed over with the way it is joined.
    const std::string sParties = "DebutListeSelect (a,,T,) ElementListeSelect DebutFrom Table(T,) ElementFrom Select "
                                 "DebutListeSelect (c,,U,) ElementListeSelect DebutFrom Table(U,) ElementFrom Select ";
    // Two parts give a single joining call, made after the second part. From version 6 that call
    // carries the mode; version 5 gets AjoutePartie, which has none.
    EXPECT_EQ(sAppels(u"SELECT a FROM T UNION ALL SELECT c FROM U", 6), sParties + "AjoutePartieEtMode(1) Fin");
    EXPECT_EQ(sAppels(u"SELECT a FROM T UNION SELECT c FROM U", 5), sParties + "AjoutePartie Fin");
    EXPECT_THAT(sAppels(u"SELECT a FROM T UNION SELECT c FROM U", 6),
                testing::EndsWith("Select AjoutePartieEtMode(0) Fin"));
    // Invalid SQL is reported from version 2 on, and version 1 gets no noted call. Neither ends
    // with Fin, so the helper also checks that the description returned false.
    EXPECT_EQ(sAppels(u"SELEC", 2), "Erreur");
    EXPECT_EQ(sAppels(u"SELEC", 1), "");
}
