#pragma once

#include "commandes/cadre.h"
#include "framework/undo/contremaitre.h"
#include "framework/undo/table_pilotage.h"
#include "platform/docview/document.h"

class CXError;

// A document whose every change is a command: the one door for edits, the Undo and Redo menu commands, and a modified
// flag that follows the saved position through the history.
class CDocUndoRedo : public docview::Document
{
public:
    // The toolbar buttons with a drop-down list. Their state is set here; whoever shows the list handles them.
    static constexpr docview::CommandId ID_LISTE_UNDO = eCommandeCadre::ListeAnnulations;
    static constexpr docview::CommandId ID_LISTE_REDO = eCommandeCadre::ListeRetablissements;

    CDocUndoRedo();
    ~CDocUndoRedo() override;

    // The entry of every edit. A command that fails has its error shown, or its reason unless pclIssue asks for it.
    eExecution nExecuteFonc(PFoncUtil pclFonc, CIssue* pclIssue = nullptr);
    bool bExecuteFoncSimple(PFoncUtil pclFonc) { return nExecuteFonc(std::move(pclFonc)) == eExecution::Faite; }
    // Done, nothing to do, or refused and why.
    CIssue clExecuteFonc(PFoncUtil pclFonc);

    // clDocument.nExecute<CFChangeTri>(pclTri, eSens)
    template <class TFonc, class... Arguments>
    eExecution nExecute(Arguments&&... arguments)
    {
        return nExecuteFonc(std::make_unique<TFonc>(std::forward<Arguments>(arguments)...));
    }

    bool bUndo(int nEtapes = 1);
    bool bRedo(int nEtapes = 1);

    // The document's own manager, and the one that commands go to now: that of an open dialog, if there is one.
    CContremaitre& clGetContremaitre() { return m_clContremaitre; }
    virtual CContremaitre& clGetContremaitreCourant() { return m_clContremaitre; }

    // Empties the history of the manager at work: the document no longer is what its steps would lead back to.
    void VideHistorique();

    // Marks a compound operation in the current manager. Answers the former value.
    bool bSetOccupe(bool bOccupe) { return clGetDestinataire().bSetOccupe(bOccupe); }

    // A batch of changes, such as the undoing of a step. A document that shows its changes refreshes once, when the
    // author who opened the batch first closes it.
    virtual void DebutMAJ(const void* /*pAuteur*/) {}
    virtual void FinMAJ(const void* /*pAuteur*/) {}

    // The weight that the history may reach. With 0 only the newest step is kept.
    virtual std::uint32_t nGetTailleMaxUndo() const { return 0; }
    virtual bool bEstModifiable() const { return true; }
    // Why a command may not change the document now; nothing when it may.
    virtual std::optional<CTString> sRefusModification() const { return std::nullopt; }

    // Where a failing command leaves its reason. Reset before each outermost command.
    CXError& clGetErreur() { return *m_pclErreur; }

    // Whether source control was in use when the document was made.
    bool bSousControleDeSource() const { return m_bSousControleDeSource; }

    // The menu text of the undo and redo commands; nothing for any other.
    std::optional<Text> commandTip(docview::CommandId nCommande) override;

    // The script commands of the document, table after table until an empty one. A derived document answers its own
    // table for 0 and passes nTable - 1 on to its base.
    virtual CTablePilotage clGetTablePilotage(int nTable);
    // This class's own table. Built for no document, it serves only for its names.
    static CTablePilotage clTablePilotage(CDocUndoRedo* pclDocument);

    // What the user is to be warned of in the document as it stands: a script command that brings one of these
    // warnings answers it. None for a document that has nothing to warn of.
    virtual std::vector<Text> tabGetAvertissements() const { return {}; }

    // Writes a save into the script being recorded, if there is one.
    void TraceSauvegarde(TextView sChemin = {}) const;

    void SetModifiedFlag(bool bModifie) override;

private:
    friend class CContremaitre;

    CContremaitre& clGetDestinataire();
    bool bRejoue(int nEtapes, bool bAnnule);
    // The error that the command raised, else the reason it gave.
    void AfficheErreur(TextView sRaison);
    bool bPiloteUndo(ICommandePilotage& clCommande);
    bool bPiloteRedo(ICommandePilotage& clCommande);
    bool bPiloteSauvegarde(ICommandePilotage& clCommande);

    std::unique_ptr<CXError> m_pclErreur;
    CContremaitre m_clContremaitre;
    CContremaitre* m_pclAuTravail = nullptr;  // the manager that is running, undoing or redoing a command
    bool m_bSousControleDeSource;
};
