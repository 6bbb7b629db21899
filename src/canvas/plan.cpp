/*
 * Shows a plan document in a window and converts between plan units and window pixels. Code that
 * changes the position or zoom ends in AjusteDefilement, which sets the scroll bars, repaints and
 * tells the navigator; onScroll records only what the bars report. Two members describe the
 * position: m_ptDefilement in zoomed pixels, and m_ptCadrage, a framed plan point that takes
 * precedence until a scroll clears it. The document is reached through pclDoc, which brings it up
 * to date first, while code that only detaches or compares uses the raw pointer. SetPlanDoc keeps
 * the view and the document's list of views in step.
 */
#include "canvas/plan.h"

#include "canvas/dessin.h"
#include "canvas/plan_doc.h"
#include "lib/ressources.h"
#include "textes/plan.h"

namespace
{

// In plan units, so the spacing on screen follows the zoom.
constexpr int nPasGrilleDessinee = 20;
constexpr gui::Milliseconds clPeriodeFlux{60};

// Shared by all plans and null when no navigator is set, hence the test before each call.
INavigateurPlan* g_piNavigateur = nullptr;

// From plan units to pixels of the zoomed plan, before the scroll position is taken off: at 150 %,
// 40 becomes 60.
gui::Point ptZoome(gui::Point pt, int nZoom)
{
    return {gui::mulDiv(pt.x, nZoom, 100), gui::mulDiv(pt.y, nZoom, 100)};
}

// The range always holds the current position: nothing jumps when the diagram or the window changes size.
gui::ScrollRange stPlage(int nDebut, int nFin, int nPosition, int nPage)
{
    // With a diagram from 0 to 1000, a page of 400 and a position of 700, the range is 0 to 700
    // rather than 0 to 600.
    return {std::min(nDebut, nPosition), std::max(nFin - nPage, nPosition), nPage};
}

}  // namespace

void MGR_InitNavigateur(INavigateurPlan* piNavigateur)
{
    g_piNavigateur = piNavigateur;
}

clGPlan::clGPlan()
{
    onCommand(ID_GRILLE,
              [this]
              {
                  m_bGrille = !m_bGrille;
                  invalidate();
              });
    onUpdate(ID_GRILLE, [this](docview::CommandState& stEtat) { stEtat.checked = m_bGrille; });

    for (const auto& stZoom : {std::pair{ID_ZOOM_50, 50}, std::pair{ID_ZOOM_100, 100}, std::pair{ID_ZOOM_200, 200}})
    {
        // Copied because the handlers run long after the loop variable is gone.
        const int nZoom = stZoom.second;
        onCommand(stZoom.first, [this, nZoom] { SetZoom(nZoom); });
        // Checked on an exact match only: at 75 % none of the three items is checked.
        onUpdate(stZoom.first, [this, nZoom](docview::CommandState& stEtat) { stEtat.checked = m_nZoom == nZoom; });
    }
    onUpdate(ID_INDICATEUR_ZOOM, [this](docview::CommandState& stEtat)
             { stEtat.text = clFormateMessageRes(eTexte::ZoomPourcent, m_nZoom); });

    onCommand(docview::commands::EditSelectAll, [this] { SelectionneDans(clGetGlobalRect()); });
}

clGPlan::~clGPlan()
{
    // Does nothing after OnDestroy, which has already detached the view; otherwise it takes this
    // view out of the document's list before the pointer dangles.
    SetPlanDoc(nullptr);
}

void clGPlan::SetPlanDoc(clGPlanDoc* pclPlanDoc)
{
    if (pclPlanDoc == m_pclPlanDoc)
        return;
    if (m_pclPlanDoc)
    {
        // Told before the detachment, while the view can still give its document.
        if (g_piNavigateur)
            g_piNavigateur->OnSuppressionVue(*this);
        std::erase(m_pclPlanDoc->m_tabVues, this);
    }
    m_pclPlanDoc = pclPlanDoc;
    if (m_pclPlanDoc)
        m_pclPlanDoc->m_tabVues.push_back(this);
    // Comes after the switch, because objects are judged against the new document: everything held
    // from the former one is dropped.
    OublieObjetsPartis();
}

clGPlanDoc* clGPlan::pclDoc() const
{
    // The update may make objects, so call this before reading them, not halfway through a loop
    // over them.
    if (m_pclPlanDoc)
        m_pclPlanDoc->AssureAJour();
    return m_pclPlanDoc;
}

// Drops each reference to an object that is no longer in this view's document. The document calls
// it after clearing the object's back pointer. The references are counted, so an object that has
// left can still be questioned here.
void clGPlan::OublieObjetsPartis()
{
    // Reads the raw pointer, since pclDoc could rebuild the document in the middle of a removal.
    // Without a document, every object counts as gone.
    const auto bParti = [this](const clGObject* pclObjet)
    { return pclObjet && (!m_pclPlanDoc || pclObjet->pclGetPlanDoc() != m_pclPlanDoc); };

    std::erase_if(m_tabSelection, bParti);
    if (bParti(m_pclSurvole))
        m_pclSurvole = nullptr;
    if (bParti(m_pclLigneEnCours))
    {
        m_pclLigneEnCours = nullptr;
        setCursor(gui::Cursor::Arrow);
    }
    // The whole gesture is reset, so that a drag does not go on with an object that has left.
    if (bParti(m_stGeste.pclObjet))
        m_stGeste = {};
    invalidate();
}

void clGPlan::OnInitialUpdate()
{
    setAcceptsDrops(true);
    AjusteDefilement();
    if (g_piNavigateur && pclDoc())
        g_piNavigateur->OnNouvelleVue(*this);
}

void clGPlan::OnActivateView(bool bActive, docview::View* /*pclActivee*/, docview::View* /*pclDesactivee*/)
{
    // An unfinished line follows the mouse in this view, so it does not survive the loss of
    // activation.
    if (!bActive)
        AbandonneLigne();
    if (g_piNavigateur && pclDoc())
        g_piNavigateur->OnActivationVue(*this, bActive);
}

void clGPlan::OnDestroy()
{
    // The line is given up while the document is still attached.
    AbandonneLigne();
    m_clMinuterieFlux.stop();
    SetPlanDoc(nullptr);
}

void clGPlan::SetZoom(int nZoom)
{
    // Saved because ZoomeAutourDe goes through SetScrollPosition, which clears the framing. A
    // framed view gets its point back in the corner instead of keeping its middle still.
    const std::optional<gui::Point> ptCadrage = m_ptCadrage;
    ZoomeAutourDe(nZoom, clientRect().center());
    if (ptCadrage)
        CadreSur(*ptCadrage);
}

void clGPlan::ZoomeSurTout()
{
    const gui::Rect rGlobal = clGetGlobalRect().inflated(nMargePlan, nMargePlan);
    const gui::Size clClient = clientSize();
    // Also keeps the divisions below away from zero.
    if (rGlobal.width() <= 0 || rGlobal.height() <= 0 || clClient.width <= 0 || clClient.height <= 0)
        return;
    // The tighter direction decides: 1600 x 1000 with margins in a window of 800 x 600 gives 50
    // and 60, so 50 %. A diagram that would need less than nZoomMin stays partly out of sight,
    // centred.
    m_nZoom = std::clamp(std::min({100, gui::mulDiv(clClient.width, 100, rGlobal.width()),
                                   gui::mulDiv(clClient.height, 100, rGlobal.height())}),
                         nZoomMin, nZoomMax);
    SetScrollPosition(ptZoome(rGlobal.center(), m_nZoom) - clientRect().center());
}

void clGPlan::ZoomeAutourDe(int nZoom, gui::Point ptClient)
{
    // Must be read before the zoom changes. From 100 to 200 %, with the scroll at 50 and the
    // pointer at 100, the fixed point is 150; it moves to 300, so the scroll becomes 200 and the
    // point stays under pixel 100.
    const gui::Point ptFixe = PointToAbsolute(ptClient);
    m_nZoom = std::clamp(nZoom, nZoomMin, nZoomMax);
    SetScrollPosition(ptZoome(ptFixe, m_nZoom) - ptClient);
}

void clGPlan::SetScrollPosition(gui::Point pt)
{
    constexpr int nDefilementMax = 1 << 23;
    // An explicit position ends the framing; otherwise AjusteDefilement would overwrite it at
    // once.
    m_ptCadrage.reset();
    m_ptDefilement = {std::clamp(pt.x, -nDefilementMax, nDefilementMax),
                      std::clamp(pt.y, -nDefilementMax, nDefilementMax)};
    AjusteDefilement();
}

void clGPlan::CadreSur(gui::Point ptAbsolu)
{
    m_ptCadrage = ptAbsolu;
    AjusteDefilement();
}

void clGPlan::RestaurePosition(gui::Point ptDefilement)
{
    // The saved position is taken at the current zoom, so the zoom has to be restored first: 300
    // saved at 50 % frames plan point 600.
    const int nZoom = std::max(m_nZoom, 1);
    CadreSur({gui::mulDiv(ptDefilement.x, 100, nZoom), gui::mulDiv(ptDefilement.y, 100, nZoom)});
}

void clGPlan::UpdateScrollBar()
{
    AjusteDefilement();
    if (g_piNavigateur)
        g_piNavigateur->OnReinitVue(*this);
}

gui::Rect clGPlan::rGetEtendueZoomee() const
{
    const gui::Rect rGlobal = clGetGlobalRect().inflated(nMargePlan, nMargePlan);
    gui::Rect rZoome = gui::Rect::between(ptZoome(rGlobal.topLeft(), m_nZoom), ptZoome(rGlobal.bottomRight(), m_nZoom));
    // Added after scaling, because the reserve is in window pixels and does not change with the
    // zoom.
    rZoome.right += m_nReserveDroite;
    return rZoome;
}

void clGPlan::SetReserveDroite(int nLargeur)
{
    if (std::exchange(m_nReserveDroite, nLargeur) != nLargeur)
        AjusteDefilement();
}

// Fits the scroll bars to the diagram and the window. A framed point is converted again on each
// call, so the framing survives resizing and zooming.
void clGPlan::AjusteDefilement()
{
    // Setting a range can resize the client area or report a scroll, which leads back here or to
    // onScroll; the flag makes both return at once.
    if (std::exchange(m_bAjustementEnCours, true))
        return;

    const gui::Rect rZoome = rGetEtendueZoomee();
    // The layers up to Boites set the middle, so a note off to one side does not push the boxes
    // away from the centre.
    const int xMilieu = pclDoc() ? ptZoome(pclDoc()->clGetGlobalRect(eCalque::Boites).center(), m_nZoom).x : 0;
    // A bar that appears takes room from the other direction, hence a second pass.
    for (int nPasse = 0; nPasse < 2; ++nPasse)
    {
        const gui::Size clClient = clientSize();
        if (m_ptCadrage)
        {
            m_ptDefilement = ptZoome(*m_ptCadrage, m_nZoom);
            // The bounds are in order because the diagram fits. From -20 to 320 in a window of
            // 500, with the middle at 150, the wish is -100, within -180 and -20.
            if (rZoome.width() <= clClient.width)
                m_ptDefilement.x = std::clamp(xMilieu - clClient.width / 2, rZoome.right - clClient.width, rZoome.left);
        }
        setScrollRange(gui::Orientation::Horizontal,
                       stPlage(rZoome.left, rZoome.right, m_ptDefilement.x, clClient.width));
        setScrollRange(gui::Orientation::Vertical,
                       stPlage(rZoome.top, rZoome.bottom, m_ptDefilement.y, clClient.height));
    }
    // After the ranges, which have been widened to hold this position.
    setScrollPosition(m_ptDefilement);
    m_bAjustementEnCours = false;

    invalidate();
    if (g_piNavigateur)
        g_piNavigateur->OnChangeVue(*this, false);
}

// A narrower window must not leave the view beside the diagram: one that now sees only part of it, or none, is brought
// back over it, centred when it fits. A view that sees the diagram keeps its place.
void clGPlan::onResize(gui::Size clTaille)
{
    const gui::Rect rZoome = rGetEtendueZoomee();
    const int xGauche = rZoome.left;
    const int xDroite = rZoome.right;
    // For a diagram from 0 to 1000 and a width of 400 the limits are 0 and 600, so 700 comes back
    // to 600. For one from 0 to 300 and a width of 500 they are -200 and 0, and 50 becomes -100,
    // centred. Only the horizontal position is corrected.
    const int xMin = std::min(xGauche, xDroite - clTaille.width);
    const int xMax = std::max(xGauche, xDroite - clTaille.width);
    if (!m_ptCadrage && (m_ptDefilement.x < xMin || m_ptDefilement.x > xMax))
        m_ptDefilement.x = xDroite - xGauche <= clTaille.width ? (xGauche + xDroite - clTaille.width) / 2
                                                               : std::clamp(m_ptDefilement.x, xMin, xMax);
    AjusteDefilement();
}

void clGPlan::onScroll(gui::Point ptPosition)
{
    // Positions reported while the ranges are being set are intermediate, and would clear the
    // framing.
    if (m_bAjustementEnCours)
        return;
    m_ptCadrage.reset();
    m_ptDefilement = ptPosition;
    if (g_piNavigateur)
        g_piNavigateur->OnChangeVue(*this, false);
}

void clGPlan::InvalideContenu()
{
    invalidate();
    if (g_piNavigateur && pclDoc())
        g_piNavigateur->OnChangeVue(*this, true);
}

// Needs an attached document. The owner hears of the change first, then every view of the document
// recomputes its range.
void clGPlan::TermineModification()
{
    pclDoc()->OnPlanModifie();
    pclDoc()->SignaleEtendue();
}

// The reverse of PointToClient, up to rounding: add the scroll, then undo the zoom.
gui::Point clGPlan::PointToAbsolute(gui::Point ptClient) const
{
    const gui::Point pt = ptClient + m_ptDefilement;
    return {gui::mulDiv(pt.x, 100, m_nZoom), gui::mulDiv(pt.y, 100, m_nZoom)};
}

gui::Point clGPlan::PointToClient(gui::Point ptAbsolu) const
{
    return ptZoome(ptAbsolu, m_nZoom) - m_ptDefilement;
}

gui::Rect clGPlan::RectToAbsolute(const gui::Rect& rClient) const
{
    return gui::Rect::between(PointToAbsolute(rClient.topLeft()), PointToAbsolute(rClient.bottomRight()));
}

gui::Rect clGPlan::clGetGlobalRect() const
{
    return pclDoc() ? pclDoc()->clGetGlobalRect() : gui::Rect{};
}

void clGPlan::SetAnimation(bool bAnimation)
{
    m_bAnimation = bAnimation;
    RegleMinuterieFlux();
    invalidate();
}

void clGPlan::onVisibilityChanged(bool bVisible)
{
    // A document left behind while hidden is made before the first paint, which would scroll it.
    if (bVisible)
        pclDoc();
    RegleMinuterieFlux();
}

void clGPlan::RegleMinuterieFlux()
{
    // A hidden view does not tick, and resumes from the phase it had reached.
    if (!m_bAnimation || !isVisible())
        return m_clMinuterieFlux.stop();
    m_clMinuterieFlux.start(clPeriodeFlux,
                            [this]
                            {
                                constexpr int nCycle = 600;  // a whole number of dots
                                m_nPhaseFlux = (m_nPhaseFlux + 1) % nCycle;
                                invalidate();
                            });
}

void clGPlan::vOnDrawCommun(gui::Painter& clPeintre) const
{
    if (pclDoc())
        pclDoc()->Dessine(clPeintre, clGetGlobalRect());
}

gui::VectorPicture clGPlan::clGetImageVectorielle() const
{
    const gui::Rect rImage = clGetGlobalRect().inflated(nMargePlan, nMargePlan);
    return gui::VectorPicture::record(rImage.size(),
                                      [&](gui::Painter& clPeintre)
                                      {
                                          // Brings the margin's corner to the origin: a diagram
                                          // starting at (100, 50) is drawn from (20, 20).
                                          clPeintre.translate(-rImage.topLeft());
                                          vOnDrawCommun(clPeintre);
                                      });
}

void clGPlan::onPaint(gui::Painter& clPeintre, const gui::Rect& rSale)
{
    clPeintre.fillRect(rSale, m_crFond);
    if (!pclDoc())
        return;

    const gui::Painter::Saved clEtat(clPeintre);
    // The scroll is in zoomed pixels, so the translation precedes the scale; swapped, it would be
    // multiplied by the zoom. From here on, everything is drawn in plan units.
    clPeintre.translate(-m_ptDefilement);
    clPeintre.scale(m_nZoom / 100.0);
    const gui::Rect rZone = RectToAbsolute(rSale);
    if (m_bGrille)
        DessineGrille(clPeintre, rZone);
    if (m_bFrontiereVisible)
        clPeintre.drawRect(m_bFrontiereAuto ? clGetGlobalRect().inflated(nMargePlan / 2, nMargePlan / 2) : m_rFrontiere,
                           {gui::systemColor(gui::SystemColor::Shadow), 1, gui::LineStyle::Dash});

    pclDoc()->Dessine(clPeintre, rZone, m_bAnimation ? std::optional(m_nPhaseFlux) : std::nullopt);
    DessineSelection(clPeintre);
}

void clGPlan::DessineGrille(gui::Painter& clPeintre, const gui::Rect& rZone) const
{
    // Keeps the dots apart when zoomed out: at 40 %, 60 units make 24 pixels where 20 would make
    // 8.
    const int nPas = m_nZoom < 50 ? 3 * nPasGrilleDessinee : nPasGrilleDessinee;
    std::vector<gui::Point> tabPoints;
    // Starting from a multiple of the step ties the dots to the plan, so partial repaints line up.
    for (int y = rZone.top / nPas * nPas; y <= rZone.bottom; y += nPas)
        for (int x = rZone.left / nPas * nPas; x <= rZone.right; x += nPas)
            tabPoints.push_back({x, y});
    clPeintre.drawPoints(tabPoints, {crMelange(m_crFond, gui::Color::fromRgb(0x7A8CA0), 55), 2});
}

gui::Rect clGPlan::clGetRectPoignee(const clGObject& clObjet)
{
    // A square of 10 plan units centred on the corner, so it grows and shrinks with the zoom.
    return gui::Rect::at(clObjet.GetRect().bottomRight(), {}).inflated(5, 5);
}

void clGPlan::DessineSelection(gui::Painter& clPeintre) const
{
    for (const clGObject* pclObjet : m_tabSelection)
    {
        // The radius grows by the same 3 as the rectangle, which keeps the outline parallel to the
        // object's edge.
        clPeintre.drawRoundedRect(pclObjet->clGetRectInterieur().inflated(3, 3), pclObjet->nGetRayon() + 3,
                                  {crAccent, 2});
        if (pclObjet->clGetTailleMin())
            clPeintre.drawEllipse(clGetRectPoignee(*pclObjet), {crAccent, 2}, gui::white);
    }
    // Both corners are absolute points, and a mere click draws no rectangle.
    if (m_stGeste.eNature == eGeste::Lasso && m_stGeste.bCommence)
        clPeintre.drawRect(gui::Rect::between(m_stGeste.ptDepart, m_ptSouris), {crAccent}, crAccent.withAlpha(28));
}
