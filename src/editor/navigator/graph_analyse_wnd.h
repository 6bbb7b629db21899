#pragma once

#include "canvas/plan.h"
#include "editor/navigator/graph_wnd_base.h"
#include "editor/navigator/libelle_transparent.h"
#include "editor/navigator/source_nav.h"

// Shows one of its sources, whole or zoomed. Over a live diagram it marks the part that the view shows, and the user
// moves the view by dragging that mark or by clicking elsewhere.
class CGraphAnalyseWnd : public CGraphWndBase, public INavigateurPlan
{
public:
    CGraphAnalyseWnd();

    const std::vector<std::unique_ptr<CSourceNav>>& tabGetSources() const { return m_tabSources; }
    // Null when there is none.
    const CSourceNav* pclGetSource() const { return m_pclSource; }
    // False for a view that is listed already.
    bool bAjouteSource(std::unique_ptr<CSourceNav> pclSource);
    // At that place in the list; shown when no other is.
    void InsereSource(std::size_t nPosition, std::unique_ptr<CSourceNav> pclSource);
    // The one at that place, shown in its stead when it was.
    void RemplaceSource(std::size_t nPosition, std::unique_ptr<CSourceNav> pclSource);
    // With bActive, a synchronised navigator also brings the source's view to the front.
    void SelectionneSource(std::size_t nIndice, bool bActive);
    void Vide();

    // In percent of the image.
    int nGetZoom() const;
    int nGetZoomAjuste() const;
    // In the window; empty unless the source is the active view.
    gui::Rect clGetZoneVisible() const;
    const CLibelleTransparent& clGetLibelle() const { return m_clLibelle; }

    void OnNouvelleVue(clGPlan& clVue) override;
    void OnSuppressionVue(clGPlan& clVue) override;
    void OnActivationVue(clGPlan& clVue, bool bActive) override;
    void OnChangeVue(clGPlan& clVue, bool bContenu) override;
    void OnReinitVue(clGPlan& clVue) override;

    void onResize(gui::Size clTaille) override;
    void onDoubleClick(const gui::MouseEvent& stSouris) override;
    bool onWheel(const gui::WheelEvent& stMolette) override;
    void onContextMenu(gui::Point pt) override;

protected:
    // The source of the active view when the navigator follows it; else the one at that place.
    void SelectionneVueActiveOu(std::size_t nIndice);

private:
    enum class eMode
    {
        Aucun,
        PanoramiqueOuClic,
        ZoneVisible
    };

    // What the buffered image was drawn for.
    struct stCadrage
    {
        gui::Size clZone;
        gui::Point ptDecalage;
        int nZoom = 0;

        bool operator==(const stCadrage&) const = default;
    };

    void OnDessineZone(gui::Painter& clPeintre) override;
    void OnLButtonDown(gui::Point pt) override;
    void OnMouseMove(gui::Point pt) override;
    void OnLButtonUp(gui::Point pt) override;

    std::optional<std::size_t> nChercheVue(const docview::View* pclVue) const;
    std::optional<std::size_t> nChercheSource(const CSourceNav* pclSource) const;
    const CSourceNavMGRView* pclGetVueActive() const;
    gui::Size clGetTailleZoomee() const;
    gui::Point ptGetDecalage() const;
    gui::Point ptDezoome(gui::Point pt) const;
    void SetZoom(int nZoom);
    void Redessine();
    void AfficheTitre();

    gui::Menu clConstruitMenu() const;
    void BasculeSynchronisation();

    std::vector<std::unique_ptr<CSourceNav>> m_tabSources;
    CSourceNav* m_pclSource = nullptr;
    bool m_bSynchronise = true;

    gui::Image m_clTampon;
    std::optional<stCadrage> m_stCadrageTampon;
    gui::Timer m_clRafraichissement;
    CLibelleTransparent m_clLibelle{*this};

    eMode m_eMode = eMode::Aucun;
    gui::Point m_ptAppui;
    gui::Point m_ptOrigineGeste;  // the scroll position, or the corner of the visible part, when the button went down
};
