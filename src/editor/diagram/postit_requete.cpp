/*
 * Keeps a query's notes in a list attached to the query, and shows on the diagram those pinned
 * there. Creating, editing and removing a note all run the same undoable step, which swaps the
 * note's text with the one the step holds. Saving and loading share one exchange routine inside a
 * versioned block, and loading replaces the query's list only once the notes have been read.
 */
#include "editor/diagram/postit_requete.h"

#include "canvas/archive.h"
#include "editor/diagram/diagramme_requete.h"
#include "editor/document/doc_requete.h"
#include "framework/dialog/dialogue_standard.h"
#include "lib/buffer/bloc.h"
#include "lib/ressources.h"
#include "textes/diagramme.h"

namespace
{

constexpr std::uint32_t dwVersionPostIts = 1;

// Where a note is pinned. Notes of another kind of place are kept, and not shown.
struct CPostItLocRequete
{
    static constexpr std::uint32_t dwGenreDiagramme = 6;

    // Every place starts with a note of its own, because loading serializes straight into it.
    TRef<CPostIt> pclNote = clCree<CPostIt>();
    std::uint32_t dwGenre = dwGenreDiagramme;
};

struct CListePostIts : CTQUnknown
{
    std::vector<CPostItLocRequete> tabNotes;
};

std::vector<CPostItLocRequete>& tabNotesDe(CRequete& clRequete)
{
    // The list is created at first use, so callers always get a reference, even for a query
    // without notes. The cast below relies on SetPostIts being given no other type.
    if (!clRequete.pclGetPostIts())
        clRequete.SetPostIts(clCree<CListePostIts>());
    return static_cast<CListePostIts*>(clRequete.pclGetPostIts())->tabNotes;
}

void EchangeNotes(CTQBuffer& clBuffer, CArchive::eMode eSens, std::vector<CPostItLocRequete>& tabNotes)
{
    CArchive ar(clBuffer, eSens);
    // One routine for both directions keeps the kind ahead of the note in reading as in writing.
    ar.EchangeListe(tabNotes,
                    [&ar](CPostItLocRequete& clPlace)
                    {
                        ar.Echange(clPlace.dwGenre);
                        clPlace.pclNote->Serialize(ar);
                    });
}

// Gives a note a text. An empty one takes it off the diagram, and any other puts it back.
class CFoncTextePostIt : public CFoncUtil
{
public:
    CFoncTextePostIt(CPostIt& clNote, TextView sTexte) : m_pclNote(&clNote), m_sAutreTexte(sTexte) {}

    CIssue clDo(CDocUndoRedo& clDocument) override
    {
        Echange(clDocument);
        return CIssue::Faite();
    }
    // Undo and redo are the same swap as the first run, since each run leaves in m_sAutreTexte the
    // text that the next one needs.
    bool bUndo(CDocUndoRedo& clDocument) override { return clDo(clDocument).bReussie(); }
    bool bRedo(CDocUndoRedo& clDocument) override { return clDo(clDocument).bReussie(); }

    CTString GetLibelleUndo() const override { return sChargeChaine(eTexte::EtapePostIt); }
    std::uint32_t nGetTaille() const override { return 64; }

private:
    void Echange(CDocUndoRedo& clDocument)
    {
        auto& clDocRequete = static_cast<CDocRequete&>(clDocument);
        std::vector<CPostItLocRequete>& tabNotes = tabNotesDe(clDocRequete.clGetRequete());
        // The note leaves the list and the diagram before it may be put back, so it is never there
        // twice. m_pclNote keeps it alive in between.
        const bool bPresente = std::erase_if(tabNotes, [this](const CPostItLocRequete& clPlace)
                                             { return clPlace.pclNote == m_pclNote; }) > 0;
        clDocRequete.clGetDiagramme().DeleteGObject(*m_pclNote);

        // Changing "A" to "B" leaves "A" here for the undo. A note that was not in the list leaves
        // an empty text, whatever its caption, so undoing a creation removes it; that undo in turn
        // keeps the caption for the redo.
        const CTString sTexte = std::exchange(m_sAutreTexte, bPresente ? m_pclNote->GetCaption() : CTString());
        if (!sTexte.empty())
        {
            m_pclNote->SetCaption(sTexte);
            // The note goes back at the end of the list, with the diagram as its kind of place.
            tabNotes.push_back({m_pclNote});
            clDocRequete.clGetDiagramme().bAddObject(*m_pclNote);
        }
        clDocRequete.clGetDiagramme().SignaleEtendue();
    }

    TRef<CPostIt> m_pclNote;
    CTString m_sAutreTexte;
};

// Nothing when the user cancels, or changes nothing.
std::optional<CTString> sDemandeTexte(TextView sActuel)
{
    constexpr TextView sChamp = u"SAI_TEXTE";
    CFDialogStd clFenetre(u"BlocMot", gui::mainWindow());
    clFenetre.AjouteChampTexte(sChamp, sActuel, true);
    if (!clFenetre.bOuvre())
        return std::nullopt;
    // Trimming comes before the comparison: spaces alone become an empty text, which creates no
    // note but removes one being edited.
    const CTString sTexte = os::trimmed(std::get<CTString>(clFenetre.ValeurChamp(sChamp)));
    return sTexte == sActuel ? std::nullopt : std::optional(sTexte);
}

}  // namespace

std::vector<TRef<CPostIt>> CPostItEditeurRequete::tabGetPostIts(CRequete& clRequete)
{
    std::vector<TRef<CPostIt>> tabDuDiagramme;
    for (const CPostItLocRequete& clPlace : tabNotesDe(clRequete))
        if (clPlace.dwGenre == CPostItLocRequete::dwGenreDiagramme)
            tabDuDiagramme.push_back(clPlace.pclNote);
    return tabDuDiagramme;
}

void CPostItEditeurRequete::AfficheListPostIt(CDocRequete& clDocument)
{
    for (CPostIt* pclNote : tabGetPostIts(clDocument.clGetRequete()))
        clDocument.clGetDiagramme().bAddObject(*pclNote);
}

void CPostItEditeurRequete::CreePostIt(CDocRequete& clDocument, gui::Point ptCoin)
{
    const std::optional<CTString> sTexte = sDemandeTexte({});
    // The query is tested after the dialog has closed, right before the step that needs it.
    if (!sTexte || !clDocument.bARequete())
        return;
    const TRef<CPostIt> pclNote = clCree<CPostIt>();
    pclNote->SetCaption(*sTexte);
    pclNote->Place(ptCoin);
    clDocument.nExecute<CFoncTextePostIt>(*pclNote, *sTexte);
}

void CPostItEditeurRequete::EditePostIt(CDocRequete& clDocument, CPostIt& clNote)
{
    if (!clDocument.bEstModifiable())
        return;
    if (const std::optional<CTString> sTexte = sDemandeTexte(clNote.GetCaption()); sTexte && clDocument.bARequete())
        clDocument.nExecute<CFoncTextePostIt>(clNote, *sTexte);
}

void CPostItEditeurRequete::SupprimePostIt(CDocRequete& clDocument, CPostIt& clNote)
{
    // The empty text makes the step a removal, and the step keeps the caption so that undo can
    // restore the note.
    clDocument.nExecute<CFoncTextePostIt>(clNote, TextView());
}

bool CPostItEditeurRequete::bEcritDansElement(IEdObjet& iObjet, CTQBuffer& clBuffer)
{
    const CEcritureBloc clBloc(clBuffer, dwVersionPostIts, dwVersionPostIts);
    // The object must be a CRequete; for anything else the cast throws std::bad_cast.
    EchangeNotes(clBuffer, CArchive::eMode::Store, tabNotesDe(dynamic_cast<CRequete&>(iObjet)));
    return true;
}

bool CPostItEditeurRequete::bLitDepuisElement(IEdObjet& iObjet, CTQBuffer& clBuffer)
{
    CLectureBloc clBloc(clBuffer, dwVersionPostIts, dwVersionPostIts);
    if (!clBloc.bEstLisible())
        return false;
    try
    {
        // Notes are read into a separate list, so an archive exception halfway leaves those of the
        // query as they were.
        std::vector<CPostItLocRequete> tabLues;
        EchangeNotes(clBuffer, CArchive::eMode::Load, tabLues);
        tabNotesDe(dynamic_cast<CRequete&>(iObjet)) = std::move(tabLues);
        return clBloc.bTermine();
    }
    catch (const CArchiveException&)
    {
        return false;
    }
}

CPostItEditeurRequete* pclGetPostItEditeur()
{
    // Built at the first call and shared by all callers, who must not delete it.
    static CPostItEditeurRequete clEditeur;
    return &clEditeur;
}
