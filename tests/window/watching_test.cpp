// A query that another program holds is only viewed here: what that program saves, and who may write the file, are
// followed without the user asking.

#include "host/app/conversation.h"
#include "main_window_fixture.h"
#include "platform/os/path.h"

#include <filesystem>

namespace
{

using testing::HasSubstr;
using testing::Not;

class Watching : public InTheWindow
{
protected:
    Watching()
    {
        editor.run(test::readFile(test::sourcePath("examples/1_selections.tqs")));
        docview::Application::instance().saveAndCloseAll();
        start();
    }

    bool writable() { return !document().bEtatLectureSeule(); }
};

TEST_F(Watching, AViewedQueryFollowsTheSavesAndTheRightsOfItsFile)
{
    test::Conversation holder(editor.databasePath());
    ASSERT_TRUE(holder.say("OuvreRequete(\"ClientsDuPays\")\n").ok);
    openFromList("ClientsDuPays");
    ASSERT_THAT(os::toUtf8(editor.messages.back()), HasSubstr("visualisation"));
    ASSERT_THAT(shownCode(), Not(HasSubstr("Mel")));

    ASSERT_TRUE(holder.say("AjouteRubriqueResultat(0, \"Mel\", \"Client.Courriel\")\nSauveRequete()\n").ok);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownCode().find("Mel") != std::string::npos; }, 20'000));

    // Freed by its holder, the file is writable again once its rights say so.
    holder.finish();
    const std::filesystem::path file = os::toUtf8(editor.queryPath(u"ClientsDuPays"));
    using std::filesystem::perms;
    std::filesystem::permissions(file, perms::owner_read | perms::group_read | perms::others_read);
    settle();
    EXPECT_FALSE(writable());
    std::filesystem::permissions(file, perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_TRUE(QTest::qWaitFor([&] { return writable(); }, 20'000));
    EXPECT_THAT(shownCode(), HasSubstr("Mel"));
}

}  // namespace
