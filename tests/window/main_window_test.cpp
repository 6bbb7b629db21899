/*
 * Plays sessions on the main window and checks what it shows, what it asks and what it leaves on
 * disk. The tests of Session begin with the sample's queries saved and closed; they open some from
 * the list, often change one by a script line, then click, press keys or close the window.
 * Replacements and timers that answer questions, file choices and modal windows are set before the
 * gesture that brings these up. Some tests build the window again over the same editor to play the
 * next launch. Study does without the sample and starts its window once its first query is saved.
 */
#include "canvas/plan.h"
#include "commandes/editeur.h"
#include "commands/requete/requete_entiere.h"
#include "contract/requete.h"
#include "host/app/editor_client.h"
#include "host/app/window/command_ids.h"
#include "host/project/module_commands.h"
#include "lib/ressources.h"
#include "main_window_fixture.h"
#include "platform/gui/file_chooser.h"
#include "platform/os/file.h"
#include "platform/os/path.h"
#include "textes/description_requete.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QClipboard>
#include <QDialog>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>
#include <regex>

namespace
{

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

using Session = OnTheSample;

// The user's steps are named, since no script line says them; a query that only follows the saved one is left out,
// for the replayed save will make it follow again.
TEST_F(Session, ARecordedScriptNamesTheStepsOfTheQueryInFrontAndNoneOfThoseThatFollowIt)
{
    openFromList("ProduitsVendus");
    // Recording starts with the query already open, so the opening has no line in the expected
    // text.
    editor.recorder().start();
    editor.run(R"(AjouteRubriqueResultat(0, "Quantite", "LigneCommande.Quantite"))");
    click(button(docview::commands::FileSave));
    click(button(docview::commands::EditUndo));
    click(button(docview::commands::EditRedo));
    // Four steps give four lines. The save is written as a call, the edit, its undo and its redo
    // as remarks that carry the step's label. A query that followed along would add a line and
    // fail the comparison.
    EXPECT_EQ(os::toUtf8(editor.recorder().stop()),
              "# Non enregistré : Ajout d'une rubrique résultat : Quantite\n"
              "SauveDocument()\n"
              "# Non enregistré : Annuler : Ajout d'une rubrique résultat : Quantite\n"
              "# Non enregistré : Rétablir : Ajout d'une rubrique résultat : Quantite\n");
}

// The user answers about the query in front of them: its tab, its title and its code.
TEST_F(Session, ClosingAsksAboutAQueryWithThatQueryInFront)
{
    openFromList("ClientsDuPays");
    editor.run("AjouteRubriqueResultat(0, \"Mel\", \"Client.Courriel\")");
    // The changed query is now behind this one, so the close has to bring it forward before it
    // asks.
    openFromList("VentesParPays");
    struct Asked
    {
        std::string question, tab, title, code;
    };
    std::vector<Asked> asked;
    const gui::MessageBoxReplacement answering(
        [&](const gui::Message& message)
        {
            QDialog box(window.get());  // as the question stands over the window
            box.setModal(true);
            box.show();
            // This runs inside window->close(), with a modal box up. The wait turns the event
            // loop, which lets the window come to the query in question before its tab, title and
            // code are noted.
            EXPECT_TRUE(QTest::qWaitFor([&] { return window->windowTitle().startsWith("ClientsDuPays"); }));
            const auto& documents = child<QTabWidget>("documents");
            asked.push_back({os::toUtf8(message.text), documents.tabText(documents.currentIndex()).toStdString(),
                             window->windowTitle().toStdString(), shownCode()});
            return gui::Answer::No;
        });
    EXPECT_TRUE(window->close());
    // VentesParPays has no change, so it raises no question. The count is fatal because asked[0]
    // is read next.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_THAT(asked[0].question, testing::HasSubstr("ClientsDuPays"));
    EXPECT_EQ(asked[0].tab, "ClientsDuPays *");
    EXPECT_THAT(asked[0].title, testing::StartsWith("ClientsDuPays"));
    EXPECT_THAT(asked[0].code, testing::HasSubstr("Courriel"));
}

// Nothing closes before every question is answered, and while one is asked the menus are those of its query.
TEST_F(Session, ACancelledCloseLeavesEveryQueryAsItWas)
{
    // A deletion query has its own menu title, "Requête de suppression" where a selection has
    // "Requête", so the menus tell which kind of query is in front.
    editor.run("CreeRequeteSuppression(\"PurgerAnnulations\", \"Commande\")\nSauveRequete()");
    docview::Application::instance().saveAndCloseAll();
    openFromList("VentesParPays");
    openFromList("ClientsDuPays");
    editor.run("AjouteRubriqueResultat(0, \"Mel\", \"Client.Courriel\")");
    // With the deletion query in front and the unsaved one behind, the question has to swap the
    // menus, and the cancel has to swap them back.
    openFromList("PurgerAnnulations");
    const auto menus = [this]
    {
        QStringList titles;
        for (const QAction* title : window->menuBar()->actions())
            titles.append(title->text().remove('&'));
        return titles;
    };
    ASSERT_TRUE(menus().contains("Requête de suppression"));
    // What is replaced under a window may be what that window came from.
    const QPointer<QMenu> former = window->menuBar()->actions().at(2)->menu();

    // Noted during the question, because the menus are those of the front query again once close()
    // has returned.
    QStringList menusAsked;
    const gui::MessageBoxReplacement answering(
        [&](const gui::Message&)
        {
            QDialog box(window.get());
            box.setModal(true);
            box.show();
            EXPECT_TRUE(QTest::qWaitFor([&] { return menus().contains("Requête"); }));
            menusAsked = menus();
            // The bar already shows other menus here, yet the replaced one must still exist: the
            // close under way may have been started from it.
            EXPECT_TRUE(former);
            return gui::Answer::Cancel;
        });
    EXPECT_FALSE(window->close());
    settle();
    EXPECT_THAT(menusAsked, Not(Contains("Requête de suppression")));
    // Once the close has returned and settle() has turned the event loop, the replaced menu is
    // deleted.
    EXPECT_FALSE(former);
    EXPECT_THAT(tabs(), ElementsAre("VentesParPays", "ClientsDuPays *", "PurgerAnnulations"));
    EXPECT_THAT(shownCode(), testing::StartsWith("DELETE"));
    EXPECT_TRUE(menus().contains("Requête de suppression"));
}

// Two closes and a new start: the first close is cancelled, the second drops the change, and the
// new window must show the same tabs without the unsaved mark and keep the closed pane closed.
TEST_F(Session, ClosingAsksAboutUnsavedWorkAndTheLayoutComesBack)
{
    screenshot("principale_accueil");
    openFromList("ClientsDuPays");
    editor.run("AjouteRubriqueResultat(0, \"Mel\", \"Client.Courriel\")");
    openFromList("VentesParPays");
    row("queries", "ClientsDuPays").setExpanded(true);
    row("tables", "Client").setExpanded(true);
    settle();
    EXPECT_THAT(tabs(), ElementsAre("ClientsDuPays *", "VentesParPays"));
    // The added column is a row under its query even before a save, so the list follows the open
    // document and not just the file.
    EXPECT_EQ(row("queries", "Mel").parent(), &row("queries", "ClientsDuPays"));
    screenshot("principale");
    child<QDockWidget>("Tables").close();

    // Used in turn, one for each close: Cancel keeps the window open, then No lets it close
    // without saving.
    editor.answers = {gui::Answer::Cancel, gui::Answer::No};
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->close());

    // The project is opened again before the window is built, so that start() has its documents to
    // restore.
    editor.projects().open(os::fromUtf8(editor.databasePath()));
    start();
    EXPECT_THAT(tabs(), ElementsAre("ClientsDuPays", "VentesParPays"));
    EXPECT_TRUE(child<QDockWidget>("Tables").isHidden());
}

// The two queries are open when the window closes, so the next start restores both. It finds both
// held elsewhere, and must open them read-only with a single message that names the two.
TEST_F(Session, AtStartTheQueriesThatAnotherHoldsSayItInOneNotice)
{
    const Text paths[] = {editor.queryPath(u"ClientsDuPays"), editor.queryPath(u"VentesParPays")};
    openFromList("ClientsDuPays");
    openFromList("VentesParPays");
    ASSERT_TRUE(window->close());

    // Another instance has them open for writing.
    os::File held[std::size(paths)];
    // Each handle reads and writes but lets others only read, so the editor can load the queries
    // and not write them. The handles live until the test ends. A false result from open() is the
    // success here.
    for (std::size_t query = 0; query < std::size(paths); ++query)
        ASSERT_FALSE(
            held[query].open(paths[query], os::Access::ReadWrite, os::Access::Read, os::Creation::OpenExisting));
    editor.projects().open(os::fromUtf8(editor.databasePath()));
    // Counted after the project is opened, so that a message from that step is not taken for one
    // of the start.
    const std::size_t before = editor.messages.size();
    start();
    EXPECT_THAT(tabs(), ElementsAre(testing::HasSubstr("Lecture seule"), testing::HasSubstr("Lecture seule")));
    ASSERT_EQ(editor.messages.size(), before + 1);
    const std::string notice = os::toUtf8(editor.messages.back());
    EXPECT_THAT(notice, testing::AllOf(testing::HasSubstr("ClientsDuPays"), testing::HasSubstr("VentesParPays")));
    // Searched from both ends, the word is found at the same place: it is not repeated for the
    // second query.
    EXPECT_EQ(notice.find("visualisation"), notice.rfind("visualisation"));
}

// The pane sizes are noted after the user's drag, the window is squeezed and then given its first
// size back. The sizes must return to the pixel, while at the least size each list, the code and
// the canvas keep a usable area.
TEST_F(Session, AtItsLeastSizeEveryPaneIsUsableAndEachTakesBackItsShareWhenItGrows)
{
    openFromList("ClientsDuPays");
    auto& queries = child<QDockWidget>("Requêtes");
    const auto paneSizes = [this]
    {
        std::vector<std::pair<std::string, QSize>> sizes;
        for (const QDockWidget* pane : window->findChildren<QDockWidget*>())
            sizes.emplace_back(pane->objectName().toStdString(), pane->size());
        return sizes;
    };

    // The user first widens the side panes, by their border.
    const QPoint border(queries.geometry().right() + 1, queries.geometry().center().y());
    // QMainWindow handles the borders between its docks itself, so the drag is sent to the
    // window's handle, in the window's coordinates, and not to a pane.
    QWindow* screen = window->windowHandle();
    QTest::mouseMove(screen, border);
    QTest::mousePress(screen, Qt::LeftButton, {}, border);
    QTest::mouseMove(screen, border + QPoint(40, 0));
    QTest::mouseMove(screen, border + QPoint(80, 0));
    QTest::mouseRelease(screen, Qt::LeftButton, {}, border + QPoint(80, 0));
    settle();
    const int widened = queries.width();
    // Makes sure that the drag took hold: the sizes compared at the end could agree without it.
    EXPECT_GT(widened, host::MainWindow::firstSize.width() / 5);
    const auto chosen = paneSizes();
    // As after the user has scrolled: the view keeps a position of its own rather than a point to frame.
    view().SetScrollPosition(view().scrollPosition());

    // Less than the panes need: the canvas alone must be 400 wide below, so the window has to stop
    // at its own least size.
    window->resize(300, 200);
    settle();
    screenshot("principale_petite");
    for (const char* name : {"queries", "tables"})
    {
        const QAbstractItemView& list = child<QTreeWidget>(name);
        // The hint is the width that the column's contents ask for, so a viewport at least as wide
        // shows the names whole.
        EXPECT_LE(list.sizeHintForColumn(0), list.viewport()->width()) << name << ": a name is cut";
        EXPECT_GE(list.viewport()->height(), 3 * list.sizeHintForRow(0)) << name;
    }
    EXPECT_GE(codePane().viewport()->height(), 4 * codePane().fontMetrics().lineSpacing());
    EXPECT_GE(canvas().width(), 400);
    EXPECT_GE(canvas().height(), 200);
    // The table that the wide view showed in its middle is still across the narrow one.
    const gui::Rect table = box(u"Client").GetRect();
    EXPECT_GE(view().PointToClient(table.topLeft()).x, 0);
    EXPECT_LE(view().PointToClient(table.bottomRight()).x, view().clientSize().width);

    window->resize(host::MainWindow::firstSize);
    settle();
    // A pane that kept its squeezed size, or fell back to a default one, would differ here.
    EXPECT_EQ(paneSizes(), chosen);
    EXPECT_EQ(queries.width(), widened);
}

// A long pasted IN list makes a line of a hundred thousand characters, which the window once took minutes to lay out,
// wrapped and coloured, in the code pane and again in the diagram's box.
// bench_long_texts times its opening.
TEST_F(Session, AQueryOfOneVeryLongLineOpensWhole)
{
    Text sql = u"SELECT Nom FROM Client WHERE IDClient IN (0";
    // From 0 to 19,999 the values and their commas take 108,889 characters, on a single line.
    for (int value = 1; value < 20'000; ++value)
        sql += u"," + os::toText(value);
    sql += u")";
    editor.run("CreeRequeteSimple(\"Longue\", \"Client.Nom\", \"Nom\")");
    // The query is created from one column, then takes the long text through a command of its
    // document. It is saved and closed after that, so that the window below opens it from its
    // file.
    document().nExecute<CFoncChangeModeRequete>(sql);
    editor.run("SauveRequete()\nFermeRequete()");
    settle();

    openFromList("Longue");
    // The new size makes the window lay the long line out again before its text is compared.
    window->resize(window->size() + QSize(40, 40));
    settle();
    EXPECT_EQ(shownCode(), os::toUtf8(sql));
}

// The plain copy is for pasting into another program: SQLite runs it as it is, parameter and all.
TEST_F(Session, TheCodeIsCopiedAsSqliteRunsItOrAsShown)
{
    openFromList("ClientsDuPays");
    auto& copy = child<QToolButton>("copyCode");
    click(copy);
    const std::string sqlite = QApplication::clipboard()->text().toStdString();
    // The same parameter reads {Pays} in the code as shown, which SQLite does not accept; the copy
    // writes it in SQLite's own form.
    EXPECT_THAT(sqlite, testing::HasSubstr("= :Pays"));
    EXPECT_THAT(sqlite, testing::EndsWith(";"));
    EXPECT_THAT(sqlite, Not(testing::ContainsRegex("[ \t]\n")));
    EXPECT_THAT(sqlite, Not(testing::HasSubstr("\r")));
    // SQLite takes a parameter without a value as NULL, so this run checks that the text is
    // accepted, not which rows it gives.
    EXPECT_NO_THROW(editor.sqlite(sqlite));
    // With a value in place of the parameter, the copy must give the same result as a plain query
    // written by hand.
    EXPECT_EQ(editor.sqlite(std::regex_replace(sqlite, std::regex(":Pays"), "'France'")),
              editor.sqlite("SELECT Nom, Ville FROM Client WHERE Pays = 'France' ORDER BY Nom"));

    // The button's own click makes the SQLite copy; the last entry of its menu copies the code as
    // shown.
    const QList<QAction*> choices = copy.menu()->actions();
    ASSERT_EQ(choices.size(), 2);
    choices.back()->trigger();
    // The shown code ends its lines with \r\n and the clipboard's text with \n, so the first is
    // converted before the comparison.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              std::regex_replace(shownCode(), std::regex("\r\n"), "\n"));
    EXPECT_THAT(QApplication::clipboard()->text().toStdString(), testing::HasSubstr("= {Pays}"));
}

// Another program binds the parameters by name: two of them that SQLite cannot name as they are stay two.
TEST_F(Session, TwoParametersThatCleanToOneNameAreCopiedAsTwo)
{
    // With its space replaced, {a b} becomes a_b, the name that {a_b} already has. One of the two
    // must take a suffix, or a single bound value would serve both conditions.
    ASSERT_TRUE(host::EditorClient(editor, editor.module())
                    .importSql(u"Deux", u"SELECT Nom FROM Client WHERE Ville = {a b} OR Pays = {a_b}")
                    .bSauvee);
    settle();
    click(child<QToolButton>("copyCode"));
    const QString sqlite = QApplication::clipboard()->text();
    std::vector<std::string> names;
    for (const QRegularExpressionMatch& match : QRegularExpression(":\\w+").globalMatch(sqlite))
        names.push_back(match.captured().toStdString());
    // Which of the two gets the suffix does not matter, hence the comparison without order.
    EXPECT_THAT(names, testing::UnorderedElementsAre(":a_b_2", ":a_b")) << sqlite.toStdString();
}

TEST_F(Session, AnotherDatabaseOpensAndTheFormerStaysInTheRecentList)
{
    openFromList("VentesParPays");
    // It has a single table, so a list of one table tells that the new database has been read.
    const test::SampleDatabase other({.schema = "CREATE TABLE Seule (a);"});
    const gui::FileChooserReplacement choice([&](const gui::FileRequest&)
                                             { return os::fromUtf8(other.databasePath()); });
    press("Ctrl+O");
    // The database is read away from the interface thread: the window shows it once it is read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return child<QTreeWidget>("tables").topLevelItemCount() == 1; }));
    // Nothing of the former project stays in the window: neither its open tab nor its list of
    // queries.
    EXPECT_THAT(tabs(), ElementsAre());
    EXPECT_EQ(child<QTreeWidget>("queries").topLevelItemCount(), 0);

    QMenu& file = *window->menuBar()->actions().front()->menu();
    // popup() emits aboutToShow, on which a menu can bring its entries up to date, so the recent
    // list is read after it.
    file.popup({});
    const QList<QAction*> recent = file.findChild<QMenu*>()->actions();
    file.hide();
    ASSERT_EQ(recent.size(), 2);
    // The list holds two entries, and the last is the former database. Choosing it must also bring
    // back the tab that was open there.
    recent.back()->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return tabs() == test::Names{"VentesParPays"}; }))
        << testing::PrintToString(tabs());
}

// A query file that appears in the folder without the editor's help must reach the list, and the
// filter must then find it by a plain spelling of its name.
TEST_F(Session, TheListFollowsTheFolderAndItsFilter)
{
    const QTreeWidget& list = child<QTreeWidget>("queries");
    const int before = list.topLevelItemCount();
    os::copyFile(editor.queryPath(u"ClientsDuPays"), editor.queryPath(u"Été"));
    // The list learns of the copy from the folder, some time later, hence a wait and not a direct
    // check.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.topLevelItemCount() == before + 1; }));

    // "ete" must find "Été": the filter ignores case and accents. Rows that it rejects stay in the
    // tree, hidden, which is why row() still finds them.
    QTest::keyClicks(list.parentWidget()->findChild<QLineEdit*>(), "ete");
    EXPECT_FALSE(row("queries", "Été").isHidden());
    EXPECT_TRUE(row("queries", "VentesParPays").isHidden());
}

TEST_F(Session, EveryButtonOfTheRibbonHasACommandBehindIt)
{
    openFromList("VentesParPays");
    for (const QAction* action : child<QToolBar>("toolbar").actions())
    {
        const int command = action->data().toInt();
        // A greyed button passes when the view, or else the editor's own command target, has a
        // state for its command. One that neither knows has nothing behind it.
        const bool isKnown =
            view().commandState(command) || editor.module().editor().clCibleCommandes().commandState(command);
        EXPECT_TRUE(action->isSeparator() || action->isEnabled() || isKnown) << action->text().toStdString();
    }

    // Clicked twice, the button must follow the state of its command both ways, and the grid ends
    // as it began.
    click(button(clGPlan::ID_GRILLE));
    EXPECT_TRUE(button(clGPlan::ID_GRILLE).isChecked());
    click(button(clGPlan::ID_GRILLE));
    EXPECT_FALSE(button(clGPlan::ID_GRILLE).isChecked());
}

// Every entry of the menu bar, at any depth, as the window shows it.
std::vector<int> commandsOf(const QMenuBar& bar)
{
    std::vector<int> commands;
    // The lambda calls itself for submenus, which needs a named std::function captured by
    // reference.
    std::function<void(QMenu&)> collect = [&](QMenu& menu)
    {
        // The signal comes first, as when a user opens the menu, because entries may be filled or
        // updated on it.
        emit menu.aboutToShow();
        for (const QAction* action : menu.actions())
        {
            // A submenu is walked and not listed itself. An entry without data, such as a
            // separator, is left out.
            if (action->menu())
                collect(*action->menu());
            else if (action->data().isValid())
                commands.push_back(action->data().toInt());
        }
    };
    for (const QAction* title : bar.actions())
        collect(*title->menu());
    return commands;
}

// The help bubble of the description window tells where to switch it off for good: "Outils... Options...", a menu
// and the entry that starts with that word.
TEST_F(Session, TheHelpBubbleNamesTheMenuEntryThatSwitchesItOff)
{
    openFromList("VentesParPays");
    const QString footer = QString::fromStdString(os::toUtf8(sChargeChaine(eTexte::AideFurtivePied)));
    // From a footer that holds "Outils... Options..." in quotes, this takes Outils as the menu and
    // Options as the start of the entry.
    const QRegularExpressionMatch path = QRegularExpression(R"re("(\w+)\.\.\. (\w+)\.\.\.")re").match(footer);
    ASSERT_TRUE(path.hasMatch()) << footer.toStdString();
    for (const QAction* title : window->menuBar()->actions())
    {
        if (title->text().remove('&') != path.captured(1))
            continue;
        emit title->menu()->aboutToShow();
        for (const QAction* entry : title->menu()->actions())
        {
            // Only the start is compared, as the entry's text may go on after the word, with dots
            // for instance.
            if (entry->text().remove('&').startsWith(path.captured(2)))
            {
                EXPECT_EQ(entry->data().toInt(), eCommandeEditeur::Options);
                return;
            }
        }
    }
    // Reached when no menu has the first word for title, or when that menu has no entry starting
    // with the second.
    ADD_FAILURE() << footer.toStdString();
}

TEST_F(Session, OnlyAHostThatMakesReportsOffersToMakeOne)
{
    constexpr int createReport = host::commands::CreateReport;
    // Stands for a host that makes reports: it notes the name of each query handed to it.
    struct Reports : IServiceEtats
    {
        void creeEtat(IRequete& source) override { made.emplace_back(source.pszGetNom()); }
        std::vector<Text> made;
    } reports;

    openFromList("VentesParPays");
    EXPECT_THAT(commandsOf(*window->menuBar()), Not(Contains(createReport)));
    EXPECT_TRUE(window->findChildren<QToolButton*>(QString("command%1").arg(createReport)).isEmpty());
    EXPECT_THAT(commandsOf(*window->menuBar()), Contains(33925));  // the module's other entries stay

    editor.reports = &reports;
    // A new window is built now that the service is set, and the offer is looked for in that one.
    start();
    openFromList("VentesParPays");
    EXPECT_THAT(commandsOf(*window->menuBar()), Contains(createReport));
    click(button(createReport));
    EXPECT_THAT(reports.made, ElementsAre(u"VentesParPays"));
    // The service is local to this test and the editor outlives it, so the pointer is taken back
    // before it dangles.
    editor.reports = nullptr;
}

TEST_F(Session, TheDocumentationOfTheProjectGoesToAPdfFile)
{
    // With this variable set, the PDF goes to the folder that it names, where it can be looked at;
    // otherwise it goes to the test editor's folder.
    const QString kept = qEnvironmentVariable("TQ_SCREENSHOTS");
    const std::string path = kept.isEmpty() ? editor.folder().file("dossier.pdf") : kept.toStdString() + "/dossier.pdf";
    const gui::FileChooserReplacement choice([&](const gui::FileRequest&) { return os::fromUtf8(path); });
    openFromList("VentesParPays");
    whenModal(
        [](QWidget& dialog)
        {
            // The order matters: the whole project is chosen first, then the PDF button is clicked
            // with that choice made.
            for (const char* name : {"wholeProject", "pdf"})
                dialog.findChild<QAbstractButton*>(name)->click();
        });
    press("Ctrl+P");

    const QByteArray pdf = QByteArray::fromStdString(test::readFile(path));
    // The line feed keeps "/Type /Pages", the node that groups the pages, out of the count. At
    // least one page is expected for each query of the project.
    EXPECT_GE(pdf.count("/Type /Page\n"), std::ssize(editor.project().elements(eTypeElement::Requete)));
    EXPECT_FALSE(pdf.contains("/Subtype /Image")) << "the diagrams are drawings";
    // The other queries were documented without leaving a tab open.
    EXPECT_THAT(tabs(), ElementsAre("VentesParPays"));
}

// Each button shows its window, changes its state, shows its pane, or saves or undoes. Testing runs the test program,
// which is tried on its own.
TEST_F(Session, EveryButtonOfTheRibbonRunsItsCommand)
{
    openFromList("VentesParPays");
    // An unsaved change gives the save and undo buttons something to do.
    editor.run("AjouteRubriqueResultat(0, \"Pays2\", \"Client.Pays\")");
    // With the panes hidden, a button that shows one has a visible effect.
    for (QDockWidget* pane : window->findChildren<QDockWidget*>())
        pane->hide();
    const auto shownPanes = [&]
    { return std::ranges::count_if(window->findChildren<QDockWidget*>(), &QWidget::isVisible); };

    test::Names opened;
    // Modal windows are noted by name and closed by Escape, and a file choice is noted and
    // cancelled, so no button stops the loop waiting for an answer.
    const gui::ModalDriverReplacement closer(
        [&](QWidget& dialog)
        {
            opened.push_back(dialog.objectName().toStdString());
            test::Window(dialog).press("Escape");
        });
    const gui::FileChooserReplacement chooser(
        [&](const gui::FileRequest&) -> std::optional<Text>
        {
            opened.push_back("file");
            return std::nullopt;
        });

    // The buttons are clicked in the ribbon's order on one document, so each finds the state that
    // the earlier ones left. A button that is disabled when its turn comes is skipped.
    int tried = 0;
    QToolBar& bar = child<QToolBar>("toolbar");
    for (QAction* action : bar.actions())
    {
        if (action->isSeparator() || !action->isEnabled() || action->data().toInt() == host::commands::TestQuery)
            continue;
        const std::size_t windows = opened.size();
        const bool checked = action->isChecked();
        const auto panes = shownPanes();
        const bool modified = document().IsModified();
        click(*bar.widgetForAction(action));
        // One sign of an effect is enough: a window or file choice opened, the button's check
        // changed, one more pane shown, or the document's modified state changed.
        EXPECT_TRUE(opened.size() > windows || action->isChecked() != checked || shownPanes() > panes ||
                    document().IsModified() != modified)
            << action->text().toStdString();
        ++tried;
    }
    // Keeps the test from passing on a ribbon whose buttons were nearly all skipped.
    EXPECT_GE(tried, 12);
}

// The same crash is played twice on the same file: one answer must open the recovered version,
// with its added column, and the other the last saved one.
TEST_F(Session, AfterACrashTheUserChoosesTheVersion)
{
    openFromList("ClientsDuPays");
    editor.run("AjouteRubriqueResultat(0, \"Mel\", \"Client.Courriel\")");
    editor.saveRecoveryVersions();
    const std::string path = os::toUtf8(editor.queryPath(u"ClientsDuPays"));
    // Read after the recovery version is written, this is the query's file as a program that died
    // there would leave it.
    const std::string asLeftByACrash = test::readFile(path);

    for (const auto& [key, isRecovered] : {std::pair{Qt::Key_R, true}, {Qt::Key_E, false}})
    {
        // The close without saving ends the query in the normal way. Its file is then put back, so
        // that the next opening finds it as after a crash.
        editor.answers = {gui::Answer::No};
        press("Ctrl+W");
        test::writeFile(path, asLeftByACrash);
        whenModal(
            [mnemonic = key](QWidget& dialog)
            {
                for (QAbstractButton* choice : dialog.findChildren<QAbstractButton*>())
                {
                    // The choice is found by its mnemonic and not by its label: Alt+R for the
                    // recovered version, Alt+E for the other.
                    if (choice->shortcut() == QKeySequence(Qt::ALT | mnemonic))
                        choice->click();
                }
            });
        window->openQuery(u"ClientsDuPays");
        EXPECT_EQ(shownCode().find("Mel") != std::string::npos, isRecovered);
    }
}

}  // namespace

namespace
{

// Here the whole program dies, not one query: the file that lists the open documents is put back
// along with the query's, and a new window has to restore both.
TEST_F(Session, AfterACrashWhatWasOpenComesBackWithItsRecoveredVersion)
{
    openFromList("ClientsDuPays");
    editor.run("AjouteRubriqueResultat(0, \"Mel\", \"Client.Courriel\")");
    editor.saveRecoveryVersions();
    settle();

    // What the disk holds when the program dies there.
    const std::string query = os::toUtf8(editor.queryPath(u"ClientsDuPays"));
    // The session's file is in the project's folder, under the project's name with the ending
    // .env.
    const std::string session =
        os::toUtf8(os::joinPath(editor.project().repertoire(), editor.project().nom() + u".env"));
    const std::string queryAtTheCrash = test::readFile(query);
    const std::string sessionAtTheCrash = os::exists(os::fromUtf8(session)) ? test::readFile(session) : "";
    editor.answers = {gui::Answer::No};
    press("Ctrl+W");
    // The window goes before the files are written back, so that what it may write on its way out
    // cannot replace them.
    window.reset();
    test::writeFile(query, queryAtTheCrash);
    test::writeFile(session, sessionAtTheCrash);

    // Keeps the recovered version when it is offered. It outlives the test when nothing is offered.
    const auto offered = std::make_shared<std::optional<bool>>();
    // The function reaches itself through a weak pointer, as a shared one would keep it alive for
    // ever. A copy left in a timer after the test finds the pointer empty and stops; it can still
    // write to offered, which it shares.
    const auto keepRecovered = std::make_shared<std::function<void()>>();
    *keepRecovered = [offered, next = std::weak_ptr(keepRecovered)]
    {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
        {
            if (const auto again = next.lock())
                QTimer::singleShot(1, qApp, *again);
            return;
        }
        *offered = dialog->objectName() == "recovery";
        for (QAbstractButton* choice : dialog->findChildren<QAbstractButton*>())
        {
            if (choice->shortcut() == QKeySequence(Qt::ALT | Qt::Key_R))
                return choice->click();
        }
    };
    // whenModal() cannot serve here: its timer belongs to the window, which does not exist yet.
    // The recovery question may come up while restoreDocuments() runs, so the timer is set before.
    QTimer::singleShot(1, qApp, *keepRecovered);
    window = std::make_unique<host::MainWindow>(editor, editor.module());
    window->attend();
    window->restoreDocuments();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    settle();
    // Three results are told apart: no value when no modal window came, false when another one
    // did, and true for the recovery window.
    EXPECT_EQ(*offered, true);
    EXPECT_THAT(tabs(), Contains(testing::StartsWith("ClientsDuPays")));
    EXPECT_NE(shownCode().find("Mel"), std::string::npos);
    EXPECT_EQ(test::readFile(query), queryAtTheCrash) << "nothing is saved before the user says so";

    // Not saved, the recovered change goes: the query is the last save again.
    editor.answers = {gui::Answer::No};
    // The recovered version counts as an unsaved change, so the close asks about it, and No leaves
    // the file's last save as the query.
    press("Ctrl+W");
    settle();
    window->openQuery(u"ClientsDuPays");
    EXPECT_EQ(shownCode().find("Mel"), std::string::npos);
}

}  // namespace

namespace
{

// The titles of the progress windows made while it lives, shown or not.
class Gauges : public QObject
{
public:
    // Installed on the application, the filter sees the events of progress windows that the test
    // has no pointer to. The destructor takes it off, so titles are gathered during the object's
    // life alone.
    Gauges() { qApp->installEventFilter(this); }
    ~Gauges() override { qApp->removeEventFilter(this); }

    std::vector<std::string> titles;

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        // The event comes after the title has changed, so windowTitle() is the new one. It comes
        // for a hidden window too, which catches a gauge that was made and never shown.
        if (event->type() == QEvent::WindowTitleChange && target->inherits("QProgressDialog"))
            titles.push_back(static_cast<QWidget*>(target)->windowTitle().toStdString());
        // False lets the event go on to its target, so watching changes nothing.
        return false;
    }
};

class Study : public InTheWindow
{
protected:
    // Runs the study once and gives the progress titles seen meanwhile. The Escape is prepared
    // before the command, since the window that the study opens is modal.
    std::vector<std::string> gaugesOfTheStudy()
    {
        const Gauges gauges;
        whenModal([](QWidget& dialog) { test::Window(dialog).press("Escape"); });
        editor.command(host::commands::AuditProject);
        settle();
        return gauges.titles;
    }
};

// The study of the project shows its progress over the queries it studies: a project whose queries are none of them
// a selection has nothing to study, and no progress window comes and goes.
TEST_F(Study, ShowsItsProgressOnlyOverQueriesThatItStudies)
{
    const auto studying = testing::Contains(testing::StartsWith("Analyse des objets du projet"));
    editor.run(R"(CreeRequeteSuppression("Purge", "Client")
                  SauveRequete()
                  FermeRequete())");
    start();
    // The project holds a deletion query alone, so there is nothing to study and no such title may
    // appear.
    EXPECT_THAT(gaugesOfTheStudy(), Not(studying));

    // One selection is added and the same study is run again. That the title now appears shows
    // that its absence above was not a failure to notice it.
    editor.run(R"(CreeRequeteSimple("Noms", "Client.Nom", "Nom")
                  SauveRequete()
                  FermeRequete())");
    EXPECT_THAT(gaugesOfTheStudy(), studying);
}

}  // namespace
