// Whole queries built by mouse, from the creation wizard to their rows.

#include "description.h"
#include "editor/module/commandes_editeur.h"

namespace
{

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

class Scenario : public Description
{
protected:
    using Description::Description;

    // fnEnsuite expects the windows that OK opens.
    void Cree(const Gestes& fnGestes, const std::function<void()>& fnEnsuite = {})
    {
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
                 if (fnEnsuite)
                     fnEnsuite();
             });
        ASSERT_TRUE(editor.command(eCommandeEditeur::NouvelleRequete));
    }
};

TEST_F(Scenario, RevenueByCountry)
{
    Cree(
        [&](Window& window)
        {
            Ajoute(window, "Client", "Pays");
            Ajoute(window, "Client", "DateInscription");
            PoseCondition(window, "est inférieur à", "01/10/2024", "VALEURDATE");
            Masque(window, "Client.DateInscription");
            Ajoute(window, "Produit", "Prix");
            Puis("ReqSelectComptage");
            window.click("BTN_SOMME");
            PoseCondition(window, "est supérieur à", "20");

            Puis("ReqSelectAjouteTriEx", [](Window& tri) { tri.choose("SEL_SENSTRI", 2); });
            window.pickFromButton("BTN_TRIER", "MENU_AddTriRubrique");
            Puis("ReqSelectTop",
                 [](Window& top)
                 {
                     top.choose("SEL_NBENREG", 2);
                     top.type("SAI_NBENREGFIRST", "5");
                 });
            window.click("BTN_TOP");
            window.screenshot("ReqSelectEdit_remplie");
            window.choose("SEL_REQ_ENCLAIR", 2);
            window.screenshot("ReqSelectEdit_sql");
        });

    test::Names tabAttendues;
    for (const auto& tabLigne : editor.sqlite(R"(
             SELECT Pays, SUM(Prix) s FROM Client JOIN Commande USING (IDClient) JOIN LigneCommande USING (IDCommande)
             JOIN Produit USING (IDProduit) WHERE DateInscription < '2024-10-01' GROUP BY Pays HAVING s > 20
             ORDER BY s DESC LIMIT 5)"))
        tabAttendues.push_back(tabLigne[0] + '|' + tabLigne[1]);
    EXPECT_EQ(tabAttendues.size(), 5U);
    EXPECT_EQ(tabLignes(), tabAttendues);
}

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
    EXPECT_THAT(tabLignes(), testing::IsEmpty());

    editor.answers = {gui::Answer::Yes};
    user.expect("ReqSelectAvance",
                [](Window& window)
                {
                    window.choose("ONGLET_AVANCE", 3);
                    window.click("BTN_JOINTURE");
                });
    Puis("ListeJointureEx", [](Window& window)
         { window.click(window.text("INT_OUTER1").find("les Client") != std::string::npos ? "INT_OUTER1" : "INT_OUTER2"); });
    editor.command(eCommandeRequete::Avance);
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

TEST_F(Scenario, SalesmenAndTheirManagers)
{
    Cree(
        [&](Window& window)
        {
            Ajoute(window, "Vendeur", "Nom");
            Puis("AliasFichier",
                 [](Window& alias)
                 {
                     alias.choose("SEL_ALIAS", 3);
                     alias.type("SAISIE_ALIAS", "Chef");
                 });
            Ajoute(window, "Vendeur", "Nom");
        },
        [&]
        {
            Puis("TQChoixJoin",
                 [](Window& window)
                 {
                     const bool bPremiere = window.entries("TABLE_LIAISON")[0].find("Vendeur.IDResponsable") != std::string::npos;
                     window.clickCell("TABLE_LIAISON", bPremiere ? 1 : 2);
                 });
        });
    EXPECT_THAT(tabLignes(), UnorderedElementsAre("Petit|Moreau", "Girard|Moreau", "Lambert|Petit"));
}

TEST_F(Scenario, AParameterAListAndASubQueryUnderOneExpression)
{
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
    const auto duPaysVoulu = [](Window& window)
    {
        window.choose("SEL_VALEUR1", 2);
        window.type("SAI_PARAM1", "PaysVoulu");
    };
    const auto deParis = [&](Window& window)
    {
        window.choose("CBX_OPERATION", "est dans la liste");
        window.choose("SEL_VALEUR3", 1);
        user.expect("ReqSelectChoixValeur",
                    [](Window& values) { values.doubleClickCell("TABLE_VISU1", values.findRow("TABLE_VISU1", "Paris")); });
        window.pickFromButton("BTN_ONHELPREQIN", "POSSIBLE");
    };
    Cree(
        [&](Window& window)
        {
            condition(window, "IDClient", parmiLesAcheteurs);
            condition(window, "Pays", duPaysVoulu);
            condition(window, "Ville", deParis);
            Puis("TQListeCondition", [](Window& liste) { liste.type("SAI_CONDITION", "1 ET (2 OU 3)"); });
            window.pickFromButton("BTN_CONDITIONSEL", "CONDITIONS_EXISTANTES");
        });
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
                     editeur.type("Expression", "Produit.Prix * Produit.Stok");
                     editeur.click("OK");
                     EXPECT_THAT(sDernierMessage(), HasSubstr("Stok"));
                     editeur.type("Expression", "Produit.Prix * Produit.Stock");
                 });
            window.pickFromButton("BTN_FORMULE", "Nouvelle_formule");
        });
    EXPECT_THAT(tabLignes(), Contains("Thé vert au jasmin|580"));
}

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
    for (const auto& [sLien, sLigne] : {std::pair{"Depart", "V1|Lyon"}, {"Arrivee", "V1|Rome"}})
    {
        const auto choisit = [sVoulu = sLien](Window& window)
        { window.clickCell("TABLE_LIAISON", window.entries("TABLE_LIAISON")[0].find(sVoulu) != std::string::npos ? 1 : 2); };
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
