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

// A query typed in SQL is what its text says: an item or a sort added to its model alone would be shown nowhere.
TEST_F(Program, AQueryTypedInSQLTakesNoItemNorSortUntilItIsRebuilt)
{
    const std::string reason = "La requête est saisie en SQL : c'est son texte qui la définit. Modifiez le texte, ou "
                               "faites d'abord sa rétro-analyse.";
    const std::string addBoth = "AjouteRubriqueResultat(0, \"Pays\", \"Client.Pays\")\nAjouteRubriqueTri(\"Nom\", 0)\n";
    const std::vector<test::Reply> replies = json("Hote.ImporteSQL(\"Q\", \"SELECT Nom AS Nom FROM Client\")\n" +
                                                  addBoth + "RetroAnalyse()\n" + addBoth + "Hote.SQL()\n");
    ASSERT_EQ(replies.size(), 7u);
    EXPECT_EQ(replies[1].text, "Pb lors de l'exécution de la macro 'AjouteRubriqueResultat' : " + reason);
    EXPECT_EQ(replies[2].text, "Pb lors de l'exécution de la macro 'AjouteRubriqueTri' : " + reason);
    EXPECT_TRUE(replies[4].ok && replies[5].ok);
    EXPECT_THAT(replies[6].text,
                testing::AllOf(testing::HasSubstr("Client.Pays AS Pays"), testing::HasSubstr("ORDER BY")));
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
