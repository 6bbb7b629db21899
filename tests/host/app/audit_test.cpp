#include "host/app/window/audit_dialog.h"
#include "host/project/module.h"
#include "program.h"
#include "support/qt/window_driver.h"

#include <QLabel>
#include <QPushButton>

namespace
{

using Audit = test::Program;

TEST_F(Audit, ReportsAgainOnceTheKeysAreWritten)
{
    succeed(R"x(CreeRequeteSimple("Lyonnais", "Client.Nom", "Nom")
                AjouteCondition(0, 1, 0, "Client.Ville", 0, 0, "Lyon")
                SauveRequete())x");
    host::Application application({});
    host::Module module(application);
    ASSERT_TRUE(application.projects().open(os::fromUtf8(databasePath())).done);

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

}  // namespace
