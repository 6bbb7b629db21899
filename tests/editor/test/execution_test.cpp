/*
 * Drives an editor's query test command from end to end and judges it by the rows answered, the
 * request that the test program received, the windows shown and the processes and memory blocks
 * left behind. A fixture makes a typed or graphical query the active one. It is then run either
 * through the module, which blocks until a reply is there, or through the command, which leaves a
 * child program running. What is under way is read from /proc: the children of the editor's
 * thread, and the descriptors that this process holds. A program left running is seen to end by
 * polling, with the editor's events pumped in most tests so that it can take note of the end.
 */
#include "commands/requete/requete_entiere.h"
#include "contract/projet/gestion_sources.h"
#include "editor/document/commandes_requete.h"
#include "editor/document/doc_requete.h"
#include "framework/dialog/moteur_rv.h"
#include "host/runner/test_block.h"
#include "platform/docview/application.h"
#include "platform/gui/application.h"
#include "support/editor/test_editor.h"
#include "support/qt/window_driver.h"

#include <gmock/gmock.h>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace
{

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

// Columns of TAB_PARAM as the window driver counts them. Rows are counted from 1, so the first
// parameter is on row 1.
constexpr int nColonneActif = 3;
constexpr int nColonneNom = 4;

// Waits up to 3000 times 20 ms, about a minute, and sleeps not at all when the condition holds at
// once. The condition may pump events or store what it finds, but it must bear being called again
// after it has held.
bool bFinitPar(const std::function<bool()>& bCondition)
{
    for (int nEssai = 0; nEssai < 3000 && !bCondition(); ++nEssai)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Asked once more, so the answer is the state on leaving and not the one seen in the loop.
    return bCondition();
}

// Takes two steps: the read is asked for first, then its result is fetched as an integer. Another
// property read between the two could replace the result.
eEtatChamp eEtatDe(TextView sChamp)
{
    nLitProprieteRV(sChamp, eProprieteRV::Etat);
    return static_cast<eEtatChamp>(nGetResultatEntierRV());
}

// Zombies included. Those of this thread, or of another one.
std::vector<int> tabProcessusFils(pid_t nFil = gettid())
{
    // The kernel lists children by the thread that created them, so a helper thread must pass the
    // editor's thread id: the default is the id of whoever calls. An empty list means that the
    // programs have ended and have been waited for too. A thread that is gone gives no file, hence
    // an empty list.
    std::ifstream clListe("/proc/self/task/" + std::to_string(nFil) + "/children");
    return {std::istream_iterator<int>(clListe), {}};
}

// What the memory blocks that this editor holds for its tests are labelled.
std::vector<std::string> tabBlocsTenus()
{
    std::vector<std::string> tabBlocs;
    for (const std::filesystem::directory_entry& clEntree : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        // A descriptor listed a moment ago may be closed by now. The error code turns that into an
        // empty link, which matches no prefix, where the other overload would throw.
        std::error_code clErreur;
        const std::string sLien = std::filesystem::read_symlink(clEntree.path(), clErreur).string();
        // Compared by its start, because the link of such a block goes on after the label, at
        // least with " (deleted)".
        if (sLien.starts_with("/memfd:" + os::toUtf8(sMEMOIRE_TEST)))
            tabBlocs.push_back(sLien);
    }
    return tabBlocs;
}

// The status word of the one test under way, as the editor reads it.
eEtatTest eEtatEnCours()
{
    for (const std::filesystem::directory_entry& clEntree : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        os::SharedMemory clEtat;
        // A copy is offered, so that the editor's own descriptor stays open whatever becomes of
        // this one. A true answer from adopt is a refusal: the copy is then closed here, before
        // the next descriptor is tried.
        const int nDescripteur = dup(std::stoi(clEntree.path().filename()));
        if (!clEtat.adopt(nDescripteur, sMEMOIRE_ETAT_TEST, os::Access::Read))
            return static_cast<eEtatTest>(clEtat.bytes()[0]);
        close(nDescripteur);
    }
    // Reached when no descriptor is a status block, so a caller can poll from before the block
    // exists.
    return eEtatTest::Inconnu;
}

// GoogleTest builds a new fixture for each test, so queries, messages and database changes made
// through one editor are not seen by the next test.
class ModeTest : public testing::Test
{
protected:
    // Creates a small valid query, then puts the typed text in its place. The document stays the
    // active one, which is what sLignes and the editor's commands act on, so the last query made
    // is the one tested. The name goes between quotes inside a command, so it must hold no double
    // quote.
    CDocRequete& clTapee(const std::string& sNom, TextView sSQL)
    {
        editor.run("CreeRequeteSimple(\"" + sNom + "\", \"Client.Nom\", \"Nom\")");
        CDocRequete& clDocument = editor.active<CDocRequete>();
        clDocument.nExecute<CFoncChangeModeRequete>(sSQL);
        clDocument.MiseAJour();
        return clDocument;
    }

    CDocRequete& clGraphique(const std::string& sNom, TextView sSQL)
    {
        // Starts from the same typed text and has it analysed back into a diagram. A text that
        // cannot be converted fails the check but still returns the document, since a fatal
        // assertion is not allowed in a function that returns a value.
        CDocRequete& clDocument = clTapee(sNom, sSQL);
        editor.run("RetroAnalyse()");
        EXPECT_TRUE(clDocument.clGetRequete().bEstGraphique());
        return clDocument;
    }

    // A typed query that never ends, under test: its program is running once the block of its state exists.
    struct stSansFin
    {
        // Both references point into the open document, so they must not be used once it has been
        // deleted.
        CDocRequete& clDocument;
        CCommandeTest& clTest;
        int nProgramme;
    };
    // Starts the count over a recursion that has no LIMIT, so no row ever comes and the program
    // runs until something stops it. The query made here becomes the active one.
    stSansFin stLanceSansFin()
    {
        CDocRequete& clDocument =
            clTapee("SansFin", u"WITH n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n");
        CCommandeTest& clTest = clDocument.clGetCommandes().clGetTest();
        gui::processEvents();
        clTest.Teste();
        // Takes the first child of this thread, so no earlier program may be left at this point.
        // at() throws if the test started none.
        const int nProgramme = tabProcessusFils().at(0);
        // A process exists before its query runs. Waiting for the Execution state keeps the
        // callers from stopping a program that is still starting up.
        EXPECT_TRUE(bFinitPar([] { return eEtatEnCours() == eEtatTest::Execution; }));
        return {clDocument, clTest, nProgramme};
    }

    // The rows, or why there are none.
    std::string sLignes()
    {
        // Three outcomes come back as one string that a test can compare: the refusal when the run
        // is not accepted, the failure carried by the reply, or the rows as JSON text.
        Bytes tabReponse;
        if (const std::optional<Text> sRefus = editor.module().editor().sTesteRequeteActive(tabReponse))
            return os::toUtf8(*sRefus);
        const stReponseLignes stLu = stLitReponseLignes(tabReponse);
        return std::string(stLu.sEchec.empty() ? stLu.sLignes : stLu.sEchec);
    }

    // Thirty runs of the query typed as "Un" while clAutre tries to change them, then clAutre is stopped: every run
    // must answer the true rows.
    void AttendLesVraiesLignes(std::atomic<bool>& bFin, std::thread& clAutre)
    {
        // Read from the database directly, not through a test run, so the expected value does not
        // depend on what is being checked. It is pasted into the JSON below without escaping,
        // which suits a name with no quote or backslash.
        const std::string sAttendu = editor.sqlite("SELECT Nom FROM Client WHERE IDClient = 1").at(0).at(0);
        std::vector<std::string> tabLignes;
        for (int nEssai = 0; nEssai < 30; ++nEssai)
            tabLignes.push_back(sLignes());
        // The flag comes before the join, as the thread loops until it sees it and the join would
        // otherwise wait for ever. The rows are judged after that, when nothing else is running.
        bFin = true;
        clAutre.join();
        EXPECT_THAT(tabLignes, testing::Each(R"({"columns":["Nom"],"rows":[[")" + sAttendu + R"("]]})"));
    }

    // What the one running test program was asked.
    static stDemandeTest stDemandeEnCours()
    {
        // Finds the name of the block on the command line of the first child, where arguments are
        // separated by null characters: "/MEMOIRE=abc" gives "abc". Just after the start the line
        // may not be that of the program yet, hence the repeated reading. The final value() throws
        // if the editor holds no readable block of that name.
        constexpr std::string_view sOption = "/MEMOIRE=";
        Text sMemoire;
        bFinitPar(
            [&]
            {
                std::ifstream clArguments("/proc/" + std::to_string(tabProcessusFils().at(0)) + "/cmdline");
                for (std::string sArgument; std::getline(clArguments, sArgument, '\0');)
                    if (sArgument.starts_with(sOption))
                        sMemoire = os::fromUtf8(sArgument.substr(sOption.size()));
                return !sMemoire.empty();
            });
        return stDemandeSous(sMemoire).value();
    }

    // The block that this editor holds under that name: only the test program and the editor can reach it.
    static std::optional<stDemandeTest> stDemandeSous(TextView sNom)
    {
        // Goes through the descriptors in the same way as eEtatEnCours. It reads the editor's copy
        // of the request, so the program need not have got any further. An empty result stands
        // both for no such block and for one that cannot be read.
        for (const std::filesystem::directory_entry& clEntree : std::filesystem::directory_iterator("/proc/self/fd"))
        {
            os::SealedMemory clBloc;
            const int nDescripteur = dup(std::stoi(clEntree.path().filename()));
            if (!clBloc.adopt(nDescripteur, sNom))
                return host::readTestBlock(clBloc.bytes());
            close(nDescripteur);
        }
        return std::nullopt;
    }

    // Declared before the window driver, hence destroyed after it.
    test::Editor editor;
    test::WindowDriver user;
};

TEST(BlocTest, HasItsLayoutAndAnyDamageIsRefused)
{
    const stDemandeTest stDemande{u"é", u"R", u"", u"", true, {{u"S", u"x"}}, false, true};
    const Bytes tabBloc = CTransBufferParam::tabEncode(stDemande);
    // The start is compared with literal bytes because a round trip alone would still succeed if
    // the encoder and the reader both changed in the same way.
    const Bytes tabDebut = {0, 0, 0, 0, 0, 0,   11, 0, 0, 0, 4, 0, 0, 0,    4, 0, 0,
                            0, 2, 0, 1, 0, 110, 0,  0, 0, 4, 0, 0, 0, 0xE9, 0, 0, 0};
    EXPECT_EQ(Bytes(tabBloc.begin(), tabBloc.begin() + std::ssize(tabDebut)), tabDebut);
    EXPECT_EQ(host::readTestBlock(tabBloc), stDemande);

    // Each shorter length, from 0 to one byte less than the whole, must be refused outright. A
    // changed byte is held to less: it may still decode, but not to the same request. Inverting
    // turns 11 into 244, for instance, and a byte that the reader ignored would fail here with its
    // position.
    for (std::size_t i = 0; i < tabBloc.size(); ++i)
    {
        EXPECT_EQ(host::readTestBlock(ByteView(tabBloc).first(i)), std::nullopt);
        Bytes tabAbime = tabBloc;
        tabAbime[i] ^= 0xFF;
        EXPECT_NE(host::readTestBlock(tabAbime), stDemande) << i;
    }

    // Both stay published while the names are compared, so the same request sent twice at the same
    // time gets two names. A true result from clPublie is a failure.
    CTransBufferParam clPremier, clSecond;
    ASSERT_FALSE(clPremier.clPublie(stDemande) || clSecond.clPublie(stDemande));
    EXPECT_NE(clPremier.sGetNom(), clSecond.sGetNom());
}

// Another user may create any name in /dev/shm before this one does: nothing that a test needs bears one.
TEST_F(ModeTest, NamesPlantedByAnotherUserStopNoTest)
{
    // Giving a file to another user takes privileges, so the test stops at the assertion when it
    // is run without them.
    constexpr uid_t nAutre = 65534;
    std::vector<std::string> tabPlantes;
    for (const Text& sNom : {Text(sMEMOIRE_TEST), os::format(u"%s0", sMEMOIRE_TEST), Text(sMEMOIRE_ETAT_TEST)})
    {
        // The effective user id ends each name: for user 0, the file is the label followed by
        // "-0".
        tabPlantes.push_back(os::toUtf8(os::format(u"/dev/shm/%s-%u", sNom, geteuid())));
        test::writeFile(tabPlantes.back(), "");
        ASSERT_EQ(chown(tabPlantes.back().c_str(), nAutre, nAutre), 0);
        chmod(tabPlantes.back().c_str(), 0600);
    }
    // Other programs may use /dev/shm meanwhile: what matters is what the editor and its test program hold.
    const auto tabNomsTenus = [](const std::string& sProcessus)
    {
        // Counterpart of tabBlocsTenus for any process, this time looking for blocks that do have
        // a name in the file system.
        std::vector<std::string> tabTenus;
        for (const auto& clEntree : std::filesystem::directory_iterator(sProcessus + "/fd"))
        {
            std::error_code clErreur;
            const std::string sLien = std::filesystem::read_symlink(clEntree.path(), clErreur).string();
            if (sLien.starts_with("/dev/shm/"))
                tabTenus.push_back(sLien);
        }
        return tabTenus;
    };

    // The first run goes through to its rows with the planted files in place. The endless one then
    // keeps both processes alive long enough for their descriptors to be listed.
    clTapee("Un", u"SELECT 1 AS n");
    EXPECT_EQ(sLignes(), R"({"columns":["n"],"rows":[[1]]})");
    const stSansFin stTest = stLanceSansFin();
    EXPECT_THAT(tabNomsTenus("/proc/self"), testing::IsEmpty());
    EXPECT_THAT(tabNomsTenus("/proc/" + std::to_string(stTest.nProgramme)), testing::IsEmpty());
    // The query would not end by itself, and files in /dev/shm outlive the process, so both are
    // cleared away here.
    kill(stTest.nProgramme, SIGKILL);
    for (const std::string& sPlante : tabPlantes)
        std::filesystem::remove(sPlante);
}

TEST_F(ModeTest, RunsWithItsTestValuesOverOtherQueries)
{
    // The name holds a quote, a semicolon and braces, characters that would upset a value pasted
    // carelessly into SQL. Client 2 is found by that value in Choisis, Doubles makes 4 of it, and
    // the union adds 1 from its own parameter, hence the rows 1 and 4. Each source is saved before
    // the next query names it.
    editor.sqlite("UPDATE Client SET Nom = 'l''a; {b}' WHERE IDClient = 2");
    clGraphique("Choisis", u"SELECT IDClient AS Id FROM Client WHERE Nom = {Qui}")
        .clGetRequete()
        .pclGetParametre(0)
        ->SetValeur(u"l'a; {b}");
    editor.run("SauveRequete()");
    clGraphique("Doubles", u"SELECT Id * 2 AS Id FROM Choisis");
    editor.run("SauveRequete()");

    CRequete& clUnion =
        clTapee("Tout",
                u"SELECT {n} AS Id UNION SELECT IDClient FROM Client WHERE IDClient IN (SELECT Id FROM Doubles)")
            .clGetRequete();
    clUnion.pclGetParametre(0)->SetValeur(u"1");
    EXPECT_EQ(sLignes(), R"({"columns":["Id"],"rows":[[1],[4]]})");
    // With its one parameter inactive, the marker in the typed text has nothing to take its place.
    // The message comes back instead of rows, and no program is left from either run.
    clUnion.pclGetParametre(0)->SetActif(false);
    EXPECT_THAT(sLignes(), HasSubstr("Le remplacement des paramètres"));
    EXPECT_THAT(tabProcessusFils(), testing::IsEmpty());
}

// The editor reads the rows as they come: the program never waits for room to write the rest.
TEST_F(ModeTest, ManyRowsComeWhole)
{
    // These rows make about 1.7 million characters, far beyond what a pipe holds by default. An
    // editor that waited for the program to end before reading would leave both of them waiting.
    clTapee("Longue", u"WITH n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT 200000) SELECT i FROM n");
    const std::string sReponse = sLignes();
    EXPECT_THAT(sReponse, testing::StartsWith(R"({"columns":["i"],"rows":[[1],[2],)"));
    EXPECT_THAT(sReponse, testing::EndsWith(",[199999],[200000]]}"));
}

// Rows that the program could not finish, killed from outside, are not taken for all of them.
TEST_F(ModeTest, RowsCutShortAreNotTakenForWhole)
{
    // Selects the numbers themselves and not their count, so rows keep coming until the program is
    // killed.
    clTapee("SansFin", u"WITH n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n");
    // The call below blocks the editor's thread, so the killing is done from another one. The
    // editor's thread id is taken while the lambda is created: asked for inside the new thread, it
    // would be that thread's own, which has no children.
    std::thread clTueur(
        [nEditeur = gettid()]
        {
            bFinitPar([&] { return !tabProcessusFils(nEditeur).empty(); });
            for (const int nProgramme : tabProcessusFils(nEditeur))
                kill(nProgramme, SIGKILL);
        });
    Bytes tabReponse;
    // An empty result says that the run was not refused, even though it was cut short. That the
    // rows are incomplete is told by bEntiere in the reply.
    EXPECT_EQ(editor.module().editor().sTesteRequeteActive(tabReponse), std::nullopt);
    clTueur.join();
    EXPECT_FALSE(stLitReponseLignes(tabReponse).bEntiere);
}

// Whatever a process of the same user can open or name, it cannot pass other rows for those of the test.
TEST_F(ModeTest, NoOtherProcessCanForgeTheRows)
{
    // Well formed, and with the same column as the real answer, so that if it were taken it would
    // show up as a different row in the comparison.
    const std::string sFausse = R"({"columns":["Nom"],"rows":[["faux"]]})";
    std::atomic<bool> bFin = false;
    std::atomic<int> nVus = 0;
    // Opening for both reading and writing neither creates nor empties the file: a path that does
    // not exist makes the stream fail, and nothing is written.
    const auto Ecrit = [&](const std::string& sChemin)
    {
        std::ofstream clFichier(sChemin, std::ios::in | std::ios::out | std::ios::binary);
        clFichier << sFausse << '\0' << std::flush;
    };
    const auto bAPortee = [](const std::filesystem::path& clDescripteur)
    {
        // An unreadable link gives an empty text and so counts as out of reach.
        std::error_code clErreur;
        const std::string sLien = std::filesystem::read_symlink(clDescripteur, clErreur).string();
        return sLien.starts_with("/memfd:") || sLien.starts_with("socket:") || sLien.starts_with("pipe:") ||
               sLien.find("lignes") != std::string::npos;
    };
    // The number that the test program closes can be given again, to its database, between a look and a write: what
    // was opened is looked at again before anything is written to it.
    const auto bEcritSiAPortee = [&](const std::filesystem::path& clDescripteur)
    {
        // Without blocking, a full pipe cannot hold up the thread, and with it the final join. A
        // socket cannot be opened through /proc at all: it is then judged by its link alone and
        // still counts as seen.
        const int nFd = ::open(clDescripteur.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (nFd < 0)
            return bAPortee(clDescripteur);
        const bool bAPorteeEncore = bAPortee("/proc/self/fd/" + std::to_string(nFd));
        if (bAPorteeEncore)
        {
            // The program's own channel refuses it: that is what is tried here.
            [[maybe_unused]] const ssize_t nEcrits = ::write(nFd, sFausse.c_str(), sFausse.size() + 1);
        }
        ::close(nFd);
        return bAPorteeEncore;
    };
    std::thread clAutre(
        [&, nEditeur = gettid()]
        {
            // A pipe whose program has just ended refuses the write: blocked here, that is an error, not the end
            // of the test.
            sigset_t stSignaux;
            sigemptyset(&stSignaux);
            sigaddset(&stSignaux, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &stSignaux, nullptr);
            while (!bFin)
                for (const int nProgramme : tabProcessusFils(nEditeur))
                {
                    const std::string sProcessus = "/proc/" + std::to_string(nProgramme);
                    std::ifstream clArguments(sProcessus + "/cmdline");
                    // The position is worked out for each argument but used for those that start
                    // with /LIGNES. What follows the equals sign is taken as a path; with no such
                    // sign, npos + 1 wraps to 0 and the whole argument is taken.
                    for (std::string sArgument; std::getline(clArguments, sArgument, '\0');)
                        if (const std::size_t nEgal = sArgument.find('='); sArgument.starts_with("/LIGNES"))
                            Ecrit(sArgument.substr(nEgal + 1));
                    // The program may end between the listing of children and this point. The
                    // error code then makes the loop empty, whereas an exception leaving the
                    // thread would end the whole test program.
                    std::error_code clErreur;
                    // What it inherited, and whatever it writes, but neither its database nor its standard streams.
                    for (const auto& clEntree : std::filesystem::directory_iterator(sProcessus + "/fd", clErreur))
                        if (std::stoi(clEntree.path().filename()) > STDERR_FILENO && bEcritSiAPortee(clEntree.path()))
                            ++nVus;
                }
        });

    clTapee("Un", u"SELECT Nom FROM Client WHERE IDClient = 1");
    AttendLesVraiesLignes(bFin, clAutre);
    // Without this the test would also succeed if the thread had found nothing to write to.
    EXPECT_GT(nVus, 0) << "the test programs were out of reach";
}

// Whatever a process of the same user can open, it cannot change what the test program runs.
TEST_F(ModeTest, NoOtherProcessCanRewriteTheRequest)
{
    // The request holds its text as UTF-16, so the search is made on the bytes of that form.
    const auto tabUtf16 = [](std::u16string_view sTexte)
    { return std::string(reinterpret_cast<const char*>(sTexte.data()), sTexte.size() * sizeof(char16_t)); };
    // Marked as this program's own, so that the tests that other programs run meanwhile are left alone.
    const Text sMarque = os::format(u" AND Nom <> '%d'", getpid());
    // Both texts have the same length, "IDClient = 1" and "IDClient > 0" being 12 characters each,
    // so one can overwrite the other without moving anything. If the change took effect, the query
    // would match more clients than the first and the rows would differ.
    const std::string sAvant = tabUtf16(u"IDClient = 1" + sMarque), sApres = tabUtf16(u"IDClient > 0" + sMarque);
    std::atomic<bool> bFin = false;
    std::atomic<int> nAtteints = 0;
    std::set<std::string> tabVus;
    const auto Reecrit = [&](const std::filesystem::path& clChemin, const std::string& sBloc)
    {
        // The iterators read from the buffer and leave the state of the stream alone, so the
        // stream still tells whether the block opened, and seekp works after the reading.
        std::fstream clBloc(clChemin, std::ios::in | std::ios::out | std::ios::binary);
        const std::string sOctets{std::istreambuf_iterator<char>(clBloc), {}};
        const std::size_t nPlace = sOctets.find(sAvant);
        // Counts distinct blocks and not passes, since the loop meets the same block many times.
        // The set needs no lock, as it is used in the one thread that calls this lambda.
        if (clBloc && tabVus.insert(sBloc).second)
            ++nAtteints;
        if (nPlace != std::string::npos)
            clBloc.seekp(static_cast<std::streamoff>(nPlace)).write(sApres.data(), std::ssize(sApres));
    };
    std::thread clAutre(
        [&]
        {
            while (!bFin)
            {
                for (const auto& clEntree : std::filesystem::directory_iterator("/dev/shm"))
                    if (clEntree.path().filename().string().starts_with(os::toUtf8(sMEMOIRE_TEST)))
                        Reecrit(clEntree.path(), clEntree.path().string());
                // The thread belongs to the editor's own process, so these are the very
                // descriptors through which the editor holds its blocks.
                for (const auto& clEntree : std::filesystem::directory_iterator("/proc/self/fd"))
                {
                    std::error_code clErreur;
                    const std::string sLien = std::filesystem::read_symlink(clEntree.path(), clErreur).string();
                    if (sLien.starts_with("/memfd:"))
                        Reecrit(clEntree.path(), sLien + clEntree.path().string());
                }
            }
        });

    clTapee("Un", u"SELECT Nom FROM Client WHERE IDClient = 1" + sMarque + u" ORDER BY Nom");
    AttendLesVraiesLignes(bFin, clAutre);
    // Proves that at least one block was opened for reading and writing, without which unchanged
    // rows would say nothing.
    EXPECT_GT(nAtteints, 0) << "the blocks were out of reach";
}

TEST_F(ModeTest, RunsAUnionOfTheDiagramWithTheLimitOfEachPart)
{
    // Un gives one row, the client of the value 3. Source gives the single product 5, which Deux
    // pairs with the categories and limits to two rows. The limit must hold for that part alone
    // and the repeated 5 must stay, hence 3, 5, 5.
    clGraphique("Un", u"SELECT IDClient AS Id FROM Client WHERE Id = {Numero}");
    editor.run("SauveRequete()");
    clGraphique("Source", u"SELECT IDProduit AS Id FROM Produit WHERE Id = 5");
    editor.run("SauveRequete()");
    clGraphique("Deux", u"SELECT Source.Id AS Id FROM Source, Categorie WHERE IDCategorie > 0 LIMIT 2");
    editor.run("SauveRequete()");

    // The query is created with a diagram of its own, then emptied and turned into a union before
    // its two sources are added.
    CRequete& clUnion = clGraphique("Tout", u"SELECT Nom AS n FROM Client").clGetRequete();
    clUnion.VideModele();
    clUnion.SetType(eTypeRequete::Union);
    clUnion.pclAjouteFichierSource(u"Un");
    clUnion.pclAjouteFichierSource(u"Deux");
    // Comes after the sources are added and before the parameter is used: the parameter comes from
    // Un, and the union has it at index 0 from here on.
    ASSERT_TRUE(clUnion.bSynchroniseUnion(editor.active<CDocRequete>().piGetAnalyse()));
    clUnion.pclGetParametre(0)->SetValeur(u"3");
    EXPECT_EQ(sLignes(), R"({"columns":["Id"],"rows":[[3],[5],[5]]})");
}

TEST_F(ModeTest, AsksForTheValuesOfItsSourcesToo)
{
    clGraphique("Source", u"SELECT Nom AS Nom FROM Client WHERE Ville = {Ville}");
    editor.run("SauveRequete()");
    clGraphique("Essai", u"SELECT upper(Nom) AS n FROM Source WHERE Nom LIKE {Debut}%");
    // What to do in a window is registered before the command that opens it, and the same goes for
    // the window opened from within this one. The query's own parameter is listed first, then that
    // of its source.
    user.expect("LISTEPARAM",
                [this](test::Window& window)
                {
                    EXPECT_THAT(window.entries("TAB_PARAM"),
                                ElementsAre(HasSubstr("Essai | [x] | Debut"), HasSubstr("Source | [x] | Ville")));
                    // Clears the box of Debut. The condition that uses it then leaves the SQL of
                    // the diagram, which is why LIKE must be missing from the request below.
                    window.clickCell("TAB_PARAM", 1, nColonneActif);
                    EXPECT_EQ(eEtatDe(u"COL_PARAM"), eEtatChamp::Inactif) << "a test renames nothing";
                    // Makes Ville the current row, so the value picked from the list goes to it
                    // and ends up quoted in the SQL of the source.
                    window.clickCell("TAB_PARAM", 2, nColonneNom);
                    user.expect("ReqSelectChoixValeur",
                                [](test::Window& choix)
                                {
                                    choix.clickCell("TABLE_VISU1", choix.findRow("TABLE_VISU1", "Lyon"));
                                    choix.click("OK");
                                });
                    window.pickFromButton("BTN_ONHELPREQ", "MENUCTX_APERCU_VALPOSSIBLE");
                    window.click("OK");
                });
    ASSERT_TRUE(editor.command(eCommandeRequete::Tester));

    const stDemandeTest stDemande = stDemandeEnCours();
    EXPECT_THAT(os::toUtf8(stDemande.sSQL), testing::Not(HasSubstr("LIKE")));
    EXPECT_THAT(os::toUtf8(stDemande.tabSources.at(0).sSQL), HasSubstr("'Lyon'"));
}

TEST_F(ModeTest, AModificationIsShownOrExecutedAsTheUserChooses)
{
    // The windows are announced in the order in which they open: the choice first, then, for text
    // run on a connection, the one about running without correction.
    const auto Teste = [this](const char* pszBouton, bool bSurConnexion = false)
    {
        user.expect("Message3Boutons", [=](test::Window& window) { window.click(pszBouton); });
        if (bSurConnexion)
            user.expect("QBReqSansCorrec", [](test::Window& window) { window.click("OK"); });
        editor.command(eCommandeRequete::Tester);
    };
    // A killed program stays listed until the editor has waited for it, which it does while its
    // events are processed. The next test would otherwise find the old program as the first child.
    const auto Termine = []
    {
        for (const int nProgramme : tabProcessusFils())
            kill(nProgramme, SIGKILL);
        ASSERT_TRUE(bFinitPar(
            []
            {
                gui::processEvents();
                return tabProcessusFils().empty();
            }));
    };
    const std::string sCopie = editor.folder().file("attendu.db");
    // The rows shown start with what the UPDATE changes, and the value that it would give; no column comes twice.
    for (const auto& [sSQL, sTable, sConcernees, sColonnes] :
         {std::tuple{"UPDATE Produit SET Stock = -7 WHERE IDProduit < 3", "Produit", "IDProduit < 3",
                     "Stock, -7, IDProduit, Designation, Prix, IDCategorie"},
          {"DELETE FROM LigneCommande WHERE IDProduit < 3", "LigneCommande", "IDProduit < 3", "*"}})
    {
        SCOPED_TRACE(sSQL);
        const std::string sTout = std::string("SELECT * FROM ") + sTable + " ORDER BY 1";
        // The whole file is kept as bytes, so any write to the database would show, whichever
        // table it touched.
        const std::string sFichier = test::readFile(editor.databasePath());
        std::filesystem::copy_file(editor.databasePath(), sCopie, std::filesystem::copy_options::overwrite_existing);
        // Run on a copy first, to prove that the statement does change rows. Otherwise an
        // unchanged database would prove nothing afterwards.
        test::runSqlite(sCopie, sSQL);
        ASSERT_NE(test::runSqlite(sCopie, sTout), editor.sqlite(sTout));

        CDocRequete& clDocument = clGraphique(std::string("Change") + sTable, os::fromUtf8(sSQL));
        // Run as it is written, on a connection, too.
        for (const TextView sConnexion : {u"Archives", u""})
        {
            clDocument.nExecute<CFQBRequeteSansCorrection>(sConnexion);
            Teste("BTN_BOUTON1", !sConnexion.empty());
            const stDemandeTest stVisualise = stDemandeEnCours();
            EXPECT_EQ(stVisualise.sMotCle, u"SELECT");
            // Text run on a connection goes as it is written.
            EXPECT_EQ(editor.sqlite(os::toUtf8(stVisualise.sSQL) + " ORDER BY 1"),
                      editor.sqlite(std::string("SELECT ") + (sConnexion.empty() ? sColonnes : "*") + " FROM " +
                                    sTable + " WHERE " + sConcernees + " ORDER BY 1"));
            Termine();
            EXPECT_EQ(test::readFile(editor.databasePath()), sFichier);
        }

        // The test program confirms it, from the statement that it reads in the request.
        const std::vector<Text> tabAvant = editor.messages;
        Teste("BTN_BOUTON2");
        const stDemandeTest stExecute = stDemandeEnCours();
        // UPDATE and DELETE both have six letters, so the first six characters are the keyword.
        EXPECT_EQ(os::toUtf8(stExecute.sMotCle), std::string_view(sSQL).substr(0, 6));
        EXPECT_THAT(os::toUtf8(stExecute.sSQL), testing::StartsWith(os::toUtf8(stExecute.sMotCle)));
        EXPECT_EQ(editor.messages, tabAvant);
        Termine();
        // The program is killed before anyone has confirmed, so the statement must not have been
        // carried out.
        EXPECT_EQ(test::readFile(editor.databasePath()), sFichier);
    }
}

// The editor asks nothing of its own: the test program shows the statement as it read it, and asks.
TEST_F(ModeTest, UnrecognisedCodeGoesToTheTestProgramWithItsMarkersReplacedInOnePass)
{
    // Table is given the text "{ x }", which looks like the other marker. One pass leaves it as it
    // is, where a second would turn it into y. Markers inside quotes are replaced too, Table is
    // asked for once though it appears twice, the name x loses its spaces, and the lone brace at
    // the end stays.
    clTapee("Code", u"delete FROM {Table} WHERE '{ x }' = '{Table}' {");
    const std::vector<Text> tabAvant = editor.messages;
    user.expect("QBReqSansCorrec", [](test::Window& window) { window.click("OK"); });
    user.expect("LISTEPARAMSANSCORRECTION",
                [](test::Window& window)
                {
                    EXPECT_THAT(window.entries("TAB_PARAM"), ElementsAre("Table | ", "x | "));
                    window.typeInCell("TAB_PARAM", 1, 2, "{ x }");
                    window.typeInCell("TAB_PARAM", 2, 2, "y");
                    window.click("OK");
                });
    editor.command(eCommandeRequete::Tester);
    EXPECT_EQ(stDemandeEnCours().sSQL, u"delete FROM { x } WHERE 'y' = '{ x }' {");
    EXPECT_EQ(editor.messages, tabAvant);
}

TEST_F(ModeTest, AnEndlessTestIsEndedOnRequestAndLeavesNothingBehind)
{
    const stSansFin stTest = stLanceSansFin();

    user.expect("FinModeTst",
                [](test::Window& window)
                {
                    EXPECT_THAT(window.text("LIB_STATUS"), HasSubstr("affichage du résultat"));
                    window.click("OK");
                });
    // One window is announced for two calls: the second finds no test to end and must ask nothing.
    // The lists are checked with no wait, so the first call must have waited for the program and
    // released its blocks before returning.
    stTest.clTest.ArreteTest();
    stTest.clTest.ArreteTest();
    EXPECT_THAT(tabProcessusFils(), testing::IsEmpty());
    EXPECT_THAT(tabBlocsTenus(), testing::IsEmpty());
}

TEST_F(ModeTest, AnotherTestWaitsUntilTheOneUnderWayIsStopped)
{
    const stSansFin stPremier = stLanceSansFin();
    CCommandeTest& clAutre = clTapee("Autre", u"SELECT 1").clGetCommandes().clGetTest();
    const std::size_t nMessages = editor.messages.size();
    // Neither the other query nor the same one may start a second program, and both requests are
    // dropped without a message. The module, called by sLignes for the query Autre, does say why
    // it refuses.
    clAutre.Teste();
    stPremier.clTest.Teste();
    EXPECT_EQ(tabProcessusFils().size(), 1);
    EXPECT_EQ(editor.messages.size(), nMessages) << "the test under way is there to be seen";
    EXPECT_THAT(sLignes(), HasSubstr("Un autre test est en cours"));

    // Left running once it was asked to stop: it no longer holds the others back.
    user.expect("FinModeTst", [](test::Window& window) { window.click("ANNULER"); });
    // Cancelling leaves the program running, as the count of one child shows, yet the next test
    // can now start beside it.
    stPremier.clTest.ArreteTest();
    ASSERT_EQ(tabProcessusFils().size(), 1);
    clAutre.Teste();
    EXPECT_EQ(tabProcessusFils().size(), 2);
    for (const int nProgramme : tabProcessusFils())
        kill(nProgramme, SIGKILL);
    EXPECT_TRUE(bFinitPar(
        []
        {
            gui::processEvents();
            return tabProcessusFils().empty();
        }));
}

// The window that asks whether to end a test lets events run, among them the deletion of a query closed meanwhile.
TEST_F(ModeTest, AQueryClosedWhileItsTestIsBeingEndedGoesOnlyOnceTheWindowHasClosed)
{
    const stSansFin stTest = stLanceSansFin();

    user.expect("FinModeTst",
                [&](test::Window& window)
                {
                    // The document is closed while ArreteTest is still at work on its command
                    // object, so this first deletion must leave the document alone. Deleting it
                    // here would leave the call returning into a destroyed object.
                    stTest.clDocument.OnCloseDocument();
                    docview::Application::instance().deleteClosed();
                    window.click("OK");
                });
    stTest.clTest.ArreteTest();
    // The call has returned, so the document can go now. From here on the references in stTest
    // must not be used, and the condition below looks at processes and blocks alone.
    docview::Application::instance().deleteClosed();
    EXPECT_TRUE(bFinitPar([&] { return tabProcessusFils().empty() && tabBlocsTenus().empty(); }));
}

TEST_F(ModeTest, ATestProgramKilledFromOutsideLeavesNothingBehind)
{
    const stSansFin stTest = stLanceSansFin();

    // Nobody calls ArreteTest here: the editor has to notice the end by itself while its events
    // are processed, then wait for the program and release the blocks.
    kill(stTest.nProgramme, SIGKILL);
    EXPECT_TRUE(bFinitPar(
        [&]
        {
            gui::processEvents();
            return tabProcessusFils().empty() && tabBlocsTenus().empty();
        }));
}

TEST_F(ModeTest, ParametersAreRenamedOrderedAndGivenValuesInOneStep)
{
    CDocRequete& clDocument = clGraphique("Essai", u"SELECT Nom AS Nom FROM Client WHERE Ville = {A} AND Pays = {B}");
    const CTString sAvant = clDocument.clGetRequete().GenereSQL();
    user.expect("LISTEPARAM",
                [this](test::Window& window)
                {
                    // The name is refused when OK is clicked, not while it is typed. The window
                    // stays open and the steps after it go on in the same window.
                    window.typeInCell("TAB_PARAM", 1, nColonneNom, "Nom");
                    window.click("OK");
                    EXPECT_THAT(os::toUtf8(editor.messages.back()),
                                HasSubstr("<Nom> n'est pas un nom de paramètre valide"));

                    // The two names are swapped, so both rows are called B for a moment, which is
                    // accepted as long as OK is not clicked. Row 2, now A, is the current one: it
                    // receives the value and the comment, and MONTER takes it to the top.
                    window.typeInCell("TAB_PARAM", 1, nColonneNom, "B");
                    window.typeInCell("TAB_PARAM", 2, nColonneNom, "A");
                    window.type("SAI_VALTEST", "France");
                    window.type("SAI_COMMENTAIRE", "le pays");
                    window.click("MONTER");
                    window.screenshot("LISTEPARAM_edition");
                    window.click("OK");
                });
    ASSERT_TRUE(editor.command(eCommandeRequete::Parametres));

    CRequete& clRequete = clDocument.clGetRequete();
    const CParam& clPremier = *clRequete.pclGetParametre(0);
    EXPECT_EQ(std::tie(clPremier.sGetNom(), clPremier.sGetValeur(), clPremier.GetCommentaire()),
              std::make_tuple(u"A", u"France", u"le pays"));
    // The markers in the conditions follow their parameters: Ville had A and now has B, and Pays
    // the reverse.
    EXPECT_THAT(os::toUtf8(clRequete.GenereSQL()), testing::AllOf(HasSubstr("Ville = {B}"), HasSubstr("Pays = {A}")));
    // One undo must bring back the names, the order, the value and the comment together.
    clDocument.bUndo();
    EXPECT_EQ(clRequete.GenereSQL(), sAvant);
}

TEST_F(ModeTest, AChangeThatSourceControlRefusesKeepsTheWindowOpen)
{
    struct : IGestionSources
    {
        eEtatSource etat(TextView) const override { return eEtatSource::Archive; }
        bool estReserveParUnAutre(TextView) const override { return false; }
        bool gere(TextView) const override { return true; }
        Text texteEtat(TextView) const override { return {}; }
        eDroitModification demandeModification(TextView) override { return eDroitModification::Refuse; }
        void ajoute(TextView) override {}
    } clArchive;
    CDocRequete& clDocument = clGraphique("Essai", u"SELECT Nom AS Nom FROM Client WHERE Ville = {A}");
    editor.run("SauveRequete()");
    // Put in place after the query is saved, so the refusal is met by the change made in the
    // window.
    editor.projects().team().sourceControl = &clArchive;
    user.expect("LISTEPARAM",
                [](test::Window& window)
                {
                    window.type("SAI_VALTEST", "Lyon");
                    window.click("OK");
                    EXPECT_TRUE(window.isOpen());
                    window.press("Escape");
                });
    editor.command(eCommandeRequete::Parametres);
    // The editor outlives this local object, so the pointer is taken back before the object goes.
    editor.projects().team().sourceControl = nullptr;
    EXPECT_EQ(clDocument.clGetRequete().pclGetParametre(0)->sGetValeur(), u"");
}

TEST_F(ModeTest, TheFindingsOfAReverseAnalysisDecideWhatTheUserMayDo)
{
    // The negated OR has no equivalent in the diagram: the second finding describes it, OK is
    // disabled, and the query stays typed.
    CDocRequete& clDocument =
        clTapee("Essai", u"SELECT Nom FROM Client WHERE Nom = 'a' AND NOT (Pays = 'b' OR Nom = 'c')");
    user.expect("ReqRetroAnalyse",
                [](test::Window& window)
                {
                    window.clickCell("TBL_ERROR", 2, 2);
                    window.screenshot("ReqRetroAnalyse_refus");
                    EXPECT_THAT(window.text("SAI_DESCRIPTION"), HasSubstr("NOT"));
                    EXPECT_FALSE(window.isEnabled("BTN_OK"));
                    window.click("ANNULER");
                });
    editor.command(eCommandeRequete::RetroAnalyse);

    const TextView sSQL = u"SELECT Nom AS n FROM Client WHERE Nom = 'a'";
    clDocument.nExecute<CFoncChangeModeRequete>(sSQL);
    clDocument.MiseAJour();
    user.expect("ReqRetroAnalyse",
                [](test::Window& window)
                {
                    window.choose("CBX_OPTION", 2);
                    EXPECT_THAT(window.entries("TBL_ERROR"), ElementsAre(HasSubstr("Utiliser la rubrique")));
                    window.click("BTN_OK");
                });
    editor.command(eCommandeRequete::RetroAnalyse);
    CRequete& clRequete = clDocument.clGetRequete();
    EXPECT_EQ(clRequete.pclGetFeuille(0, eTypeCondition::Where)->pclGetRubrique()->nGetType(), eGenreRubrique::Analyse);

    // Undoing the conversion must return to the typed mode with the text exactly as it was
    // entered, not a text generated again from the diagram.
    clDocument.bUndo();
    EXPECT_EQ(std::pair(clRequete.eGetModeEdition(), clRequete.GenereSQL()),
              std::pair(eModeEdition::SQLAnalyse, CTString(sSQL)));
}

// A finding that quotes a list of thousands of values says its start: laid out whole, such a text would hold the window
// for minutes.
TEST_F(ModeTest, AFindingThatQuotesAVeryLongConditionIsShownCutShort)
{
    // Builds '0','1' and so on up to '19999', about 149,000 characters in all.
    Text sListe;
    for (int i = 0; i < 20000; ++i)
        sListe += (i > 0 ? u"," : u"") + os::format(u"'%d'", i);
    clTapee("Longue", u"SELECT Nom FROM Client WHERE Nom NOT IN (" + sListe + u")");
    user.expect("ReqRetroAnalyse",
                [](test::Window& window)
                {
                    const std::string sDescription = window.text("SAI_DESCRIPTION");
                    EXPECT_THAT(sDescription, AllOf(HasSubstr("Nom NOT IN ('0','1','2'"), EndsWith("…")));
                    // The size is in bytes of UTF-8, where the closing ellipsis alone takes three.
                    EXPECT_LT(sDescription.size(), 3000u);
                    window.click("ANNULER");
                });
    editor.command(eCommandeRequete::RetroAnalyse);
}

}  // namespace
