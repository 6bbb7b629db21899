/*
 * Drives the editor through its text commands, as a script would, and checks the answer, the
 * messages, the documents left open and the SQL of the active query. Commands expected to work go
 * through run, and those expected to be refused go through attempt, whose result carries a success
 * flag and a text. Commands that name no query act on the active one, so their order within a
 * script matters.
 */
#include "editor/diagram/vue_requete.h"
#include "editor/document/template_requete.h"
#include "support/editor/query_rows.h"
#include "support/editor/test_editor.h"

#include <filesystem>
#include <gmock/gmock.h>

using testing::HasSubstr;

namespace
{

std::string sSQLActif(test::Editor& editor)
{
    // Generates the SQL afresh from the active document, so a query must be open when this is
    // called.
    return os::toUtf8(editor.active<CDocRequete>().clGetRequete().GenereSQL());
}

TEST(Pilote, ARefusedCommandGivesItsReasonAndOpensNothing)
{
    test::Editor editor;
    editor.run("CreeRequeteSimple(\"Prise\", \"Client.Nom\", \"Nom\")\nSauveRequete()\nFermeRequete()");

    // Pairs a command with a piece of the reason it must give. The first case takes an existing
    // name in other letters, since case does not make a name new. The last one needs that no query
    // is open, which holds because the refused commands before it opened none.
    const std::pair<const char*, const char*> CAS[] = {
        {R"(CreeRequeteSimple("PRISE", "Client.Ville", "Ville"))", "existe déjà"},
        {R"(CreeRequeteSimple("Q", "Client.Age", "Age"))", "Client.Age n'existe pas"},
        {R"(CreeRequeteCalcul("Q", 0, "Client.Age + 1", "Age"))", "Age"},
        {R"(CreeRequeteCalcul("Q", 0, "", "Vide"))", "Donnez l'expression"},
        {R"(CreeRequeteInsertion("Q", "Facture"))", "Facture n'existe pas"},
        {R"(CreeRequeteSuppression("Q", "Prise"))", "Prise n'existe pas"},
        {R"(OuvreRequete("Absente"))", "Absente n'existe pas"},
        {R"(OuvreRequete("Prise", 1, 1))", "Nombre de paramètres incorrectes"},
        {R"(GenereGraphique())", "Pas de requête en cours d'édition."},
    };
    for (const auto& [pszCommande, pszRaison] : CAS)
    {
        // Without this, the last message could be that of an earlier case.
        editor.messages.clear();
        const auto clIssue = editor.attempt(pszCommande);
        EXPECT_FALSE(clIssue.ok) << pszCommande;
        // A reason may reach the user as a message or come back as the command's answer; the
        // message is preferred when there is one.
        EXPECT_THAT(os::toUtf8(editor.messages.empty() ? clIssue.text : editor.messages.back()), HasSubstr(pszRaison))
            << pszCommande;
        EXPECT_TRUE(clGetTemplateRequete().documents().empty()) << pszCommande;
    }
}

TEST(Pilote, NoNameLeadsOutOfTheProjectsFolder)
{
    test::Editor editor;
    // The names try a parent folder, an absolute path, the bare parent and a detour: a/../../b
    // goes down once and up twice, so it would end beside the project's folder.
    for (const std::string sNom : {"../dehors", "/tmp/dehors", "..", "a/../../b"})
    {
        editor.run("CreeRequeteSimple(\"" + sNom + "\", \"Client.Nom\", \"Nom\")\nSauveRequete()");
        const std::filesystem::path clChemin = editor.active().pathName();
        // Comparing the parent folder proves that the query became a direct child of the project's
        // folder, whatever file name was made from the request.
        EXPECT_EQ(clChemin.parent_path(), std::filesystem::path(editor.project().repertoire())) << sNom;
    }
}

TEST(Pilote, AQueryGivenNoNameAnswersWithTheNameItTook)
{
    test::Editor editor;
    const Text sPremier = os::fromUtf8(editor.run(R"(CreeRequeteSimple("", "Client.Nom", "Nom"))"));
    const Text sSecond = os::fromUtf8(editor.run(R"(CreeRequeteInsertion("", "Categorie"))"));
    EXPECT_FALSE(sPremier.empty());
    EXPECT_NE(sPremier, sSecond);
    EXPECT_EQ(editor.active().title(), sSecond);
}

TEST(Pilote, AModificationQueryAssignsAParameterToEachItem)
{
    test::Editor editor;
    editor.run(R"(CreeRequeteModification("Q", "Categorie"))");
    // The parameters are numbered in the order of the table's items: the first gets Param1, the
    // second Param2.
    EXPECT_THAT(sSQLActif(editor),
                testing::AllOf(HasSubstr("IDCategorie = {Param1}"), HasSubstr("Libelle = {Param2}")));
    // As one step, which the undo list names in words.
    EXPECT_EQ(editor.active<CDocRequete>().clGetContremaitre().stGetEtapeUndo(0)->sLibelle,
              u"Ajout des rubriques d'insertion");
    EXPECT_FALSE(editor.active<CDocRequete>().clGetContremaitre().stGetEtapeUndo(1));

    editor.run("CreeRequeteSuppression(\"S\", \"Categorie\")\nSauveRequete()\nFermeRequete()\nOuvreRequete(\"S\")");
    // The end of the pattern allows nothing after the table name, so a condition that crept in
    // while saving and reopening would fail here.
    EXPECT_THAT(sSQLActif(editor), testing::ContainsRegex("^DELETE FROM\\s+Categorie\\s*$"));
}

TEST(Pilote, AQueryOfConstantsRunsWithoutFrom)
{
    test::Editor editor;
    editor.run(R"(CreeRequeteCalcul("Calc", 0, "1+2", "Trois"))");
    EXPECT_EQ(sSQLActif(editor), "SELECT \r\n\t1+2 AS Trois");
    EXPECT_THAT(test::rowsOf(editor, editor.active<CDocRequete>().clGetRequete()), testing::ElementsAre("3"));
}

TEST(Pilote, InformationAndJoinSelection)
{
    test::Editor editor;
    editor.run(R"(CreeRequeteSimple("Q", "Client.Nom", "Nom")
                  AjouteRubriqueResultat(0, "Jour", "Commande.DateCommande")
                  GenereGraphique())");
    // The empty name stands for the active query.
    EXPECT_EQ(editor.run(R"(GetInfoRequete(""))"), "Q.Nom\r\nQ.Jour");
    EXPECT_EQ(editor.run(R"(GetInfoRequete("", 4))"), "Proposition Jointure = \t1");

    // The reference stays valid through the commands below because they change the selection and
    // leave the document open. The cast relies on the first view being the query's diagram.
    const auto& clVue = static_cast<CViewRequete&>(*editor.active().firstView());
    // Both names are known to the analysis, but the query joins Client to Commande only, so there
    // is no such join to select.
    EXPECT_FALSE(editor.attempt(R"(SelectionneJointure("Client", "Produit"))").ok);
    editor.run(R"(SelectionneJointure("Commande", "Client"))");
    EXPECT_EQ(clVue.tabGetSelection().size(), 1U);
    editor.run("DeselectionneTout()");
    EXPECT_TRUE(clVue.tabGetSelection().empty());
}

TEST(Pilote, APatchReachesEveryQueryAndNamesThoseThatItCouldNotSave)
{
    test::Editor editor;
    for (const std::string sNom : {"A", "B", "C"})
        editor.run("CreeRequeteSimple(\"" + sNom + "\", \"Client.Nom\", \"Nom\")\nSauveRequete()\nFermeRequete()");
    // B is read only and lies between the other two, so the patch must go on after a failure for C
    // to be changed as well.
    std::filesystem::permissions(editor.queryPath(u"B"), std::filesystem::perms::owner_read);

    // The last arguments are a command and its own arguments, which are applied to each query in
    // turn. The whole call counts as failed when one query could not be saved, although the others
    // keep their change.
    const auto clIssue = editor.attempt(R"(PatchToutRequete("", "AjouteRubriqueTri", "Nom", 1))");
    EXPECT_FALSE(clIssue.ok);
    EXPECT_THAT(os::toUtf8(clIssue.text), HasSubstr("enregistrées : B."));
    for (const std::string sNom : {"A", "C"})
    {
        editor.run("OuvreRequete(\"" + sNom + "\")");
        // The 1 given to the sort command comes out as a descending sort.
        EXPECT_THAT(sSQLActif(editor), HasSubstr("Nom DESC"));
    }
}

}  // namespace
