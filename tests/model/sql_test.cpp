/*
 * Builds queries as model objects and checks them twice over: the SQL text that sSQL returns,
 * compared to the character, and the rows that SQLite gives back through tabLignes or
 * tabLignesTriees. The fixture's helpers (pclSelect, pclRubrique, pclFiltre, pclJointure) assemble
 * a query on the fixture's tables, mainly Client and Achat. Options set with stGetOptions belong
 * to the query and last from one generation to the next, while those passed to sSQL hold for that
 * call. A query used by name, as part of a union or as a subquery, has to go through Enregistre
 * first. A few tests look at names, descriptions or keywords alone.
 */
#include "contract/composants_sql.h"
#include "contract/hote/application.h"
#include "lib/hote.h"
#include "model/conditions/et_ou.h"
#include "model/rubriques/operateurs.h"
#include "model/rubriques/rub_agregat.h"
#include "model/rubriques/rub_calcule.h"
#include "model/rubriques/rub_full_text.h"
#include "model/sql/litteraux.h"
#include "modele_fixture.h"

using testing::HasSubstr;
using SQLDuModele = CTestModele;

namespace
{
// The constant carries text alone, without a type. Whether it ends up quoted is settled when the
// SQL is written: on Age, "30" comes out as 30 while "1 OR 1=1" comes out between quotes.
TRef<CValSel> pclConstante(TextView sTexte)
{
    return clCree<CValeur>(sTexte);
}

// Builds the value of an IN list from several texts. The elements stay separate up to the
// generated SQL, so a comma or a parenthesis inside one of them cannot add an element or end the
// list.
TRef<CValSel> pclListe(std::initializer_list<CTString> tabTextes)
{
    return clCree<CListeValParamIN>(CListeIN(CTStringArray(tabTextes)));
}
}  // namespace

// Runs one filter per operator on the same query shape and checks the text and the rows together:
// a correct text that selects the wrong rows fails, and so does the reverse. Client 3 has no Age
// and client 4 has no Nom, which is why they are absent from the negative operators too: NULL <>
// 30 is not true, so "<> 30" keeps 1 and 4 and leaves out 3.
TEST_F(SQLDuModele, ChaqueOperateurEcritSonTexteEtGardeSesLignes)
{
    using enum eOperateur;
    const struct
    {
        // The column affects the expected text. Quotes are expected around a constant compared to
        // Nom, and none around one compared to Age when it reads as a number, signs and exponents
        // included, as in -1.5e1.
        TextView sRubrique;
        eOperateur eOp;
        TRef<CValSel> pclValeur;
        // Holds what follows the column name and one blank. The blank that ends the IN and IS NULL
        // forms is part of the generated text and has to stay in the expected one.
        std::string sAttendu;
        // Identifiers of the clients kept, as text and in text order, because they are compared
        // with the result of tabLignesTriees.
        Lignes tabAttendues;
    } tabCas[] = {
        {u"Nom", Egal, pclConstante(u"O'Hara"), "= 'O''Hara'", {"3"}},
        {u"Age", Different, pclConstante(u"30"), "<> 30", {"1", "4"}},
        {u"Age", Superieur, pclConstante(u"30"), "> 30", {"4"}},
        {u"Age", SuperieurOuEgal, pclConstante(u"30"), ">= 30", {"2", "4"}},
        {u"Age", Inferieur, pclConstante(u"-1.5e1"), "< -1.5e1", {}},
        {u"Age", InferieurOuEgal, pclConstante(u"30"), "<= 30", {"1", "2"}},
        {u"Age", Entre, pclConstante(u"25"), "BETWEEN 25 AND 35", {"2"}},
        {u"Age", PasEntre, pclConstante(u"25"), "NOT BETWEEN 25 AND 35", {"1", "4"}},
        {u"Nom", CommencePar, pclConstante(u"A"), "LIKE 'A%'", {"1"}},
        {u"Nom", NeCommencePasPar, pclConstante(u"A"), "NOT LIKE 'A%'", {"2", "3"}},
        {u"Nom", FinitPar, pclConstante(u"a"), "LIKE '%a'", {"1", "3"}},
        {u"Nom", NeFinitPasPar, pclConstante(u"a"), "NOT LIKE '%a'", {"2"}},
        {u"Nom", Contient, pclConstante(u"'"), "LIKE '%''%'", {"3"}},
        {u"Age", NeContientPas, pclConstante(u"3"), "NOT LIKE '%3%'", {"1", "4"}},
        {u"Nom", Correspond, pclConstante(u"B_b"), "LIKE 'B_b'", {"2"}},
        {u"Nom", NeCorrespondPas, pclConstante(u"___"), "NOT LIKE '___'", {"3"}},
        {u"Nom", DansListe, pclListe({u"Ana", u"Bob"}), "IN ('Ana', 'Bob') ", {"1", "2"}},
        {u"Age", PasDansListe, pclConstante(u"20"), "NOT IN (20) ", {"2", "4"}},
        {u"Age", EstNull, clCree<CValSelNULL>(), "IS NULL ", {"3"}},
        {u"Nom", PasNull, clCree<CValSelNULL>(), "IS NOT NULL ", {"1", "2", "3"}},
        // No constant is read as more than a value.
        {u"Age", Egal, pclConstante(u"1 OR 1=1"), "= '1 OR 1=1'", {}},
        {u"Age", Egal, pclConstante(u""), "= ''", {}},
        {u"Age", DansListe, pclListe({u"20", u"0) OR (1"}), "IN (20, '0) OR (1') ", {"1"}},
    };

    for (const auto& stCas : tabCas)
    {
        const TRef<CRequete> pclRequete = pclSelect(u"Client", u"ID");
        // The upper bound is passed for Entre and PasEntre and is null for the other operators.
        // With 25 from the case and 35 from here, BETWEEN keeps client 2, whose Age is 30.
        pclFiltre(*pclRequete, pclRubrique(*pclRequete, u"Client", stCas.sRubrique), stCas.eOp, stCas.pclValeur,
                  bOperateurEntre(stCas.eOp) ? pclConstante(u"35") : nullptr);

        EXPECT_EQ(sSQL(*pclRequete), "SELECT \r\n\tClient.ID AS ID\r\nFROM \r\n\tClient\r\nWHERE \r\n\tClient." +
                                         os::toUtf8(stCas.sRubrique) + ' ' + stCas.sAttendu);
        // The expected operator text is added to the failure message, since the table has many
        // cases and the rows alone would not tell which one failed.
        EXPECT_EQ(tabLignesTriees(*pclRequete), stCas.tabAttendues) << stCas.sAttendu;
    }
}

// "Contient 50%" means those three characters: the rows are those that instr() finds, with the case folding of
// ASCII letters that LIKE has.
TEST_F(SQLDuModele, UnTexteCherchePrendSaValeurALaLettre)
{
    // The new names differ by the very characters that LIKE treats as special. Searching for "5_"
    // must find row 6, '5_0', and not row 5, '50%', which an underscore read as a wildcard would
    // also match. Rows 9 and 10 hold the same word in lower and upper case with accents: case
    // folding limited to ASCII leaves them distinct, so "été" finds row 9 alone.
    m_clEditeur.sqlite(R"(INSERT INTO Client (ID, Nom) VALUES (5, '50%'), (6, '5_0'), (7, 'a\b'), (8, 'a\%'),
                          (9, 'l''été'), (10, 'ÉTÉ'), (11, '%_\'), (12, 'x%y'), (13, 'BOB'))");
    using enum eOperateur;
    // How SQLite says it with instr(), for the value ?1.
    const std::pair<eOperateur, std::string> tabOperateurs[] = {
        {Contient, "instr(lower(Nom), lower(?1)) > 0"},
        {NeContientPas, "NOT instr(lower(Nom), lower(?1)) > 0"},
        {CommencePar, "instr(lower(Nom), lower(?1)) = 1"},
        {NeCommencePasPar, "NOT instr(lower(Nom), lower(?1)) = 1"},
        {FinitPar, "substr(lower(Nom), -length(?1)) = lower(?1)"},
        {NeFinitPasPar, "NOT substr(lower(Nom), -length(?1)) = lower(?1)"},
    };
    // Each searched text goes through the six operators. The negative forms matter as much as the
    // others: client 4 has a NULL name, and must be missing from both a search and its opposite.
    for (const TextView sValeur : {u"%", u"_", u"\\", u"0%", u"\\%", u"%_\\", u"5_", u"'", u"été", u"É", u"b"})
        for (const auto& [eOp, sInstr] : tabOperateurs)
        {
            const std::string sCas = os::toUtf8(sValeur) + " / " + sInstr;
            const TRef<CRequete> pclRequete = pclSelect(u"Client", u"ID");
            pclFiltre(*pclRequete, pclRubrique(*pclRequete, u"Client", u"Nom"), eOp, pclConstante(sValeur));

            std::string sLitteral = os::toUtf8(sValeur);
            // Doubles the quotes to make an SQL literal. The step of 2 jumps over the quote found
            // and the one just inserted; a smaller step would find the same quote again and the
            // loop would not end. For the single character ' the text becomes '' and the search
            // resumes at its end.
            for (std::size_t nPlace = 0; (nPlace = sLitteral.find('\'', nPlace)) != std::string::npos; nPlace += 2)
                sLitteral.insert(nPlace, 1, '\'');
            std::string sAttendu = sInstr;
            // Puts the literal in place of ?1, which occurs twice in the FinitPar forms. The
            // search resumes at the start of the inserted literal, so the loop ends because none
            // of the searched texts contains ?1 itself.
            for (std::size_t nPlace = 0; (nPlace = sAttendu.find("?1")) != std::string::npos;)
                sAttendu.replace(nPlace, 2, '\'' + sLitteral + '\'');
            Lignes tabAttendues;
            for (const std::vector<std::string>& tabLigne :
                 m_clEditeur.sqlite("SELECT ID FROM Client WHERE " + sAttendu + " ORDER BY 1"))
                tabAttendues.push_back(tabLigne.at(0));
            // SQLite sorted the identifiers as numbers, whereas tabLignesTriees sorts them as
            // text, where "10" comes before "5". Without this second sort, equal sets of rows
            // would compare as different.
            std::ranges::sort(tabAttendues);
            EXPECT_EQ(tabLignesTriees(*pclRequete), tabAttendues) << sCas;
        }
}

// Checks each join type in both notations, the JOIN clause and the external one written in WHERE,
// and with the condition written in either direction. The four expected row lists are the ones
// that the join type alone implies.
TEST_F(SQLDuModele, LesDeuxNotationsDUneJointureDonnentLesMemesLignes)
{
    using enum eTypeJointure;
    // Pairs of client and purchase that match, and so appear under each of the join types. Client
    // 1 has purchases 10 and 11, client 2 has purchase 12.
    const Lignes tabCommunes = {"1|10", "1|11", "2|12"};
    // Rows that an outer join adds to the common ones. Clients 3 and 4 bought nothing, and
    // purchase 13 has no client. The missing side is NULL and gives an empty text, hence "3|" and
    // "|13".
    const std::pair<eTypeJointure, Lignes> tabCas[] = {
        {Interne, {}}, {ExterneGauche, {"3|", "4|"}}, {ExterneDroite, {"|13"}}, {ExterneComplete, {"3|", "4|", "|13"}}};

    // The case is copied, not bound by reference, because its list of rows is completed in the
    // loop.
    for (auto [eType, tabAttendues] : tabCas)
    {
        // The common rows go in front so that the list is already in text order: digits sort
        // before the vertical bar, which puts "|13" last.
        tabAttendues.insert(tabAttendues.begin(), tabCommunes.begin(), tabCommunes.end());
        for (const bool bConditionInversee : {false, true})
        {
            const TRef<CRequete> pclRequete = pclSelect(u"Client", u"ID");
            pclAffiche(*pclRequete, pclRubrique(*pclRequete, u"Achat", u"ID"), u"Achat");
            const auto pclNoeud = pclJointure(pclRubrique(*pclRequete, u"Client", u"ID"), eType,
                                              pclRubrique(*pclRequete, u"Achat", u"IDClient"));
            // Swaps the two sides of the condition after the join was built. The node keeps Client
            // on its left, so a left join must still keep clients 3 and 4: the side to preserve
            // comes from the node and not from the order in which the equality is written.
            if (bConditionInversee)
            {
                pclNoeud->pclGetCondJointure(0)->SetRubrique(TRef(pclRubrique(*pclRequete, u"Achat", u"IDClient")));
                pclNoeud->pclGetCondJointure(0)->SetRubriqueDroite(TRef(pclRubrique(*pclRequete, u"Client", u"ID")));
            }
            pclRequete->clGetJointures().SetRacine(pclNoeud);

            EXPECT_EQ(tabLignesTriees(*pclRequete), tabAttendues);
            // Same query object, generated again with the other notation. The option remains set
            // on it, which is harmless here as each turn of the inner loop builds a new query.
            pclRequete->stGetOptions().bNotationExterne = true;
            EXPECT_EQ(tabLignesTriees(*pclRequete), tabAttendues);
        }
    }
}

// Puts every main clause in one query to check their order, separators and indentation, then
// generates the same query with the options reversed. It runs the first form as well, so the text
// is also known to give the intended row.
TEST_F(SQLDuModele, UnSelectCompletEstExactSousChaqueOption)
{
    const TRef<CRequete> pclRequete = pclSelect(u"Client", u"Nom");
    CRubAnalyse* pclPrix = pclRubrique(*pclRequete, u"Achat", u"Prix");
    // The alias begins with a digit, so the SQL must write it as [1Total] wherever it is used, in
    // the column list and in ORDER BY.
    CRubAlias* pclTotal = pclAffiche(*pclRequete, clCree<CRubAgregat>(pclPrix, eAgregat::Somme), u"1Total");
    const auto pclNoeud = pclJointure(pclRubrique(*pclRequete, u"Client", u"ID"), eTypeJointure::ExterneGauche,
                                      pclRubrique(*pclRequete, u"Achat", u"IDClient"));
    pclRequete->clGetJointures().SetRacine(pclNoeud);
    CParam* pclMinimum = pclRequete->pclDeclareParametre(u"pMin");
    pclMinimum->SetValeur(u"2");
    // The line break checks that a parameter's comment stays a comment over several lines: the
    // second line must get its own dashes, or "moins" would be read as SQL.
    pclMinimum->SetCommentaire(u"au\nmoins");
    pclFiltre(*pclRequete, pclPrix, eOperateur::Superieur, pclMinimum);
    pclRequete->pclAjouteRubriqueGroupe(pclCreeRubGroupe(pclRequete->pclGetRubriqueResultat(0)));
    // The aggregate applies to the groups, so this condition belongs in HAVING and not beside the
    // one on Prix. It drops a client with a single purchase above the minimum.
    pclRequete->AjouteCondition(pclCreeCondSelGroupe(pclRubrique(*pclRequete, u"Client", u"Nom"), eOperateur::Superieur,
                                                     {eAgregat::Nombre}, pclConstante(u"1")));
    pclRequete->AjouteRubriqueTri(pclCreeRubTri(pclTotal, eSensTri::Decroissant));
    pclRequete->stGetOptions().bDistinct = true;
    // The three values are the mode, the number of rows and the start. A start of 0 is left out of
    // the text, which reads LIMIT 10 and not LIMIT 0, 10.
    pclRequete->stGetOptions().stLignes = {eModeLimite::Limit, 10, 0};

    EXPECT_EQ(sSQL(*pclRequete),
              "SELECT DISTINCT \r\n\tClient.Nom AS Nom,\t\r\n\tSUM(Achat.Prix) AS [1Total]\r\n"
              "FROM \r\n\tClient\r\n\tLEFT OUTER JOIN\r\n\tAchat\r\n\tON Client.ID = Achat.IDClient\r\n"
              "WHERE \r\n\t(\r\n\t-- pMin : au\r\n--        moins\r\nAchat.Prix > {pMin}\r\n)\r\n"
              "GROUP BY \r\n\tClient.Nom\r\nHAVING \r\n\tCOUNT(Client.Nom) > 1\r\n"
              "ORDER BY \r\n\t[1Total] DESC\r\nLIMIT 10 ");
    // Ana's two purchases cost more than 2 and add up to a value that begins with 12. Bob has one
    // purchase, which COUNT > 1 rejects. Clients without a purchase have a NULL price, and NULL >
    // 2 is not true.
    EXPECT_THAT(tabLignes(*pclRequete), testing::ElementsAre(testing::StartsWith("Ana|12")));

    pclRequete->stGetOptions().bNotationExterne = true;
    // With the external notation the join moves into WHERE as an equality marked (+), ahead of the
    // filter. The sort disappears, the parameter gets its number, 0 for the first, and the
    // parameter's comment is gone since nothing on a single line could end it.
    EXPECT_EQ(sSQL(*pclRequete, {.bSansTri = true, .bParametresNumerotes = true, .bUneLigne = true}),
              " SELECT DISTINCT  Client.Nom AS Nom,\t SUM(Achat.Prix) AS [1Total]  FROM  Client,\t Achat "
              " WHERE   Client.ID = Achat.IDClient(+)  AND  ( Achat.Prix > {pMin#0} ) "
              " GROUP BY  Client.Nom  HAVING   COUNT(Client.Nom) > 1 LIMIT 10 ");
}

TEST_F(SQLDuModele, LesLimites)
{
    const TRef<CRequete> pclRequete = pclSelect(u"Client", u"ID");
    // The sort fixes which rows come first and last; without it the expected identifiers would
    // depend on the order in which SQLite reads the table.
    pclRequete->AjouteRubriqueTri(pclCreeRubTri(pclRequete->pclGetRubriqueResultat(0), eSensTri::Croissant));
    const std::tuple<eModeLimite, std::string, Lignes> tabCas[] = {
        {eModeLimite::Top, "SELECT TOP 2 \r\n", {"1", "2"}},
        {eModeLimite::Bottom, "SELECT BOTTOM 2 \r\n", {"3", "4"}},
        {eModeLimite::Limit, "ID ASC\r\nLIMIT 1, 2 ", {"2", "3"}},
    };
    for (const auto& [eMode, sAttendu, tabAttendues] : tabCas)
    {
        // The three modes receive the same count of 2 and start of 1. Limit skips one row and
        // returns clients 2 and 3. Top and Bottom have no place for a start in their text, so they
        // return the first two and the last two clients.
        pclRequete->stGetOptions().stLignes = {eMode, 2, 1};
        EXPECT_THAT(sSQL(*pclRequete), HasSubstr(sAttendu));
        EXPECT_EQ(tabLignesTriees(*pclRequete), tabAttendues);
    }
}

// Combines two alternatives, one in ON and one in WHERE. AND binds tighter than OR, so losing the
// parentheses around either of them would change the rows.
TEST_F(SQLDuModele, UneAlternativeGardeSesParenthesesDansWhereEtDansOn)
{
    const TRef<CRequete> pclRequete = pclSelect(u"Achat", u"ID");
    CRubAnalyse* pclClient = pclRubrique(*pclRequete, u"Client", u"ID");
    const auto pclNoeud =
        pclJointure(pclClient, eTypeJointure::Interne, pclRubrique(*pclRequete, u"Achat", u"IDClient"));
    // Second condition of the same join, Client.ID = Achat.Prix. It is numbered 2 in the
    // expression below, and lets purchase 13, which has no client, join the client whose
    // identifier equals its price.
    pclNoeud->nAjouteCondJointure(
        pclCreeCondJointure(pclClient, eOperateur::Egal, pclRubrique(*pclRequete, u"Achat", u"Prix")));
    // The expression refers to the conditions by their rank starting at 1, so both must have been
    // added to the node before it is analysed.
    pclNoeud->clGetConditions().SetRacine(
        CRetroAnalyseEtOu().pclAnalyse(u"1 ou 2", *pclNoeud, eTypeCondition::Jointure));
    pclRequete->clGetJointures().SetRacine(pclNoeud);
    // The comment hides a condition after a bare carriage return. If that second line left the
    // comment, OR 1=1 would become part of the filter and bring back more purchases than the two
    // expected.
    for (const TextView sPrix : {u"1", u"9"})
        pclFiltre(*pclRequete, pclRubrique(*pclRequete, u"Achat", u"Prix"), eOperateur::Egal, pclConstante(sPrix))
            ->SetCommentaire(u"a\rOR 1=1");
    // Here the plus sign joins the two filters as an alternative. A purchase has one price, so
    // requiring 1 and 9 together would return no row, whereas the test expects two.
    pclRequete->pclGetConditionBase(eTypeCondition::Where)
        ->SetRacine(CRetroAnalyseEtOu().pclAnalyse(u"1 + 2", *pclRequete, eTypeCondition::Where));

    // Purchase 12 costs 9 and joins through its client, 2. Purchase 13 costs 1 and joins client 1
    // through its price. Each half of both alternatives is thus needed by one of the rows.
    EXPECT_EQ(tabLignesTriees(*pclRequete), (Lignes{"12", "13"}));
}

// Follows one row of a table whose name and one column contain a blank: inserted, updated, then
// deleted. The steps run against the same database and depend on each other, so their order cannot
// change.
TEST_F(SQLDuModele, LesModificationsEcriventLeursNomsEntreCrochets)
{
    // Builds the three kinds of query from one recipe. An insertion sets both columns, an update
    // sets the name where Nombre is 3, and a deletion has the filter alone and does not read sNom.
    const auto pclModification = [&](eTypeRequete eType, TextView sNom)
    {
        const TRef<CRequete> pclRequete = pclNouvelle(eType);
        CRubAnalyse* pclNombre = pclRubrique(*pclRequete, u"Mon stock", u"Nombre");
        if (eType != eTypeRequete::Delete)
            pclRequete->AjouteInsertRubrique(
                clCree<CInsertRubrique>(pclRubrique(*pclRequete, u"Mon stock", u"Le nom"), pclConstante(sNom)));
        if (eType == eTypeRequete::Insert)
            pclRequete->AjouteInsertRubrique(clCree<CInsertRubrique>(pclNombre, pclConstante(u"3")));
        else
            pclFiltre(*pclRequete, pclNombre, eOperateur::Egal, pclConstante(u"3"));
        return pclRequete;
    };
    // Runs the query and then reads the table directly, so the check rests on what is stored and
    // not on what the query reports.
    const auto tabApres = [&](CRequete& clRequete)
    {
        test::execute(m_clEditeur, clRequete);
        return m_clEditeur.sqlite("SELECT * FROM \"Mon stock\"");
    };
    // Begins with its own line break. The update's expected text already ends with one, hence the
    // substr(2) there, which drops those two characters.
    const std::string sWhere = "\r\nWHERE \r\n\t[Mon stock].Nombre = 3";

    const TRef<CRequete> pclInsert = pclModification(eTypeRequete::Insert, u"l'eau");
    EXPECT_EQ(
        sSQL(*pclInsert),
        "INSERT INTO [Mon stock]\r\n\t( \r\n\t\t[Le nom],\t\r\n\t\tNombre\r\n\t)\r\nVALUES\r\n\t( \r\n\t\t'l''eau',\t\r\n\t\t3\r\n\t )");
    // One row is expected, which also shows that the table was empty before. The quote doubled in
    // the SQL is stored as a single one.
    EXPECT_EQ(tabApres(*pclInsert), (test::Rows{{"l'eau", "3"}}));

    const TRef<CRequete> pclUpdate = pclModification(eTypeRequete::Update, u"sel");
    EXPECT_EQ(sSQL(*pclUpdate), "UPDATE \r\n\t[Mon stock]\r\nSET\r\n\t[Le nom] = 'sel'\r\n" + sWhere.substr(2));
    // The reading form returns the rows that the modification would touch: the same WHERE after
    // SELECT *, with the SET part gone.
    EXPECT_EQ(sSQL(*pclUpdate, {.bFormeLecture = true}), "SELECT * FROM [Mon stock] " + sWhere);
    EXPECT_EQ(tabApres(*pclUpdate), (test::Rows{{"sel", "3"}}));

    const TRef<CRequete> pclDelete = pclModification(eTypeRequete::Delete, {});
    EXPECT_EQ(sSQL(*pclDelete), "DELETE FROM \r\n\t[Mon stock]" + sWhere);
    EXPECT_EQ(sSQL(*pclDelete, {.bFormeLecture = true}), "SELECT * FROM \r\n\t[Mon stock]" + sWhere);
    EXPECT_EQ(tabApres(*pclDelete), test::Rows{});

    // On one line, every line break and indentation is one blank; a comment is left out with its line.
    pclInsert->pclGetInsertRubrique(1)->pclGetValeur()->SetCommentaire(u"trois");
    // The comments are set after the earlier checks, whose texts have none. This one has two lines
    // and expects dashes before both; otherwise "ou 3" would be read as part of the condition.
    pclDelete->pclGetFeuille(0, eTypeCondition::Where)->SetCommentaire(u"trois\r\nou 3");
    // The same three queries under other options. Note the update in reading form: it keeps the
    // line breaks of its WHERE even when one line is asked for, unlike the deletion.
    const std::tuple<CRequete*, stOptionsSQL, std::string> tabOptions[] = {
        {pclInsert, {.bUneLigne = true}, " INSERT INTO [Mon stock] (  [Le nom],\t Nombre ) VALUES (  'l''eau',\t 3  )"},
        {pclUpdate, {.bUneLigne = true}, " UPDATE  [Mon stock] SET [Le nom] = 'sel'  WHERE   [Mon stock].Nombre = 3"},
        {pclUpdate, {.bFormeLecture = true, .bUneLigne = true}, "SELECT * FROM [Mon stock] " + sWhere},
        {pclDelete, {.bUneLigne = true}, " DELETE FROM  [Mon stock]  WHERE   [Mon stock].Nombre = 3"},
        {pclDelete,
         {.bFormeLecture = true, .bUneLigne = true},
         " SELECT * FROM  [Mon stock]  WHERE   [Mon stock].Nombre = 3"},
        {pclDelete,
         {},
         "DELETE FROM \r\n\t[Mon stock]\r\nWHERE \r\n\t-- trois\r\n\t-- ou 3\r\n\t[Mon stock].Nombre = 3"},
        {pclDelete, {.bSansCommentaire = true}, "DELETE FROM \r\n\t[Mon stock]" + sWhere},
    };
    for (const auto& [pclRequete, stOptions, sAttendu] : tabOptions)
        EXPECT_EQ(sSQL(*pclRequete, stOptions), sAttendu);
}

// Checks how a union assembles saved queries: the sort of a part is dropped, the union's own sort
// comes last, and names that cannot be used are reported instead of stopping the generation.
TEST_F(SQLDuModele, UneUnionSuitSesPartiesEtNommeCellesQuiManquent)
{
    const TRef<CRequete> pclClients = pclSelect(u"Client", u"ID", u"Clients");
    // This sort belongs to the part. It must not show up in the union, whose expected text goes
    // straight from Client to UNION ALL.
    pclClients->AjouteRubriqueTri(pclCreeRubTri(pclClients->pclGetRubriqueResultat(0), eSensTri::Croissant));
    Enregistre(*pclClients);
    const TRef<CRequete> pclAchats = pclSelect(u"Achat", u"ID", u"Achats");
    Enregistre(*pclAchats);

    const TRef<CRequete> pclUnion = pclNouvelle(eTypeRequete::Union, u"Tout");
    pclUnion->pclAjouteFichierSource(u"Clients");
    pclUnion->pclAjouteFichierSource(u"Achats");
    // The union takes its result columns from its parts here. It must come before the sort below,
    // which looks up the column ID in the union itself.
    ASSERT_TRUE(pclUnion->bSynchroniseUnion(nullptr));
    pclUnion->AjouteRubriqueTri(pclCreeRubTri(pclUnion->pclChercheRubriqueResultat(u"ID"), eSensTri::Decroissant));
    const std::string sAttendu = "SELECT \r\n\tClient.ID AS ID\r\nFROM \r\n\tClient\r\n\r\nUNION ALL\r\n\r\n"
                                 "SELECT \r\n\tAchat.ID AS ID\r\nFROM \r\n\tAchat\r\n\r\nORDER BY \r\n\tID DESC";
    EXPECT_EQ(sSQL(*pclUnion), sAttendu);
    // Without duplicates the separator is UNION, with them UNION ALL. The option is put back
    // afterwards because sAttendu is compared once more at the end.
    pclUnion->stGetOptions().bDistinct = true;
    EXPECT_EQ(sSQL(*pclUnion, {.bUneLigne = true}),
              " SELECT  Client.ID AS ID  FROM  Client UNION   SELECT  Achat.ID AS ID  FROM  Achat  ORDER BY  ID DESC");
    pclUnion->stGetOptions().bDistinct = false;

    // The limit of the last part is its own, not that of the whole union.
    pclAchats->stGetOptions().stLignes = {eModeLimite::Limit, 1, 0};
    // Clients gives 1 to 4 and Achats, limited to one row, gives 10. Were the limit applied to the
    // whole union, the descending sort would leave 10 alone. The unsorted reader is used since the
    // order is part of the check.
    EXPECT_EQ(tabLignes(*pclUnion), (Lignes{"10", "4", "3", "2", "1"}));
    pclAchats->stGetOptions().stLignes = {};

    // A union that names itself would include itself without end. It is expected among the missing
    // queries, like Disparue, which was not saved, and the SQL stays that of the two valid parts.
    pclUnion->pclAjouteFichierSource(u"Tout");
    pclUnion->pclAjouteFichierSource(u"Disparue");
    const stTexteSQL stTexte = pclUnion->stGenereSQL();
    EXPECT_EQ(os::toUtf8(stTexte.sSQL), sAttendu);
    EXPECT_EQ(stTexte.tabRequetesManquantes.sJoint(u","), u"Tout,Disparue");
}

// A part keeps its own limit, its own parts and its last comment: SQLite would refuse the text, or read another query.
TEST_F(SQLDuModele, UnePartieDUnionResteElleMeme)
{
    // Saves a query written as SQL text. The option bSansCorrection is set before the text is
    // given, and the tests expect the typed text back as it was. The lambda returns nothing
    // because ASSERT_TRUE requires a function without a result.
    const auto Tapee = [&](TextView sNom, TextView sCode)
    {
        const TRef<CRequete> pclTapee = pclNouvelle(eTypeRequete::Select, sNom);
        pclTapee->stGetOptions().bSansCorrection = true;
        ASSERT_TRUE(pclTapee->bSetCodeSQL(sCode, piGetAnalyseRequete(pclTapee)));
        Enregistre(*pclTapee);
    };
    // Has a sort, a limit and a final comment, each of which needs care inside a union: the first
    // two require parentheses, and the comment requires a line break before the closing one.
    Tapee(u"Premier", u"SELECT ID FROM Client ORDER BY ID LIMIT 1 -- le plus ancien");
    Tapee(u"Dernier", u"SELECT ID FROM Achat -- tous");
    Tapee(u"Acheteurs", u"SELECT IDClient FROM Achat");
    const TRef<CRequete> pclDeux = pclNouvelle(eTypeRequete::Union, u"Deux");
    pclDeux->pclAjouteFichierSource(u"Dernier");
    pclDeux->pclAjouteFichierSource(u"Acheteurs");
    // Only the inner union removes duplicates; the outer one keeps them. The parentheses hold the
    // two rules apart, since SQL groups a chain of unions from left to right.
    pclDeux->stGetOptions().bDistinct = true;
    ASSERT_TRUE(pclDeux->bSynchroniseUnion(nullptr));
    Enregistre(*pclDeux);

    const TRef<CRequete> pclUnion = pclNouvelle(eTypeRequete::Union);
    for (const TextView sPartie : {u"Premier", u"Deux", u"Dernier"})
        pclUnion->pclAjouteFichierSource(sPartie);
    ASSERT_TRUE(pclUnion->bSynchroniseUnion(nullptr));

    EXPECT_EQ(sSQL(*pclUnion),
              "(SELECT ID FROM Client ORDER BY ID LIMIT 1 -- le plus ancien\r\n)\r\n\r\nUNION ALL\r\n\r\n"
              "(SELECT ID FROM Achat -- tous\r\n\r\nUNION \r\n\r\nSELECT IDClient FROM Achat)\r\n\r\nUNION ALL\r\n\r\n"
              "SELECT ID FROM Achat -- tous");
    // Premier gives 1. Deux gives 10 to 13 with 1, 2 and the NULL client of purchase 13, once
    // each. Dernier gives 10 to 13 again. That makes 1 + 7 + 4 = 12 rows. Without the parentheses,
    // the inner UNION would also have merged the two rows worth 1.
    EXPECT_EQ(tabLignesTriees(*pclUnion), (Lignes{"", "1", "1", "10", "10", "11", "11", "12", "12", "13", "13", "2"}));
    // Even on one line, the text keeps the line breaks that follow the typed comments. Replaced by
    // blanks, they would let the comment swallow the parenthesis and the rest of the union.
    EXPECT_EQ(sSQL(*pclUnion, {.bUneLigne = true}),
              "(SELECT ID FROM Client ORDER BY ID LIMIT 1 -- le plus ancien\r\n) UNION ALL "
              "(SELECT ID FROM Achat -- tous\r\n UNION  SELECT IDClient FROM Achat) UNION ALL "
              "SELECT ID FROM Achat -- tous\r\n");
}

// Uses a saved query as the value of a filter and checks that its parameter can be set from the
// outer query.
TEST_F(SQLDuModele, UneSousRequeteApporteSesParametres)
{
    const TRef<CRequete> pclAcheteurs = pclSelect(u"Achat", u"IDClient", u"Acheteurs");
    pclFiltre(*pclAcheteurs, pclRubrique(*pclAcheteurs, u"Achat", u"Prix"), eOperateur::Superieur,
              pclAcheteurs->pclDeclareParametre(u"pPrix"));
    Enregistre(*pclAcheteurs);

    // With a price above 6 the subquery returns buyers 1 and 2. IN keeps these two, a comparison
    // with ALL needs more than 2 and keeps 3 and 4, and one with ANY needs more than 1 and keeps
    // 2, 3 and 4.
    const std::tuple<eOperateur, eGenreValeur, Lignes> tabCas[] = {
        {eOperateur::DansListe, eGenreValeur::RequeteIN, {"1", "2"}},
        {eOperateur::Superieur, eGenreValeur::RequeteALL, {"3", "4"}},
        {eOperateur::Superieur, eGenreValeur::RequeteANY, {"2", "3", "4"}},
    };
    for (const auto& [eOp, eGenre, tabAttendues] : tabCas)
    {
        const TRef<CRequete> pclRequete = pclSelect(u"Client", u"ID");
        pclFiltre(*pclRequete, pclRubrique(*pclRequete, u"Client", u"ID"), eOp, pclCreeValSel(u"Acheteurs", eGenre));
        // Brings the subquery's parameter into the outer query. The call has to come after the
        // filter that refers to Acheteurs and before a value is given, as the outer query declared
        // no parameter of its own.
        pclRequete->SynchroniseParametres();
        ASSERT_EQ(pclRequete->nGetNbParametres(), 1);
        pclRequete->pclGetParametre(0)->SetValeur(u"6");

        EXPECT_THAT(sSQL(*pclRequete, {.bParametresNumerotes = true}),
                    testing::EndsWith("\t\t\t\tAchat.Prix > {pPrix#0}\r\n\t\t) "));
        EXPECT_EQ(tabLignesTriees(*pclRequete), tabAttendues);
    }

    // The query now contains itself, under a name that differs by its case. It must still be
    // recognised and reported as missing, once, instead of being expanded without end.
    pclFiltre(*pclAcheteurs, pclRubrique(*pclAcheteurs, u"Achat", u"ID"), eOperateur::DansListe,
              pclCreeValSel(u"acheteurs", eGenreValeur::RequeteIN));
    EXPECT_EQ(pclAcheteurs->stGenereSQL().tabRequetesManquantes.size(), 1U);
}

// The expressions contain sequences that look like text placeholders or operators. Replacing
// column names must touch neither a literal nor a comment.
TEST_F(SQLDuModele, UnCalculNeRemplaceQueSesPropresMarques)
{
    // For client 1, Ana aged 20: the first case joins Ana, the literal and 20; the second is 20 %
    // 1 + 1 = 1. The third ends with a line break, without which AS C would vanish into the note.
    const std::tuple<TextView, std::string, std::string> tabCas[] = {
        {u"Nom || '%1$1' || Age", "Client.Nom || '%1$1' || Client.Age", "Ana%1$120"},
        {u"Age %1 + ID", "Client.Age % 1 + Client.ID", "1"},
        {u"Age -- note", "Client.Age -- note\r\n", "20"},
    };
    for (const auto& [sExpression, sAttendu, sPremiereLigne] : tabCas)
    {
        const TRef<CRequete> pclRequete = pclNouvelle();
        // The expressions use bare column names. The source has to be known before the analysis so
        // that Nom and Age can be attached to Client.
        pclRequete->pclAjouteFichierSource(u"Client");
        const TRef<CRubCalculeEx> pclCalcul = pclCreeRubCalculeEx(*pclRequete, sExpression, u"C");
        ASSERT_TRUE(pclCalcul) << sAttendu;
        pclAffiche(*pclRequete, pclCalcul, u"C");

        EXPECT_EQ(sSQL(*pclRequete), "SELECT \r\n\t" + sAttendu + " AS C\r\nFROM \r\n\tClient");
        EXPECT_EQ(tabLignes(*pclRequete).at(0), sPremiereLigne);
    }
}

// A calculation compared to a value must act as one operand. Without its parentheses, the first
// case would read ID = 1 OR (ID = 2) = 0 and also keep client 1. CASE ... END delimits itself and
// gets none.
TEST_F(SQLDuModele, UnCalculCompareResteUnSeulOperande)
{
    const std::pair<TextView, std::string> tabCas[] = {
        {u"ID = 1 OR ID = 2", "\t(Client.ID = 1 OR Client.ID = 2) = 0"},
        {u"CASE WHEN ID < 3 THEN 1 ELSE 0 END", "\tCASE WHEN Client.ID < 3 THEN 1 ELSE 0 END = 0"},
    };
    for (const auto& [sExpression, sAttendu] : tabCas)
    {
        const TRef<CRequete> pclRequete = pclSelect(u"Client", u"ID");
        pclFiltre(*pclRequete, pclCreeRubCalculeEx(*pclRequete, sExpression, u"C"), eOperateur::Egal,
                  pclConstante(u"0"));
        EXPECT_THAT(sSQL(*pclRequete), testing::EndsWith(sAttendu));
        EXPECT_EQ(tabLignesTriees(*pclRequete), (Lignes{"3", "4"}));
    }
}

// Compares texts without running them. A date form on the right shortens the left side to the same
// number of characters: 6 for the typed value, 4 for the current year.
TEST_F(SQLDuModele, LesFormesDeDateEtLaRechercheFullText)
{
    const TRef<CRequete> pclRequete = pclSelect(u"Client", u"Nom");
    CRubAnalyse* pclNom = pclRubrique(*pclRequete, u"Client", u"Nom");
    CRubAlias* pclScore =
        pclAffiche(*pclRequete, pclCreeRubFullText(pclNom, {TRef(pclNom)}, pclConstante(u"l'eau"), true), u"Score");
    // Filters on the result column, so WHERE names the alias Score and does not repeat the MATCH
    // expression.
    pclFiltre(*pclRequete, pclScore, eOperateur::Superieur, pclConstante(u"0"));
    // The typed form is recognised as a date despite its blanks and written back with them, while
    // the column beside it is wrapped in LEFT with the length read from it.
    pclFiltre(*pclRequete, pclNom, eOperateur::Egal, pclCreeValeur(u"left( sysdate , 6 )"));
    pclRequete->AjouteCondition(
        pclCreeCondSelGroupe(pclNom, eOperateur::Egal, {eAgregat::Maximum}, pclCreeValeur(eFormeDate::AnneeEnCours)));

    EXPECT_EQ(
        sSQL(*pclRequete, {.bUneLigne = true}),
        " SELECT  Client.Nom AS Nom,\t MATCH(Client.Nom) AGAINST ALL('l''eau') AS Score  FROM  Client "
        " WHERE   Score > 0 AND\tLEFT(Client.Nom,6) = left( sysdate , 6 )  HAVING   LEFT(MAX(Client.Nom),4) = LEFT(SYSDATE,4)");
    // The description comes from the same condition as the HAVING text: the wrapping in LEFT is
    // not mentioned, and the date form is put into words.
    EXPECT_EQ(os::toUtf8(pclRequete->pclGetConditionBase(eTypeCondition::Having)->GetDescription(pclRequete)),
              "le maximum de Client.Nom est égal à l'année en cours");
}

// COUNT(*) counts the query's rows, and says so in French.
TEST(Agregats, LeNombreDeLignesSeDitEnFrancais)
{
    EXPECT_EQ(os::toUtf8(pclCreeRubAgregatCount()->GetDescription(nullptr, 0, 0)),
              "le nombre de résultats de la requête");
}

// Covers names that contain the delimiters themselves. A closing bracket would end a bracketed
// name early, so such a name goes between double quotes.
TEST_F(SQLDuModele, AucunNomNeSortDeSesCrochets)
{
    const TRef<CRequete> pclRequete = pclNouvelle();
    pclAffiche(*pclRequete, pclCreeRubAnalyseNom(u"a] b", u"c;d", u"e[1] --"), u"[x] FROM y --]");
    // An index at the end, as in Ventes[2], is an element of an array column and stays bare,
    // whereas e[1] -- has text after the index and is quoted whole. Brackets around an alias count
    // as part of its name.
    pclAffiche(*pclRequete, pclCreeRubAnalyseNom(u"a] b", u"c;d", u"Ventes[2]"), u"[déjà fait]");

    EXPECT_EQ(sSQL(*pclRequete),
              "SELECT \r\n\t[c;d].\"e[1] --\" AS \"[x] FROM y --]\",\t\r\n\t[c;d].Ventes[2] AS \"[déjà fait]\"\r\nFROM "
              "\r\n\t\"a] b\" [c;d]");

    // SQLite would read "#" as the start of a variable and "%" as an operator.
    const std::pair<TextView, std::string> tabFichiers[] = {
        {u"Stock#2", "[Stock#2]"}, {u"%x", "[%x]"}, {u"2024", "[2024]"}, {u"Ligne_2", "Ligne_2"}};
    for (const auto& [sNom, sAttendu] : tabFichiers)
        EXPECT_EQ(os::toUtf8(pclCreeFicSrc(sNom)->GetSQL()), sAttendu);
}

// Uses keywords as table, alias, column and result names at once, in every clause the query has.
// The rows prove that SQLite accepts the text; the text itself is checked for one word.
TEST_F(SQLDuModele, UnMotCleSertDeNomEntreCrochets)
{
    for (const TextView sMot : {u"From", u"where", u"Left", u"Using", u"Null", u"Order"})
    {
        const TRef<CRequete> pclRequete = pclNouvelle();
        CRubAnalyse* pclFrom = pclRequete->pclEnregistreRubriqueAnalyse(pclCreeRubAnalyseNom(u"Select", sMot, u"From"));
        CRubAlias* pclResultat = pclAffiche(*pclRequete, pclFrom, sMot);
        pclAffiche(*pclRequete, pclRubrique(*pclRequete, u"Achat", u"ID"), u"ID");
        pclRequete->clGetJointures().SetRacine(
            pclJointure(pclFrom, eTypeJointure::ExterneGauche, pclRubrique(*pclRequete, u"Achat", u"IDClient")));
        pclFiltre(*pclRequete,
                  pclRequete->pclEnregistreRubriqueAnalyse(pclCreeRubAnalyseNom(u"Select", sMot, u"Where")),
                  eOperateur::PasNull, clCree<CValSelNULL>());
        // The sort goes through the result column, so ORDER BY also has to write the keyword in
        // brackets.
        pclRequete->AjouteRubriqueTri(pclCreeRubTri(pclResultat, eSensTri::Decroissant));

        // The sort is descending on the first column, so 5 comes before 1. The left join keeps 5,
        // which has no purchase, with an empty second value.
        EXPECT_EQ(tabLignes(*pclRequete), (Lignes{"5|", "1|10", "1|11"})) << os::toUtf8(sMot);
        if (sMot == u"Left")
        {
            EXPECT_EQ(
                sSQL(*pclRequete, {.bUneLigne = true}),
                " SELECT  [Left].[From] AS [Left],\t Achat.ID AS ID  FROM  [Select] [Left] LEFT OUTER JOIN Achat "
                "ON [Left].[From] = Achat.IDClient  WHERE   ( [Left].[Where] IS NOT NULL  )  ORDER BY  [Left] DESC");
        }
    }
}

// The characters on either side of the letters, the digits and the underscore need brackets; a digit, an underscore
// or a character beyond ASCII past the first place does not.
TEST_F(SQLDuModele, UnNomNuNeTientQueDesLettresDesChiffresEtDesSoulignes)
{
    // The characters tested are the neighbours in ASCII of the accepted ranges: / and : around the
    // digits, @ and [ around the capitals, ` and { around the small letters. A comparison off by
    // one would accept one of them. The code 7F is the last of ASCII and still needs brackets,
    // unlike é.
    const std::pair<TextView, TextView> tabCas[] = {
        {u"a/b", u"[a/b]"}, {u"a:b", u"[a:b]"},   {u"a@b", u"[a@b]"},   {u"a[b", u"[a[b]"},
        {u"a^b", u"[a^b]"}, {u"a`b", u"[a`b]"},   {u"a{b", u"[a{b]"},   {u"Nom ", u"[Nom ]"},
        {u"9az", u"[9az]"}, {u"0", u"[0]"},       {u"aZ09_", u"aZ09_"}, {u"_9", u"_9"},
        {u"zA", u"zA"},     {u"Année", u"Année"}, {u"é9", u"é9"},       {u"a\x7f", u"[a\x7f]"}};
    for (const auto& [sNom, sAttendu] : tabCas)
        EXPECT_EQ(sNomSQL(sNom), sAttendu) << os::toUtf8(sNom);
}

// "Order" is a keyword of the host's reader alone: without that reader it needs no brackets, and with it again it does.
TEST_F(SQLDuModele, LesMotsClesSuiventLeLecteurDuSQL)
{
    IFabriqueComposants& clFabrique = *pclGetApplicationHote()->fabriqueComposants();
    EXPECT_EQ(sNomSQL(u"Order"), u"[Order]");
    // Takes away both SQL components, which sNomSQL consults through shared state. Select stays a
    // keyword without them, so part of the list does not depend on the reader.
    SetComposantsSQL(nullptr, nullptr);
    EXPECT_EQ(sNomSQL(u"Order"), u"Order");
    EXPECT_EQ(sNomSQL(u"Select"), u"[Select]");
    // Puts the components back. Tests that run later in the same process would otherwise write
    // names such as Order without brackets.
    SetComposantsSQL(clFabrique.creeAnalyseurSQL(), clFabrique.creeConstructeurSQL());
    EXPECT_EQ(sNomSQL(u"order"), u"[order]");
    // Of the length, first and last letters of a keyword, but none.
    EXPECT_EQ(sNomSQL(u"Nail"), u"Nail");
    // A keyword is recognised whatever its case, even with an underscore in it, and the name keeps
    // the case it was given.
    EXPECT_EQ(sNomSQL(u"current_Timestamp"), u"[current_Timestamp]");
}

// Checks that an expression tree keeps its grouping once written as text, with parentheses where
// they matter and none elsewhere.
TEST_F(SQLDuModele, LesAnciensOperateursGardentLeurSens)
{
    using enum eOperationBinaire;
    const auto N = [](double dValeur) { return clCree<CRubNConst>(dValeur); };
    // The nesting of the calls gives the tree, so an operand placed on the right must be
    // calculated first whatever the text would suggest.
    const auto Op = [](CRubrique* pclGauche, eOperationBinaire eOperation, CRubrique* pclDroite)
    { return clCree<CRubOpBin>(eOperation, pclGauche, pclDroite); };
    // 1 - (2 - 3) is 2, whereas 1 - 2 - 3 is -4, so the right operand keeps its parentheses; a
    // product of products needs none. The negation of -2 is written with parentheses, and 1 -
    // -9e999 with a blank, because two adjacent dashes would start a comment.
    const std::pair<TRef<CRubrique>, std::string> tabCas[] = {
        {Op(N(1), Soustraction, Op(N(2), Addition, N(3))), "1 - (2 + 3)"},
        {Op(N(1), Soustraction, Op(N(2), Soustraction, N(3))), "1 - (2 - 3)"},
        {Op(N(1), Multiplication, Op(N(2), Division, N(3))), "1 * (2 / 3)"},
        {Op(N(1), Division, Op(N(2), Multiplication, N(3))), "1 / (2 * 3)"},
        {Op(N(1), Division, Op(N(2), Division, N(3))), "1 / (2 / 3)"},
        {Op(N(1), Multiplication, Op(N(2), Multiplication, N(3))), "1 * 2 * 3"},
        {Op(Op(N(1), Soustraction, N(2)), Soustraction, N(3)), "1 - 2 - 3"},
        {Op(Op(N(1), Multiplication, N(2)), Addition, N(1234567.89)), "1 * 2 + 1234567.89"},
        {clCree<CRubOpUn>(0, N(-2)), " -(-2)"},
        {clCree<CRubOpStr>(stAppelChaine{11, u"'", 1, 2}, clCree<CRubStrConst>(u"l'a")), "INSTR('l''a', '''', 1, 2) "},
        {clCree<CRubOpNumerique>(0, TListe<CRubrique>{N(1)}), "PI()"},
        // Constants that SQL has no literal for.
        {N(std::numeric_limits<double>::infinity()), "9e999"},
        {Op(N(1), Soustraction, N(-std::numeric_limits<double>::infinity())), "1 - -9e999"},
        {N(std::numeric_limits<double>::quiet_NaN()), "NULL"},
    };
    for (const auto& [pclExpression, sAttendu] : tabCas)
    {
        const TRef<CRequete> pclRequete = pclNouvelle();
        pclAffiche(*pclRequete, pclExpression->pclDuplique(), u"C");
        // The tab before and the AS C after anchor the match, so extra parentheses around the
        // whole expression would fail the test too.
        EXPECT_THAT(sSQL(*pclRequete), HasSubstr('\t' + sAttendu + " AS C"));
    }

    const TRef<CRequete> pclInfini = pclNouvelle();
    pclAffiche(*pclInfini, Op(N(1), Division, N(std::numeric_limits<double>::infinity())), u"C");
    // Running it shows that 9e999 is read as infinity, since 1 divided by it gives 0. The query
    // has no source and returns a single row.
    EXPECT_EQ(tabLignes(*pclInfini), Lignes{"0"});
}

// Checks a query typed as SQL: parameters are numbered in place, the structure survives a round
// trip through pclRelit, and a text that cannot be analysed is kept.
TEST_F(SQLDuModele, UneRequeteTapeeGardeSesColonnesSesTrisEtSesOptions)
{
    const TRef<CRequete> pclRequete = pclNouvelle();
    pclRequete->stGetOptions().bSansCorrection = true;
    ASSERT_TRUE(pclRequete->bSetCodeSQL(
        u"SELECT Nom, '{p}' AS [{q}] FROM Client C WHERE Age > {p} ORDER BY Nom DESC, {q} -- {p}",
        piGetAnalyseRequete(pclRequete)));

    // A literal or a name keeps its braces: numbering them would change what the query reads.
    EXPECT_EQ(sSQL(*pclRequete, {.bParametresNumerotes = true}),
              "SELECT Nom, '{p}' AS [{q}] FROM Client C WHERE Age > {p#0} ORDER BY Nom DESC, {q#1} -- {p#0}");
    const TRef<CRequete> pclRelue = pclRelit(*pclRequete);
    EXPECT_EQ(pclRelue->pclGetRubriqueResultat(0)->pclGetRubrique(), pclRelue->pclChercheRubriqueAnalyse(u"C.Nom"));
    // Nom appears in the result and in the sort but counts once, and Age, which is used in WHERE
    // alone, is not counted.
    EXPECT_EQ(pclRelue->nGetNbRubriquesAnalyse(), 1);
    EXPECT_EQ(pclRelue->nChercheRubriqueTri(u"q"), 1);
    EXPECT_TRUE(pclRelue->stGetOptions().bSansCorrection);

    // The analysis fails and says so, yet the query switches to the new text and stays in SQL
    // mode, so what was typed is not lost.
    EXPECT_FALSE(pclRequete->bSetCodeSQL(u"SELEC", piGetAnalyseRequete(pclRequete)));
    EXPECT_EQ(pclRequete->eGetModeEdition(), eModeEdition::CodeSQL);
    EXPECT_EQ(sSQL(*pclRequete), "SELEC");
}
