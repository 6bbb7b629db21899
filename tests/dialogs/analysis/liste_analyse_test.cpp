/*
 * Opens the windows that pick items and files from the analysis, and checks both what they offer
 * and what a choice does to the query. The gestures are given to user.expect first; opening the
 * window, by bOuvre or by an editor command, then runs them while it is up, and the dialog or the
 * query is read afterwards. The tests share a fixture whose query, Essai, starts with Client.Nom
 * as its one result item.
 */
#include "../requete_ouverte.h"
#include "dialogs/analysis/sel_rub.h"
#include "dialogs/select/sel_fichier.h"
#include "editor/document/commandes_requete.h"
#include "editor/interface/editeur_interface.h"
#include "host/catalog/catalog.h"

namespace
{

using test::Names;
using test::Window;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using ListeAnalyse = RequeteOuverte;

// Smallest window that can hold the list: the list is built on the dialog itself but filled only
// in vInit, so the options have to be kept from the constructor until then. The list is public
// because the tests set the excluded query before opening and read the selections while the window
// is up.
class CFenetreAnalyse : public CTQDialog
{
public:
    CFenetreAnalyse(IGlobalAnalyse* piAnalyse, const stOptionsListeAnalyse& stOptions)
        : CTQDialog(u"SelRub"), m_clListe(*this, piAnalyse), m_stOptions(stOptions)
    {
    }

    CTQListeAnalyseEx m_clListe;

private:
    void vInit() override { m_clListe.bAffiche(m_stOptions); }

    stOptionsListeAnalyse m_stOptions;
};

// Accepts by first letters: of the tables those in "C", of their items those in "ID", whatever the
// table, and no query at all. Client.Nom is thus refused although its table is accepted.
struct CFiltreCles : IFiltreSelectionRubrique
{
    bool bFichierAccepte(TextView sFichier) const override { return sFichier.starts_with(u"C"); }
    bool bRubriqueAccepte(TextView, TextView sRubrique) const override { return sRubrique.starts_with(u"ID"); }
    bool bRequeteAccepte(TextView) const override { return false; }
};

TEST_F(ListeAnalyse, ThePickerListsWhatItsFilterAcceptsAndWantsAnItem)
{
    // Saves Essai, so that the project has a query for bRequeteAccepte to refuse.
    editor.run("SauveRequete()");
    const CFiltreCles clFiltre;
    CTQSelRub clChoix(clDocument().piGetAnalyse(), {}, {}, &clFiltre);
    user.expect(
        "SelRub",
        [&](Window& window)
        {
            window.doubleClickNode("TV_ANALYSEDOSSIER", {"Analyse", "Tables", "Commande"});
            // Two blanks stand for one level of the tree. Only the table that was double-clicked
            // shows its items, and the heading of the queries stays although nothing under it was
            // accepted.
            EXPECT_EQ(window.entries("TV_ANALYSEDOSSIER"),
                      (Names{"Analyse", "  Tables ", "    Categorie", "    Client", "    Commande", "      IDCommande",
                             "      IDClient", "      IDVendeur", "  Tables virtuelles ", "    Conseil", "Requêtes"}));
            // The node selected is a table, not an item: OK must answer with a message and leave
            // the window open for the next gesture.
            window.click("OK");
            EXPECT_THAT(sDernierMessage(), HasSubstr("sélectionner une rubrique"));
            // On an item a double click validates, where on a table it opened the node; no OK is
            // needed.
            window.doubleClickNode("TV_ANALYSEDOSSIER", {"Analyse", "Tables", "Commande", "IDVendeur"});
        });
    EXPECT_TRUE(clChoix.bOuvre());
    EXPECT_EQ(sConcatenePoint(clChoix.sGetFichier(), clChoix.sGetRubrique()), u"Commande.IDVendeur");
}

// A query that read itself would have no end: the editor's item choice, which other editors call, leaves it out.
TEST_F(ListeAnalyse, TheItemChoiceOfTheEditorsInterfaceDoesNotOfferTheQueryItself)
{
    editor.run(R"(SauveRequete()
                  CreeRequeteSimple("Clients", "Client.Nom", "Nom")
                  SauveRequete()
                  FermeRequete())");
    // The script closed Clients, so the query is asked of the interface by its name, as a caller
    // outside its window would do.
    const TRef<IRequete> piClients = editor.interface().piGetIRequete(u"Clients", false);
    ASSERT_TRUE(piClients);
    user.expect("SelRub",
                [](Window& window)
                {
                    EXPECT_THAT(window.entries("TV_ANALYSEDOSSIER"),
                                AllOf(Contains("  Essai"), Not(Contains("  Clients"))));
                    // The first double click opens the node of the query, the second picks its
                    // item and closes the window.
                    window.doubleClickNode("TV_ANALYSEDOSSIER", {"Requêtes", "Essai"});
                    window.doubleClickNode("TV_ANALYSEDOSSIER", {"Requêtes", "Essai", "Nom"});
                });
    ASSERT_TRUE(editor.interface().bAjouteRubriqueDialogue(*piClients, {}));
    EXPECT_THAT(os::toUtf8(piClients->GetSQL({})), HasSubstr("Essai.Nom"));
}

TEST_F(ListeAnalyse, TheSelectionFollowsFromViewToView)
{
    editor.run(R"(SauveRequete()
                  CreeRequeteSimple("Éditée", "Client.Nom", "Nom")
                  SauveRequete())");
    CFenetreAnalyse clFenetre(clDocument().piGetAnalyse(), {.bIndexFullText = true});
    // The name is given without capital or accents, yet it must exclude "Éditée": the comparison
    // ignores both.
    clFenetre.m_clListe.SetRequeteExclue(u"editee");
    user.expect("SelRub",
                [&](Window& window)
                {
                    // Three kinds of source are clicked in turn, a query, a virtual table and a
                    // table. The last click replaces the others, so Client.Ville is the selection
                    // that the views must hand on.
                    window.clickNode("TV_ANALYSEDOSSIER", {"Requêtes", "Essai", "Nom"});
                    window.clickNode("TV_ANALYSEDOSSIER", {"Analyse", "Tables virtuelles", "Conseil", "Titre"});
                    window.clickNode("TV_ANALYSEDOSSIER", {"Analyse", "Tables", "Client", "Ville"});
                    EXPECT_THAT(window.entries("TV_ANALYSEDOSSIER"), Not(Contains(HasSubstr("Éditée"))));
                    window.screenshot("SelRub_arbre");
                    for (const char* pszBouton : {"BTN_TV", "BTN_LIBELLE", "BTN_TABLE"})
                    {
                        window.click(pszBouton);
                        // Runs the handler of the start of a drag by its name, without a mouse;
                        // what would be dropped is then read in gsDonneeDND.
                        nExecuteRV(u"LAOnDebutDragDrop");
                        EXPECT_EQ(pszLitChampTexte(u"gsDonneeDND"), u"Client.Ville") << pszBouton;
                    }

                    // Adds a second row to the selection instead of replacing Client.Ville, as the
                    // two names read below show.
                    window.clickCell("TABLE_RUBANALYSE", window.findRow("TABLE_RUBANALYSE", "Produit.Prix"), 2, true);
                    window.screenshot("SelRub_table");
                    Names tabChoisies;
                    for (const auto& stChoisie : clFenetre.m_clListe.tabGetSelections(true))
                        tabChoisies.push_back(os::toUtf8(stChoisie.sGetRubriqueIndicee()));
                    // Ville was selected first but comes second: the selections are not returned
                    // in the order of the clicks.
                    EXPECT_EQ(tabChoisies, (Names{"Prix", "Ville"}));
                    window.click("OK");
                });
    EXPECT_TRUE(clFenetre.bOuvre());
}

TEST_F(ListeAnalyse, TheGraphButtonIsGreyedFromTheStartWhenThereIsNoGraphToShow)
{
    // The cast gives both elements one type; a bare nullptr beside a pointer would keep the type
    // of the list from being deduced.
    for (IGlobalAnalyse* piAnalyse : {clDocument().piGetAnalyse(), static_cast<IGlobalAnalyse*>(nullptr)})
    {
        CFenetreAnalyse clFenetre(piAnalyse, {});
        user.expect("SelRub",
                    [piAnalyse](Window& window)
                    {
                        EXPECT_EQ(window.isEnabled("BTN_VISUANALYSE"), piAnalyse != nullptr);
                        window.click("ANNULER");
                    });
        clFenetre.bOuvre();
    }
}

TEST_F(ListeAnalyse, AFileChosenForCountingJoinsTheQuery)
{
    // The dialog receives the access to the query and not just a list of files, which is how the
    // choice can add Produit to the sources by itself.
    CTQReqSelectSelFichierEx clChoix(clAcces(), {});
    user.expect("ReqSelectSelFichierEx", [](Window& window)
                { window.doubleClickCell("TABLE_FICHIER", window.findRow("TABLE_FICHIER", "Produit")); });
    EXPECT_TRUE(clChoix.bOuvre());
    EXPECT_EQ(clChoix.sGetFichier(), u"Produit");
    EXPECT_TRUE(clRequete().bExisteFichierSource(u"Produit"));
}

TEST_F(ListeAnalyse, TheItemsThatTheAnalysisLostAreRemovedAsTheUserMarksThem)
{
    // With Nom, which the query has already, this makes four result items; the counts below start
    // from there.
    for (const TextView sRubrique : {u"Ville", u"Prenom", u"CodePostal"})
        ASSERT_TRUE(clAcces().bAjouteRubriqueAnalyse(u"Client", {}, sRubrique));
    clAcces().ValideModifications();
    // The loss has to travel in this order: the columns leave the base, the catalogue reads the
    // base again, the document reloads its analysis from it, and the query is marked as no longer
    // agreeing with it.
    editor.sqlite("ALTER TABLE Client DROP Nom; ALTER TABLE Client DROP Ville; ALTER TABLE Client DROP CodePostal");
    editor.project().catalog()->reload();
    clDocument().RechargeAnalyse();
    clRequete().SetAnalyseValide(false);

    user.expect("VALIDATION",
                [](Window& window)
                {
                    EXPECT_EQ(window.entries("TABLESYNCHRO"),
                              (Names{"Client.Nom | [x]", "Client.Ville | [x]", "Client.CodePostal | [x]"}));
                    // Unticks Ville, the second row. Nom and CodePostal are removed, so 4 - 2 = 2
                    // items stay: Ville, kept though lost, and Prenom, which was not listed
                    // because its column still exists.
                    window.clickCell("TABLESYNCHRO", 2, 2);
                    window.click("OK");
                });
    ASSERT_TRUE(editor.command(eCommandeRequete::CoherenceAnalyse));
    EXPECT_EQ(clRequete().nGetNbRubriquesResultat(), 2);
    EXPECT_TRUE(clRequete().pclChercheRubriqueResultat(u"Ville"));
    // Ville still has no column behind it, so the query does not become valid by this command.
    EXPECT_FALSE(clRequete().bAnalyseValide());

    clDocument().bUndo();
    EXPECT_EQ(clRequete().nGetNbRubriquesResultat(), 4);
}

}  // namespace
