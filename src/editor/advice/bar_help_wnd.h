#pragma once

#include "editor/advice/bar_help_manager.h"
#include "platform/gui/window.h"

// The colours of a strip, drawn from that of its controller.
struct stPaletteConseils
{
    explicit stPaletteConseils(gui::Color crCouleur);

    gui::Color crBase;
    gui::Color crOmbre;
    gui::Color crOmbreProfonde;
    gui::Color crAccent;
};

// Lists the advice of one group, to the left of the strip.
class CBarHelpGrpWnd : public gui::Window
{
public:
    explicit CBarHelpGrpWnd(CBarHelpWnd& clBarre) : m_clBarre(clBarre) {}

    // The cell is in the strip.
    void Ouvre(const CHelpGroupe& clGroupe, const gui::Rect& rcCellule);
    void Ferme();
    // Its scroll bar included.
    bool bEstSurvolee() const { return isVisible() && geometry().contains(gui::cursorPosition()); }

    void onPaint(gui::Painter& clPeintre, const gui::Rect& rcZone) override;
    void onScroll(gui::Point ptPosition) override;
    void onMouseMove(const gui::MouseEvent& stSouris) override;
    void onMouseUp(const gui::MouseEvent& stSouris) override;
    void onMouseLeave() override;
    void onContextMenu(gui::Point ptPosition) override;
    bool onWheel(const gui::WheelEvent& stMolette) override;

private:
    int nGetLigne(gui::Point ptPosition) const;
    gui::Rect rcGetLigne(int nLigne) const;
    void SetLigneSurvolee(int nLigne);

    CBarHelpWnd& m_clBarre;
    CHelpGroupe m_clGroupe;
    int m_nLigneSurvolee = -1;
};

// The strip at the right edge of a frame's view: one cell for each group of advice. Hidden while there is none.
class CBarHelpWnd : public gui::Window
{
public:
    // The frame must have a window.
    CBarHelpWnd(CBarHelpManager& clManager, docview::Frame& clCadre, eFamilleAide eFamille);
    ~CBarHelpWnd() override;

    CBarHelpManager& clGetManager() const { return m_clManager; }
    docview::Frame& clGetCadre() const { return m_clCadre; }
    eFamilleAide eGetFamille() const { return m_eFamille; }
    CBarHelpGrpWnd& clGetListe() { return m_clListe; }
    stPaletteConseils stGetPalette() const;
    bool bEstEnBas() const;

    // The user is pointing at it, or has its list or its menu open.
    bool bEstEnMain() const { return m_nCelluleSurvolee >= 0 || m_clListe.isVisible() || m_bMenuOuvert; }

    // Takes the manager's groups, and slides to its new size if their number has changed.
    void Arrange();
    // Follows the view's size at once.
    void Place();

    // For the list too. Points are on the screen; null advice means none.
    void Survole(const CHelpItem* pclItem, gui::Point ptBulle);
    void Active(CHelpItem clItem);
    void OuvreMenu(CHelpItem clItem, bool bPourLeGroupe, gui::Point ptEcran);

    void onPaint(gui::Painter& clPeintre, const gui::Rect& rcZone) override;
    void onMouseMove(const gui::MouseEvent& stSouris) override;
    void onMouseUp(const gui::MouseEvent& stSouris) override;
    void onMouseLeave() override;
    void onContextMenu(gui::Point ptPosition) override;

private:
    gui::Rect rcGetPlace() const;
    int nGetCellule(gui::Point ptPosition) const;
    void SetCelluleSurvolee(int nCellule);
    void DessineCellule(gui::Painter& clPeintre, int nCellule) const;
    void Glisse();
    void MontreBulle(const CHelpItem& clItem, gui::Point ptBulle);
    void SurveilleListe();
    void Relache();

    CBarHelpManager& m_clManager;
    docview::Frame& m_clCadre;
    eFamilleAide m_eFamille;
    std::vector<CHelpGroupe> m_tabGroupes;
    CBarHelpGrpWnd m_clListe{*this};

    int m_nCelluleSurvolee = -1;
    std::optional<CHelpItem> m_clItemSignale;  // its controller was told DebutSurvol
    bool m_bMenuOuvert = false;
    int m_nEtapesRestantes = 0;
    gui::Timer m_clAttenteSurvol;
    gui::Timer m_clSurveillanceListe;
    gui::Timer m_clGlissement;
};
