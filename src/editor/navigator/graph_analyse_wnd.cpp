/*
 * Shows one source at a time, a diagram's view or a ready-made graph, and turns mouse gestures
 * into scrolling, zooming or moving the real view. m_tabSources owns the sources while m_pclSource
 * merely points at the current one, so it must be cleared before that source is destroyed.
 * SelectionneSource makes a source current and restores its scroll position. Painting goes through
 * an image that is drawn again when its size, offset or zoom changes, or after Redessine has
 * discarded its framing. Zooms are percentages, and a source without one of its own is fitted to
 * the pane.
 */
#include "editor/navigator/graph_analyse_wnd.h"

#include "dialogs/analysis/graphe_analyse.h"

#include "editor/diagram/vue_requete.h"
#include "lib/parametres.h"
#include "lib/ressources.h"
#include "platform/docview/application.h"
#include "platform/docview/frame.h"
#include "textes/navigateur.h"
#include "textes/plan.h"

#include "commandes/contexte.h"
#include <cstdlib>

namespace
{

constexpr TextView sParametreSynchronisation = u"NAVSYNCHRONISER";
constexpr int nMargeAjustement = 20;
constexpr int nZoomMax = 500;
constexpr int nToleranceClic = 3;
constexpr gui::Milliseconds clDelaiRafraichissement{50};

constexpr gui::Color crTeinte{255, 128, 0, 77};
constexpr gui::Color crCadre{0, 0, 180};

constexpr std::size_t nPopupNavigateur = 2;
constexpr int nCommandeSynchroniser = eCommandeContexte::SynchroniserNavigateur;
constexpr int nCommandeCopier = eCommandeContexte::CopierImageNavigateur;
constexpr int nCommandeEnregistrer = eCommandeContexte::EnregistrerImageNavigateur;
constexpr int nCommandePremiereSource = 34200;  // above the others, however many the sources

// Steps grow with the zoom so that a wheel notch stays noticeable without leaping at small scales:
// from 5 the step is 1, from 15 it is 2, from 25 it is 5, and from 26 on it is 10.
int nPasZoom(int nZoom)
{
    if (nZoom <= 5)
        return 1;
    if (nZoom <= 15)
        return 2;
    return nZoom <= 25 ? 5 : 10;
}

gui::Point ptEchelle(gui::Point pt, int nNumerateur, int nDenominateur)
{
    return {gui::mulDiv(pt.x, nNumerateur, nDenominateur), gui::mulDiv(pt.y, nNumerateur, nDenominateur)};
}

}  // namespace

// The first run writes the choice down, so that the user finds it among the settings.
CGraphAnalyseWnd::CGraphAnalyseWnd()
{
    constexpr int nAbsent = -1;
    const int nLu = nLitParametreModule(sParametreSynchronisation, nAbsent);
    if (nLu == nAbsent)
        EcritParametreModule(sParametreSynchronisation, 1);
    // On the first run the value read is -1, which counts as on and agrees with the 1 just
    // written.
    m_bSynchronise = nLu != 0;
}

// Sources

std::optional<std::size_t> CGraphAnalyseWnd::nChercheVue(const docview::View* pclVue) const
{
    // A null view finds nothing. Without that test it would match the first source that has no
    // view.
    for (std::size_t i = 0; pclVue && i < m_tabSources.size(); ++i)
        if (m_tabSources[i]->pclGetVue() == pclVue)
            return i;
    return std::nullopt;
}

std::optional<std::size_t> CGraphAnalyseWnd::nChercheSource(const CSourceNav* pclSource) const
{
    for (std::size_t i = 0; pclSource && i < m_tabSources.size(); ++i)
        if (m_tabSources[i].get() == pclSource)
            return i;
    return std::nullopt;
}

bool CGraphAnalyseWnd::bAjouteSource(std::unique_ptr<CSourceNav> pclSource)
{
    // A view is listed once; the refused source is destroyed with the parameter. A source without
    // a view is not considered a duplicate.
    if (nChercheVue(pclSource->pclGetVue()))
        return false;
    m_tabSources.push_back(std::move(pclSource));
    return true;
}

void CGraphAnalyseWnd::InsereSource(std::size_t nPosition, std::unique_ptr<CSourceNav> pclSource)
{
    // A position past the end appends. The current source is held by pointer and not by index, so
    // the shift does not change which one is shown.
    nPosition = std::min(nPosition, m_tabSources.size());
    m_tabSources.insert(m_tabSources.begin() + static_cast<std::ptrdiff_t>(nPosition), std::move(pclSource));
    if (!m_pclSource)
        SelectionneSource(nPosition, false);
}

void CGraphAnalyseWnd::RemplaceSource(std::size_t nPosition, std::unique_ptr<CSourceNav> pclSource)
{
    // The position must exist. The pointer is cleared before the assignment destroys the old
    // source, because SelectionneSource would otherwise store a scroll position in it. The zoom
    // and scroll position of the old source are not carried over.
    const bool bCourante = m_tabSources[nPosition].get() == m_pclSource;
    if (bCourante)
        m_pclSource = nullptr;
    m_tabSources[nPosition] = std::move(pclSource);
    if (bCourante)
        SelectionneSource(nPosition, false);
}

// A place past the end stands for the current source, or for the first when none is current any more.
void CGraphAnalyseWnd::SelectionneSource(std::size_t nIndice, bool bActive)
{
    if (nIndice >= m_tabSources.size())
        nIndice = nChercheSource(m_pclSource).value_or(0);
    CSourceNav* pclChoisie = nIndice < m_tabSources.size() ? m_tabSources[nIndice].get() : nullptr;
    // Must come before m_pclSource changes: the scroll bars still belong to the source being left,
    // which gets its position back when it is chosen again.
    if (m_pclSource)
        m_pclSource->m_ptDefilement = GetScrollPos();
    m_pclSource = pclChoisie;
    // A drag under way was measured on the previous source, so it ends here.
    m_eMode = eMode::Aucun;
    Redessine();
    if (!pclChoisie)
        return;

    // Set after Redessine, which has fitted the scroll bars to the size of the new image.
    SetScrollPos(pclChoisie->m_ptDefilement);
    AfficheTitre();
    // Only a choice made in the menu asks for activation. Calls that answer a change of views pass
    // false, so the pane does not activate a view in return.
    if (bActive && m_bSynchronise)
        pclChoisie->Active();
}

void CGraphAnalyseWnd::SelectionneVueActiveOu(std::size_t nIndice)
{
    // Without synchronisation no view is sought, and the given index decides.
    const docview::View* pclActive = m_bSynchronise ? docview::Application::instance().activeView() : nullptr;
    SelectionneSource(nChercheVue(pclActive).value_or(nIndice), false);
}

void CGraphAnalyseWnd::Vide()
{
    // Cleared before the sources are destroyed; the selection that follows finds an empty list,
    // redraws the pane and leaves no current source.
    m_pclSource = nullptr;
    m_tabSources.clear();
    SelectionneSource(0, false);
}

const CSourceNavMGRView* CGraphAnalyseWnd::pclGetVueActive() const
{
    // The cast relies on bEstActive being true only for sources of type CSourceNavMGRView.
    return m_pclSource && m_pclSource->bEstActive() ? static_cast<const CSourceNavMGRView*>(m_pclSource) : nullptr;
}

// The views

void CGraphAnalyseWnd::OnNouvelleVue(clGPlan& clVue)
{
    // A view that has no document yet is ignored. Otherwise it is listed even without
    // synchronisation, and just the switch to it depends on that setting or on there being nothing
    // to show.
    if (clVue.document() && bAjouteSource(std::make_unique<CSourceNavMGRView>(clVue)) &&
        (m_bSynchronise || !m_pclSource))
        SelectionneSource(m_tabSources.size() - 1, false);
}

void CGraphAnalyseWnd::OnSuppressionVue(clGPlan& clVue)
{
    const std::optional<std::size_t> nIndice = nChercheVue(&clVue);
    if (!nIndice)
        return;
    const bool bCourante = m_tabSources[*nIndice].get() == m_pclSource;
    if (bCourante)
        m_pclSource = nullptr;
    m_tabSources.erase(m_tabSources.begin() + static_cast<std::ptrdiff_t>(*nIndice));
    // After the erasure the same index designates the next source. If the last one was removed,
    // the index is past the end and the first source is taken.
    if (bCourante)
        SelectionneVueActiveOu(*nIndice);
}

void CGraphAnalyseWnd::OnActivationVue(clGPlan& clVue, bool bActive)
{
    const std::optional<std::size_t> nIndice = nChercheVue(&clVue);
    // The pane follows the active view only if it already shows a view: an analysis graph chosen
    // by the user stays in place.
    if (bActive && m_bSynchronise && nIndice && m_pclSource && m_pclSource->pclGetVue() &&
        m_pclSource->pclGetVue() != &clVue)
        SelectionneSource(*nIndice, false);
    invalidate();
}

// Changes of content are drawn together, one refresh delay after the first of them: a box that keeps changing
// still shows its latest state.
void CGraphAnalyseWnd::OnChangeVue(clGPlan& clVue, bool bContenu)
{
    if (!m_pclSource || m_pclSource->pclGetVue() != &clVue)
        return;
    // When only the visible part has moved, the buffered image is still right and just the frame
    // over it has to be painted again.
    if (!bContenu)
        return invalidate();
    if (!m_clRafraichissement.isRunning())
        m_clRafraichissement.startOnce(clDelaiRafraichissement, [this] { Redessine(); });
}

// A run of edits costs one drawing, once it is over.
void CGraphAnalyseWnd::OnReinitVue(clGPlan& clVue)
{
    if (!m_pclSource || m_pclSource->pclGetVue() != &clVue)
        return;
    // The content may have another size, so the zoom chosen for the old one is dropped and the
    // image is fitted again. The timer is started without asking whether it runs, unlike in
    // OnChangeVue, so each call puts the drawing off.
    m_pclSource->m_nZoom.reset();
    m_clRafraichissement.startOnce(clDelaiRafraichissement, [this] { Redessine(); });
}

// Geometry

int CGraphAnalyseWnd::nGetZoomAjuste() const
{
    const gui::Size clImage = m_pclSource ? m_pclSource->CalculeTaille() : gui::Size{};
    // The tighter axis decides. A 1000 by 500 image in a 420 by 320 pane gives 40 for the width
    // and 60 for the height, so 40. The lower bound of 1 on the image size avoids a division by
    // zero, and the final clamp covers panes narrower than the margin.
    const int nZoom = std::min(gui::mulDiv(clientSize().width - nMargeAjustement, 100, std::max(clImage.width, 1)),
                               gui::mulDiv(clientSize().height - nMargeAjustement, 100, std::max(clImage.height, 1)));
    return std::clamp(nZoom, 1, nZoomMax);
}

int CGraphAnalyseWnd::nGetZoom() const
{
    // The fitted zoom is a floor: a source is not shown smaller than that, and one without a zoom
    // of its own counts as 0 here.
    return std::max(m_pclSource ? m_pclSource->m_nZoom.value_or(0) : 0, nGetZoomAjuste());
}

gui::Size CGraphAnalyseWnd::clGetTailleZoomee() const
{
    if (!m_pclSource)
        return {};
    const gui::Point ptCoin = ptEchelle(gui::Rect::of(m_pclSource->CalculeTaille()).bottomRight(), nGetZoom(), 100);
    return {ptCoin.x, ptCoin.y};
}

// The corner of the window in the zoomed image; negative on an axis where the image is centred.
gui::Point CGraphAnalyseWnd::ptGetDecalage() const
{
    const gui::Size clImage = clGetTailleZoomee();
    const gui::Size clZone = clGetRectZone().size();
    // An image 200 wide in an area 300 wide gives 100 - 150 = -50, which places it 50 pixels from
    // the left edge. Each axis is decided separately, so an image can scroll one way and be
    // centred the other.
    return {clZone.width < clImage.width ? GetScrollPos().x : clImage.width / 2 - clZone.width / 2,
            clZone.height < clImage.height ? GetScrollPos().y : clImage.height / 2 - clZone.height / 2};
}

gui::Point CGraphAnalyseWnd::ptDezoome(gui::Point pt) const
{
    return ptEchelle(pt, 100, nGetZoom());
}

// An empty diagram has no part to mark: the whole pane would be tinted.
gui::Rect CGraphAnalyseWnd::clGetZoneVisible() const
{
    if (!pclGetVueActive() || pclGetVueActive()->CalculeTaille().isEmpty())
        return {};
    // From diagram to pane, points are scaled first and then shifted. With a zoom of 25 and an
    // offset of -50, a left edge at 400 becomes 100 and is drawn at 150.
    const gui::Rect r = pclGetVueActive()->GetRectVisible();
    return gui::Rect::between(ptEchelle(r.topLeft(), nGetZoom(), 100), ptEchelle(r.bottomRight(), nGetZoom(), 100))
        .translated(-ptGetDecalage());
}

// Needs a current source. A value at or below the fitted zoom is stored as none, so that the image
// keeps following the pane's size; with a fitted zoom of 40, asking for 30 stores nothing and
// asking for 600 stores 500.
void CGraphAnalyseWnd::SetZoom(int nZoom)
{
    m_pclSource->m_nZoom = nZoom <= nGetZoomAjuste() ? std::nullopt : std::optional(std::min(nZoom, nZoomMax));
    RecalculeBarres(clGetTailleZoomee());
}

// A zoom that the new size reaches, or passes, follows the size from then on.
void CGraphAnalyseWnd::onResize(gui::Size /*clTaille*/)
{
    if (m_pclSource && m_pclSource->m_nZoom && *m_pclSource->m_nZoom <= nGetZoomAjuste())
        m_pclSource->m_nZoom.reset();
    RecalculeBarres(clGetTailleZoomee());
}

// Painting

void CGraphAnalyseWnd::Redessine()
{
    // The drawing is about to be redone, so a pending refresh would only repeat it. Resetting the
    // framing forces the next paint to fill the buffer again, even if size, offset and zoom are
    // unchanged.
    m_clRafraichissement.stop();
    m_stCadrageTampon.reset();
    RecalculeBarres(clGetTailleZoomee());
}

// Needs a current source, which both callers have checked.
void CGraphAnalyseWnd::AfficheTitre()
{
    if (isVisible())
        m_clLibelle.AfficheTexte(m_pclSource->CalculeTitre());
}

void CGraphAnalyseWnd::OnDessineZone(gui::Painter& clPeintre)
{
    const gui::Rect rZone = clGetRectZone();
    if (!m_pclSource)
    {
        clPeintre.fillRect(rZone, gui::systemColor(gui::SystemColor::Base));
        return clPeintre.drawText(rZone, sChargeChaine(eTexte::AucunGraphe), {},
                                  gui::systemColor(gui::SystemColor::GreyText),
                                  {gui::Align::Center, gui::Align::Center, gui::Overflow::ElideEnd});
    }

    const stCadrage stVoulu{rZone.size(), ptGetDecalage(), nGetZoom()};
    // Painting again with the same framing reuses the image, so the diagram is not drawn each time
    // the pane is uncovered or its frame moves.
    if (!rZone.isEmpty() && m_stCadrageTampon != stVoulu)
    {
        m_stCadrageTampon = stVoulu;
        m_clTampon = gui::Image(rZone.size(), m_pclSource->crGetFond(), pixelRatio());
        m_clTampon.paint(
            [&](gui::Painter& clTampon)
            {
                // The shift precedes the scale because the offset is in zoomed pixels; after the
                // scale it would itself be multiplied by the zoom.
                clTampon.translate(-stVoulu.ptDecalage);
                clTampon.scale(stVoulu.nZoom / 100.0);
                m_pclSource->Dessine(clTampon);
            });
    }
    clPeintre.drawImage({}, m_clTampon);
    if (const IGrapheAnalyse* pclIncomplet = m_pclSource->pclGetGrapheIncomplet())
        DessineRemarque(clPeintre, rZone, *pclIncomplet);

    // Drawn over the buffer and not into it, so that the mark can move without a new drawing of
    // the diagram.
    if (const gui::Rect rVisible = clGetZoneVisible(); !rVisible.isEmpty())
        clPeintre.drawRect(rVisible, {crCadre, 2}, crTeinte);
}

// The mouse

void CGraphAnalyseWnd::OnLButtonDown(gui::Point pt)
{
    setFocus();
    m_ptAppui = pt;
    // Pressing inside the marked area drags the real view; elsewhere it starts a pan that becomes
    // a click if the mouse hardly moves. An empty area contains no point, so the first mode
    // implies an active view and the next line can use it.
    m_eMode = clGetZoneVisible().contains(pt) ? eMode::ZoneVisible : eMode::PanoramiqueOuClic;
    m_ptOrigineGeste = m_eMode == eMode::ZoneVisible ? pclGetVueActive()->GetRectVisible().topLeft() : GetScrollPos();
}

void CGraphAnalyseWnd::OnMouseMove(gui::Point pt)
{
    // The two modes go opposite ways: panning pulls the image along with the mouse, whereas
    // dragging the mark moves the view itself. At a zoom of 25, a move of 10 pixels shifts the
    // view by 40.
    if (m_eMode == eMode::PanoramiqueOuClic)
        SetScrollPos(m_ptOrigineGeste - (pt - m_ptAppui));
    else if (m_eMode == eMode::ZoneVisible && pclGetVueActive())
        pclGetVueActive()->PositionneVue(m_ptOrigineGeste + ptDezoome(pt - m_ptAppui));
}

void CGraphAnalyseWnd::OnLButtonUp(gui::Point pt)
{
    const gui::Point ptEcart = pt - m_ptAppui;
    // The mode is cleared whatever the outcome. A movement of 2 pixels on both axes is still a
    // click; 3 on either is a pan.
    const bool bClic = std::exchange(m_eMode, eMode::Aucun) == eMode::PanoramiqueOuClic &&
                       std::abs(ptEcart.x) < nToleranceClic && std::abs(ptEcart.y) < nToleranceClic;
    // The point clicked is converted to diagram coordinates, and half the visible size is taken
    // off so that it ends up in the middle of the view.
    if (const CSourceNavMGRView* pclVue = pclGetVueActive(); pclVue && bClic)
        pclVue->PositionneVue(ptDezoome(pt + ptGetDecalage()) -
                              gui::Rect::of(pclVue->GetRectVisible().size()).center());
}

void CGraphAnalyseWnd::onDoubleClick(const gui::MouseEvent& stSouris)
{
    if (!m_pclSource || !clGetRectZone().contains(stSouris.position))
        return onMouseDown(stSouris);
    // The fitted value is stored as no zoom at all, so this also makes the image follow the pane
    // again.
    SetZoom(nGetZoomAjuste());
    AfficheTitre();
}

bool CGraphAnalyseWnd::onWheel(const gui::WheelEvent& stMolette)
{
    if (!stMolette.modifiers.control || !m_pclSource)
        return CGraphWndBase::onWheel(stMolette);

    const int nAncien = nGetZoom();
    // Taken before the zoom changes, because the offset depends on it. With the pointer at 100, an
    // offset of 60 and a zoom going from 40 to 50, the point at 160 moves to 200, and scrolling to
    // 100 keeps it under the pointer.
    const gui::Point ptSousLaSouris = stMolette.position + ptGetDecalage();
    SetZoom(nAncien + gui::mulDiv(nPasZoom(nAncien), stMolette.delta, gui::wheelNotch));
    if (nGetZoom() != nAncien)
    {
        SetScrollPos(ptEchelle(ptSousLaSouris, nGetZoom(), nAncien) - stMolette.position);
        // The label is relative to the fitted zoom: 50 when 40 fits reads as 125.
        m_clLibelle.AfficheTexte(
            clFormateMessageRes(eTexte::ZoomPourcent, gui::mulDiv(nGetZoom(), 100, nGetZoomAjuste())));
    }
    return true;
}

// The menu

gui::Menu CGraphAnalyseWnd::clConstruitMenu() const
{
    gui::Menu clMenu = gui::loadMenu(eMenuRequete::Divers).items.at(nPopupNavigateur);
    clMenu.find(nCommandeSynchroniser)->checked = m_bSynchronise;
    clMenu.find(nCommandeCopier)->enabled = m_pclSource != nullptr;
    clMenu.find(nCommandeEnregistrer)->enabled = m_pclSource != nullptr;

    clMenu.items.push_back(gui::Menu::separator());
    // Commands are numbered in the order of m_tabSources, and onContextMenu subtracts the first
    // number to find the index: 34202 is the source at index 2. Leaving a source out of this loop
    // would shift the ones after it.
    int nCommande = nCommandePremiereSource;
    // The current source shows the check mark in place of its icon.
    for (const std::unique_ptr<CSourceNav>& pclSource : m_tabSources)
    {
        const bool bCourante = pclSource.get() == m_pclSource;
        clMenu.items.push_back({.command = nCommande++,
                                .text = pclSource->CalculeTitre(),
                                .picture = bCourante ? Text() : Text(pclSource->sGetIcone()),
                                .checked = bCourante,
                                .isDefault = pclSource->bEstActive()});
    }
    return clMenu;
}

void CGraphAnalyseWnd::onContextMenu(gui::Point pt)
{
    // A menu closed without a choice yields 0, below the numbers of the sources. An index that is
    // no longer in the list is handled by SelectionneSource.
    const int nCommande = gui::trackPopupMenu(clConstruitMenu(), toScreen(pt), handle()).value_or(0);
    if (nCommande >= nCommandePremiereSource)
        SelectionneSource(nCommande - nCommandePremiereSource, true);
    else if (nCommande == nCommandeSynchroniser)
        BasculeSynchronisation();
    else if (nCommande == nCommandeCopier && m_pclSource)
        m_pclSource->CopieImage();
    else if (nCommande == nCommandeEnregistrer && m_pclSource)
        m_pclSource->EnregistreImage();
}

void CGraphAnalyseWnd::BasculeSynchronisation()
{
    m_bSynchronise = !m_bSynchronise;
    EcritParametreModule(sParametreSynchronisation, m_bSynchronise ? 1 : 0);
    // Turning synchronisation on brings the editor to the source shown here; turning it off leaves
    // both as they are.
    if (m_bSynchronise && m_pclSource)
        m_pclSource->Active();
}
