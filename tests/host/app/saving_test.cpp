// Saving a query from a script, as the save window would, and what another editor of the same project sees.

#include "conversation.h"
#include "platform/os/file.h"
#include "platform/os/path.h"

#include <QTest>

#include <filesystem>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

using test::Conversation;
using test::Program;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

const std::string createClients = "CreeRequeteSimple(\"Clients\", \"Client.Nom\", \"Nom\")\nSauveRequete()\n";
const std::string addTown = "AjouteRubriqueResultat(0, \"Ville\", \"Client.Ville\")\n";

class Saving : public Program
{
protected:
    std::vector<Text> queryFiles() const
    {
        std::vector<Text> files = os::listDirectory(os::fromUtf8(projectFile("")));
        std::erase_if(files, [](const Text& file) { return !file.ends_with(u".tqr"); });
        std::ranges::sort(files);
        return files;
    }

    std::string sqlOf(const std::string& query) const
    {
        return succeed("OuvreRequete(\"" + query + "\")\nHote.SQL()\n");
    }
};

// A saved query given another file becomes a new query there, named for that file; the former one stays as it was
// saved, under its own name and file.
TEST_F(Saving, AScriptsSaveToAnotherFileMakesANewQueryAndLeavesTheFormerOne)
{
    const auto replies = json(createClients + addTown + "SauveRequete(\"C2\")\nHote.SQL()\n");
    ASSERT_EQ(replies.size(), 5u);
    EXPECT_TRUE(replies[3].ok) << replies[3].text;

    EXPECT_THAT(queryFiles(), ElementsAre(u"C2.tqr", u"Clients.tqr"));
    EXPECT_THAT(test::readFile(projectFile("boutique.tqp")), Not(HasSubstr("Clients_")));
    EXPECT_THAT(sqlOf("Clients"), AllOf(HasSubstr("Client.Nom"), Not(HasSubstr("Ville"))));
    EXPECT_THAT(sqlOf("C2"), HasSubstr("Client.Ville"));
    // The script goes on with the new query, whose next save stays in its file.
    EXPECT_THAT(succeed("OuvreRequete(\"C2\")\nAjouteRubriqueResultat(0, \"Pays\", \"Client.Pays\")\nSauveRequete()\n"),
                Not(HasSubstr("Clients")));
    EXPECT_THAT(queryFiles(), ElementsAre(u"C2.tqr", u"Clients.tqr"));
    EXPECT_THAT(sqlOf("Clients"), Not(HasSubstr("Pays")));
}

// An editor that only views a query may save it elsewhere: that makes a query of its own, and the editor that holds
// the query keeps its name, its file and its next saves.
TEST_F(Saving, AViewersSaveElsewhereNeverTakesTheHoldersQuery)
{
    Conversation holder(databasePath());
    ASSERT_TRUE(holder.say(createClients).ok);
    {
        Conversation viewer(databasePath());
        EXPECT_THAT(viewer.say("OuvreRequete(\"Clients\")\n").messages, HasSubstr("visualisation"));
        const test::Reply copy = viewer.say("SauveRequete(\"A2\")\n");
        EXPECT_TRUE(copy.ok) << copy.text;
        // The holder's own file stays the holder's, whatever the viewer names.
        EXPECT_FALSE(viewer.say("SauveRequete(\"Clients\")\n").ok);
        viewer.finish();
    }
    const test::Reply saved = holder.say(addTown + "SauveRequete()\nHote.SQL()\n");
    EXPECT_TRUE(saved.ok);
    holder.finish();

    EXPECT_THAT(queryFiles(), ElementsAre(u"A2.tqr", u"Clients.tqr"));
    EXPECT_THAT(sqlOf("Clients"), HasSubstr("Client.Ville"));
    EXPECT_THAT(sqlOf("A2"), AllOf(HasSubstr("Client.Nom"), Not(HasSubstr("Ville"))));
    EXPECT_THAT(test::readFile(projectFile("boutique.tqp")), AllOf(Not(HasSubstr("Clients1")), Not(HasSubstr("A1"))));
}

// Once the holder has renamed the query, its former file is gone: the viewer's save says so, and makes no file.
TEST_F(Saving, AViewersSaveAfterTheHolderRenamedTheFileSaysItIsGone)
{
    Conversation holder(databasePath());
    ASSERT_TRUE(holder.say(createClients).ok);
    Conversation viewer(databasePath());
    EXPECT_THAT(viewer.say("OuvreRequete(\"Clients\")\n").messages, HasSubstr("visualisation"));
    ASSERT_TRUE(holder.say("RenommeRequete(\"Acheteurs\")\nSauveRequete()\n").ok);

    const test::Reply refused = viewer.say("SauveRequete()\n");
    EXPECT_FALSE(refused.ok);
    EXPECT_THAT(refused.text, HasSubstr(projectFile("Clients.tqr") + " n'existe plus"));
    viewer.finish();
    holder.finish();
    EXPECT_THAT(queryFiles(), ElementsAre(u"Acheteurs.tqr"));
}

// What killed editors and saves left in the project's folder goes once another editor works there: the notice of a
// query that nobody holds, and a save's provisional copy that nobody writes. What a live editor or save holds, and a
// file that is not one of ours, stay.
TEST_F(Saving, LeftoversOfKilledEditorsGoAndThoseOfLiveOnesStay)
{
    succeed(createClients + "CreeRequeteSimple(\"Live\", \"Client.Ville\", \"Ville\")\nSauveRequete()\n");
    {
        Conversation killed(databasePath());
        ASSERT_TRUE(killed.say("OuvreRequete(\"Clients\")\n").ok);
        killed.kill();
    }
    const std::string staleNotice = projectFile("$Clients.tqr");
    ASSERT_TRUE(os::exists(os::fromUtf8(staleNotice)));
    const std::string abandonedCopy = projectFile(".~0123abcd-89abcdef.tmp");
    test::writeFile(abandonedCopy, "the start of a query");
    const std::string othersFile = projectFile("$notes.txt");
    test::writeFile(othersFile, "not ours");
    os::File liveCopy;
    ASSERT_FALSE(liveCopy.openBeside(os::fromUtf8(projectFile("Live.tqr")), os::Access::Read));

    Conversation live(databasePath());
    ASSERT_TRUE(live.say("OuvreRequete(\"Live\")\n").ok);
    EXPECT_FALSE(os::exists(os::fromUtf8(staleNotice)));
    EXPECT_FALSE(os::exists(os::fromUtf8(abandonedCopy)));
    EXPECT_TRUE(os::exists(liveCopy.path()));
    EXPECT_TRUE(os::exists(os::fromUtf8(othersFile)));

    // A second editor leaves the first one's notice: it still tells who holds the query.
    Conversation second(databasePath());
    ASSERT_TRUE(second.say("OuvreRequete(\"Clients\")\n").ok);
    EXPECT_TRUE(os::exists(os::fromUtf8(projectFile("$Live.tqr"))));
    EXPECT_THAT(second.say("OuvreRequete(\"Live\")\n").messages,
                AllOf(HasSubstr("bloqué par '"), Not(HasSubstr("un autre programme"))));
}

// A query's file copied by hand, as in a file manager, is a query of its own under the copy's name: it may be changed
// and saved, and neither the original nor the project is told of a rename.
TEST_F(Saving, AQueryFileCopiedByHandIsAQueryOfItsOwn)
{
    succeed(createClients);
    std::filesystem::copy_file(projectFile("Clients.tqr"), projectFile("Copie.tqr"));
    const auto replies =
        json("OuvreRequete(\"Copie\")\nHote.Active(\"Copie\")\nAjouteRubriqueTri(\"Nom\", 0)\nSauveRequete()\n");
    ASSERT_EQ(replies.size(), 4u);
    for (const test::Reply& reply : replies)
        EXPECT_TRUE(reply.ok) << reply.line << ": " << reply.text;
    EXPECT_EQ(json("OuvreRequete(\"Copie\")\n").at(0).messages, "") << "said once, at the first open";
    EXPECT_THAT(sqlOf("Copie"), HasSubstr("ORDER BY"));
    EXPECT_THAT(sqlOf("Clients"), Not(HasSubstr("ORDER BY")));
    EXPECT_THAT(test::readFile(projectFile("boutique.tqp")),
                AllOf(Not(HasSubstr("Copie1")), Not(HasSubstr("Clients1"))));
}

// A query that another program holds is only viewed: a script's change to it is refused at once, and says why.
TEST_F(Saving, AViewedQueryRefusesAScriptsChangeWithItsReason)
{
    Conversation holder(databasePath());
    ASSERT_TRUE(holder.say(createClients).ok);
    const auto replies = json("OuvreRequete(\"Clients\")\n" + addTown + "Hote.SQL()\n");
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_FALSE(replies[1].ok);
    EXPECT_THAT(replies[1].text, AllOf(HasSubstr("bloqué par"), HasSubstr("visualisation")));
    EXPECT_THAT(replies[2].text, Not(HasSubstr("Ville")));
}

// The holder's work that is put aside is not saved yet: another editor sees the query as it was last saved.
TEST_F(Saving, AViewerSeesTheLastSaveRatherThanTheHoldersRecoveredWork)
{
    Conversation holder(databasePath());
    ASSERT_TRUE(holder.say(createClients + addTown + "Hote.Commande(33710)\n").ok);
    const auto viewed = json("OuvreRequete(\"Clients\")\nHote.SQL()\n");
    ASSERT_EQ(viewed.size(), 2u);
    EXPECT_THAT(viewed[0].messages, HasSubstr("visualisation"));
    EXPECT_THAT(viewed[1].text, AllOf(HasSubstr("Client.Nom"), Not(HasSubstr("Ville"))));
    holder.kill();

    // The holder's work is still there for the next open that may write.
    const auto reopened = json("OuvreRequete(\"Clients\")\nHote.SQL()\n");
    EXPECT_THAT(reopened.at(0).messages, HasSubstr("n'a pas été fermée normalement"));
    EXPECT_THAT(reopened.at(1).text, HasSubstr("Ville"));
}

// A lock that another program sets on the query's file, beyond its content where the editors tell one another that
// they hold it, or over the whole file.
class PlantedLock
{
public:
    PlantedLock(const std::string& path, short type, off_t start, off_t length)
        : m_descriptor(::open(path.c_str(), type == F_RDLCK ? O_RDONLY : O_RDWR))
    {
        struct flock range = {.l_type = type, .l_whence = SEEK_SET, .l_start = start, .l_len = length};
        m_isSet = fcntl(m_descriptor, F_OFD_SETLK, &range) == 0;
    }
    ~PlantedLock() { ::close(m_descriptor); }
    bool isSet() const { return m_isSet; }

private:
    int m_descriptor;
    bool m_isSet = false;
};

// Whoever may only read a query's file can set read locks in it, but they keep its editors out of nothing: the first
// editor may change and save it, and a second one still views it, told who holds it.
TEST_F(Saving, AReadLockOfAnotherProgramKeepsNoEditorOut)
{
    succeed(createClients);
    constexpr off_t farEnd = std::numeric_limits<off_t>::max();
    for (const auto& [start, length] : std::vector<std::pair<off_t, off_t>>{
             {farEnd - 16, 1}, {farEnd - 15, 1}, {farEnd - 14, 1}, {farEnd - 13, 1}, {farEnd - 16, 4}, {0, 0}})
    {
        const PlantedLock planted(projectFile("Clients.tqr"), F_RDLCK, start, length);
        ASSERT_TRUE(planted.isSet());
        Conversation holder(databasePath());
        const test::Reply opened = holder.say("OuvreRequete(\"Clients\")\n");
        EXPECT_TRUE(opened.ok) << start << ": " << opened.text;
        EXPECT_THAT(opened.messages, Not(HasSubstr("visualisation"))) << start;
        const test::Reply saved = holder.say("AjouteRubriqueTri(\"Nom\", 0)\nSauveRequete()\n");
        EXPECT_TRUE(saved.ok) << start << ": " << saved.text;

        const auto viewed = json("OuvreRequete(\"Clients\")\n");
        EXPECT_THAT(viewed.at(0).messages, AllOf(HasSubstr("bloqué par '"), Not(HasSubstr("bloqué par ''")))) << start;
        holder.finish();
        EXPECT_THAT(sqlOf("Clients"), HasSubstr("ORDER BY")) << start;
        succeed("OuvreRequete(\"Clients\")\nSupprimeRubriqueTri(\"Nom\")\nSauveRequete()\n");
    }
    EXPECT_THAT(queryFiles(), ElementsAre(u"Clients.tqr"));
    EXPECT_TRUE(std::ranges::none_of(os::listDirectory(os::fromUtf8(projectFile(""))),
                                     [](const Text& name) { return name.ends_with(u".lock"); }));
}

// A program that is no editor of queries, and has the file open for writing under a lock, holds it: the editor only
// views it, and says who holds it as plainly as it can, at the open and at a refused save.
TEST_F(Saving, AWriteLockOfAnotherProgramIsSaidPlainly)
{
    succeed(createClients);
    const PlantedLock planted(projectFile("Clients.tqr"), F_WRLCK, 0, 0);
    ASSERT_TRUE(planted.isSet());
    const auto replies = json("OuvreRequete(\"Clients\")\nSauveRequete()\n");
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_THAT(replies[0].messages, AllOf(HasSubstr("visualisation"), HasSubstr("un autre programme")));
    EXPECT_FALSE(replies[1].ok);
    EXPECT_THAT(replies[1].text, HasSubstr("un autre programme"));
}

// DEL and the C1 controls are cleaned out of a name like the other control characters: the query can be saved.
TEST_F(Saving, ANameWithAnyControlCharacterIsCleanedAndSaved)
{
    const auto replies = json("CreeRequeteSimple(\"a\\u007fb\", \"Client.Nom\", \"Nom\")\nSauveRequete()\n"
                              "CreeRequeteSimple(\"c\\u0085d\\u009f\", \"Client.Nom\", \"Nom\")\nSauveRequete()\n");
    ASSERT_EQ(replies.size(), 4u);
    for (const test::Reply& reply : replies)
        EXPECT_TRUE(reply.ok) << reply.line << ": " << reply.text;
    EXPECT_THAT(queryFiles(), ElementsAre(u"a_b.tqr", u"c_d.tqr"));
    EXPECT_THAT(sqlOf("a_b"), HasSubstr("Client.Nom"));
}

// A name typed with its accents apart from their letters is the same name as one typed with composed letters.
TEST_F(Saving, NamesThatDifferOnlyInHowTheirAccentsAreWrittenAreOneName)
{
    const auto replies = json("CreeRequeteSimple(\"\u00C9t\u00E9\", \"Client.Nom\", \"Nom\")\nSauveRequete()\n"
                              "CreeRequeteSimple(\"E\u0301te\u0301\", \"Client.Ville\", \"Ville\")\nSauveRequete()\n");
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_FALSE(replies[2].ok);
    EXPECT_THAT(replies[2].text, HasSubstr("existe déjà"));
    EXPECT_EQ(queryFiles().size(), 1u);
    EXPECT_THAT(test::readFile(projectFile("boutique.tqp")), Not(HasSubstr("E\xCC\x81")));
    EXPECT_THAT(sqlOf("\u00C9t\u00E9"), HasSubstr("Client.Nom"));
}

// What cannot be seen in a name, and a space of another kind, make no second name that looks like the first: neither
// a new query nor a renamed one takes it.
TEST_F(Saving, NamesThatLookTheSameAreOneName)
{
    std::string script;
    for (const std::string name : {"ab", "a b", "C"})
        script += "CreeRequeteSimple(\"" + name + "\", \"Client.Nom\", \"Nom\")\nSauveRequete()\n";
    const std::vector<std::string> lookAlikes = {
        "a\\ufeffb", "a\\u00adb", "a\\u034fb", "a\\u061cb",        "a\\u180eb", "a\\ufe0fb", "a\\u200bb", "a\\u2060b",
        "a\\u202eb", "ab\\u200d", "\\u00adab", "a\\udb40\\udd01b", "a\\u00a0b", "a\\u202fb", "a\\u2800b",
    };
    for (const std::string& name : lookAlikes)
        script += "CreeRequeteSimple(\"" + name +
                  "\", \"Client.Ville\", \"Ville\")\nSauveRequete()\n"
                  "OuvreRequete(\"C\")\nRenommeRequete(\"" +
                  name + "\")\n";
    const auto replies = json(script);
    ASSERT_EQ(replies.size(), 6 + 4 * lookAlikes.size());
    for (std::size_t index = 0; index < lookAlikes.size(); ++index)
    {
        const test::Reply& created = replies[6 + 4 * index];
        EXPECT_FALSE(created.ok) << lookAlikes[index];
        EXPECT_THAT(created.text, HasSubstr("existe déjà")) << lookAlikes[index];
        const test::Reply& renamed = replies[6 + 4 * index + 3];
        EXPECT_FALSE(renamed.ok) << lookAlikes[index];
        EXPECT_THAT(renamed.text, HasSubstr("déjà celui")) << lookAlikes[index];
    }
    EXPECT_THAT(queryFiles(), ElementsAre(u"C.tqr", u"a b.tqr", u"ab.tqr"));
    EXPECT_THAT(sqlOf("ab"), Not(HasSubstr("Ville")));
    EXPECT_THAT(sqlOf("C"), HasSubstr("Client.Nom"));
}

// A folder is no file to save into: nothing is written beside it or inside it, and the script is told why.
TEST_F(Saving, ASaveToAFolderIsRefused)
{
    succeed(createClients);
    std::filesystem::create_directory(projectFile("D"));
    const std::string projectFolder = projectFile("");
    const bool rootHeldOne = os::exists(u"/.tqr");
    std::string script = "OuvreRequete(\"Clients\")\n" + addTown;
    for (const std::string& target : std::vector<std::string>{"/", "D", ".", "..", "D/", "sous\\\\", projectFolder})
        script += "SauveRequete(\"" + target + "\")\n";
    const auto replies = json(script);
    ASSERT_EQ(replies.size(), 9u);
    for (std::size_t index = 2; index < replies.size(); ++index)
    {
        EXPECT_FALSE(replies[index].ok) << index;
        EXPECT_THAT(replies[index].text, HasSubstr("désigne un dossier")) << index;
    }
    EXPECT_THAT(queryFiles(), ElementsAre(u"Clients.tqr"));
    EXPECT_TRUE(os::listDirectory(os::fromUtf8(projectFile("D"))).empty());
    EXPECT_EQ(os::exists(u"/.tqr"), rootHeldOne);
    EXPECT_FALSE(os::exists(os::fromUtf8(folder().file(".tqr"))));
}

// The file's own name is cleaned as the query's name is, so that the query bears the name of its file; a name that had
// to be cleaned is the answer. A spelling of an existing file's name is that file.
TEST_F(Saving, ASaveAsFileNameIsCleanedAsAQueryNameAndAnswersTheNameItTook)
{
    succeed(createClients);
    const struct
    {
        std::string given, file, answer;
    } cases[] = {
        {"\\u202etxt.exe", "txt.exe", "txt"},
        {"a\\u007f", "a.tqr", "a"},
        {"b\\u200bc", "bc.tqr", "bc"},
        {".cache", "_.cache", "_"},
        {"d .", "d.tqr", "d"},
        {"q\\\"t", "q_t.tqr", "q_t"},
        {"\\u00c9t\\u00e9", "\u00c9t\u00e9.tqr", ""},
    };
    std::string script;
    for (const auto& row : cases)
        script += "CreeRequeteSimple(\"N\", \"Client.Nom\", \"Nom\")\nSauveRequete(\"" + row.given + "\")\n";
    script += "CreeRequeteSimple(\"N\", \"Client.Ville\", \"Ville\")\nSauveRequete(\"E\\u0301te\\u0301\")\n";
    const auto replies = json(script);
    ASSERT_EQ(replies.size(), 2 * std::size(cases) + 2);

    std::vector<Text> expected = {u"Clients.tqr"};
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        const test::Reply& saved = replies[2 * index + 1];
        EXPECT_TRUE(saved.ok) << cases[index].given << ": " << saved.text;
        EXPECT_EQ(saved.text, cases[index].answer) << cases[index].given;
        expected.push_back(os::fromUtf8(cases[index].file));
        const std::string name = cases[index].answer.empty() ? "\u00c9t\u00e9" : cases[index].answer;
        EXPECT_TRUE(json("OuvreRequete(\"" + name + "\")\n").at(0).ok) << name;
    }
    EXPECT_FALSE(replies.back().ok);
    EXPECT_THAT(replies.back().text, HasSubstr("un autre élément du projet"));
    std::ranges::sort(expected);
    std::vector<Text> files = os::listDirectory(os::fromUtf8(projectFile("")));
    std::erase_if(files, [](const Text& file) { return file.starts_with(u"boutique.") || file == u"Sauvegarde"; });
    std::ranges::sort(files);
    EXPECT_EQ(files, expected);
    EXPECT_THAT(sqlOf("\u00c9t\u00e9"), Not(HasSubstr("Ville")));

    // The same when another program wrote the file's name with its accents apart.
    const std::string decomposed = projectFile("E\u0301te\u0301.tqr");
    std::filesystem::rename(projectFile("\u00c9t\u00e9.tqr"), decomposed);
    const auto again =
        json("CreeRequeteSimple(\"N\", \"Client.Ville\", \"Ville\")\nSauveRequete(\"\\u00c9t\\u00e9\")\n");
    EXPECT_FALSE(again.at(1).ok);
    EXPECT_THAT(again.at(1).text, HasSubstr("un autre élément du projet"));
    EXPECT_FALSE(os::exists(os::fromUtf8(projectFile("\u00c9t\u00e9.tqr"))));
}

// Where no file can be written, the save says why before it writes anything, and the query stays as it was saved.
TEST_F(Saving, ASaveWhereNoFileCanBeMadeSaysWhyAndWritesNothing)
{
    succeed(createClients);
    std::vector<Text> before = os::listDirectory(os::fromUtf8(projectFile("")));
    // Fewer characters than the disk allows in a name, but more bytes.
    std::string accented;
    for (int count = 0; count < 126; ++count)
        accented += "\\u00e9";
    const std::pair<std::string, std::string> cases[] = {
        {"absent/C2", "Le dossier de " + projectFile("absent/C2.tqr") + " est introuvable"},
        {std::string(252, 'n'), "trop long pour le disque"},
        {accented, "trop long pour le disque"},
    };
    std::string script = "OuvreRequete(\"Clients\")\n" + addTown;
    for (const auto& [target, reason] : cases)
        script += "SauveRequete(\"" + target + "\")\n";
    const auto replies = json(script);
    ASSERT_EQ(replies.size(), 2 + std::size(cases));
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        EXPECT_FALSE(replies[2 + index].ok) << index;
        EXPECT_THAT(replies[2 + index].text, HasSubstr(cases[index].second)) << index;
    }
    std::vector<Text> after = os::listDirectory(os::fromUtf8(projectFile("")));
    std::ranges::sort(before);
    std::ranges::sort(after);
    EXPECT_EQ(after, before);
    EXPECT_THAT(sqlOf("Clients"), Not(HasSubstr("Ville")));
}

}  // namespace

namespace
{

// A logout, a shutdown or a closed terminal end the window's program with a signal: it ends as a program should, at
// once and with no question, and keeps its settings to itself.
TEST_F(Saving, TheWindowEndsNormallyOnTheSignalsOfASessionsEnd)
{
    succeed(createClients);
    const std::string session = projectFile("boutique.env");
    for (const int signal : {SIGTERM, SIGHUP})
    {
        std::filesystem::remove(session);
        QProcess window;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(folder().file("config")));
        window.setProcessEnvironment(environment);
        window.start(QString::fromStdString(test::programPath("tqreq")),
                     {QString::fromStdString(databasePath()), "Clients"});
        // The window notes what it shows once its loop runs.
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(session); }, 60'000));
        ::kill(static_cast<pid_t>(window.processId()), signal);

        ASSERT_TRUE(window.waitForFinished(30'000)) << signal;
        EXPECT_EQ(window.exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(window.exitCode(), 0) << signal;
        EXPECT_THAT(succeed("OuvreRequete(\"Clients\")\nSauveRequete()\n"), Not(HasSubstr("visualisation")));
    }
}

// A save that outgrows the user's file size limit fails as on a full disk, with its reason; the program goes on.
TEST_F(Saving, AFileSizeLimitFailsTheSaveWithItsReason)
{
    succeed(createClients);
    QProcess process;
    process.setChildProcessModifier(
        []
        {
            const rlimit tiny{1024, 1024};
            setrlimit(RLIMIT_FSIZE, &tiny);
        });
    test::startProgram(process, {databasePath(), "--script", "-", "--json"});
    const std::string script = "OuvreRequete(\"Clients\")\n" + addTown + "SauveRequete()\nHote.SQL()\n";
    process.write(script.data(), std::ssize(script));
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(60'000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);

    std::vector<test::Reply> replies;
    for (const QByteArray& line : process.readAllStandardOutput().trimmed().split('\n'))
        replies.push_back(test::parseReply(line));
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_FALSE(replies[2].ok);
    EXPECT_FALSE(replies[2].text.empty());
    EXPECT_TRUE(replies[3].ok) << "the program goes on after the failed save";
    EXPECT_THAT(sqlOf("Clients"), Not(HasSubstr("Ville"))) << "the file is as it was saved";
}

}  // namespace
