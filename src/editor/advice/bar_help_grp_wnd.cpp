/*
 * Shows the advice of one group as a scrolling list beside the strip. Ouvre copies the group,
 * places the window and resets the scrolling; painting and the mouse handlers then share
 * rcGetLigne and nGetLigne, which convert between rows and client positions. Hovering, clicks and
 * menus are passed to the strip, m_clBarre, which acts on them. A row of -1 stands for none
 * throughout.
 */
#include "editor/advice/bar_help_wnd.h"

namespace
{

constexpr int nLARGEUR = 200;
constexpr int nHAUTEUR_LIGNE = 37;
constexpr int nLIGNES_VISIBLES = 5;
constexpr int nDEBORD = 15;  // from the middle of the strip's cell to the near edge of the list
constexpr int nPIXELS_PAR_CRAN = 10;
constexpr int nCOTE_IMAGE = 22;
constexpr int nMARGE = 3;

}  // namespace

void CBarHelpGrpWnd::Ouvre(const CHelpGroupe& clGroupe, const gui::Rect& rcCellule)
{
    m_clGroupe = clGroupe;
    m_nLigneSurvolee = -1;

    const int nLignes = static_cast<int>(clGroupe.tabItems.size());
    // Three items give 111 pixels; eight are held to five rows, 185 pixels, and the rest is
    // reached by scrolling.
    const int nHauteur = nHAUTEUR_LIGNE * std::min(nLignes, nLIGNES_VISIBLES);
    const gui::Point ptAncre = m_clBarre.toScreen({0, rcCellule.center().y});
    // For a strip at the bottom the list grows upwards. With the anchor at 500 and a height of
    // 185, its top is at 330 and its bottom at 515, 15 below the anchor. At the top of the view it
    // starts 15 above the anchor and grows downwards.
    const int nHaut = m_clBarre.bEstEnBas() ? ptAncre.y + nDEBORD - nHauteur : ptAncre.y - nDEBORD;

    if (!isVisible())
        create(m_clBarre.handle(), gui::WindowKind::Popup);
    setGeometry(gui::Rect::at({ptAncre.x - nLARGEUR, nHaut}, {nLARGEUR, nHauteur}));
    // The maximum is the part that does not fit: 296 - 185 = 111 for eight items, and 0 up to
    // five.
    setScrollRange(gui::Orientation::Vertical,
                   {.maximum = nHAUTEUR_LIGNE * nLignes - nHauteur, .page = nHauteur, .line = nPIXELS_PAR_CRAN});
    setScrollPosition({});
    show();
    invalidate();
}

void CBarHelpGrpWnd::Ferme()
{
    hide();
    m_clGroupe = {};
    m_nLigneSurvolee = -1;
}

gui::Rect CBarHelpGrpWnd::rcGetLigne(int nLigne) const
{
    return gui::Rect::at({0, nLigne * nHAUTEUR_LIGNE - scrollPosition().y}, {clientSize().width, nHAUTEUR_LIGNE});
}

int CBarHelpGrpWnd::nGetLigne(gui::Point ptPosition) const
{
    // The scroll offset is added back before dividing: at y = 100, scrolled by 111, the row is 211
    // / 37 = 5. Positions outside the window, or below the last row, give -1.
    const int nLigne = (ptPosition.y + scrollPosition().y) / nHAUTEUR_LIGNE;
    return clientRect().contains(ptPosition) && nLigne < std::ssize(m_clGroupe.tabItems) ? nLigne : -1;
}

void CBarHelpGrpWnd::onPaint(gui::Painter& clPeintre, const gui::Rect&)
{
    const stPaletteConseils stPalette = m_clBarre.stGetPalette();
    clPeintre.fillRect(clientRect(), gui::systemColor(gui::SystemColor::Base));
    for (int nLigne = 0; const CHelpItem& clItem : m_clGroupe.tabItems)
    {
        const gui::Rect rcLigne = rcGetLigne(nLigne);
        // The increment takes place in this test, after the row's rectangle was computed, so the
        // rest of the loop must use rcLigne and not nLigne.
        if (nLigne++ == m_nLigneSurvolee)
            clPeintre.drawRect(rcLigne.inflated(-1, -1), {stPalette.crAccent, 2}, stPalette.crAccent.withAlpha(70));
        clPeintre.fillRect({rcLigne.left, rcLigne.bottom - 1, rcLigne.right, rcLigne.bottom},
                           stPalette.crBase.withAlpha(60));

        const gui::Rect rcImage =
            gui::Rect::at({nMARGE, rcLigne.center().y - nCOTE_IMAGE / 2}, {nCOTE_IMAGE, nCOTE_IMAGE});
        clPeintre.drawPicture(rcImage, m_clGroupe.stGenre.sImage);
        clPeintre.drawText({rcImage.right + nMARGE, rcLigne.top, rcLigne.right - nMARGE, rcLigne.bottom},
                           m_clBarre.clGetManager().stGetTextes(clItem).sDetail, {},
                           gui::systemColor(gui::SystemColor::Text),
                           {.vertical = gui::Align::Center, .overflow = gui::Overflow::Wrap});
    }
    // Drawn last, so that the rows do not cover the border.
    clPeintre.drawRect(clientRect(), {stPalette.crOmbre});
}

// Takes -1 or a valid row. The strip is told only when the row changes, and is given null for
// none. Otherwise it receives a pointer into m_clGroupe, which lasts only until the next Ouvre or
// Ferme.
void CBarHelpGrpWnd::SetLigneSurvolee(int nLigne)
{
    if (std::exchange(m_nLigneSurvolee, nLigne) == nLigne)
        return;
    invalidate();
    m_clBarre.Survole(nLigne < 0 ? nullptr : &m_clGroupe.tabItems[nLigne], toScreen({0, rcGetLigne(nLigne).bottom}));
}

void CBarHelpGrpWnd::onScroll(gui::Point)
{
    // Scrolling moves the rows under a pointer that stays still, so the hovered row is dropped
    // until the mouse moves again.
    SetLigneSurvolee(-1);
}

void CBarHelpGrpWnd::onMouseMove(const gui::MouseEvent& stSouris)
{
    SetLigneSurvolee(nGetLigne(stSouris.position));
}

void CBarHelpGrpWnd::onMouseLeave()
{
    SetLigneSurvolee(-1);
}

void CBarHelpGrpWnd::onMouseUp(const gui::MouseEvent& stSouris)
{
    if (const int nLigne = nGetLigne(stSouris.position); nLigne >= 0 && stSouris.button == gui::MouseButton::Left)
        m_clBarre.Active(m_clGroupe.tabItems[nLigne]);
}

void CBarHelpGrpWnd::onContextMenu(gui::Point ptPosition)
{
    if (const int nLigne = nGetLigne(ptPosition); nLigne >= 0)
        m_clBarre.OuvreMenu(m_clGroupe.tabItems[nLigne], false, toScreen(ptPosition));
}

bool CBarHelpGrpWnd::onWheel(const gui::WheelEvent& stMolette)
{
    // One full notch moves the list by 10 pixels, and a positive delta moves it back towards the
    // first row.
    setScrollPosition({0, scrollPosition().y - gui::mulDiv(stMolette.delta, nPIXELS_PAR_CRAN, gui::wheelNotch)});
    return true;
}
