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

}  // namespace
