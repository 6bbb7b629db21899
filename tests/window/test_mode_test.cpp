#include "commands/requete/requete_entiere.h"
#include "editor/document/commandes_requete.h"
#include "main_window_fixture.h"

#include <csignal>
#include <fstream>

namespace
{

class TestMode : public InTheWindow
{
protected:
    TestMode() { start(); }

    // Zombies included.
    static std::vector<int> programs()
    {
        std::ifstream list("/proc/thread-self/children");
        return {std::istream_iterator<int>(list), {}};
    }
};

// The test program's window takes the keys from the main window. Closing it leaves no window active, and the
// shortcuts of the main window would be lost.
TEST_F(TestMode, TheKeysComeBackToTheMainWindowOnceTheResultWindowCloses)
{
    editor.run("CreeRequeteSimple(\"Essai\", \"Client.Nom\", \"Nom\")");
    document().nExecute<CFoncChangeModeRequete>(u"SELECT Nom FROM Client");
    editor.run("SauveRequete()");
    settle();

    QWidget results;  // where the test program shows its rows
    document().clGetCommandes().clGetTest().Teste();
    ASSERT_EQ(programs().size(), 1);
    results.show();
    results.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&results));

    document().SetModifiedFlag(true);
    kill(programs().front(), SIGKILL);
    results.close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
    QTest::keySequence(window->windowHandle(), QKeySequence("Ctrl+S"));
    settle();
    EXPECT_FALSE(document().IsModified());
}

// F9 goes to a shortcut and never arrives as a key press: the keys typed right after it are still typed on, and must
// not answer the question that it opens before the data changes.
TEST_F(TestMode, KeysTypedOnAfterF9DoNotAnswerTheQuestionBeforeAChange)
{
    editor.run("CreeRequeteModification(\"Change\", \"Client\")\nSauveRequete()");
    settle();
    for (const std::vector<std::pair<Qt::Key, QString>>& typedOn :
         {std::vector<std::pair<Qt::Key, QString>>{{Qt::Key_Tab, {}}, {Qt::Key_Space, " "}},
          {{Qt::Key_Space, " "}},
          {{Qt::Key_Return, "\r"}}})
    {
        SCOPED_TRACE(typedOn.front().first);
        Typist typist;
        bool wasStillAsking = false;
        user.expect("Message3Boutons",
                    [&](test::Window& question)
                    {
                        const std::string focused = question.hasFocus("BTN_BOUTON1") ? "BTN_BOUTON1" : "BTN_BOUTON2";
                        for (const auto& [key, text] : typedOn)
                            typist.key(key, text);
                        wasStillAsking = question.isOpen() && question.hasFocus(focused);
                        typist.key(Qt::Key_Escape, {}, true);
                    });
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        typist.key(Qt::Key_F9);
        EXPECT_TRUE(wasStillAsking);
        EXPECT_TRUE(programs().empty());
        EXPECT_TRUE(user.takeEngineErrors().empty());
    }
}

}  // namespace
