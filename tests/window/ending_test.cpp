// The program ended without its user, as by a logout or a shutdown: nothing that the user did is lost for good, and
// what could not be put aside is said at the next start.

#include "host/app/end_signals.h"
#include "main_window_fixture.h"
#include "platform/os/file.h"
#include "platform/os/path.h"

#include <QAbstractButton>
#include <QDialog>
#include <QProcess>

#include <csignal>

#include <sys/resource.h>

namespace
{

using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class Ending : public InTheWindow
{
protected:
    Ending()
    {
        editor.run(test::readFile(test::sourcePath("examples/1_selections.tqs")));
        docview::Application::instance().saveAndCloseAll();
        start();
    }

    // What the program does on the signal, up to the end of its event loop.
    void endBy(int signal)
    {
        bool ended = false;
        const host::EndSignals watch([&](int) { window->endUnattended([&] { ended = true; }); });
        ::raise(signal);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }));
        EXPECT_TRUE(docview::Application::instance().documents().empty());
        docview::Application::instance().deleteClosed();
        window.reset();
    }

    // Starts again, taking up the recovered work of each query that offers it (or going back to its save), the query
    // named too; answers whether one was offered.
    bool startTakingUpRecoveredWork(TextView query = {}, Qt::Key choice = Qt::Key_R)
    {
        bool offered = false;
        const gui::MessageBoxHandler former = gui::messageBoxHandler();
        QTimer chooser;
        chooser.callOnTimeout(
            [&]
            {
                QWidget* dialog = QApplication::activeModalWidget();
                if (!dialog || dialog->objectName() != "recovery")
                    return;
                offered = true;
                for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                {
                    if (button->shortcut() == QKeySequence(Qt::ALT | choice))
                        return button->click();
                }
            });
        chooser.start(1);
        window = std::make_unique<host::MainWindow>(editor, editor.module());
        window->attend();
        window->restoreDocuments();
        if (!query.empty())
            window->openQuery(query);
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        settle();
        return offered;
    }

    // ClientsDuPays changed and its work put aside, then the program gone as a kill leaves it: the query closed with
    // no question and no tidying of its file. Answers the file's bytes as the kill left them.
    std::string leaveWorkAsAKillDoes()
    {
        openFromList("ClientsDuPays");
        const std::string query = os::toUtf8(editor.queryPath(u"ClientsDuPays"));
        const std::string saved = test::readFile(query);
        editor.run("AjouteRubriqueResultat(0, \"Mel\", \"Client.Courriel\")");
        click(canvas());
        EXPECT_TRUE(QTest::qWaitFor([&] { return test::readFile(query) != saved; }, 20'000));
        const std::string killed = test::readFile(query);
        editor.answers = {gui::Answer::No};
        press("Ctrl+W");
        window.reset();
        test::writeFile(query, killed);
        return killed;
    }
};

TEST_F(Ending, ASignalPutsTheUnsavedWorkAsideForTheNextStart)
{
    openFromList("ClientsDuPays");
    editor.run("AjouteRubriqueResultat(0, \"Mel\", \"Client.Courriel\")");
    const std::string saved = test::readFile(os::toUtf8(editor.queryPath(u"ClientsDuPays")));

    endBy(SIGTERM);
    EXPECT_FALSE(test::readFile(os::toUtf8(editor.queryPath(u"ClientsDuPays"))) == saved);

    EXPECT_TRUE(startTakingUpRecoveredWork());
    EXPECT_THAT(tabs(), Contains(StartsWith("ClientsDuPays")));
    EXPECT_THAT(shownCode(), HasSubstr("Mel"));
}

// A window open at the signal is cancelled as by its user, and the work is put aside once it is gone.
TEST_F(Ending, AWindowOpenAtTheSignalIsCancelledFirst)
{
    openFromList("ClientsDuPays");
    editor.run("AjouteRubriqueResultat(0, \"Mel\", \"Client.Courriel\")");
    bool ended = false;
    bool cancelled = false;
    {
        const host::EndSignals watch([&](int) { window->endUnattended([&] { ended = true; }); });
        QDialog question(window.get());
        QTimer::singleShot(0, [] { ::raise(SIGTERM); });
        cancelled = question.exec() == QDialog::Rejected;
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }));
    }
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(docview::Application::instance().documents().empty());
    docview::Application::instance().deleteClosed();
    window.reset();
    EXPECT_TRUE(startTakingUpRecoveredWork());
    EXPECT_THAT(shownCode(), HasSubstr("Mel"));
}

// A kill gives no time to do anything: what the user did before his last pause is already put aside.
TEST_F(Ending, TheWorkIsPutAsideSoonAfterTheUserStops)
{
    const std::string query = os::toUtf8(editor.queryPath(u"ClientsDuPays"));
    const std::string killed = leaveWorkAsAKillDoes();
    EXPECT_TRUE(startTakingUpRecoveredWork(u"ClientsDuPays"));
    EXPECT_THAT(shownCode(), HasSubstr("Mel"));

    // Going back to the save shows the save, and the query stays modified until the user saves: its file is no longer
    // as he left it.
    editor.answers = {gui::Answer::No};
    press("Ctrl+W");
    window.reset();
    test::writeFile(query, killed);
    EXPECT_TRUE(startTakingUpRecoveredWork(u"ClientsDuPays", Qt::Key_E));
    EXPECT_THAT(shownCode(), Not(HasSubstr("Mel")));
    EXPECT_THAT(tabs(), Contains("ClientsDuPays *"));
    EXPECT_EQ(test::readFile(query), killed) << "nothing is written before the user saves";

    // Once he saves, the save is what the next start opens, with nothing to offer.
    press("Ctrl+S");
    press("Ctrl+W");
    window.reset();
    EXPECT_FALSE(startTakingUpRecoveredWork(u"ClientsDuPays"));
    EXPECT_THAT(shownCode(), Not(HasSubstr("Mel")));
}

// Going back to the save and closing without saving is the user's choice made once: the next start offers nothing,
// and shows the save.
TEST_F(Ending, GoingBackToTheSaveThenClosingWithoutSavingOffersNothingAgain)
{
    leaveWorkAsAKillDoes();
    EXPECT_TRUE(startTakingUpRecoveredWork(u"ClientsDuPays", Qt::Key_E));
    EXPECT_THAT(shownCode(), Not(HasSubstr("Mel")));
    editor.answers = {gui::Answer::No};
    press("Ctrl+W");
    window.reset();
    EXPECT_FALSE(startTakingUpRecoveredWork(u"ClientsDuPays"));
    EXPECT_THAT(shownCode(), Not(HasSubstr("Mel")));
}

// With no room on the disk, the work cannot be put aside: the next start says which queries lost it.
TEST_F(Ending, WorkThatCouldNotBePutAsideIsSaidAtTheNextStart)
{
    openFromList("ClientsDuPays");
    editor.run("AjouteRubriqueResultat(0, \"Mel\", \"Client.Courriel\")");
    const std::string saved = test::readFile(os::toUtf8(editor.queryPath(u"ClientsDuPays")));

    rlimit limits{};
    getrlimit(RLIMIT_FSIZE, &limits);
    const rlimit full{.rlim_cur = saved.size(), .rlim_max = limits.rlim_max};
    const auto formerAction = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    endBy(SIGHUP);
    setrlimit(RLIMIT_FSIZE, &limits);
    std::signal(SIGXFSZ, formerAction);

    editor.messages.clear();
    EXPECT_FALSE(startTakingUpRecoveredWork());
    ASSERT_FALSE(editor.messages.empty());
    EXPECT_THAT(os::toUtf8(editor.messages.back()), AllOf(HasSubstr("ClientsDuPays"), HasSubstr("perdu")));
    EXPECT_THAT(tabs(), Contains(StartsWith("ClientsDuPays")));
    EXPECT_THAT(shownCode(), Not(HasSubstr("Mel")));

    // Said once.
    editor.messages.clear();
    start();
    for (const Text& message : editor.messages)
        EXPECT_THAT(os::toUtf8(message), Not(HasSubstr("perdu")));
}

// A query never saved has no file of its own: its work is put aside in the project's folder, where a killed program
// leaves it, and the next start offers it back as the same query, still to be saved. Its save makes its file, and
// what was put aside goes.
TEST_F(Ending, AQueryNeverSavedIsOfferedAgainAfterAKill)
{
    const Text setAside = os::joinPath(os::directoryOf(editor.queryPath(u"ClientsDuPays")), u".recuperation");
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    script.setProcessEnvironment(environment);
    script.start(QString::fromStdString(test::programPath("tqreq")),
                 {QString::fromStdString(editor.databasePath()), "--script", "-", "--json"});
    script.write("CreeRequeteSimple(\"Brouillon\", \"Client.Nom\", \"Nom\")\n"
                 "AjouteRubriqueResultat(0, \"Mel\", \"Client.Courriel\")\nHote.Commande(33710)\n");
    ASSERT_TRUE(QTest::qWaitFor(
        [&]
        {
            script.waitForReadyRead(10);
            return script.peek(1 << 16).count('\n') == 3;
        },
        60'000));
    EXPECT_FALSE(script.readAll().contains("\"ok\": false"));
    script.kill();
    script.waitForFinished();
    ASSERT_EQ(os::listDirectory(setAside).size(), 1u);

    editor.messages.clear();
    editor.answers = {gui::Answer::Yes};
    start();
    std::vector<std::string> said;
    std::ranges::transform(editor.messages, std::back_inserter(said),
                           [](const Text& text) { return os::toUtf8(text); });
    EXPECT_THAT(said, Contains(AllOf(HasSubstr("Brouillon"), HasSubstr("n'avait jamais été enregistrée"))));
    EXPECT_THAT(tabs(), Contains("Brouillon *"));
    EXPECT_THAT(shownCode(), HasSubstr("Mel"));
    // Put aside again in the same file.
    const Text file = os::joinPath(setAside, os::listDirectory(setAside).at(0));
    const std::string before = test::readFile(os::toUtf8(file));
    editor.run("AjouteRubriqueResultat(0, \"Pays\", \"Client.Pays\")");
    click(canvas());
    EXPECT_TRUE(QTest::qWaitFor([&] { return test::readFile(os::toUtf8(file)) != before; }, 20'000));
    EXPECT_EQ(os::listDirectory(setAside).size(), 1u);

    editor.run("SauveRequete()");
    EXPECT_TRUE(os::listDirectory(setAside).empty());
    EXPECT_THAT(tabs(), Contains("Brouillon"));
    editor.messages.clear();
    start();
    for (const Text& message : editor.messages)
        EXPECT_THAT(os::toUtf8(message), Not(HasSubstr("jamais été enregistrée")));
}

// At a signal too, the work of a query never saved is put aside, and not said to be lost.
TEST_F(Ending, ASignalPutsAsideAQueryNeverSaved)
{
    editor.run("CreeRequeteSimple(\"Brouillon\", \"Client.Nom\", \"Nom\")");
    editor.run("AjouteRubriqueResultat(0, \"Mel\", \"Client.Courriel\")");
    endBy(SIGTERM);
    editor.messages.clear();
    editor.answers = {gui::Answer::Yes};
    start();
    for (const Text& message : editor.messages)
        EXPECT_THAT(os::toUtf8(message), Not(HasSubstr("perdu")));
    EXPECT_THAT(tabs(), Contains("Brouillon *"));
    EXPECT_THAT(shownCode(), HasSubstr("Mel"));
}

// An end that comes while the question is asked is no answer: the work is offered again at the next start.
TEST_F(Ending, AnEndWhileTheWorkIsOfferedKeepsIt)
{
    const Text setAside = os::joinPath(os::directoryOf(editor.queryPath(u"ClientsDuPays")), u".recuperation");
    editor.run("CreeRequeteSimple(\"Brouillon\", \"Client.Nom\", \"Nom\")");
    editor.run("AjouteRubriqueResultat(0, \"Mel\", \"Client.Courriel\")");
    endBy(SIGTERM);
    ASSERT_EQ(os::listDirectory(setAside).size(), 1u);

    bool ended = false;
    bool asked = false;
    {
        const host::EndSignals watch([&](int) { window->endUnattended([&] { ended = true; }); });
        const gui::MessageBoxReplacement question(
            [&](const gui::Message& message)
            {
                if (message.text.find(u"Reprendre ce travail") == Text::npos)
                    return message.escapeAnswer();
                asked = true;
                QDialog box(window.get());
                QTimer::singleShot(0, [] { ::raise(SIGTERM); });
                return box.exec() == QDialog::Accepted ? gui::Answer::Yes : message.escapeAnswer();
            });
        window = std::make_unique<host::MainWindow>(editor, editor.module());
        window->attend();
        window->restoreDocuments();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }));
    }
    docview::Application::instance().deleteClosed();
    window.reset();
    EXPECT_TRUE(asked);
    EXPECT_EQ(os::listDirectory(setAside).size(), 1u);

    editor.answers = {gui::Answer::Yes};
    start();
    EXPECT_THAT(tabs(), Contains("Brouillon *"));
    EXPECT_THAT(shownCode(), HasSubstr("Mel"));
}

// Work put aside that cannot be read any more is said to be lost when it is taken up; declined, it goes.
TEST_F(Ending, WorkPutAsideThatCannotBeTakenUpIsSaid)
{
    const Text setAside = os::joinPath(os::directoryOf(editor.queryPath(u"ClientsDuPays")), u".recuperation");
    ASSERT_FALSE(os::createDirectories(setAside));
    test::writeFile(os::toUtf8(os::joinPath(setAside, u"Abimee.0badf00d.tqr")), "ORV\0 not a query any more");

    editor.messages.clear();
    editor.answers = {gui::Answer::Yes};
    start();
    ASSERT_FALSE(editor.messages.empty());
    EXPECT_THAT(os::toUtf8(editor.messages.back()), AllOf(HasSubstr("Abimee"), HasSubstr("n'a pas pu être repris")));
    EXPECT_EQ(os::listDirectory(setAside).size(), 1u);

    editor.answers = {gui::Answer::No};
    start();
    EXPECT_TRUE(os::listDirectory(setAside).empty());
}

}  // namespace
