#pragma once

// dialogs/select is the window in which a SELECT query is described (select_edit.h), and the small ones that it opens.
// This header has what it shares with the window of a union.

#include "dialogs/base/dialogue_requete.h"
#include "framework/dialog/aide_transparente.h"

class CRequete;
class CRequeteAccessResultat;

// What the user asked for on leaving the window. It is for whoever opened the window to go on with it.
enum class eSuiteDescription
{
    Aucune,
    Precedent,  // back to the wizard
    CodeSQL,
    Jointures,
};

// Drives the query's name and label (SAI_NOMLOGIQUE, SAI_LIBELLE), its preview (REQUETE_EN_CLAIR, SEL_REQ_ENCLAIR), its
// duplicates (BTN_DOUBLONS), its sorts (MenuCtx_Tri, MENUCTX_TABLEREQUETE_TRI), the help bubble, OK and Cancel.
class CTQDescriptionRequete : public CTQDialogRequete
{
public:
    CContremaitre* pclGetContremaitre() override;
    // Once validated.
    eSuiteDescription eGetSuite() const { return m_eSuite; }

protected:
    // A note of the help bubble, and the control that it speaks of; or the controls from that one to another.
    struct stNoteAide
    {
        IdTexte eNote;
        TextView sChamp;
        TextView sJusquA = {};
    };

    // sTable lists the facade's rows, whose numbers are in its column TBLR_INDICE. The texts must be constants.
    CTQDescriptionRequete(TextView sFenetre, IDocumentRequete& iDocument, gui::WindowHandle hParent, TextView sTable,
                          const std::array<stNoteAide, 3>& tabNotes);
    ~CTQDescriptionRequete() override;

    virtual CRequeteAccessResultat& clAcces() = 0;
    CRequete& clRequete() const;

    // Fills the window's own tables from the query.
    virtual void RemplitTables() = 0;
    // Sets the window's controls for the facade's selection. An override calls its base.
    virtual void MajSelection();
    // What OK checks before the name, and what it does after. False keeps the window open.
    virtual bool bVerifieRequete() = 0;
    virtual bool bCompleteRequete() { return true; }
    // The body of the rich text that shows the SQL.
    virtual CTString sGetSQLRiche();
    // Whether Alt+F1 turns the help bubbles off or on for good, in the saved options, rather than for the session.
    virtual bool bAideBasculeePourDeBon() const { return false; }

    void vInit() override;
    void RET() override;
    void ESC() override;
    void AideContextuelle() override;

    // For an event that changes the query: the facade first selects the row of the table, and the window is refreshed
    // afterwards. It is ignored when the query may not be changed.
    void AssocieAction(TextView sEvenement, std::function<void()> fnAction);
    void RafraichitTableRequete();
    void OnSelectionTableRequete();
    void OnTrier();
    // OK, and then that.
    void ValidePour(eSuiteDescription eSuite);
    // Greyed, or else as active as the user's rights allow.
    void Propose(TextView sChamp, bool bPossible) const;

private:
    void SelectionneLigneCourante();
    void OnSelReqEnClair();
    void OnDoublons();
    void EditeTri(int nLigne);

    void AssocieAide();
    void BasculeAide();
    bool bSansAide() const;
    void PlaceBulle(bool bVisible);

    IDocumentRequete& m_iDocument;
    TextView m_sTable;
    eSuiteDescription m_eSuite = eSuiteDescription::Aucune;

    std::array<stNoteAide, 3> m_tabNotes;
    CAideTrans m_clAide;
    bool m_bPrete = false;
    bool m_bSaisieEnCours = false;
    bool m_bAideDemandee = false;  // the notes show even where the user has switched them off
};
