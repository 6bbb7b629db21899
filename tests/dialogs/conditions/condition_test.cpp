/*
 * Drives the window that sets a condition on an item, and the windows it opens to choose a value,
 * another item or one of several conditions. A test opens the window on an item, plays its
 * gestures, then checks the query by the rows it returns or by its SQL, so that a condition that
 * looks right but is written wrong still fails. Refusals are checked in the middle of the
 * gestures: the window stays open after them and the same run goes on to a valid answer. Two
 * further fixtures replace the base, one for prices and one for a large table.
 */
#include "../requete_ouverte.h"
#include "analysis/valeurs/glimmer.h"
#include "dialogs/conditions/choix_valeur.h"
#include "dialogs/conditions/set_condition.h"

namespace
{

using test::Names;
using test::Window;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// Opens the condition window on an item of the query. The constructors are inherited so that the
// fixtures derived from this one can name another result item or bring their own schema.
class Condition : public RequeteOuverte
{
protected:
    using RequeteOuverte::RequeteOuverte;

    // A condition number of -1 makes a new condition; 0 or more edits one that exists, counted
    // among those of this item and not of the whole query. The gestures must be registered before
    // bOuvre, which returns once they have closed the window. The result is true if it was
    // validated, false if it was cancelled.
    bool bEdite(TextView sRubrique, int nCondition, std::function<void(Window&)> fnGestes,
                TextView sFichier = u"Client")
    {
        user.expect("ReqSelectSetCondition", std::move(fnGestes));
        return CTQReqSelectSetCondition(clAccesSur(sFichier, sRubrique), nCondition, true, {}).bOuvre();
    }
};

TEST_F(Condition, NeedsAChoiceThenComparesWithAValue)
{
    EXPECT_TRUE(bEdite(u"Nom", -1,
                       [&](Window& window)
                       {
                           window.click("OK");
                           EXPECT_THAT(sDernierMessage(), HasSubstr("pas sélectionné de valeur"));
                           // An option that cannot be chosen makes the helper throw; the choice
                           // stays empty and the gestures go on.
                           EXPECT_ANY_THROW(window.choose("SEL_VALEUR1", 3));
                           // The option chosen, what it shows takes the keys that follow.
                           window.choose("SEL_VALEUR1", 2);
                           EXPECT_TRUE(window.hasFocus("SAI_PARAM1"));
                           // Option 1 compares with a value and option 2 with a parameter; each
                           // shows its own field, and the focus has to follow the change.
                           window.choose("SEL_VALEUR1", 1);
                           EXPECT_TRUE(window.hasFocus("SAI_VALEUR1"));
                           // The quote in the name would end the text in the SQL if it were not
                           // doubled there, and the row would not be found.
                           window.type("SAI_VALEUR1", "D'Amico");
                           window.screenshot("Condition_comparaison");
                           window.press("Return");
                       }));
    EXPECT_EQ(tabLignes(), Names{"D'Amico"});
}

TEST_F(Condition, DatesAreTypedAndShownAgainInFrench)
{
    EXPECT_TRUE(bEdite(u"DateInscription", -1,
                       [](Window& window)
                       {
                           // The operation decides which fields are used: two bounds here, in
                           // SAI_VALEUR and SAI_VALEUR2, but SAI_VALEURDATE for a single date
                           // further down.
                           window.choose("CBX_OPERATION", "est compris entre");
                           window.choose("SEL_VALEUR", 1);
                           window.type("SAI_VALEUR", "1/4/2024");
                           window.choose("SEL_VALEUR2", 1);
                           // There is no month 13, and the warning must show as soon as this is
                           // typed, before any OK. A right date takes it away again.
                           window.type("SAI_VALEUR2", "31/13/2024");
                           EXPECT_TRUE(window.isVisible("IMG_WARNSAISIE2"));
                           window.screenshot("Condition_entre");
                           window.type("SAI_VALEUR2", "30/07/2024");
                           EXPECT_FALSE(window.isVisible("IMG_WARNSAISIE2"));
                           window.click("OK");
                       }));
    EXPECT_THAT(tabLignes(), UnorderedElementsAre("Dubois", "Roux"));

    // Opens the condition just made, number 0 of this item, to see its stored dates turned back
    // into what the user reads.
    EXPECT_TRUE(bEdite(u"DateInscription", 0,
                       [](Window& window)
                       {
                           EXPECT_EQ(window.text("SAI_VALEUR2"), "30/07/2024");
                           window.choose("CBX_OPERATION", "est supérieur à");
                           window.choose("SEL_VALEURDATE", 1);
                           // The lower bound follows the change of operation into the field of the
                           // single date. Typed as 1/4/2024, it comes back with two digits for the
                           // day and the month, day first.
                           EXPECT_EQ(window.text("SAI_VALEURDATE"), "01/04/2024");
                           window.screenshot("Condition_date");
                           window.click("OK");
                       }));
    // Benali is added because the upper bound, 30 July 2024, no longer applies.
    EXPECT_THAT(tabLignes(), UnorderedElementsAre("Dubois", "Roux", "Benali"));
}

TEST_F(Condition, AParameterMustHaveAValidName)
{
    EXPECT_TRUE(bEdite(u"Pays", -1,
                       [&](Window& window)
                       {
                           window.choose("SEL_VALEUR1", 2);
                           // Nom is also the name of the result item. The refusal must give one
                           // message, keep the window open and return the focus to the name.
                           window.type("SAI_PARAM1", "Nom");
                           window.click("OK");
                           EXPECT_EQ(editor.messages.size(), 1U);
                           EXPECT_TRUE(window.hasFocus("SAI_PARAM1"));
                           window.type("SAI_PARAM1", "PaysVoulu");
                           window.click("OK");
                       }));
    ASSERT_TRUE(clRequete().pclChercheParametre(u"PaysVoulu"));
    // The window gives the parameter a name but no value; it has to be set before the query is
    // run.
    clRequete().pclChercheParametre(u"PaysVoulu")->SetValeur(u"Suisse");
    EXPECT_EQ(tabLignes(), Names{"Favre"});
}

TEST_F(Condition, AListTakesValuesTypedAndValuesPickedFromTheData)
{
    // Puts a tab inside a value. It must come through the chooser, the table of values and the SQL
    // unchanged, or Weber would not be found.
    editor.sqlite("UPDATE Client SET Ville = 'La' || char(9) || 'Rochelle' WHERE Nom = 'Weber'");
    EXPECT_TRUE(bEdite(u"Ville", -1,
                       [&](Window& window)
                       {
                           window.choose("CBX_OPERATION", "est dans la liste");
                           EXPECT_ANY_THROW(window.choose("SEL_VALEUR3", 3));  // the project has no other query
                           window.choose("SEL_VALEUR3", 1);
                           // The chooser opens during pickFromButton, so its gestures are
                           // registered before that call, from within those of the first window.
                           user.expect("ReqSelectChoixValeur",
                                       [](Window& values)
                                       {
                                           EXPECT_EQ(values.entries("TABLE_VISU1").size(), 9U);
                                           values.doubleClickCell("TABLE_VISU1",
                                                                  values.findRow("TABLE_VISU1", "La\tRochelle"));
                                       });
                           window.pickFromButton("BTN_ONHELPREQIN", "POSSIBLE");
                           window.click("BTN_AJOUTEVALPARAM");
                           // Row 2, because the value picked in the chooser has already taken row
                           // 1.
                           window.typeInCell("TABLE_VALPARAM", 2, 1, "Genève");
                           window.screenshot("Condition_liste");
                           window.click("OK");
                       }));
    EXPECT_THAT(tabLignes(), UnorderedElementsAre("Favre", "Weber"));

    // Escape cancels, hence the false. This second opening serves to read the list back from the
    // query, tab included.
    EXPECT_FALSE(
        bEdite(u"Ville", 0,
               [](Window& window)
               {
                   EXPECT_EQ(window.entries("TABLE_VALPARAM"), (Names{"La\tRochelle | Valeur", "Genève | Valeur"}));
                   window.press("Escape");
               }));
}

// An empty table of values is a list without values, not a missing choice; a value given twice is pointed at.
TEST_F(Condition, AListMustHoldValuesEachOfThemOnce)
{
    EXPECT_TRUE(bEdite(u"Ville", -1,
                       [&](Window& window)
                       {
                           window.choose("CBX_OPERATION", "est dans la liste");
                           window.choose("SEL_VALEUR3", 1);
                           // OK on an empty table must give the message about values and move the
                           // focus there.
                           window.click("OK");
                           EXPECT_THAT(sDernierMessage(), HasSubstr("au moins une valeur"));
                           EXPECT_TRUE(window.hasFocus("TABLE_VALPARAM"));
                           for (const char* pszVille : {"Genève", "Lyon", "Genève"})
                           {
                               window.click("BTN_AJOUTEVALPARAM");
                               // A new row goes to the end, so the number of entries is also its
                               // row: 1, then 2, then 3.
                               window.typeInCell("TABLE_VALPARAM", window.entries("TABLE_VALPARAM").size(), 1,
                                                 pszVille);
                           }
                           window.click("OK");
                           EXPECT_THAT(sDernierMessage(), HasSubstr("plusieurs fois la même valeur"));
                           // The selection is put on the second "Genève", not the first, so the
                           // delete button pressed next removes the repeated value and leaves the
                           // order of the others alone.
                           EXPECT_EQ(nGetLigneSelectionTable(u"TABLE_VALPARAM"), 3);
                           window.click("BTN_SUPPRIMEVALPARAM");
                           EXPECT_EQ(window.entries("TABLE_VALPARAM"), (Names{"Genève | Valeur", "Lyon | Valeur"}));
                           window.click("OK");
                       }));
    EXPECT_THAT(tabLignes(), UnorderedElementsAre("Favre", "Lefèvre", "Martin"));
}

TEST_F(Condition, ComparesWithTheRowsOfAnotherQuery)
{
    // The queries are saved so that the project can offer them. SansCommande is created last and
    // stays open: it is the one that receives the condition.
    editor.run(R"(SauveRequete()
                  CreeRequeteSimple("Acheteurs", "Commande.IDClient", "IDClient")
                  SauveRequete()
                  CreeRequeteSimple("SansCommande", "Client.Nom", "Nom"))");
    EXPECT_TRUE(bEdite(u"IDClient", -1,
                       [](Window& window)
                       {
                           window.choose("CBX_OPERATION", "n'est pas dans la liste");
                           window.choose("SEL_VALEUR3", 3);
                           // The query being edited is missing from the choice. The first entry is
                           // already selected, so OK without a further gesture compares with
                           // Acheteurs.
                           EXPECT_EQ(window.entries("COMBO_REQUETE1"), (Names{"Acheteurs", "Essai"}));
                           window.click("OK");
                       }));
    // These clients have no order: their number is not among the rows that Acheteurs gives.
    EXPECT_THAT(tabLignes(), UnorderedElementsAre("Weber", "Dubois", "Roux"));
}

// The base compares a value with the rows of one column: the window keeps a query that gives two, or none.
TEST_F(Condition, ComparesOnlyWithAQueryOfOneColumn)
{
    // Prepares one query for each refusal: Villes returns two columns, Purge deletes and returns
    // no rows. Voisins, created last, is the query under edit.
    editor.run(R"(SauveRequete()
                  CreeRequeteSimple("Villes", "Client.Ville", "Ville")
                  AjouteRubriqueResultat(0, "Pays", "Client.Pays")
                  SauveRequete()
                  CreeRequeteSuppression("Purge", "Commande")
                  SauveRequete()
                  CreeRequeteSimple("Voisins", "Client.Nom", "Nom"))");
    EXPECT_TRUE(bEdite(u"Ville", -1,
                       [&](Window& window)
                       {
                           window.choose("CBX_OPERATION", "est dans la liste");
                           window.choose("SEL_VALEUR3", 3);
                           window.choose("COMBO_REQUETE1", "Villes");
                           window.click("OK");
                           EXPECT_THAT(sDernierMessage(), HasSubstr("« Villes » renvoie 2 colonnes"));
                           window.choose("COMBO_REQUETE1", "Purge");
                           window.click("OK");
                           EXPECT_THAT(sDernierMessage(), HasSubstr("« Purge » ne renvoie aucune ligne"));
                           // Essai returns Nom alone, one column, so the same window accepts it
                           // after the two refusals.
                           window.choose("COMBO_REQUETE1", "Essai");
                           window.click("OK");
                       }));
    // The SQL of the chosen query is written inside the condition, indented, rather than its name.
    EXPECT_THAT(os::toUtf8(clRequete().GenereSQL()),
                HasSubstr("Client.Ville IN \r\n\t\t(\r\n\t\t\tSELECT \r\n\t\t\t\tClient.Nom"));
}

TEST_F(Condition, WhatTheWindowCannotOfferSurvivesAnOKThatChangesNothing)
{
    // Both conditions are made through the access, not the window: a bound that means today's
    // date, and a comparison with a query, "Disparue", that the project does not have.
    const TRef<CValSel> pclAujourdhui = pclCreeValeur(eFormeDate::Aujourdhui);
    clAccesSur(u"Client", u"DateInscription")
        .bAjouteCondition(eOperateur::Entre, {pclCreeValSel(u"20240101", eGenreValeur::Constante), pclAujourdhui});
    clAccesSur(u"Client", u"Nom")
        .bAjouteCondition(eOperateur::Egal, {pclCreeValSel(u"Disparue", eGenreValeur::RequeteANY)});
    const CTString sAvant = clRequete().GenereSQL();

    // Number 0 for both items, since the conditions are counted per item.
    for (const TextView sRubrique : {u"DateInscription", u"Nom"})
        EXPECT_TRUE(bEdite(sRubrique, 0, [](Window& window) { window.click("OK"); }));
    // Comparing the whole SQL also catches a change of the other condition or of how the two are
    // joined.
    EXPECT_EQ(clRequete().GenereSQL(), sAvant);
}

TEST_F(Condition, MovesToAnotherItemOnlyWhenValidated)
{
    // No town begins with "Be" but some countries do, so the rows tell which item the condition is
    // on.
    AjouteCondition(u"Client", u"Ville", eOperateur::CommencePar, u"Be");
    // Makes the same gestures with a different last button. The button is captured by value: the
    // inner function runs after this one has returned, when a reference to its parameter would be
    // dangling.
    const auto fnVersPays = [&](const char* pszBouton)
    {
        return [this, pszBouton](Window& window)
        {
            user.expect("ReqSelectSelRub",
                        [](Window& picker)
                        {
                            // Tab 2 holds the tree of the analysis; tab 1, used in a later test,
                            // holds the items of the query.
                            picker.choose("ONGLET_CHOIX", 2);
                            picker.screenshot("ReqSelectSelRub_analyse");
                            picker.doubleClickNode("TV_ANALYSEDOSSIER", {"Analyse", "Tables", "Client", "Pays"});
                        });
            window.click("BTN_AUTRERUBRIQUE");
            EXPECT_EQ(window.text("SAI_RUBRIQUE"), "Client.Pays");
            window.click(pszBouton);
        };
    };

    // The window already showed Client.Pays when it was cancelled, yet the condition must still be
    // on Ville, which gives no row.
    EXPECT_FALSE(bEdite(u"Ville", 0, fnVersPays("ANNULER")));
    EXPECT_EQ(tabLignes(), Names());
    // The operator and "Be" move along with the condition, without being entered again.
    EXPECT_TRUE(bEdite(u"Ville", 0, fnVersPays("OK")));
    EXPECT_THAT(tabLignes(), UnorderedElementsAre("Peeters", "Dubois"));
}

// A shown item is no place for a condition on the rows: the user may have a new condition there instead.
TEST_F(Condition, AnItemOfAnotherKindTakesANewConditionOnlyIfTheUserAgrees)
{
    AjouteCondition(u"Client", u"Pays", eOperateur::Contient, u"e");
    // The answers are used in order: the first window gets No, the second Yes. They must be in
    // place before the question is asked.
    editor.answers = {gui::Answer::No, gui::Answer::Yes};
    const auto fnVersNom = [this](const char* pszRubriqueMontree)
    {
        return [this, pszRubriqueMontree](Window& window)
        {
            user.expect("ReqSelectSelRub",
                        [](Window& picker)
                        {
                            picker.choose("ONGLET_CHOIX", 1);
                            picker.doubleClickCell("TABLE_REQUETE", picker.findRow("TABLE_REQUETE", "Client.Nom"));
                        });
            window.click("BTN_AUTRERUBRIQUE");
            // The question names the item asked for. After No the window goes back to Client.Pays;
            // after Yes it shows Client.Nom.
            EXPECT_THAT(sDernierMessage(), HasSubstr("<Client.Nom>"));
            EXPECT_EQ(window.text("SAI_RUBRIQUE"), pszRubriqueMontree);
            window.click("OK");
        };
    };

    EXPECT_TRUE(bEdite(u"Pays", 0, fnVersNom("Client.Pays")));
    // After No the OK validates the old condition in its place and adds none.
    EXPECT_EQ(clRequete().nGetNbFeuille(eTypeCondition::Where), 1);
    EXPECT_TRUE(bEdite(u"Pays", 0, fnVersNom("Client.Nom")));
    EXPECT_EQ(editor.messages.size(), 2U);
    // All these names contain the "e" of the condition, which was carried over to Nom without
    // being typed again.
    EXPECT_THAT(tabLignes(), UnorderedElementsAre("Lefèvre", "Peeters", "Favre", "Weber", "Garnier"));
}

// Shows Produit.Designation, so the rows returned are names of products.
class ConditionProduit : public Condition
{
protected:
    ConditionProduit() : Condition("Produit.Designation") {}
};

// The window takes "12,5" for a number: the database must be given one, or no price would ever compare with it.
TEST_F(ConditionProduit, ANumberMayBeTypedWithADecimalComma)
{
    EXPECT_TRUE(bEdite(
        u"Prix", -1,
        [](Window& window)
        {
            window.choose("CBX_OPERATION", "est supérieur à");
            window.choose("SEL_VALEUR1", 1);
            window.type("SAI_VALEUR1", "12,5");
            // The comma must raise no warning while it is typed; its change to a point concerns
            // the SQL.
            EXPECT_FALSE(window.isVisible("IMG_WARNSAISIE1"));
            window.click("OK");
        },
        u"Produit"));
    EXPECT_THAT(tabLignes(), UnorderedElementsAre("Cafetière à piston", "Carte cadeau", "Moulin à café",
                                                  "Mélange du matin 1 kg", "Théière en fonte"));

    // Edits the same condition into a list. Each value holds a comma, which has to stay a decimal
    // sign there: "9,5" is one number and not the two values 9 and 5.
    EXPECT_TRUE(bEdite(
        u"Prix", 0,
        [](Window& window)
        {
            window.choose("CBX_OPERATION", "est dans la liste");
            window.choose("SEL_VALEUR3", 1);
            for (const char* pszPrix : {"9,5", "4,5"})
            {
                window.click("BTN_AJOUTEVALPARAM");
                window.typeInCell("TABLE_VALPARAM", window.entries("TABLE_VALPARAM").size(), 1, pszPrix);
            }
            window.click("OK");
        },
        u"Produit"));
    EXPECT_THAT(tabLignes(), UnorderedElementsAre("Moka d'Éthiopie 250 g", "Chocolat noir 70%"));
}

TEST_F(Condition, AReadOnlyQueryIsShownAndNeverChanged)
{
    AjouteCondition(u"Client", u"Nom", eOperateur::Egal, u"Roux");
    user.expect("ReqSelectSetCondition",
                [](Window& window)
                {
                    EXPECT_EQ(window.text("SAI_VALEUR1"), "Roux");
                    EXPECT_FALSE(window.isEnabled("CBX_OPERATION") || window.isEnabled("SAI_VALEUR1"));
                    // A disabled field takes no keys, so the text is written straight into it.
                    // Even then OK must not carry it to the query.
                    EcritChampTexte(u"SAI_VALEUR1", u"Weber");
                    window.click("OK");
                });
    // The third argument opens the window without the right to change. The exact code is compared
    // because OK has to end as a cancellation here.
    EXPECT_EQ(CTQReqSelectSetCondition(clAccesSur(u"Client", u"Nom"), 0, false, {}).nOuvre(), CTQDialog::nANNULE);
    EXPECT_EQ(tabLignes(), Names{"Roux"});
}

TEST_F(Condition, TheUserSaysWhichConditionOfAnItemIsMeant)
{
    AjouteCondition(u"Client", u"Nom", eOperateur::Different, u"Roux");
    AjouteCondition(u"Client", u"Nom", eOperateur::Contient, u"e");
    CTQReqChoixCondition clChoix(false, clAccesSur(u"Client", u"Nom"), true, {});
    // Rows are counted from 1 and conditions from 0: row 2 gives condition 1.
    user.expect("TQListeConditionRub", [](Window& window) { window.doubleClickCell("TABLE_CONDITION", 2); });
    EXPECT_TRUE(clChoix.bOuvre());
    EXPECT_EQ(clChoix.nGetCondition(), 1);
}

TEST_F(Condition, ASortParameterTakesAResultItemAndADirection)
{
    // The choice is given in small letters and must be recognised whatever its case. OK without
    // any gesture then returns it with the item's own spelling and DESC in capitals.
    CTQReqSelectChoixValeur clChoix(clRequete(), u"nom desc", {});
    user.expect("ReqSelectChoixValeur",
                [](Window& window)
                {
                    window.screenshot("ReqSelectChoixValeur_tri");
                    window.click("OK");
                });
    EXPECT_TRUE(clChoix.bOuvre());
    EXPECT_EQ(clChoix.sGetValeur(), u"Nom DESC");
}

// Brings a table of 10001 records, one more than the chooser reads whole. The recursion adds 1 as
// long as i is below 10001, so the last record is 10001 with 'v10001'. One column has blanks in
// its name, and Petit is a second table, left empty, for an item that mixes two files.
class GrandFichier : public Condition
{
protected:
    GrandFichier()
        : Condition("Mesure.Code", {.schema = R"(CREATE TABLE Mesure (Code INTEGER PRIMARY KEY, "Vu le soir" TEXT);
                WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10001)
                INSERT INTO Mesure SELECT i, 'v' || i FROM n;
                CREATE TABLE Petit (Code INTEGER PRIMARY KEY);)"})
    {
    }

    // Why the values of a result item cannot be shown, or else the note that the chooser shows with them.
    std::string sRaisonValeurs(TextView sRubrique, bool bChoixOuvert)
    {
        CReqGlimmer clValeurs;
        EXPECT_TRUE(clValeurs.bOuvreContexteBase(clDocument().piGetAnalyse()));
        std::string sNote;
        // The window is expected only where it should open; in the other cases the reason comes as
        // a message.
        if (bChoixOuvert)
            user.expect("ReqSelectChoixValeur",
                        [&](Window& values)
                        {
                            sNote = values.text("LIB_INFORMATION");
                            values.press("Escape");
                        });
        // Drops the messages of earlier cases, so that the last one can only come from this call.
        editor.messages.clear();
        sChoisitValeur(clValeurs, clRequete(), *clRequete().pclChercheRubriqueResultat(sRubrique), false, u"", {});
        // Without a message the note, still empty, is returned: the caller's comparison then
        // fails, where back() on an empty list would be undefined.
        return bChoixOuvert || editor.messages.empty() ? sNote : os::toUtf8(editor.messages.back());
    }
};

TEST_F(GrandFichier, IsBrowsedAPageAtATimeFromTheValueTyped)
{
    EXPECT_TRUE(bEdite(
        u"Code", -1,
        [&](Window& window)
        {
            window.choose("SEL_VALEUR1", 1);
            window.type("SAI_VALEUR1", "5000");
            user.expect("ReqSelectChoixValeur",
                        [](Window& values)
                        {
                            // The first page starts at the value already typed and not at the
                            // first record; TABLE_VISU is the table read by pages.
                            EXPECT_EQ(values.entries("TABLE_VISU").front(), "5000 | v5000");
                            values.screenshot("ReqSelectChoixValeur_pages");
                            // Record 10001 is far from the page of 5000, so the last page must be
                            // reached before its row can be found.
                            values.click("BTN_DERNIER");
                            values.doubleClickCell("TABLE_VISU", values.findRow("TABLE_VISU", "v10001"));
                        });
            window.pickFromButton("BTN_ONHELPREQ1", "FICHIER");
            window.click("OK");
        },
        u"Mesure"));
    EXPECT_EQ(tabLignes(), Names{"10001"});
}

TEST_F(GrandFichier, IsReadWholeAtTenThousandRecordsWhateverItsNames)
{
    // Leaves exactly 10000 records, the largest number still read whole, now into TABLE_VISU1. The
    // column with blanks in its name is read as well.
    editor.sqlite("DELETE FROM Mesure WHERE Code = 1");
    EXPECT_FALSE(bEdite(
        u"Code", -1,
        [&](Window& window)
        {
            window.choose("SEL_VALEUR1", 1);
            user.expect("ReqSelectChoixValeur",
                        [](Window& values)
                        {
                            EXPECT_EQ(values.entries("TABLE_VISU1").size(), 10000U);
                            values.press("Escape");
                        });
            window.pickFromButton("BTN_ONHELPREQ1", "FICHIER");
            window.press("Escape");
        },
        u"Mesure"));
}

TEST_F(GrandFichier, SaysWhyItsValuesCannotBeShownOrAreNotSorted)
{
    // One case: the script that adds the item Calcul, whether the chooser opens all the same, and
    // a part of the reason expected.
    struct stCas
    {
        const char* pszAjout;
        bool bChoixOuvert;
        const char* pszRaison;
    };
    // The first item is a plain column that is not a key: its values are shown with a note. The
    // other two are expressions and open no window, one because it runs over 10001 records, the
    // other because it draws on two files.
    const stCas CAS[] = {
        {R"(AjouteRubriqueResultat(0, "Calcul", "Mesure.Vu le soir"))", true, "n'est pas clé"},
        {R"(AjouteRubriqueResultat(1, "Calcul", "Mesure.Code + 1"))", false, "trop d'enregistrements"},
        {R"(AjouteRubriqueResultat(1, "Calcul", "Mesure.Code + Petit.Code"))", false, "plusieurs fichiers différents"},
    };
    for (const auto& [pszAjout, bChoixOuvert, pszRaison] : CAS)
    {
        editor.run(pszAjout);
        EXPECT_THAT(sRaisonValeurs(u"Calcul", bChoixOuvert), HasSubstr(pszRaison)) << pszAjout;
        // Removes the item so that the next case can use the same name.
        editor.run(R"(SupprimeRubriqueResultat("Calcul"))");
    }
}

}  // namespace
