/*
 * Checks the documentation written for a whole project by sending it to a sink that turns
 * everything into UTF-8 strings. Each test prepares queries with editor scripts or direct calls,
 * hands a CSortieTexte to writeProject, then matches what the sink gathered. Headings, body lines
 * and table headers go to three separate lists, so the exact order of chapters can be checked
 * while the lines are matched by content. A table row becomes one line in which every cell ends
 * with a bar, and the expected strings rely on that layout.
 */
#include "commands/requete/unions.h"
#include "contract/editeur_requete.h"
#include "editor/diagram/postit_requete.h"
#include "editor/document/doc_requete.h"
#include "editor/document/template_requete.h"
#include "platform/gui/image.h"
#include "support/editor/test_editor.h"
#include "support/qt/window_driver.h"

#include <gmock/gmock.h>

namespace
{

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::StartsWith;

// One line for each thing written, and for each row of a table.
struct CSortieTexte final : ISortieDossier
{
    // The "# " prefix tells a chapter from a section title, as both end up in the same list.
    void debuteChapitre(TextView sTitre) override { tabTitres.push_back("# " + os::toUtf8(sTitre)); }
    void ecritTitre(TextView sTitre) override { tabTitres.push_back(os::toUtf8(sTitre)); }
    void ecritTexte(TextView sTexte) override { tabLignes.push_back(os::toUtf8(sTexte)); }
    void ecritCode(TextView sCode) override { ecritTexte(sCode); }
    // The drawing itself is dropped: the marker just proves that a picture was written.
    void ecritImage(const gui::VectorPicture&) override { ecritTexte(u"<image>"); }

    void ecritTable(const stTableDossier& stTable) override
    {
        // Noted before the rows are read, so a table without rows still leaves a trace. at()
        // throws on a table without columns, which fails the test.
        tabTables.push_back(os::toUtf8(stTable.tabColonnes.at(0).sTitre));
        // Indexed by the numeric value of ePictogramme, so the order must follow that enumeration,
        // and a value added there needs a sign here. Value 0 adds nothing to the cell.
        constexpr TextView tabSignes[] = {u"", u"x", u"^", u"v"};
        for (const auto& tabCellules : stTable.tabLignes)
        {
            EXPECT_EQ(tabCellules.size(), stTable.tabColonnes.size());
            Text sLigne;
            // The sign comes before the text and the bar closes the cell: cells "Sauf", pictogram
            // 1 and "Lyon" give "Sauf|x|Lyon|". An empty cell therefore shows as two bars in a
            // row.
            for (const stCelluleDossier& stCellule : tabCellules)
                sLigne += Text(tabSignes[static_cast<int>(stCellule.ePictogramme)]) + stCellule.sTexte + u'|';
            ecritTexte(sLigne);
        }
    }

    std::vector<std::string> tabTitres;
    std::vector<std::string> tabLignes;
    std::vector<std::string> tabTables;  // the title of each one's first column
};

// Three states of a query meet here: Ventes is saved and closed, Clients is open with an unsaved
// change, and Abimee is a file that cannot be read. All three must get a chapter, and the open
// document must come out untouched.
TEST(Dossier, ChaqueRequeteEstDecriteEtLaisseeCommeElleEtait)
{
    test::Editor editor;
    editor.run(R"x(CreeRequeteSimple("Ventes", "Client.Pays", "Pays")
                   AjouteRubriqueResultat(2, "Total", "LigneCommande.Montant", 1)
                   AjouteCondition(0, 1, 0, "Client.Ville", 1, 1, "Sauf")
                   FModifieValeurParametre("Sauf", "Lyon")
                   AjouteRubriqueGroupe(1, "Pays")
                   AjouteRubriqueTri("Total", 1)
                   GenereGraphique())x");
    test::WindowDriver user;
    // Registered before CreePostIt, which brings up the window that this callback fills in and
    // closes.
    user.expect("BlocMot",
                [](test::Window& window)
                {
                    window.type("SAI_TEXTE", "À revoir");
                    window.click("OK");
                });
    CPostItEditeurRequete::CreePostIt(editor.active<CDocRequete>(), {10, 10});
    // The last item is added after SauveRequete, so it exists in the open document and not in its
    // file.
    editor.run(R"x(SauveRequete()
                   FermeRequete()
                   CreeRequeteSimple("Clients", "Client.Nom", "Nom")
                   SauveRequete()
                   AjouteRubriqueResultat(0, "PasEnregistree", "Client.Ville"))x");
    // Written straight into the query folder, without the editor: the rescan is what makes the
    // project take it in.
    test::writeFile(os::toUtf8(editor.queryPath(u"Abimee")), "n'importe quoi");
    editor.project().rescan();

    CSortieTexte clSortie;
    editor.documentation().writeProject(clSortie);

    // Chapters come in the order of the names, though Ventes was created first. Abimee has no
    // section under its chapter, and Clients, which has neither parameter nor post-it, lacks the
    // two sections that Ventes has in addition.
    EXPECT_THAT(clSortie.tabTitres,
                ElementsAre("# Abimee", "# Clients", "Image", "Informations générales", "Informations sur le résultat",
                            "Code", "# Ventes", "Image", "Informations générales", "Informations sur le résultat",
                            "Informations complémentaires", "Code", "Notes"));
    EXPECT_THAT(clSortie.tabLignes,
                IsSupersetOf({"Cette requête n'a pas pu être ouverte.", "<image>", "À revoir", "Sauf|x|Lyon|",
                              "Type de requête|Requête de sélection|", "Afficher les doublons|<Oui>|"}));
    // Finding the unsaved item shows that an open query is described from its document and not
    // from its file.
    EXPECT_THAT(clSortie.tabLignes, Contains(StartsWith("PasEnregistree|")));
    // The last cell is pictogram 3 followed by the text "1", for the sort that the script puts on
    // Total.
    EXPECT_THAT(clSortie.tabLignes, Contains(AllOf(StartsWith("Total|"), testing::EndsWith("|||x|v1|"))));
    EXPECT_THAT(clSortie.tabLignes, Contains(AllOf(HasSubstr("Ville"), testing::EndsWith("|Sauf|"))));
    EXPECT_THAT(clSortie.tabLignes, Contains(HasSubstr("GROUP BY")));

    // The list holds the active document alone, so describing the closed queries left no other
    // document open.
    EXPECT_THAT(docview::Application::instance().documents(), ElementsAre(&editor.active()));
    // Still modified: the documentation neither saved the pending change nor dropped it.
    EXPECT_TRUE(editor.active().IsModified());
}

// Typed SQL leaves the count with nothing under it: the documentation does not call it a simple item.
TEST(Dossier, UneRubriqueDontLaNatureEstInconnueNEstPasCochee)
{
    test::Editor editor;
    const Text sChemin = editor.queryPath(u"Compte");
    ASSERT_TRUE(editor.interface().bCreeRequeteCodeSQL(
        {u"SELECT Client.Nom AS Nom, COUNT(Client.IDClient) AS N FROM Client GROUP BY Client.Nom", u"Compte", sChemin,
         &editor.project()}));
    // Registered by hand here, where the other tests leave it to SauveRequete: writeProject goes
    // through the elements of the project.
    editor.project().ajoute(u"Compte", sChemin, eTypeElement::Requete);

    CSortieTexte clSortie;
    editor.documentation().writeProject(clSortie);
    EXPECT_THAT(clSortie.tabLignes, Contains(AllOf(StartsWith("Nom|Client.Nom"), HasSubstr("|x|||"))));
    // "N||" is the name followed by an empty origin. Five bars at the end mean that the last four
    // cells are empty, so none of them holds an "x", whereas Nom has one.
    EXPECT_THAT(clSortie.tabLignes, Contains(AllOf(StartsWith("N||"), testing::EndsWith("|||||"))));
}

// A query that has no result item still says so, with the header of the table; and no label meant for another
// host's test options reaches the page.
TEST(Dossier, UneRequeteSansRubriqueResultatALaTableDesRubriques)
{
    test::Editor editor;
    editor.run(R"x(CreeRequeteSuppression("Purge", "Commande")
                   SauveRequete()
                   FermeRequete())x");

    CSortieTexte clSortie;
    editor.documentation().writeProject(clSortie);
    EXPECT_THAT(clSortie.tabLignes, Contains("Type de requête|Requête de suppression|"));
    // Matched by the title of the first column, since a table without rows adds nothing to
    // tabLignes.
    EXPECT_THAT(clSortie.tabTables, Contains("Rubriques résultat"));
    EXPECT_THAT(clSortie.tabTables, Contains("Paramètres avancés"));
    // Each() also passes on an empty list; the first check on tabLignes, above, rules that case
    // out.
    EXPECT_THAT(clSortie.tabLignes, testing::Each(testing::Not(HasSubstr("QBSansCorrection"))));
}

// The parts of a union give its items their origin, one line for each part.
TEST(Dossier, UneUnionDitSonTypeEtLOrigineDeSesRubriques)
{
    test::Editor editor;
    editor.run(R"x(CreeRequeteSimple("Clients", "Client.Nom", "Nom")
                   SauveRequete()
                   FermeRequete()
                   CreeRequeteSimple("Vendeurs", "Vendeur.Nom", "Nom")
                   SauveRequete()
                   FermeRequete())x");
    // The type is set before the parts are added. The result is false as soon as one command is
    // not carried out, so that the assertion on the creation can report it.
    const auto bRemplit = [](CDocRequete& clDocument)
    {
        clDocument.clGetRequete().SetType(eTypeRequete::Union);
        return clDocument.nExecute<CFAjouteRequeteUNION>(u"Clients") == eExecution::Faite &&
               clDocument.nExecute<CFAjouteRequeteUNION>(u"Vendeurs") == eExecution::Faite;
    };
    ASSERT_TRUE(clGetTemplateRequete().pclCreeRequete(u"Personnes", bRemplit));
    editor.run("SauveRequete()\nFermeRequete()");

    CSortieTexte clSortie;
    editor.documentation().writeProject(clSortie);
    EXPECT_THAT(clSortie.tabLignes, Contains("Type de requête|Requête d'union|"));
    // Both origins sit in one cell, joined by a line break and in the order in which the parts
    // were added, so the row stays a single entry of tabLignes.
    EXPECT_THAT(clSortie.tabLignes, Contains(StartsWith("Nom|Clients : Client.Nom\r\nVendeurs : Vendeur.Nom|")));
}

}  // namespace
