/*
 * Exercises the interface through which another editor finds, creates, edits, saves, copies and
 * renames queries. Many tests first write a query file with a script that also closes it, then
 * reach it through iEditeur, so that what they read comes from the saved query and not from an
 * open document. Results are checked on the generated SQL, on the rows it gives in SQLite, on the
 * files and on the project's list of queries. Embedded queries and transfer groups take the same
 * calls, but live in a stream or a group that the caller owns.
 */
#include "contract/chemins_fichiers.h"
#include "contract/hote/transfert.h"
#include "editor/document/commandes_requete.h"
#include "editor/document/template_requete.h"
#include "editor/host/arbre_projet.h"
#include "editor/interface/editeur_interface.h"
#include "lib/flux/memory_stream.h"
#include "support/editor/test_editor.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <numeric>

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{

// The test plays the reports editor.
class InterfaceEditeur : public testing::Test
{
protected:
    // The three commands added at the end act on the query that the script leaves active, so a
    // script must leave its query open. Afterwards there is a file and no document.
    void Sauve(const std::string& sScript)
    {
        editor.run(sScript + "\nGenereGraphique()\nSauveRequete()\nFermeRequete()");
    }
    void CreeClients() { Sauve(R"(CreeRequeteSimple("Clients", "Client.Nom", "Nom"))"); }

    test::Rows tabLignes(IRequete& iRequete, std::vector<std::optional<Text>> tabValeurs = {})
    {
        // The values go in by parameter position. A query that yields no SQL makes value() throw,
        // which fails the test at once instead of running an empty text.
        return editor.sqlite(os::toUtf8(iRequete.pszGetSQLValeurs(tabValeurs).value()));
    }

    static TRef<CMemoryStream> pclFluxVide()
    {
        // CreateAlways starts the stream with no content, so a load from it finds no query until
        // one has been written there.
        const auto pclFlux = clCree<CMemoryStream>();
        pclFlux->bOuvre(u"Etat", os::Access::ReadWrite, os::Access::Read, os::Creation::CreateAlways);
        return pclFlux;
    }

    test::Editor editor;
    // Bound from editor, which must therefore stay declared above it: members are initialised in
    // the order of their declaration.
    IEditeurRequeteEtendu& iEditeur = editor.interface();
};

TEST_F(InterfaceEditeur, AQueryShowsItsItemsAndParametersAsADataFileDoes)
{
    Sauve(R"(CreeRequeteSimple("Q", "Client.Ville", "Lieu")
             AjouteRubriqueResultat(4, "Nombre", "")
             AjouteRubriqueGroupe(1, "Lieu")
             AjouteRubriqueTri("Lieu", 1)
             AjouteCondition(0, 1, 0, "Client.Nom", 8, 1, "Debut"))");
    // Saved as Q and asked for as q: the lookup by name ignores case.
    const TRef<IRequete> piRequete = iEditeur.piGetIRequete(u"q", false);
    ASSERT_TRUE(piRequete && piRequete->bEstUtilisable());

    // The search goes by the column and table behind the item, not by its own name: Client.Ville
    // leads to the item called Lieu.
    const TRef<IRubriqueRequete> piLieu = piRequete->piChercheRubriqueAnalyse(u"ville", u"CLIENT");
    EXPECT_EQ(piLieu->pszGetNom(), u"Lieu");
    EXPECT_EQ(piLieu->nGetTaille(), 40);
    EXPECT_EQ(piLieu->nGetSensTri(), eSensTri::Decroissant);
    EXPECT_EQ(piRequete->piGetRubriqueGroupe(0)->pszGetNomRubriqueSource(0), u"Ville");
    EXPECT_EQ(piRequete->piGetRubriqueRequete(1)->nGetNature(), eNatureRubrique::Agregat);
    // The query has two items, at 0 and 1. An index past the end gives a null face, not an error.
    EXPECT_FALSE(piRequete->piGetRubriqueRequete(2));

    const TRef<IRequeteParametre> piDebut = piRequete->piGetParametreNom(u"debut");
    EXPECT_EQ(piDebut->pszGetNomRubrique(), u"Nom");
    EXPECT_TRUE(piDebut->bGetLike());
    // The quote in the value is deliberate: inside an SQL text it would end the literal early if
    // it were not escaped, and the statement would fail or match other rows.
    EXPECT_THAT(tabLignes(*piRequete, {u"D'"}), ElementsAre(ElementsAre("Turin", "1")));

    // Whether the parameter is given its value in tests, under either name.
    EXPECT_TRUE(piDebut->bGetActif());
    // The state is set through the parameter's face, then read both there and from the query by
    // index, which shows that the two look at the same flag.
    piDebut->SetEtat(false);
    EXPECT_FALSE(piDebut->bGetActif());
    EXPECT_FALSE(piRequete->bGetEtatParametre(0));
}

// A host may hold an item's face after the item has left the query. The item is removed first,
// then the document is closed and destroyed, and the face must still answer without reaching into
// either.
TEST_F(InterfaceEditeur, AnItemFaceOutlivesItsItem)
{
    editor.run(R"(CreeRequeteSimple("Q", "Client.Nom", "Nom")
                  AjouteRubriqueResultat(0, "Ville", "Client.Ville"))");
    const TRef<IRubriqueRequete> piVille = iEditeur.piGetIRequete(u"Q", true)->piGetRubriqueRequete(1);
    editor.run(R"(SupprimeRubriqueResultat("Ville"))");
    editor.active<CDocRequete>().FermeSansSauver();
    // Closing leaves the document to be destroyed later; this forces it now, so that the checks
    // below run with the document really gone.
    docview::Application::instance().deleteClosed();

    EXPECT_EQ(piVille->pszGetNom(), u"Ville");
    // The name is still known, but -1 says that the item has no place in a query any more.
    EXPECT_EQ(piVille->nGetIndice(), -1);
}

TEST_F(InterfaceEditeur, EditsToAClosedQueryAreSavedAndKeepItsOrs)
{
    // The script leaves two alternatives for the country, Suisse and Belgique. The date condition
    // added later must restrict both of them; the two rows at the end show that the alternative
    // was kept.
    Sauve(R"(CreeRequeteSimple("Q", "Client.Pays", "Pays")
             AjouteCondition(0, 1, 0, "Client.Pays", 0, 0, "Suisse")
             AjouteCondition(0, 2, 0, "Client.Pays", 0, 0, "Belgique")
             ExtraitCondition(2)
             AjouteReserveOU(1, 1))");
    {
        // The block limits how long the test holds the edited query, so that it has let go of it
        // before reading the saved one again.
        const TRef<IRequete> piRequete = iEditeur.piGetIRequete(u"Q", true);
        EXPECT_TRUE(
            iEditeur.bAjouteCondition(*piRequete, u"Commande.DateCommande", {eOperateur::Superieur, {u"2024-01-01"}}));
        EXPECT_TRUE(iEditeur.bAjouteCompte(*piRequete, u"Nombre de commandes"));
        EXPECT_TRUE(iEditeur.bAjouteAgregat(*piRequete, u"commande", u"IDCommande", u"Derniere", eAgregat::Maximum));
        EXPECT_TRUE(iEditeur.bAjouteTri(*piRequete, u"Pays", eSensTri::Decroissant));

        // Both edits must be refused: the name pays is already taken by the item Pays, since case
        // does not count, and Client has no column Age. The check that follows shows that the
        // refusals leave the query valid.
        EXPECT_FALSE(iEditeur.bAjouteRubriqueCalculee(*piRequete, u"1 + 1", u"pays"));
        EXPECT_FALSE(iEditeur.bAjouteRubriqueAnalyse(*piRequete, u"Client", u"Age"));
        EXPECT_TRUE(iEditeur.bVerifieRequete(*piRequete, false));
    }
    // The edits went to the query without opening a document for it in the editor.
    EXPECT_TRUE(clGetTemplateRequete().documents().empty());

    const TRef<IRequete> piRelue = iEditeur.piGetIRequete(u"Q", false);
    // No call asks for a group. Pays became one when the count and the maximum were put beside it,
    // as a plain item next to aggregates has to be grouped.
    EXPECT_EQ(piRelue->nGetNbRubriqueGroupe(), 1);
    // The columns are the country, the number of orders after the given date and the highest
    // IDCommande among them: for Suisse, one order, number 5. Suisse comes first because the sort
    // on Pays is descending.
    EXPECT_THAT(tabLignes(*piRelue), ElementsAre(ElementsAre("Suisse", "1", "5"), ElementsAre("Belgique", "1", "10")));
}

TEST_F(InterfaceEditeur, AQueryThatCannotBeWrittenIsNotChanged)
{
    CreeClients();
    // Leaves the file readable but not writable. An account that file permissions do not bind,
    // such as root, may still write to it, and the refusals below would then not come.
    std::filesystem::permissions(editor.queryPath(u"Clients"), std::filesystem::perms::owner_read);
    const TRef<IRequete> piRequete = iEditeur.piGetIRequete(u"Clients", true);

    EXPECT_FALSE(iEditeur.bAjouteRubriqueAnalyse(*piRequete, u"Client", u"Ville"));
    EXPECT_FALSE(iEditeur.bSauveIRequete(*piRequete));
    EXPECT_FALSE(iEditeur.RenommeRequete(u"Clients", nullptr, u"Autre"));
    // The item that could not be saved must not linger in memory either: the count is still 1, not
    // 2.
    EXPECT_EQ(piRequete->nGetNbRubrique(), 1);
}

// Follows an embedded query through its life: created in an owner's stream, edited, copied to a
// file, released, loaded again from the stream, duplicated for a second owner and opened in a
// document. The SQL text serves as the measure that nothing was lost on the way.
TEST_F(InterfaceEditeur, AnEmbeddedQueryLivesInItsOwnersStream)
{
    const TRef<CMemoryStream> pclFlux = pclFluxVide();
    const std::string sCopie = editor.folder().file("copie.tqr");
    Text sSQL;
    {
        const TRef<IRequete> piRequete = iEditeur.piCreeRequeteIntegree(nullptr, pclFlux, u"Etat1");
        ASSERT_TRUE(piRequete);
        // The name is built from the owner's name and a fixed ending, and the load below asks for
        // it in that form.
        EXPECT_EQ(piRequete->pszGetNom(), u"Etat1$Requête");
        EXPECT_TRUE(iEditeur.bAjouteTriRubriqueAnalyse(*piRequete, u"Client", u"Nom", eSensTri::Croissant));
        EXPECT_TRUE(iEditeur.bAjouteConditionParametre(*piRequete, u"Client", u"Pays"));
        // The same condition is added twice on purpose. The second needs a parameter of its own,
        // so its name takes a number: the one at index 1 is Param_Pays1.
        EXPECT_TRUE(iEditeur.bAjouteConditionParametre(*piRequete, u"Client", u"Pays"));
        EXPECT_EQ(piRequete->pszGetNomParametre(1), u"Param_Pays1");
        EXPECT_TRUE(iEditeur.bSauveIRequete(*piRequete, os::fromUtf8(sCopie)));
        // Kept as text because the query is released at the end of the block. The save above names
        // only the copy's path, yet the stream must give this same SQL when it is read again.
        sSQL = piRequete->GetSQL();
    }
    EXPECT_TRUE(std::filesystem::exists(sCopie));
    // Neither the embedded query nor its copy on disk may enter the project's list of queries.
    EXPECT_TRUE(editor.project().elements(eTypeElement::Requete).empty());

    const TRef<IRequete> piRelue = iEditeur.piChargeRequeteIntegree(nullptr, *pclFlux, u"Etat1$Requête");
    ASSERT_TRUE(piRelue);
    EXPECT_EQ(piRelue->GetSQL(), sSQL);
    EXPECT_EQ(iEditeur.piDupliqueRequeteIntegree(nullptr, *piRelue, nullptr, u"Etat2")->GetSQL(), sSQL);
    EXPECT_TRUE(iEditeur.pclOuvreDocumentIRequete(*piRelue, nullptr));
    EXPECT_EQ(iEditeur.eEtatDocument(*piRelue), eEtatDocumentRequete::Ouvert);

    // The stream made here lives until the end of the whole expression, long enough for the call.
    // Being empty, it gives no query, and the message must name the one that was asked for.
    EXPECT_FALSE(iEditeur.piChargeRequeteIntegree(nullptr, *pclFluxVide(), u"Etat3"));
    EXPECT_THAT(os::toUtf8(editor.messages.back()), HasSubstr("<Etat3>"));
}

TEST_F(InterfaceEditeur, QueriesTravelInAGroup)
{
    CreeClients();
    const std::unique_ptr<IGroupeTransfert> piGroupe = editor.serviceTransfert()->creeGroupe();
    // A group that holds no query is refused, so the success further down is owed to the two
    // copies.
    EXPECT_FALSE(iEditeur.bOuvreRequetesIntegrees(*piGroupe));
    ASSERT_TRUE(iEditeur.bCopieRequeteCheminDansElement(editor.queryPath(u"Clients"), *piGroupe));
    // Entries are numbered from 0: the copy by path took 0, so this one gets 1. That number is
    // later used to load the query back from the group.
    ASSERT_EQ(iEditeur.nCopieRequeteDansElement(*iEditeur.piGetIRequete(u"Clients", false), *piGroupe), 1);

    EXPECT_TRUE(iEditeur.bOuvreRequetesIntegrees(*piGroupe));
    // Clients is already the name of the saved query, so the two copies open under the numbered
    // names Clients1 and Clients2.
    EXPECT_TRUE(clGetTemplateRequete().pclChercheRequete(u"Clients1") &&
                clGetTemplateRequete().pclChercheRequete(u"Clients2"));
    EXPECT_EQ(iEditeur.piChargeRequeteDepuisDonnees(nullptr, u"Etat", *piGroupe, 1, nullptr)->nGetNbRubrique(), 1);
}

// The element that holds the queries keeps their advanced parameters beside them; a record that lacks either of its
// two key fields, or no record at all, leaves them cleared.
TEST_F(InterfaceEditeur, EachQueryOfAGroupTakesTheAdvancedParametersKeptBesideIt)
{
    CreeClients();
    const std::unique_ptr<IGroupeTransfert> piGroupe = editor.serviceTransfert()->creeGroupe();
    ParametresAvances tabComplet{};
    // Fills the record with 1, 2, 3 and so on, which gives both key fields a value and makes a
    // shifted byte show up in the comparison.
    std::iota(tabComplet.begin(), tabComplet.end(), std::uint8_t{1});
    ParametresAvances tabIncomplet = tabComplet;
    // Clears one key field and leaves the other bytes as they are. The second query must then read
    // back entirely zero, which shows that the record is dropped as a whole and not taken in part.
    tabIncomplet[26] = tabIncomplet[27] = 0;
    for (const ParametresAvances* ptabParametres :
         {&tabComplet, &tabIncomplet, static_cast<ParametresAvances*>(nullptr)})
    {
        const std::optional<int> nEntree =
            iEditeur.nCopieRequeteDansElement(*iEditeur.piGetIRequete(u"Clients", false), *piGroupe);
        ASSERT_TRUE(nEntree);
        if (ptabParametres)
            piGroupe->ecritPartie(*nEntree, ePartieEntree::ParametresAvances, *ptabParametres);
    }

    ASSERT_TRUE(iEditeur.bOuvreRequetesIntegrees(*piGroupe));
    const auto tabParametresDe = [](TextView sNom)
    { return clGetTemplateRequete().pclChercheRequete(sNom)->clGetRequete().tabGetParametresAvances(); };
    // The copies open in the order in which they went into the group, so the numbers 1 to 3 follow
    // the three cases of the loop: complete, incomplete and absent.
    EXPECT_EQ(tabParametresDe(u"Clients1"), tabComplet);
    EXPECT_EQ(tabParametresDe(u"Clients2"), ParametresAvances{});
    EXPECT_EQ(tabParametresDe(u"Clients3"), ParametresAvances{});
}

// The host's code editor gets the text of a query made from a text, as it is saved.
TEST_F(InterfaceEditeur, AQueryMadeFromATextGivesTheHostItsCode)
{
    ASSERT_TRUE(iEditeur.bCreeRequeteCodeSQL({u"SELECT Nom FROM Client", u"P", editor.queryPath(u"P")}));
    EXPECT_EQ(editor.code().code(u"P"), u"SELECT Nom FROM Client");
    ASSERT_TRUE(iEditeur.stImporteRequeteSQL({u"VACUUM", u"V", editor.queryPath(u"V")}).bSauvee);
    EXPECT_EQ(editor.code().code(u"V"), u"VACUUM");
}

// The host must not keep the text of a query that exists nowhere.
TEST_F(InterfaceEditeur, AQueryFromATextThatIsNotSavedLeavesTheHostNoText)
{
    // The folder Absent does not exist, so the save fails after the text itself has been accepted.
    // Both ways of making a query are tried, and each must leave the host without the text.
    const stRequeteSQL stSansDossier{u"SELECT Nom FROM Client", u"S", editor.queryPath(u"Absent/S")};
    EXPECT_FALSE(iEditeur.bCreeRequeteCodeSQL(stSansDossier));
    EXPECT_FALSE(editor.code().connait(u"S"));
    EXPECT_FALSE(iEditeur.stImporteRequeteSQL(stSansDossier).bSauvee);
    EXPECT_FALSE(editor.code().connait(u"S"));
}

TEST_F(InterfaceEditeur, OnlyAnImportKeepsATextThatIsNotRecognised)
{
    const stRequeteSQL stInconnue{u"VACUUM", u"Q", editor.queryPath(u"Q")};
    EXPECT_FALSE(iEditeur.bCreeRequeteCodeSQL(stInconnue));
    EXPECT_FALSE(std::filesystem::exists(stInconnue.sChemin));

    // The text that was just refused is now kept, because an import saves what it cannot analyse
    // and reports it in its message.
    const stResultatImport stResultat = iEditeur.stImporteRequeteSQL(stInconnue);
    EXPECT_TRUE(stResultat.bSauvee);
    EXPECT_THAT(os::toUtf8(stResultat.sMessage), HasSubstr("Ma connexion"));
    // The text is valid and the name is new, but the path already holds the query imported above:
    // an import does not overwrite a file.
    EXPECT_FALSE(iEditeur.stImporteRequeteSQL({u"SELECT 1", u"R", stInconnue.sChemin}).bSauvee);

    // Its file would keep the text up to the NUL only.
    const stRequeteSQL stCoupee{Text(u"SELECT 1\0; DELETE FROM Client", 30), u"N", editor.queryPath(u"N")};
    EXPECT_FALSE(iEditeur.bCreeRequeteCodeSQL(stCoupee));
    // The position counts from 1: SELECT 1 takes eight characters, so the NUL is the ninth. An
    // import refuses this text too, although it accepts one that it does not recognise.
    EXPECT_EQ(iEditeur.stImporteRequeteSQL(stCoupee).sMessage,
              u"Le texte SQL contient un caractère nul (position 9). Tout ce qui le suit serait perdu : retirez ce "
              u"caractère.");
    EXPECT_FALSE(std::filesystem::exists(stCoupee.sChemin));

    const Text sChemin = editor.queryPath(u"P");
    // The text mentions a before b, but the list given with it puts B first, and the list decides:
    // parameter 0 is b. Names are matched without regard to case and keep the spelling of the
    // text.
    ASSERT_TRUE(iEditeur.bCreeRequeteCodeSQL(
        {u"SELECT Nom FROM Client WHERE Pays = {a} AND Ville = {b}", u"P", sChemin, nullptr, {u"B", u"A"}}));
    EXPECT_EQ(iEditeur.piGetIRequeteChemin(sChemin, false)->pszGetNomParametre(0), u"b");
}

TEST_F(InterfaceEditeur, AMoveListsDependenciesAndWaitsForTheUser)
{
    CreeClients();
    // Clients.Nom names the saved query Clients as its source, not a table, which is what makes
    // Clients a dependency of Lecteur.
    Sauve(R"(CreeRequeteSimple("Lecteur", "Clients.Nom", "Nom"))");
    const auto piContexte = iEditeur.pclCreeContexteDeplacement(editor.queryPath(u"Lecteur"), {});
    std::vector<stIdentElement> tabDependances;
    ASSERT_TRUE(piContexte->bListeDependances(tabDependances));
    EXPECT_THAT(tabDependances, ElementsAre(testing::Field(&stIdentElement::sChemin, editor.queryPath(u"Clients"))));

    // Leaves Lecteur open with an unsaved sort, so that closing it has to ask.
    editor.run("OuvreRequete(\"Lecteur\")\nAjouteRubriqueTri(\"Nom\", 0)");
    // One answer for each of the two closing calls. Cancel makes the first fail and leaves the
    // query open; Yes lets the second save and close it. The sort counted at the end proves that
    // the change was saved.
    editor.answers = {gui::Answer::Cancel, gui::Answer::Yes};
    EXPECT_FALSE(piContexte->bFermeRequete());
    EXPECT_TRUE(piContexte->bFermeRequete());
    EXPECT_TRUE(piContexte->bDeplaceEtSauve(editor.queryPath(u"Lecteur")));
    EXPECT_EQ(iEditeur.piGetIRequete(u"Lecteur", false)->nGetNbRubriqueTri(), 1);
}

TEST_F(InterfaceEditeur, TheProjectAsAWhole)
{
    CreeClients();
    const std::vector<std::uint8_t> tabImage = iEditeur.tabGetImageApercu(u"Clients", editor.queryPath(u"Clients"));
    ASSERT_GT(tabImage.size(), 6U);
    // The image states its own length in bytes 2 to 4, lowest byte first: 0x36, 0x10, 0x00 would
    // mean 0x1036, or 4150 bytes. The size check above makes these indices valid.
    EXPECT_EQ(tabImage[2] | tabImage[3] << 8 | tabImage[4] << 16, std::ssize(tabImage));

    EXPECT_TRUE(iEditeur.SetModeRapoRequetes(std::vector<Text>{u"Clients"}, true));
    EXPECT_TRUE(iEditeur.RenommeRequete(u"Clients", nullptr, u"Acheteurs"));
    EXPECT_THAT(editor.project().elements(eTypeElement::Requete), ElementsAre(u"Acheteurs"));
    // The report mode was set under the old name and must follow the query through the rename.
    EXPECT_TRUE(iEditeur.piGetIRequete(u"Acheteurs", false)->bEstUtilisableRapo());

    // A single table has nothing to be joined to, so there is no result. Client and Produit are
    // not directly linked: the path found has three links and so passes through tables that the
    // caller did not name.
    EXPECT_FALSE(iEditeur.pclDetecteJointures(std::vector<Text>{u"Client"}, nullptr));
    EXPECT_EQ(iEditeur.pclDetecteJointures(std::vector<Text>{u"Client", u"Produit"}, nullptr)
                  ->piGetChemin(0)
                  ->nGetNbLiaisons(),
              3);
}

TEST_F(InterfaceEditeur, AReportIsOfferedOnlyByAHostThatMakesThem)
{
    struct CEtats : IServiceEtats
    {
        void creeEtat(IRequete& iRequete) override { sSource = iRequete.pszGetNom(); }
        Text sSource;
    } clEtats;

    editor.run(R"(CreeRequeteSimple("Q", "Client.Nom", "Nom"))");
    EXPECT_FALSE(editor.command(eCommandeRequete::CreerEtat));
    // Set after the first refusal, without rebuilding the editor: the command looks for the
    // service when it is run.
    editor.reports = &clEtats;
    EXPECT_TRUE(editor.command(eCommandeRequete::CreerEtat));
    EXPECT_EQ(clEtats.sSource, u"Q");
}

// Keeps the names of the queries whose node the module asked to refill.
struct ArbreNotes : IControleArbre
{
    // The handle returned is empty, as this control builds no nodes; the test needs nothing but
    // the refresh calls.
    HNoeudArbre ajouteNoeud(HNoeudArbre, TextView, TextView, std::unique_ptr<CTVItemData>) override { return {}; }
    void supprimeEnfants(HNoeudArbre) override {}
    void rafraichitElement(TextView sNom) override { tabNoms.emplace_back(sNom); }
    std::vector<Text> tabNoms;
};

TEST_F(InterfaceEditeur, AnEditToAClosedQueryReachesItsNodeInTheProjectTree)
{
    CreeClients();
    ArbreNotes clArbre;
    IEditeurTreeView& iArbre = *pclCreeTreeView(&editor.project());
    iArbre.SetControle(&clArbre);
    {
        const TRef<IRequete> piRequete = iEditeur.piGetIRequete(u"Clients", true);
        EXPECT_TRUE(iEditeur.bAjouteRubriqueCalculee(*piRequete, u"1 + 1", u"Deux"));
    }
    EXPECT_THAT(clArbre.tabNoms, testing::Contains(Text(u"Clients")));
    // Detached before clArbre goes out of scope, or the tree view would be left with a pointer to
    // a destroyed control.
    iArbre.SetControle(nullptr);
}

}  // namespace
