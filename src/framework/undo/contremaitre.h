#pragma once

#include "framework/undo/fonc_util.h"
#include "lib/id_texte.h"

#include <deque>
#include <optional>
#include <vector>

class CGroupeFoncUtil;

// Runs the commands of one document and keeps their history.
//
// A document has its own manager. A dialog has a private one on the same document, which asks source control nothing
// and leaves the modified flag alone; its history is merged into the document's on OK, and undone on Cancel.
class CContremaitre
{
public:
    enum class ePortee
    {
        Document,
        Privee
    };

    // A line of the undo or redo list.
    struct stEtape
    {
        CTString sLibelle;
        bool bLimite = false;  // undo stops before this step
    };

    static constexpr int TOUT = -1;
    static constexpr int LONGUEUR_LIBELLE = 40;

    CContremaitre(CDocUndoRedo& clDocument, ePortee ePorteeVoulue);
    CContremaitre(const CContremaitre&) = delete;
    CContremaitre& operator=(const CContremaitre&) = delete;
    ~CContremaitre();

    // pclIssue, when given, learns whether there was anything to do and why a command refused.
    eExecution nExecuteFonc(PFoncUtil pclFonc, CIssue* pclIssue = nullptr);
    bool bExecuteFonc(PFoncUtil pclFonc) { return nExecuteFonc(std::move(pclFonc)) == eExecution::Faite; }
    // A refusal by source control gives no reason: it has spoken to the user already.
    CIssue clExecuteFonc(PFoncUtil pclFonc);

    // Up to nEtapes steps (TOUT: no limit). False when a step was refused or failed; it stays where it was.
    // An open group is closed first.
    bool bUndo(int nEtapes = 1);
    bool bRedo(int nEtapes = 1);
    bool bUndoTout() { return bUndo(TOUT); }
    bool bPeutUndo() const;
    bool bPeutRedo() const { return !m_tabRedo.empty(); }

    // The commands run between the two calls are one step. bFinGroupe is false when no group was open or when it
    // stayed empty. Groups do not nest: a second nDebutGroupe joins the first.
    eExecution nDebutGroupe(TextView sLibelle);
    eExecution nDebutGroupeId(IdTexte eLibelle);
    bool bFinGroupe();

    // Takes over the done steps of a private manager, as one labelled step when bGroupe and they are several.
    // A refusal empties the other manager, after undoing its steps unless the document was reloaded.
    eExecution nFusionne(CContremaitre& clAutre, bool bGroupe, IdTexte eLibelle);

    // The newest done step, null when there is none.
    const CFoncUtil* pclPremiereFonc() const;

    // Undo will stop before that step (null, or not a done step: no limit). Answers the former limit.
    const CFoncUtil* pclSetLimiteUndo(const CFoncUtil* pclFonc);

    // The document was saved in its present state.
    void MarqueSauvegarde();

    void VideRedo();
    void VideTout();

    // Step nIndice, 0 being the next to undo or redo; nothing past the end. nLongueur 0 means LONGUEUR_LIBELLE.
    std::optional<stEtape> stGetEtapeUndo(int nIndice, int nLongueur = 0) const;
    std::optional<stEtape> stGetEtapeRedo(int nIndice, int nLongueur = 0) const;
    static CTString TronqueLibelle(TextView sLibelle, int nLongueur);

    // Puts source control's question without running anything: Faite when the element may be changed as it is.
    eExecution nVerifieExtraction();

    // Answers the former value.
    bool bSetOccupe(bool bOccupe);
    bool bExecutionEnCours() const;
    // An undo or a redo is under way, with the refresh after it: what runs now joins no history.
    bool bRejoueEnCours() const { return m_bRejoue; }

private:
    class CAuTravail;

    bool bPrive() const { return m_ePortee == ePortee::Privee; }
    bool bElementModifiable() const;
    eExecution nAutoriseModification();
    void Range(PFoncUtil pclFonc);
    bool bRejoue(CFoncUtil& clFonc, bool (CFoncUtil::*pfnSens)(CDocUndoRedo&));
    void AppliqueLimiteMemoire();
    void OublieLaPlusAncienne();
    void SuitPositionSauvee();

    CDocUndoRedo& m_clDocument;
    ePortee m_ePortee;

    std::deque<PFoncUtil> m_tabUndo;                     // oldest first
    std::vector<PFoncUtil> m_tabRedo;                    // the next to redo is last
    std::vector<CFoncUtil*> m_tabEnCours;                // running commands, innermost last
    std::unique_ptr<CGroupeFoncUtil> m_pclGroupeOuvert;  // joins the history when it closes
    const CFoncUtil* m_pclLimiteUndo = nullptr;

    // How many steps were done when the document was saved; nothing once no undo or redo leads back there.
    std::optional<std::size_t> m_nPositionSauvee = 0;
    bool m_bOccupe = false;
    bool m_bRejoue = false;
};
