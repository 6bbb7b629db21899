/*
 * Checks how saved queries follow changes made to the analysis. The fixture saves and closes two
 * queries; a test then changes the database, has the queries examined against a list of changes,
 * may choose actions on the nodes of that list, and applies it. Examining and applying are
 * separate, so choices must be made between the two. The results are read by opening the query
 * again and running it, or from the date of its file. The last test works on the list of changes
 * alone, without a project.
 */
#include "commands/synchro/synchronisation.h"

#include "editor/document/template_requete.h"
#include "requete_editee.h"

#include <chrono>
#include <filesystem>

namespace
{

using testing::ElementsAre;
using testing::IsEmpty;
using eGenre = stChangementAnalyse::eGenre;

class Synchronisation : public RequeteEditee
{
protected:
    // Ventes uses Client and Commande in its result items, its sort and its conditions, while
    // Equipe uses only Vendeur and serves as the query that no change concerns. Both are closed at
    // the end, because the tests are about queries that are not open.
    Synchronisation()
    {
        // The raw string needs its own delimiter: the text contains a parenthesis followed by a
        // quote, after LOWER(Client.Ville), which would end a plain one.
        editor.run(R"-(CreeRequeteSimple("Ventes", "Client.Nom", "Nom")
                      AjouteRubriqueResultat(1, "Cite", "LOWER(Client.Ville)")
                      AjouteRubriqueResultat(0, "Prenom", "Client.Prenom")
                      AjouteRubriqueTri("Prenom", 0)
                      AjouteCondition(0, 1, 0, "Client.Ville", 0, 0, "Genève")
                      AjouteCondition(0, 2, 0, "Client.Prenom", 19, 0, "")
                      AjouteCondition(0, 3, 0, "Commande.Etat", 0, 0, "Livrée")
                      GenereGraphique()
                      SauveRequete()
                      FermeRequete()
                      CreeRequeteSimple("Equipe", "Vendeur.Nom", "Nom")
                      SauveRequete()
                      FermeRequete())-");
    }

    // The order matters: the database changes first, the catalog is read again, and only then are
    // the queries examined against it. The SQL and the list of changes are given separately, and
    // nothing here checks that they agree. The list comes back not yet applied.
    TRef<IListeSynModification> piExamine(const std::string& sSQL,
                                          const std::vector<stChangementAnalyse>& tabChangements)
    {
        editor.sqlite(sSQL);
        editor.project().reloadCatalog();
        const TRef<IListeSynModification> piListe =
            piCreeModificationsAnalyse(&editor.project(), tabChangements)->piGetListe();
        SynchroniseRequetes(clGetTemplateRequete(), editor.project(), *piListe);
        return piListe;
    }

    Noms tabLignesDeVentes()
    {
        // Checked before the query is opened, to show that applying the changes left no document
        // open.
        EXPECT_THAT(clGetTemplateRequete().documents(), IsEmpty());
        editor.run(R"(OuvreRequete("Ventes"))");
        return tabLignes();
    }
};

// Of the three result items, Prenom goes with its column while Nom and the renamed town remain, so
// the row has two fields, "Favre|genève".
TEST_F(Synchronisation, ClosedQueriesFollowRenamingsAndRemovals)
{
    const TRef<IListeSynModification> piListe = piExamine(R"(ALTER TABLE Client RENAME Ville TO Commune;
                                                             ALTER TABLE Client DROP Prenom;
                                                             ALTER TABLE Commande RENAME TO Achat;
                                                             ALTER TABLE Produit RENAME Prix TO Tarif;)",
                                                          {{eGenre::Renommage, u"Client.Ville", u"Client.Commune"},
                                                           {eGenre::Suppression, u"Client.Prenom"},
                                                           {eGenre::Renommage, u"Commande", u"Achat"},
                                                           {eGenre::Renommage, u"Produit.Prix", u"Produit.Tarif"}});
    std::vector<Text> tabChemins;
    piListe->AjouteNomsModifies(tabChemins);
    // Equipe was examined too, but only the path of Ventes is listed.
    EXPECT_THAT(tabChemins, ElementsAre(editor.queryPath(u"Ventes")));
    // Element 3 is the fourth change, the renaming of Produit.Prix, which neither query uses, so
    // nothing hangs below it.
    EXPECT_THAT(piListe->pclGetElement(3)->tabGetFils(), IsEmpty());

    EXPECT_TRUE(AppliqueSynchronisation(*piListe));
    EXPECT_THAT(tabLignesDeVentes(), ElementsAre("Favre|genève"));
}

TEST_F(Synchronisation, ARemovedFileTakesItsConditionsAndItsJoinsUnlessTheUserDeclines)
{
    const std::vector<stChangementAnalyse> tabChangements = {{eGenre::Suppression, u"Commande"},
                                                             {eGenre::Suppression, u"Client.Prenom"}};
    // A first list is closed without being applied. The second examination must still find Ventes
    // as it was saved.
    FermeSynchronisation(*piExamine("SELECT 1", tabChangements));

    const TRef<IListeSynModification> piListe = piExamine("DROP TABLE Commande", tabChangements);
    // Element 1 is the removal of Client.Prenom. It is declined, and the column is still in the
    // database, so the first name stays as third field; the removal of Commande keeps its own
    // action and is applied.
    piListe->pclGetElement(1)->SetActionChoisie(eActionSyn::Aucune);
    EXPECT_TRUE(AppliqueSynchronisation(*piListe));
    EXPECT_THAT(tabLignesDeVentes(), ElementsAre("Favre|genève|Noémie"));
}

// A query whose places the user all leaves as they are is saved all the same.
TEST_F(Synchronisation, AQueryLeftAsItIsIsStillSaved)
{
    const std::filesystem::path clChemin = os::toUtf8(editor.queryPath(u"Ventes"));
    // A whole day back, so that a save made during the test gives another time even where file
    // times are coarse.
    const auto clAutrefois = std::filesystem::last_write_time(clChemin) - std::chrono::hours(24);
    const TRef<IListeSynModification> piListe = piExamine("ALTER TABLE Client RENAME Prenom TO Surnom",
                                                          {{eGenre::Renommage, u"Client.Prenom", u"Client.Surnom"}});
    // A named std::function, because the lambda calls itself through the captured variable, which
    // auto would not allow in its own initializer.
    const std::function<void(ISynModification&)> laisse = [&](ISynModification& iNoeud)
    {
        iNoeud.SetActionChoisie(eActionSyn::Aucune);
        for (const TRef<ISynModification>& piFils : iNoeud.tabGetFils())
            laisse(*piFils);
    };
    // Without this, an empty list would skip the loop and the test would no longer show anything
    // about declined changes.
    ASSERT_GT(piListe->nGetNbElements(), 0);
    for (int nIndice = 0; nIndice < piListe->nGetNbElements(); ++nIndice)
        laisse(*piListe->pclGetElement(nIndice));
    // Set back just before applying, so that only a write made by AppliqueSynchronisation can
    // change it.
    std::filesystem::last_write_time(clChemin, clAutrefois);

    EXPECT_TRUE(AppliqueSynchronisation(*piListe));
    EXPECT_NE(std::filesystem::last_write_time(clChemin), clAutrefois);
}

// A change to a file concerns each of its items; a change to an item concerns no other item, nor the file itself.
TEST(ListeSynModification, AChangeIsFoundUnderItsOwnNameOrThatOfItsFile)
{
    const TRef<IListeSynModification> piListe =
        piCreeModificationsAnalyse(nullptr, {{{eGenre::Suppression, u"Client"},
                                              {eGenre::Renommage, u"Client.Ville", u"Client.Commune"},
                                              {eGenre::Suppression, u"Client.Nom"},
                                              {eGenre::Suppression, u"Commande.Ville"}}})
            ->piGetListe();
    const auto noms = [&](TextView sNom, bool bSansFils)
    {
        std::vector<Text> tabNoms;
        for (const ISynModification* piNoeud : piListe->Filtre(sNom, bSansFils))
            tabNoms.push_back(piNoeud->GetLibelleObjet());
        return tabNoms;
    };
    // Client counts because it is the file of the item. Client.Nom does not, nor does
    // Commande.Ville, which has the same item name in another file.
    EXPECT_THAT(noms(u"Client.Ville", true), ElementsAre(u"Client", u"Client.Ville"));
    EXPECT_THAT(noms(u"client.ville", true), ElementsAre(u"Client", u"Client.Ville"));
    EXPECT_THAT(noms(u"Client", true), ElementsAre(u"Client"));
    EXPECT_THAT(noms(u"Produit.Prix", true), IsEmpty());

    // Below a change, only what bears that very name.
    const TRef<IListeSynModification> piAutre =
        piCreeModificationsAnalyse(nullptr, {{{eGenre::Suppression, u"Commande.Ville"}}})->piGetListe();
    // Puts a second Commande.Ville below the removal of Client, whose own name does not match it.
    piListe->pclGetElement(0)->AjouteFils(eCategorieSyn::Suppression, *piAutre->pclGetElement(0));
    // Found twice, once as the fourth change of the list and once as the child just added: a child
    // is reached even when its parent does not match.
    EXPECT_THAT(noms(u"Commande.Ville", false), ElementsAre(u"Commande.Ville", u"Commande.Ville"));
    EXPECT_THAT(noms(u"Commande", false), IsEmpty());
}

}  // namespace
