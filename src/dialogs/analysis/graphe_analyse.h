#pragma once

#include "contract/projet/graphe_analyse.h"
#include "framework/dialog/dialogue_pilote.h"
#include "platform/gui/window.h"

class IAnalyse;

// A graph left in a file, as a vector picture.
PGrapheAnalyse pclGrapheImage(gui::VectorPicture clImage);
// The picture of a graph, whole, for the clipboard or a file.
gui::VectorPicture clImageDuGraphe(const IGrapheAnalyse& iGraphe);
// What the graph leaves out, over the top of the window that shows it.
void DessineRemarque(gui::Painter& clPeintre, const gui::Rect& rFenetre, const IGrapheAnalyse& iGraphe);

// Paints a graph at some zoom, and lets the user drag it about.
class CManipMetaFile : public gui::Window
{
public:
    static constexpr int nZoomMin = 5;
    static constexpr int nZoomMax = 500;

    // Empty until a graph is given.
    explicit CManipMetaFile(PGrapheAnalyse pclGraphe = nullptr) : m_pclGraphe(std::move(pclGraphe)) {}

    // The graph that was being drawn meanwhile; the zoom and the scrolling stay within its new size.
    void SetGraphe(PGrapheAnalyse pclGraphe);
    bool bAGraphe() const { return m_pclGraphe != nullptr; }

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
    gui::Size clGetTaille() const { return m_pclGraphe ? m_pclGraphe->taille() : gui::Size{}; }

    PGrapheAnalyse m_pclGraphe;
    int m_nZoom = 100;
    std::optional<gui::Point> m_ptSaisi;  // the point of the zoomed picture that the mouse holds
};

// Shows the graph of an analysis.
class CTQGraphAnalyse : public CTQDialogPilot
{
public:
    CTQGraphAnalyse(PGrapheAnalyse pclGraphe, const IAnalyse& iAnalyse, gui::WindowHandle hParent);

    const CManipMetaFile& clGetGraphe() const { return m_clGraphe; }
    CManipMetaFile& clGetGraphe() { return m_clGraphe; }

private:
    void vInit() override;
    void ChangeZoom(int nZoom);

    CManipMetaFile m_clGraphe;
    const IAnalyse& m_iAnalyse;
};

// The graph of that analysis goes to pret: the project's own analysis is drawn as it is now, later, from the event
// loop, around the files named in tabVoisinage when it is large; that of another analysis is read at once from a
// file left beside it. Null when there is none.
void ChercheGraphe(const IAnalyse& iAnalyse, int nLangue, std::vector<Text> tabVoisinage,
                   std::function<void(PGrapheAnalyse)> pret);

// Whether a graph of that analysis could be shown, without drawing it.
bool bGrapheDisponible(const IAnalyse& iAnalyse, int nLangue = 0);

// False, and no window, when there is no graph. The window opens at once, and shows the graph when it is drawn.
bool bVisualiseGraphe(const IAnalyse& iAnalyse, gui::WindowHandle hParent, int nLangue = 0,
                      std::vector<Text> tabVoisinage = {});
