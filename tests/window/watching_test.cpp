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
        // The script's queries are saved and closed before the window starts, so that another
        // program can be the first to open one.
        editor.run(test::readFile(test::sourcePath("examples/1_selections.tqs")));
        docview::Application::instance().saveAndCloseAll();
        start();
    }

    bool writable() { return !document().bEtatLectureSeule(); }
};

TEST_F(Watching, AViewedQueryFollowsTheSavesAndTheRightsOfItsFile)
{
    // The holder works on the same database and opens the query first, which is why the open from
    // the list below gives a view and not an editable document.
    test::Conversation holder(editor.databasePath());
    ASSERT_TRUE(holder.say("OuvreRequete(\"ClientsDuPays\")\n").ok);
    openFromList("ClientsDuPays");
    ASSERT_THAT(os::toUtf8(editor.messages.back()), HasSubstr("visualisation"));
    // Without this check, the wait for Mel further down could succeed on a column that was there
    // from the start.
    ASSERT_THAT(shownCode(), Not(HasSubstr("Mel")));

    ASSERT_TRUE(holder.say("AjouteRubriqueResultat(0, \"Mel\", \"Client.Courriel\")\nSauveRequete()\n").ok);
    // The wait lets events run while it polls, so the view can catch up; it fails after 20
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownCode().find("Mel") != std::string::npos; }, 20'000));

    // Freed by its holder, the file is writable again once its rights say so.
    holder.finish();
    const std::filesystem::path file = os::toUtf8(editor.queryPath(u"ClientsDuPays"));
    using std::filesystem::perms;
    // This replaces the whole set of rights, leaving read alone for everyone. The holder has gone
    // by then, so the rights are what still keeps the document read-only.
    std::filesystem::permissions(file, perms::owner_read | perms::group_read | perms::others_read);
    settle();
    EXPECT_FALSE(writable());
    // Adds the owner's write bit to the read bits set above.
    std::filesystem::permissions(file, perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_TRUE(QTest::qWaitFor([&] { return writable(); }, 20'000));
    EXPECT_THAT(shownCode(), HasSubstr("Mel"));
}

// However the holder lets the file go, the viewer takes it up for writing, and the holder's saves before that are
// followed without a word beyond the one said at the open. Work that the holder put aside is offered, not dropped.
enum class LettingGo
{
    Closes,
    IsKilled,
    IsKilledWithWorkAside,
};

class HolderLetsGo : public Watching, public testing::WithParamInterface<LettingGo>
{
protected:
    // Counts messages rather than looking for one, so that a result of 1 also proves that later
    // saves did not repeat the notice.
    std::ptrdiff_t said(const std::string& words)
    {
        return std::ranges::count_if(editor.messages, [&](const Text& message)
                                     { return os::toUtf8(message).find(words) != std::string::npos; });
    }
};

TEST_P(HolderLetsGo, AViewedQueryBecomesEditableOnceItsHolderLetsGo)
{
    test::Conversation holder(editor.databasePath());
    ASSERT_TRUE(holder.say("OuvreRequete(\"ClientsDuPays\")\n").ok);
    openFromList("ClientsDuPays");
    ASSERT_EQ(said("visualisation"), 1);

    // Two saves in a row: the second shows that the view goes on following after it has been
    // refreshed once.
    for (const std::string column : {"Mel", "Postal"})
    {
        const std::string item = column == "Mel" ? "Client.Courriel" : "Client.CodePostal";
        ASSERT_TRUE(holder.say("AjouteRubriqueResultat(0, \"" + column + "\", \"" + item + "\")\nSauveRequete()\n").ok);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownCode().find(column) != std::string::npos; }, 20'000));
    }
    EXPECT_EQ(said("visualisation"), 1);
    EXPECT_FALSE(writable());

    bool offered = false;
    switch (GetParam())
    {
    case LettingGo::Closes:
        holder.finish();
        break;
    case LettingGo::IsKilledWithWorkAside:
        // Inscrit is added without SauveRequete, unlike the columns before it, so its presence at
        // the end tells recovered work from saved work.
        ASSERT_TRUE(holder
                        .say("AjouteRubriqueResultat(0, \"Inscrit\", \"Client.DateInscription\")\n"
                             "Hote.Commande(33710)\n")
                        .ok);
        // Set up before the kill, because the offer comes up during the wait that follows it.
        whenModal(
            [&](QWidget& dialog)
            {
                offered = dialog.objectName() == "recovery";
                for (QAbstractButton* choice : dialog.findChildren<QAbstractButton*>())
                {
                    // The button is found by its shortcut, Alt+R, and the search ends at the first
                    // match.
                    if (choice->shortcut() == QKeySequence(Qt::ALT | Qt::Key_R))
                        return choice->click();
                }
            });
        // Work put aside matters once the holder dies without closing, so this case ends in the
        // same kill as the next.
        [[fallthrough]];
    case LettingGo::IsKilled:
        holder.kill();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return writable(); }, 20'000));
    EXPECT_EQ(said("visualisation"), 1);
    EXPECT_THAT(shownCode(), HasSubstr("Postal"));
    // One tab exactly: taking the query up for writing must not open it a second time. The prefix
    // match lets the title carry something after the name.
    EXPECT_THAT(tabs(), testing::ElementsAre(testing::StartsWith("ClientsDuPays")));
    const bool workAside = GetParam() == LettingGo::IsKilledWithWorkAside;
    EXPECT_EQ(offered, workAside);
    // Holds both ways: the column must be there when work was put aside, and absent in the two
    // other cases.
    EXPECT_EQ(shownCode().find("Inscrit") != std::string::npos, workAside);
}

// The user works on another query meanwhile: the one followed changes behind its tab, and leaves him where he is.
TEST_F(Watching, AFollowedQueryLeavesTheUserOnTheQueryHeWorksOn)
{
    test::Conversation holder(editor.databasePath());
    ASSERT_TRUE(holder.say("OuvreRequete(\"ClientsDuPays\")\n").ok);
    openFromList("ClientsDuPays");
    openFromList("VentesParPays");
    const auto shownTab = [this]
    { return child<QTabWidget>("documents").tabText(child<QTabWidget>("documents").currentIndex()).toStdString(); };
    ASSERT_EQ(shownTab(), "VentesParPays");

    ASSERT_TRUE(holder.say("AjouteRubriqueResultat(0, \"Mel\", \"Client.Courriel\")\nSauveRequete()\n").ok);
    holder.finish();
    // Waits until both titles are exactly the query names, in whichever order the tabs stand.
    EXPECT_TRUE(QTest::qWaitFor(
        [&]
        {
            return tabs() == test::Names{"ClientsDuPays", "VentesParPays"} ||
                   tabs() == test::Names{"VentesParPays", "ClientsDuPays"};
        },
        20'000))
        << testing::PrintToString(tabs());
    EXPECT_EQ(shownTab(), "VentesParPays");
    // The code shown is still that of VentesParPays, so the column added to the other query must
    // not appear in it.
    EXPECT_THAT(shownCode(), Not(HasSubstr("Mel")));
}

std::string nameOf(const testing::TestParamInfo<LettingGo>& info)
{
    // Indexed by the enumerator's value, so the names must keep the order of LettingGo: IsKilled
    // is 1 and gives the second name. With an enumerator added and no name for it, at() throws
    // instead of reading past the end.
    constexpr std::array names = {"Closes", "IsKilled", "IsKilledWithWorkAside"};
    return names.at(static_cast<std::size_t>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Watching, HolderLetsGo,
                         testing::Values(LettingGo::Closes, LettingGo::IsKilled, LettingGo::IsKilledWithWorkAside),
                         nameOf);

}  // namespace
