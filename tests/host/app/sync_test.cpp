/*
 * Checks how saved queries keep up when the database schema, or another query they use, changes. A
 * test saves queries through the program's script language, alters the SQLite tables or renames a
 * query, then synchronises and compares the generated SQL, the rows or the saved files with what
 * they were before. Synchronisation runs either by the script call Hote.Synchronise, which asks
 * nobody, or by followSchema with a chooser that puts a real dialog in front of a simulated user.
 * What a test compares must be read before the schema is altered.
 */
#include "conversation.h"
#include "host/app/window/sync_dialog.h"
#include "host/project/module.h"
#include "program.h"
#include "support/qt/window_driver.h"

#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace
{

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class Sync : public test::Program
{
protected:
    // "Bilan" has Client.Pays as a result, a condition, a group and a sort, and joins on Commande.IDClient.
    // "Change" assigns it. "Produits" has nothing to do with either.
    Sync()
    {
        succeed(R"x(CreeRequeteSimple("Bilan", "Client.Pays", "Pays")
                    AjouteRubriqueResultat(2, "Commandes", "Commande.IDCommande", 5)
                    AjouteRubriqueGroupe(1, "Pays")
                    AjouteCondition(0, 1, 0, "Client.Pays", 1, 0, "Suisse")
                    AjouteCondition(0, 2, 0, "Commande.Etat", 0, 0, "Livrée")
                    AjouteRubriqueTri("Pays", 1)
                    GenereGraphique()
                    SauveRequete()
                    CreeRequeteModification("Change", "Client")
                    SauveRequete()
                    CreeRequeteSimple("Produits", "Produit.Designation", "Designation")
                    SauveRequete())x");
    }

    // Opens the query first and puts the question on the next line of the same script, so that
    // Hote.Lignes() or Hote.SQL() answers for the query just opened.
    std::string ask(const std::string& query, const std::string& question) const
    {
        return succeed("OuvreRequete(\"" + query + "\")\n" + question);
    }
    std::string rows(const std::string& query) const { return ask(query, "Hote.Lignes()"); }
    std::string sql(const std::string& query) const { return ask(query, "Hote.SQL()"); }
    // Reads the saved file itself instead of asking the program, so a comparison also notices a
    // change that would leave the SQL the same.
    std::string bytes(const std::string& query) const { return test::readFile(projectFile(query + ".tqr")); }

    // As the main window does, with that user in front of its dialog. A click on a place hits its check box.
    void followAsUser(const std::function<void(test::Window&)>& user) const
    {
        // The application and module made here are separate from the program that runs the
        // scripts; the two meet through the database and the project files on disk.
        host::Application application({});
        host::Module module(application);
        ASSERT_TRUE(application.projects().open(os::fromUtf8(databasePath())).done);
        // Set by the chooser and checked at the end. Without it, a synchronisation that found
        // nothing to propose would never run the user's clicks, and the test could pass without
        // having tested them.
        bool asked = false;
        module.synchroniser().setChooser(
            [&](IListeSynModification& changes, TextView savedQuery)
            {
                asked = true;
                host::SyncDialog dialog(changes, savedQuery, nullptr);
                // The dialog is shown without a loop of its own, so the user function has to click
                // OK or ANNULER before it returns: the result is read straight after it and
                // decides whether the changes are accepted.
                dialog.show();
                test::Window window(dialog);
                window.screenshot("Synchronisation");
                user(window);
                return dialog.result() == QDialog::Accepted;
            });
        EXPECT_EQ(module.synchroniser().followSchema(*application.projects().current(), false).error, u"");
        EXPECT_TRUE(asked);
    }
};

TEST_F(Sync, RenamedColumnsAndTablesAreFollowedEverywhereAndNothingElseIsWritten)
{
    // Rows are kept from before the renaming: equal rows afterwards show that the result,
    // condition, group, sort and join of Bilan still read the same data under the new names.
    const std::string rowsBefore = rows("Bilan");
    const std::string untouched = bytes("Produits");
    sqlite(R"(ALTER TABLE Client RENAME Pays TO Nation; ALTER TABLE Client RENAME TO Acheteur;
              ALTER TABLE Commande RENAME IDClient TO IDAcheteur)");

    EXPECT_THAT(succeed("Hote.Synchronise()"), AllOf(HasSubstr("Client semble être devenu Acheteur"),
                                                     HasSubstr("Client.Pays semble être devenu Acheteur.Nation")));
    EXPECT_EQ(rows("Bilan"), rowsBefore);
    // Guards the comparison above, which two empty answers would also satisfy.
    EXPECT_THAT(rowsBefore, HasSubstr("France"));
    EXPECT_THAT(sql("Change"), AllOf(HasSubstr("Acheteur"), HasSubstr("Nation =")));
    EXPECT_EQ(bytes("Produits"), untouched);
    // A second synchronisation has nothing left to report, which shows that the first one recorded
    // the new schema as well as fixing the queries.
    EXPECT_EQ(json("Hote.Synchronise()").at(0).text, "");
}

TEST_F(Sync, AScriptReportsEachPlaceOfADroppedColumnAndRemovesNothing)
{
    const std::string before = sql("Bilan") + sql("Change");
    sqlite("ALTER TABLE Client DROP Pays");

    // A renaming can be followed without asking, but a drop would cost the query a part of itself.
    // The script therefore gets a report naming the places in both Bilan and Change, and the SQL
    // of the two stays as it was.
    EXPECT_THAT(succeed("Hote.Synchronise()"),
                AllOf(HasSubstr("Client.Pays a disparu"), HasSubstr("Rubrique résultat, Bilan.Pays"),
                      HasSubstr("Rubrique de groupe"), HasSubstr("Condition de sélection"),
                      HasSubstr("Rubrique d'insertion, Change")));
    EXPECT_EQ(sql("Bilan") + sql("Change"), before);
}

TEST_F(Sync, FollowingARenamingRemovesNothingThatADropHasTouched)
{
    // Mixes a renaming with a drop. Commande is rebuilt from a copy that lacks Etat and IDClient,
    // so the table keeps its name but loses a column that Bilan filters on and the one it joins
    // on.
    sqlite(R"(ALTER TABLE Client RENAME Pays TO Nation;
              CREATE TABLE Copie AS SELECT IDCommande, IDVendeur, DateCommande, DateLivraison FROM Commande;
              DROP TABLE Commande; ALTER TABLE Copie RENAME TO Commande)");
    succeed("Hote.Synchronise()");

    // Client.Pays has become Client.Nation, while the condition and the join still name the lost
    // columns: following the one must not remove the others as a side effect.
    const std::string text = json("OuvreRequete(\"Bilan\")\nHote.SQL()").back().text;
    EXPECT_THAT(text, AllOf(HasSubstr("Client.Nation"), HasSubstr("Commande.Etat"), HasSubstr("Commande.IDClient")));
}

TEST_F(Sync, TheUserMayPutItOffThenRemoveTheVeryPlacesTicked)
{
    const std::string before = bytes("Bilan");
    sqlite("ALTER TABLE Commande DROP Etat; ALTER TABLE Client RENAME Pays TO Nation");
    // Cancelling holds back the renaming of Pays too, although it needs no removal: the file of
    // Bilan stays the same to the byte, and the next call proposes the changes again.
    followAsUser([](test::Window& window) { window.click("ANNULER"); });
    EXPECT_EQ(bytes("Bilan"), before);

    followAsUser(
        [](test::Window& window)
        {
            // The path goes from the change to the query it touches, so this ticks the use of
            // Commande.Etat in Bilan and nothing else.
            window.clickNode("ARBRE", {"Commande.Etat", "Bilan"});
            window.click("OK");
        });
    // Accepting applies both kinds of change: the condition on the country now reads Nation, and
    // the one on Etat is gone. Reading the rows then proves that the shortened query still runs.
    EXPECT_THAT(sql("Bilan"), AllOf(HasSubstr("Nation <>"), Not(HasSubstr("Etat"))));
    EXPECT_THAT(rows("Bilan"), HasSubstr("Maroc"));
}

TEST_F(Sync, AProposedRenamingMayBeTakenForADrop)
{
    // A column lost and another gained in the same table look like a renaming from Etat to
    // Transporteur. The user overrules that proposal, so Bilan must end up with neither name.
    sqlite("ALTER TABLE Commande DROP Etat; ALTER TABLE Commande ADD Transporteur VARCHAR(12)");
    followAsUser(
        [](test::Window& window)
        {
            window.choose("Commande.Etat", "Supprimer la rubrique");
            window.clickNode("ARBRE", {"Commande.Etat", "Bilan"});
            window.click("OK");
        });
    EXPECT_THAT(sql("Bilan"), AllOf(Not(HasSubstr("Etat")), Not(HasSubstr("Transporteur"))));
}

// Long names make long lines: the new name, which a cut would lose first, has a line of its own, and every line of
// the window is shown whole.
TEST_F(Sync, EveryLineOfTheWindowIsShownWhole)
{
    sqlite("ALTER TABLE Commande RENAME Etat TO EtatTelQueLeTransporteurLaTransmis");
    followAsUser(
        [](test::Window& window)
        {
            const auto& tree = static_cast<const QTreeWidget&>(window.widget("ARBRE"));
            // The iterator takes a pointer to a non-const tree, hence the cast; the loop only
            // reads the items.
            for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
            {
                const QStringList lines = (*it)->text(0).split('\n');
                const QFontMetrics metrics((*it)->font(0));
                // Width left for the text once the indentation, the check box and a margin of 8
                // pixels are taken off. With a column of 400, an item starting at 20 and a check
                // box of 16, a line may take 400 - 20 - 16 - 8 = 356 pixels.
                const int shown = tree.columnWidth(0) - tree.visualItemRect(*it).left() -
                                  tree.style()->pixelMetric(QStyle::PM_IndicatorWidth) - 8;
                // An item under a closed parent has an empty rectangle of height 0, so this check
                // also fails if part of the tree is left folded.
                EXPECT_GE(tree.visualItemRect(*it).height(), lines.size() * metrics.height());
                for (const QString& line : lines)
                    EXPECT_LE(metrics.horizontalAdvance(line), shown) << line.toStdString();
            }
            EXPECT_EQ(tree.topLevelItem(0)->text(0).section('\n', -1), "Commande.EtatTelQueLeTransporteurLaTransmis");
            window.click("ANNULER");
        });
}

TEST_F(Sync, TheChangesOfAQueryReachThoseThatUseIt)
{
    // Builds a chain: Palmares reads a result of Bilan, and Voisins uses Palmares as the value of
    // a condition.
    succeed(R"x(CreeRequeteSimple("Palmares", "Bilan.Pays", "Origine")
                SauveRequete()
                CreeRequeteSimple("Voisins", "Client.Nom", "Nom")
                AjouteCondition(0, 1, 0, "Client.Pays", 16, 4, "Palmares")
                SauveRequete())x");
    const std::string rowsBefore = rows("Palmares") + rows("Voisins");

    // No synchronisation is asked for here: saving is what passes the changes on. Bilan is saved
    // before Palmares is opened, so the new name Contree is already in Palmares when it is renamed
    // and saved in turn.
    succeed(R"x(OuvreRequete("Bilan")
                RenommeRubriqueResultat("Pays", "Contree")
                SauveRequete()
                OuvreRequete("Palmares")
                RenommeRequete("Classement")
                SauveRequete())x");
    EXPECT_THAT(sql("Classement"), HasSubstr("Bilan.Contree"));
    EXPECT_EQ(rows("Classement") + rows("Voisins"), rowsBefore);
}

// A query that was held when a query it uses was renamed, or that a program stopped mid-way left behind, follows the
// renaming at the next synchronisation, instead of naming a query that is gone.
TEST_F(Sync, AUseThatCouldNotFollowARenamingFollowsItLater)
{
    succeed(R"x(CreeRequeteSimple("Palmares", "Bilan.Pays", "Origine")
                SauveRequete()
                CreeRequeteSimple("Voisins", "Client.Nom", "Nom")
                AjouteCondition(0, 1, 0, "Client.Pays", 16, 4, "Palmares")
                SauveRequete())x");
    const std::string rowsBefore = rows("Voisins");

    // A second program keeps Voisins open, so the renaming of Palmares cannot be written into it.
    // The save still goes through, and its reply, the third of the three, names Voisins.
    test::Conversation holder(databasePath());
    ASSERT_TRUE(holder.say("OuvreRequete(\"Voisins\")\n").ok);
    const auto renamed = json("OuvreRequete(\"Palmares\")\nRenommeRequete(\"Classement\")\nSauveRequete()\n");
    ASSERT_EQ(renamed.size(), 3u);
    EXPECT_THAT(renamed[2].messages, HasSubstr("Voisins"));
    // The holder has to let go before the synchronisation, which could not write to Voisins
    // otherwise.
    holder.finish();

    EXPECT_THAT(succeed("Hote.Synchronise()"), HasSubstr("Palmares est devenu Classement"));
    EXPECT_EQ(rows("Voisins"), rowsBefore);
    EXPECT_EQ(json("Hote.Synchronise()\n").at(0).text, "");
    // Once Voisins has followed, the old name is dropped from the project file too, so the
    // renaming is not kept waiting for ever.
    EXPECT_THAT(test::readFile(projectFile("boutique.tqp")), Not(HasSubstr("Palmares")));
}

// A query that the synchronisation fixes and saves passes its own changes on, as a save by the user would: a query
// that uses it is not left naming an item that has gone.
TEST_F(Sync, AQueryFixedByTheSynchronisationPassesItsChangesOn)
{
    succeed(R"x(CreeRequeteSimple("Palmares", "Bilan.Pays", "Origine")
                AjouteRubriqueResultat(0, "Nombre", "Bilan.Commandes")
                SauveRequete())x");
    sqlite("ALTER TABLE Client DROP Pays");

    host::Application application({});
    host::Module module(application);
    ASSERT_TRUE(application.projects().open(os::fromUtf8(databasePath())).done);
    std::vector<std::string> asked;
    // The chooser is called twice. The first call has no saved query and concerns the schema,
    // where Client.Pays is ticked as a whole; fixing Bilan then removes its result Pays, and the
    // second call, for Bilan, offers that loss to Palmares.
    module.synchroniser().setChooser(
        [&](IListeSynModification& changes, TextView savedQuery)
        {
            asked.push_back(os::toUtf8(savedQuery));
            host::SyncDialog dialog(changes, savedQuery, nullptr);
            dialog.show();
            test::Window window(dialog);
            window.clickNode("ARBRE", {savedQuery.empty() ? "Client.Pays" : "Bilan.Pays"});
            window.click("OK");
            return dialog.result() == QDialog::Accepted;
        });
    EXPECT_EQ(module.synchroniser().followSchema(*application.projects().current(), false).error, u"");

    EXPECT_THAT(sql("Bilan"), Not(HasSubstr("Pays")));
    EXPECT_EQ(asked, (std::vector<std::string>{"", "Bilan"}));
    // Palmares loses only the item built on Bilan.Pays. Its other result, Bilan.Commandes, is why
    // something is left of the query to check.
    EXPECT_THAT(sql("Palmares"), AllOf(Not(HasSubstr("Pays")), HasSubstr("Bilan.Commandes")));
}

}  // namespace
