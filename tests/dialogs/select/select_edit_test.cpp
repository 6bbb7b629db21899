/*
 * Drives the description window of a saved query and the smaller windows that it opens, then
 * compares the SQL, the rows, the messages or the undo state. Tests that end with OK go through
 * Valide; those that leave otherwise use Decrit and close the window themselves. A window is
 * expected before the gesture that opens it and runs to its end inside that gesture, so its effect
 * can be checked on the next line. Several tests take their expected rows from SQLite, by a query
 * written by hand.
 */
#include "commands/requete/requete_entiere.h"
#include "description.h"
#include "editor/document/template_requete.h"
#include "framework/dialog/moteur_rv.h"
#include "model/config_editeur.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

namespace
{

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;
using testing::StartsWith;

// Starts each test from the query "Essai", which shows the name and the country of the customers.
class SelectEdit : public Description
{
protected:
    SelectEdit()
    {
        // Position 0 adds the item at the end, so Nom is row 1 and Pays row 2 for the tests that
        // click by number. The query is saved last: IsModified then starts at false and can tell
        // whether a gesture left a trace.
        editor.run(R"(CreeRequeteSimple("Essai", "Client.Nom", "Nom")
                      AjouteRubriqueResultat(0, "Pays", "Client.Pays")
                      SauveRequete())");
    }

    // The gestures must leave the window open, because OK is clicked after them.
    void Valide(const Gestes& fnGestes)
    {
        Decrit(
            [&](Window& window)
            {
                fnGestes(window);
                window.click("OK");
            });
    }

    // Name, label and SQL in one text, so that a single comparison shows whether a cancel or an
    // undo brought all three back.
    CTString sEtat() { return clRequete().GetNom() + clRequete().GetLibelle() + clRequete().GenereSQL(); }

    // The button's count of a file's records, the file chosen in the window that it opens.
    void CompteLeFichier(Window& window, const char* pszFichier)
    {
        // The row is looked up by name, so the order of the files in the list does not matter.
        user.expect("ReqSelectSelFichierEx",
                    [pszFichier](Window& fichiers)
                    {
                        fichiers.clickCell("TABLE_FICHIER", fichiers.findRow("TABLE_FICHIER", pszFichier));
                        fichiers.click("OK");
                    });
        window.pickFromButton("BTN_COMPTER", "CTX_COMPTER_Fichier");
    }
};

TEST_F(SelectEdit, TheNotesSeenOnceStayOffForTheNextWindows)
{
    CConfigEditeurRequete& clConfig = clGetConfigEditeur();
    // The window itself writes this setting, so the test fixes its value at the start instead of
    // relying on what was there.
    clConfig.SetSansAideTransCourante(false);
    editor.run(R"(SupprimeRubriqueResultat("Pays")
                  SupprimeRubriqueResultat("Nom"))");
    // The notes are the one part of the window that lets the clicks through.
    const auto bNotesMontrees = [](const Window& window)
    {
        const QList<QWidget*> tabParties = window.widget().window()->findChildren<QWidget*>();
        return std::ranges::any_of(
            tabParties, [](const QWidget* pclPartie)
            { return pclPartie->isVisible() && pclPartie->testAttribute(Qt::WA_TransparentForMouseEvents); });
    };
    std::vector<bool> tabMontrees;
    // The same gestures run in two windows, one after the other: the notes show in the first and
    // no longer in the second.
    for (int nFenetre = 0; nFenetre < 2; ++nFenetre)
        Decrit(
            [&](Window& window)
            {
                tabMontrees.push_back(bNotesMontrees(window));
                window.click("ANNULER");
            });
    EXPECT_THAT(tabMontrees, ElementsAre(true, false));
    // Having been shown is enough to switch the notes off, even though both windows were
    // cancelled.
    EXPECT_TRUE(clConfig.bSansAideTransCourante());
    // The setting is not part of the query and no undo brings it back, so it is reset by hand.
    clConfig.SetSansAideTransCourante(false);
}

// Switched off, the notes still come when the user asks the window itself for help, or when the guide has none for it
// (this host shows no guide).
TEST_F(SelectEdit, TheNotesComeWhenAskedForEvenSwitchedOff)
{
    CConfigEditeurRequete& clConfig = clGetConfigEditeur();
    clConfig.SetSansAideTransCourante(true);
    // Each key gets a window of its own; otherwise the notes called by the first key would still
    // be there for the second.
    for (const char* pszTouche : {"Shift+F1", "F1"})
        Decrit(
            [&](Window& window)
            {
                const auto bNotesMontrees = [&]
                {
                    const QList<QWidget*> tabParties = window.widget().window()->findChildren<QWidget*>();
                    return std::ranges::any_of(tabParties,
                                               [](const QWidget* pclPartie) {
                                                   return pclPartie->isVisible() &&
                                                          pclPartie->testAttribute(Qt::WA_TransparentForMouseEvents);
                                               });
                };
                // Checked before the key is pressed, to prove that the notes come from the key and
                // not from the opening.
                EXPECT_FALSE(bNotesMontrees()) << pszTouche;
                window.press(pszTouche);
                EXPECT_TRUE(bNotesMontrees()) << pszTouche;
                window.click("ANNULER");
            });
    // Asking for the notes once does not switch them on again for good.
    EXPECT_TRUE(clConfig.bSansAideTransCourante());
    clConfig.SetSansAideTransCourante(false);
}

// Runs the same series of changes twice: cancelled, it must leave no trace; validated, it must go
// away with a single undo.
TEST_F(SelectEdit, OkIsOneStepAndCancelIsNone)
{
    const CTString sAvant = sEtat();
    const auto change = [&](Window& window)
    {
        window.type("SAI_NOMLOGIQUE", "Autre");
        window.type("SAI_LIBELLE", "Un autre");
        Ajoute(window, "Commande", "Etat");
        // Etat comes in as row 3 and moves to the top, so Nom becomes row 2 and Pays row 3. The
        // condition below still goes to Etat, which stays selected, and the click on row 3 picks
        // Pays for removal. The rows that remain read "Annulée|Martin".
        window.click("BTN_TOPUP");
        window.click("BTN_DOUBLONS");
        PoseCondition(window, "est égal à", "Annulée");
        window.clickCell("TABLE_REQUETE", 3);
        window.click("BTN_SUPPRIME");
    };
    Decrit(
        [&](Window& window)
        {
            change(window);
            window.press("Escape");
        });
    EXPECT_EQ(sEtat(), sAvant);
    // Not only is the query the same as before: the document does not even count as modified.
    EXPECT_FALSE(clDocument().IsModified());

    Valide(change);
    EXPECT_EQ(clRequete().GetNom(), u"Autre");
    EXPECT_THAT(tabLignes(), ElementsAre("Annulée|Martin"));
    clDocument().bUndo();
    EXPECT_EQ(sEtat(), sAvant);
    // The undo comes back to the saved state, so nothing is left to save.
    EXPECT_FALSE(clDocument().IsModified());
}

// Enter is the keyboard's double click in the list of columns: it takes the column, and leaves the window open.
TEST_F(SelectEdit, EnterOnAColumnTakesItAndKeepsTheWindowOpen)
{
    Valide(
        [](Window& window)
        {
            window.click("BTN_TV");
            // A single click only selects the column; it is the key that takes it.
            window.clickNode("TV_ANALYSE", {"Analyse", "Client", "Ville"});
            window.press("Return");
            EXPECT_TRUE(window.widget().isVisible());
            // Rows count from 1, and findRow gives 0 for a row that is not there.
            EXPECT_NE(window.findRow("TABLE_REQUETE", "Client.Ville"), 0);
        });
    EXPECT_THAT(os::toUtf8(clRequete().GenereSQL()), HasSubstr("Client.Ville"));
}

// The sum greys its own button once made. Enter then goes to OK, where it was going, and not to the next button in
// the window, whose menu it would open.
TEST_F(SelectEdit, AButtonGreyedByWhatItDidLeavesEnterToOk)
{
    Decrit(
        [&](Window& window)
        {
            Ajoute(window, "Produit", "Prix");
            Puis("ReqSelectComptage");
            window.click("BTN_SOMME");
            const bool bSurOk = window.hasFocus("OK");
            EXPECT_TRUE(bSurOk);
            // The window is closed either way: if the focus went elsewhere, Enter could open a
            // menu, so OK is clicked and the failure stays confined to the check above.
            bSurOk ? window.press("Return") : window.click("OK");
        });
    EXPECT_THAT(os::toUtf8(clRequete().GenereSQL()), HasSubstr("SUM(Produit.Prix)"));
}

// Opens the query for reading only and tries the description, the sorts and the advanced options:
// the windows open and close, but the query stays as it was.
TEST_F(SelectEdit, NothingChangesAReadOnlyQuery)
{
    // The sort is added and saved before the query is closed, so that the window of the sorts has
    // a row to double-click later.
    editor.run(R"(AjouteRubriqueTri("Nom", 0)
                  SauveRequete()
                  FermeRequete())");
    ASSERT_TRUE(clGetTemplateRequete().OuvreParNomLogique(u"Essai", true, false));
    // The precondition of all that follows: on a document that could be changed, the gestures
    // below would take effect.
    ASSERT_FALSE(clDocument().bEstModifiable());
    const CTString sAvant = sEtat();

    Valide(
        [](Window& window)
        {
            // With the "or" inside EXPECT_FALSE, both buttons have to be greyed.
            EXPECT_FALSE(window.isEnabled("BTN_DOWN") || window.isEnabled("BTN_TOP"));
            Ajoute(window, "Client", "Ville");
            window.doubleClickCell("TABLE_REQUETE", 1);
            window.press("Del");
            // What the disabled buttons would do, asked for all the same.
            nExecuteRV(u"OnTopDown; OnDoublons; OnSupprime");
            window.screenshot("ReqSelectEdit_lecture");
        });
    Puis("ReqSelectTrisEx", [](Window& window) { window.doubleClickCell("TABLE_REQUETE", 1); });
    editor.command(eCommandeRequete::Tris);
    Puis("ReqSelectAvance", [](Window& window) { EXPECT_FALSE(window.isEnabled("INT_PARCOURSDYNAMIQUE")); });
    editor.command(eCommandeRequete::Avance);
    EXPECT_EQ(sEtat(), sAvant);
}

// Two refusals in one visit: OK while no item is shown, then an alias that is already the name of
// a file.
TEST_F(SelectEdit, AQueryMustShowSomethingUnderAFreeName)
{
    Valide(
        [&](Window& window)
        {
            Masque(window, "Client.Nom");
            Masque(window, "Client.Pays");
            window.click("OK");
            // The messages add up over the test: one for the empty result, then a second for the
            // alias.
            EXPECT_THAT(editor.messages, SizeIs(1));
            ASSERT_TRUE(window.isOpen());

            // Only Nom is shown again here. Pays stays hidden until the alias window turns its
            // display back on.
            window.pickFromCell("TABLE_REQUETE", 1, 3, "MENUAFF_AFFICHERUB");
            window.clickCell("TABLE_REQUETE", 2);
            Puis("ReqSelectSaisieAlias",
                 [&](Window& alias)
                 {
                     alias.choose("SEL_AFFICHAGE", 1);
                     alias.type("SAI_ALIAS", "Client");
                     // This OK is refused and leaves the window open for another alias. The OK
                     // that Puis adds afterwards validates "Origine".
                     alias.click("OK");
                     EXPECT_THAT(editor.messages, SizeIs(2));
                     alias.type("SAI_ALIAS", "Origine");
                 });
            window.click("BTN_AFFICHER");
        });
    EXPECT_THAT(os::toUtf8(clRequete().GenereSQL()), HasSubstr("Client.Pays AS Origine"));
}

// The button for the code closes the window as OK does, which is why the gestures end on it and go
// through Decrit, not Valide.
TEST_F(SelectEdit, TheCodeButtonValidatesFirstAndStaysWhenRefused)
{
    Decrit(
        [&](Window& window)
        {
            window.click("BTN_DOUBLONS");
            // "Produit" is taken, so the button refuses and the window keeps what was done. Once
            // the name is corrected, the same button validates it all, and DISTINCT, set before
            // the refusal, is in the query.
            window.type("SAI_NOMLOGIQUE", "Produit");
            window.click("BTN_CODE");
            EXPECT_THAT(sDernierMessage(), HasSubstr("Produit"));
            window.type("SAI_NOMLOGIQUE", "Essai");
            window.click("BTN_CODE");
        });
    EXPECT_TRUE(clRequete().stGetOptions().bDistinct);
}

// A query open but never saved holds its name as well; the query's own name, in another case, is free.
TEST_F(SelectEdit, ANameIsRefusedOnlyWhenAnotherQueryHoldsIt)
{
    // The new query becomes the active one without being saved. "Essai" is then made active again,
    // since the description works on the active document.
    editor.run(R"(CreeRequeteSimple("Brouillon", "Client.Ville", "Ville")
                  OuvreRequete("Essai"))");
    Valide(
        [&](Window& window)
        {
            // Typed in lower case against "Brouillon": case does not make a name different.
            window.type("SAI_NOMLOGIQUE", "brouillon");
            window.click("OK");
            EXPECT_THAT(sDernierMessage(), HasSubstr("La requête <brouillon> existe déjà"));
            window.type("SAI_NOMLOGIQUE", "ESSAI");
        });
    EXPECT_EQ(clRequete().GetNom(), u"ESSAI");
}

// Gives another alias to the file of one item alone, while the join goes on using the file under
// its first name.
TEST_F(SelectEdit, AnItemReadThroughAnAliasLeavesItsJoinAlone)
{
    // Id becomes row 3, the row whose menu is used below. GenereGraphique then builds the join
    // between Client and Commande, so that it exists before the alias is changed.
    editor.run(R"(AjouteRubriqueResultat(0, "Id", "Client.IDClient")
                  AjouteRubriqueResultat(0, "Etat", "Commande.Etat")
                  GenereGraphique())");
    Valide(
        [&](Window& window)
        {
            Puis("AliasFichier",
                 [](Window& alias)
                 {
                     alias.choose("SEL_ALIAS", 3);
                     alias.type("SAISIE_ALIAS", "Autre");
                 });
            window.pickFromCell("TABLE_REQUETE", 3, 2, "MENU_EDITERFIC");
        });
    EXPECT_THAT(os::toUtf8(clRequete().GenereSQL()),
                testing::AllOf(HasSubstr("Autre.IDClient AS Id"), HasSubstr("Client.IDClient = Commande.IDClient")));
}

// A column of a table that the query reads only under an alias is proposed for that alias, not for a second copy.
TEST_F(SelectEdit, AColumnOfATableReadUnderAnAliasIsProposedForIt)
{
    // The query is replaced by SQL text, and RetroAnalyse then makes items of it again, which the
    // description can work on.
    ASSERT_EQ(clDocument().nExecute<CFoncChangeModeRequete>(u"SELECT c.Nom FROM Client c WHERE c.Pays = 'France'"),
              eExecution::Faite);
    editor.run("RetroAnalyse()");
    Valide(
        [&](Window& window)
        {
            // The alias window is validated as it opens, so the result rests on what it proposes:
            // "c", and not a new name.
            Puis("AliasFichier");
            Ajoute(window, "Client", "Prenom");
        });
    EXPECT_THAT(os::toUtf8(clRequete().GenereSQL()), HasSubstr("c.Prenom"));
    // A second copy of Client would make two source files.
    EXPECT_EQ(clRequete().tabGetFichiersSource().size(), 1u);
}

// Among many tables, the list keeps those whose name, or a column's name, holds what the user types.
TEST_F(SelectEdit, TheTablesAreFoundByAPieceOfTheirNameOrOfAColumnsName)
{
    const auto tables = [](Window& window)
    {
        test::Names shown;
        for (const std::string& node : window.entries("TV_ANALYSE"))
            if (node.starts_with("  ") && node[2] != ' ')
                shown.push_back(node.substr(2));
        return shown;
    };
    Valide(
        [&](Window& window)
        {
            window.click("BTN_TV");
            const test::Names all = tables(window);
            ASSERT_THAT(all, testing::Contains("Produit"));
            // No table has this in its name, but a column of Client does; capitals or small
            // letters make no difference.
            window.type("SAI_RECHERCHE_ANALYSE", "COURR");
            EXPECT_THAT(tables(window), ElementsAre("Client"));
            window.type("SAI_RECHERCHE_ANALYSE", "commande");
            EXPECT_THAT(tables(window), ElementsAre("Commande", "LigneCommande"));
            window.press("Return");  // on to the list, not the window's OK
            EXPECT_TRUE(window.hasFocus("TV_ANALYSE"));
            Ajoute(window, "LigneCommande", "Quantite");
            // An empty search brings back the whole list, in the order that it had at first.
            window.type("SAI_RECHERCHE_ANALYSE", "");
            EXPECT_EQ(tables(window), all);
        });
    EXPECT_THAT(os::toUtf8(clRequete().GenereSQL()), HasSubstr("LigneCommande.Quantite"));
}

// Guards the characters that a preview could mangle: the backslash, the braces and the accent must
// read as they do in the value.
TEST_F(SelectEdit, ThePreviewShowsTheVerySQL)
{
    // The backslash is doubled for the script's own string, and doubled for C++ in the check
    // below: both stand for a single one.
    editor.run(R"(AjouteCondition(0, 1, 0, "Client.Nom", 0, 0, "C:\\temp{é}"))");
    Valide(
        [](Window& window)
        {
            window.choose("SEL_REQ_ENCLAIR", 2);
            EXPECT_THAT(window.text("REQUETE_EN_CLAIR"), HasSubstr("'C:\\temp{é}'"));
        });
}

// Counts the different names and all the rows for each country, and checks on the way that a
// counted item cannot be put inside another calculation.
TEST_F(SelectEdit, CountsByCountryAndNeverNestsAggregates)
{
    Valide(
        [&](Window& window)
        {
            // The first item, Nom, is selected when the window opens, so it is the one counted,
            // each value once.
            Puis("ReqSelectComptage", [](Window& calcul) { calcul.click("INT_DISTINCT"); });
            window.pickFromButton("BTN_COMPTER", "CTX_COMPTER_RubSel");
            EXPECT_FALSE(window.isEnabled("BTN_MAXMIN"));
            window.pickFromButton("BTN_COMPTER", "CTX_COMPTER_Tout");
            window.clickCell("TABLE_REQUETE", 2);
            Puis("ReqModifGroupe");
            window.doubleClickCell("TABLE_DETAIL", window.findRow("TABLE_DETAIL", "Regroupement :"));
        });
    // France has five customers but only four different names, as two of them share one.
    EXPECT_THAT(tabLignes(), Contains("4|France|5"));
}

// A count of a whole file is named after the file, with no item after it.
TEST_F(SelectEdit, ACountOfRecordsNamesItsFileAlone)
{
    Valide(
        [&](Window& window)
        {
            CompteLeFichier(window, "Commande");
            EXPECT_THAT(window.entries("TABLE_REQUETE"), Contains(StartsWith("COUNT(Commande) |")));
            window.choose("SEL_REQ_ENCLAIR", 1);
            EXPECT_THAT(window.text("REQUETE_EN_CLAIR"), testing::Not(HasSubstr("Commande.")));
        });
    // Nom and Pays group the rows: four orders fall under Martin in France.
    EXPECT_THAT(tabLignes(), Contains("Martin|France|4"));
}

// Over a join, the count of a file's records counts the rows of the join: the window and the sentence say so, and say
// how to count each record once.
TEST_F(SelectEdit, ACountOfRecordsOverAJoinSaysThatItCountsTheJoinedRows)
{
    const std::string sConseil =
        "Le nombre compte les lignes de la jointure de Client avec Commande : une ligne de "
        "Client liée à plusieurs lignes y compte plusieurs fois.\nPour compter chaque ligne de "
        "Client une seule fois, comptez sa clé IDClient (bouton Compter, « La rubrique "
        "sélectionnée ») et cochez « Ne compter qu'une fois les valeurs identiques ».";
    // With Pays gone and the state of the orders added, counting Client goes over a join where a
    // customer comes back once for each of his orders.
    editor.run(R"(SupprimeRubriqueResultat("Pays")
                  AjouteRubriqueResultat(0, "Etat", "Commande.Etat"))");
    Valide(
        [&](Window& window)
        {
            CompteLeFichier(window, "Client");
            // The details are those of the selected item, so the count has to be selected before
            // they are read.
            window.clickCell("TABLE_REQUETE", window.findRow("TABLE_REQUETE", "COUNT(Client)"));
            EXPECT_THAT(window.entries("TABLE_DETAIL"), Contains("Opération : | le nombre de lignes de la jointure"));
            window.choose("SEL_REQ_ENCLAIR", 1);
            EXPECT_THAT(
                window.text("REQUETE_EN_CLAIR"),
                HasSubstr("Compter le nombre de lignes de la jointure de Client avec Commande (une ligne de "
                          "Client liée à plusieurs lignes y compte plusieurs fois) par (Nom et Etat) identiques"));
            Puis("ReqSelectComptage",
                 [&](Window& calcul)
                 {
                     EXPECT_EQ(calcul.text("LIB_LIGNES_JOINTES"), sConseil);
                     calcul.screenshot("ReqSelectComptage_jointure");
                 });
            window.doubleClickCell("TABLE_DETAIL", window.findRow("TABLE_DETAIL", "Opération :"));
        });
    // What the window says it counts is what SQLite counts.
    test::Names attendues;
    // COUNT(*) over the join counts joined rows, not customers: a customer with two orders in the
    // same state gives 2.
    for (const auto& ligne : editor.sqlite("SELECT Nom, Etat, COUNT(*) FROM Client JOIN Commande USING (IDClient) "
                                           "GROUP BY Nom, Etat"))
        attendues.push_back(ligne.at(0) + "|" + ligne.at(1) + "|" + ligne.at(2));
    EXPECT_THAT(tabLignes(), testing::UnorderedElementsAreArray(attendues));
}

// Each order has one customer: counting the orders over their customers counts each order once, and nothing is said
// of repeated rows. Their lines do repeat them, and then it is said.
TEST_F(SelectEdit, ACountOfRecordsThatTheJoinCannotRepeatIsToldAsAPlainCount)
{
    // Switches the window to the sentence before reading it, so it can be called again after each
    // change.
    const auto sEnClair = [](Window& window)
    {
        window.choose("SEL_REQ_ENCLAIR", 1);
        return window.text("REQUETE_EN_CLAIR");
    };
    Valide(
        [&](Window& window)
        {
            // Going from an order to its customer never multiplies the order, so the plain wording
            // is the right one.
            CompteLeFichier(window, "Commande");
            EXPECT_THAT(sEnClair(window),
                        testing::AllOf(HasSubstr("Compter le nombre de Commande par (Nom et Pays) identiques"),
                                       testing::Not(HasSubstr("jointure"))));
        });
    test::Names attendues;
    for (const auto& ligne : editor.sqlite("SELECT Nom, Pays, COUNT(*) FROM Client JOIN Commande USING (IDClient) "
                                           "GROUP BY Nom, Pays"))
        attendues.push_back(ligne.at(0) + "|" + ligne.at(1) + "|" + ligne.at(2));
    EXPECT_THAT(tabLignes(), testing::UnorderedElementsAreArray(attendues));

    Valide(
        [&](Window& window)
        {
            EXPECT_THAT(sEnClair(window), testing::Not(HasSubstr("jointure")));  // now told by the joins found
            // An order can have several lines, so the same count now repeats orders, and the
            // sentence has to change with it within the same visit.
            Ajoute(window, "LigneCommande", "Quantite");
            EXPECT_THAT(sEnClair(window), HasSubstr("lignes de la jointure de Commande avec "));
        });
}

// Before the joins are found, the links are followed through a file that the query does not hold yet: each order
// line has one order, and each order one customer.
TEST_F(SelectEdit, ACountReachingTheOtherFilesThroughAFileStillToComeIsAPlainCount)
{
    // Commande is not among the files of the query, yet it links LigneCommande to Client. Both
    // steps lead to a single record, so no line is counted twice.
    Valide(
        [&](Window& window)
        {
            CompteLeFichier(window, "LigneCommande");
            window.choose("SEL_REQ_ENCLAIR", 1);
            EXPECT_THAT(window.text("REQUETE_EN_CLAIR"),
                        testing::AllOf(HasSubstr("Compter le nombre de LigneCommande par (Nom et Pays) identiques"),
                                       testing::Not(HasSubstr("jointure"))));
        });
    test::Names attendues;
    for (const auto& ligne : editor.sqlite("SELECT Nom, Pays, COUNT(*) FROM Client JOIN Commande USING (IDClient) "
                                           "JOIN LigneCommande USING (IDCommande) GROUP BY Nom, Pays"))
        attendues.push_back(ligne.at(0) + "|" + ligne.at(1) + "|" + ligne.at(2));
    EXPECT_THAT(tabLignes(), testing::UnorderedElementsAreArray(attendues));
}

// Adds a date and a postal code and replaces each with a part of itself, chosen from the same
// button.
TEST_F(SelectEdit, ADateGivesWayToItsYearAndAPostalCodeToItsDepartment)
{
    Valide(
        [&](Window& window)
        {
            for (const auto& [sRubrique, sOption] :
                 {std::pair{"DateInscription", "ANNEE"}, {"CodePostal", "DEPARTEMENT"}})
            {
                // The item just added is the selected one, and it is the one that the option below
                // transforms.
                Ajoute(window, "Client", sRubrique);
                Puis("DepartementEditeur");
                window.pickFromButton("BTN_ANNEE", sOption);
            }
        });
    // The year of the registration, then the department, which is the first two digits of a French
    // postal code.
    EXPECT_THAT(tabLignes(), Contains("Garnier|France|2024|44"));
}

// Changes one condition from the menu of its item and removes the other from the details, to show
// that each way reaches the condition meant.
TEST_F(SelectEdit, ConditionsAreChangedAndRemovedFromTheMenuAndFromTheDetails)
{
    editor.run(R"(AjouteCondition(0, 1, 1, "Nom", 0, 0, "Roux")
                  AjouteCondition(0, 2, 1, "Nom", 0, 0, "Weber"))");
    Valide(
        [&](Window& window)
        {
            EXPECT_THAT(window.entries("TABLE_DETAIL"), Contains("Condition : | Nom est égal à 'Roux'"));
            Puis("ReqSelectSetCondition", [](Window& condition) { condition.type("SAI_VALEUR1", "Favre"); });
            // COND2 is the second condition, so Weber becomes Favre.
            window.pickFromCell("TABLE_REQUETE", 1, CONDITIONS, "MENUCOND0_COND2.MODIF");
            // findRow stops at the first line of that name, which is the condition on Roux. Favre
            // alone is left, hence the single row expected.
            window.pickFromCell("TABLE_DETAIL", window.findRow("TABLE_DETAIL", "Condition :"), 2, "MENUD_SUPPRIMER");
        });
    EXPECT_THAT(tabLignes(), ElementsAre("Favre|Suisse"));
}

// The menus of conditions name one by a hundred times its place, plus what is to be done with it.
TEST_F(SelectEdit, AConditionChosenFromItsMenuGoesOnlyOnceConfirmed)
{
    editor.run(R"(AjouteCondition(0, 1, 1, "Nom", 0, 0, "Roux")
                  AjouteCondition(0, 2, 1, "Nom", 0, 0, "Weber")
                  AjouteCondition(0, 2, 1, "Nom", 0, 0, "Favre"))");
    Valide(
        [&](Window& window)
        {
            // The count below reads the details of the selected item, so the one that holds the
            // conditions must be selected.
            window.clickCell("TABLE_REQUETE", 1);
            const auto nbConditions = [&]
            {
                return std::ranges::count_if(window.entries("TABLE_DETAIL"), [](const std::string& sLigne)
                                             { return sLigne.starts_with("Condition :"); });
            };
            editor.answers = {gui::Answer::No, gui::Answer::Yes};
            // 302 is 3 times 100 plus 2: the third condition, on Favre, to be removed. The first
            // answer is no and leaves three conditions; the same call with yes leaves two.
            nExecuteRV(u"gnValMenuCondition = 302; OnModifieSupprimeConditionCtx");
            EXPECT_THAT(sDernierMessage(), HasSubstr("'Favre'"));
            EXPECT_EQ(nbConditions(), 3);
            nExecuteRV(u"gnValMenuCondition = 302; OnModifieSupprimeConditionCtx");
            EXPECT_EQ(nbConditions(), 2);
        });
    EXPECT_THAT(os::toUtf8(clRequete().GenereSQL()),
                testing::AllOf(HasSubstr("'Weber'"), testing::Not(HasSubstr("'Favre'"))));
}

// A count of 0 is refused whichever limit it is for; all the records leave the count and the offset at their defaults.
TEST_F(SelectEdit, TheNumberOfRecordsIsAboveZeroAndAllOfThemForgetsIt)
{
    Valide(
        [&](Window& window)
        {
            user.expect("ReqSelectTop",
                        [&](Window& top)
                        {
                            top.choose("SEL_NBENREG", 2);
                            top.type("SAI_NBENREGFIRST", "0");
                            // Refused, so the window stays open and takes a second number. It
                            // closes at the next OK, the gestures being queued without Puis.
                            top.click("OK");
                            EXPECT_THAT(sDernierMessage(), HasSubstr("La valeur 0 n'est pas une valeur correcte"));
                            top.type("SAI_NBENREGFIRST", "10");
                            top.click("OK");
                        });
            window.click("BTN_TOP");
            EXPECT_TRUE(window.isVisible("nPremier"));
            // The three controls each show one kind of limit, so only that of the first records
            // may be visible.
            EXPECT_FALSE(window.isVisible("nDernier") || window.isVisible("nLimite"));

            user.expect("ReqSelectTop",
                        [](Window& top)
                        {
                            // The count typed for the first records also fills the fields of the
                            // other two kinds of limit.
                            EXPECT_EQ(top.text("SAI_NBENREGEND"), "10");
                            EXPECT_EQ(top.text("SAI_NBENREGLIMIT"), "10");
                            top.choose("SEL_NBENREG", 1);
                            top.click("OK");
                        });
            window.click("BTN_TOP");
            EXPECT_FALSE(window.isVisible("nPremier"));
        });
    // The 10 typed before is gone: the number is back at 100 and the offset at 50, as in a query
    // that never had a limit.
    EXPECT_EQ(clRequete().stGetOptions().stLignes,
              (stLimite{.eMode = eModeLimite::Tous, .nNombre = 100, .nDecalage = 50}));
}

// Makes the same changes to the sorts twice: cancelled within the description, then validated on
// their own and undone in one step.
TEST_F(SelectEdit, CancellingTheSortsUndoesThemAloneAndOkIsOneStep)
{
    const auto ajouteEnTete = [&](Window& tris)
    {
        // An item already sorted is not proposed again: Nom has its sort, so Pays is the only
        // choice.
        Puis("ReqSelectAjouteTriEx", [](Window& tri) { EXPECT_THAT(tri.entries("CBX_RUBRIQUE"), SizeIs(1)); });
        tris.click("BTN_AJOUTE");
        // The new sort comes last and has to go above the one on Nom, or it would only decide
        // between equal names.
        tris.click("BTN_UP");
        tris.click("BTN_DECROISSANT");
        tris.screenshot("ReqSelectTrisEx_remplie");
    };
    Valide(
        [&](Window& window)
        {
            window.pickFromCell("TABLE_REQUETE", 1, TRI, "MENUTRI_TRIA");
            user.expect("ReqSelectTrisEx",
                        [&](Window& tris)
                        {
                            ajouteEnTete(tris);
                            tris.press("Escape");
                        });
            window.pickFromButton("BTN_TRIER", "MENU_EDITTRI");
        });
    // The sort on Nom was made in the description before the window of the sorts opened, so its
    // Escape leaves it in place: Benali is first by name.
    EXPECT_THAT(tabLignes().front(), StartsWith("Benali"));

    Puis("ReqSelectTrisEx", ajouteEnTete);
    editor.command(eCommandeRequete::Tris);
    // By country in descending order, Suisse comes first. The addition, the move and the change of
    // direction then go away with a single undo.
    EXPECT_EQ(tabLignes().front(), "Favre|Suisse");
    clDocument().bUndo();
    EXPECT_THAT(tabLignes().front(), StartsWith("Benali"));
}

// Leaves the choice of the sort to a parameter that gets its value only when the rows are wanted.
TEST_F(SelectEdit, SortsOnAParameter)
{
    Valide(
        [&](Window& window)
        {
            Puis("ReqSelectAjouteTriEx",
                 [](Window& tri)
                 {
                     tri.type("SAI_NOMPARAM", "Ordre");
                     tri.screenshot("ReqSelectAjouteTriEx_parametre");
                 });
            window.pickFromButton("BTN_TRIER", "MENU_AddTriParametre");
        });
    // The value is the name of an item of the result: the rows are then sorted by country, with
    // Belgique first.
    editor.run(R"(FModifieValeurParametre("Ordre", "Pays"))");
    EXPECT_THAT(tabLignes().front(), HasSubstr("Belgique"));
}

// The window opened for a parameter, then turned to the items, sorts the item chosen, whatever the order of the list.
TEST_F(SelectEdit, TheSortOfAParameterMayGoToAnItemAfterAll)
{
    editor.run(R"(AjouteRubriqueTri("Pays", 1))");
    Valide(
        [&](Window& window)
        {
            Puis("ReqSelectAjouteTriEx",
                 [](Window& tri)
                 {
                     tri.choose("SEL_RUBPARAM", 1);
                     // Pays already has its sort, so Nom is alone in the list although it is the
                     // first item of the query.
                     EXPECT_THAT(tri.entries("CBX_RUBRIQUE"), ElementsAre("Client.Nom"));
                 });
            window.pickFromButton("BTN_TRIER", "MENU_AddTriParametre");
        });
    test::Names tabAttendues;
    // The existing sort on Pays, descending, stays the main one, and Nom only orders the customers
    // of one country.
    for (const auto& tabLigne : editor.sqlite("SELECT Nom, Pays FROM Client ORDER BY Pays DESC, Nom"))
        tabAttendues.push_back(tabLigne[0] + "|" + tabLigne[1]);
    EXPECT_EQ(tabLignes(), tabAttendues);
}

}  // namespace

// Each window that the description opens runs its commands at OK only, or undoes them: its Cancel changes nothing.
TEST_F(SelectEdit, CancelInAnyWindowOfTheDescriptionChangesNothing)
{
    // Adds a date as row 3, because the window that extracts the year needs one.
    editor.run(R"(AjouteRubriqueResultat(0, "Inscription", "Client.DateInscription"))");
    struct stCas
    {
        const char* pszFenetre;
        // The row to select before the window is opened: what it works on depends on the selected
        // item.
        int nLigne;
        Gestes fnOuvre;
        Gestes fnChange;
    };
    const std::vector<stCas> tabCas{
        {"ReqSelectTop", 1, [](Window& w) { w.click("BTN_TOP"); },
         [](Window& w)
         {
             w.choose("SEL_NBENREG", 2);
             w.type("SAI_NBENREGFIRST", "1");
         }},
        {"ReqSelectComptage", 2, [](Window& w) { w.pickFromButton("BTN_COMPTER", "CTX_COMPTER_RubSel"); },
         [](Window& w) { w.click("INT_DISTINCT"); }},
        {"ReqSelectSaisieAlias", 2, [](Window& w) { w.click("BTN_AFFICHER"); },
         [](Window& w) { w.type("SAI_ALIAS", "Origine"); }},
        {"EditeurExpression", 1, [](Window& w) { w.pickFromButton("BTN_FORMULE", "Nouvelle_formule"); },
         [](Window& w)
         {
             w.type("Nom", "Double");
             w.type("LIB_SupportExpression", "Client.IDClient * 2");
         }},
        {"DepartementEditeur", 3, [](Window& w) { w.pickFromButton("BTN_ANNEE", "ANNEE"); }, {}},
        {"ReqSelectSetCondition", 2, [](Window& w) { w.pickFromButton("BTN_CONDITIONSEL", "NOUVELLE_CONDITION"); },
         [](Window& w)
         {
             w.choose("CBX_OPERATION", "est égal à");
             w.choose("SEL_VALEUR1", 1);
             w.type("SAI_VALEUR1", "France");
         }},
        {"ReqSelectAjouteTriEx", 2, [](Window& w) { w.pickFromButton("BTN_TRIER", "MENU_AddTriRubrique"); },
         [](Window& w) { w.choose("SEL_SENSTRI", 2); }},
        {"ReqSelectAvance", 1, [](Window& w) { w.click("BTN_AVANCE"); },
         [](Window& w) { w.click("INT_PARCOURSDYNAMIQUE"); }},
    };
    const CTString sAvant = sEtat();
    Valide(
        [&](Window& window)
        {
            window.choose("SEL_REQ_ENCLAIR", 2);
            const std::string sSQL = window.text("REQUETE_EN_CLAIR");
            // Makes sure that the SQL is really on show: an empty text would compare equal after
            // each window and prove nothing.
            ASSERT_THAT(sSQL, HasSubstr("Client.DateInscription"));
            const test::Names tabRubriques = window.entries("TABLE_REQUETE");
            for (const stCas& stUnCas : tabCas)
            {
                SCOPED_TRACE(stUnCas.pszFenetre);
                user.expect(stUnCas.pszFenetre,
                            [&](Window& fenetre)
                            {
                                if (stUnCas.fnChange)
                                    stUnCas.fnChange(fenetre);
                                fenetre.press("Escape");
                            });
                // Selected again for each window, so that no case depends on the one before it.
                window.clickCell("TABLE_REQUETE", stUnCas.nLigne);
                stUnCas.fnOuvre(window);
                // Compared after each window, while the description is still open, so a change
                // left behind is blamed on the window that made it.
                EXPECT_EQ(window.text("REQUETE_EN_CLAIR"), sSQL);
                EXPECT_EQ(window.entries("TABLE_REQUETE"), tabRubriques);
            }
        });
    // The description itself ended with OK, so anything that a cancelled window had left behind
    // would be in the query now.
    EXPECT_EQ(sEtat(), sAvant);
}

// Changes two options on two tabs, then checks that Cancel drops both and that one undo takes both
// back after OK.
TEST_F(SelectEdit, TheAdvancedOptionsAreOneStepAndCancelKeepsThemAsTheyWere)
{
    const auto change = [this](Window& window)
    {
        window.click("INT_PARCOURSDYNAMIQUE");
        window.choose("ONGLET_AVANCE", 4);
        // Picks the opposite of the present value, so the gesture is a real change whatever the
        // option was at the start.
        window.choose("SEL_Unicode", clRequete().stGetOptions().bUnicode ? 1 : 2);
    };
    // Reads the options afresh at each call, to compare them before and after each step.
    const auto options = [&] {
        return std::pair{clRequete().stGetOptions().bParcoursDynamique, clRequete().stGetOptions().bUnicode};
    };
    const auto avant = options();
    user.expect("ReqSelectAvance",
                [&](Window& window)
                {
                    change(window);
                    window.click("ANNULER");
                });
    editor.command(eCommandeRequete::Avance);
    EXPECT_EQ(options(), avant);
    EXPECT_FALSE(clDocument().IsModified());

    Puis("ReqSelectAvance", change);
    editor.command(eCommandeRequete::Avance);
    EXPECT_NE(options(), avant);
    clDocument().bUndo();
    EXPECT_EQ(options(), avant);
    EXPECT_FALSE(clDocument().IsModified());
}

// The columns of the result are in the order that the user gave them: a calculation changes a column, not its place.
TEST_F(SelectEdit, ACalculationKeepsItsColumnInItsPlace)
{
    // Ville is there to come after the item changed: with only two items, a column sent to the end
    // could not be told from one that kept its place.
    editor.run(R"(AjouteRubriqueResultat(0, "Ville", "Client.Ville")
                  AjouteRubriqueTri("Nom", 0)
                  AjouteRubriqueTri("Pays", 1))");
    Valide(
        [&](Window& window)
        {
            window.clickCell("TABLE_REQUETE", 2);
            Puis("ReqSelectComptage");
            window.pickFromButton("BTN_MAXMIN", "MENU_MINIMUM");
            EXPECT_THAT(window.entries("TABLE_REQUETE"),
                        ElementsAre(StartsWith("Client.Nom |"), StartsWith("MIN(Client.Pays) |"),
                                    StartsWith("Client.Ville |")));
        });
    const std::string sSQL = os::toUtf8(clRequete().GenereSQL());
    EXPECT_THAT(sSQL, HasSubstr("Client.Nom AS Nom,\t\r\n\tMIN(Client.Pays) AS le_minimum_Pays,\t\r\n\tClient.Ville"));
    // The sort follows the item to its new name and keeps both its rank and its direction.
    EXPECT_THAT(sSQL, HasSubstr("ORDER BY \r\n\tNom ASC,\t\r\n\tle_minimum_Pays DESC"));
}

// At its least size the window still shows each button, each name of the tree and each detail whole: the list of the
// query's items is the one to give way.
TEST_F(SelectEdit, AtItsLeastSizeNothingIsCut)
{
    editor.run(R"(AjouteRubriqueTri("Nom", 0))");
    Decrit(
        [&](Window& window)
        {
            // Fills the window first: the removal of duplicates, a count of all the rows and a
            // selected item give it more to show at its least size.
            window.click("BTN_DOUBLONS");
            window.pickFromButton("BTN_COMPTER", "CTX_COMPTER_Tout");
            window.clickCell("TABLE_REQUETE", 2);
            QWidget& clFenetre = *window.widget().window();
            clFenetre.resize(clFenetre.minimumSizeHint());
            // The layout follows the new size only once the pending events are handled; widths
            // read before that could be the old ones.
            QApplication::processEvents();

            for (const QPushButton* pclBouton : clFenetre.findChildren<QPushButton*>())
            {
                // A hidden button is given no room by the layout, so its width says nothing.
                if (pclBouton->isVisible())
                {
                    EXPECT_GE(pclBouton->width(), pclBouton->sizeHint().width()) << pclBouton->text().toStdString();
                }
            }

            // The names of the tree, as deep as the items of the file shown.
            const auto& clArbre = dynamic_cast<const QAbstractItemView&>(window.widget("TV_ANALYSEDOSSIER"));
            // The widest name must fit in the visible width of the tree, without scrolling
            // sideways.
            EXPECT_LE(clArbre.sizeHintForColumn(0), clArbre.viewport()->width());

            // The longest detail: what a grouping item is for.
            const auto& clDetail = dynamic_cast<const QTableView&>(window.widget("TABLE_DETAIL"));
            // findRow counts from 1 and the model from 0, hence the 1 taken off.
            const int nLigne = window.findRow("TABLE_DETAIL", "Affichage :") - 1;
            const QString sTexte = clDetail.model()->index(nLigne, 1).data().toString();
            // Checks that the right text is measured, since a shorter one would fit without
            // effort.
            ASSERT_THAT(sTexte.toStdString(), StartsWith("Cette rubrique est affichée. Elle est donc utilisée"));
            const QRect clPlace(0, 0, clDetail.columnWidth(1) - 8, clDetail.height());
            // The text is wrapped in the width of the column less 8 pixels, and the height that it
            // then takes must not exceed that of its row.
            EXPECT_LE(clDetail.fontMetrics().boundingRect(clPlace, Qt::TextWordWrap, sTexte).height(),
                      clDetail.rowHeight(nLigne));
            window.click("ANNULER");
        });
}
