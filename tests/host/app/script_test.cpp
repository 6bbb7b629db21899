#include "conversation.h"
#include "platform/os/file.h"
#include "platform/os/path.h"
#include "program.h"

#include <QImage>
#include <QThread>

#include <filesystem>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{

using test::Conversation;
using test::Program;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

const std::string createClients = R"x(CreeRequeteSimple("Clients", "Client.Nom", "Nom")
SauveRequete()
)x";
const std::string addTown = "AjouteRubriqueResultat(0, \"Ville\", \"Client.Ville\")\n";
const std::string showClients = "OuvreRequete(\"Clients\")\nHote.SQL()\n";
// "Tout", the union of "Clients" and "Villes".
const std::string unionOfClientsAndTowns = createClients + R"x(CreeRequeteSimple("Villes", "Client.Ville", "Ville")
SauveRequete()
CreeRequete()
Hote.Champ("SelTypeReq", 5)
Hote.Evenement("SUI")
Hote.Champ("TABLE_LISTEREQSRC", 1)
Hote.Evenement("OnAjoute")
Hote.Champ("TABLE_LISTEREQSRC", 2)
Hote.Evenement("OnAjoute")
Hote.Champ("SAI_NOMLOGIQUE", "Tout")
SauveRequete())x";

TEST_F(Program, AQueryIsEditedUndoneSavedAndFoundAgain)
{
    const auto replies = json(R"x(CreeRequeteSimple("Dépenses été", "Client.Nom", "Nom")
AjouteRubriqueResultat(0, "Jour", "Commande.DateCommande")
GenereGraphique()
AjouteCondition(0, 1, 0, "Client.Pays", 0, 0, "France")
AjouteRubriqueTri("Nom", 1)
Hote.SQL()
SupprimeCondition(1)
Undo()
SauveRequete()
FermeRequete()
OuvreRequete("depenses ete")
Hote.SQL()
)x");
    ASSERT_EQ(replies.size(), 12u);
    for (const test::Reply& reply : replies)
        EXPECT_TRUE(reply.ok) << reply.line << reply.text;
    const std::string sql = replies[5].text;
    EXPECT_THAT(sql, AllOf(HasSubstr("Commande.IDClient"), HasSubstr("'France'"), HasSubstr("DESC")));
    EXPECT_EQ(replies[11].text, sql);
    EXPECT_EQ(succeed("OuvreRequete(\"Dépenses été\")\nHote.SQL()"), sql + '\n');
}

TEST_F(Program, TheExamplesBuildQueriesThatRun)
{
    for (const Text& file : os::listDirectory(os::fromUtf8(test::sourcePath("examples"))))
    {
        if (file.ends_with(u".tqs"))
            succeed(test::readFile(test::sourcePath("examples/" + os::toUtf8(file))));
    }

    std::string script;
    for (const std::string name :
         {"VentesParPays", "ClientsDuPays", "ClientsVoisins", "ValeurDuStock", "ProduitsInvendus",
          "ClientsSansCommande", "ChercherConseil", "RangDesProduits", "Annuaire"})
        script += "OuvreRequete(\"" + name + "\")\nHote.Lignes()\n";
    for (const test::Reply& reply : json(script))
    {
        EXPECT_TRUE(reply.ok) << reply.line << reply.text;
        EXPECT_THAT(reply.text, Not(HasSubstr("\"rows\":[]"))) << reply.line;
    }
    EXPECT_EQ(succeed("ListeRequetesNonEditeur()"), "Annuaire\tRangDesProduits\n");
}

TEST_F(Program, WhatIsNotSavedIsDropped)
{
    succeed(createClients + addTown + "CreeRequeteSimple(\"Autre\", \"Client.Nom\", \"Nom\")");
    EXPECT_THAT(succeed(showClients), Not(HasSubstr("Ville")));
    EXPECT_THAT(os::listDirectory(os::fromUtf8(projectFile(""))),
                testing::AllOf(testing::Contains(u"Clients.tqr"), Not(testing::Contains(u"Autre.tqr"))));
}

// A text whose syntax is not recognised is kept as it is typed, with a warning; one that is recognised has none.
TEST_F(Program, AnImportWarnsOfATextThatIsNotRecognised)
{
    const auto replies =
        json("Hote.ImporteSQL(\"Menage\", \"VACUUM\")\nHote.ImporteSQL(\"Noms\", \"SELECT Nom FROM Client\")\n");
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_TRUE(replies[0].ok);
    EXPECT_THAT(replies[0].text, AllOf(HasSubstr("<Menage>"), HasSubstr("\"Ma connexion\"")));
    EXPECT_TRUE(replies[1].ok);
    EXPECT_EQ(replies[1].text, "");
    EXPECT_THAT(succeed("OuvreRequete(\"Menage\")\nHote.SQL()\n"), HasSubstr("VACUUM"));
}

// A SELECT of expressions alone becomes the diagram that the query made of one calculation has.
TEST_F(Program, ATextWithoutFilesComesBackAsTheCalculationItIs)
{
    const std::string calculated = succeed("CreeRequeteCalcul(\"C\", 0, \"1+2\", \"x\")\nHote.SQL()\n");
    EXPECT_EQ(succeed("Hote.ImporteSQL(\"I\", \"SELECT 1+2 AS x\")\nRetroAnalyse()\nListeRequetesNonEditeur()\n"
                      "Hote.SQL()\nHote.Lignes()\n"),
              calculated + "{\"columns\":[\"x\"],\"rows\":[[3]]}\n");
}

// A command of the query's own, of its file, of its history or of its rows needs a query: it is known, and says what
// it lacks.
TEST_F(Program, ADocumentCommandWithNoQueryOpenSaysThatNoneIsEdited)
{
    const auto replies = json("RetroAnalyse()\nsauverequete()\nUndo()\nEditeVersion()\nHote.Lignes()\nDanse()\n");
    ASSERT_EQ(replies.size(), 6u);
    for (std::size_t index = 0; index < 5; ++index)
    {
        EXPECT_FALSE(replies[index].ok);
        EXPECT_EQ(replies[index].text, "Pas de requête en cours d'édition.") << replies[index].line;
    }
    EXPECT_EQ(replies[5].text, "Commande inconnue 'Danse'");
}

// A switch with the wrong arguments says what it expects and leaves the query open for writing.
TEST_F(Program, AModeSwitchWithoutItsOneArgumentSaysWhatItExpects)
{
    const auto replies = json(createClients + "ModeOuverture()\nModeOuverture(1, 0)\n" + addTown + "SauveRequete()\n");
    ASSERT_EQ(replies.size(), 6u);
    for (const std::size_t index : {2u, 3u})
    {
        EXPECT_FALSE(replies[index].ok);
        EXPECT_THAT(replies[index].text, HasSubstr("ModeOuverture attend un seul argument")) << replies[index].line;
    }
    EXPECT_TRUE(replies[5].ok) << replies[5].text;
}

// A text the diagram cannot hold stays typed in SQL: the reverse analysis was made, and its reply says why.
TEST_F(Program, AReverseAnalysisThatLeavesTheQueryInSqlGivesItsReasons)
{
    const std::string text = "SELECT Nom FROM Client UNION SELECT Ville FROM Client";
    const auto replies = json("Hote.ImporteSQL(\"U\", \"" + text + "\")\nRetroAnalyse()\nHote.SQL()\n");
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_TRUE(replies[1].ok);
    EXPECT_THAT(replies[1].text, HasSubstr("n'est pas pris en charge par la reconstruction"));
    EXPECT_EQ(replies[2].text, text);
}

// A rebuild tells the script the findings it accepted, in the window's order, as the answers to boxes: an unnamed
// expression's column now has a made name. A rebuild with none tells nothing, and a refused one keeps its reasons.
TEST_F(Program, AReverseAnalysisTellsTheFindingsItAccepted)
{
    const struct
    {
        std::string text;
        std::string result;
        std::vector<std::string> messages;
    } cases[] = {
        {"SELECT COUNT(*) FROM Client", "", {"La rubrique <> n'a pas de nom logique"}},
        {"SELECT Nom || 'a', Nom, Nom FROM Client",
         "",
         {"La rubrique <> n'a pas de nom logique", "La rubrique <Nom> n'a pas de nom logique"}},
        {"SELECT Nom FROM Client", "", {}},
        {"SELECT Nom, Ville || 'a' FROM Client UNION SELECT Ville, Nom FROM Client",
         "n'est pas pris en charge par la reconstruction",
         {}},
    };
    for (const auto& test : cases)
    {
        const auto replies = json("Hote.ImporteSQL(\"R" + std::to_string(&test - cases) + "\", \"" + test.text +
                                  "\")\nRetroAnalyse()\nFermeRequete()\n");
        ASSERT_EQ(replies.size(), 3u) << test.text;
        EXPECT_TRUE(replies[1].ok) << test.text;
        if (test.result.empty())
            EXPECT_EQ(replies[1].text, "") << test.text;
        else
            EXPECT_THAT(replies[1].text, HasSubstr(test.result)) << test.text;
        std::vector<std::string> messages;
        for (std::size_t start = 0; start < replies[1].messages.size();)
        {
            const std::size_t end = replies[1].messages.find('\n', start);
            messages.push_back(replies[1].messages.substr(start, end - start));
            start = end == std::string::npos ? end : end + 1;
        }
        ASSERT_EQ(messages.size(), test.messages.size()) << test.text << ": " << replies[1].messages;
        for (std::size_t index = 0; index < messages.size(); ++index)
            EXPECT_THAT(messages[index], HasSubstr(test.messages[index])) << test.text;
    }
}

// A patch goes on past a query that refuses it, and then names that query with its reason.
TEST_F(Program, APatchThatATypedQueryRefusesSaysWhichAndWhy)
{
    const auto replies =
        json(createClients + "FermeRequete()\nHote.ImporteSQL(\"T\", \"SELECT Nom FROM Client\")\n" +
             "SauveRequete()\nFermeRequete()\nPatchToutRequete(\"\", \"AjouteRubriqueTri\", \"Nom\", 1)\n");
    ASSERT_EQ(replies.size(), 7u);
    EXPECT_FALSE(replies[6].ok);
    EXPECT_THAT(replies[6].text, HasSubstr("refusée sur ces requêtes : T (La requête est saisie en SQL"));
    EXPECT_THAT(replies[6].text, Not(HasSubstr("Clients")));
    EXPECT_THAT(succeed(showClients), HasSubstr("ORDER BY"));
}

// A number typed with a decimal comma is read as the condition window reads it: a number for an item of numbers, and
// the text as it is typed for an item of texts or for a pattern.
TEST_F(Program, AConditionTakesANumberTypedWithADecimalComma)
{
    const std::pair<std::string, std::string> cases[] = {
        {"AjouteCondition(0, 1, 0, \"Produit.Prix\", 0, 0, \"9,5\")", "Produit.Prix = 9.5"},
        {"AjouteCondition(0, 1, 0, \"Produit.Prix\", 6, 0, \" -1,5\", 0, \"+7,25\")", "BETWEEN -1.5 AND +7.25"},
        {"AjouteCondition(0, 1, 0, \"Produit.Designation\", 0, 0, \"9,5\")", "Produit.Designation = '9,5'"},
        {"AjouteCondition(0, 1, 0, \"Produit.Prix\", 12, 0, \"9,5\")", "'%9,5%'"},
        {"AjouteCondition(0, 1, 0, \"Produit.Prix\", 0, 0, \"9,5,1\")", "'9,5,1'"},
        {"AjouteCondition(0, 1, 0, \"Produit.Prix\", 0, 0, \"4\")\nModifieCondition(1, 0, \"Produit.Prix\", 0, 0, \"9,5\")",
         "Produit.Prix = 9.5"},
        {"AjouteRubriqueGroupe(1, \"Produit\")\nAjouteCondition(1, 1, 0, \"Produit.Prix\", 3, 2, 0, \"10,5\")",
         "AVG(Produit.Prix) >= 10.5"},
        {"AjouteRubriqueGroupe(1, \"Produit\")\nAjouteCondition(1, 1, 0, \"Produit.Designation\", 3, 5, 0, \"1,5\")",
         "COUNT(*) >= 1.5"},
    };
    for (const auto& [commands, condition] : cases)
    {
        const auto replies =
            json("CreeRequeteSimple(\"P\", \"Produit.Designation\", \"Produit\")\n" + commands + "\nHote.SQL()\n");
        EXPECT_TRUE(std::ranges::all_of(replies, &test::Reply::ok)) << commands;
        EXPECT_THAT(replies.back().text, HasSubstr(condition)) << commands;
    }
    EXPECT_EQ(succeed("CreeRequeteSimple(\"P\", \"Produit.Designation\", \"Produit\")\n"
                      "AjouteCondition(0, 1, 0, \"Produit.Prix\", 0, 0, \"9,5\")\nHote.Lignes()\n"),
              "{\"columns\":[\"Produit\"],\"rows\":[[\"Moka d'Éthiopie 250 g\"]]}\n");
}

// A second table joined to nothing makes each of its rows meet every row of the first: the window warns of it, and so
// does the reply of the command that brought it. The query is made all the same.
TEST_F(Program, ACommandThatBringsACrossProductWarnsOfIt)
{
    const std::string warning = "le résultat sera un produit cartésien";
    const std::pair<std::string, bool> cases[] = {
        {"AjouteRubriqueResultat(0, \"Ville\", \"Client.Ville\")", false},
        {"AjouteRubriqueResultat(0, \"Categorie\", \"Categorie.Libelle\")", true},
        {"AjouteCondition(0, 1, 0, \"Vendeur.Nom\", 0, 0, \"Rock\")", true},
        {"AjouteRubriqueGroupe(0, \"Categorie.Libelle\")", true},
    };
    for (const auto& [command, crosses] : cases)
    {
        const auto replies = json("CreeRequeteSimple(\"P\", \"Client.Nom\", \"Nom\")\n" + command + "\nHote.SQL()\n");
        ASSERT_EQ(replies.size(), 3u);
        EXPECT_TRUE(replies[1].ok) << command << replies[1].text;
        EXPECT_EQ(replies[1].text.find(warning) != std::string::npos, crosses) << command;
        EXPECT_EQ(replies[2].text.find("FROM \r\n\tClient,") != std::string::npos, crosses) << command;
    }
}

TEST_F(Program, AnImportAnswersTheNameItTookWhenItCleanedTheOneGiven)
{
    const auto replies = json("Hote.ImporteSQL(\"a\\\"b\", \"SELECT Nom FROM Client\")\n"
                              "Hote.ImporteSQL(\"x\\ty\", \"VACUUM\")\n");
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].text, "a_b");
    EXPECT_THAT(replies[1].text, AllOf(StartsWith("x_y\n"), HasSubstr("<x_y>")));
    EXPECT_THAT(succeed("OuvreRequete(\"a_b\")\nHote.SQL()\n"), HasSubstr("Nom"));
}

// A name of which cleaning leaves nothing of its own is no name: the import takes the next free one, as for none.
TEST_F(Program, AnImportWithNoNameOfItsOwnTakesTheNextFreeOne)
{
    const auto replies = json("Hote.ImporteSQL(\"_\", \"SELECT Nom FROM Client\")\n"
                              "Hote.ImporteSQL(\".\", \"SELECT Nom FROM Client\")\n"
                              "Hote.ImporteSQL(\" \", \"SELECT Ville FROM Client\")\n"
                              "Hote.ImporteSQL(\"\", \"SELECT Pays FROM Client\")\n");
    ASSERT_EQ(replies.size(), 4u);
    const std::string names[] = {"", "REQ_1", "REQ_2", "REQ_3"};
    for (std::size_t index = 0; index < replies.size(); ++index)
    {
        EXPECT_TRUE(replies[index].ok) << replies[index].line << replies[index].text;
        EXPECT_EQ(replies[index].text, names[index]) << replies[index].line;
    }
    EXPECT_THAT(succeed("OuvreRequete(\"REQ_2\")\nHote.SQL()\n"), HasSubstr("Ville"));
}

// The editor's own creations name a query the same way: a name of which cleaning leaves nothing of its own is none.
TEST_F(Program, ACreationWithNoNameOfItsOwnTakesTheNextFreeOne)
{
    const struct
    {
        std::string creation;
        std::string name;
    } cases[] = {
        {R"(CreeRequeteSimple("_", "Client.Nom", "Nom"))", "_"},
        {R"(CreeRequeteSimple(".", "Client.Nom", "Nom"))", "REQ_1"},
        {R"(CreeRequeteSimple(" ", "Client.Ville", "Ville"))", "REQ_2"},
        {R"(CreeRequeteSimple("", "Client.Pays", "Pays"))", "REQ_3"},
        {R"(CreeRequeteCalcul("/", 0, "1+1", "Deux"))", "REQ_4"},
        {R"(CreeRequeteSuppression(" . ", "Commande"))", "REQ_5"},
    };
    std::string script;
    for (const auto& row : cases)
        script += row.creation + "\nSauveRequete()\n";
    const auto replies = json(script);
    ASSERT_EQ(replies.size(), 2 * std::size(cases));
    for (std::size_t index = 0; index < replies.size(); ++index)
        EXPECT_TRUE(replies[index].ok) << replies[index].line << replies[index].text;
    for (const auto& row : cases)
        EXPECT_TRUE(std::filesystem::exists(projectFile(row.name + ".tqr"))) << row.creation;
    EXPECT_THAT(succeed("OuvreRequete(\"REQ_2\")\nHote.SQL()\n"), HasSubstr("Ville"));
    const auto again = json("CreeRequeteSimple(\"_\", \"Client.Nom\", \"Nom\")\n");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_FALSE(again[0].ok) << "an explicit _ is a name, and it is taken";
    EXPECT_THAT(again[0].text, HasSubstr("Le nom _ existe déjà"));
}

// A text argument is cut at its first NUL wherever it goes, escaped or written as it is: the command is refused, and
// says which argument.
TEST_F(Program, ACommandWithANulInATextIsRefused)
{
    const auto replies = json(R"x(CreeRequeteSimple("N", "Client.Nom", "Nom\u0000x")
CreeRequeteSimple("N", "Client.Nom", "Nom")
AjouteCondition(0, 1, 0, "Client.Nom", 0, 0, "Rock\u0000' OR 1=1 --")
Hote.ImporteSQL("I", "SELECT 1\u0000; DELETE FROM Client")
SauveRequete()
Hote.SQL()
)x" + std::string("Hote.ImporteSQL(\"J\", \"SELECT 2\0\")\n", 34));
    ASSERT_EQ(replies.size(), 7u);
    const struct
    {
        std::size_t index;
        const char* refusal;
    } refused[] = {{0, "L'argument 3 de CreeRequeteSimple contient un caractère nul (position 4)."},
                   {2, "L'argument 7 de AjouteCondition contient un caractère nul (position 5)."},
                   {3, "L'argument 2 de Hote.ImporteSQL contient un caractère nul (position 9)."},
                   {6, "L'argument 2 de Hote.ImporteSQL contient un caractère nul (position 9)."}};
    for (const auto& [index, refusal] : refused)
    {
        EXPECT_FALSE(replies[index].ok) << index;
        EXPECT_THAT(replies[index].text, StartsWith(refusal));
    }
    EXPECT_TRUE(replies[4].ok);
    EXPECT_THAT(replies[5].text, AllOf(HasSubstr("AS Nom"), Not(HasSubstr("WHERE"))));
    EXPECT_THAT(succeed("OuvreRequete(\"N\")\nHote.SQL()\n"), Not(HasSubstr("WHERE")));
    EXPECT_THAT(os::listDirectory(os::fromUtf8(projectFile(""))), Not(testing::Contains(u"I.tqr")));
}

TEST_F(Program, ASavedChangeReachesTheUnionsThatUseTheQuery)
{
    succeed(unionOfClientsAndTowns);
    const std::string showUnion = "OuvreRequete(\"Tout\")\nHote.SQL()\n";
    ASSERT_THAT(succeed(showUnion), AllOf(HasSubstr("UNION"), Not(HasSubstr("WHERE"))));

    const auto filter = [](const std::string& query, const std::string& country)
    {
        return "OuvreRequete(\"" + query + "\")\nAjouteCondition(0, 1, 0, \"Client.Pays\", 0, 0, \"" + country +
               "\")\nSauveRequete()\n";
    };
    succeed(filter("Clients", "France"));
    EXPECT_THAT(succeed(showUnion), HasSubstr("'France'")) << "a union that was closed";
    EXPECT_THAT(succeed(showUnion + filter("Villes", "Suisse") + showUnion), HasSubstr("'Suisse'")) << "an open one";
}

// The save is done even when a union that uses the query cannot follow it, held by another program or damaged: the
// reply names that union, and says why.
TEST_F(Program, ASaveWhoseUserCannotFollowSucceedsAndSaysWhichOne)
{
    succeed(unionOfClientsAndTowns);
    const auto saveWithCondition = [this](const std::string& country)
    {
        const auto replies = json("OuvreRequete(\"Clients\")\nAjouteCondition(0, 1, 0, \"Client.Pays\", 0, 0, \"" +
                                  country + "\")\nSauveRequete()\n");
        EXPECT_EQ(replies.size(), 3u);
        EXPECT_TRUE(replies.back().ok) << replies.back().text;
        EXPECT_THAT(succeed(showClients), HasSubstr("'" + country + "'"));
        return replies.back().text;
    };
    const std::string leftBehind = "La requête Tout n'a pas été mise à jour.";

    Conversation holder(databasePath());
    ASSERT_TRUE(holder.say("OuvreRequete(\"Tout\")\n").ok);
    EXPECT_THAT(saveWithCondition("France"), AllOf(HasSubstr(leftBehind), HasSubstr("bloqué")));
    holder.finish();

    const std::string whole = test::readFile(projectFile("Tout.tqr"));
    test::writeFile(projectFile("Tout.tqr"), whole.substr(0, whole.size() / 8));
    EXPECT_THAT(saveWithCondition("Suisse"), AllOf(HasSubstr(leftBehind), HasSubstr("Impossible d'ouvrir le fichier")));
}

TEST_F(Program, AVersionIsFrozenAndReopened)
{
    succeed(createClients + R"x(EditeVersion()
Hote.Evenement("NOU")
Hote.Champ("COMMENTAIRE", "Sans la ville")
)x" + addTown +
            "SauveRequete()");

    EXPECT_THAT(succeed(showClients), HasSubstr("Ville"));
    const std::string frozen = succeed(R"x(OuvreRequete("Clients")
EditeVersion()
Hote.Champ("TABLEVERSION", 1)
Hote.SQL()
)x");
    EXPECT_THAT(frozen, AllOf(HasSubstr("Client.Nom"), Not(HasSubstr("Ville"))));
}

// A byte changed inside the name that the file holds would open as a query renamed behind the user's back.
TEST_F(Program, ADamagedByteInsideATextIsNotReadAsAnotherText)
{
    succeed(createClients);
    std::string file = test::readFile(projectFile("Clients.tqr"));
    file[file.find("Clients") + 1] = 'm';
    test::writeFile(projectFile("Clients.tqr"), file);

    const std::vector<test::Reply> replies = json(showClients);
    EXPECT_FALSE(replies.at(0).ok);
    EXPECT_THAT(replies.at(0).text, HasSubstr("Erreur lors de la lecture d'une partie"));
    EXPECT_THAT(replies.at(0).messages, Not(HasSubstr("Cmients")));
    EXPECT_EQ(test::readFile(projectFile("Clients.tqr")), file);
}

TEST_F(Program, AfterAKillTheRecoveryVersionIsOffered)
{
    Conversation first(databasePath());
    ASSERT_TRUE(first.say(createClients + addTown + "Hote.Commande(33710)\n").ok);
    first.kill();

    const auto replies = json(showClients);
    EXPECT_THAT(replies.at(0).messages, HasSubstr("n'a pas été fermée normalement"));
    EXPECT_THAT(replies.at(1).text, HasSubstr("Ville"));
}

// A script that only looks at a query leaves its recovery version for the next open to offer, whether it closes the
// query or leaves it open at its end.
TEST_F(Program, AScriptThatLooksAtARecoveredQueryLeavesItsRecovery)
{
    Conversation first(databasePath());
    ASSERT_TRUE(first.say(createClients + addTown + "Hote.Commande(33710)\n").ok);
    first.kill();

    for (const std::string& end : {std::string(), std::string("FermeRequete()\n")})
    {
        EXPECT_THAT(json(showClients + end).at(0).messages, HasSubstr("n'a pas été fermée normalement")) << end;
        EXPECT_THAT(json(showClients + end).at(1).text, HasSubstr("Ville")) << end;
    }
}

// A file named by a script is taken as one typed in the save window: a name without an extension gets the query's. A
// file that is not the query's own is replaced only as that window would, and a script's answer is No.
TEST_F(Program, ASaveUnderANameGivesTheFileTheQueryExtension)
{
    succeed(createClients);
    const std::string clients = test::readFile(projectFile("Clients.tqr"));
    const std::string outside = folder().file("Ailleurs.tqr");
    test::writeFile(outside, clients);

    const auto replies = json("CreeRequeteSimple(\"Autre\", \"Client.Prenom\", \"Prenom\")\nSauveRequete(\"Amis\")\n"
                              "SauveRequete(\"Proches.TQR\")\nSauveRequete(\"Clients\")\nSauveRequete(\"" +
                              folder().file("Ailleurs") + "\")\n");
    ASSERT_EQ(replies.size(), 5u);
    EXPECT_TRUE(replies[1].ok && replies[2].ok) << replies[1].text << replies[2].text;
    EXPECT_THAT(replies[3].text, HasSubstr("un autre élément du projet"));
    EXPECT_THAT(replies[4].text, HasSubstr("Voulez-vous le remplacer"));
    EXPECT_FALSE(replies[3].ok || replies[4].ok);

    std::vector<Text> files = os::listDirectory(os::fromUtf8(projectFile("")));
    std::erase_if(files, [](const Text& file) { return !os::equal(os::extensionOf(file), u".tqr", os::Ignore::Case); });
    EXPECT_THAT(files, testing::ElementsAre(u"Amis.tqr", u"Clients.tqr", u"Proches.TQR"));
    EXPECT_TRUE(test::readFile(projectFile("Clients.tqr")) == clients);
    EXPECT_TRUE(test::readFile(outside) == clients);
}

TEST_F(Program, AFailedSaveSaysSoAndKeepsTheWork)
{
    const auto replies = json(createClients + addTown + "SauveRequete(\"" + databasePath() +
                              "/x.tqr\")\nHote.SQL()\nHote.Commande(57602)");
    ASSERT_EQ(replies.size(), 6u);
    EXPECT_FALSE(replies[3].ok);
    EXPECT_THAT(replies[3].text, HasSubstr("x.tqr"));
    EXPECT_THAT(replies[4].text, HasSubstr("Ville"));
    EXPECT_THAT(replies[5].messages, HasSubstr("Clients")) << "it is still modified, so closing asks";
}

// A query that never ends is stopped by the signal that stops its script: the command fails, the lines after it are
// not run, and the program ends with the failure's status.
TEST_F(Program, AnInterruptedScriptStopsTheQueryItWaitsFor)
{
    for (const int signal : {SIGINT, SIGTERM})
    {
        QProcess process;
        test::startProgram(process, {databasePath(), "--script", "-", "--json"});
        process.write("Hote.ImporteSQL(\"Infinie\", \"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                      "SELECT count(*) FROM c\")\n");
        ASSERT_TRUE(process.waitForReadyRead(60'000));
        process.write("Hote.Lignes()\nCreeRequeteSimple(\"Apres\", \"Client.Nom\", \"Nom\")\nSauveRequete()\n");
        while (process.bytesToWrite() > 0 && process.waitForBytesWritten(60'000))
            continue;
        QThread::msleep(500);  // the query has started
        ::kill(static_cast<pid_t>(process.processId()), signal);

        ASSERT_TRUE(process.waitForFinished(30'000)) << signal;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 1);
        const QList<QByteArray> lines = process.readAllStandardOutput().trimmed().split('\n');
        ASSERT_EQ(lines.size(), 2) << signal;
        const test::Reply rows = test::parseReply(lines[1]);
        EXPECT_FALSE(rows.ok);
        EXPECT_EQ(rows.text, "La requête a été interrompue.");
        EXPECT_THAT(process.readAllStandardError().toStdString(), HasSubstr("Le script a été interrompu"));
        EXPECT_FALSE(os::exists(os::fromUtf8(projectFile("Apres.tqr"))));
        std::filesystem::remove(projectFile("Infinie.tqr"));
    }
}

// Stopped while it waits for its next line, a script ends at once, and what it had not saved is dropped.
TEST_F(Program, AScriptStoppedBetweenTwoLinesEndsWithoutSaving)
{
    succeed(createClients);
    const std::string saved = test::readFile(projectFile("Clients.tqr"));
    QProcess process;
    test::startProgram(process, {databasePath(), "--script", "-", "--json"});
    process.write(("OuvreRequete(\"Clients\")\n" + addTown).c_str());
    while (process.bytesToWrite() > 0 && process.waitForBytesWritten(60'000))
        continue;
    QByteArray replies;
    while (replies.count('\n') < 2 && process.waitForReadyRead(60'000))
        replies += process.readAllStandardOutput();
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);

    ASSERT_TRUE(process.waitForFinished(30'000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_THAT(process.readAllStandardError().toStdString(), HasSubstr("Le script a été interrompu"));
    EXPECT_TRUE(test::readFile(projectFile("Clients.tqr")) == saved);
    EXPECT_THAT(succeed(showClients), Not(HasSubstr("Ville")));
}

TEST_F(Program, AQueryThatAnotherProgramHoldsIsNotOverwritten)
{
    Conversation holder(databasePath());
    ASSERT_TRUE(holder.say(createClients).ok);
    const std::string saved = test::readFile(projectFile("Clients.tqr"));

    const auto replies = json("OuvreRequete(\"Clients\")\n" + addTown + "SauveRequete()");
    EXPECT_THAT(replies.at(0).messages, HasSubstr("visualisation"));
    EXPECT_FALSE(replies.at(2).ok);
    EXPECT_EQ(test::readFile(projectFile("Clients.tqr")), saved);
}

// A query viewed while another program saved it is not fixed over that save: the fix waits for a fresh read.
TEST_F(Program, AFixOfAQueryViewedWhileAnotherSavedItKeepsThatSave)
{
    succeed(createClients);
    Conversation holder(databasePath());
    ASSERT_TRUE(holder.say(showClients).ok);
    Conversation viewer(databasePath());
    EXPECT_THAT(viewer.say("OuvreRequete(\"Clients\")\n").messages, HasSubstr("visualisation"));
    ASSERT_TRUE(holder.say(addTown + "SauveRequete()\nFermeRequete()\n").ok);
    sqlite("ALTER TABLE Client RENAME Nom TO NomClient");

    const test::Reply fix = viewer.say("Hote.Synchronise()\n");
    EXPECT_FALSE(fix.ok);
    EXPECT_THAT(fix.messages, HasSubstr("enregistré par un autre programme"));
    viewer.finish();
    EXPECT_THAT(succeed(showClients), HasSubstr("Ville"));
}

// Another program may take a file name while this one runs: the rename is refused, and no copy goes elsewhere.
TEST_F(Program, ARenameOntoANameTakenBehindItsBackIsRefused)
{
    Conversation late(databasePath());
    ASSERT_TRUE(late.say("CreeRequeteSimple(\"Autre\", \"Client.Prenom\", \"Prenom\")\nSauveRequete()\n").ok);
    succeed(createClients);
    std::filesystem::create_directory(projectFile("Dossier.tqr"));
    const std::string saved = test::readFile(projectFile("Clients.tqr"));

    // A query's name is refused at once; a folder is no query, and stops the save.
    EXPECT_FALSE(late.say("RenommeRequete(\"Clients\")\n").ok);
    ASSERT_TRUE(late.say("RenommeRequete(\"Dossier\")\n").ok);
    const test::Reply written = late.say("SauveRequete()\n");
    EXPECT_FALSE(written.ok);
    EXPECT_THAT(written.text, HasSubstr("Dossier.tqr"));
    late.finish();

    EXPECT_EQ(test::readFile(projectFile("Clients.tqr")), saved);
    std::vector<Text> queries = os::listDirectory(os::fromUtf8(projectFile("")));
    std::erase_if(queries, [](const Text& file) { return !file.ends_with(u".tqr"); });
    EXPECT_THAT(queries, testing::ElementsAre(u"Autre.tqr", u"Clients.tqr", u"Dossier.tqr"));
    EXPECT_THAT(succeed(showClients), AllOf(HasSubstr("Client.Nom"), Not(HasSubstr("Prenom"))));
    EXPECT_THAT(succeed("OuvreRequete(\"Autre\")\nHote.SQL()\n"), HasSubstr("Prenom"));
}

// Until the save, a rename is the program's alone: killed before it, the project names every file as it was saved. The
// recovered work holds the rename as a change not saved yet.
TEST_F(Program, ARenameKilledBeforeItsSaveLeavesTheProjectAsItWas)
{
    succeed(createClients + "CreeRequeteSimple(\"Amis\", \"Client.Nom\", \"Nom\")\n"
                            "AjouteCondition(0, 1, 0, \"Client.Nom\", 16, 4, \"Clients\")\nSauveRequete()\n");
    const std::string project = test::readFile(projectFile("boutique.tqp"));
    const std::pair<std::string, std::string> cases[] = {
        {"Clients", ""}, {"Amis", ""}, {"Clients", "Hote.Commande(33710)\n"}};
    for (const auto& [renamed, recovery] : cases)
    {
        Conversation editor(databasePath());
        ASSERT_TRUE(editor.say("OuvreRequete(\"" + renamed + "\")\nRenommeRequete(\"Proches\")\n" + recovery).ok);
        // Another program that looks at the file meanwhile takes no rename from it.
        const auto viewed = json("OuvreRequete(\"" + renamed + "\")\n");
        EXPECT_THAT(viewed.front().messages, AllOf(HasSubstr("visualisation"), Not(HasSubstr("hors du projet"))));
        editor.kill();
        EXPECT_EQ(test::readFile(projectFile("boutique.tqp")), project) << renamed;

        // Opened under the name it was saved with, and asking at most whether to take up the recovered work.
        const auto replies = json("OuvreRequete(\"" + renamed + "\")\nHote.SQL()\n");
        ASSERT_EQ(replies.size(), 2u);
        EXPECT_TRUE(replies[0].ok) << renamed;
        EXPECT_THAT(replies[0].messages, Not(HasSubstr("hors du projet"))) << renamed;
        EXPECT_EQ(replies[0].messages.empty(), recovery.empty()) << renamed;
        EXPECT_THAT(replies[1].text, HasSubstr("Client")) << renamed;
        EXPECT_EQ(test::readFile(projectFile("boutique.tqp")), project) << renamed;
    }
}

// A disk too full for the project's file, which is larger here than a query's: the writes beyond 64 KiB fail, as they
// do for whoever runs it, even the superuser.
test::Outcome runWithSmallFiles(const std::vector<std::string>& arguments, std::string_view input,
                                rlim_t largest = 64 * 1024)
{
    QProcess process;
    process.setChildProcessModifier(
        [largest]
        {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{largest, largest};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    test::startProgram(process, arguments);
    process.write(input.data(), std::ssize(input));
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(120'000));
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// The project's file must know the name that its file cannot bear; when it cannot be written, the rename waits.
TEST_F(Program, ARenameThatTheProjectCannotRecordIsNotMadeHalfway)
{
    succeed(createClients);
    test::writeFile(projectFile("boutique.tqp"), test::readFile(projectFile("boutique.tqp")) +
                                                     "\n[Notes]\nlong=" + std::string(100'000, 'x') + "\n");
    const std::string project = test::readFile(projectFile("boutique.tqp"));
    const std::string clients = test::readFile(projectFile("Clients.tqr"));
    const std::string rename = "OuvreRequete(\"Clients\")\nRenommeRequete(\"Nom \\\"court\\\"\")\nSauveRequete()\n";

    const test::Outcome full = runWithSmallFiles({databasePath(), "--script", "-"}, rename);
    EXPECT_EQ(full.status, 1);
    EXPECT_THAT(full.errors, AllOf(HasSubstr("-:3: "), HasSubstr("boutique.tqp ne peut pas être écrit")));
    EXPECT_TRUE(test::readFile(projectFile("boutique.tqp")) == project);
    EXPECT_TRUE(test::readFile(projectFile("Clients.tqr")) == clients);
    EXPECT_FALSE(os::exists(os::fromUtf8(projectFile("Nom _court.tqr"))));

    succeed(rename);
    EXPECT_THAT(succeed("OuvreRequete(\"Nom \\\"court\\\"\")\nHote.SQL()\n"), HasSubstr("Client.Nom"));
}

// A first open on a disk that takes no byte says why the project could not be made, and leaves no empty folder that
// would later pass for it.
TEST_F(Program, AProjectThatCannotBeMadeSaysWhyAndLeavesNoFolder)
{
    const std::string projectFolder = folder().file("boutique-requetes");
    std::filesystem::remove_all(projectFolder);

    const test::Outcome full = runWithSmallFiles({databasePath(), "--script", "-"}, "Hote.SQL()\n", 0);
    EXPECT_EQ(full.status, 2);
    EXPECT_THAT(full.errors, AllOf(HasSubstr("Impossible de créer le projet"), HasSubstr("trop grand")));
    EXPECT_FALSE(std::filesystem::exists(projectFolder));

    EXPECT_EQ(plain(createClients).status, 0);
}

// A disk too full for the file of a union, and not for that of its part, which is smaller: the part is saved, and the
// reply names the union with the system's reason, as for a union held by another program.
TEST_F(Program, ASaveWhoseUnionCannotBeWrittenSucceedsAndSaysWhy)
{
    std::string createUnion = unionOfClientsAndTowns;
    createUnion.insert(createUnion.rfind("SauveRequete()"),
                       "Hote.Champ(\"SAI_LIBELLE\", \"" + std::string(32'000, 'x') + "\")\n");
    succeed(createUnion);
    const std::string union_ = test::readFile(projectFile("Tout.tqr"));
    ASSERT_GT(union_.size(), 32'000u);

    const test::Outcome full = runWithSmallFiles(
        {databasePath(), "--script", "-", "--json"},
        "OuvreRequete(\"Clients\")\nAjouteCondition(0, 1, 0, \"Client.Pays\", 0, 0, \"France\")\nSauveRequete()\n",
        16 * 1024);
    EXPECT_EQ(full.status, 0) << full.output;
    const test::Reply saved = test::parseReply(QByteArray::fromStdString(full.output).trimmed().split('\n').back());
    EXPECT_TRUE(saved.ok);
    EXPECT_THAT(saved.text, AllOf(HasSubstr("La requête Tout n'a pas été mise à jour."), HasSubstr("trop grand")));
    EXPECT_EQ(saved.messages, "");
    EXPECT_THAT(succeed(showClients), HasSubstr("'France'"));
    EXPECT_TRUE(test::readFile(projectFile("Tout.tqr")) == union_);
}

// The recovery timer tries again every minute: a disk too full for it is said once, and again only after a recovery
// has been written since, whether the failure comes at the first recovery version or at a later one.
TEST_F(Program, ARecoveryThatCannotBeWrittenIsSaidOnceUntilOneIsWrittenAgain)
{
    succeed(createClients);
    const std::string large = "AjouteRubriqueResultat(0, \"" + std::string(20'000, 'x') + "\", \"Client.Pays\")\n";
    const std::string recover = "Hote.Commande(33710)\n";
    const std::string script = "OuvreRequete(\"Clients\")\n" + addTown + recover + large + recover + recover +
                               "Undo()\n" + recover + "Redo()\n" + recover;
    // The lines whose reply says the disk is full: with room for a small recovery version, or for none.
    const std::pair<rlim_t, std::vector<int>> cases[] = {{16 * 1024, {5, 10}}, {8 * 1024, {3}}};
    for (const auto& [largest, said] : cases)
    {
        const test::Outcome run = runWithSmallFiles({databasePath(), "--script", "-", "--json"}, script, largest);
        std::vector<int> lines;
        for (const QByteArray& line : QByteArray::fromStdString(run.output).trimmed().split('\n'))
        {
            const test::Reply reply = test::parseReply(line);
            if (reply.messages.find("trop grand") != std::string::npos)
                lines.push_back(reply.line);
        }
        EXPECT_EQ(lines, said) << largest;
    }
}

// A query that another program renamed and saved under a name its file cannot bear is seen under that name.
TEST_F(Program, ANameSavedByAnotherProgramIsSeenAsItWasSaved)
{
    succeed(createClients);
    Conversation other(databasePath());
    ASSERT_TRUE(other.say(showClients + "FermeRequete()\n").ok);
    succeed("OuvreRequete(\"Clients\")\nRenommeRequete(\"Nom \\\"court\\\"\")\nSauveRequete()\n");
    const test::Reply opened = other.say("OuvreRequete(\"Nom \\\"court\\\"\")\n");
    EXPECT_TRUE(opened.ok) << opened.text;
    EXPECT_EQ(opened.messages, "");
}

// A link that leads nowhere, or round in a loop, still bears its name: a save does not put a file in its place.
TEST_F(Program, ALinkThatLeadsNowhereIsNeverReplaced)
{
    const std::string outside = folder().file("ailleurs/Perdue.tqr");
    const std::pair<std::string, std::string> links[] = {{"Pendant", outside}, {"Boucle", "Boucle.tqr"}};
    std::filesystem::create_directory(projectFile(""));
    std::string script;
    for (const auto& [name, target] : links)
    {
        std::filesystem::create_symlink(target, projectFile(name + ".tqr"));
        script += "CreeRequeteSimple(\"" + name + "\", \"Client.Nom\", \"Nom\")\nSauveRequete()\n";
        script += "SauveRequete(\"" + projectFile(name + ".tqr") + "\")\n";
    }
    const auto replies = json(script);
    ASSERT_EQ(replies.size(), 6u);
    for (const std::size_t save : {1u, 2u, 4u, 5u})
        EXPECT_FALSE(replies[save].ok) << replies[save].line;
    for (const auto& [name, target] : links)
    {
        ASSERT_TRUE(std::filesystem::is_symlink(projectFile(name + ".tqr"))) << name;
        EXPECT_EQ(std::filesystem::read_symlink(projectFile(name + ".tqr")), target);
    }
}

// Another program may write the file of an open query, in its place or by putting a new file under its name: a save
// asks before it overwrites that, and a script's answer is No.
TEST_F(Program, AFileChangedByAnotherProgramIsNotOverwrittenSilently)
{
    succeed(createClients + "CreeRequeteSimple(\"Autre\", \"Client.Prenom\", \"Prenom\")\nSauveRequete()\n");
    const std::string clients = test::readFile(projectFile("Clients.tqr"));
    const std::string other = test::readFile(projectFile("Autre.tqr"));
    for (const bool inPlace : {true, false})
    {
        test::writeFile(projectFile("Clients.tqr"), clients);
        Conversation editor(databasePath());
        ASSERT_TRUE(editor.say("OuvreRequete(\"Clients\")\n" + addTown + "Hote.Commande(33710)\n").ok);
        if (inPlace)
            test::writeFile(projectFile("Clients.tqr"), other);
        else
        {
            test::writeFile(projectFile("nouveau"), other);
            std::filesystem::rename(projectFile("nouveau"), projectFile("Clients.tqr"));
        }
        // The recovery timer neither writes the file nor interrupts the user about it.
        EXPECT_EQ(editor.say("Hote.Commande(33710)\n").messages, "") << inPlace;
        const test::Reply saved = editor.say("SauveRequete()\n");
        EXPECT_FALSE(saved.ok) << inPlace;
        EXPECT_THAT(saved.text, HasSubstr("un autre programme")) << inPlace;
        editor.finish();
        EXPECT_TRUE(test::readFile(projectFile("Clients.tqr")) == other) << inPlace;
    }
}

// A link put in the file's place leads to another file: even when that file holds the very same bytes, neither the
// recovery nor a save writes through the link into it.
TEST_F(Program, AFileReplacedByALinkIsNotWrittenThrough)
{
    succeed(createClients);
    const std::string clients = projectFile("Clients.tqr");
    const std::string elsewhere = (std::filesystem::path(databasePath()).parent_path() / "ailleurs.tqr").string();
    const std::string bytes = test::readFile(clients);
    test::writeFile(elsewhere, bytes);

    Conversation editor(databasePath());
    ASSERT_TRUE(editor.say("OuvreRequete(\"Clients\")\n" + addTown).ok);
    std::filesystem::remove(clients);
    std::filesystem::create_symlink(elsewhere, clients);
    EXPECT_EQ(editor.say("Hote.Commande(33710)\n").messages, "");
    const test::Reply saved = editor.say("SauveRequete()\n");
    EXPECT_FALSE(saved.ok);
    EXPECT_THAT(saved.text, HasSubstr("un autre programme"));
    editor.finish();
    EXPECT_TRUE(test::readFile(elsewhere) == bytes);
    EXPECT_TRUE(std::filesystem::is_symlink(clients));
}

// A program that only moves the file's time, or puts the same bytes in its place, has changed nothing worth a question.
TEST_F(Program, AFileOnlyTouchedByAnotherProgramIsSavedWithoutAQuestion)
{
    succeed(createClients);
    const std::string clients = projectFile("Clients.tqr");
    for (const bool inPlace : {true, false})
    {
        Conversation editor(databasePath());
        ASSERT_TRUE(editor.say("OuvreRequete(\"Clients\")\n" + addTown).ok);
        if (inPlace)
            std::filesystem::last_write_time(clients,
                                             std::filesystem::last_write_time(clients) + std::chrono::hours(1));
        else
        {
            std::filesystem::copy_file(clients, projectFile("copie"));
            std::filesystem::rename(projectFile("copie"), clients);
        }
        EXPECT_TRUE(editor.say("Hote.Commande(33710)\n").ok) << inPlace;
        const test::Reply saved = editor.say("SauveRequete()\n");
        EXPECT_TRUE(saved.ok) << saved.text;
        EXPECT_EQ(saved.messages, "") << inPlace;
        editor.finish();
        EXPECT_THAT(succeed(showClients), HasSubstr("Ville")) << inPlace;
        succeed("OuvreRequete(\"Clients\")\nSupprimeRubriqueResultat(\"Ville\")\nSauveRequete()\n");
    }
}

TEST_F(Program, APlainScriptStopsAtItsFirstFailureWithOneMessage)
{
    succeed(createClients);
    const std::string whole = test::readFile(projectFile("Clients.tqr"));
    test::writeFile(projectFile("Cassee.tqr"), whole.substr(0, whole.size() / 8));

    const std::pair<std::string, std::string> cases[] = {
        {"Undo(", "mal écrite"},
        {"Danse()", "Commande inconnue 'Danse'"},
        {"Hote.Danse()", "Commande inconnue 'Hote.Danse'"},
        {"Hote.SQL(1)", "Hote.SQL()"},
        {"Hote.SQL()", "Pas de requête"},
        {"Hote.Commande(1)", "pas disponible"},
        {"Hote.Champ(\"A\", 1)", "Aucune fenêtre"},
        {"AjouteRubriqueTri(\"Nom\", 0)", "Pas de document actif"},
        {"Commun_AllocTotal(1)", "Pas de paramètre"},
        {"Commun_AllocDump(3)", "Param 1 : nom du dump"},
        {"OuvreRequete(\"Absente\")", "Absente"},
        {"OuvreRequete(\"Cassee\")", "Cassee"},
    };
    for (const auto& [line, reason] : cases)
    {
        const test::Outcome run = plain("# first line\n" + line + '\n' + showClients);
        EXPECT_EQ(run.status, 1) << line;
        EXPECT_EQ(run.output, "") << line;
        EXPECT_THAT(run.errors, AllOf(StartsWith("-:2: "), HasSubstr(reason)));
        EXPECT_EQ(std::ranges::count(run.errors, '\n'), 1) << run.errors;
    }
}

// A line of many megabytes, such as a pasted dump, is read in one pass: it used to be searched again at each read.
// bench_long_texts times it.
TEST_F(Program, AScriptLineOfManyMegabytesIsReadThrough)
{
    succeed(createClients);
    const test::Outcome run =
        test::runProgram({databasePath(), "--script", "-"}, "# " + std::string(60'000'000, 'x') + "\n" + showClients);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_THAT(run.output, HasSubstr("Client.Nom"));
}

// A comment that comes in many reads is checked as it comes and not kept, with characters of every length cut across
// the reads; a line with anything but blank space before its '#' is kept whole and read as a command.
TEST_F(Program, ALongCommentIsCheckedAndALongCommandKept)
{
    std::string characters;
    while (characters.size() < 200'000)
        characters += "é€😀x";
    const std::pair<std::string, std::string> cases[] = {
        {"# " + characters, ""},
        {"\xEF\xBB\xBF\xC2\xA0\t# " + characters, ""},
        {"# " + characters + "\xFF" + characters, "La ligne n'est pas en UTF-8."},
        {"# " + characters + "\xE2\x82", "La ligne n'est pas en UTF-8."},
        {"# \xED\xA0\x80" + characters, "La ligne n'est pas en UTF-8."},
        {"Hote.SQL() # " + characters, "Pas de requête"},
        {"OuvreRequete(\"#" + characters + "\")", characters},
    };
    for (int query = 0; const auto& [line, error] : cases)
    {
        const std::string next = "CreeRequeteSimple(\"Q" + std::to_string(++query) + "\", \"Client.Nom\", \"Nom\")\n";
        const std::vector<test::Reply> replies = json(line + "\n" + next);
        ASSERT_EQ(replies.size(), error.empty() ? 1u : 2u) << error;
        EXPECT_EQ(replies.front().line, error.empty() ? 2 : 1);
        if (!error.empty())
        {
            EXPECT_FALSE(replies.front().ok);
            EXPECT_THAT(replies.front().text, HasSubstr(error));
        }
        EXPECT_TRUE(replies.back().ok) << replies.back().text;
    }
}

TEST_F(Program, WhatCannotStartHasStatusTwo)
{
    const std::string database = databasePath();
    std::filesystem::create_directory(folder().file("scripts"));
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--script", "-"}, "Usage"},
        {{database, "--script"}, "Usage"},
        {{database, "--json"}, "Usage"},
        {{database, "--vite"}, "--vite"},
        {{database, "Clients", "--script", "-"}, "Usage"},
        {{database, "--script", folder().file("absent.tqs")}, "absent.tqs : Le fichier ou le dossier est introuvable."},
        {{database, "--script", folder().file("scripts")}, "scripts : Ce chemin désigne un dossier."},
        {{folder().file("absent.tqp"), "--script", "-", "--json"}, "absent.tqp"},
        {{database}, "Aucun écran"},
        // After "--" a query's name may start with a dash: the name is taken, and only the screen is missing.
        {{database, "--", "-rf"}, "Aucun écran"},
    };
    for (const auto& [arguments, reason] : cases)
    {
        const test::Outcome run = test::runProgram(arguments);
        EXPECT_EQ(run.status, 2) << reason;
        EXPECT_EQ(run.output, "");
        EXPECT_THAT(run.errors, HasSubstr(reason));
    }
}

TEST_F(Program, NoNameReachesOutsideTheProject)
{
    std::string script;
    for (const std::string name :
         {"../fuite", "..\\\\fuite", "a/../../fuite", "..", "/tmp/../fuite", "\\uFF0E\\uFF0E/fuite"})
    {
        script += "CreeRequeteSimple(\"" + name + "\", \"Client.Nom\", \"Nom\")\nSauveRequete()\n";
        script += "RenommeRequete(\"" + name + "2\")\nSauveRequete()\nHote.Commande(57603)\nFermeRequete()\n";
        script += "Hote.ImporteSQL(\"" + name + "3\", \"SELECT 1\")\nFermeRequete()\n";
    }
    json(script);
    EXPECT_THAT(os::listDirectory(os::fromUtf8(folder().path())),
                testing::ElementsAre(u"boutique-requetes", u"boutique.db"));
    EXPECT_THAT(os::listDirectory(u"/"),
                Not(testing::Contains(testing::Truly([](TextView name) { return name.starts_with(u"fuite"); }))));
}

TEST_F(Program, AWindowIsDrivenPicturedOrCancelled)
{
    const std::string picture = folder().file("fenetre.png");
    const auto replies = json(createClients + R"x(DescriptionRequete()
Hote.Champ("SAI_NOMLOGIQUE", "Perdu")
Hote.Evenement("OnDanse")
DescriptionRequete()
Hote.Champ("SAI_ABSENT", 1)
DescriptionRequete()
Hote.Capture(")x" + picture + R"x(")
Hote.Champ("SAI_NOMLOGIQUE", "Acheteurs")
Hote.Active("Acheteurs")
Undo()
Hote.Active("Clients")
)x");
    ASSERT_EQ(replies.size(), 13u);
    for (int line = 1; const test::Reply& reply : replies)
    {
        EXPECT_EQ(reply.line, line++);
        EXPECT_EQ(reply.ok, reply.line != 5 && reply.line != 7) << reply.line << reply.text;
    }
    EXPECT_FALSE(QImage(QString::fromStdString(picture)).isNull());
}

// Through a pipe, a window answers as soon as it closes: the line after it is written only once that answer is read,
// and then stands alone.
TEST_F(Program, AWindowOpenedThroughAPipeAnswersBeforeItsNextLineComes)
{
    QProcess process;
    test::startProgram(process, {databasePath(), "--script", "-", "--json"});
    process.write((createClients + "DescriptionRequete()\n").c_str());
    QByteArray replies;
    while (replies.count('\n') < 3 && process.waitForReadyRead(60'000))
        replies += process.readAllStandardOutput();
    ASSERT_EQ(replies.count('\n'), 3) << replies.toStdString();
    EXPECT_TRUE(test::parseReply(replies.trimmed().split('\n').back()).ok);

    process.write("Hote.Champ(\"SAI_NOMLOGIQUE\", \"Perdu\")\n");
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(60'000));
    const test::Reply late = test::parseReply(process.readAllStandardOutput().trimmed());
    EXPECT_EQ(late.line, 4);
    EXPECT_FALSE(late.ok);
    EXPECT_EQ(late.text, "Aucune fenêtre n'est ouverte : cette commande suit celle qui en ouvre une.");
}

// A capture replaces an earlier one, never the database, a query's file, a script named by mistake or a pipe, which
// would hold the script until another program read it.
TEST_F(Program, ACaptureReplacesOnlyAPicture)
{
    const std::string picture = folder().file("vue.png");
    const std::string script = folder().file("essai.tqs");
    const std::string pipe = folder().file("tube.png");
    test::writeFile(script, "Hote.SQL()\n");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string commands = createClients;
    for (const std::string& path : {picture, picture, databasePath(), projectFile("Clients.tqr"), script, pipe})
        commands += "Hote.Capture(\"" + path + "\")\n";
    const std::string database = test::readFile(databasePath());

    const auto replies = json(commands);
    const std::string query = test::readFile(projectFile("Clients.tqr"));
    ASSERT_EQ(replies.size(), 8u);
    EXPECT_TRUE(replies[2].ok && replies[3].ok) << replies[3].text;
    for (const std::size_t refused : {4u, 5u, 6u, 7u})
    {
        EXPECT_FALSE(replies[refused].ok);
        EXPECT_THAT(replies[refused].text, HasSubstr("n'est pas une image"));
    }
    EXPECT_FALSE(QImage(QString::fromStdString(picture)).isNull());
    // Compared without printing: the bytes of a database say nothing to the reader.
    EXPECT_TRUE(test::readFile(databasePath()) == database);
    EXPECT_TRUE(test::readFile(projectFile("Clients.tqr")) == query);
    EXPECT_EQ(test::readFile(script), "Hote.SQL()\n");
}

// A capture that the disk cannot hold says why, and keeps the picture it was to replace whole.
TEST_F(Program, ACaptureThatCannotBeWrittenSaysWhyAndKeepsTheEarlierOne)
{
    const std::string picture = folder().file("vue.png");
    ASSERT_TRUE(json("Hote.Capture(\"" + picture + "\")\n").front().ok);
    const std::string earlier = test::readFile(picture);

    const test::Outcome full =
        runWithSmallFiles({databasePath(), "--script", "-"}, "Hote.Capture(\"" + picture + "\")\n", 1024);
    EXPECT_EQ(full.status, 1);
    EXPECT_THAT(full.errors,
                AllOf(HasSubstr("Impossible d'écrire le fichier"), HasSubstr("trop grand"), Not(HasSubstr("libpng"))));
    EXPECT_TRUE(test::readFile(picture) == earlier);
}

// Writing a control fires none of its triggers, so the join list must take the boxes as they stand.
TEST_F(Program, AnOuterJoinTickedByAScriptIsApplied)
{
    const std::pair<std::string, std::string> cases[] = {{"INT_OUTER2", "LEFT OUTER JOIN"},
                                                         {"INT_OUTER1", "RIGHT OUTER JOIN"}};
    for (const auto& [box, join] : cases)
    {
        const std::string sql = succeed(R"x(CreeRequeteSimple("J", "Client.Nom", "Nom")
AjouteRubriqueResultat(0, "Numero", "Commande.IDCommande")
GenereGraphique()
Hote.Commande(33474)
Hote.Evenement("OnJointure")
Hote.Champ(")x" + box + R"x(", 1)
Hote.SQL()
)x");
        EXPECT_THAT(sql, HasSubstr(join)) << box;
    }
}

// Rows past the largest result that the test program reads are refused with their reason, before they take the memory,
// and every line of the output is still the answer to its own command. The limit is made small here.
TEST_F(Program, RowsPastTheLargestResultAreRefusedWithTheirReason)
{
    setenv("TQREQ_RESULTAT_MAX_MO", "1", 1);
    const struct
    {
        std::string sql;
        std::string refusal;  // none: the rows come
    } cases[] = {
        {"SELECT randomblob(400000) AS b", ""},
        {"SELECT randomblob(600000) AS b", "Le résultat dépasse 1 Mo"},  // 1.2 million digits
        {"SELECT randomblob(2000000) AS b", "Une valeur dépasse 1 Mo"},
        {"SELECT length(zeroblob(2000000)) AS n", "Une valeur dépasse 1 Mo"},
        {"SELECT group_concat(printf('%.1000c', 'x'), '') FROM Client, Client, Client", "Une valeur dépasse 1 Mo"},
        {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT 300000) SELECT i FROM n",
         "Le résultat dépasse 1 Mo"},
    };
    std::string script;
    for (std::size_t index = 0; index < std::size(cases); ++index)
        script += "Hote.ImporteSQL(\"R" + std::to_string(index) + "\", \"" + cases[index].sql +
                  "\")\nHote.Lignes()\nHote.SQL()\n";
    const std::vector<test::Reply> replies = json(script);
    unsetenv("TQREQ_RESULTAT_MAX_MO");

    ASSERT_EQ(replies.size(), 3 * std::size(cases));
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        const test::Reply& rows = replies[3 * index + 1];
        EXPECT_EQ(rows.ok, cases[index].refusal.empty()) << cases[index].sql;
        if (rows.ok)
            EXPECT_THAT(rows.text, StartsWith("{\"columns\":[\"b\"],\"rows\":[[\"")) << cases[index].sql;
        else
            EXPECT_THAT(rows.text, HasSubstr(cases[index].refusal)) << cases[index].sql;
        EXPECT_TRUE(replies[3 * index + 2].ok) << cases[index].sql;
    }
}

}  // namespace
