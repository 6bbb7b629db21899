#include "program.h"

namespace
{

using test::Program;

const std::string twoItemsSortedByName = R"x(CreeRequeteSimple("Clients", "Client.Nom", "Nom")
AjouteRubriqueResultat(0, "Ville", "Client.Ville")
AjouteRubriqueTri("Nom", 0)
)x";

// The pilot's own words come first, then the reason, in the plain output as in --json.
TEST_F(Program, ARefusedCommandSaysWhy)
{
    const std::pair<std::string, std::string> cases[] = {
        {R"(AjouteRubriqueTri("Nom", 0))",
         "Pb lors de l'exécution de la macro 'AjouteRubriqueTri' : La rubrique « Nom » est déjà triée."},
        {R"(AjouteRubriqueTri("Absent", 0))",
         "Pb lors de l'init de la macro 'AjouteRubriqueTri' : Le résultat de la requête n'a pas de rubrique « Absent »."},
        {R"(ChangeTri("Ville", 1))", "Pb lors de l'init de la macro 'ChangeTri' : Aucun tri ne porte sur « Ville »."},
        {R"(AjouteRubriqueResultat(0, "Ville", "Client.Pays"))",
         "Pb lors de l'exécution de la macro 'AjouteRubriqueResultat' : Le nom « Ville » est déjà pris par une autre "
         "rubrique du résultat."},
        {R"(RenommeRubriqueResultat("Nom", "a b"))",
         "Pb lors de l'exécution de la macro 'RenommeRubriqueResultat' : « a b » ne peut pas servir de nom : il "
         "contient des caractères interdits."},
        {R"(FSupprimeRubriqueGroupe("Nom"))",
         "Pb lors de l'init de la macro 'FSupprimeRubriqueGroupe' : La rubrique « Nom » n'est pas regroupée."},
        {R"(AjouteRubriqueResultat(0, "Autre", "Absent.Nom"))",
         "Pb lors de l'init de la macro 'AjouteRubriqueResultat' : La base n'a pas de colonne « Absent.Nom »."},
        // The query already reads Client: the column must still be one of its own.
        {R"(AjouteRubriqueResultat(0, "Autre", "Client.Absente"))",
         "Pb lors de l'init de la macro 'AjouteRubriqueResultat' : La base n'a pas de colonne « Client.Absente »."},
        {R"(AjouteRubriqueResultat(2, "Somme", "Client.Absente", 1))",
         "Pb lors de l'init de la macro 'AjouteRubriqueResultat' : La base n'a pas de colonne « Client.Absente »."},
        {R"(AjouteRubriqueGroupe(0, "Client.Absente"))",
         "Pb lors de l'init de la macro 'AjouteRubriqueGroupe' : La base n'a pas de colonne « Client.Absente »."},
        {R"(AjouteCondition(0, 1, 0, "Client.Absente", 0, 0, "3"))",
         "Pb lors de l'init de la macro 'AjouteCondition' : La base n'a pas de colonne « Client.Absente »."},
        {"SupprimeCondition(7)",
         "Pb lors de l'init de la macro 'SupprimeCondition' : La requête n'a pas de condition n° 7."},
    };
    for (const auto& [line, error] : cases)
    {
        const test::Outcome run = plain(twoItemsSortedByName + line + '\n');
        EXPECT_EQ(run.status, 1) << line;
        EXPECT_EQ(run.errors, "-:4: " + error + '\n');

        const std::vector<test::Reply> replies = json(twoItemsSortedByName + line + '\n');
        ASSERT_EQ(replies.size(), 4u) << line;
        EXPECT_FALSE(replies.back().ok) << line;
        EXPECT_EQ(replies.back().text, error);
    }
}

// A query typed in SQL is what its text says: a change to its model alone would show neither in its text nor in its
// rows. The test values of its parameters do count.
TEST_F(Program, AQueryTypedInSQLChangesByItsTextAlone)
{
    // Each run imports a query of its own.
    int imported = 0;
    const auto typed = [&imported]
    {
        return "Hote.ImporteSQL(\"Q" + std::to_string(imported++) +
               "\", \"SELECT Nom AS Nom, Ville AS Ville FROM Client WHERE Pays = {p} ORDER BY Nom\")\n";
    };
    const std::string changes[] = {
        R"(AjouteRubriqueResultat(0, "Pays", "Client.Pays"))",
        R"(AjouteRubriqueTri("Ville", 0))",
        R"(ChangeTri("Nom", 1))",
        R"(RenommeRubriqueResultat("Ville", "Lieu"))",
        R"(AjouteRubriqueGroupe(1, "Ville"))",
        R"(AjouteCondition(0, 1, 0, "Client.Ville", 0, 0, "Paris"))",
        R"(FModifieNomParametre("p", "q"))",
    };
    const std::string reason = "La requête est saisie en SQL : c'est son texte qui la définit. Modifiez le texte, ou "
                               "faites d'abord sa rétro-analyse.";
    for (const std::string& change : changes)
    {
        const std::vector<test::Reply> replies = json(typed() + change + "\n");
        ASSERT_EQ(replies.size(), 2u) << change;
        EXPECT_FALSE(replies[1].ok) << change;
        EXPECT_THAT(replies[1].text, testing::EndsWith(" : " + reason)) << change;
    }

    const std::vector<test::Reply> replies =
        json(typed() + "FModifieValeurParametre(\"p\", \"Suisse\")\nHote.Lignes()\nRetroAnalyse()\n" + changes[0] +
             "\nHote.SQL()\n");
    ASSERT_EQ(replies.size(), 6u);
    EXPECT_THAT(replies[2].text, testing::HasSubstr(R"([["Favre","Genève"]])"));
    EXPECT_TRUE(replies[4].ok);
    EXPECT_THAT(replies[5].text, testing::HasSubstr("Client.Pays AS Pays"));
}

// Asking for what is so already succeeds, and leaves no step to undo.
TEST_F(Program, WhatIsSoAlreadyIsNoFailure)
{
    const std::string sql =
        succeed(twoItemsSortedByName +
                "RenommeRubriqueResultat(\"Nom\", \"Nom\")\nChangeTri(\"Nom\", 0)\nUndo()\nHote.SQL()\n");
    EXPECT_EQ(sql.find("ORDER BY"), std::string::npos) << sql;
}

}  // namespace
