#include "contract/analyse.h"
#include "host/project/environment.h"
#include "host/project/piloting/script_command.h"
#include "platform/gui/application.h"
#include "platform/gui/message_box.h"
#include "platform/os/file.h"
#include "platform/os/path.h"
#include "support/host/test_host.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>

namespace
{

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

class Projects : public testing::Test
{
protected:
    std::string open(const std::string& path)
    {
        return os::toUtf8(application.projects().open(os::fromUtf8(path)).error);
    }
    host::Project& project() { return *application.projects().current(); }
    Text inFolder(TextView file) { return os::joinPath(project().repertoire(), file); }
    void touch(TextView file) { test::writeFile(os::toUtf8(inFolder(file)), ""); }

    void reopen()
    {
        application.projects().close();
        ASSERT_EQ(open(sample.databasePath()), "");
    }

    test::SampleDatabase sample{{.schema = "CREATE TABLE T (a);"}};
    host::Application application{{}};
};

TEST_F(Projects, ADatabaseGetsAProjectThatMovesWithIt)
{
    ASSERT_EQ(open(sample.databasePath()), "");
    EXPECT_THAT(test::readFile(sample.folder().file("boutique-requetes/boutique.tqp")),
                HasSubstr("base=../boutique.db"));
    application.projects().close();

    const test::TempDir elsewhere;
    ASSERT_FALSE(os::renameFile(os::fromUtf8(sample.databasePath()), os::fromUtf8(elsewhere.file("boutique.db"))));
    ASSERT_EQ(std::rename(sample.folder().file("boutique-requetes").c_str(), elsewhere.file("q").c_str()), 0);
    EXPECT_EQ(open(elsewhere.file("q/boutique.tqp")), "");
    EXPECT_TRUE(project().analyse()->bExisteFichier(u"T"));
}

TEST_F(Projects, WhatCannotBeOpenedIsExplainedAndChangesNothing)
{
    ASSERT_EQ(open(sample.databasePath()), "");
    const test::TempDir& folder = sample.folder();
    test::writeFile(folder.file("notes.txt"), std::string(200, 'x'));
    test::writeFile(folder.file("vide.tqp"), "");
    test::writeFile(folder.file("orphelin.tqp"), "[Projet]\nbase=perdue.db\n");
    test::runSqlite(folder.file("boutique.sqlite"), "CREATE TABLE Autre (a);");

    const std::pair<const char*, const char*> cases[] = {
        {"absente.db", "introuvable"}, {"boutique-requetes", "ni un projet"}, {"notes.txt", "notes.txt"},
        {"vide.tqp", "aucune base"},   {"orphelin.tqp", "perdue.db"},         {"boutique.sqlite", "autre base"}};
    for (const auto& [file, reason] : cases)
        EXPECT_THAT(open(folder.file(file)), HasSubstr(reason));

    // A link that leads round in a loop still bears the name of the database's project: none is made over it.
    test::runSqlite(folder.file("lien.db"), "CREATE TABLE L (a);");
    std::filesystem::create_directory(folder.file("lien-requetes"));
    std::filesystem::create_symlink("lien.tqp", folder.file("lien-requetes/lien.tqp"));
    EXPECT_THAT(open(folder.file("lien.db")), HasSubstr("lien.tqp"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("lien-requetes/lien.tqp")));

    // A file that bears the name of the project's folder is named, and left as it is.
    test::runSqlite(folder.file("pris.db"), "CREATE TABLE P (a);");
    test::writeFile(folder.file("pris-requetes"), "x");
    EXPECT_THAT(open(folder.file("pris.db")), HasSubstr("dossier " + folder.file("pris-requetes")));
    EXPECT_EQ(test::readFile(folder.file("pris-requetes")), "x");

    // One that lost its content says how to mend it, and stays as it is.
    test::runSqlite(folder.file("vide.db"), "CREATE TABLE V (a);");
    std::filesystem::create_directory(folder.file("vide-requetes"));
    test::writeFile(folder.file("vide-requetes/vide.tqp"), "");
    EXPECT_THAT(open(folder.file("vide.db")), HasSubstr("« base=../vide.db »"));
    EXPECT_EQ(test::readFile(folder.file("vide-requetes/vide.tqp")), "");

    EXPECT_EQ(project().nom(), u"boutique");
    EXPECT_FALSE(os::exists(os::fromUtf8(folder.file("notes-requetes"))));
    EXPECT_FALSE(os::exists(os::fromUtf8(folder.file("absente.db"))));
}

// Read away from the user-interface thread, a project opens later, from the event loop, as it would at once: with
// what its queries have to follow, or with the reason it cannot open. An open asked for meanwhile wins.
TEST_F(Projects, OpenedInTheBackgroundItComesLaterAsAtOnceUnlessAnotherOpenWins)
{
    ASSERT_EQ(open(sample.databasePath()), "");
    application.projects().close();
    sample.sqlite("ALTER TABLE T RENAME a TO b");
    test::runSqlite(sample.folder().file("autre.db"), "CREATE TABLE U (x);");

    std::vector<host::ProjectService::Opening> outcomes;
    const auto openLater = [&](const std::string& path)
    {
        application.projects().openInBackground(os::fromUtf8(path), [&](const host::ProjectService::Opening& opening)
                                                { outcomes.push_back(opening); });
        EXPECT_THAT(outcomes, IsEmpty());
        // The worker's answer is posted once it is done.
        for (int round = 0; round < 1000 && outcomes.empty(); ++round)
        {
            gui::processEvents();
            usleep(1000);
        }
    };

    openLater(sample.folder().file("absente.db"));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].done);
    EXPECT_THAT(os::toUtf8(outcomes[0].error), HasSubstr("introuvable"));
    EXPECT_EQ(application.projects().current(), nullptr);

    outcomes.clear();
    openLater(sample.databasePath());
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].done);
    EXPECT_TRUE(project().analyse()->bExisteFichier(u"T"));
    EXPECT_THAT(project().schemaMemory().pendingChanges(), testing::SizeIs(1));

    outcomes.clear();
    application.projects().openInBackground(os::fromUtf8(sample.folder().file("autre.db")),
                                            [&](const host::ProjectService::Opening& opening)
                                            { outcomes.push_back(opening); });
    reopen();
    // Read after the other, by the same worker: its answer comes after the other's would have.
    test::writeFile(sample.folder().file("abime.db"), std::string(4096, 'x'));
    openLater(sample.folder().file("abime.db"));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].done);
    EXPECT_EQ(project().nom(), u"boutique");

    // Whoever asked is going: nothing opens, and nothing is called.
    outcomes.clear();
    ASSERT_TRUE(application.projects().close());
    application.projects().openInBackground(os::fromUtf8(sample.databasePath()),
                                            [&](const host::ProjectService::Opening& opening)
                                            { outcomes.push_back(opening); });
    application.projects().forgetBackgroundOpens();
    openLater(sample.folder().file("abime.db"));
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(application.projects().current(), nullptr);
}

// A project folder may come from anywhere, links included: the files the host keeps there never lead it elsewhere.
TEST_F(Projects, ALinkInThePlaceOfTheHostsOwnFileIsNotFollowed)
{
    const test::TempDir elsewhere;
    test::writeFile(elsewhere.file("precieux"), "precieux");
    std::filesystem::create_directory(sample.folder().file("boutique-requetes"));
    std::filesystem::create_symlink(elsewhere.file("precieux"),
                                    sample.folder().file("boutique-requetes/boutique.schema"));
    ASSERT_EQ(open(sample.databasePath()), "");
    EXPECT_EQ(test::readFile(elsewhere.file("precieux")), "precieux");
}

TEST_F(Projects, TheFolderGivesTheQueries)
{
    ASSERT_EQ(open(sample.databasePath()), "");
    for (const TextView file : {u"Été.tqr", u"b.TQR", u"ETE.tqr", u"$b.tqr", u"b.bkR"})
        touch(file);
    // Links, to a file elsewhere or beside them, are not the folder's queries.
    const test::TempDir elsewhere;
    test::writeFile(elsewhere.file("loin.tqr"), "");
    ASSERT_EQ(symlink(elsewhere.file("loin.tqr").c_str(), os::toUtf8(inFolder(u"a-loin.tqr")).c_str()), 0);
    ASSERT_EQ(symlink("b.TQR", os::toUtf8(inFolder(u"a-b.tqr")).c_str()), 0);
    project().rescan();
    EXPECT_THAT(project().elements(eTypeElement::Requete), ElementsAre(u"b", u"ETE", u"Été_2"));
    EXPECT_TRUE(project().contientA(u"B", inFolder(u"../boutique-requetes/b.TQR")));

    os::removeFile(inFolder(u"b.TQR"));
    project().rescan();
    EXPECT_FALSE(project().contient(u"b"));
}

TEST_F(Projects, NamesAndUsesThatTheFolderCannotTellAreRemembered)
{
    ASSERT_EQ(open(sample.databasePath()), "");
    touch(u"un.tqr");
    touch(u"Tous.tqr");
    ASSERT_TRUE(project().ajoute(u"Clés, été", inFolder(u"un.tqr"), eTypeElement::Requete));
    ASSERT_TRUE(project().ajoute(u"Union", inFolder(u"Tous.tqr"), eTypeElement::Requete));
    project().references().setUses(u"Union", {u"Autre", u"Clés, été"});
    EXPECT_FALSE(project().ajoute(u"Intrus", inFolder(u"un.tqr"), eTypeElement::Requete));
    EXPECT_FALSE(project().renomme(u"Union", u"CLES, ETE"));
    ASSERT_TRUE(project().renomme(u"Union", u"Tous"));
    // Until its save, the project's file knows it, and its uses, by the name its file bears.
    EXPECT_THAT(project().suivi()->elementsUtilisant(u"cles, ete"), ElementsAre(u"Tous"));
    EXPECT_EQ(host::IniFile(project().chemin()).value(u"Elements/Union"), u"Tous.tqr");
    ASSERT_TRUE(project().changeChemin(u"Tous", inFolder(u"Tous.tqr")));

    reopen();
    EXPECT_THAT(project().elements(eTypeElement::Requete), ElementsAre(u"Clés, été", u"Tous"));
    EXPECT_THAT(project().suivi()->elementsUtilisant(u"cles, ete"), ElementsAre(u"Tous"));
    EXPECT_THAT(project().suivi()->elementsUtilisant(u"Tous"), IsEmpty());

    // A change of case alone leaves one entry, under the new spelling.
    ASSERT_TRUE(project().renomme(u"Clés, été", u"CLÉS, ÉTÉ"));
    ASSERT_TRUE(project().changeChemin(u"CLÉS, ÉTÉ", inFolder(u"un.tqr")));
    reopen();
    EXPECT_THAT(host::IniFile(project().chemin()).section(u"Elements"), ElementsAre(Pair(u"CLÉS, ÉTÉ", u"un.tqr")));
}

// What is written ahead of a file's move is not believed while the file is not there, and goes once another file takes
// the path.
TEST_F(Projects, AnEntryWrittenAheadOfAMoveThatFailedIsNeverBelieved)
{
    ASSERT_EQ(open(sample.databasePath()), "");
    touch(u"A.tqr");
    project().rescan();
    ASSERT_TRUE(project().renomme(u"A", u"r\"s"));
    ASSERT_TRUE(project().prevoitChemin(u"r\"s", inFolder(u"r_s.tqr")));
    std::filesystem::create_directory(os::toUtf8(inFolder(u"r_s.tqr")));
    reopen();
    EXPECT_THAT(project().elements(eTypeElement::Requete), ElementsAre(u"A"));

    os::removeTree(inFolder(u"r_s.tqr"));
    touch(u"r_s.tqr");
    ASSERT_TRUE(project().ajoute(u"r_s", inFolder(u"r_s.tqr"), eTypeElement::Requete));
    reopen();
    EXPECT_THAT(project().elements(eTypeElement::Requete), ElementsAre(u"A", u"r_s"));
}

// The file of a query renamed in place is there all along: what the project file says of it is believed at once, so it
// says it only once the file is saved, and says it again at the next save when it could not.
TEST_F(Projects, ARenameThatMovesNoFileReachesTheProjectFileWithItsSaveOrTheNext)
{
    ASSERT_EQ(open(sample.databasePath()), "");
    touch(u"Fichier.tqr");
    ASSERT_TRUE(project().ajoute(u"Alpha", inFolder(u"Fichier.tqr"), eTypeElement::Requete));
    project().references().setUses(u"Alpha", {u"T"});
    const auto entries = [this] { return host::IniFile(project().chemin()).section(u"Elements"); };

    ASSERT_TRUE(project().renomme(u"Alpha", u"Beta"));
    ASSERT_TRUE(project().prevoitChemin(u"Beta", inFolder(u"Fichier.tqr")));
    EXPECT_THAT(entries(), ElementsAre(Pair(u"Alpha", u"Fichier.tqr")));

    ASSERT_FALSE(os::setReadOnly(project().chemin(), true));
    EXPECT_FALSE(project().changeChemin(u"Beta", inFolder(u"Fichier.tqr")));
    EXPECT_THAT(project().suivi()->elementsUtilisant(u"T"), ElementsAre(u"Beta"));
    ASSERT_FALSE(os::setReadOnly(project().chemin(), false));
    EXPECT_TRUE(project().changeChemin(u"Beta", inFolder(u"Fichier.tqr")));
    EXPECT_THAT(entries(), ElementsAre(Pair(u"Beta", u"Fichier.tqr")));

    reopen();
    EXPECT_THAT(project().elements(eTypeElement::Requete), ElementsAre(u"Beta"));
    EXPECT_THAT(project().suivi()->elementsUtilisant(u"T"), ElementsAre(u"Beta"));
}

// Settings kept elsewhere through a link are written there; a link put in a file's place since it was read is refused.
TEST(IniFiles, FollowOnlyTheLinksTheyWereOpenedThrough)
{
    namespace fs = std::filesystem;
    const test::TempDir folder;
    test::writeFile(folder.file("ailleurs.ini"), "[A]\nb=1\n");
    fs::create_symlink(folder.file("ailleurs.ini"), folder.file("lien.ini"));
    host::IniFile linked(os::fromUtf8(folder.file("lien.ini")));
    EXPECT_TRUE(linked.set(u"A/c", u"2"));
    EXPECT_TRUE(fs::is_symlink(folder.file("lien.ini")));
    EXPECT_EQ(host::IniFile(os::fromUtf8(folder.file("ailleurs.ini"))).value(u"A/c"), u"2");

    test::writeFile(folder.file("propre.ini"), "[A]\nb=1\n");
    host::IniFile own(os::fromUtf8(folder.file("propre.ini")));
    fs::remove(folder.file("propre.ini"));
    fs::create_symlink(folder.file("ailleurs.ini"), folder.file("propre.ini"));
    EXPECT_FALSE(own.set(u"A/d", u"3"));
    EXPECT_EQ(host::IniFile(os::fromUtf8(folder.file("ailleurs.ini"))).value(u"A/d"), std::nullopt);

    // The drafts that a killed writer left go with the next write.
    test::writeFile(folder.file(".~ailleurs.ini-abandon.tmp"), "");
    EXPECT_TRUE(linked.set(u"A/e", u"4"));
    EXPECT_FALSE(fs::exists(folder.file(".~ailleurs.ini-abandon.tmp")));
}

// A first run has no settings folder yet: the first setting written makes it, and is kept.
TEST(IniFiles, MakeTheFolderThatIsToHoldThem)
{
    const test::TempDir folder;
    const Text path = os::fromUtf8(folder.file("neuf/tqreq.ini"));
    EXPECT_TRUE(host::IniFile(path).set(u"Options/NAVSYNCHRONISER", u"1"));
    EXPECT_EQ(host::IniFile(path).value(u"Options/NAVSYNCHRONISER"), u"1");
}

TEST(Events, ASubscriptionMayEndInsideAReaction)
{
    host::EventBus events;
    int calls = 0;
    std::unique_ptr<IAbonnement> first, second;
    first = events.abonne(eEvenement::ElementAjoute,
                          [&](const stEvenement&)
                          {
                              first.reset();
                              second.reset();
                              ++calls;
                          });
    second = events.abonne(eEvenement::ElementAjoute, [&](const stEvenement&) { ++calls; });

    for (const eEvenement kind : {eEvenement::ElementSupprime, eEvenement::ElementAjoute, eEvenement::ElementAjoute})
        events.notifie({kind});
    EXPECT_EQ(calls, 1);
}

TEST(Transfer, AGroupComesBackWholeOrNotAtAll)
{
    host::TransferService service;
    const auto group = service.creeGroupe();
    const Bytes model{0, 1, 255};
    group->ecritPartie(*group->ajouteEntree(eGenreEntree::Requete, u"Été"), ePartieEntree::Modele, model);
    const Bytes bytes = group->octets();

    const auto read = service.litGroupe(bytes);
    ASSERT_TRUE(read);
    const int entry = read->chercheEntree(eGenreEntree::Requete).value();
    EXPECT_EQ(read->nomEntree(entry), u"Été");
    EXPECT_TRUE(std::ranges::equal(read->partie(entry, ePartieEntree::Modele), model));
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(service.litGroupe(std::span(bytes).first(size))) << size;
}

TEST(ScriptLines, AreReadOrRefused)
{
    const std::pair<const char*, const char*> read[] = {
        {"\xEF\xBB\xBF A() \r", "A()"},
        {R"x(Hote.X ( "a#\")" , -3 ) # "b")x", R"x(Hote.X("a#\")", -3))x"},
        {R"x(A("\u00e9\n\\"))x", "A(\"é\\n\\\\\")"},
        // Only the line's own byte order mark is dropped: a text that starts with one keeps it.
        {"\xEF\xBB\xBF"
         "A(\"\xEF\xBB\xBF"
         "x\", \"\xEF\xBB\xBF\")",
         "A(\"\xEF\xBB\xBF"
         "x\", \"\xEF\xBB\xBF\")"},
        {"A(-2147483648, 2147483647)", "A(-2147483648, 2147483647)"},
    };
    for (const auto& [line, description] : read)
        EXPECT_EQ(os::toUtf8(host::parseScriptLine(line).command.value().description()), description);

    for (const char* line : {"A", "A(", "(1)", "A(1) B(2)", "A('x')", "A(1.5)", "A(null)", "A([1])", "A(1,)",
                             "A(1],[2)", "A(99999999999)", "A(2147483648)", "A(-2147483649)", "A(\"\xE9\")"})
        EXPECT_FALSE(host::parseScriptLine(line).error.empty()) << line;

    const host::ParsedLine comment = host::parseScriptLine("  # A()");
    EXPECT_FALSE(comment.command || !comment.error.empty());
}

// Characters of every length and escapes fall at every place of the eight bytes that a text is read by.
TEST(ScriptLines, ALongTextIsReadWhole)
{
    const std::pair<std::string_view, std::u16string_view> pieces[] = {
        {"x", u"x"},     {"é", u"é"}, {"€", u"€"},       {"😀", u"😀"},     {"\\n", u"\n"},
        {"\\\"", u"\""}, {"#", u"#"}, {"\\u00e9", u"é"}, {"\\\\", u"\\"}, {"abcdefghijklm", u"abcdefghijklm"},
    };
    std::string line = "A(\"";
    Text text;
    for (std::size_t index = 0; index < 300; ++index)
    {
        const auto& [written, read] = pieces[(index * 7 + index / 11) % std::size(pieces)];
        line += written;
        text += read;
    }
    line += "\", 5) # \"";
    const host::ParsedLine parsed = host::parseScriptLine(line);
    ASSERT_TRUE(parsed.command) << os::toUtf8(parsed.error);
    EXPECT_EQ(parsed.command->texte(0), text);
    EXPECT_EQ(parsed.command->entier(1), 5);

    // A byte that is no UTF-8 refuses the line wherever it falls.
    for (const std::size_t at : {std::size_t{1}, line.size() / 3, line.size() / 2, line.size() - 1})
        EXPECT_EQ(host::parseScriptLine(std::string(line).insert(at, "\xFF")).error, u"La ligne n'est pas en UTF-8.")
            << at;
}

// The module's options are written at each change. A settings file that cannot be written (a full disk; here its
// folder cannot be made) is said once, not at every change, and the options still hold until the program ends.
TEST(Settings, OptionsThatCannotBeWrittenAreSaidOnce)
{
    const test::TempDir folder;
    test::writeFile(folder.file("fichier"), "");
    host::IniFile settings(os::fromUtf8(folder.file("fichier/tqreq/tqreq.ini")));
    host::Environment environment(settings, {});
    std::vector<std::string> told;
    const gui::MessageBoxReplacement user(
        [&](const gui::Message& message)
        {
            told.push_back(os::toUtf8(message.text));
            return message.defaultAnswer();
        });
    environment.ecritEntier(u"A", 1, u"Options");
    environment.ecritOctets(u"B", std::vector<std::uint8_t>{2}, u"Options");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_THAT(told[0], HasSubstr("ne peuvent pas être enregistrés"));
    EXPECT_EQ(environment.option(u"A"), 1);
}

}  // namespace
