/*
 * Drives the main window over a database whose names hold an apostrophe, spaces, braces, a dot, a
 * percent sign and an SQL keyword, then over one without tables. Modal windows are answered by
 * scripts queued on the driver before the command or gesture that opens them. What the gestures
 * built is then judged by its effect: the rows a query returns, the data after an update, or the
 * message shown.
 */
#include "commandes/editeur.h"
#include "host/app/window/table_tree.h"
#include "main_window_fixture.h"

#include <QLabel>
#include <QMimeData>

namespace
{

using test::Window;
using testing::ElementsAre;
using testing::HasSubstr;

class AwkwardNames : public InTheWindow
{
protected:
    AwkwardNames()
        : InTheWindow({.schema = R"x(CREATE TABLE "Ligne d'été" ("2024 {a}" INT, "Order" TEXT, "Taux%" INT, "名" TEXT);
                                     INSERT INTO "Ligne d'été" VALUES (1, 'a', 5, 'x'), (2, 'b', 20, 'y');
                                     CREATE TABLE "a.b" (c);)x"})
    {
        start();
    }

    const std::string table = "Ligne d'été";
};

TEST_F(AwkwardNames, AreChosenInTheWindowsAndDroppedOnTheDiagram)
{
    EXPECT_THAT(child<QLabel>("database").text().toStdString(), HasSubstr("<a.b> n'apparaît pas"));

    user.expect("Assistant", [](Window& wizard) { wizard.click("SUIVANT"); });
    user.expect("ReqSelectEdit",
                [&](Window& description)
                {
                    description.click("BTN_TV");
                    // Three of the four columns are chosen here; the last one is left for the drop
                    // below, which is why the rows checked at the end have four cells.
                    for (const char* column : {"2024 {a}", "Order", "Taux%"})
                        description.doubleClickNode("TV_ANALYSE", {"Analyse", table, column});
                    description.screenshot("awkward_description");
                    description.click("OK");
                });
    ASSERT_TRUE(editor.command(eCommandeEditeur::NouvelleRequete));
    settle();

    user.expect("DropRubrique", [](Window& choice) { choice.click("OK"); });
    row("tables", QString::fromStdString(table)).setExpanded(true);
    auto& tables = static_cast<host::TableTree&>(child<QTreeWidget>("tables"));
    // The events keep a plain pointer to this data, so it has to outlive both of them. They are
    // sent straight to the canvas, the enter before the drop, as in a real drag.
    const std::unique_ptr<QMimeData> data(tables.mimeData({&row("tables", "名")}));
    QDragEnterEvent enter({10, 10}, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QDropEvent drop({10, 10}, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(&canvas(), &enter);
    QCoreApplication::sendEvent(&canvas(), &drop);
    settle();

    screenshot("awkward_main_window");
    EXPECT_THAT(test::rowsOf(editor, document().clGetRequete()), ElementsAre("1|a|5|x", "2|b|20|y"));
}

TEST_F(AwkwardNames, AreUpdatedThroughTheWizard)
{
    constexpr int update = 3;
    constexpr int conditionsColumn = 4;
    constexpr int valueColumn = 5;
    user.expect("Assistant",
                [&](Window& wizard)
                {
                    wizard.choose("SelTypeReq", update);
                    wizard.click("SUIVANT");
                    wizard.click("SUIVANT");
                    // Queued from inside the running script, just before the click that opens the
                    // window.
                    user.expect("Assistant_ValParam",
                                [](Window& value)
                                {
                                    value.choose("SEL_CHOIX", 2);
                                    value.type("SAI_VALEUR", "z");
                                    value.click("OK");
                                });
                    wizard.clickCell("TABLE_MODREQUETE", 2, valueColumn);
                    user.expect("Assistant_Condition",
                                [](Window& condition)
                                {
                                    condition.type("SAISIE_VALEUR", "20");
                                    condition.click("TERMINER");
                                });
                    // The condition goes on the row after the one that got the value: Order
                    // becomes z where Taux% is 20.
                    wizard.clickCell("TABLE_MODREQUETE", 3, conditionsColumn);
                    wizard.click("SUIVANT");
                    wizard.click("TERMINER");
                });
    ASSERT_TRUE(editor.command(eCommandeEditeur::NouvelleRequete));
    test::execute(editor, document().clGetRequete());
    // The condition holds for the second row alone, so its b becomes z and the a of the first row
    // stays.
    EXPECT_EQ(editor.sqlite(R"(SELECT group_concat("Order") FROM "Ligne d'été")")[0][0], "a,z");
}

class NoTable : public InTheWindow
{
protected:
    // A table created and then dropped leaves a database that has been written to but holds no
    // table.
    NoTable() : InTheWindow({.schema = "CREATE TABLE T (a); DROP TABLE T;"}) { start(); }
};

TEST_F(NoTable, TheWindowAndTheWizardSaySo)
{
    EXPECT_THAT(child<QLabel>("database").text().toStdString(), HasSubstr("aucune table"));

    user.expect("Assistant",
                [&](Window& wizard)
                {
                    wizard.choose("SelTypeReq", 2);
                    wizard.click("SUIVANT");
                    wizard.click("SUIVANT");
                    // A failed ASSERT leaves this script only, not the test; it also keeps back()
                    // from being called on an empty list.
                    ASSERT_EQ(editor.messages.size(), 1u);
                    EXPECT_THAT(os::toUtf8(editor.messages.back()), HasSubstr("aucun fichier de données"));
                    wizard.click("ANNULER");
                });
    editor.command(eCommandeEditeur::NouvelleRequete);
}

}  // namespace
