#include "commandes/requete.h"
#include "host/app/window/command_ids.h"
#include "main_window_fixture.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextBrowser>

namespace
{

class Help : public InTheWindow
{
protected:
    Help()
    {
        editor.run(test::readFile(test::sourcePath("examples/1_selections.tqs")));
        docview::Application::instance().saveAndCloseAll();
        start();
    }

    // The heading that the help window shows, with its cursor on it; empty when none is shown.
    static std::string shownHeading()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
        {
            auto* guide = window->objectName() == "help" && window->isVisible()
                              ? window->findChild<QTextBrowser*>("guide")
                              : nullptr;
            if (!guide)
                continue;
            const QTextBlock block = guide->textCursor().block();
            const QRect heading = guide->cursorRect();
            EXPECT_TRUE(guide->viewport()->rect().contains(heading))
                << "the heading is out of sight: " << heading.top();
            return block.text().toStdString();
        }
        return {};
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
                               gestures(*dialog);
                           });
    }

    static void closeHelp()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "help")
                window->close();
        settle();
    }
};

// F1 opens the guide at the part about the window in front: the main window, a window of the editor with the focus on
// one of its controls, and one of the host's own.
TEST_F(Help, F1ShowsThePartOfTheGuideAboutTheWindowInFront)
{
    openFromList("ClientsDuPays");
    press("F1");
    EXPECT_EQ(shownHeading(), "The window");
    closeHelp();

    bool sorted = false;
    user.expect("ReqSelectTrisEx",
                [&](test::Window& sorts)
                {
                    sorted = true;
                    ASSERT_FALSE(QApplication::focusWidget() == nullptr);
                    sorts.press("F1");
                    EXPECT_EQ(shownHeading(), "Sorts, limits and options");
                    sorts.click("ANNULER");
                });
    editor.command(eCommandeRequete::Tris);
    settle();
    EXPECT_TRUE(sorted);
    EXPECT_EQ(shownHeading(), "") << "the help window goes with the window that it explains";

    whenModal(
        [](QWidget& dialog)
        {
            EXPECT_EQ(dialog.objectName(), "print");
            test::Window(dialog).press("F1");
            EXPECT_EQ(shownHeading(), "Printing");
            test::Window(dialog).press("Escape");
        });
    press("Ctrl+P");
}

// The Aide menu opens the guide, the keys, the parameters' syntax and the scripts.
TEST_F(Help, TheAideMenuOpensEachOfItsParts)
{
    const std::pair<docview::CommandId, const char*> entries[] = {
        {host::commands::HelpGuide, "User guide"},
        {host::commands::HelpKeys, "Keys"},
        {host::commands::HelpParameters, "Parameters"},
        {host::commands::HelpScripts, "Scripts"},
    };
    for (const auto& [command, heading] : entries)
    {
        editor.command(command);
        settle();
        EXPECT_EQ(shownHeading(), heading);
        closeHelp();
    }
}

}  // namespace
