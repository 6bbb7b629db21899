#include "documents.h"
#include "framework/document/environnement.h"

#include <filesystem>

namespace
{

using gui::Answer;
using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(Documents, AFileHeldByAnotherIsViewedThenReloadedForWriting)
{
    clEnregistre(u"Req", "un").OnCloseDocument();
    // The file counts as held for as long as pclTenue refers to the note.
    CManipNotes clAutreProgramme;
    TRef<CNote> pclTenue = clAutreProgramme.pclOuvre(sChemin(u"Req.tqr"), true);

    // The Watch turns false when its document is destroyed. That is how the test sees the document
    // being replaced by the command; a plain pointer would dangle by then.
    const docview::Watch<CDocNote> clDocument = pclOuvre(u"Req.tqr");
    const std::string sUtilisateur = os::toUtf8(m_clHote.nomUtilisateur());
    EXPECT_THAT(sDernierMessage(), HasSubstr("est bloqué par '" + sUtilisateur + "'"));
    EXPECT_EQ(clDocument->sGetTitreOnglet(), "Req (Lecture seule - " + sUtilisateur + ") +");
    EXPECT_FALSE(clApplication().commandState(docview::commands::FileSave).enabled);
    EXPECT_FALSE(clDocument->PasseEnEcriture());
    EXPECT_THAT(sDernierMessage(), HasSubstr("Impossible de changer le mode"));

    // The holder saves before letting go, so the disk has "deux" while the view still shows "un".
    // Switching the mode alone would leave the old text open for writing.
    pclTenue->m_sTexte = "deux";
    ASSERT_TRUE(pclTenue->bSauve());
    pclTenue = nullptr;
    clApplication().runCommand(eCommandeDocument::LectureEcriture);

    EXPECT_FALSE(clDocument);
    // The reload made another document, so it has to be fetched again from the application.
    const auto& clRecharge = static_cast<CDocNote&>(*clApplication().activeDocument());
    EXPECT_EQ(clRecharge.sGetTexte(), "deux");
    EXPECT_TRUE(clRecharge.bEstModifiable());
}

// A document read before another program's save may only be made writable by reading it again.
TEST_F(Documents, ADocumentReadBeforeAnotherSaveIsNotMadeWritableOverIt)
{
    clEnregistre(u"Req", "un").OnCloseDocument();
    // The manipulator is a temporary, but the note it opened goes on holding the file through
    // pclTenue.
    TRef<CNote> pclTenue = CManipNotes().pclOuvre(sChemin(u"Req.tqr"), true);
    CDocNote* pclDocument = pclOuvre(u"Req.tqr");
    pclTenue->m_sTexte = "deux";
    ASSERT_TRUE(pclTenue->bSauve());
    pclTenue = nullptr;

    // The lock is free by now. What refuses the switch is that the document was read as "un" and
    // the file has since become "deux".
    EXPECT_FALSE(pclDocument->PasseEnEcriture(false));
    EXPECT_THAT(sDernierMessage(), HasSubstr("enregistré par un autre programme"));
    pclDocument->Tape("mien");
    pclDocument->DoFileSave();
    // The result of the save is left aside: what counts is that "mien" has not replaced the other
    // program's "deux".
    EXPECT_EQ(sSurDisque(u"Req.tqr"), "deux");
}

// By the user's command, or because the host says that the rights on the file have changed; a script too.
TEST_F(Documents, ReloadingAsksBeforeChangesAreLost)
{
    // Each command gets a file of its own, so the second pass does not meet what the first one
    // left in the project.
    for (const auto& [nCommande, sNom] :
         {std::pair{eCommandeDocument::Reouvrir, u"Req"}, std::pair{eCommandeDocument::DroitsChanges, u"Droits"}})
    {
        SCOPED_TRACE(nCommande);
        const docview::Watch<CDocNote> clDocument = &clEnregistre(sNom, "un");
        clDocument->Tape("deux");
        m_clHote.messages.clear();
        m_clHote.answers.clear();  // the default answer is No
        clApplication().runCommand(nCommande);
        ASSERT_TRUE(clDocument);
        EXPECT_THAT(sDernierMessage(), HasSubstr("Vos modifications vont être perdues"));
        EXPECT_EQ(clDocument->sGetTexte(), "deux");

        m_clHote.answers = {Answer::Yes};
        // With Yes the document goes without a save. "deux" was never written, so the file opened
        // below still reads "un".
        clApplication().runCommand(nCommande);
        EXPECT_FALSE(clDocument);
        EXPECT_EQ(pclOuvre(Text(sNom) + u".tqr")->sGetTexte(), "un");
    }
}

TEST_F(Documents, AnElementThatTheProjectDoesNotHoldIsReadOnly)
{
    // Written straight through the manipulator, past the project, into the folder above the
    // project's directory; hence the "../" below.
    m_clManip.pclEnregistre(u"Etrangere", os::fromUtf8(m_clHote.folder().file("Etrangere.tqr")), "");
    CDocNote& clDocument = *pclOuvre(u"../Etrangere.tqr");
    EXPECT_EQ(clDocument.nGetEtatSource(), eEtatSourceDocument::InconnuDuProjet);
    EXPECT_FALSE(clDocument.bEstModifiable());
    // The right side is evaluated after the addition, so it sees the document in its new state.
    EXPECT_TRUE(clDocument.bAjouteAuProjet() && clDocument.bEstModifiable());
}

TEST_F(Documents, ARenameMadeOutsideTheProjectCanBeTakenOver)
{
    // The file is called Ancien but the element inside it is named Nouveau, as after a rename made
    // elsewhere. The rescan makes the project notice the file.
    m_clManip.pclEnregistre(u"Nouveau", sChemin(u"Ancien.tqr"), "");
    m_clHote.project().rescan();
    EXPECT_TRUE(pclOuvre(u"Ancien.tqr")->bEstModifiable());
    EXPECT_THAT(sDernierMessage(), HasSubstr("a été renommé en Nouveau hors du projet"));
    // The name inside the file wins: Ancien is no longer listed beside it.
    EXPECT_THAT(m_clHote.project().elements(eTypeElement::Requete), ElementsAre(u"Nouveau"));
}

TEST_F(Documents, AnOldFormatOpensOnlyOnceItIsBackedUp)
{
    const std::string sFichier = m_clHote.folder().file("Vieux.tqr");
    m_clManip.pclEnregistre(u"Vieux", os::fromUtf8(sFichier), "un");
    // Changes one byte in place, so the length and the later offsets stay as they were. 0x11 is
    // 17, the number that ends the name of the backup folder below.
    test::writeFile(sFichier, test::readFile(sFichier).replace(14, 1, 1, '\x11'));

    const std::string sDossier = m_clHote.folder().file("Sauvegarde_Version17");
    // A plain file of that name keeps the folder from being created. Without its backup the
    // element must not open.
    test::writeFile(sDossier, "a file where the folder should go");
    EXPECT_FALSE(pclOuvre(u"../Vieux.tqr"));
    EXPECT_THAT(sDernierMessage(), HasSubstr("Impossible de créer le répertoire"));

    // A link in the place of the copy would have it overwrite whatever file it leads to.
    os::removeFile(os::fromUtf8(sDossier));
    const test::TempDir clAilleurs;
    test::writeFile(clAilleurs.file("precieux"), "precieux");
    std::filesystem::create_directory(sDossier);
    // The link has the very name that the copy will take, so a copy that followed it would
    // overwrite "precieux".
    std::filesystem::create_symlink(clAilleurs.file("precieux"), sDossier + "/Vieux.tqr");
    EXPECT_FALSE(pclOuvre(u"../Vieux.tqr"));
    EXPECT_THAT(sDernierMessage(), HasSubstr("un lien"));
    EXPECT_EQ(test::readFile(clAilleurs.file("precieux")), "precieux");

    std::filesystem::remove(sDossier + "/Vieux.tqr");
    EXPECT_TRUE(pclOuvre(u"../Vieux.tqr"));
    // Read after the opening, so this also fails if the opening rewrote the file and left the copy
    // in the old format.
    EXPECT_EQ(test::readFile(sDossier + "/Vieux.tqr"), test::readFile(sFichier));
}

// Checks an element out into a copy beside the project, and notes it in the element's file.
class CPartage : public IPartageProjet
{
public:
    CPartage(test::Host& clHote, Text sUtilisateur) : m_clHote(clHote), m_sUtilisateur(std::move(sUtilisateur))
    {
        // The team keeps a plain pointer to this object and the destructor clears it, because the
        // host lives longer. Two of these at once would not do: the second takes the place of the
        // first, and the end of either clears the pointer.
        m_clHote.projects().team().sharing = this;
    }
    ~CPartage() override { m_clHote.projects().team().sharing = nullptr; }

    // Copies the file first and writes the location into the original afterwards, so the copy is
    // taken without that part. A refusal returns before anything on disk is touched.
    stResultatPartage extrait(TextView sNom) override
    {
        if (m_bRefuse)
            return {.sErreur = u"Extraction refusée"};

        const Text sChemin = m_clHote.queryPath(sNom);
        os::copyFile(sChemin, sCopie());
        const TRef<CTQBuffer> pclEmplacement = clCree<CTQBuffer>();
        pclEmplacement->EcritQWord(0);
        *pclEmplacement << m_sUtilisateur << m_clHote.project().chemin() << sChemin << sCopie();
        pclEmplacement->EcritDWord(0);

        const TRef<CNote> pclNote = CManipNotes().pclOuvre(sChemin, true);
        pclNote->EcritPartie(CNote::PARTIE_EMPLACEMENT, pclEmplacement);
        return {pclNote->bSauve(), sCopie()};
    }

    // Putting the copy back over the element's file also wipes the location that extrait wrote
    // there, so the element no longer says that it is checked out.
    stResultatPartage reintegre(TextView sNom) override
    {
        return {!os::copyFile(sCopie(), m_clHote.queryPath(sNom)), m_clHote.queryPath(sNom)};
    }

    bool extractionPermise() const override { return true; }
    Text repertoirePartage() const override { return {}; }
    stResultatPartage partage(TextView) override { return {}; }

    // Set by a test to make the next extractions fail with a message.
    bool m_bRefuse = false;

private:
    // There is one copy for the whole project: checking out a second element would overwrite the
    // copy of the first.
    Text sCopie() const { return os::fromUtf8(m_clHote.folder().file("copie.tqr")); }

    test::Host& m_clHote;
    Text m_sUtilisateur;
};

TEST_F(Documents, InASharedProjectTheUserWorksOnHisCheckedOutCopy)
{
    clEnregistre(u"Req", "un").OnCloseDocument();
    // "Req" is saved and closed before sharing begins, so it starts as an ordinary element and the
    // opening below is what checks it out.
    CPartage clPartage(m_clHote, m_clHote.nomUtilisateur());

    CDocNote* pclDocument = pclOuvre(u"Req.tqr");
    EXPECT_EQ(pclDocument->sGetTitreOnglet(), "¶ Req");
    pclDocument->Tape("deux");
    m_clHote.answers = {Answer::Yes, Answer::No};  // save, but do not check in
    pclDocument->frames().front()->requestClose();
    EXPECT_THAT(sDernierMessage(), HasSubstr("réintégrer"));
    // The save went to the copy; the project's file keeps "un" until the check-in.
    EXPECT_EQ(sSurDisque(u"Req.tqr"), "un");

    pclDocument = pclOuvre(u"Req.tqr");
    EXPECT_EQ(pclDocument->sGetTexte(), "deux");
    pclDocument->Tape("trois");
    // "trois" has not been saved by the test, so the command has to save it before it puts the
    // copy back.
    EXPECT_TRUE(clApplication().runCommand(eCommandeDocument::Reintegrer));
    EXPECT_EQ(sSurDisque(u"Req.tqr"), "trois");

    clPartage.m_bRefuse = true;
    clApplication().runCommand(eCommandeDocument::Extraire);
    EXPECT_EQ(sDernierMessage(), "Extraction refusée");
    // The check-in took the mark off the title, and the refused extraction must not bring it back.
    EXPECT_EQ(pclDocument->sGetTitreOnglet(), "Req");
}

TEST_F(Documents, AnElementCheckedOutByAnotherIsOnlyViewed)
{
    clEnregistre(u"Req", "un").OnCloseDocument();
    CPartage clPartage(m_clHote, u"Zoé");
    // Called directly and not by way of an opening, so the element's file names Zoé while the
    // session belongs to the host's user.
    clPartage.extrait(u"Req");

    CDocNote& clDocument = *pclOuvre(u"Req.tqr");
    EXPECT_THAT(sDernierMessage(), HasSubstr("a été extrait par 'Zoé'"));
    EXPECT_FALSE(clDocument.PasseEnEcriture());
    // Saving by path onto the element's own file is another way to write it, and must meet the
    // same refusal.
    EXPECT_FALSE(clDocument.DoSave(sChemin(u"Req.tqr"), true));
    EXPECT_THAT(sDernierMessage(), HasSubstr("est extrait par 'Zoé'.\r\nLa sauvegarde est impossible."));
}

TEST_F(Documents, SourceControlTakesNewFilesAndGuardsThoseNotCheckedOut)
{
    // A source control that claims every file, refuses every request to change one, and lets the
    // test set the state that it reports.
    struct : IGestionSources
    {
        eEtatSource etat(TextView) const override { return eEtat; }
        bool estReserveParUnAutre(TextView) const override { return bReserve; }
        bool gere(TextView) const override { return true; }
        Text texteEtat(TextView) const override { return u" [archivé]"; }
        eDroitModification demandeModification(TextView) override { return eDroitModification::Refuse; }
        // Leaves the file read-only once archived. That is why the saved document is no longer
        // open for writing, although it may still be edited.
        void ajoute(TextView sAjoute) override
        {
            eEtat = eEtatSource::Archive;
            os::setReadOnly(sAjoute, true);
        }

        eEtatSource eEtat = eEtatSource::Inconnu;
        bool bReserve = false;
    } clSources;
    m_clHote.projects().team().sourceControl = &clSources;

    CDocNote& clDocument = clEnregistre(u"Req", "un");
    EXPECT_EQ(clDocument.sGetTitreOnglet(), "Req [archivé]");
    EXPECT_FALSE(clDocument.pclGetObjetTQ()->bEstEnEcriture());
    EXPECT_TRUE(clDocument.bEstModifiable()) << "it will be checked out at the first change";
    // demandeModification refuses, so the save fails even though the document counts as editable.
    EXPECT_FALSE(clDocument.DoFileSave());

    // The document is not told of this change: the checks below hold only if it asks the source
    // control again.
    clSources.bReserve = true;
    EXPECT_FALSE(clDocument.bEstModifiable());
    EXPECT_EQ(clDocument.nGetEtatSource(), eEtatSourceDocument::ReserveParUnAutre);
    // clSources ends with this test body, before the host does, so the host's pointer must be
    // cleared on every way out.
    m_clHote.projects().team().sourceControl = nullptr;
}

TEST_F(Documents, ALanguageReachesEveryDocumentThatHasIt)
{
    CDocNote& clFrancais = clEnregistre(u"A", "");
    CDocNote& clSansListe = clEnregistre(u"B", "");
    CDocNote& clActif = clEnregistre(u"C", "");
    // "A" has one language and "C" has three. "B" keeps an empty optional, which means no list at
    // all and not an empty one.
    clFrancais.m_tabLangues = {1};
    clActif.m_tabLangues = {1, 2, 3};

    // "C" is active and its current language, 0, is not in its list, so going back leads to the
    // last one, 3. "B" has no list and follows; "A" does not have 3 and stays at 0.
    clApplication().runCommand(eCommandeDocument::LanguePrecedente);
    EXPECT_THAT((std::array{clFrancais.m_nLangue, clSansListe.m_nLangue, clActif.m_nLangue}), ElementsAre(0, 3, 3));
    // Going on from 3 wraps round to 1, which is why the first choice is the selected one below.
    clApplication().runCommand(eCommandeDocument::LangueSuivante);

    const auto tabChoix = *clApplication().commandState(eCommandeDocument::PremiereLangue).choices;
    ASSERT_EQ(tabChoix.size(), 3U);
    EXPECT_TRUE(tabChoix[0].selected);
    EXPECT_EQ(tabChoix[1].text, u"&2 - Anglais");
}

TEST_F(Documents, TheEnvironmentReopensWhatWasOpenAsItWas)
{
    // The negative left edge checks that the sign survives being written to the environment and
    // read back.
    const docview::Placement stPlace{.show = docview::ShowState::Minimized, .left = -5, .right = 640};
    clEnregistre(u"A", "").frames().front()->setPlacement(stPlace);
    clEnregistre(u"B", "").PasseEnLecture();
    clEnregistre(u"Disparue", "");
    CEnvDoc(m_clHote.project(), m_clTemplate).SauvePlacement();
    m_clTemplate.CloseAllDocuments();
    // Removed after the placement was saved, so the environment still lists it. The restore must
    // pass over it and still succeed with the two others.
    os::removeFile(sChemin(u"Disparue.tqr"));

    EXPECT_TRUE(CEnvDoc(m_clHote.project(), m_clTemplate).RestaurePlacement());
    const std::vector<CDocumentObjetTQ*> tabDocuments = m_clTemplate.tabGetDocuments();
    ASSERT_EQ(tabDocuments.size(), 2U);
    // The documents come back in the order in which they were opened: "A", then "B".
    EXPECT_EQ(tabDocuments[0]->frames().front()->placement(), stPlace);
    EXPECT_TRUE(tabDocuments[0]->bEstModifiable());
    EXPECT_FALSE(tabDocuments[1]->bEstModifiable());
}

// The holder's lock dies with it: what the environment remembers is the mode the user chose.
TEST_F(Documents, AQueryLeftReadOnlyByItsHolderReopensForWritingOnceFreed)
{
    clEnregistre(u"Tenue", "un").OnCloseDocument();
    clEnregistre(u"Choisie", "").PasseEnLecture();
    TRef<CNote> pclTenue = CManipNotes().pclOuvre(sChemin(u"Tenue.tqr"), true);
    // Read-only because of the lock and not by choice, unlike "Choisie", which the user put in
    // that mode himself.
    ASSERT_FALSE(pclOuvre(u"Tenue.tqr")->bEstModifiable());
    // The first pass restores while the lock is held, and the second once it is freed. Both save
    // the environment while "Tenue" is read-only, so a restore that stored only the visible mode
    // would keep it read-only for good.
    for (const bool bTenue : {true, false})
    {
        SCOPED_TRACE(bTenue);
        CEnvDoc(m_clHote.project(), m_clTemplate).SauvePlacement();
        m_clTemplate.CloseAllDocuments();
        // Freed after the save and before the restore, which is the moment when the remembered
        // mode matters.
        if (!bTenue)
            pclTenue = nullptr;
        m_clHote.messages.clear();

        ASSERT_TRUE(CEnvDoc(m_clHote.project(), m_clTemplate).RestaurePlacement());
        EXPECT_EQ(m_clTemplate.pclChercheDocument(u"Tenue")->bEstModifiable(), !bTenue);
        EXPECT_EQ(sDernierMessage().find("est bloqué par") != std::string::npos, bTenue);
        EXPECT_FALSE(m_clTemplate.pclChercheDocument(u"Choisie")->bEstModifiable());
    }
}

TEST(FichierEnvironnement, BecomesUnicodeOnceAndKeepsItsKeys)
{
    const test::TempDir clDossier;
    // The section is kept as it was, and the marker section is added after it.
    const Text sAttendu = u"\uFEFF[S_anne]\r\ncle=\"été\"\r\n[FORMAT]\r\nUNICODE=1\r\n";
    const Bytes tabSansCle = os::toUtf16Bytes(u"\uFEFF[S_anne]\r\ncle=\"été\"\r\n");
    // The same content twice: in one byte per character, where E9 is "é", then in UTF-16 without
    // the marker section. Both must end as the same text.
    for (const std::string_view sAvant :
         {std::string_view("[S_anne]\r\ncle=\"\xE9t\xE9\"\r\n"), os::asChars(tabSansCle)})
    {
        test::writeFile(clDossier.file("P.env"), sAvant);
        // Looks in [S_anne], the section's name joined to the user's. The section and the key are
        // found whatever their case, and the quotes are not part of the value.
        EXPECT_EQ(CFileEnv(u"P", os::fromUtf8(clDossier.path()), u"anne").LitChaine(u"s", u"CLE"), u"été");
        // No section is there for this user, so the default comes back.
        EXPECT_EQ(CFileEnv(u"P", os::fromUtf8(clDossier.path()), u"zoé").LitEntier(u"S", u"cle", 7), 7);
        // The file has been opened twice by now, so a second conversion or a second marker would
        // show here.
        EXPECT_EQ(os::fromUtf16Bytes(os::asBytes(test::readFile(clDossier.file("P.env")))), sAttendu);
    }
}

// A query may be named "[A]": its keys open with a bracket, and the section goes on after them.
TEST(FichierEnvironnement, AKeyThatOpensWithABracketStaysAKey)
{
    const test::TempDir clDossier;
    const Text sDossier = os::fromUtf8(clDossier.path());
    {
        // The inner scope ends the writer before the file is read back.
        CFileEnv clFichier(u"P", sDossier, u"anne");
        clFichier.EcritChaine(u"S", u"0", u"[A]");
        // A reader that took any opening bracket for a section's title would lose this key, and
        // the later keys of "S" with it.
        clFichier.EcritChaine(u"S", u"[A]", u"/p/[A].tqr");
        clFichier.EcritEntier(u"S", u"[A]_LE", 0);
        clFichier.EcritChaine(u"S", u"1", u"B");
    }
    const CFileEnv clLu(u"P", sDossier, u"anne");
    EXPECT_EQ(clLu.LitChaine(u"S", u"[A]"), u"/p/[A].tqr");
    // The default differs from the stored 0, so a key that was not found would show.
    EXPECT_EQ(clLu.LitEntier(u"S", u"[A]_LE", 1), 0);
    EXPECT_EQ(clLu.LitChaine(u"S", u"1"), u"B");
}

TEST(FichierEnvironnement, NeverFollowsALinkPutInItsPlace)
{
    const test::TempDir clDossier;
    const test::TempDir clAilleurs;
    test::writeFile(clAilleurs.file("precieux"), "precieux");
    std::filesystem::create_symlink(clAilleurs.file("precieux"), clDossier.file("P.env"));
    // Only the link's target is checked below: whether the value gets stored somewhere is left
    // open.
    CFileEnv(u"P", os::fromUtf8(clDossier.path()), u"anne").EcritChaine(u"S", u"cle", u"x");
    EXPECT_EQ(test::readFile(clAilleurs.file("precieux")), "precieux");
}

}  // namespace

// Changes kept in another file do not take the user away from the file he asked to write.
TEST_F(Documents, ChangesSavedElsewhereBeforeASwitchToWritingLeaveTheUserOnHisFile)
{
    clEnregistre(u"Req", "un").OnCloseDocument();
    TRef<CNote> pclTenue = CManipNotes().pclOuvre(sChemin(u"Req.tqr"), true);
    // Held by the other note, the document opens read-only; the text is changed all the same, so
    // there is something to lose at the switch.
    pclOuvre(u"Req.tqr")->Tape("mien");
    pclTenue->m_sTexte = "deux";
    ASSERT_TRUE(pclTenue->bSauve());
    pclTenue = nullptr;

    user.expect("AjoutProjet", [](test::Window& clFenetre) { clFenetre.click("OK"); });
    // Yes keeps the changes, and the file chosen next takes them: "mien" goes to the copy.
    m_clHote.answers = {Answer::Yes};
    m_tabFichiersChoisis = {u"Copie.tqr"};
    clApplication().runCommand(eCommandeDocument::LectureEcriture);

    EXPECT_EQ(sSurDisque(u"Copie.tqr") + sSurDisque(u"Req.tqr"), "miendeux");
    // Saving under another name would normally move the document to the copy. Here the user asked
    // to write "Req", so he must end on it, reread as "deux".
    const auto* pclActif = static_cast<CDocNote*>(clApplication().activeDocument());
    ASSERT_TRUE(pclActif);
    EXPECT_EQ(pclActif->pszGetNomRequete(), u"Req");
    EXPECT_EQ(pclActif->sGetTexte(), "deux");
    EXPECT_TRUE(pclActif->bEstModifiable());
}
