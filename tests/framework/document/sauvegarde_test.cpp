/*
 * Checks what a save leaves on disk, in the project and in the document, when it succeeds as well
 * as when it is refused or cut short. A test usually saves a first text, types another and saves
 * again under some hindrance, then compares the texts on disk with what the document still holds.
 * Texts of several files or versions are often joined into one string, so that a single comparison
 * shows which one changed. The same saves are made in the window, with queued answers and files,
 * and by a script, through an IAutomate set on the host. The last tests cover recoveries and
 * frozen versions, which live beside the saved text in the same file.
 */
#include "documents.h"
#include "framework/document/fenetres/versions.h"
#include "framework/element/horodatage.h"
#include "platform/gui/timer.h"

#include <cstring>
#include <filesystem>

namespace
{

// A script: every question gets its default answer, and what it is told is kept.
struct CAutomateParDefaut : IAutomate
{
    int repond(TextView, int nDefaut) override { return nDefaut; }
    void signaleErreur(TextView sMessage) override { m_tabErreurs.emplace_back(sMessage); }
    std::vector<Text> m_tabErreurs;
};

using gui::Answer;
using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(Documents, ANewDocumentJoinsTheProjectUnderTheNameOfItsFile)
{
    auto& clDocument = static_cast<CDocNote&>(*m_clTemplate.OpenDocumentFile({}, true));
    clDocument.Tape("un");
    EXPECT_EQ(clDocument.sGetTitreOnglet(), "Note1 *");
    // No file is queued, so the chooser cancels and the document stays without a file.
    EXPECT_FALSE(clDocument.DoFileSave()) << "the user cancels";

    m_tabFichiersChoisis = {u"Clients"};
    ASSERT_TRUE(clDocument.DoFileSave());
    // The chosen name had no extension; the save added it.
    EXPECT_EQ(clDocument.sGetTitreOnglet(), "Clients");
    EXPECT_EQ(m_clHote.project().cheminDe(u"Clients"), sChemin(u"Clients.tqr"));
    // Opening a file that is already open gives back the same document, by either method.
    EXPECT_EQ(pclOuvre(u"Clients.tqr"), &clDocument);
    EXPECT_EQ(m_clTemplate.pclOuvreFichierObjet(sChemin(u"Clients.tqr"), 0, true, true), &clDocument);
    // "Clients" is taken, and names are compared without regard to case, so a number is added.
    EXPECT_EQ(m_clTemplate.GenereNomNouveauDocument(u"clients"), u"clients1");
}

TEST_F(Documents, TheFirstBackupIsKeptApartFromLaterOnes)
{
    CDocNote& clDocument = clEnregistre(u"Req", "un");
    for (const char* pszTexte : {"deux", "trois", "quatre"})
    {
        clDocument.Tape(pszTexte);
        ASSERT_TRUE(clApplication().runCommand(docview::commands::FileSave));
    }
    // The first save had no earlier file to copy. Saving "deux" puts "un" in the .bkR, which then
    // stays; saving "trois" puts "deux" in the .tkR, and saving "quatre" replaces that with
    // "trois".
    EXPECT_EQ(sSurDisque(u"Sauvegarde/Req.bkR"), "un");
    EXPECT_EQ(sSurDisque(u"Sauvegarde/Req.tkR"), "trois");
    EXPECT_EQ(sSurDisque(u"Req.tqr"), "quatre");
}

// The copies of two files whose names differ only by case are kept apart; the usual spelling keeps the usual copy.
TEST_F(Documents, FilesWhoseNamesDifferByCaseKeepTheirOwnBackups)
{
    auto& clMajuscules = static_cast<CDocNote&>(*m_clTemplate.OpenDocumentFile({}, true));
    clMajuscules.Tape("MAJ");
    // The extension is in capitals, so on a file system that heeds case this is another file than
    // the "b.tqr" saved next.
    ASSERT_TRUE(clMajuscules.DoSave(sChemin(u"b.TQR"), true));
    CDocNote& clMinuscules = clEnregistre(u"b", "min");
    for (CDocNote* pclDocument : {&clMajuscules, &clMinuscules})
    {
        pclDocument->Tape("suite");
        ASSERT_TRUE(pclDocument->DoFileSave());
    }
    EXPECT_EQ(sSurDisque(u"Sauvegarde/b.bkR"), "min");
    // The unusual spelling keeps its whole file name in that of its copy, so it cannot fall on
    // "b.bkR".
    EXPECT_EQ(sSurDisque(u"Sauvegarde/b.TQR.bkR"), "MAJ");
}

// The copies are the program's own files: a link planted in their place, or in that of their folder, is not followed.
TEST_F(Documents, ABackupIsNeverWrittenThroughALink)
{
    namespace fs = std::filesystem;
    const test::TempDir clAilleurs;
    // The targets have the names of the backups themselves, so that the link to the whole folder,
    // made further down, would lead to them too.
    test::writeFile(clAilleurs.file("Req.bkR"), "precieux");
    test::writeFile(clAilleurs.file("Req.tkR"), "precieux");
    CDocNote& clDocument = clEnregistre(u"Req", "un");
    const std::string sSauvegarde = os::toUtf8(sChemin(u"Sauvegarde"));
    fs::create_directories(sSauvegarde);
    fs::create_symlink(clAilleurs.file("Req.bkR"), sSauvegarde + "/Req.bkR");
    fs::create_symlink(clAilleurs.file("Req.tkR"), sSauvegarde + "/Req.tkR");
    // Two saves, because the first writes the .bkR and the second the .tkR, and each has a link in
    // its place.
    for (const char* pszTexte : {"deux", "trois"})
    {
        clDocument.Tape(pszTexte);
        ASSERT_TRUE(clApplication().runCommand(docview::commands::FileSave));
    }

    // remove_all deletes the links and not what they lead to, so the two targets are still there
    // for the second half.
    fs::remove_all(sSauvegarde);
    fs::create_directory_symlink(clAilleurs.path(), sSauvegarde);
    clDocument.Tape("quatre");
    // The save has to succeed even though its backup folder is a link that it may not use.
    ASSERT_TRUE(clApplication().runCommand(docview::commands::FileSave));

    EXPECT_EQ(test::readFile(clAilleurs.file("Req.bkR")), "precieux");
    EXPECT_EQ(test::readFile(clAilleurs.file("Req.tkR")), "precieux");
    EXPECT_EQ(sSurDisque(u"Req.tqr"), "quatre");
}

TEST_F(Documents, ARenameReachesTheFileAtTheSaveOrIsDroppedAtTheClose)
{
    CDocNote& clDocument = clEnregistre(u"Req", "un");
    clDocument.RenommeObjet(u"Neuf");
    clDocument.Tape("deux");

    // The temporary lives to the end of the whole expression, so the disk is full for this one
    // save. The inner parentheses keep the comma from splitting the macro's arguments.
    EXPECT_FALSE((CDisquePlein(50), clDocument.DoFileSave()));
    EXPECT_TRUE(clDocument.IsModified() && clDocument.bEstModifiable());
    // The failed save has neither moved nor changed the file: the old name still holds "un".
    EXPECT_EQ(sSurDisque(u"Req.tqr"), "un");

    ASSERT_TRUE(clDocument.DoFileSave());
    // The rename reaches the disk with this save: the old file goes and the project knows the new
    // one.
    EXPECT_FALSE(os::exists(sChemin(u"Req.tqr")));
    EXPECT_EQ(m_clHote.project().cheminDe(u"Neuf"), sChemin(u"Neuf.tqr"));

    clDocument.RenommeObjet(u"Regret");
    clDocument.Tape("trois");
    // The first close is cancelled and leaves the document open. The second drops both the new
    // name and "trois".
    m_clHote.answers = {Answer::Cancel, Answer::No};
    EXPECT_FALSE(clDocument.frames().front()->requestClose());
    EXPECT_TRUE(clDocument.frames().front()->requestClose());
    EXPECT_THAT(m_clHote.project().elements(eTypeElement::Requete), ElementsAre(u"Neuf"));
    EXPECT_EQ(pclOuvre(u"Neuf.tqr")->sGetTexte(), "deux");
}

TEST_F(Documents, SaveAsMakesAnotherElementAndSparesThoseOfTheProject)
{
    CDocNote& clDocument = clModifieAPresUnAutre();

    // The window opens for the second file only: "Autre.tqr" belongs to another element and is
    // refused before it.
    user.expect("AjoutProjet",
                [&](test::Window& clFenetre)
                {
                    EXPECT_EQ(clFenetre.text("NOMLOGIQUE"), "Copie");
                    // "autre" differs from an element's name only by case, and "T" is a table of
                    // the fixture's schema. The window stays open after each refusal, so a third
                    // name can be typed.
                    for (const char* pszElementOuTable : {"autre", "T"})
                    {
                        clFenetre.type("NOMLOGIQUE", pszElementOuTable);
                        clFenetre.click("OK");
                        EXPECT_THAT(sDernierMessage(), HasSubstr("déjà utilisé"));
                    }
                    clFenetre.type("NOMLOGIQUE", "Variante");
                    clFenetre.click("OK");
                });
    // The refusal of the first file leads back to the file dialog, which then takes the second.
    m_tabFichiersChoisis = {u"Autre.tqr", u"Copie.tqr"};
    clDocument.OnFileSaveAs();

    EXPECT_THAT(os::toUtf8(m_clHote.messages.front()), HasSubstr("utilise déjà le fichier"));
    EXPECT_EQ(clDocument.sGetTitreOnglet(), "Variante");
    EXPECT_THAT(m_clHote.project().elements(eTypeElement::Requete), ElementsAre(u"Autre", u"Req", u"Variante"));
    // "Req" keeps "un": the changed text went to the new element alone.
    EXPECT_EQ(sSurDisque(u"Autre.tqr") + sSurDisque(u"Req.tqr") + sSurDisque(u"Copie.tqr"), "précieuxundeux");
}

// The name of the chosen file is cleaned as an element's name is: a spelling of another element's file is that file,
// and what cannot be seen, or be a name, is not kept.
TEST_F(Documents, TheFileChosenInTheSaveWindowIsNamedAsAnElement)
{
    CDocNote& clDocument = clModifieAPresUnAutre();
    user.expect("AjoutProjet",
                [&](test::Window& clFenetre)
                {
                    EXPECT_EQ(clFenetre.text("NOMLOGIQUE"), "Copie");
                    clFenetre.click("OK");
                });
    // The first name hides a zero-width space and must be recognised as "Autre.tqr". The second is
    // wrapped in a right-to-left mark and a delete character, and comes out as "Copie".
    m_tabFichiersChoisis = {u"Autre\u200b.tqr", u"\u202eCopie\u007f"};
    clDocument.OnFileSaveAs();

    // Stops the test here, since front on an empty list is undefined.
    ASSERT_FALSE(m_clHote.messages.empty());
    EXPECT_THAT(os::toUtf8(m_clHote.messages.front()), HasSubstr("utilise déjà le fichier"));
    EXPECT_THAT(m_clHote.project().elements(eTypeElement::Requete), ElementsAre(u"Autre", u"Copie", u"Req"));
    EXPECT_EQ(sSurDisque(u"Autre.tqr") + sSurDisque(u"Req.tqr") + sSurDisque(u"Copie.tqr"), "précieuxundeux");
}

TEST_F(Documents, RightsWithdrawnWhileTheAddWindowIsOpenCancelIt)
{
    CDocNote& clDocument = clEnregistre(u"Req", "un");
    user.expect("AjoutProjet",
                [&](test::Window& clFenetre)
                {
                    // Done inside the callback, so the rights go after the window was allowed to
                    // open and before OK is handled.
                    os::setReadOnly(m_clHote.project().repertoire(), true);
                    clFenetre.click("OK");
                    // The window closes all the same: the addition is cancelled and not offered
                    // again.
                    EXPECT_FALSE(clFenetre.isOpen());
                });
    m_tabFichiersChoisis = {u"Copie.tqr"};
    clDocument.OnFileSaveAs();
    // Given back before the checks, so that the folder does not stay read-only for what follows
    // the test.
    os::setReadOnly(m_clHote.project().repertoire(), false);
    EXPECT_THAT(m_clHote.project().elements(eTypeElement::Requete), ElementsAre(u"Req"));
}

// Without rights on the project, Save As makes a copy: the document goes on with the project's element.
TEST_F(Documents, SaveAsWithoutRightsOnTheProjectOnlyWritesACopy)
{
    CDocNote& clDocument = clEnregistre(u"Req", "un");
    clDocument.Tape("deux");
    // The rights are taken before the command this time, so it knows from the start that the
    // project cannot take a new element.
    os::setReadOnly(m_clHote.project().repertoire(), true);
    m_tabFichiersChoisis = {u"Copie.tqr"};
    clDocument.OnFileSaveAs();
    os::setReadOnly(m_clHote.project().repertoire(), false);

    EXPECT_THAT(sDernierMessage(), HasSubstr("Une copie de l'élément sera effectuée"));
    EXPECT_EQ(sSurDisque(u"Copie.tqr") + sSurDisque(u"Req.tqr"), "deuxun");
    EXPECT_EQ(clDocument.pclGetObjetTQ()->pszGetNomPhysique(), sChemin(u"Req.tqr"));
    // Writing a copy does not count as saving the element, so the changes are still pending.
    EXPECT_TRUE(clDocument.IsModified() && clDocument.bEstModifiable());
    EXPECT_TRUE(clDocument.DoFileSave());
    EXPECT_EQ(sSurDisque(u"Req.tqr"), "deux");
    EXPECT_THAT(m_clHote.project().elements(eTypeElement::Requete), ElementsAre(u"Req"));
}

// A version's comment is only shown when it may not be edited. A new version takes its date when it is saved: the
// time shown keeps up while its comment is typed; a version's own date stays as it is.
TEST_F(Documents, TheCommentWindowEditsOrShowsAComment)
{
    // localTime takes milliseconds, while the test counts in seconds.
    const auto Date = [](std::int64_t nSecondes)
    {
        const os::DateTime stDate = os::localTime(nSecondes * 1000);
        return os::toUtf8(os::frenchDate(stDate) + u" " + os::frenchTime(stDate));
    };
    constexpr std::int64_t nOuverture = 1'700'000'000;
    // More than a minute, so the time shown has to change whatever its precision, down to the
    // minute.
    constexpr std::int64_t nAttente = 75;
    for (const bool bModifiable : {true, false})
    {
        // This clock gives the time, and the next one makes timers fire. It must exist before
        // dwMaintenant is called for the window below.
        os::ManualClock clDate(nOuverture);
        gui::ManualClock clMinuterie;
        CFCommentaireVersion clFenetre(u"Premier jet", dwMaintenant(), bModifiable, {});
        user.expect("AjoutVersion",
                    [&](test::Window& clAjout)
                    {
                        EXPECT_EQ(clAjout.text("COMMENTAIRE"), "Premier jet");
                        EXPECT_EQ(clAjout.isEnabled("COMMENTAIRE"), bModifiable);
                        EXPECT_EQ(clAjout.text("DATEHEURE"), Date(nOuverture));
                        // The date moves first, so that when the timer fires the window reads the
                        // new time. This clock starts from seconds but advances by milliseconds.
                        clDate.advance(nAttente * 1000);
                        clMinuterie.advance(std::chrono::seconds(nAttente));
                        // Only a comment that can be edited belongs to a version still to be
                        // saved, so only then does the date follow the clock.
                        EXPECT_EQ(clAjout.text("DATEHEURE"), Date(bModifiable ? nOuverture + nAttente : nOuverture));
                        if (bModifiable)
                            clAjout.type("COMMENTAIRE", "Relu");
                        clAjout.click("OK");
                    });
        EXPECT_TRUE(clFenetre.bOuvre());
        EXPECT_EQ(clFenetre.sGetCommentaire(), bModifiable ? u"Relu" : u"Premier jet");
    }
}

TEST_F(Documents, AFailedSaveAsDeletesNothingAndKeepsTheDocumentAsItWas)
{
    CDocNote& clDocument = clEnregistre(u"Req", "un");
    // An element's file that the project does not know: one that a save may replace.
    const std::string sCible = os::toUtf8(sChemin(u"Cible.bin"));
    std::filesystem::copy_file(os::toUtf8(sChemin(u"Req.tqr")), sCible);
    const std::string sOctetsCible = test::readFile(sCible);
    clDocument.Tape("deux");

    // Held in an optional because the shortage must begin inside the callback and end before the
    // checks.
    std::optional<CDisquePlein> clDisque;
    user.expect("AjoutProjet",
                [&](test::Window& clFenetre)
                {
                    // The limit comes after the click, so the window does its work normally and
                    // the write that follows it is what fails.
                    clFenetre.click("OK");
                    clDisque.emplace(50);
                });
    m_tabFichiersChoisis = {u"Cible.bin"};
    m_clHote.answers = {Answer::Yes};
    const bool bSauve = clDocument.DoSave({}, true);
    // Without this, the last save of the test would fail as well.
    clDisque.reset();

    EXPECT_FALSE(bSauve);
    // The user had agreed to the replacement, yet the old file must survive a save that does not
    // get through.
    EXPECT_EQ(test::readFile(sCible), sOctetsCible);
    // The name and the project are back to what they were, as if the element had never been added.
    EXPECT_EQ(clDocument.pszGetNomRequete(), u"Req");
    EXPECT_THAT(m_clHote.project().elements(eTypeElement::Requete), ElementsAre(u"Req"));
    EXPECT_TRUE(clDocument.IsModified() && clDocument.DoFileSave());
    EXPECT_EQ(sSurDisque(u"Req.tqr"), "deux");
}

// A script has nobody to choose another file: it is told that the save was not made, and why.
TEST_F(Documents, APathGivenByAScriptNeverOverwritesAnotherElement)
{
    CAutomateParDefaut clAutomate;

    CDocNote& clDocument = clModifieAPresUnAutre();
    // From here the questions and errors go to the script. The host keeps a pointer to it, so it
    // is taken back before clAutomate ends.
    m_clHote.setAutomation(&clAutomate);
    EXPECT_FALSE(clDocument.DoSave(sChemin(u"Autre.tqr"), true));
    m_clHote.setAutomation(nullptr);
    // Exactly one error, which names the element whose file was in the way.
    EXPECT_THAT(clAutomate.m_tabErreurs,
                ElementsAre(testing::ResultOf(os::toUtf8, HasSubstr("de Autre, un autre élément du projet"))));
    EXPECT_EQ(sSurDisque(u"Autre.tqr") + sSurDisque(u"Req.tqr"), "précieuxun");
    EXPECT_TRUE(clDocument.IsModified());
}

// Asked before it replaces a file; never replaces the database or a file that is not an element, whatever the answer.
TEST_F(Documents, ASaveToAPathThatExistsAsksAndSparesWhatIsNoElement)
{
    CAutomateParDefaut clAutomate;

    clEnregistre(u"Orpheline", "ancien").OnCloseDocument();
    // Moved out of the project's directory by hand, which leaves a valid element file that belongs
    // to no project.
    std::filesystem::rename(os::toUtf8(sChemin(u"Orpheline.tqr")), os::toUtf8(sChemin(u"../Orpheline.tqr")));
    test::writeFile(os::toUtf8(sChemin(u"Cible.txt")), "précieux");
    const std::string sBase = m_clHote.databasePath();
    // The database is compared byte by byte after each case, since damage to it might not show
    // otherwise.
    const std::string sOctetsBase = test::readFile(sBase);
    CDocNote& clDocument = clEnregistre(u"Req", "un");

    // Paths from the project's folder, as the file dialog gives them.
    const Text sOrpheline = u"../Orpheline.tqr";
    // The chooser joins names to the project's directory, so the database has to be given relative
    // to it.
    const Text sDeLaBase = os::relativePath(os::fromUtf8(sBase), m_clHote.project().repertoire());
    struct stCas
    {
        Text sCible;
        // Empty when no answer is queued for the question.
        std::optional<Answer> eReponse;
        bool bRemplace;
        const char* pszMessage;
    };
    // The refusals come first: the last row alone replaces the "ancien" that the others check. The
    // two rows in the middle answer Yes and are refused all the same.
    for (const stCas& stCas : {stCas{sOrpheline, {}, false, "Voulez-vous le remplacer"},
                               {u"Cible.txt", Answer::Yes, false, "ne sera pas remplacé"},
                               {sDeLaBase, Answer::Yes, false, "base de données du projet"},
                               {sOrpheline, Answer::Yes, true, "Voulez-vous le remplacer"}})
    {
        for (const bool bScript : {true, false})
        {
            SCOPED_TRACE(os::toUtf8(stCas.sCible) + (bScript ? " by a script" : " in the window"));
            clDocument.Tape(bScript ? "script" : "fenêtre");
            m_clHote.messages.clear();
            clAutomate.m_tabErreurs.clear();
            m_clHote.answers.clear();
            // Without an answer the question takes its default one, in the window as in a script.
            if (stCas.eReponse)
                m_clHote.answers = {*stCas.eReponse};
            m_clHote.setAutomation(bScript ? &clAutomate : nullptr);
            m_tabFichiersChoisis = {stCas.sCible};
            // The script gives the path itself. In the window the path is empty, so the save asks
            // the chooser, which has the same target queued.
            const bool bSauve = bScript ? clDocument.DoSave(sChemin(stCas.sCible), true) : clDocument.DoSave({}, true);
            m_clHote.setAutomation(nullptr);

            // What is said to the user and what is said to the script are kept in different lists;
            // they are joined so that one check serves both.
            std::vector<Text> tabDits = m_clHote.messages;
            tabDits.insert(tabDits.end(), clAutomate.m_tabErreurs.begin(), clAutomate.m_tabErreurs.end());
            EXPECT_THAT(tabDits, testing::Contains(testing::ResultOf(os::toUtf8, HasSubstr(stCas.pszMessage))));
            EXPECT_EQ(bSauve, stCas.bRemplace);
            EXPECT_EQ(test::readFile(sBase), sOctetsBase);
            EXPECT_EQ(test::readFile(os::toUtf8(sChemin(u"Cible.txt"))), "précieux");
            if (!stCas.bRemplace)
                EXPECT_EQ(sSurDisque(sOrpheline), "ancien");
            else
                EXPECT_EQ(sSurDisque(sOrpheline), bScript ? "script" : "fenêtre");
            if (bSauve)
                return;
        }
    }
}

// The same fixture for another product, where saving onto an element of the project is put to the
// user as a question and not refused outright.
class DocumentsRapports : public Documents
{
protected:
    DocumentsRapports() : Documents({.schema = "CREATE TABLE T (a);", .product = eProduit::Rapports}) {}
};

TEST_F(DocumentsRapports, AnotherElementIsOnlyRemovedOnceTheUserAgreesToReplaceIt)
{
    clEnregistre(u"Autre", "ancien").OnCloseDocument();
    CDocNote& clDocument = clEnregistre(u"Req", "un");

    m_tabFichiersChoisis = {u"Autre.tqr"};
    m_clHote.answers = {Answer::No};
    EXPECT_FALSE(clDocument.DoSave({}, true));
    // After No the other element is still part of the project: it must not be removed before the
    // answer is known.
    EXPECT_TRUE(m_clHote.project().contient(u"Autre"));

    // The first attempt used up the queued file, so it is given again.
    m_tabFichiersChoisis = {u"Autre.tqr"};
    m_clHote.answers = {Answer::Yes};
    EXPECT_TRUE(clDocument.DoSave({}, true));
    EXPECT_EQ(sSurDisque(u"Autre.tqr"), "un");
}

TEST_F(Documents, ARecoveryVersionGivesWayToASaveAndToAClose)
{
    CDocNote& clDocument = clEnregistre(u"Req", "un");
    clDocument.Tape("brouillon");
    // The disk is full during this one call. The recovery is written into the element's own file,
    // so a failure there must leave the saved text readable.
    EXPECT_FALSE((CDisquePlein(300), clDocument.bSauveRecuperation()));
    EXPECT_EQ(sSurDisque(u"Req.tqr"), "un");

    ASSERT_TRUE(clDocument.bSauveRecuperation() && clDocument.bSauveRecuperation());
    // Version 1 is the last save and version 2 the recovery. There is no version 3, so the second
    // recovery took the place of the first.
    EXPECT_EQ(sSurDisque(u"Req.tqr", 1) + sSurDisque(u"Req.tqr", 2) + sSurDisque(u"Req.tqr", 3), "unbrouillon?");
    // A recovery is not a save: the user is still asked at the close.
    EXPECT_TRUE(clDocument.IsModified());

    // Save As onto its own file.
    clDocument.Tape("deux");
    m_tabFichiersChoisis = {u"Req.tqr"};
    m_clHote.answers = {Answer::Yes};
    ASSERT_TRUE(clDocument.DoSave({}, true));

    clDocument.Tape("regret");
    ASSERT_TRUE(clDocument.bSauveRecuperation());
    m_clHote.answers = {Answer::No};
    // Closing without saving removes the recovery too. Version 2 then reads "?", and "deux" is the
    // only text left.
    clDocument.OnFileClose();
    EXPECT_EQ(sSurDisque(u"Req.tqr") + sSurDisque(u"Req.tqr", 2), "deux?");
}

// The work that the recovery holds stays in the file until the save that replaces it is there.
TEST_F(Documents, ASaveStoppedWhileTheRecoveryGivesWayLeavesTheRecovery)
{
    CDocNote& clDocument = clEnregistre(u"Req", "un");
    clDocument.Tape("brouillon");
    ASSERT_TRUE(clDocument.bSauveRecuperation());
    const std::string sFichier = os::toUtf8(sChemin(u"Req.tqr"));
    const std::string sAvant = test::readFile(sFichier);
    // Long enough to make the new file outgrow the old one, so that stops also fall beyond the old
    // length.
    const std::string sTexte(400, 'x');
    // Each save is stopped at a later byte, until one is whole.
    clDocument.Tape(sTexte);
    std::size_t nPlace = 0;
    std::optional<bool> bSauvee;
    // The loop tests whether the optional has a value, not the value itself: empty means that the
    // save was stopped at byte nPlace. It therefore runs at 0, 11, 22 and so on, and ends with the
    // first save that was not stopped. After each stop the file must be exactly as before, and the
    // same document must be able to try again.
    for (; !(bSauvee = bArreteAuOctet(nPlace, [&] { return clDocument.DoFileSave(); })); nPlace += 11)
        ASSERT_EQ(test::readFile(sFichier), sAvant) << nPlace;
    EXPECT_TRUE(*bSauvee);
    // Shows that the stops covered more than the length of the old file before a save went
    // through.
    EXPECT_GT(nPlace, sAvant.size());
    EXPECT_EQ(sSurDisque(u"Req.tqr"), sTexte);
    EXPECT_EQ(sSurDisque(u"Req.tqr", 2), "?") << "the recovery is gone";
}

// The recovery that the user takes up is a change like any other: his last save stays the element until he saves.
TEST_F(Documents, AfterACrashTheUserChoosesBetweenTheRecoveryAndHisLastSave)
{
    const std::string sFichier = os::toUtf8(sChemin(u"Req.tqr"));
    // The variable hides the method of the same name, even in its own initializer, so the call
    // needs "this->".
    const std::string sApresIncident = this->sApresIncident();

    struct stCas
    {
        Answer eChoix;
        Answer eEnregistrer;  // to the question that the close asks
        const char* pszOuvert;
        const char* pszEnfin;
    };
    // With Yes then No the user sees "brouillon" but keeps "un", since he never saved it. With No
    // first, the recovery is set aside and both answers end on "un".
    for (const stCas& stCas : {stCas{Answer::Yes, Answer::No, "brouillon", "un"},
                               {Answer::Yes, Answer::Yes, "brouillon", "brouillon"},
                               {Answer::No, Answer::No, "un", "un"},
                               {Answer::No, Answer::Yes, "un", "un"}})
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(stCas.eChoix) << " then "
                                        << static_cast<int>(stCas.eEnregistrer));
        // Each case starts again from the bytes of the crash, because the one before has changed
        // the file.
        test::writeFile(sFichier, sApresIncident);
        // Cancel serves the first opening, which gives no document and leaves the file alone; the
        // choice serves the second.
        m_clHote.answers = {Answer::Cancel, stCas.eChoix};
        EXPECT_FALSE(pclOuvre(u"Req.tqr"));
        EXPECT_EQ(test::readFile(sFichier), sApresIncident);

        CDocNote* pclRouvert = pclOuvre(u"Req.tqr");
        EXPECT_EQ(pclRouvert->sGetTexte(), stCas.pszOuvert);
        EXPECT_TRUE(pclRouvert->IsModified()) << "the file is no longer as the user saved it";
        if (stCas.eChoix == Answer::Yes)
        {
            EXPECT_EQ(test::readFile(sFichier), sApresIncident) << "another crash offers the recovery again";
            // A new recovery replaces the old one and is not added to it: version 1 is still "un".
            EXPECT_TRUE(pclRouvert->bSauveRecuperation());
            EXPECT_EQ(sSurDisque(u"Req.tqr", 1) + sSurDisque(u"Req.tqr", 2), "unbrouillon");
        }
        // Cleared so that the count after the close holds the close's question alone.
        m_clHote.messages.clear();
        m_clHote.answers.clear();
        m_clHote.answers = {stCas.eEnregistrer};
        pclRouvert->OnFileClose();
        EXPECT_EQ(m_clHote.messages.size(), 1U);

        m_clHote.messages.clear();
        // Whatever was answered at the close, the recovery is gone, so this opening asks nothing.
        pclOuvre(u"Req.tqr")->OnCloseDocument();
        EXPECT_THAT(m_clHote.messages, ElementsAre()) << "the choice is made once";
        EXPECT_EQ(sSurDisque(u"Req.tqr"), stCas.pszEnfin);
    }

    // A script takes up the recovery by default, and drops what it has not saved: the recovery is offered again.
    struct : IAutomate
    {
        int repond(TextView, int nDefaut) override { return nDefaut; }
        // Nothing should go wrong on this path, so any error told to the script fails the test.
        void signaleErreur(TextView sMessage) override { ADD_FAILURE() << os::toUtf8(sMessage); }
    } clAutomate;
    test::writeFile(sFichier, sApresIncident);
    m_clHote.setAutomation(&clAutomate);
    CDocNote* pclParScript = pclOuvre(u"Req.tqr");
    EXPECT_EQ(pclParScript->sGetTexte(), "brouillon");
    // Answers in advance that the changes are dropped. Unlike the user's close above, this leaves
    // the recovery in the file.
    EXPECT_TRUE(pclParScript->bFermeObjet(Answer::No));
    pclParScript->OnCloseDocument();
    m_clHote.setAutomation(nullptr);
    EXPECT_EQ(test::readFile(sFichier), sApresIncident);
}

// A damaged recovery version leaves the last save within reach: the user may go back to it, and the damaged bytes
// stay in the file. Either damage: the end of the file cut off, or the recovery's own header record. Nothing is
// written before the user saves.
TEST_F(Documents, ADamagedRecoveryOffersTheLastSaveAndKeepsItsBytes)
{
    const std::string sFichier = os::toUtf8(sChemin(u"Req.tqr"));
    const std::string sApresIncident = this->sApresIncident();

    // The first version follows the 20-byte header and the counter, and starts with the distance to the next one.
    // At 8 in a version, the distance from there to part 0.
    std::uint64_t nDistance = 0;
    // 24 is the 20-byte header plus a 4-byte counter. memcpy is used because the bytes of a string
    // need not be aligned for a 64-bit read.
    std::memcpy(&nDistance, sApresIncident.data() + 24, sizeof nDistance);
    // If the distance is 100, the recovery starts at 124.
    const std::size_t nDebutRecuperation = 24 + nDistance;
    std::string sEnteteAbime = sApresIncident;
    std::uint32_t dwVersPartie0 = 0;
    std::memcpy(&dwVersPartie0, sApresIncident.data() + nDebutRecuperation + 8, sizeof dwVersPartie0);
    // The distance counts from its own place at 8. With a start of 124 and a distance of 40, the
    // bytes overwritten begin at 172. Eight replace eight, so the length of the file does not
    // change.
    sEnteteAbime.replace(nDebutRecuperation + 8 + dwVersPartie0, 8, std::string(8, '\xAB'));
    // The first case loses its last byte; the second keeps its length but has a broken record.
    for (const std::string& sAbime : {sApresIncident.substr(0, sApresIncident.size() - 1), sEnteteAbime})
    {
        // Leaves out the distance at the start of the version, since that field concerns what
        // follows it and not the work to be kept.
        const std::string sVersionAbimee = sAbime.substr(nDebutRecuperation + sizeof(std::uint64_t));
        for (const Answer eReponse : {Answer::No, Answer::Yes})
        {
            SCOPED_TRACE(static_cast<int>(eReponse));
            test::writeFile(sFichier, sAbime);
            m_clHote.messages.clear();
            m_clHote.answers = {eReponse};
            CDocNote* pclOuvert = pclOuvre(u"Req.tqr");
            // One question only: the damage is told in the same message that offers the last save.
            ASSERT_EQ(m_clHote.messages.size(), 1u);
            EXPECT_THAT(os::toUtf8(m_clHote.messages[0]), HasSubstr("endommagée"));
            if (eReponse == Answer::No)
            {
                // No gives up the opening altogether, and the file keeps its damaged bytes
                // untouched.
                EXPECT_EQ(pclOuvert, nullptr);
                EXPECT_EQ(test::readFile(sFichier), sAbime);
                continue;
            }
            ASSERT_NE(pclOuvert, nullptr);
            EXPECT_EQ(pclOuvert->sGetTexte(), "un");
            EXPECT_TRUE(pclOuvert->IsModified()) << "the file is set right by the next save";
            // Going back to the last save has written nothing yet; the file changes at the save
            // below.
            EXPECT_EQ(test::readFile(sFichier), sAbime);
            ASSERT_TRUE(pclOuvert->DoFileSave());
            pclOuvert->OnCloseDocument();
            EXPECT_EQ(sSurDisque(u"Req.tqr"), "un");
            EXPECT_NE(test::readFile(sFichier).find(sVersionAbimee), std::string::npos) << "kept as an older version";
        }
    }
}

TEST_F(Documents, TheVersionWindowFreezesDeletesAndReopens)
{
    CDocNote& clDocument = clEnregistre(u"Req", "un");
    // Freezes the document's present text as a version with that comment. The version window opens
    // first, and the comment window from inside it.
    const auto Fige = [&](const std::string& sCommentaire)
    {
        const auto Commente = [&](test::Window& clAjout)
        {
            clAjout.type("COMMENTAIRE", sCommentaire);
            clAjout.click("OK");
        };
        user.expect("GestionVersion",
                    [&](test::Window& clFenetre)
                    {
                        // Expected before the click, because the click is what opens the window.
                        // Commente is taken by reference and still exists then, since the command
                        // runs to its end inside Fige.
                        user.expect("AjoutVersion", Commente);
                        clFenetre.click("BTN_NOUV");
                    });
        EXPECT_TRUE(clApplication().runCommand(eCommandeDocument::GererVersions));
    };
    Fige("Premier jet");
    clDocument.Tape("deux");
    Fige("Relecture");
    clDocument.Tape("trois");
    // Adds a recovery after the two frozen versions, to check that the window's list does not show
    // it.
    ASSERT_TRUE(clDocument.bSauveRecuperation());

    user.expect("GestionVersion",
                [](test::Window& clFenetre)
                {
                    // The latest version comes first.
                    EXPECT_THAT(clFenetre.entries("TABLEVERSION"),
                                ElementsAre(HasSubstr("Relecture"), HasSubstr("Premier jet")));
                    // Row 2 is "Premier jet", counting from 1. Once it is deleted, "Relecture" is
                    // left, and that is the version the last button opens.
                    clFenetre.clickCell("TABLEVERSION", 2);
                    clFenetre.click("BTN_SUPP");
                    clFenetre.click("BTN_OUVRE");
                });
    clApplication().runCommand(eCommandeDocument::GererVersions);

    const auto& clAncienne = static_cast<CDocNote&>(*clApplication().activeDocument());
    // "Relecture" was frozen when the text was "deux". The deletion has made it version 1, as the
    // title shows.
    EXPECT_EQ(clAncienne.sGetTexte(), "deux");
    EXPECT_EQ(clAncienne.sGetTitreOnglet(), "Req (v 1) (Lecture seule) +");
    // The old version opens in a document of its own, and the name still leads to the one being
    // edited.
    EXPECT_EQ(m_clTemplate.pclChercheDocument(u"Req"), &clDocument);
}

TEST_F(Documents, NoVersionIsFrozenWhenItsSaveFails)
{
    CDocNote& clDocument = clEnregistre(u"Req", "un");
    clDocument.Tape("deux");
    user.expect("GestionVersion",
                [&](test::Window& clFenetre)
                {
                    // Nothing has been frozen yet, so there is no version to open.
                    EXPECT_FALSE(clFenetre.isEnabled("BTN_OUVRE"));
                    // Made read-only while the window is open, so the window starts normally and
                    // the save behind the new version fails.
                    os::setReadOnly(sChemin(u"Req.tqr"), true);
                    user.expect("AjoutVersion", [](test::Window& clAjout) { clAjout.click("OK"); });
                    clFenetre.click("BTN_NOUV");
                    // The window closes by itself after a version is frozen, but stays after a
                    // failure; the test then has to close it.
                    EXPECT_TRUE(clFenetre.isOpen());
                    clFenetre.press("Escape");
                });
    clApplication().runCommand(eCommandeDocument::GererVersions);
    // The file still has its one text, and no second version was begun.
    EXPECT_EQ(sSurDisque(u"Req.tqr") + sSurDisque(u"Req.tqr", 2), "un?");
}

}  // namespace
