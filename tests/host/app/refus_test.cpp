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
         "Pb lors de l'init de la macro 'FSupprimeRubriqueGroupe' : La rubrique de groupe n'a pa été trouvée : La "
         "rubrique « Nom » n'est pas regroupée."},
        {R"(AjouteRubriqueGroupe(2, "Nom"))",
         "Pb lors de l'init de la macro 'AjouteRubriqueGroupe' : Le type de rubrique ne correspond pas : Le genre de "
         "rubrique doit être 0 (rubrique d'un fichier) ou 1 (rubrique du résultat)."},
        {R"(AjouteRubriqueGroupe(1, "Absent"))",
         "Pb lors de l'init de la macro 'AjouteRubriqueGroupe' : La rubrique n'a pas été trouvée : La rubrique "
         "« Absent » n'est pas dans la requête."},
        // A line that lacks an argument, or has one too many, says so.
        {R"(AjouteRubriqueTri("Nom"))",
         "Pb lors de l'init de la macro 'AjouteRubriqueTri' : AjouteRubriqueTri attend au moins 2 argument(s) : il "
         "manque l'argument n° 2."},
        {R"(SupprimeRubriqueTri("Nom", 1))",
         "Pb lors de l'init de la macro 'SupprimeRubriqueTri' : SupprimeRubriqueTri attend au plus 1 argument(s) : "
         "il en a reçu 2."},
        {R"(AjouteCondition(0, 1, 0, "Client.Nom", 0))",
         "Pb lors de l'init de la macro 'AjouteCondition' : AjouteCondition attend au moins 7 argument(s) : il manque "
         "l'argument n° 6."},
        // Lists are written by the windows, not by a script; NULL is compared by "est nul" alone.
        {R"(AjouteCondition(0, 1, 0, "Client.Nom", 0, 5, "a"))",
         "Pb lors de l'init de la macro 'AjouteCondition' : Une valeur de genre 5 ne s'écrit pas dans un script : "
         "donnez une constante (0), un paramètre (1), une sous-requête (2 tous, 3 l'une, 4 dans la liste) ou NULL "
         "(7)."},
        {R"(AjouteCondition(0, 1, 0, "Client.Nom", 0, 6, "a"))",
         "Pb lors de l'init de la macro 'AjouteCondition' : Une valeur de genre 6 ne s'écrit pas dans un script : "
         "donnez une constante (0), un paramètre (1), une sous-requête (2 tous, 3 l'une, 4 dans la liste) ou NULL "
         "(7)."},
        {R"(AjouteCondition(0, 1, 0, "Client.Nom", 2, 7, ""))",
         "Pb lors de l'init de la macro 'AjouteCondition' : « est supérieur à » ne compare pas avec NULL : seuls "
         "« égal » et « différent » le font, et deviennent « est nul » et « n'est pas nul »."},
        {R"(ModifieEtOuViaExpression("1 ET", 0))",
         "Pb lors de l'exécution de la macro 'ModifieEtOuViaExpression' : Erreur de syntaxe. Cette expression ne "
         "sera pas retenue."},
        {R"(AjouteRubriqueResultat(0, "Autre", "Absent.Nom"))",
         "Pb lors de l'init de la macro 'AjouteRubriqueResultat' : La base n'a pas de colonne « Absent.Nom »."},
        // The query already reads Client: the column must still be one of its own.
        {R"(AjouteRubriqueResultat(0, "Autre", "Client.Absente"))",
         "Pb lors de l'init de la macro 'AjouteRubriqueResultat' : La base n'a pas de colonne « Client.Absente »."},
        {R"(AjouteRubriqueResultat(2, "Somme", "Client.Absente", 1))",
         "Pb lors de l'init de la macro 'AjouteRubriqueResultat' : La base n'a pas de colonne « Client.Absente »."},
        {R"(AjouteRubriqueGroupe(0, "Client.Absente"))",
         "Pb lors de l'init de la macro 'AjouteRubriqueGroupe' : La rubrique n'a pas été trouvée : La base n'a pas de "
         "colonne « Client.Absente »."},
        {R"(AjouteCondition(0, 1, 0, "Client.Absente", 0, 0, "3"))",
         "Pb lors de l'init de la macro 'AjouteCondition' : La rubrique n'a pas été trouvée : La base n'a pas de "
         "colonne « Client.Absente »."},
        {R"(AjouteRubriqueModif("Client.Nom", 0, "Durand"))",
         "Pb lors de l'exécution de la macro 'AjouteRubriqueModif' : Une requête de sélection ne donne de valeur à "
         "aucune rubrique : seule une requête d'insertion ou de modification le fait."},
        {"SupprimeCondition(7)",
         "Pb lors de l'init de la macro 'SupprimeCondition' : Impossible de trouver la condition 7"},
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
    const std::string deletingOrders = "CreeRequeteSuppression(\"Purge\", \"Commande\")\n";
    const std::string otherFile = "Une requête de modification ne porte que sur « Commande » : une condition sur "
                                  "« Client.Nom », d'un autre fichier, n'y a pas sa place.";
    const std::string rowsOfAModification = "Une requête de modification ne renvoie aucune ligne : une rubrique du "
                                            "résultat, un tri ou un regroupement n'y aurait aucun effet.";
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
        // A modification query's SQL names one file: an item of another would make a statement the base refuses.
        {deletingOrders + R"(AjouteCondition(0, 1, 0, "Client.Nom", 0, 0, "Durand"))",
         "Pb lors de l'exécution de la macro 'AjouteCondition' : " + otherFile},
        {deletingOrders + R"(AjouteCondition(0, 1, 0, "Commande.IDClient", 0, 0, "3")
ModifieCondition(1, 0, "Client.Nom", 0, 0, "Durand"))",
         "Pb lors de l'exécution de la macro 'ModifieCondition' : " + otherFile},
        // Nor may it hold a result item, of that file or of another, on which a condition could be put.
        {deletingOrders + R"(AjouteRubriqueResultat(0, "Nom", "Client.Nom"))",
         "Pb lors de l'exécution de la macro 'AjouteRubriqueResultat' : " + rowsOfAModification},
        {modifyingClients + R"(AjouteCondition(0, 1, 0, "Commande.Etat", 0, 0, "Annulée"))",
         "Pb lors de l'exécution de la macro 'AjouteCondition' : Une requête de modification ne porte que sur "
         "« Client » : une condition sur « Commande.Etat », d'un autre fichier, n'y a pas sa place."},
        {deletingOrders + R"(AjouteRubriqueModif("Client.Nom", 0, "Durand"))",
         "Pb lors de l'exécution de la macro 'AjouteRubriqueModif' : Les valeurs de la requête vont toutes à "
         "« Commande » : « Client.Nom » est d'un autre fichier."},
        // A condition that its SQL would not write: the statement would change every row.
        {deletingOrders + R"(AjouteCondition(1, 1, 0, "Commande.Etat", 2, 5, 0, "3"))",
         "Pb lors de l'exécution de la macro 'AjouteCondition' : Une requête de modification ne regroupe pas les "
         "enregistrements : une condition sur les groupes n'y aurait aucun effet."},
        {"CreeRequeteInsertion(\"Ajout\", \"Client\")\n" +
             std::string(R"(AjouteCondition(0, 1, 0, "Client.Nom", 0, 0, "x"))"),
         "Pb lors de l'exécution de la macro 'AjouteCondition' : Une requête d'insertion ne sélectionne aucun "
         "enregistrement : une condition n'y aurait aucun effet."},
        // A sub-query that cannot be read would leave the comparison with nothing on its right.
        {withAParameter + R"(AjouteCondition(0, 2, 0, "Client.Nom", 16, 4, "Absente"))",
         "Pb lors de l'init de la macro 'AjouteCondition' : Il n'y a pas de requête « Absente » à lire : elle ne "
         "peut pas servir de sous-requête."},
        {withAParameter + R"(AjouteCondition(1, 2, 0, "Client.Nom", 2, 5, 2, ""))",
         "Pb lors de l'init de la macro 'AjouteCondition' : Il n'y a pas de requête «  » à lire : elle ne peut pas "
         "servir de sous-requête."},
        {withAParameter + R"(ModifieCondition(1, 0, "Client.Nom", 16, 4, "Clients"))",
         "Pb lors de l'init de la macro 'ModifieCondition' : La requête « Clients » ne peut pas être sa propre "
         "sous-requête."},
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
        // A pattern or a range around a sub-query is no statement, and "=" would read only its first row.
        {withAParameter + R"(AjouteCondition(0, 2, 0, "Client.Nom", 8, 4, "Clients"))",
         "Pb lors de l'init de la macro 'AjouteCondition' : « commence par » ne porte pas sur les lignes d'une "
         "requête : seuls « est dans la liste » et « n'est pas dans la liste » les prennent."},
        {withAParameter + R"(ModifieCondition(1, 0, "Client.Nom", 0, 4, "Clients"))",
         "Pb lors de l'init de la macro 'ModifieCondition' : « est égal à » ne porte pas sur les lignes d'une "
         "requête : seuls « est dans la liste » et « n'est pas dans la liste » les prennent."},
        {withAParameter + R"(AjouteCondition(0, 2, 0, "Client.Nom", 6, 2, "Clients", 0, "Z"))",
         "Pb lors de l'init de la macro 'AjouteCondition' : « est compris entre » ne porte pas sur toutes les "
         "valeurs d'une requête, ni sur n'importe laquelle : seules les comparaisons (égal, différent, supérieur, "
         "inférieur) le peuvent."},
        {withAParameter + R"(AjouteCondition(0, 2, 0, "Client.Nom", 16, 3, "Clients"))",
         "Pb lors de l'init de la macro 'AjouteCondition' : « est dans la liste » ne porte pas sur toutes les "
         "valeurs d'une requête, ni sur n'importe laquelle : seules les comparaisons (égal, différent, supérieur, "
         "inférieur) le peuvent."},
        // SQLite compares a value with the rows of one column: a query that gives none, or several, cannot follow.
        {R"(CreeRequeteSimple("Villes", "Client.Ville", "Ville")
AjouteRubriqueResultat(0, "Pays", "Client.Pays")
SauveRequete()
CreeRequeteSimple("Homonymes", "Client.Nom", "Nom")
AjouteCondition(0, 1, 0, "Client.Ville", 16, 4, "Villes"))",
         "Pb lors de l'init de la macro 'AjouteCondition' : La requête « Villes » renvoie 2 colonnes : une "
         "sous-requête ne peut donner à comparer que les valeurs d'une seule colonne."},
        {R"(CreeRequeteSuppression("Nettoyage", "Commande")
SauveRequete()
CreeRequeteSimple("Grosses", "Commande.IDCommande", "ID")
AjouteCondition(0, 1, 0, "Commande.IDCommande", 2, 0, "3")
ModifieCondition(1, 0, "Commande.IDCommande", 2, 2, "Nettoyage"))",
         "Pb lors de l'init de la macro 'ModifieCondition' : La requête « Nettoyage » ne renvoie aucune ligne : elle "
         "ne peut pas servir de sous-requête."},
    };
    for (const auto& [script, error] : cases)
    {
        const std::vector<test::Reply> replies = json(script + '\n');
        ASSERT_FALSE(replies.empty()) << script;
        EXPECT_FALSE(replies.back().ok) << script;
        EXPECT_EQ(replies.back().text, error) << script;
    }
}

// A modification query's text names its file, its values and its conditions, and nothing of what a SELECT returns: a
// result item, a sort or a group would be in the query and in none of its effects, and then lost by its save.
TEST_F(Program, AModificationQueryHoldsNothingThatReturnsRows)
{
    const std::string creations[] = {"CreeRequeteModification(\"M\", \"Client\")",
                                     "CreeRequeteSuppression(\"M\", \"Client\")",
                                     "CreeRequeteInsertion(\"M\", \"Client\")"};
    const std::string commands[] = {"AjouteRubriqueResultat(0, \"Nom\", \"Client.Nom\")",
                                    "AjouteRubriqueResultat(2, \"Nombre\", \"Client.Nom\", 5)",
                                    "AjouteRubriqueResultat(1, \"Calcul\", \"1 + 2\")",
                                    "AjouteRubriqueGroupe(0, \"Client.Ville\")"};
    for (const std::string& creation : creations)
    {
        for (const std::string& command : commands)
        {
            const auto replies = json(creation + "\n" + command + "\nGetInfoRequete(\"x\", 1)\nHote.SQL()\n");
            ASSERT_EQ(replies.size(), 4u);
            EXPECT_FALSE(replies[1].ok) << creation << command;
            EXPECT_THAT(replies[1].text, testing::HasSubstr("Une requête de modification ne renvoie aucune ligne"));
            EXPECT_EQ(replies[2].text, "") << creation << command;
            EXPECT_THAT(replies[3].text, testing::Not(testing::HasSubstr("GROUP BY")));
        }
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

// A reverse analysis that cannot be made says why: a text that was not recognised is told as the menu tells it.
TEST_F(Program, AReverseAnalysisThatCannotBeMadeSaysWhy)
{
    const std::pair<std::string, std::string> cases[] = {
        {twoItemsSortedByName,
         "Seule une requête saisie en SQL, et dont la syntaxe est reconnue, peut être rétro-analysée."},
        {"Hote.ImporteSQL(\"Brouillon\", \"SELECT FROM\")\n",
         "La Rétro-Analyse de cette requête n'est pas possible car la syntaxe de cette requête n'a pas été reconnue."},
    };
    for (const auto& [start, reason] : cases)
    {
        const std::vector<test::Reply> replies = json(start + "RetroAnalyse()\n");
        ASSERT_FALSE(replies.empty());
        EXPECT_FALSE(replies.back().ok) << start;
        EXPECT_THAT(replies.back().text, testing::HasSubstr(reason)) << start;
    }
}

// A modification query works on one file. Two columns of the file it deletes from are no second file, only a
// comparison that no condition of the editor holds: it stays typed in SQL, for that reason.
TEST_F(Program, AModificationQueryComparingTwoOfItsColumnsIsNoSecondFile)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Commande.IDCommande = Commande.IDClient",
         "La condition <Commande.IDCommande = Commande.IDClient> n'est pas dans le bon format."},
        {"IDCommande = IDClient", "La condition <IDCommande = IDClient> n'est pas dans le bon format."},
    };
    int imported = 0;
    for (const auto& [where, reason] : cases)
    {
        const std::string name = "Purge" + std::to_string(imported++);
        const std::vector<test::Reply> replies =
            json("Hote.ImporteSQL(\"" + name + "\", \"DELETE FROM Commande WHERE " + where +
                 "\")\nRetroAnalyse()\nHote.SQL()\n");
        ASSERT_EQ(replies.size(), 3u) << where;
        EXPECT_THAT(replies[1].text, testing::HasSubstr(reason)) << where;
        EXPECT_EQ(replies[2].text, "DELETE FROM Commande WHERE " + where) << where;
    }
}

// An undo or a redo with no step to take fails with the reason; the history is left as it was.
TEST_F(Program, AnUndoOrRedoWithNothingToTakeFails)
{
    const std::string oneItem = "CreeRequeteSimple(\"Clients\", \"Client.Nom\", \"Nom\")\n";
    const std::pair<std::string, std::string> cases[] = {
        {oneItem + "Redo()\n", "Pas de redo disponible"},
        {oneItem + "Undo()\nUndo()\n", "Pas de undo disponible"},
        {oneItem + "Undo()\nRedo()\nRedo()\n", "Pas de redo disponible"},
    };
    for (const auto& [script, reason] : cases)
    {
        const std::vector<test::Reply> replies = json(script + "Redo()\nHote.SQL()\n");
        ASSERT_GE(replies.size(), 3u) << script;
        const test::Reply& refused = replies[replies.size() - 3];
        EXPECT_FALSE(refused.ok) << script;
        EXPECT_THAT(refused.text, testing::HasSubstr(reason)) << script;
        EXPECT_THAT(replies.back().text, testing::HasSubstr("Client.Nom")) << script;
    }
}

// Asking for what is so already succeeds. The name that a result item has already is no step, so the Undo() after it
// takes the sort away; the direction that a sort has already is a step, and the Undo() after it takes only that.
TEST_F(Program, WhatIsSoAlreadyIsNoFailure)
{
    const std::string renamed =
        succeed(twoItemsSortedByName + "RenommeRubriqueResultat(\"Nom\", \"Nom\")\nUndo()\nHote.SQL()\n");
    EXPECT_EQ(renamed.find("ORDER BY"), std::string::npos) << renamed;

    const std::string sorted = succeed(twoItemsSortedByName + "ChangeTri(\"Nom\", 0)\nUndo()\nHote.SQL()\n");
    EXPECT_NE(sorted.find("ORDER BY"), std::string::npos) << sorted;
}

}  // namespace
