#include "commandes/requete.h"
#include "host/app/window/command_ids.h"
#include "main_window_fixture.h"

#include <QAbstractTextDocumentLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>

namespace
{

class Help : public OnTheSample
{
protected:
    // The heading that the help window shows at its top, with its cursor on it; empty when none is shown.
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
            EXPECT_LT(heading.top(), guide->viewport()->height() / 4)
                << "the part does not start at the top: " << heading.top();
            return block.text().toStdString();
        }
        return {};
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
    EXPECT_EQ(shownHeading(), "La fenêtre principale");
    closeHelp();

    bool sorted = false;
    user.expect("ReqSelectTrisEx",
                [&](test::Window& sorts)
                {
                    sorted = true;
                    ASSERT_FALSE(QApplication::focusWidget() == nullptr);
                    sorts.press("F1");
                    EXPECT_EQ(shownHeading(), "Tris, limites et options");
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
            EXPECT_EQ(shownHeading(), "Impression");
            test::Window(dialog).press("Escape");
        });
    press("Ctrl+P");
}

// The help window opens beside the main window when the screen has room for it, and otherwise at the screen's edge
// below the menus: it never hides them, whatever window asked for it.
TEST_F(Help, TheHelpWindowLeavesTheMenusInSight)
{
    openFromList("ClientsDuPays");
    const QRect screen = window->screen()->availableGeometry();
    const auto helpWindow = []() -> QWidget*
    {
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (shown->objectName() == "help" && shown->isVisible())
                return shown;
        return nullptr;
    };
    const auto expectClearOfTheMenus = [&](const char* where)
    {
        QWidget* help = helpWindow();
        ASSERT_TRUE(help) << where;
        const QRect menus(window->menuBar()->mapToGlobal(QPoint(0, 0)), window->menuBar()->size());
        EXPECT_FALSE(help->frameGeometry().intersects(menus)) << where;
        EXPECT_TRUE(screen.contains(help->frameGeometry())) << where;
    };

    for (const QRect& main : {screen, QRect(screen.topLeft(), QSize(screen.width() / 3, screen.height()))})
    {
        window->setGeometry(main);
        settle();
        press("F1");
        expectClearOfTheMenus("main window");
        closeHelp();

        user.expect("ReqSelectTrisEx",
                    [&](test::Window& sorts)
                    {
                        sorts.press("F1");
                        expectClearOfTheMenus("sorts");
                        sorts.click("ANNULER");
                    });
        editor.command(eCommandeRequete::Tris);
        settle();
    }
}

// Escape closes the help window when it is in front, and only then: the window that it explains stays open, and an
// Escape pressed there still closes that window, not the help.
TEST_F(Help, EscapeClosesTheHelpWindowInFrontOnly)
{
    openFromList("ClientsDuPays");
    bool sorted = false;
    user.expect("ReqSelectTrisEx",
                [&](test::Window& sorts)
                {
                    sorts.press("F1");
                    ASSERT_EQ(QApplication::activeWindow()->objectName(), "help");
                    test::Window(*QApplication::activeWindow()).press("Escape");
                    settle();
                    EXPECT_EQ(shownHeading(), "");
                    EXPECT_TRUE(sorts.widget().isVisible());

                    sorts.press("F1");
                    ASSERT_EQ(shownHeading(), "Tris, limites et options");
                    sorts.press("Escape");
                    sorted = true;
                });
    editor.command(eCommandeRequete::Tris);
    settle();
    EXPECT_TRUE(sorted);
    EXPECT_EQ(shownHeading(), "");
}

// The Aide menu opens the guide, the keys, the parameters' syntax and the scripts.
TEST_F(Help, TheAideMenuOpensEachOfItsParts)
{
    const std::pair<docview::CommandId, const char*> entries[] = {
        {host::commands::HelpGuide, "Guide de l'utilisateur"},
        {host::commands::HelpKeys, "Raccourcis clavier"},
        {host::commands::HelpParameters, "Paramètres"},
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

// A click on a link of the guide's contents turns to its part, accented anchors included.
TEST_F(Help, ALinkOfTheGuideTurnsToItsPart)
{
    editor.command(host::commands::HelpGuide);
    settle();
    QTextBrowser* guide = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "help")
            guide = window->findChild<QTextBrowser*>("guide");
    ASSERT_TRUE(guide);

    for (const char* heading : {"Synchronisation avec la base", "Paramètres"})
    {
        guide->verticalScrollBar()->setValue(0);
        settle();
        const QTextCursor link = guide->document()->find(QString::fromUtf8(heading));
        ASSERT_FALSE(link.isNull()) << heading;
        ASSERT_FALSE(link.charFormat().anchorHref().isEmpty()) << heading << " is not a link";
        QTextCursor middle(guide->document());
        middle.setPosition((link.selectionStart() + link.selectionEnd()) / 2);
        QTest::mouseClick(guide->viewport(), Qt::LeftButton, {}, guide->cursorRect(middle).center());
        settle();
        EXPECT_EQ(shownHeading(), heading);
    }
    closeHelp();
}

// The help window in front, the user asks for another part: the same window turns to it. It used to take itself for
// the window that asked, and be its own parent once deleted.
TEST_F(Help, AnotherPartAskedWhileTheHelpWindowIsInFrontOpensInIt)
{
    editor.command(host::commands::HelpGuide);
    settle();
    ASSERT_EQ(shownHeading(), "Guide de l'utilisateur");
    ASSERT_EQ(QApplication::activeWindow()->objectName(), "help");

    editor.command(host::commands::HelpScripts);
    settle();
    EXPECT_EQ(shownHeading(), "Scripts");
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        shown += window->objectName() == "help" && window->isVisible();
    EXPECT_EQ(shown, 1);
    closeHelp();
}

}  // namespace
