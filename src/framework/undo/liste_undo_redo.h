#pragma once

#include "framework/undo/deroule.h"
#include "lib/chaine.h"

class CContremaitre;
class CDocUndoRedo;

// The steps that can be undone, or redone, newest first. The user picks how many at once.
class CDialUndoRedo : public CDeroule
{
public:
    CDialUndoRedo(const CContremaitre& clContremaitre, bool bUndo);

    // The steps from the first are selected, and the caption says how many.
    int nGetNbSelectionnees() const { return m_nSelectionnees; }
    CTString sGetLegende() const { return sLegendePour(m_nSelectionnees); }

    void onPaint(gui::Painter& clPeintre, const gui::Rect& rSale) override;
    void onResize(gui::Size clTaille) override;
    bool onKeyDown(const gui::KeyEvent& stTouche) override;

protected:
    gui::Size clGetTailleMin() const override;
    int nGetLargeurContenu() const override;
    void OnSurvol(gui::Point pt) override;
    void OnClic(gui::Point pt) override;

private:
    int nGetNbLignes() const { return static_cast<int>(m_tabLibelles.size()); }
    CTString sLegendePour(int nEtapes) const;
    gui::Rect clGetRectListe() const;
    void Selectionne(int nEtapes);
    void MontreSelection();

    bool m_bUndo;
    int m_nHauteurLigne;
    std::vector<CTString> m_tabLibelles;
    int m_nPermises = 0;  // the lines after these are beyond the undo limit
    int m_nSelectionnees = 0;
};

// Shows the list under its toolbar button, then undoes or redoes the steps chosen.
void AfficheListeUndoRedo(CDocUndoRedo& clDocument, bool bUndo);
