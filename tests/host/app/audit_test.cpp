#include "host/app/window/audit_dialog.h"
#include "host/project/module.h"
#include "program.h"
#include "support/common/files.h"
#include "support/qt/window_driver.h"

#include <QLabel>
#include <QPushButton>

namespace
{

// The sample project with one query that a key would speed up, open in the real module.
class Audit : public test::Program
{
protected:
    void SetUp() override
    {
        succeed(R"x(CreeRequeteSimple("Lyonnais", "Client.Nom", "Nom")
                    AjouteCondition(0, 1, 0, "Client.Ville", 0, 0, "Lyon")
                    SauveRequete())x");
        ASSERT_TRUE(application.projects().open(os::fromUtf8(databasePath())).done);
    }

    host::Application application{{}};
    host::Module module{application};
};

TEST_F(Audit, ReportsAgainOnceTheKeysAreWritten)
{
    host::AuditDialog dialog(module.editor(), *application.projects().current(), nullptr);
    dialog.show();
    test::Window(dialog).screenshot("Audit");
    const auto* report = dialog.findChild<QLabel*>("report");
    auto* details = dialog.findChild<QPushButton*>("details");
    EXPECT_THAT(report->text().toStdString(), testing::HasSubstr("optimisée"));

    test::WindowDriver user;
    user.expect("OptimRequeteAudit",
                [&](test::Window& window)
                {
                    user.expect("OptimModifAnalyse", [](test::Window& keys) { keys.click("OK"); });
                    window.click("BTN_MODIFANALYSE");
                });
    details->click();
    EXPECT_EQ(report->text().toStdString(), "Rien à signaler.");
    EXPECT_FALSE(details->isEnabled());
}

// Queries that could not be read are not queries that no key would help: the report says so and why, and so do the
// details. Whether the query no longer fits the database or the database cannot be read at all.
TEST_F(Audit, SaysWhenNoQueryCouldBeStudied)
{
    const std::function<void()> damages[] = {
        [&] { sqlite("ALTER TABLE Client RENAME COLUMN Ville TO Commune"); },
        [&] { test::writeFile(databasePath(), "pas une base"); },
    };
    for (const std::function<void()>& damage : damages)
    {
        damage();
        host::AuditDialog dialog(module.editor(), *application.projects().current(), nullptr);
        dialog.show();
        const auto* report = dialog.findChild<QLabel*>("report");
        auto* details = dialog.findChild<QPushButton*>("details");
        EXPECT_THAT(report->text().toStdString(),
                    testing::HasSubstr("Aucune requête n'a pu être étudiée : la base de données ou leur code SQL n'a "
                                       "pas pu être lu."));
        ASSERT_TRUE(details->isEnabled());

        test::WindowDriver user;
        user.expect("OptimRequeteAudit",
                    [&](test::Window& window)
                    {
                        window.screenshot("OptimRequeteAudit_nonetudiees");
                        EXPECT_TRUE(window.isVisible("LIB_NONETUDIEES"));
                        EXPECT_FALSE(window.isVisible("LIB_AUCUNEPROPOSITION"));
                        EXPECT_FALSE(window.isVisible("TABLE_MODIFCLE_SCORE"));
                        window.press("Escape");
                    });
        details->click();
    }
}

}  // namespace
