/*
 * Lets tests drive the document framework with a small editor whose object is a note holding one
 * text. The fixture owns the host, one manipulator and the template; the template builds the
 * documents, and these share the manipulator. An opening or a save goes from the template or the
 * document through the framework's base class to the manipulator, and so to the disk. Answers and
 * chosen files are queued before the action that uses them, and messages are read from the host
 * afterwards.
 */
#pragma once

// An editor of notes in the real host: the least that an editor adds to the framework.

#include "../dialog/essai.h"
#include "../element/note.h"
#include "framework/document/doc_tq_template.h"
#include "framework/document/frame_objet_tq.h"
#include "platform/docview/application.h"
#include "platform/docview/view.h"
#include "platform/gui/file_chooser.h"
#include "platform/os/path.h"
#include "support/host/test_host.h"

#include <gmock/gmock.h>

class CDocNote : public CDocumentObjetTQ
{
public:
    // The document keeps a reference, so the manipulator must outlive it.
    explicit CDocNote(CManipNotes& clManip) : m_clManip(clManip) {}

    // Null until a note has been created or opened, and again after the close.
    CNote* pclGetObjetTQ() const override { return m_pclNote; }
    CManipObjetTQ& clGetManipObjet() const override { return m_clManip; }

    const std::string& sGetTexte() const { return m_pclNote->m_sTexte; }
    std::string sGetTitreOnglet() const { return os::toUtf8(frames().front()->title()); }

    // Replaces the whole text and marks the document as changed, even when the text is the same or
    // the document is read-only.
    void Tape(const std::string& sTexte)
    {
        m_pclNote->m_sTexte = sTexte;
        SetModifiedFlag();
    }

    bool OnNewDocument() override
    {
        // Set before the base class runs, so that pclGetObjetTQ already gives the note there.
        m_pclNote = TRef(static_cast<CNote*>(m_clManip.pclNouvelObjet(title()).get()));
        return CDocumentObjetTQ::OnNewDocument();
    }

    // Prepares, opens, verifies, and takes the note last: a refusal at any step leaves m_pclNote
    // as it was.
    bool bOuvreDocumentObjet(TextView sChemin, int nVersion, bool bLectureEcriture) override
    {
        const std::optional<stPreparationOuverture> stPreparation = stPrepareOuverture(sChemin, nVersion);
        if (!stPreparation)
            return false;

        // Writing needs both the caller's wish and the leave of the preparation.
        stDemandeOuverture stDemande{
            .sChemin = sChemin,
            .stAcces = {.bLectureEcriture = bLectureEcriture && stPreparation->bEcriturePermise(),
                        .nVersion = nVersion,
                        .bSousLaDerniere = stPreparation->bSousLaDerniere}};
        // The exchange opens the other file and remembers the element's own: for "Req.tqr"
        // redirected to "copie.tqr", sChemin becomes the copy and sCheminRedirection "Req.tqr".
        if (!stPreparation->sRedirection.empty())
            stDemande.stAcces.sCheminRedirection = std::exchange(stDemande.sChemin, stPreparation->sRedirection);
        const TRef<CNote> pclNote = m_clManip.pclOuvre(stDemande);
        if (!pclNote || !bVerifieOuverture(*pclNote))
            return false;

        m_pclNote = pclNote;
        // A document can open already modified, as when the user takes up a recovery.
        SetModifiedFlag(stPreparation->bModifieApres);
        // The base class is given the element's path, not the redirected one.
        return CDocumentObjetTQ::bOuvreDocumentObjet(sChemin, nVersion, bLectureEcriture);
    }

    // The note is released last, so that pclGetObjetTQ still gives it during both closing steps.
    void OnCloseDocument() override
    {
        FermeDocumentObjet();
        CDocumentObjetTQ::OnCloseDocument();
        m_pclNote = nullptr;
    }

    // No value means that the document has no list of languages, which is not the same as an empty
    // list.
    std::optional<std::vector<int>> m_tabLangues;
    int m_nLangue = 0;

protected:
    bool bSauveObjet(TextView sChemin, bool bRecuperation) override
    {
        // When the base class refuses, nothing is written.
        return CDocumentObjetTQ::bSauveObjet(sChemin, bRecuperation) && m_clManip.bSauveObjet(*m_pclNote, sChemin);
    }

    std::optional<std::vector<int>> tabGetListeLangues() const override { return m_tabLangues; }
    int nGetLangueCourante() const override { return m_nLangue; }
    void SetLangueCourante(int nLangue) override { m_nLangue = nLangue; }

private:
    CManipNotes& m_clManip;
    TRef<CNote> m_pclNote;
};

class Documents : public AvecMoteur
{
protected:
    explicit Documents(const test::HostOptions& stOptions = {.schema = "CREATE TABLE T (a);"}) : m_clHote(stOptions) {}

    Text sChemin(TextView sFichier) { return os::joinPath(m_clHote.project().repertoire(), sFichier); }

    // Gives null when the opening is refused, and the existing document when the file is already
    // open.
    CDocNote* pclOuvre(TextView sFichier, bool bVisible = true)
    {
        return static_cast<CDocNote*>(m_clTemplate.OpenDocumentFile(sChemin(sFichier), bVisible));
    }

    // A new document, saved into the project under that name.
    CDocNote& clEnregistre(const Text& sNom, const std::string& sTexte)
    {
        // An empty path asks the template for a new document.
        auto& clDocument = static_cast<CDocNote&>(*m_clTemplate.OpenDocumentFile({}, true));
        clDocument.Tape(sTexte);
        EXPECT_TRUE(clDocument.DoSave(sChemin(sNom + u".tqr"), true));
        return clDocument;
    }

    // Beside "Autre", saved and closed, "Req" saved as "un", then changed to "deux": what a save-as starts from.
    CDocNote& clModifieAPresUnAutre()
    {
        clEnregistre(u"Autre", "précieux").OnCloseDocument();
        CDocNote& clDocument = clEnregistre(u"Req", "un");
        clDocument.Tape("deux");
        return clDocument;
    }

    // "Req" saved as "un", then a recovery of "brouillon" written: the file's bytes as a crash then leaves them. The
    // document is closed afterwards.
    std::string sApresIncident()
    {
        CDocNote& clDocument = clEnregistre(u"Req", "un");
        clDocument.Tape("brouillon");
        EXPECT_TRUE(clDocument.bSauveRecuperation());
        // Read while the document is still open: a crash leaves no close to touch the file.
        std::string sOctets = test::readFile(os::toUtf8(sChemin(u"Req.tqr")));
        clDocument.OnCloseDocument();
        return sOctets;
    }

    // The tests expect "?" for a version that the file does not have.
    std::string sSurDisque(TextView sFichier, int nVersion = 0) { return sTexteSurDisque(sChemin(sFichier), nVersion); }
    // Gives an empty text when nothing was said, so a check on it fails plainly.
    std::string sDernierMessage() { return m_clHote.messages.empty() ? "" : os::toUtf8(m_clHote.messages.back()); }
    static docview::Application& clApplication() { return docview::Application::instance(); }

    // What the user picks in the file dialog, one after the other; then he cancels.
    std::deque<Text> m_tabFichiersChoisis;

    // Members are destroyed in reverse order: the template goes before the manipulator that its
    // documents refer to, and the host goes last of the three.
    test::Host m_clHote;
    CManipNotes m_clManip;
    CDocTQTemplate m_clTemplate{{0, u"Note", u"Note", u"Notes (*.tqr)", u".TQR"},
                                {[this] { return std::make_unique<CDocNote>(m_clManip); },
                                 std::make_unique<CFrameObjetTQ>, std::make_unique<docview::View>},
                                5};

private:
    // An empty queue stands for a user who cancels. Names are taken from the project's directory,
    // so "../x" leads outside it.
    std::optional<Text> sChoisitFichier()
    {
        if (m_tabFichiersChoisis.empty())
            return std::nullopt;
        const Text sChoisi = sChemin(m_tabFichiersChoisis.front());
        m_tabFichiersChoisis.pop_front();
        return sChoisi;
    }

    gui::FileChooserReplacement m_clDialogueFichier{[this](const gui::FileRequest&) { return sChoisitFichier(); }};
};
