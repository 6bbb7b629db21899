/*
 * Joins two objects by a route and paints it. CalculeRoute gets both attachment points from the
 * virtual stGetAttaches, has tabCalculeRoute find a way past the obstacles, and keeps the result
 * through SetRoute; the drawing methods only read that stored route. It is therefore a snapshot:
 * after a box moves or an end changes, CalculeRoute must run again. The derived classes differ in
 * where they attach and in how they mark their ends.
 */
#include "canvas/ligne.h"

#include "canvas/archive.h"
#include "canvas/dessin.h"
#include "canvas/entite.h"
#include "canvas/plan_doc.h"

#include <array>

namespace
{

constexpr double dRayonVirage = 8;
constexpr int nLongueurFleche = 7;
constexpr int nDemiLargeurFleche = 5;

int nSigne(int n)
{
    return (n > 0) - (n < 0);
}

// The route, stopped short of its end to leave room for the arrow.
std::vector<gui::Point> tabSansFleche(std::vector<gui::Point> tabRoute)
{
    // The argument is a copy, so the stored route keeps its true end. A last segment from (50, 40)
    // to (50, 100) now stops at (50, 93); a route without a segment has no direction and is
    // returned as it is.
    if (tabRoute.size() >= 2)
    {
        const gui::Point ptSens = tabRoute.back() - tabRoute[tabRoute.size() - 2];
        tabRoute.back().x -= nSigne(ptSens.x) * nLongueurFleche;
        tabRoute.back().y -= nSigne(ptSens.y) * nLongueurFleche;
    }
    return tabRoute;
}

// An entity answers with the height of the row that bears the token; other boxes have no rows, so
// their middle serves.
int nOrdonneeBout(const clLinkedObject& clBoite, const stBoutLiaison& stBout)
{
    const auto* pclEntite = dynamic_cast<const clGEntite*>(&clBoite);
    return pclEntite ? pclEntite->nGetOrdonneeRubrique(stBout.nJeton) : clBoite.GetMiddleRect().y;
}

}  // namespace

CGLine::CGLine()
{
    SetFrColor(gui::Color::fromRgb(0x5C88B4));
}

// The route is not stored. A line just loaded has none until CalculeRoute runs, which needs both
// references restored.
void CGLine::Serialize(CArchive& ar)
{
    clGObject::Serialize(ar);
    ar.EchangeReference(m_pclDepart);
    ar.EchangeReference(m_pclArrivee);
}

void CGLine::Relie(clLinkedObject& clDepart, clLinkedObject* pclArrivee)
{
    m_pclDepart = TRef(&clDepart);
    m_pclArrivee = TRef(pclArrivee);
}

// The start is anchored afresh on each call, so it changes sides as the free end moves round the
// box. Obstacles play no part here.
void CGLine::SetBoutLibre(gui::Point pt)
{
    if (m_pclDepart)
        SetRoute({m_pclDepart->clGetAnchorPoint(pt).pt, pt});
}

void CGLine::CalculeRoute(const CObstacles& clBoites)
{
    // stGetAttaches dereferences both ends, so an unfinished line stops here and keeps the route
    // given by SetBoutLibre.
    if (!m_pclDepart || !m_pclArrivee)
        return;
    const auto [stDepart, stArrivee] = stGetAttaches();
    SetRoute(tabCalculeRoute(stDepart, stArrivee, clBoites));
}

void CGLine::SetRoute(std::vector<gui::Point> tabRoute)
{
    m_tabRoute = std::move(tabRoute);
    gui::Rect rEtendue;
    // Each point counts as a square of one pixel, so that a perfectly horizontal or vertical route
    // still has some thickness.
    for (const gui::Point pt : m_tabRoute)
        rEtendue = rEtendue.united(gui::Rect::at(pt, {1, 1}));
    vSetPosition(rEtendue);
}

// A null target fails the cast and is refused, as is the object the line starts from.
bool CGLine::bCanLinkWith(const clGObject* pclCible) const
{
    return dynamic_cast<const clLinkedObject*>(pclCible) && pclCible != m_pclDepart.get();
}

void CGLine::AbortConstructingLine()
{
    if (pclGetPlanDoc())
        pclGetPlanDoc()->DeleteGObject(*this);
}

void CGLine::vOnDraw(gui::Painter& clPeintre) const
{
    clPeintre.drawPolyline(m_tabRoute, {crAccent, 2, m_pclArrivee ? gui::LineStyle::Solid : gui::LineStyle::Dash},
                           dRayonVirage);
}

std::pair<stAttache, stAttache> CGLine::stGetAttaches() const
{
    return {m_pclDepart->clGetAnchorPoint(m_pclArrivee->GetMiddleRect()),
            m_pclArrivee->clGetAnchorPoint(m_pclDepart->GetMiddleRect())};
}

// Follows the same shortened path as the line itself, but 6 wide against 2, so that it shows on
// both sides.
void CGTube::DessineGaine(gui::Painter& clPeintre) const
{
    clPeintre.drawPolyline(tabSansFleche(tabGetRoute()), {crMelange(GetFrColor(), gui::white, 78), 6}, dRayonVirage);
}

// Dividing by 2.0 keeps the half steps: phase 3 shifts the dots by 1.5, where an integer division
// would give 1.
void CGTube::DessineFlux(gui::Painter& clPeintre, int nPhase) const
{
    clPeintre.drawPolyline(tabSansFleche(tabGetRoute()), {gui::white, 2, gui::LineStyle::Dot, -nPhase / 2.0},
                           dRayonVirage);
}

void CGTube::vOnDraw(gui::Painter& clPeintre) const
{
    const std::vector<gui::Point> tabTrait = tabSansFleche(tabGetRoute());
    if (tabTrait.size() < 2)
        return;
    clPeintre.drawPolyline(tabTrait, {GetFrColor(), 2}, dRayonVirage);

    const gui::Point ptPointe = tabGetRoute().back();
    const gui::Point ptBase = tabTrait.back();
    // The wings lie across the last segment. With the tip at (50, 100) and the base at (50, 93),
    // they are (55, 93) and (45, 93).
    const gui::Point ptAile =
        ptPointe.x == ptBase.x ? gui::Point{nDemiLargeurFleche, 0} : gui::Point{0, nDemiLargeurFleche};
    clPeintre.drawPolygon(std::array{ptPointe, ptBase + ptAile, ptBase - ptAile}, gui::noPen, GetFrColor());
}

// The sides are fixed, wherever the two boxes stand; the route has to make up for it.
std::pair<stAttache, stAttache> CGTube::stGetAttaches() const
{
    return {pclGetDepart()->stGetMilieuCote(eZone::Bas), pclGetArrivee()->stGetMilieuCote(eZone::Haut)};
}

CGLiaison::CGLiaison()
{
    SetFrColor(gui::Color::fromRgb(0xD9822B));
    SetFont({.pixelSize = 10});
}

void CGLiaison::Serialize(CArchive& ar)
{
    CGLine::Serialize(ar);
    for (stBoutLiaison* pstBout : {&m_stDepart, &m_stArrivee})
    {
        ar.Echange(pstBout->sCardinalite);
        ar.Echange(pstBout->nJeton);
    }
}

// The tokens decide the heights at which the link attaches, so this comes before CalculeRoute.
void CGLiaison::SetBouts(stBoutLiaison stDepart, stBoutLiaison stArrivee)
{
    m_stDepart = std::move(stDepart);
    m_stArrivee = std::move(stArrivee);
}

void CGLiaison::vOnDraw(gui::Painter& clPeintre) const
{
    const std::vector<gui::Point>& tabRoute = tabGetRoute();
    if (tabRoute.size() < 2)
        return;
    clPeintre.drawPolyline(tabRoute, {GetFrColor(), 1.5}, dRayonVirage);
    DessineBout(clPeintre, m_stDepart, tabRoute.front(), tabRoute[1]);
    DessineBout(clPeintre, m_stArrivee, tabRoute.back(), tabRoute[tabRoute.size() - 2]);
}

// The neighbouring point tells which way the line leaves, and the text goes on that side, its foot
// one pixel above the line. For an end at x 100, a next point at 60 and a text 12 wide, x is 83
// and the text stops at 95, clear of the dot.
void CGLiaison::DessineBout(gui::Painter& clPeintre, const stBoutLiaison& stBout, gui::Point ptBout,
                            gui::Point ptSuivant) const
{
    clPeintre.drawEllipse(gui::Rect::at(ptBout, {}).inflated(4, 4), gui::noPen, GetFrColor());
    const gui::Size clTaille = gui::measureText(GetFont(), stBout.sCardinalite);
    const int x = ptSuivant.x >= ptBout.x ? ptBout.x + 5 : ptBout.x - 5 - clTaille.width;
    clPeintre.drawText(gui::Rect::at({x, ptBout.y - clTaille.height - 1}, clTaille), stBout.sCardinalite, GetFont(),
                       GetFrColor());
}

// The link leaves by the sides that face each other, judged by the centres; equal centres count as
// rightward. Only the height is then replaced, so the ends stay on the box edges.
std::pair<stAttache, stAttache> CGLiaison::stGetAttaches() const
{
    const bool bVersLaDroite = pclGetDepart()->GetMiddleRect().x <= pclGetArrivee()->GetMiddleRect().x;
    stAttache stDepart = pclGetDepart()->stGetMilieuCote(bVersLaDroite ? eZone::Droite : eZone::Gauche);
    stAttache stArrivee = pclGetArrivee()->stGetMilieuCote(bVersLaDroite ? eZone::Gauche : eZone::Droite);
    stDepart.pt.y = nOrdonneeBout(*pclGetDepart(), m_stDepart);
    stArrivee.pt.y = nOrdonneeBout(*pclGetArrivee(), m_stArrivee);
    return {stDepart, stArrivee};
}
