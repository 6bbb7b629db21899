// Whole queries built by mouse, from the creation wizard to their rows.

#include "commandes/editeur.h"
#include "description.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QWidget>

namespace
{

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using testing::UnorderedElementsAre;

// Adds the way in through the wizard to the gestures on the description window. Each helper queues
// the windows that it expects before the gesture or command that opens them, because they run to
// their end inside it.
class Scenario : public Description
{
protected:
    using Description::Description;

    // The first rows.
    void Garde(Window& window, const std::string& sNombre)
    {
        // Puis clicks OK once the number is typed, so the limit is already in the query when Garde
        // returns.
        Puis("ReqSelectTop",
             [=](Window& top)
             {
                 top.choose("SEL_NBENREG", 2);
                 top.type("SAI_NBENREGFIRST", sNombre);
             });
        window.click("BTN_TOP");
    }

    // fnEnsuite expects the windows that OK opens.
    void Cree(const Gestes& fnGestes, const std::function<void()>& fnEnsuite = {})
    {
        // Two windows are queued in the order in which they come: the wizard, then the description
        // that its SUIVANT button leads to.
        user.expect("Assistant",
                    [](Window& window)
                    {
                        window.choose("SelTypeReq", 1);
                        window.click("SUIVANT");
                    });
        Puis("ReqSelectEdit",
             [&](Window& window)
             {
                 fnGestes(window);
                 // Called after the gestures but before the OK that Puis clicks: a window opened
                 // by that OK must be expected by then. Both functions are held by reference, so
                 // the description has to be over before Cree returns.
                 if (fnEnsuite)
                     fnEnsuite();
             });
        ASSERT_TRUE(editor.command(eCommandeEditeur::NouvelleRequete));
    }

    // The join of the customers and their orders made to keep every customer, through the advanced window.
    void GardeTousLesClients()
    {
        // The answer is queued before the command, as nothing can be added once the windows are
        // running.
        editor.answers = {gui::Answer::Yes};
        user.expect("ReqSelectAvance",
                    [](Window& window)
                    {
                        window.choose("ONGLET_AVANCE", 3);
                        window.click("BTN_JOINTURE");
                    });
        Puis("ListeJointureEx",
             [](Window& window) {
                 // Which of the two options keeps the customers depends on the side that the join
                 // gives to Client, so the choice goes by the option's own text. If the first does
                 // not speak of "les Client", the second is taken.
                 window.click(window.text("INT_OUTER1").find("les Client") != std::string::npos ? "INT_OUTER1"
                                                                                                : "INT_OUTER2");
             });
        editor.command(eCommandeRequete::Avance);
    }
};

// Takes one query through a hidden item, a date condition, a sum with its own condition, a
// descending sort and a limit, then opens it again to tighten the limit.
TEST_F(Scenario, RevenueByCountry)
{
    Cree(
        [&](Window& window)
        {
            Ajoute(window, "Client", "Pays");
            Ajoute(window, "Client", "DateInscription");
            // The suffix sends the value to SEL_VALEURDATE and SAI_VALEURDATE instead of the
            // VALEUR1 pair.
            PoseCondition(window, "est inférieur à", "01/10/2024", "VALEURDATE");
            // Hidden only after its condition is set: the item leaves the rows, but the condition
            // still filters them.
            Masque(window, "Client.DateInscription");
            Ajoute(window, "Produit", "Prix");
            Puis("ReqSelectComptage");
            window.click("BTN_SOMME");
            // The selected item is now the sum, so this condition bears on the total of each
            // country and not on single prices: Suisse stays with 23.75.
            PoseCondition(window, "est supérieur à", "20");

            Puis("ReqSelectAjouteTriEx", [](Window& tri) { tri.choose("SEL_SENSTRI", 2); });
            window.pickFromButton("BTN_TRIER", "MENU_AddTriRubrique");
            // Four countries pass the conditions, so a limit of 5 cuts nothing yet. The second
            // visit sets 2, which keeps France and Canada.
            Garde(window, "5");
            window.screenshot("ReqSelectEdit_remplie");
            window.choose("SEL_REQ_ENCLAIR", 2);
            window.screenshot("ReqSelectEdit_sql");
        });

    // Joined through Commande and LigneCommande. The date leaves Maroc out, and the sum Italie.
    EXPECT_THAT(tabLignes(), ElementsAre("France|260.25", "Canada|116.5", "Belgique|60", "Suisse|23.75"));
    Decrit(
        [&](Window& window)
        {
            Garde(window, "2");
            window.click("OK");
        });
    EXPECT_THAT(tabLignes(), ElementsAre("France|260.25", "Canada|116.5"));
}

// Asks for customers whose order number is null, which has an answer only once the join keeps the
// customers without an order.
TEST_F(Scenario, CustomersWithoutOrders)
{
    Cree(
        [&](Window& window)
        {
            Ajoute(window, "Client", "Nom");
            Ajoute(window, "Commande", "IDCommande");
            PoseCondition(window, "est nulle", "");
            Masque(window, "Commande.IDCommande");
        });
    // The join found by itself is an inner one: each of its rows has an order, so none has a null
    // number.
    EXPECT_THAT(tabLignes(), testing::IsEmpty());

    GardeTousLesClients();
    EXPECT_THAT(tabLignes(), UnorderedElementsAre("Weber", "Dubois", "Roux"));

    // Another visit to the description keeps the join outer.
    Decrit(
        [](Window& window)
        {
            Ajoute(window, "Client", "Pays");
            window.click("OK");
        });
    EXPECT_THAT(tabLignes(), UnorderedElementsAre("Weber|Luxembourg", "Dubois|Belgique", "Roux|France"));
}

// Only customers with a delivered order meet a condition on the order: once the join keeps the customers without one,
// the sentence says that the condition takes them away again, as the rows show.
TEST_F(Scenario, AConditionOnTheOrdersIsSaidToTakeAwayTheCustomersWithoutOne)
{
    Cree(
        [&](Window& window)
        {
            Ajoute(window, "Client", "Nom");
            Ajoute(window, "Commande", "Etat");
            PoseCondition(window, "est égal à", "Livrée");
        });
    GardeTousLesClients();
    Decrit(
        [](Window& window)
        {
            window.choose("SEL_REQ_ENCLAIR", 1);
            EXPECT_THAT(window.text("REQUETE_EN_CLAIR"),
                        HasSubstr("Les lignes de Client sans correspondance dans Commande seraient aussi prises en "
                                  "compte, mais la condition sur Commande.Etat les écarte."));
            window.click("OK");
        });
    // The expected rows come from SQLite, with the same outer join and the same condition. A
    // customer without an order has a null Etat, which is not equal to 'Livrée', so the condition
    // drops the row that the join had kept.
    test::Names attendues;
    for (const auto& ligne : editor.sqlite("SELECT Nom, Etat FROM Client LEFT JOIN Commande USING (IDClient) "
                                           "WHERE Etat = 'Livrée'"))
        attendues.push_back(ligne.at(0) + "|" + ligne.at(1));
    EXPECT_THAT(tabLignes(), testing::UnorderedElementsAreArray(attendues));
}

// Either seller may be the manager of the other: the user says which.
TEST_F(Scenario, SalesmenAndTheirManagers)
{
    const auto choisit = [](Window& choix)
    {
        const std::vector<std::string> tabPropositions = choix.entries("TABLE_LIAISON");
        ASSERT_EQ(tabPropositions.size(), 2u);
        // Entries count from 0 and the rows of the table from 1: the wanted link found in entry 0
        // is row 1, otherwise it must be row 2. The size is asserted first because entry 0 is read
        // here.
        choix.clickCell("TABLE_LIAISON", tabPropositions[0].find("Chef.IDVendeur") != std::string::npos ? 1 : 2);
    };
    Cree(
        [&](Window& window)
        {
            Ajoute(window, "Vendeur", "Nom");
            // Expected between the two additions, since only the second reading of Vendeur asks
            // for an alias.
            Puis("AliasFichier",
                 [](Window& alias)
                 {
                     alias.choose("SEL_ALIAS", 3);
                     alias.type("SAISIE_ALIAS", "Chef");
                 });
            Ajoute(window, "Vendeur", "Nom");
        },
        [&] { Puis("TQChoixJoin", choisit); });
    // The seller comes first, then the manager. Moreau manages two sellers but heads no row: he
    // has no manager and the join is an inner one.
    EXPECT_THAT(tabLignes(), UnorderedElementsAre("Petit|Moreau", "Girard|Moreau", "Lambert|Petit"));
}

// Combines three conditions made on three items, each with another kind of value, then groups them
// by an expression on their numbers.
TEST_F(Scenario, AParameterAListAndASubQueryUnderOneExpression)
{
    // The sub-query is saved under its name first, because the condition window finds it by that
    // name.
    editor.run(R"(CreeRequeteSimple("Acheteurs", "Commande.IDClient", "IDClient")
                  SauveRequete())");
    const auto condition = [&](Window& window, const std::string& sRubrique, const Gestes& fnGestes)
    {
        Ajoute(window, "Client", sRubrique);
        Puis("ReqSelectSetCondition", fnGestes);
        window.pickFromCell("TABLE_REQUETE", window.findRow("TABLE_REQUETE", "Client." + sRubrique), CONDITIONS,
                            "MENUCOND0_NEW");
    };
    const auto parmiLesAcheteurs = [](Window& window)
    {
        window.choose("CBX_OPERATION", "est dans la liste");
        window.choose("SEL_VALEUR3", 3);
        window.choose("COMBO_REQUETE1", "Acheteurs");
    };
    // No operation is chosen, so the one that the window proposes holds; the rows show it to be
    // equality.
    const auto duPaysVoulu = [](Window& window)
    {
        window.choose("SEL_VALEUR1", 2);
        window.type("SAI_PARAM1", "PaysVoulu");
    };
    const auto deParis = [&](Window& window)
    {
        window.choose("CBX_OPERATION", "est dans la liste");
        window.choose("SEL_VALEUR3", 1);
        // The list of possible values opens from the menu picked just below, so it is expected
        // inside the gestures of the condition window.
        user.expect("ReqSelectChoixValeur", [](Window& values)
                    { values.doubleClickCell("TABLE_VISU1", values.findRow("TABLE_VISU1", "Paris")); });
        window.pickFromButton("BTN_ONHELPREQIN", "POSSIBLE");
    };
    Cree(
        [&](Window& window)
        {
            condition(window, "IDClient", parmiLesAcheteurs);
            condition(window, "Pays", duPaysVoulu);
            condition(window, "Ville", deParis);
            // The numbers follow the order of creation: 1 is the sub-query, 2 the parameter, 3 the
            // list. Customer 1 passes by 1 and 3 (Paris), customer 3 by 1 and 2 (Belgique). Dubois
            // is Belgian too, but has no order and fails 1.
            Puis("TQListeCondition", [](Window& liste) { liste.type("SAI_CONDITION", "1 ET (2 OU 3)"); });
            window.pickFromButton("BTN_CONDITIONSEL", "CONDITIONS_EXISTANTES");
        });
    // The parameter gets its value after the query is made and before its rows are read.
    editor.run(R"(FModifieValeurParametre("PaysVoulu", "Belgique"))");
    EXPECT_THAT(tabLignes(), UnorderedElementsAre("1|France|Paris", "3|Belgique|Bruxelles"));
}

TEST_F(Scenario, ACalculatedItemIsRefusedUntilItIsRight)
{
    Cree(
        [&](Window& window)
        {
            Ajoute(window, "Produit", "Designation");
            Puis("EditeurExpression",
                 [&](Window& editeur)
                 {
                     // The misspelt column makes OK refuse the formula and leave the editor open.
                     // The next text replaces it, and the OK of Puis then closes the window.
                     editeur.type("LIB_SupportExpression", "Produit.Prix * Produit.Stok");
                     editeur.click("OK");
                     EXPECT_THAT(sDernierMessage(), HasSubstr("Stok"));
                     editeur.type("LIB_SupportExpression", "Produit.Prix * Produit.Stock");
                 });
            window.pickFromButton("BTN_FORMULE", "Nouvelle_formule");
        });
    EXPECT_THAT(tabLignes(), Contains("Thé vert au jasmin|580"));
}

TEST_F(Scenario, AFullTextSearchPutsTheBestAnswersFirst)
{
    Cree(
        [&](Window& window)
        {
            Ajoute(window, "Conseil", "Titre");
            Puis("ReqSelectSetRechFullText", [](Window& recherche) { recherche.type("SAI_VALEUR", "café chocolat"); });
            // The node named like its table stands for the full-text search: its double click
            // opens the search window instead of simply taking a column.
            window.doubleClickNode("TV_ANALYSE", {"Analyse", "Conseil", "Conseil"});
        });
    // Half the advice speaks of coffee, which says little; only one speaks of chocolate, and comes first.
    EXPECT_THAT(tabLignes(), ElementsAre(StartsWith("Conserver le chocolat|"), StartsWith("Moudre son café|")));
}

TEST_F(Scenario, TheUserGoesBackToTheWizardAndStartsAgain)
{
    const auto choisitSelection = [](Window& window) { window.click("SUIVANT"); };
    // These two windows are queued ahead of the two that Cree expects, so the sequence is wizard,
    // description, back to the wizard, description again.
    user.expect("Assistant", choisitSelection);
    user.expect("ReqSelectEdit", [](Window& window) { window.click("BTN_PRECEDENT"); });
    Cree(
        [](Window& window)
        {
            Ajoute(window, "Vendeur", "Nom");
            // The name is given once the query is made: the greyed field says where.
            EXPECT_FALSE(window.isEnabled("SAI_NOMLOGIQUE"));
            QWidget& nom = window.widget("SAI_NOMLOGIQUE");
            // The event goes straight to the greyed field, with its centre given both in the
            // field's own coordinates and in those of the screen, so no real mouse is needed.
            QHelpEvent survol(QEvent::ToolTip, nom.rect().center(), nom.mapToGlobal(nom.rect().center()));
            QApplication::sendEvent(&nom, &survol);
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_THAT(QToolTip::text().toStdString(),
                        testing::HasSubstr("dans cette même fenêtre (bouton Description)"));
            // The tip is shared by the whole application, so it is hidden before the screenshot is
            // taken.
            QToolTip::hideText();
            window.screenshot("ReqSelectEdit_assistant");
        });
    EXPECT_THAT(tabLignes(), testing::SizeIs(4));
}

// Names as long as some databases give them: the list of the query's items cuts them, the hover shows them whole.
class ScenarioNomsLongs : public Scenario
{
protected:
    // Both names are static because the constructor hands them to its base before any member of
    // the object exists.
    static constexpr char sTABLE[] = "Inscriptions_annuelles_des_eleves_par_etablissement_et_par_niveau_scolaire";
    static constexpr char sCOLONNE[] = "nombre_total_d_eleves_inscrits_a_la_rentree";

    ScenarioNomsLongs()
        : Scenario({.schema =
                        std::string("CREATE TABLE ") + sTABLE + " (Id INTEGER PRIMARY KEY, " + sCOLONNE + " INTEGER);"})
    {
    }
};

TEST_F(ScenarioNomsLongs, AnItemCutShortInTheListIsShownWholeOnHover)
{
    std::string sBulle;
    Cree(
        [&](Window& window)
        {
            Ajoute(window, sTABLE, sCOLONNE);
            auto& table = static_cast<QAbstractItemView&>(window.widget("TABLE_REQUETE"));
            // The model counts from 0: this is the first item's cell in the second column. The
            // rectangle is in the coordinates of the viewport, which is why the event is sent
            // there and not to the table.
            const QRect cellule = table.visualRect(table.model()->index(0, 1));
            // The precondition of the test: if the whole name fitted in the cell, the hover would
            // prove nothing.
            ASSERT_LT(cellule.width(), table.fontMetrics().horizontalAdvance(QString(sTABLE) + '.' + sCOLONNE));
            QHelpEvent survol(QEvent::ToolTip, cellule.center(), table.viewport()->mapToGlobal(cellule.center()));
            QApplication::sendEvent(table.viewport(), &survol);
            // The tip may hold markup, so it is reduced to plain text before the comparison. If
            // the gestures stop earlier, the text stays empty and the check below fails as well.
            sBulle = QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText().toStdString();
            QToolTip::hideText();
        });
    // The whole name first, then the item's own tip.
    EXPECT_THAT(sBulle, StartsWith(std::string(sTABLE) + '.' + sCOLONNE + '\n' + sCOLONNE));
}

// Vol refers to Ville twice, so two joins are possible between the same two tables. Flight V1 goes
// from city 1, Lyon, to city 2, Rome.
class ScenarioVols : public Scenario
{
protected:
    ScenarioVols()
        : Scenario({.schema = R"(CREATE TABLE Ville (ID INTEGER PRIMARY KEY, Nom TEXT);
                                 CREATE TABLE Vol (Numero TEXT, Depart REFERENCES Ville, Arrivee REFERENCES Ville);
                                 INSERT INTO Ville VALUES (1, 'Lyon'), (2, 'Rome');
                                 INSERT INTO Vol VALUES ('V1', 1, 2);)"})
    {
    }
};

TEST_F(ScenarioVols, TheUserChoosesBetweenTwoJoins)
{
    // Each turn makes a new query with the same two items. Only the link chosen differs, and with
    // it the city: Depart gives Lyon, Arrivee gives Rome.
    for (const auto& [sLien, sLigne] : {std::pair{"Depart", "V1|Lyon"}, {"Arrivee", "V1|Rome"}})
    {
        const auto choisit = [sVoulu = sLien](Window& window) {
            // The order of the two proposals is left open: the wanted link is row 1 if entry 0
            // names it, otherwise row 2.
            window.clickCell("TABLE_LIAISON",
                             window.entries("TABLE_LIAISON")[0].find(sVoulu) != std::string::npos ? 1 : 2);
        };
        Cree(
            [](Window& window)
            {
                Ajoute(window, "Vol", "Numero");
                Ajoute(window, "Ville", "Nom");
            },
            [&] { Puis("TQChoixJoin", choisit); });
        EXPECT_THAT(tabLignes(), ElementsAre(sLigne));
    }
}

}  // namespace
