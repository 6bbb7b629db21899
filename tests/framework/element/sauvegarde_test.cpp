/*
 * Saves, versions, moves and reopens small elements in a real folder, then checks what is left
 * there after a success, a refusal, a full disk or a killed process. The fixture supplies a fresh
 * folder, a manager and one usual path, and the parameterised fixture derived from it replays each
 * kind of change under failing writes. Results are often judged from outside, by the raw bytes or
 * by opening the file anew, rather than by the note in memory. A note open for writing holds its
 * file until its last reference goes, so a dropped result or an assignment of nullptr is a step of
 * the scenario: the opening or save that follows depends on it. The last tests turn to memory
 * streams, the registry of names and the log of editing times.
 */
#include "framework/element/compagnon.h"
#include "framework/element/fichier/elt_projet_file.h"
#include "framework/element/lecture_fichier.h"
#include "lib/flux/memory_stream.h"
#include "note.h"
#include "platform/os/clock.h"
#include "platform/os/path.h"
#include "support/host/test_host.h"
#include "textes/element.h"

#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

namespace
{

using testing::Contains;
using testing::ElementsAre;

class Element : public testing::Test
{
protected:
    Text sChemin(TextView sNom) const { return os::joinPath(m_sDossier, sNom); }
    std::string sOctets() const { return test::readFile(os::toUtf8(m_sChemin)); }

    // Three versions: "un", "deux", and the working one, "trois".
    TRef<CNote> pclAvecVersions()
    {
        // Part 2 is written once, here, and CNote never rewrites it before a save, so finding
        // "hôte" later shows that a save carried over a part that it had not been given again.
        TRef<CNote> pclNote = m_clManip.pclEnregistre(u"Req", m_sChemin, "un");
        pclNote->EcritTexte(2, "hôte");
        for (const char* pszSuivant : {"deux", "trois"})
        {
            // Each call closes the present text under a comment equal to that text, and the next
            // text goes into the version that follows: "un" is closed, then "deux", and "trois" is
            // left for the plain save below.
            EXPECT_TRUE(pclNote->bSauveVersion(os::fromUtf8(pclNote->m_sTexte)));
            pclNote->m_sTexte = pszSuivant;
        }
        EXPECT_TRUE(pclNote->bSauve());
        return pclNote;
    }

    // The order of these members matters. They are initialised from top to bottom, and sChemin()
    // reads m_sDossier, which itself comes from m_clDossier. Destruction runs the other way, so
    // the manager goes before the folder.
    test::TempDir m_clDossier;
    Text m_sDossier = os::fromUtf8(m_clDossier.path());
    Text m_sChemin = sChemin(u"Req.tqr");
    CManipNotes m_clManip;
};

// One way of changing the file, as a test parameter. The lambdas given for pfnApplique capture
// nothing, which is what lets them convert to a plain function pointer.
struct stChangement
{
    // Becomes the suffix of the test's name, so it must be unique among the values and made of
    // letters and digits.
    const char* pszNom;
    bool (*pfnApplique)(CNote&);
};

class ElementInterrompu : public Element, public testing::WithParamInterface<stChangement>
{
protected:
    // Runs the change once without hindrance to learn the bytes it ends with, then puts the former
    // bytes back for the test. Both notes are temporaries that die at the end of their statement,
    // so nothing holds the file when it is read and rewritten.
    void SetUp() override
    {
        pclAvecVersions();
        m_sAvant = sOctets();
        EXPECT_TRUE(GetParam().pfnApplique(*pclOuvreEtModifie()));
        m_sApres = sOctets();
        EXPECT_NE(m_sApres, m_sAvant);
        test::writeFile(os::toUtf8(m_sChemin), m_sAvant);
    }

    // Every run of a change starts from this same state: the working version open for writing,
    // with a new text and marked as modified.
    TRef<CNote> pclOuvreEtModifie()
    {
        TRef<CNote> pclNote = m_clManip.pclOuvre(m_sChemin, true);
        pclNote->m_sTexte = "quatre";
        pclNote->SetModifie();
        return pclNote;
    }

    // Nothing advances this clock, so a change made again in the test body can be compared byte
    // for byte with m_sApres.
    os::ManualClock m_clHorloge{1'000'000};
    std::string m_sAvant;
    std::string m_sApres;
};

TEST_P(ElementInterrompu, AFullDiskAtAnyByteLeavesTheFileAndTheElementAsTheyWere)
{
    // One note goes through all the failures, so a trace that one of them left in the element
    // would show in a later round or in the final save.
    const TRef<CNote> pclNote = pclOuvreEtModifie();
    for (std::size_t nPlace = 0; nPlace < m_sApres.size(); ++nPlace)
    {
        // The comma keeps the temporary CDisquePlein alive until the change has returned and
        // removes it at the end of the statement. The limit therefore weighs on the change alone,
        // not on the checks below.
        const bool bReussi = (CDisquePlein(nPlace), GetParam().pfnApplique(*pclNote));
        ASSERT_FALSE(bReussi) << nPlace;
        // The error may be noted on the element or on its file object, since one of the changes
        // calls the file directly.
        ASSERT_TRUE(pclNote->clGetErreur().bEstLevee() || pclNote->pclGetFichier()->clGetErreur().bEstLevee());
        ASSERT_EQ(sOctets(), m_sAvant) << nPlace;
    }
    EXPECT_TRUE(pclNote->bEstModifie());
    EXPECT_TRUE(os::isOpenForWriting(m_sChemin));
    // An exact list: the file and its companion, with no temporary file left by the failed rounds.
    EXPECT_THAT(os::listDirectory(m_sDossier), ElementsAre(u"$Req.tqr", u"Req.tqr"));

    EXPECT_TRUE(GetParam().pfnApplique(*pclNote));
    EXPECT_EQ(sOctets(), m_sApres);
}

TEST_P(ElementInterrompu, AProcessKilledWhileWritingLeavesTheOldContent)
{
    // Each round costs a process, so this samples one byte in 37 where the full-disk test tries
    // them all.
    for (std::size_t nPlace = 0; nPlace < m_sApres.size(); nPlace += 37)
    {
        const pid_t nProcessus = fork();
        if (nProcessus == 0)
        {
            // Opened in the child, so that the hold on the file belongs to the process that dies.
            const TRef<CNote> pclNote = pclOuvreEtModifie();
            const CDisquePlein clDisque(nPlace);
            // Must come after clDisque, whose constructor sets the signal to be ignored. The
            // handler then turns the first write past the limit into a SIGKILL, which lets no
            // destructor or cleanup run.
            std::signal(SIGXFSZ, [](int) { raise(SIGKILL); });
            GetParam().pfnApplique(*pclNote);
            // Reached only if the change returned. The parent then sees a normal exit instead of a
            // signal, and its assertion fails. _exit also keeps the child from running the rest of
            // the test program.
            _exit(0);
        }
        int nEtat = 0;
        waitpid(nProcessus, &nEtat, 0);
        ASSERT_TRUE(WIFSIGNALED(nEtat)) << nPlace;
        ASSERT_EQ(sOctets(), m_sAvant) << nPlace;
    }
    // What the killed processes left behind must not prevent a new opening for writing, nor the
    // change itself.
    EXPECT_TRUE(GetParam().pfnApplique(*pclOuvreEtModifie()));
}

INSTANTIATE_TEST_SUITE_P(
    Changements, ElementInterrompu,
    testing::Values(stChangement{"Save", [](CNote& clNote) { return clNote.bSauve(); }},
                    stChangement{"AddVersion", [](CNote& clNote) { return clNote.pclGetFichier()->bAjouteVersion(); }},
                    stChangement{"DeleteFrozenVersion", [](CNote& clNote) { return clNote.bSupprimeVersion(1); }},
                    stChangement{"DeleteNewestVersion",
                                 [](CNote& clNote) { return clNote.bSupprimeVersionCourante(); }}),
    [](const auto& stInfo) { return stInfo.param.pszNom; });

TEST_F(Element, VersionsKeepTheirContentAndAnOlderOneIsNeverWritten)
{
    TRef<CNote> pclNote = pclAvecVersions();
    EXPECT_EQ(pclNote->dwGetCompteurSauvegardes(), 7U);
    // The table counts from 0 while version numbers count from 1, so entry 1 is version 2, closed
    // with the comment "deux".
    EXPECT_EQ(pclNote->tabLitEntetesVersions()[1]->sCommentaire, u"deux");
    EXPECT_EQ(pclNote->stGetEntete().sCommentaire, u"");

    // The numbers close up after a deletion: of "un", "deux", "trois" there remain "deux" as 1 and
    // "trois" as 2.
    ASSERT_TRUE(pclNote->bSupprimeVersion(1));
    EXPECT_FALSE(pclNote->bSupprimeVersion(2)) << "that is now the working version";
    EXPECT_EQ(sTexteSurDisque(m_sChemin, 1), "deux");
    EXPECT_EQ(sTexteSurDisque(m_sChemin), "trois");
    EXPECT_EQ(pclNote->sLitTexte(2), "hôte");
    pclNote = nullptr;

    // Two versions are left, so number 3 must fail with its own message and not fall back on the
    // newest.
    EXPECT_FALSE(m_clManip.pclOuvre(m_sChemin, false, 3));
    EXPECT_THAT(m_clManip.clGetErreur().tabGetIdMessages(), Contains(eTexte::VersionDemandeeAbsente));

    const TRef<CNote> pclAncienne = m_clManip.pclOuvre(m_sChemin, true, 1);
    // Neither asking for write access nor reopening the file makes an older version one that can
    // be saved.
    pclAncienne->stPasseEnEcriture(true);
    EXPECT_TRUE(pclAncienne->bReouvreFichier());
    EXPECT_FALSE(pclAncienne->bSauve());
    EXPECT_EQ(sTexteSurDisque(m_sChemin), "trois");
}

// Going back to a saved version: a copy of the one that is open becomes the newest.
TEST_F(Element, AVersionAddedFromAnOlderOneCopiesThatOne)
{
    // The result is dropped at once, which frees the file for the direct opening below.
    pclAvecVersions();
    CEltProjetFile clFichier;
    ASSERT_TRUE(clFichier.bOuvreEnEcriture(m_sChemin));
    // From "un", "deux", "trois", opening 2 and adding gives "un", "deux", "trois", "deux".
    // Deleting 2 then leaves "un", "trois", "deux".
    ASSERT_TRUE(clFichier.bOuvreVersion(2) && clFichier.bAjouteVersion() && clFichier.bSupprimeVersion(2));
    EXPECT_EQ(clFichier.nGetNombreVersions(), 3);
    clFichier.Ferme();

    // Version 0 asks for the newest, here the copy that was added as number 4 and has become
    // number 3.
    const std::pair<int, std::string> tabCas[] = {{1, "un"}, {2, "trois"}, {0, "deux"}};
    for (const auto& [nVersion, sTexte] : tabCas)
        EXPECT_EQ(sTexteSurDisque(m_sChemin, nVersion), sTexte) << nVersion;
}

TEST_F(Element, ASaveIntoAnotherFileReplacesItOnlyWhenComplete)
{
    const Text sAutre = sChemin(u"Autre.tqr");
    const TRef<CNote> pclNote = pclAvecVersions();
    TRef<CNote> pclAutre = m_clManip.pclEnregistre(u"Autre", sAutre, "précieux");

    EXPECT_FALSE(pclNote->bSauve(sAutre)) << "its holder still has it";
    // With the holder gone, the refusals that follow can come only from the 100-byte limit.
    pclAutre = nullptr;
    EXPECT_FALSE((CDisquePlein(100), pclNote->bSauve(sAutre)));
    EXPECT_FALSE((CDisquePlein(100), pclNote->bSauve(sChemin(u"Neuf.tqr"))));
    EXPECT_EQ(sTexteSurDisque(sAutre), "précieux");
    EXPECT_EQ(pclNote->pszGetNomPhysique(), m_sChemin);

    ASSERT_TRUE(pclNote->bSauve(sAutre));
    EXPECT_EQ(pclNote->sLitTexte(2), "hôte");
    // Saving elsewhere takes the working version with all its parts, "hôte" included, but not the
    // two older versions.
    EXPECT_EQ(pclNote->pclGetFichier()->nGetNombreVersions(), 1);
    // The companion has followed the note to its new file, Req.tqr stays without one, and the
    // failed save left no Neuf.tqr.
    EXPECT_THAT(os::listDirectory(m_sDossier), ElementsAre(u"$Autre.tqr", u"Autre.tqr", u"Req.tqr"));
}

// Two editors save a new element under one free name at once: the file that the other put there between the choice of
// the name and the write is not replaced, and the save says so.
TEST_F(Element, ASaveToANameThatWasFreeNeverReplacesAFileThatCameMeanwhile)
{
    const Text sAutre = sChemin(u"Autre.tqr");
    const TRef<CNote> pclNote = pclAvecVersions();
    m_clManip.pclEnregistre(u"Autre", sAutre, "précieux");

    // Tells the save that the name was found free although the file is already there, which
    // reproduces the race without a second process. The other note was dropped above, so the
    // refusal does not come from a holder.
    pclNote->SetCibleLibre(true);
    EXPECT_FALSE(pclNote->bSauve(sAutre));
    pclNote->SetCibleLibre(false);
    EXPECT_EQ(sTexteSurDisque(sAutre), "précieux");
    EXPECT_EQ(pclNote->pszGetNomPhysique(), m_sChemin);
    EXPECT_TRUE(pclNote->bSauve(sChemin(u"Neuf.tqr")));
}

// A child process saves and keeps the file while the parent opens it, then is killed so that the
// parent can take over.
TEST_F(Element, AnotherProcessReadsOnlyUntilTheHolderDies)
{
    test::Host clHote;
    m_clManip.pclEnregistre(u"Req", m_sChemin, "un");
    int tabTube[2];
    ASSERT_EQ(pipe(tabTube), 0);
    const pid_t nDetenteur = fork();
    if (nDetenteur == 0)
    {
        const TRef<CNote> pclTenue = m_clManip.pclOuvre(m_sChemin, true);
        pclTenue->m_sTexte = "deux";
        const bool bSauvee = pclTenue->bSauve();
        // The byte tells the parent that the save is over. The child then sleeps with the file
        // still held until it is killed.
        if (write(tabTube[1], &bSauvee, 1) == 1)
            pause();
        _exit(0);
    }
    // Without this the parent would itself keep the writing end open, and its read would wait
    // forever if the child died before writing.
    close(tabTube[1]);
    bool bSauvee = false;
    EXPECT_TRUE(read(tabTube[0], &bSauvee, 1) == 1 && bSauvee);
    close(tabTube[0]);

    const TRef<CNote> pclNote = m_clManip.pclOuvre(m_sChemin, true);
    EXPECT_FALSE(pclNote->bEstEnEcriture());
    EXPECT_EQ(pclNote->m_sTexte, "deux");
    EXPECT_EQ(stLitFichierCompagnon(m_sChemin).value_or(stInfoTenue()).sUtilisateur, clHote.nomUtilisateur());

    // SIGKILL runs no destructor, so the child cannot withdraw its notice. Waiting for its end
    // makes sure that its hold is gone before the next check.
    kill(nDetenteur, SIGKILL);
    waitpid(nDetenteur, nullptr, 0);
    EXPECT_FALSE(stLitFichierCompagnon(m_sChemin)) << "the notice is stale";
    pclNote->stPasseEnEcriture(false);
    EXPECT_TRUE(pclNote->bSauve());
    EXPECT_TRUE(stLitFichierCompagnon(m_sChemin));
}

// The superuser could write it all the same: the attribute is the owner's wish, and holds for everyone.
TEST_F(Element, AFileProtectedFromWritingOpensReadOnlyAndStaysAsItIs)
{
    m_clManip.pclEnregistre(u"Req", m_sChemin, "un");
    // setReadOnly returns an error, so false means that it worked.
    ASSERT_FALSE(os::setReadOnly(m_sChemin, true));
    const std::string sAvant = sOctets();

    const TRef<CNote> pclNote = m_clManip.pclOuvre(m_sChemin, true);
    ASSERT_TRUE(pclNote);
    EXPECT_FALSE(pclNote->bEstEnEcriture());
    EXPECT_EQ(pclNote->m_sTexte, "un") << "every part was read before the file closed";
    EXPECT_FALSE(os::exists(sChemin(u"$Req.tqr")));

    // Staying read-only because of the attribute is not an error: the call reports none, yet
    // grants nothing.
    EXPECT_TRUE(pclNote->stPasseEnEcriture(true).bSansErreur);
    EXPECT_FALSE(pclNote->bEstEnEcriture());
    pclNote->m_sTexte = "deux";
    EXPECT_FALSE(pclNote->bSauve());
    EXPECT_FALSE(pclNote->bSauveVersion(u"essai"));
    EXPECT_EQ(sOctets(), sAvant);
    EXPECT_TRUE(os::isReadOnly(m_sChemin));

    ASSERT_FALSE(os::setReadOnly(m_sChemin, false));
    EXPECT_TRUE(pclNote->stPasseEnEcriture(true).bFichierLibre);
    EXPECT_TRUE(pclNote->bEstEnEcriture());
}

TEST_F(Element, ADamagedCompanionNamesNobody)
{
    const TRef<CNote> pclNote = m_clManip.pclEnregistre(u"Req", m_sChemin, "");
    ASSERT_TRUE(bEcritFichierCompagnon(m_sChemin, {u"Anne", u"poste"}));
    EXPECT_EQ(stLitFichierCompagnon(m_sChemin)->sPoste, u"poste");

    const std::string sCompagnon = m_clDossier.file("$Req.tqr");
    const std::string sSain = test::readFile(sCompagnon);
    // Three kinds of damage: the last byte missing, the last two bytes altered at the same length,
    // and four bytes at offset 24 set to 0xFF. The last works on a copy, because replace changes
    // the string in place.
    for (const std::string& sContenu : {sSain.substr(0, sSain.size() - 1), sSain.substr(0, sSain.size() - 2) + "xx",
                                        std::string(sSain).replace(24, 4, "\xFF\xFF\xFF\xFF")})
    {
        test::writeFile(sCompagnon, sContenu);
        EXPECT_FALSE(stLitFichierCompagnon(m_sChemin));
    }
}

// A later version may write a longer header: what follows it is still read.
TEST_F(Element, ACompanionWithALongerHeaderStillNamesItsHolder)
{
    const TRef<CNote> pclNote = m_clManip.pclEnregistre(u"Req", m_sChemin, "");
    ASSERT_TRUE(bEcritFichierCompagnon(m_sChemin, {u"Anne", u"poste"}));
    const std::string sCompagnon = m_clDossier.file("$Req.tqr");
    std::string sContenu = test::readFile(sCompagnon);
    // Twelve bytes inserted at offset 20 bring the header to 32, the length that the byte at
    // offset 4 is then made to announce.
    sContenu.insert(20, std::string(12, '\0'));
    sContenu[4] = 32;
    test::writeFile(sCompagnon, sContenu);

    EXPECT_EQ(stLitFichierCompagnon(m_sChemin).value_or(stInfoTenue()).sUtilisateur, u"Anne");
}

TEST_F(Element, ACompanionThatADiskTooFullCutsShortIsNotLeftBehind)
{
    const TRef<CNote> pclNote = m_clManip.pclEnregistre(u"Req", m_sChemin, "");
    // The save has already left a notice. It must go first, or the check on existence would find
    // that one.
    SupprimeFichierCompagnon(m_sChemin);
    // The limits stop the write before its first byte, then after 10 and after 24 bytes.
    for (const std::size_t nOctets : {0, 10, 24})
    {
        EXPECT_FALSE((CDisquePlein(nOctets), bEcritFichierCompagnon(m_sChemin, {u"Anne", u"poste"}))) << nOctets;
        EXPECT_FALSE(os::exists(os::fromUtf8(m_clDossier.file("$Req.tqr")))) << nOctets;
    }
}

// Whatever lies at the companion's place and is not a notice of ours stays: the holder is then not named.
TEST_F(Element, OnlyANoticeOfOursIsReplacedAtTheCompanionsPlace)
{
    const TRef<CNote> pclNote = m_clManip.pclEnregistre(u"Req", m_sChemin, "");
    SupprimeFichierCompagnon(m_sChemin);
    const std::string sCompagnon = m_clDossier.file("$Req.tqr");
    // An ordinary text and twenty 0xFF bytes are foreign and must survive. An empty file and one
    // cut down to "TQR0" count as unfinished notices and are replaced.
    const struct
    {
        std::string sContenu;
        bool bRemplace;
    } tabCas[] = {{"notes de la semaine, 26 o.", false}, {std::string(20, '\xff'), false}, {"TQR0", true}, {"", true}};
    for (const auto& [sContenu, bRemplace] : tabCas)
    {
        test::writeFile(sCompagnon, sContenu);
        EXPECT_EQ(bEcritFichierCompagnon(m_sChemin, {u"Anne", u"poste"}), bRemplace) << sContenu;
        // The returned value must agree with the disk: refused means that the bytes are unchanged,
        // accepted means that they are not.
        EXPECT_EQ(test::readFile(sCompagnon) == sContenu, !bRemplace) << sContenu;
        os::removeFile(os::fromUtf8(sCompagnon));
    }
}

TEST_F(Element, AReaderDoesNotBecomeAWriterOverSomeoneElsesSave)
{
    TRef<CNote> pclAutre = m_clManip.pclEnregistre(u"Req", m_sChemin, "un");
    // A second manager has its own registry, so it opens an object of its own, as another program
    // would, instead of sharing the first one.
    CManipNotes clAutreProgramme;
    const TRef<CNote> pclLecteur = clAutreProgramme.pclOuvre(m_sChemin, true);
    pclAutre->SetLibelle(u"relu");
    ASSERT_TRUE(pclAutre->bSauve());
    pclAutre = nullptr;

    // With false, a file that has changed since it was read is reported and the reader stays a
    // reader. With true, it reads the new content, hence the label "relu", and becomes the writer.
    EXPECT_TRUE(pclLecteur->stPasseEnEcriture(false).bFichierChange);
    EXPECT_FALSE(pclLecteur->bEstEnEcriture());
    pclLecteur->stPasseEnEcriture(true);
    EXPECT_TRUE(pclLecteur->bEstEnEcriture());
    EXPECT_EQ(pclLecteur->GetLibelle(), u"relu");
}

TEST_F(Element, ARenameKeepsTheFileInItsFolder)
{
    // A separator in the name must not lead out of the folder: "../x" gives "_x.tqr". A name with
    // nothing usable, or one that differs only in case, leaves Req.tqr as it is.
    const std::pair<Text, Text> tabCas[] = {
        {u"Req2", u"Req2.tqr"}, {u"../x", u"_x.tqr"}, {u"/..", u"Req.tqr"}, {u"REQ", u"Req.tqr"}};
    for (const auto& [sNom, sFichier] : tabCas)
    {
        const TRef<CNote> pclNote = m_clManip.pclEnregistre(u"Req", m_sChemin, "");
        pclNote->SetNomLogique(sNom);
        EXPECT_EQ(pclNote->sGetCheminEnAttente(), sChemin(sFichier));
    }

    const TRef<CNote> pclNote = m_clManip.pclEnregistre(u"Req", m_sChemin, "");
    // 300 letters are more than the 255 that common file systems allow in a name, so the proposed
    // path has to be shortened for the move and the save to succeed.
    pclNote->SetNomLogique(Text(300, u'é'));
    EXPECT_TRUE(pclNote->bDeplaceFichier(CTString(pclNote->sGetCheminEnAttente())) && pclNote->bSauve());

    // The path is free again, since the long-named note has moved away from it.
    const TRef<CNote> pclAutre = m_clManip.pclEnregistre(u"Nom", m_sChemin, "");
    pclAutre->SetNomLogique(u"Nom2");
    EXPECT_EQ(pclAutre->sGetCheminEnAttente(), m_sChemin) << "the file was not named after the element";
    EXPECT_FALSE(pclAutre->bDeplaceFichier(pclNote->pszGetNomPhysique()));
    EXPECT_TRUE(stLitFichierCompagnon(m_sChemin)) << "it is still held, and says so";
}

// Its old content under its new name would be a save lost without a word.
TEST_F(Element, ARenamedElementKeepsItsFormerFileUntilItsNewContentHasTheNewName)
{
    m_clManip.pclEnregistre(u"Req", m_sChemin, "avant");
    const std::string sAvant = sOctets();
    const Text sNouveau = sChemin(u"Req2.tqr");
    // Gives a note with new text and a pending move. The disk still has the old file under the old
    // name, because the move takes effect with the save.
    const auto pclRenomme = [&]
    {
        TRef<CNote> pclNote = m_clManip.pclOuvre(m_sChemin, true);
        pclNote->m_sTexte = "après";
        EXPECT_TRUE(pclNote->bDeplaceFichier(sNouveau));
        return pclNote;
    };
    for (std::size_t nPlace = 0; nPlace < sAvant.size(); nPlace += 29)
    {
        const TRef<CNote> pclNote = pclRenomme();
        // An empty optional means that the child was killed. A save that returned, whether it
        // succeeded or not, gives a value and fails the assertion.
        ASSERT_FALSE(bArreteAuOctet(nPlace, [&] { return pclNote->bSauve(sNouveau); })) << nPlace;
        ASSERT_EQ(sOctets(), sAvant) << nPlace;
        ASSERT_FALSE(os::isTaken(sNouveau)) << nPlace;
        // The child worked on a copy of the process, so the parent's note still has its move
        // pending. Undoing it lets the next round start from the old path.
        pclNote->bDeplaceFichier(m_sChemin);
    }

    // A file that another program puts under the new name meanwhile is not overwritten.
    TRef<CNote> pclNote = pclRenomme();
    test::writeFile(os::toUtf8(sNouveau), "autre");
    EXPECT_FALSE(pclNote->bSauve(sNouveau));
    EXPECT_EQ(test::readFile(os::toUtf8(sNouveau)), "autre");
    EXPECT_EQ(sOctets(), sAvant);
    os::removeFile(sNouveau);

    EXPECT_TRUE(pclNote->bSauve(sNouveau));
    EXPECT_THAT(os::listDirectory(m_sDossier), ElementsAre(u"$Req2.tqr", u"Req2.tqr"));
    pclNote = nullptr;
    EXPECT_EQ(m_clManip.pclOuvre(sNouveau, false)->m_sTexte, "après");
}

// Moving back before the save gives the move up: the file is saved where it always was.
TEST_F(Element, AMoveUndoneBeforeTheSaveLeavesTheFileWhereItWas)
{
    const TRef<CNote> pclNote = m_clManip.pclEnregistre(u"Req", m_sChemin, "avant");
    ASSERT_TRUE(pclNote->bDeplaceFichier(sChemin(u"Req2.tqr")));
    EXPECT_EQ(pclNote->pszGetNomPhysique(), sChemin(u"Req2.tqr"));
    ASSERT_TRUE(pclNote->bDeplaceFichier(m_sChemin));
    pclNote->m_sTexte = "après";
    ASSERT_TRUE(pclNote->bSauve());
    EXPECT_THAT(os::listDirectory(m_sDossier), ElementsAre(u"$Req.tqr", u"Req.tqr"));
}

TEST_F(Element, LivesInALentStreamOrABlockOfMemory)
{
    const TRef<CMemoryStream> pclFlux = clCree<CMemoryStream>();
    const TRef<CNote> pclNote = clCree<CNote>(&m_clManip, nullptr);
    pclNote->Init(u"Etat$Req", eModeOuverture::Integre);
    pclNote->EcritTexte(2, "hôte");
    ASSERT_TRUE(pclNote->bSauveDansFichier(pclFlux, u"Etat$Req"));
    pclNote->m_sTexte = "intégrée";
    // The note keeps the lent stream as its file, so a plain save writes the new text there.
    ASSERT_TRUE(pclNote->bSauve());

    const TRef<CNote> pclLue = m_clManip.pclOuvre({.sChemin = u"mémoire", .tabMemoire = pclFlux->tabGetMemoire()});
    ASSERT_TRUE(pclLue);
    EXPECT_EQ(pclLue->m_sTexte + pclLue->sLitTexte(2), "intégréehôte");
    // A note opened from a block of memory can be read but has nowhere to save.
    EXPECT_FALSE(pclLue->bSauve());

    // A block that cannot grow keeps what it held.
    Bytes tabBloc(pclFlux->tabGetMemoire().begin(), pclFlux->tabGetMemoire().end());
    // A separate copy, because the attached stream works on tabBloc itself.
    const Bytes tabAvant = tabBloc;
    const TRef<CMemoryStream> pclFixe = clCree<CMemoryStream>();
    pclFixe->bAttache(tabBloc);
    const TRef<CNote> pclIntegree = clCree<CNote>(nullptr, nullptr);
    ASSERT_TRUE(pclIntegree->bOuvreFlux(eModeOuverture::Integre, *pclFixe, u"Etat$Req", {true}));
    // The longer text no longer fits in the block, which makes the save fail.
    pclIntegree->m_sTexte += " et allongée";
    EXPECT_FALSE(pclIntegree->bSauve());
    EXPECT_EQ(tabBloc, tabAvant);
}

TEST_F(Element, TheRegistryHoldsOneObjectForEachName)
{
    m_clManip.pclEnregistre(u"Req", sChemin(u"A.tqr"), "a");
    const TRef<CNote> pclPremiere = m_clManip.pclEnregistre(u"Req", m_sChemin, "b");
    // Takes the name "a" so that the homonym below, named after A.tqr, finds it in use whatever
    // the case and becomes "A1".
    const TRef<CObjetTQ> pclA = m_clManip.pclNouvelObjet(u"a");

    EXPECT_EQ(m_clManip.pclOuvre({.sNomLogique = u"REQ"}), pclPremiere);
    EXPECT_FALSE(m_clManip.pclOuvre({.sNomLogique = u"Inconnue"}));
    EXPECT_FALSE(m_clManip.pclOuvre({.sNomLogique = u"Autre", .sChemin = sChemin(u"A.tqr")}));
    EXPECT_THAT(m_clManip.clGetErreur().tabGetIdMessages(), ElementsAre(eTexte::NomLogiqueDifferent));

    // "Req" already belongs to pclPremiere. With bMaintien the opening goes on under another name
    // instead of failing.
    TRef<CNote> pclHomonyme =
        m_clManip.pclOuvre({.sNomLogique = u"Req", .sChemin = sChemin(u"A.tqr"), .bMaintien = true});
    EXPECT_EQ(pclHomonyme->pszGetNomLogique(), u"A1");
    EXPECT_TRUE(pclHomonyme->bRenommeAutomatiquement());

    pclHomonyme = nullptr;
    // The registry still finds the object after the caller's reference is gone. It forgets it when
    // the editor's hold is released too.
    m_clManip.pclChercheObjet(u"A1")->ReleaseEditeur();
    EXPECT_FALSE(m_clManip.pclChercheObjet(u"A1"));
}

TEST_F(Element, LongEnoughPeriodsOfEditingAreLogged)
{
    test::Host clHote;
    clHote.project().file().set(u"Projet/journaliserDurees", u"1");
    // The start is in seconds, which falls in September 2001 as the log must show, while advance
    // takes milliseconds.
    os::ManualClock clHorloge(1'000'000'000);
    TRef<CNote> pclNote = m_clManip.pclEnregistre(u"Req", m_sChemin, "");
    // The 9 seconds are too short for a line of their own but count in the total: 3725 s is logged
    // as 1:2:5, and 3725 + 9 = 3734 s as 1:2:14.
    for (const int nSecondes : {9, 3725})
    {
        m_clManip.MarqueEdition(*pclNote, true);
        clHorloge.advance(nSecondes * 1000);
        m_clManip.MarqueEdition(*pclNote, false);
    }
    // The total is logged once the element is closed, so the note must go before the log is read.
    pclNote = nullptr;

    Bytes tabJournal;
    ASSERT_FALSE(os::readFile(os::joinPath(clHote.project().repertoire(), u"HstDuree.log"), tabJournal));
    const std::string sDebut = "[^,]*,../09/2001,..:..:..,..:..:..,";
    EXPECT_THAT(os::toUtf8(os::fromUtf16Bytes(tabJournal)),
                testing::MatchesRegex(sDebut + "1:2:5,5,Req,[^,]*Req.tqr\r\n" + sDebut + "1:2:14,5,Req,[^,]*\r\n"));
}

}  // namespace
