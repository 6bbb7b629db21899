#pragma once

#include "framework/dialog/dialogue_pilote.h"
#include "platform/gui/window.h"

class IAnalyse;

// Paints a vector picture at some zoom, and lets the user drag it about.
class CManipMetaFile : public gui::Window
{
public:
    static constexpr int nZoomMin = 5;
    static constexpr int nZoomMax = 500;

    explicit CManipMetaFile(gui::VectorPicture clImage) : m_clImage(std::move(clImage)) {}

    int nGetZoom() const { return m_nZoom; }
    // Kept within the limits. The middle of the window stays where it is.
    void SetZoom(int nZoom);
    // The zoom at which the whole picture shows, if 100 is too much.
    int nGetZoomAjuste() const;
    gui::Size GetTailleZoom() const;
    void CopiePressePapiers() const;

    // The user asks for that zoom with the wheel.
    std::function<void(int nZoom)> m_OnZoomDemande;

    void onPaint(gui::Painter& clPeintre, const gui::Rect& rSale) override;
    void onResize(gui::Size clTaille) override;
    void onMouseDown(const gui::MouseEvent& stSouris) override;
    void onMouseMove(const gui::MouseEvent& stSouris) override;
    void onMouseUp(const gui::MouseEvent& stSouris) override;
    bool onWheel(const gui::WheelEvent& stMolette) override;

    // The corner of the picture in the window. On an axis where it fits, it ends at the window's far edge, as a
    // picture scrolled to its end does.
    gui::Point ptGetOrigine() const;

private:
    gui::VectorPicture m_clImage;
    int m_nZoom = 100;
    std::optional<gui::Point> m_ptSaisi;  // the point of the zoomed picture that the mouse holds
};

// Shows the graph of an analysis.
class CTQGraphAnalyse : public CTQDialogPilot
{
public:
    CTQGraphAnalyse(gui::VectorPicture clGraphe, const IAnalyse& iAnalyse, gui::WindowHandle hParent);

    const CManipMetaFile& clGetGraphe() const { return m_clGraphe; }

private:
    void vInit() override;
    void ChangeZoom(int nZoom);

    CManipMetaFile m_clGraphe;
    const IAnalyse& m_iAnalyse;
};

// The graph that the host has drawn of that analysis; nothing when none can be found.
std::optional<gui::VectorPicture> clChercheGraphe(const IAnalyse& iAnalyse, int nLangue = 0);

// Whether a graph of that analysis could be shown, without drawing it.
bool bGrapheDisponible(const IAnalyse& iAnalyse, int nLangue = 0);

// False, and no window, when there is no graph.
bool bVisualiseGraphe(const IAnalyse& iAnalyse, gui::WindowHandle hParent, int nLangue = 0);
