#include "canvas/plan.h"
#include "host/project/module_commands.h"
#include "main_window_fixture.h"
#include "platform/gui/file_chooser.h"
#include "platform/os/file.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>

namespace
{

using testing::ElementsAre;

class Session : public InTheWindow
{
protected:
    Session()
    {
        editor.run(test::readFile(test::sourcePath("examples/1_selections.tqs")));
        docview::Application::instance().saveAndCloseAll();
        start();
    }

    test::Names tabs()
    {
        test::Names titles;
        const auto& widget = child<QTabWidget>("documents");
        for (int index = 0; index < widget.count(); ++index)
            titles.push_back(widget.tabText(index).toStdString());
        return titles;
    }

    // Plays the next modal window of the host's own.
    void whenModal(const std::function<void(QWidget&)>& gestures)
    {
        QTimer::singleShot(1, window.get(),
                           [=, this]
                           {
                               QWidget* dialog = QApplication::activeModalWidget();
                               if (!dialog)
                                   return whenModal(gestures);
                               test::Window(*dialog).screenshot(dialog->objectName().toStdString());
                               gestures(*dialog);
                           });
    }
};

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
    EXPECT_EQ(row("queries", "Mel").parent(), &row("queries", "ClientsDuPays"));
    screenshot("principale");
    child<QDockWidget>("Tables").close();

    editor.answers = {gui::Answer::Cancel, gui::Answer::No};
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->close());

    editor.projects().open(os::fromUtf8(editor.databasePath()));
    start();
    EXPECT_THAT(tabs(), ElementsAre("ClientsDuPays", "VentesParPays"));
    EXPECT_TRUE(child<QDockWidget>("Tables").isHidden());
}

TEST_F(Session, AnotherDatabaseOpensAndTheFormerStaysInTheRecentList)
{
    openFromList("VentesParPays");
    const test::SampleDatabase other({.schema = "CREATE TABLE Seule (a);"});
    const gui::FileChooserReplacement choice([&](const gui::FileRequest&)
                                             { return os::fromUtf8(other.databasePath()); });
    press("Ctrl+O");
    EXPECT_THAT(tabs(), ElementsAre());
    EXPECT_EQ(child<QTreeWidget>("tables").topLevelItemCount(), 1);
    EXPECT_EQ(child<QTreeWidget>("queries").topLevelItemCount(), 0);

    QMenu& file = *window->menuBar()->actions().front()->menu();
    file.popup({});
    const QList<QAction*> recent = file.findChild<QMenu*>()->actions();
    file.hide();
    ASSERT_EQ(recent.size(), 2);
    recent.back()->trigger();
    settle();
    EXPECT_THAT(tabs(), ElementsAre("VentesParPays"));
}

TEST_F(Session, TheListFollowsTheFolderAndItsFilter)
{
    const QTreeWidget& list = child<QTreeWidget>("queries");
    const int before = list.topLevelItemCount();
    os::copyFile(editor.queryPath(u"ClientsDuPays"), editor.queryPath(u"Été"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.topLevelItemCount() == before + 1; }));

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
        const bool isKnown =
            view().commandState(command) || editor.module().editor().clCibleCommandes().commandState(command);
        EXPECT_TRUE(action->isSeparator() || action->isEnabled() || isKnown) << action->text().toStdString();
    }

    click(button(clGPlan::ID_GRILLE));
    EXPECT_TRUE(button(clGPlan::ID_GRILLE).isChecked());
    click(button(clGPlan::ID_GRILLE));
    EXPECT_FALSE(button(clGPlan::ID_GRILLE).isChecked());
}

TEST_F(Session, TheDocumentationOfTheProjectGoesToAPdfFile)
{
    const QString kept = qEnvironmentVariable("TQ_SCREENSHOTS");
    const std::string path = kept.isEmpty() ? editor.folder().file("dossier.pdf") : kept.toStdString() + "/dossier.pdf";
    const gui::FileChooserReplacement choice([&](const gui::FileRequest&) { return os::fromUtf8(path); });
    openFromList("VentesParPays");
    whenModal(
        [](QWidget& dialog)
        {
            for (const char* name : {"wholeProject", "pdf"})
                dialog.findChild<QAbstractButton*>(name)->click();
        });
    press("Ctrl+P");

    const QByteArray pdf = QByteArray::fromStdString(test::readFile(path));
    EXPECT_GE(pdf.count("/Type /Page\n"), std::ssize(editor.project().elements(eTypeElement::Requete)));
    EXPECT_FALSE(pdf.contains("/Subtype /Image")) << "the diagrams are drawings";
    EXPECT_THAT(tabs(), ElementsAre("VentesParPays"));
}

// Each button shows its window, changes its state, shows its pane, or saves or undoes. Testing runs the test program,
// which is tried on its own.
TEST_F(Session, EveryButtonOfTheRibbonRunsItsCommand)
{
    openFromList("VentesParPays");
    editor.run("AjouteRubriqueResultat(0, \"Pays2\", \"Client.Pays\")");
    for (QDockWidget* pane : window->findChildren<QDockWidget*>())
        pane->hide();
    const auto shownPanes = [&]
    { return std::ranges::count_if(window->findChildren<QDockWidget*>(), &QWidget::isVisible); };

    test::Names opened;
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
        EXPECT_TRUE(opened.size() > windows || action->isChecked() != checked || shownPanes() > panes ||
                    document().IsModified() != modified)
            << action->text().toStdString();
        ++tried;
    }
    EXPECT_GE(tried, 12);
}

TEST_F(Session, AfterACrashTheUserChoosesTheVersion)
{
    openFromList("ClientsDuPays");
    editor.run("AjouteRubriqueResultat(0, \"Mel\", \"Client.Courriel\")");
    editor.saveRecoveryVersions();
    const std::string path = os::toUtf8(editor.queryPath(u"ClientsDuPays"));
    const std::string asLeftByACrash = test::readFile(path);

    for (const auto& [key, isRecovered] : {std::pair{Qt::Key_R, true}, {Qt::Key_E, false}})
    {
        editor.answers = {gui::Answer::No};
        press("Ctrl+W");
        test::writeFile(path, asLeftByACrash);
        whenModal(
            [mnemonic = key](QWidget& dialog)
            {
                for (QAbstractButton* choice : dialog.findChildren<QAbstractButton*>())
                {
                    if (choice->shortcut() == QKeySequence(Qt::ALT | mnemonic))
                        choice->click();
                }
            });
        window->openQuery(u"ClientsDuPays");
        EXPECT_EQ(shownCode().find("Mel") != std::string::npos, isRecovered);
    }
}

}  // namespace
