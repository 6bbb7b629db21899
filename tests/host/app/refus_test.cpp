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
        {"SupprimeCondition(7)",
         "Pb lors de l'init de la macro 'SupprimeCondition' : La requête n'a pas de condition n° 7."},
        {R"(ModifieAgregatRubriqueResultat("Nom", 9))",
         "Pb lors de l'init de la macro 'ModifieAgregatRubriqueResultat' : L'agrégat 9 n'existe pas : 0 aucun, "
         "1 somme, 2 moyenne, 3 minimum, 4 maximum, 5 nombre."},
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

// Parameters, the values of a modification query, the condition set aside, the query's name: the reason comes after
// the pilot's words, as above.
TEST_F(Program, ARefusedParameterOrAssignmentSaysWhy)
{
    const std::string withAParameter = R"x(CreeRequeteSimple("Clients", "Client.Nom", "Nom")
AjouteCondition(0, 1, 0, "Client.Ville", 0, 1, "pVille")
)x";
    const std::string modifyingClients = "CreeRequeteModification(\"Changement\", \"Client\")\n";
    const std::string twoConditions = R"x(CreeRequeteSimple("Clients", "Client.Nom", "Nom")
AjouteCondition(0, 1, 0, "Client.Ville", 0, 0, "Paris")
AjouteCondition(0, 2, 0, "Client.Pays", 0, 0, "France")
)x";
    const std::pair<std::string, std::string> cases[] = {
        {withAParameter + R"(FModifieNomParametre("pVille", "a b"))",
         "Pb lors de l'exécution de la macro 'FModifieNomParametre' : « a b » ne peut pas servir de nom : il "
         "contient des caractères interdits."},
        {withAParameter + R"(FModifieNomParametre("pVille", ""))",
         "Pb lors de l'exécution de la macro 'FModifieNomParametre' : Donnez un nom au paramètre."},
        {withAParameter + R"(FModifieValeurParametre("pPays", "France"))",
         "Pb lors de l'init de la macro 'FModifieValeurParametre' : Parametre pPays Non trouvé"},
        {modifyingClients + R"(AjouteRubriqueModif("Client.Nom", 0, "Durand"))",
         "Pb lors de l'exécution de la macro 'AjouteRubriqueModif' : La rubrique « Client.Nom » a déjà sa valeur "
         "dans la requête."},
        {modifyingClients + R"(AjouteRubriqueModif("Commande.DateCommande", 0, "2024-01-01"))",
         "Pb lors de l'exécution de la macro 'AjouteRubriqueModif' : Les valeurs de la requête vont toutes à "
         "« Client » : « Commande.DateCommande » est d'un autre fichier."},
        {twoConditions + "AjouteReserveOU(1, 2)",
         "Pb lors de l'exécution de la macro 'AjouteReserveOU' : Aucune condition n'a été mise de côté."},
        {twoConditions + "ExtraitCondition(1)\nAjouteReserveET(1)",
         "Pb lors de l'exécution de la macro 'AjouteReserveET' : La condition n° 1 est de côté : elle n'est pas dans "
         "la requête."},
        {withAParameter + R"(RenommeRequete("$Clients"))",
         "Pb lors de l'exécution de la macro 'RenommeRequete' : <$Clients> ne peut pas être le nom d'une requête."},
        {withAParameter + "ExtraitCondition(1)",
         "Pb lors de l'exécution de la macro 'ExtraitCondition' : La condition n° 1 est la seule : il n'y aurait plus "
         "rien à quoi la rattacher."},
    };
    for (const auto& [script, error] : cases)
    {
        const std::vector<test::Reply> replies = json(script + '\n');
        ASSERT_FALSE(replies.empty()) << script;
        EXPECT_FALSE(replies.back().ok) << script;
        EXPECT_EQ(replies.back().text, error) << script;
    }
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
