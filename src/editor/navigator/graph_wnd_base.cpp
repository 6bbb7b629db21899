/*
 * Draws two thin scroll bars inside a window, turns mouse input on them into scrolling, and leaves
 * the rest of the surface to the derived class. RecalculeBarres sets how far the bars can go;
 * stMesure works out the pixel layout from that on demand, so drawing and hit testing agree
 * without a stored layout. A left press is classified by stCibleSous and kept in m_stPressee until
 * release, which decides where later moves go: to the thumb, to the repeat timer's check, or to
 * the derived class. Positions change through Positionne alone, which clamps and repaints.
 */
#include "editor/navigator/graph_wnd_base.h"

#include "lib/hote.h"

#include <utility>

namespace
{

using gui::Orientation;
using namespace std::chrono_literals;

constexpr int nLongueurFlecheMax = 20;
constexpr int nLongueurCurseurMin = 10;
constexpr int nEcartToleree = 20;  // the mouse may stray this far from the bar whose thumb it drags

int nLeLong(gui::Point pt, Orientation eSens)
{
    return eSens == Orientation::Horizontal ? pt.x : pt.y;
}

}  // namespace

// The vertical bar costs width and the horizontal one height. The result follows the current
// limits, so it changes while RecalculeBarres is still settling them.
gui::Rect CGraphWndBase::clGetRectZone() const
{
    const gui::Size clClient = clientSize();
    return {0, 0, std::max(0, clClient.width - (stGetBarre(Orientation::Vertical).nLimite > 0 ? nEpaisseurBarre : 0)),
            std::max(0, clClient.height - (stGetBarre(Orientation::Horizontal).nLimite > 0 ? nEpaisseurBarre : 0))};
}

void CGraphWndBase::RecalculeBarres(gui::Size clContenu)
{
    // Bars left from the previous size must not shrink the zone that the first pass measures.
    for (stBarre& stChaque : m_tabBarres)
        stChaque.nLimite = 0;
    // One bar may take the room that made the other needless, which then takes room from the first.
    for (int nPasse = 0; nPasse < 3; ++nPasse)
    {
        // In a client of 100 by 100, content of 95 by 105 first needs only the vertical bar. That
        // narrows the zone to 90, so the second pass adds the horizontal bar, and the third raises
        // the vertical limit from 5 to 15.
        const gui::Rect rZone = clGetRectZone();
        m_tabBarres[0].nLimite = std::max(0, clContenu.width - rZone.width());
        m_tabBarres[1].nLimite = std::max(0, clContenu.height - rZone.height());
    }
    // The old position may lie beyond the new limits, so it is clamped again.
    SetScrollPos(GetScrollPos());
}

void CGraphWndBase::SetScrollPos(gui::Point pt)
{
    for (stBarre& stChaque : m_tabBarres)
        Positionne(stChaque, nLeLong(pt, stChaque.eSens));
}

void CGraphWndBase::Positionne(stBarre& stLaquelle, int nPosition)
{
    stLaquelle.nPosition = std::clamp(nPosition, 0, stLaquelle.nLimite);
    invalidate();
}

// For a zone 240 long and a limit of 240, the arrows take 20 each, the track 200 and the thumb
// 100, which leaves it 100 pixels to travel. nUnites is then 240, and position 120 puts the start
// of the thumb at 20 + 50 = 70.
CGraphWndBase::stMesures CGraphWndBase::stMesure(const stBarre& stLaquelle) const
{
    const int nLongueur = nLeLong(clGetRectZone().bottomRight(), stLaquelle.eSens);
    const int nFleche = std::min(nLongueur / 2, nLongueurFlecheMax);
    const int nPiste = nLongueur - 2 * nFleche;
    // The thumb is to the track as the zone is to the content, but stays long enough to grab
    // unless the track itself is shorter.
    const int nCurseur =
        std::min(nPiste, std::max(gui::mulDiv(nPiste, nLongueur, nLongueur + stLaquelle.nLimite), nLongueurCurseurMin));
    const int nCourse = nPiste - nCurseur;
    // At least 1, because the next line divides by it.
    const int nUnites = nCourse > 0 ? std::max(gui::mulDiv(stLaquelle.nLimite, 100, nCourse), 1) : 1;
    // nUnites is a whole number, so the quotient may overshoot; the cap keeps the thumb on its
    // track.
    return {nLongueur, nFleche, nFleche + std::min(gui::mulDiv(stLaquelle.nPosition, 100, nUnites), nCourse), nCurseur,
            nUnites};
}

// Bars lie just outside the zone, along its bottom and right edges. A hidden bar yields an empty
// rectangle, so stCibleSous finds nothing there.
gui::Rect CGraphWndBase::rTroncon(const stBarre& stLaquelle, int nDebut, int nLongueur) const
{
    if (stLaquelle.nLimite == 0)
        return {};
    const gui::Rect rZone = clGetRectZone();
    return stLaquelle.eSens == Orientation::Horizontal
               ? gui::Rect::at({nDebut, rZone.bottom}, {nLongueur, nEpaisseurBarre})
               : gui::Rect::at({rZone.right, nDebut}, {nEpaisseurBarre, nLongueur});
}

gui::Rect CGraphWndBase::clGetRectBarre(Orientation eSens) const
{
    return rTroncon(stGetBarre(eSens), 0, stMesure(stGetBarre(eSens)).nLongueur);
}

gui::Rect CGraphWndBase::clGetRectCurseur(Orientation eSens) const
{
    const stMesures stCotes = stMesure(stGetBarre(eSens));
    return rTroncon(stGetBarre(eSens), stCotes.nDebutCurseur, stCotes.nLongueurCurseur);
}

CGraphWndBase::stCible CGraphWndBase::stCibleSous(gui::Point pt)
{
    for (stBarre& stChaque : m_tabBarres)
    {
        if (!clGetRectBarre(stChaque.eSens).contains(pt))
            continue;
        const stMesures stCotes = stMesure(stChaque);
        const int n = nLeLong(pt, stChaque.eSens);
        // Tested from the outside in: arrows, then the track before the thumb, then the thumb,
        // then what remains. With the thumb from 70 to 170 on a bar of 240, 50 is PisteAvant, 169
        // is Curseur and 220 is FlecheFin.
        if (n < stCotes.nFleche || n >= stCotes.nLongueur - stCotes.nFleche)
            return {&stChaque, n < stCotes.nFleche ? ePartie::FlecheDebut : ePartie::FlecheFin};
        if (n < stCotes.nDebutCurseur)
            return {&stChaque, ePartie::PisteAvant};
        return {&stChaque,
                n < stCotes.nDebutCurseur + stCotes.nLongueurCurseur ? ePartie::Curseur : ePartie::PisteApres};
    }
    return {};
}

void CGraphWndBase::onPaint(gui::Painter& clPeintre, const gui::Rect& /*rSale*/)
{
    clPeintre.fillRect(clientRect(), gui::systemColor(gui::SystemColor::Face));
    for (stBarre& stChaque : m_tabBarres)
        if (stChaque.nLimite > 0)
            DessineBarre(clPeintre, stChaque);

    // The derived class cannot paint over the bars, and the clip ends with this scope.
    const gui::Painter::Saved clEtat(clPeintre);
    clPeintre.clipTo(clGetRectZone());
    OnDessineZone(clPeintre);
}

void CGraphWndBase::DessineBarre(gui::Painter& clPeintre, stBarre& stLaquelle) const
{
    const stMesures stCotes = stMesure(stLaquelle);
    if (const IApplicationHote* pclHote = pclGetApplicationHote())
        clPeintre.fillRect(rTroncon(stLaquelle, stCotes.nFleche, stCotes.nLongueur - 2 * stCotes.nFleche),
                           pclHote->couleur(eCouleurHote::PisteAscenseur));

    // The thumb stays dark during a drag even when the mouse strays off the bar.
    const bool bActive = m_stSurvolee.pstBarre == &stLaquelle || m_stPressee.pstBarre == &stLaquelle;
    clPeintre.drawRoundedRect(clGetRectCurseur(stLaquelle.eSens).inflated(-1, -1), 2, gui::noPen,
                              gui::systemColor(bActive ? gui::SystemColor::DarkShadow : gui::SystemColor::Shadow));
    DessineFleche(clPeintre, stLaquelle, ePartie::FlecheDebut);
    DessineFleche(clPeintre, stLaquelle, ePartie::FlecheFin);
}

void CGraphWndBase::DessineFleche(gui::Painter& clPeintre, stBarre& stLaquelle, ePartie eFleche) const
{
    const stMesures stCotes = stMesure(stLaquelle);
    const bool bDebut = eFleche == ePartie::FlecheDebut;
    const bool bPossible = bDebut ? stLaquelle.nPosition > 0 : stLaquelle.nPosition < stLaquelle.nLimite;
    const gui::Rect rBouton = rTroncon(stLaquelle, bDebut ? 0 : stCotes.nLongueur - stCotes.nFleche, stCotes.nFleche);
    if (bPossible && m_stSurvolee == stCible{&stLaquelle, eFleche})
        clPeintre.fillRect(rBouton, gui::systemColor(gui::SystemColor::Light));

    // The tip lies 2 pixels from the centre towards the end of the bar, and the base 2 pixels
    // behind it, 3 to either side.
    const int nPointe = bDebut ? -2 : 2;
    const bool bHorizontale = stLaquelle.eSens == Orientation::Horizontal;
    const gui::Point ptAvant = bHorizontale ? gui::Point{nPointe, 0} : gui::Point{0, nPointe};
    const gui::Point ptCote = bHorizontale ? gui::Point{0, 3} : gui::Point{3, 0};
    const gui::Point ptCentre = rBouton.center();
    clPeintre.drawPolygon(std::array{ptCentre + ptAvant, ptCentre - ptAvant + ptCote, ptCentre - ptAvant - ptCote},
                          gui::noPen,
                          gui::systemColor(bPossible ? gui::SystemColor::DarkShadow : gui::SystemColor::Shadow));
}

void CGraphWndBase::onMouseDown(const gui::MouseEvent& stSouris)
{
    if (stSouris.button != gui::MouseButton::Left)
        return;
    m_ptSouris = m_ptDepart = stSouris.position;
    m_stPressee = stCibleSous(m_ptSouris);
    if (!m_stPressee.pstBarre)
        return OnLButtonDown(m_ptSouris);

    // Dragging computes from this position and m_ptDepart, not from the previous move.
    m_nPositionDepart = m_stPressee.pstBarre->nPosition;
    if (m_stPressee.eLaquelle == ePartie::Curseur)
        return;
    // The track moves a page at once. An arrow moves one unit, so that a short click is not lost, then goes on a
    // unit at a time once it has been held.
    const bool bFleche = m_stPressee.eLaquelle == ePartie::FlecheDebut || m_stPressee.eLaquelle == ePartie::FlecheFin;
    Defile(1);
    Repete(bFleche ? 400ms : 200ms);
}

// An arrow scrolls by the given step, the track by a page.
void CGraphWndBase::Defile(int nPasFleche)
{
    stBarre& stLaquelle = *m_stPressee.pstBarre;
    const ePartie eOu = m_stPressee.eLaquelle;
    const int nPas =
        eOu == ePartie::PisteAvant || eOu == ePartie::PisteApres ? stMesure(stLaquelle).nLongueur : nPasFleche;
    // The order of ePartie matters: what comes before Curseur scrolls back, what comes after it
    // scrolls on.
    Positionne(stLaquelle, stLaquelle.nPosition + (eOu < ePartie::Curseur ? -nPas : nPas));
}

// For as long as the mouse is on what it pressed: on the track, that ends when the thumb reaches it.
void CGraphWndBase::Repete(gui::Milliseconds clDelai)
{
    m_clRepetition.startOnce(clDelai,
                             [this]
                             {
                                 // The timer fires once and is armed again only from here, so a
                                 // repetition that has ended does not resume when the mouse comes
                                 // back.
                                 if (stCibleSous(m_ptSouris) != m_stPressee)
                                     return;
                                 Defile(1);
                                 Repete(20ms);
                             });
}

void CGraphWndBase::TireCurseur(gui::Point pt)
{
    stBarre& stLaquelle = *m_stPressee.pstBarre;
    const gui::Rect rToleree = clGetRectBarre(stLaquelle.eSens).inflated(nEcartToleree, nEcartToleree);
    // The coordinate along the bar is replaced by 0, so only straying sideways counts; the mouse
    // may run past either end.
    const bool bPres =
        rToleree.contains(stLaquelle.eSens == Orientation::Horizontal ? gui::Point{0, pt.y} : gui::Point{pt.x, 0});
    // Too far away, the thumb returns to where the drag began; coming back within reach takes up
    // the drag again. With nUnites at 240, 10 pixels scroll 24 units.
    const int nDeplacement = bPres ? nLeLong(pt - m_ptDepart, stLaquelle.eSens) : 0;
    Positionne(stLaquelle, m_nPositionDepart + gui::mulDiv(nDeplacement, stMesure(stLaquelle).nUnites, 100));
}

void CGraphWndBase::onMouseMove(const gui::MouseEvent& stSouris)
{
    m_ptSouris = stSouris.position;
    // Stores the new target and repaints only when it differs from the old one.
    if (const stCible stSous = stCibleSous(m_ptSouris); std::exchange(m_stSurvolee, stSous) != stSous)
        invalidate();
    if (m_stPressee.eLaquelle == ePartie::Curseur)
        TireCurseur(m_ptSouris);
    else if (!m_stPressee.pstBarre)
        OnMouseMove(m_ptSouris);
}

void CGraphWndBase::onMouseUp(const gui::MouseEvent& stSouris)
{
    if (stSouris.button != gui::MouseButton::Left)
        return;
    m_clRepetition.stop();
    // The press is forgotten before the derived class hears of the release, and it hears only of
    // releases that did not begin on a bar.
    if (!std::exchange(m_stPressee, {}).pstBarre)
        OnLButtonUp(stSouris.position);
    invalidate();
}

void CGraphWndBase::onMouseLeave()
{
    // Only the hover goes; m_stPressee stays, so a drag under way is not dropped.
    m_stSurvolee = {};
    invalidate();
}

bool CGraphWndBase::onWheel(const gui::WheelEvent& stMolette)
{
    // A positive delta moves towards the top; SetScrollPos stops it at the ends.
    SetScrollPos(GetScrollPos() - gui::Point{0, stMolette.delta});
    return true;
}
