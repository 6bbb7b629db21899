#pragma once

#include "canvas/ligne.h"
#include "commandes/plan.h"
#include "platform/docview/view.h"
#include "platform/gui/menu.h"
#include "platform/gui/timer.h"
#include "platform/gui/window.h"

class clGPlan;
class clGPlanDoc;

// An overview that follows every plan of the program.
class INavigateurPlan
{
public:
    virtual void OnNouvelleVue(clGPlan& clVue) = 0;
    virtual void OnSuppressionVue(clGPlan& clVue) = 0;
    virtual void OnActivationVue(clGPlan& clVue, bool bActive) = 0;
    // The view scrolled, zoomed or changed size; with bContenu, what the diagram shows changed instead.
    virtual void OnChangeVue(clGPlan& clVue, bool bContenu) = 0;
    // The diagram itself changed.
    virtual void OnReinitVue(clGPlan& clVue) = 0;

protected:
    ~INavigateurPlan() = default;
};

// Borrowed; null for none.
void MGR_InitNavigateur(INavigateurPlan* piNavigateur);

// The window on a plan document: scrolling, zoom, selection, moving and resizing, drawing lines with the mouse.
//
// Client points are pixels of the window; absolute points are in the plan's units. The scroll position is the top left
// corner of the window in pixels of the zoomed plan, and may be negative.
class clGPlan : public docview::View, public gui::Window
{
public:
    static constexpr docview::CommandId ID_GRILLE = eCommandePlan::Grille;
    static constexpr docview::CommandId ID_ZOOM_50 = eCommandePlan::Zoom50;
    static constexpr docview::CommandId ID_ZOOM_100 = eCommandePlan::Zoom100;
    static constexpr docview::CommandId ID_ZOOM_200 = eCommandePlan::Zoom200;
    static constexpr docview::CommandId ID_INDICATEUR_ZOOM = eCommandePlan::IndicateurZoom;
    static constexpr int nZoomMin = 20;
    static constexpr int nZoomMax = 400;
    static constexpr int nMargePlan = 20;

    clGPlan();
    ~clGPlan() override;

    // Borrowed, and brought up to date; null while the view shows nothing.
    clGPlanDoc* pclGetPlanDoc() const { return pclDoc(); }
    void SetPlanDoc(clGPlanDoc* pclPlanDoc);

    gui::Color GetBkColor() const { return m_crFond; }
    void SetBkColor(gui::Color crFond) { m_crFond = crFond; }

    int nGetZoom() const { return m_nZoom; }
    // In percent, kept within the limits. The middle of the window stays where it is.
    void SetZoom(int nZoom);
    // The whole diagram in the window, never enlarged past 100 %, and in its middle.
    void ZoomeSurTout();
    gui::Point GetScrollPosition() const { return m_ptDefilement; }
    void SetScrollPosition(gui::Point pt);
    // Brings that point of the plan to the top left corner. Until the user scrolls or moves something, a diagram
    // that is narrower than the window is kept in its middle.
    void CadreSur(gui::Point ptAbsolu);
    // A scroll position saved earlier, when the window may have had another size: framed as CadreSur frames.
    void RestaurePosition(gui::Point ptDefilement);
    // The width, in pixels of the window, that something laid over its right edge hides: the diagram can be scrolled
    // out from under it.
    void SetReserveDroite(int nLargeur);
    // The diagram was replaced.
    void UpdateScrollBar();
    // Something that the diagram shows changed; so does the overview.
    void InvalideContenu();

    gui::Point PointToAbsolute(gui::Point ptClient) const;
    gui::Point PointToClient(gui::Point ptAbsolu) const;
    gui::Rect RectToAbsolute(const gui::Rect& rClient) const;
    gui::Rect clGetGlobalRect() const;
    int nGetClientWidth() const { return clientSize().width; }
    int nGetClientHeight() const { return clientSize().height; }

    // The whole diagram in its own coordinates, without the grid and the selection.
    void vOnDrawCommun(gui::Painter& clPeintre) const;
    gui::VectorPicture clGetImageVectorielle() const;

    // The outline of the printed area: around the diagram when automatic.
    bool bIsFrontierVisible() const { return m_bFrontiereVisible; }
    bool bIsFrontierAuto() const { return m_bFrontiereAuto; }
    const gui::Rect& clGetFrontierSize() const { return m_rFrontiere; }
    void SetFrontierVisible(bool bVisible) { m_bFrontiereVisible = bVisible; }
    void SetFrontierAuto(bool bAuto) { m_bFrontiereAuto = bAuto; }
    void SetFrontierSize(const gui::Rect& rFrontiere) { m_rFrontiere = rFrontiere; }

    bool bEstAnime() const { return m_bAnimation; }
    void SetAnimation(bool bAnimation);
    void OnAnimer() { SetAnimation(!m_bAnimation); }

    const std::vector<TRef<clGObject>>& tabGetSelection() const { return m_tabSelection; }
    // Null unless exactly one object is selected.
    clGObject* pclGetSelectionUnique() const;
    bool bEstSelectionne(const clGObject& clObjet) const;
    void Selectionne(clGObject& clObjet);  // adds to the selection
    void DeselectionneTout();
    // Hands each selected object to the document's deletion hook.
    void DeleteSelection_JAUGE();

    // The line joins the plan and follows the mouse until the user clicks its end or gives up.
    void CommenceLigne(CGLine& clLigne, clLinkedObject& clDepart);
    bool bIsLinking() const { return m_pclLigneEnCours != nullptr; }

    // Absolute; where the mouse was last seen.
    gui::Point GetPositionSouris() const { return m_ptSouris; }

    gui::Window* window() override { return this; }
    void OnInitialUpdate() override;
    void OnActivateView(bool bActive, docview::View* pclActivee, docview::View* pclDesactivee) override;
    void OnDestroy() override;

    void onPaint(gui::Painter& clPeintre, const gui::Rect& rSale) override;
    void onResize(gui::Size clTaille) override;
    void onScroll(gui::Point ptPosition) override;
    void onVisibilityChanged(bool bVisible) override;
    void onMouseDown(const gui::MouseEvent& stSouris) override;
    void onMouseMove(const gui::MouseEvent& stSouris) override;
    void onMouseUp(const gui::MouseEvent& stSouris) override;
    void onDoubleClick(const gui::MouseEvent& stSouris) override;
    void onMouseLeave() override;
    void onContextMenu(gui::Point ptClient) override;
    bool onWheel(const gui::WheelEvent& stMolette) override;
    bool onKeyDown(const gui::KeyEvent& stTouche) override;
    Text tooltipAt(gui::Point ptClient) override;

protected:
    // The object is null for the background.
    virtual void OnLeftDoubleClick_JAUGE(clGObject* pclObjet) = 0;
    // The menu for the current selection. The plan sets the state of its items and runs the one chosen.
    virtual gui::Menu GetContextMenu() = 0;
    // The user drags the background with the Control key: the diagram as a whole is being taken elsewhere.
    virtual void DebutGlisserRequete() = 0;

private:
    friend class clGPlanDoc;

    enum class eGeste
    {
        Aucun,
        Deplacement,
        Redimension,
        Ascenseur,
        Lasso,
        Panoramique,
        Glisser
    };
    struct stGeste
    {
        eGeste eNature = eGeste::Aucun;
        bool bCommence = false;  // the mouse has gone far enough for this not to be a click
        gui::Point ptDepart = {};
        gui::Point ptDepartClient = {};
        gui::Point ptDefilement = {};
        TRef<clGObject> pclObjet = nullptr;
        gui::Rect rDepart = {};  // of that object
    };

    void OublieObjetsPartis();
    void ZoomeAutourDe(int nZoom, gui::Point ptClient);
    void AjusteDefilement();
    void RegleMinuterieFlux();

    void DessineGrille(gui::Painter& clPeintre, const gui::Rect& rZone) const;
    void DessineSelection(gui::Painter& clPeintre) const;
    static gui::Rect clGetRectPoignee(const clGObject& clObjet);

    clGObject* pclObjetSous(gui::Point ptAbsolu) const;
    clGObject* pclPoigneeSous(gui::Point ptAbsolu) const;
    void SetObjetSurvole(clGObject* pclObjet);
    void Survole(gui::Point ptAbsolu);
    eGeste eChoisitGeste(const gui::MouseEvent& stSouris, clGObject* pclObjet);
    bool bCommenceGeste(gui::Point ptClient);
    void PoursuitGeste(const gui::MouseEvent& stSouris);
    void DeplaceSelection(gui::Point ptDecalage);
    void Redimensionne(clGObject& clObjet, gui::Point ptCoin);
    gui::Point ptSurGrille(gui::Point pt) const;
    void SelectionneDans(const gui::Rect& rZone);
    void TermineModification();
    void TermineLigne(clGObject* pclCible);
    void AbandonneLigne();
    bool bDeplaceAuClavier(const gui::KeyEvent& stTouche);
    bool bParcourtAuClavier(const gui::KeyEvent& stTouche);
    void MontreBoite(const clGObject& clBoite);
    // What the scroll bars reach, at the zoom: the diagram, its margin and the reserve on the right.
    gui::Rect rGetEtendueZoomee() const;

    clGPlanDoc* pclDoc() const;

    clGPlanDoc* m_pclPlanDoc = nullptr;
    gui::Color m_crFond = gui::white;
    int m_nZoom = 100;
    gui::Point m_ptDefilement;
    std::optional<gui::Point> m_ptCadrage;
    int m_nReserveDroite = 0;
    bool m_bAjustementEnCours = false;
    bool m_bGrille = false;
    bool m_bFrontiereVisible = false;
    bool m_bFrontiereAuto = true;
    gui::Rect m_rFrontiere{0, 0, 10, 10};

    bool m_bAnimation = false;
    int m_nPhaseFlux = 0;
    gui::Timer m_clMinuterieFlux;

    std::vector<TRef<clGObject>> m_tabSelection;
    TRef<clGObject> m_pclSurvole;
    TRef<CGLine> m_pclLigneEnCours;
    gui::Point m_ptSouris;
    stGeste m_stGeste;
};
