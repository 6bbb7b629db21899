#include "commands/requete/requete_entiere.h"
#include "editor/diagram/objets/ancres.h"
#include "editor/document/commandes_requete.h"
#include "host/app/window/table_tree.h"
#include "main_window_fixture.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>

namespace
{

using testing::HasSubstr;
using testing::Not;

class Editing : public InTheWindow
{
protected:
    Editing()
    {
        editor.run(R"x(CreeRequeteSimple("Clients", "Client.Nom", "Nom")
                       AjouteCondition(0, 1, 0, "Client.Pays", 0, 0, "France")
                       AjouteCondition(0, 2, 0, "Client.Ville", 0, 0, "Bruxelles")
                       AjouteCondition(0, 3, 0, "Client.IDClient", 2, 0, "1000")
                       SauveRequete()
                       FermeRequete())x");
        start();
        openFromList("Clients");
    }

    // A column, or the whole table without one.
    void dropColumn(const QString& table, const QString& column = {})
    {
        row("tables", table).setExpanded(true);
        auto& tables = static_cast<host::TableTree&>(child<QTreeWidget>("tables"));
        QTreeWidgetItem& dragged = column.isEmpty() ? row("tables", table)
                                                    : *[&]
        {
            QTreeWidgetItem& parent = row("tables", table);
            for (int index = 0; index < parent.childCount(); ++index)
                if (parent.child(index)->text(0) == column)
                    return parent.child(index);
            throw std::runtime_error("no column " + column.toStdString());
        }();
        const std::unique_ptr<QMimeData> data(tables.mimeData({&dragged}));
        QDragEnterEvent enter({10, 10}, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QDropEvent drop({10, 10}, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(&canvas(), &enter);
        QCoreApplication::sendEvent(&canvas(), &drop);
        settle();
    }

    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(&canvas(), Qt::LeftButton, {}, from);
        QTest::mouseMove(&canvas(), (from + to) / 2);
        QTest::mouseMove(&canvas(), to);
        QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, to);
        settle();
    }

    void pickFromMenuOf(TextView caption, int command)
    {
        const QPoint where = middleOf(box(caption));
        const gui::PopupMenuReplacement choice(
            [command](const gui::Menu& menu)
            {
                EXPECT_TRUE(menu.find(command) && menu.find(command)->enabled) << command;
                return command;
            });
        QTest::mouseClick(&canvas(), Qt::RightButton, {}, where);
        QContextMenuEvent event(QContextMenuEvent::Mouse, where, canvas().mapToGlobal(where));
        QCoreApplication::sendEvent(&canvas(), &event);
        settle();
    }

    void undoFromTheList(int steps)
    {
        QTimer watch;
        watch.start(1);
        watch.callOnTimeout(
            [steps]
            {
                QWidget* list = QApplication::activePopupWidget();
                if (!list)
                    return;
                for (int step = 1; step < steps; ++step)
                    QTest::keyClick(list, Qt::Key_Down);
                QTest::keyClick(list, Qt::Key_Return);
            });
        click(button(CDocUndoRedo::ID_LISTE_UNDO));
    }

    void typeAtTheEnd(const QString& text)
    {
        QTest::keyClick(&codePane(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(&codePane(), text);
    }

    std::size_t countRows() { return test::rowsOf(editor, document().clGetRequete()).size(); }
    std::size_t countClients(const std::string& where)
    {
        return editor.sqlite("SELECT 1 FROM Client WHERE " + where).size();
    }
};

TEST_F(Editing, AQueryIsReworkedByMouseAndKeysAndFoundAgainAsItWasLeft)
{
    user.expect("DropRubrique", [](test::Window& choice) { choice.click("OK"); });
    dropColumn("Client", "Prenom");
    const std::string withFirstName = shownCode();
    EXPECT_THAT(withFirstName, HasSubstr("Client.Prenom"));

    click(canvas(), middleOf(box(u"1000")));
    press("Del");
    EXPECT_THAT(shownCode(), Not(HasSubstr("1000")));

    pickFromMenuOf(u"Bruxelles", eCommandeRequete::ExtraireCondition);
    pickFromMenuOf(u"Bruxelles", eCommandeRequete::InsererOU);
    click(canvas(), middleOf(*document().clGetDiagramme().tabGetObjetsDeClasse<CMGRBoxSelect>().front()));
    EXPECT_EQ(countRows(), countClients("Pays = 'France' OR Ville = 'Bruxelles'"));
    screenshot("principale_ou");

    undoFromTheList(3);
    EXPECT_EQ(shownCode(), withFirstName);

    press("F2");
    ASSERT_TRUE(codePane().hasFocus());
    user.expectQuestion(2);              // do not save first
    typeAtTheEnd(" OR Nom = 'Martin'");  // the name of an item, and of a column
    ASSERT_TRUE(QTest::qWaitFor([&] { return button(eCommandeRequete::RetroAnalyse).isEnabled(); }));
    user.expect("ReqRetroAnalyse", [](test::Window& report) { report.click("BTN_OK"); });
    click(button(eCommandeRequete::RetroAnalyse));
    EXPECT_TRUE(document().clGetRequete().bEstGraphique());
    EXPECT_EQ(countRows(), countClients("Nom = 'Martin'"));

    const gui::Rect before = box(u"France").GetRect();
    drag(middleOf(box(u"France")), middleOf(box(u"France")) + QPoint(-60, 8));
    const gui::Rect moved = box(u"France").GetRect();
    EXPECT_NE(moved, before);

    press("Ctrl+S");
    press("Ctrl+W");
    EXPECT_EQ(shownCode(), "");
    openFromList("Clients");
    EXPECT_EQ(box(u"France").GetRect(), moved);
    EXPECT_THAT(editor.messages, testing::IsEmpty());
}

TEST_F(Editing, ATableDroppedOnTheDiagramOffersItsColumnsToTheQueryInFront)
{
    const std::size_t columns = editor.sqlite("SELECT 1 FROM pragma_table_info('Commande')").size();
    user.expect("DropRubrique",
                [&](test::Window& choice)
                {
                    EXPECT_EQ(choice.entries("TBL_RUBRIQUE").size(), columns);
                    choice.click("OK");
                });
    dropColumn("Commande");
    EXPECT_THAT(shownCode(), HasSubstr("Commande.IDCommande"));
    EXPECT_EQ(child<QTreeWidget>("queries").topLevelItemCount(), 1);
}

// What a drag does, Enter does on a column of the tables; on a table, which a double click opens, it adds nothing.
TEST_F(Editing, AColumnOfTheTablesGoesToTheQueryWithEnter)
{
    QTreeWidget& tables = child<QTreeWidget>("tables");
    QTreeWidgetItem& client = row("tables", "Client");
    tables.setFocus();
    tables.setCurrentItem(&client);
    const std::string before = shownCode();
    QTest::keyClick(&tables, Qt::Key_Return);
    settle();
    EXPECT_EQ(shownCode(), before);

    client.setExpanded(true);

    QTreeWidgetItem* prenom = nullptr;
    for (int index = 0; index < client.childCount(); ++index)
        if (client.child(index)->text(0) == "Prenom")
            prenom = client.child(index);
    ASSERT_TRUE(prenom);
    tables.setCurrentItem(prenom);
    user.expect("DropRubrique", [](test::Window& choice) { choice.click("OK"); });
    QTest::keyClick(&tables, Qt::Key_Return);
    settle();
    EXPECT_THAT(shownCode(), HasSubstr("Client.Prenom"));
}

// Dropped on a query that reads the table under another name, columns go to that table, not to a second copy of it.
TEST_F(Editing, ColumnsDroppedOnATableReadUnderAnAliasGoToIt)
{
    ASSERT_EQ(document().nExecute<CFoncChangeModeRequete>(u"SELECT c.Nom FROM Client c WHERE c.Pays = 'France'"),
              eExecution::Faite);
    editor.run("RetroAnalyse()");
    ASSERT_TRUE(document().clGetRequete().bEstGraphique());
    const std::size_t french = countClients("Pays = 'France'");
    ASSERT_EQ(countRows(), french);

    user.expect("AliasFichier", [](test::Window& question) { question.click("ANNULER"); });
    dropColumn("Client", "Prenom");
    EXPECT_THAT(shownCode(), Not(HasSubstr("Prenom")));

    const std::size_t columns = editor.sqlite("SELECT 1 FROM pragma_table_info('Client')").size();
    // The question proposes the table that is there: OK as it comes.
    user.expect("AliasFichier", [](test::Window& question) { question.click("OK"); });
    user.expect("DropRubrique",
                [&](test::Window& choice)
                {
                    // The name is there already, through the alias.
                    EXPECT_EQ(choice.entries("TBL_RUBRIQUE").size(), columns - 1);
                    choice.click("OK");
                });
    dropColumn("Client");
    const CRequete& query = document().clGetRequete();
    EXPECT_EQ(query.tabGetFichiersSource().size(), 1u);
    EXPECT_THAT(shownCode(), HasSubstr("c.Prenom"));
    EXPECT_EQ(countRows(), french);
}

TEST_F(Editing, TypedSqlIsCompletedCheckedInPlaceAndSavedAtOnce)
{
    press("F2");
    user.expectQuestion(3);  // cancel
    typeAtTheEnd("x");
    EXPECT_TRUE(document().clGetRequete().bEstGraphique());
    EXPECT_THAT(shownCode(), Not(testing::EndsWith("x")));

    user.expectQuestion(2);
    click(child<QToolButton>("editCode"));
    typeAtTheEnd(" AND Client.Cou");
    QWidget* proposals = QApplication::activePopupWidget();
    ASSERT_TRUE(proposals);
    QTest::keyClick(proposals, Qt::Key_Return);
    EXPECT_THAT(shownCode(), testing::EndsWith("Client.Courriel"));

    typeAtTheEnd(" = Client.Inconnue");
    auto& messages = child<QListWidget>("codeMessages");
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.count() > 0; }));
    EXPECT_THAT(codePane().extraSelections().value(0).cursor.selectedText().toStdString(), HasSubstr("Inconnue"));
    screenshot("principale_erreur");

    // No pause this time: what has just been typed must be saved too.
    typeAtTheEnd(" -- fin");
    press("Ctrl+S");
    press("Ctrl+W");
    openFromList("Clients");
    EXPECT_THAT(shownCode(), testing::EndsWith("Client.Inconnue -- fin"));
    EXPECT_FALSE(document().IsModified());
}

// Words outside texts and comments, once typed, take the spelling of the SQL keywords and of the database.
TEST_F(Editing, TypedWordsTakeTheirOwnSpelling)
{
    user.expectQuestion(2);
    click(child<QToolButton>("editCode"));
    typeAtTheEnd(" and client.ville = 'paris' -- or nom");
    QTest::keyClick(&codePane(), Qt::Key_Return);
    QTest::keyClicks(&codePane(), "or nom");
    QTest::keyClick(&codePane(), Qt::Key_Return);
    EXPECT_THAT(shownCode(), testing::EndsWith(" AND Client.Ville = 'paris' -- or nom\r\n\tOR Nom\r\n\t"));
}

// They do not answer it either: they are kept, and typed once it is answered.
TEST_F(Editing, KeysTypedOnWhileTheSqlAsksReachTheTextOnceAnswered)
{
    press("F2");
    QTest::keyClick(&codePane(), Qt::Key_End, Qt::ControlModifier);
    Typist typist;
    bool wasStillAsking = false;
    user.expect("Question",
                [&](test::Window& question)
                {
                    typist.type(" ORDER BY nom");  // its space would press the button that has the focus
                    typist.key(Qt::Key_Return);
                    wasStillAsking = question.isOpen() && question.hasFocus("BTN_1");
                    typist.key(Qt::Key_Tab, {}, true);  // the user has read it
                    EXPECT_TRUE(question.hasFocus("BTN_2"));
                    typist.key(Qt::Key_Space, " ");  // "Ne pas sauver"
                });
    typist.type("x");
    EXPECT_TRUE(wasStillAsking);
    EXPECT_FALSE(document().clGetRequete().bEstGraphique());

    // The key that opened the question is typed where it was typed, then those typed while it was up, in order, and
    // the editing goes on.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(codePane().hasFocus());
    typist.type("yz");
    EXPECT_THAT(shownCode(), testing::EndsWith("1000x ORDER BY Nom\r\n\tyz"));
}

// Answered No to, it leaves the text as it was: what was typed for it is not typed later somewhere else.
TEST_F(Editing, KeysTypedOnWhileTheSqlAsksAreDroppedWhenTheAnswerIsCancel)
{
    press("F2");
    QTest::keyClick(&codePane(), Qt::Key_End, Qt::ControlModifier);
    const std::string before = shownCode();
    Typist typist;
    user.expect("Question",
                [&](test::Window&)
                {
                    typist.type(" abc");
                    typist.key(Qt::Key_Escape, {}, true);
                });
    typist.type("x");
    EXPECT_TRUE(document().clGetRequete().bEstGraphique());
    EXPECT_EQ(shownCode(), before);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(shownCode(), before);
}

TEST_F(Editing, TheReverseAnalysisShowsTheWholeTextOfAnAction)
{
    user.expectQuestion(2);
    click(child<QToolButton>("editCode"));
    typeAtTheEnd(" AND NOT (Nom = 'x' OR Nom = 'y')");
    ASSERT_TRUE(QTest::qWaitFor([&] { return button(eCommandeRequete::RetroAnalyse).isEnabled(); }));
    user.expect(
        "ReqRetroAnalyse",
        [](test::Window& report)
        {
            const auto& action = static_cast<QComboBox&>(report.widget("CBX_OPTION"));
            const QFontMetrics metrics = action.fontMetrics();
            const QString text = action.currentText();
            ASSERT_GT(metrics.horizontalAdvance(text), action.width()) << "fits on one line anyway";
            const int lines = metrics.boundingRect({0, 0, action.width() - 40, 1000}, Qt::TextWordWrap, text).height();
            EXPECT_GE(action.height(), lines);
            report.click("ANNULER");
        });
    click(button(eCommandeRequete::RetroAnalyse));
}

// The plain copy ends the statement with a semicolon that falls into no comment, and is not doubled. A statement that
// the editor does not read, such as a PRAGMA, is copied as it was typed, comment and all.
TEST_F(Editing, TypedCodeIsCopiedAsOneStatementThatSqliteRuns)
{
    const struct
    {
        QString typed;
        std::string alone;
    } cases[] = {{"SELECT Nom FROM Client -- la fin; 'x'", "SELECT Nom FROM Client"},
                 {"SELECT Nom FROM Client;   ", "SELECT Nom FROM Client"},
                 {"PRAGMA table_info(Client) -- la fin; 'x'", "PRAGMA table_info(Client)"},
                 {"PRAGMA table_info('--') /* -- */", "PRAGMA table_info('--')"}};
    user.expectQuestion(2);
    click(child<QToolButton>("editCode"));
    for (const auto& [typed, alone] : cases)
    {
        codePane().selectAll();
        QTest::keyClicks(&codePane(), typed);
        click(child<QToolButton>("copyCode"));
        const std::string copied = QApplication::clipboard()->text().toStdString();
        EXPECT_THAT(copied, testing::EndsWith(";")) << typed.toStdString();
        EXPECT_THAT(copied, Not(HasSubstr(";;")));
        // What follows it is a statement of its own.
        EXPECT_EQ(editor.sqlite(copied + "\nSELECT 1").size(), editor.sqlite(alone).size() + 1) << copied;
    }
}

// Typed SQL that the editor can no longer read keeps only its text in the diagram; corrected, it gets its result box
// back at once, not at the next click in the diagram.
TEST_F(Editing, TheDiagramFollowsTypedSqlAsItBecomesReadableOrNot)
{
    user.expectQuestion(2);
    click(child<QToolButton>("editCode"));
    const auto shownResult = [&]
    {
        const std::vector<TRef<clGObject>> boxes = document().clGetDiagramme().tabGetObjets();
        return std::ranges::any_of(boxes, [](const TRef<clGObject>& box) { return box->GetCaption() == u"Clients"; });
    };
    for (const auto& [sql, mode] : {std::pair{"SELECT Client.Nom AS Nom FROM Clint", eModeEdition::CodeSQL},
                                    {"SELECT Client.Nom AS Nom FROM Client", eModeEdition::SQLAnalyse}})
    {
        QTest::keyClick(&codePane(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&codePane(), sql);
        ASSERT_TRUE(QTest::qWaitFor([&] { return document().clGetRequete().eGetModeEdition() == mode; })) << sql;
        settle();
        EXPECT_EQ(shownResult(), mode != eModeEdition::CodeSQL) << sql;
    }
}

TEST_F(Editing, UndoBringsTheFormerTextBackIntoThePane)
{
    user.expectQuestion(2);
    click(child<QToolButton>("editCode"));
    const std::string generated = shownCode();
    typeAtTheEnd(" AND 1 = 1");
    click(button(docview::commands::EditUndo));
    EXPECT_EQ(shownCode(), generated);

    // Ctrl+Z in the pane is the same undo as the toolbar's, with the same redo.
    click(button(docview::commands::EditRedo));
    const std::string typed = shownCode();
    ASSERT_NE(typed, generated);
    codePane().setFocus();
    press("Ctrl+Z");
    EXPECT_EQ(shownCode(), generated);
    EXPECT_EQ(codePane().textCursor().position(), codePane().toPlainText().size()) << "where the typing was";
    click(button(docview::commands::EditRedo));
    EXPECT_EQ(shownCode(), typed);
}

}  // namespace
