/*
 * A saved query reads one column of a table, and the tests rename that column and then the table
 * directly in SQLite. They drive the modal window that offers to carry such changes into the
 * query, accepting or putting it off. What reached the query is judged by loading it again by name
 * and looking at the SQL it generates, not by what the window shows.
 */
#include "host/app/window/command_ids.h"
#include "main_window_fixture.h"
#include "model/chargement.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace
{

using testing::HasSubstr;
using testing::Not;

class FollowingTheSchema : public InTheWindow
{
protected:
    FollowingTheSchema()
    {
        editor.run(R"(CreeRequeteSimple("Pays", "Client.Pays", "Pays")
                      SauveRequete()
                      FermeRequete())");
    }

    // Plays the user of the synchronisation window, once it shows; false when it never did.
    bool whenAsked(const std::function<void()>& gesture, const std::function<void(test::Window&)>& user)
    {
        // The timer has to run before the gesture, since the gesture can block in the window's own
        // event loop, and the timer's ticks are then what reaches the dialog. The result is read
        // once the gesture returns.
        bool asked = false;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout,
                         [&]
                         {
                             auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                             if (!dialog || dialog->objectName() != "Synchronisation")
                                 return;
                             // Stopped before the user acts: clicks can process events, and
                             // another tick would play the same user twice.
                             watcher.stop();
                             asked = true;
                             test::Window window(*dialog);
                             user(window);
                         });
        watcher.start(1);
        gesture();
        return asked;
    }

    std::string savedSql() { return os::toUtf8(pclChargeRequete(nullptr, u"Pays")->GenereSQL()); }
};

TEST_F(FollowingTheSchema, TheWindowOffersTheChangesFoundAtOpeningAndOnRequest)
{
    editor.sqlite("ALTER TABLE Client RENAME Pays TO Nation");
    ASSERT_TRUE(editor.projects().ouvreProjet(editor.project().chemin()));
    EXPECT_TRUE(whenAsked([&] { start(); },
                          [](test::Window& dialog)
                          {
                              dialog.screenshot("schema_at_opening");
                              EXPECT_THAT(dialog.entries("ARBRE"), testing::Contains(HasSubstr("Nation")));
                              dialog.click("OK");
                          }));
    // The source column follows the rename while the title Pays stays.
    EXPECT_THAT(savedSql(), HasSubstr("Client.Nation AS Pays"));

    // Put off, the change is offered again at the next request, and nothing is written meanwhile.
    editor.sqlite("ALTER TABLE Client RENAME TO Acheteur");
    const auto refresh = [&] { editor.command(host::commands::FollowSchema); };
    EXPECT_TRUE(whenAsked(refresh, [](test::Window& dialog) { dialog.click("ANNULER"); }));
    EXPECT_THAT(savedSql(), Not(HasSubstr("Acheteur")));
    EXPECT_TRUE(whenAsked(refresh, [](test::Window& dialog) { dialog.click("OK"); }));
    EXPECT_THAT(savedSql(), HasSubstr("Acheteur.Nation AS Pays"));
    // The change accepted just above is no longer offered.
    EXPECT_FALSE(whenAsked(refresh, [](test::Window&) {}));
}

}  // namespace
