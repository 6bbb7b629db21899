/*
 * Gives the anchors their place, their mouse area and their look, and restricts the line to ending
 * on them. Neither class knows the rules of an insertion: a hovered anchor and an aborted line
 * both report to ISuiviInsertion, which decides what to show or remove.
 */
#include "editor/diagram/objets/ancres.h"

#include "canvas/dessin.h"

namespace
{

constexpr int nCoteAncre = 10;
constexpr int nToleranceAncre = 4;

// The square lies outside the box and touches it. For a box from (100, 50) to (180, 80),
// HautDroite gives (170, 40) and Gauche gives (90, 60).
gui::Point ptCoinAncre(const gui::Rect& rBoite, eCoteAncre eCoteBoite)
{
    const int yMilieu = rBoite.center().y - nCoteAncre / 2;
    switch (eCoteBoite)
    {
    case eCoteAncre::HautGauche:
        return {rBoite.left, rBoite.top - nCoteAncre};
    case eCoteAncre::HautDroite:
        return {rBoite.right - nCoteAncre, rBoite.top - nCoteAncre};
    case eCoteAncre::BasGauche:
        return {rBoite.left, rBoite.bottom};
    case eCoteAncre::BasDroite:
        return {rBoite.right - nCoteAncre, rBoite.bottom};
    case eCoteAncre::Droite:
        return {rBoite.right, yMilieu};
    default:
        return {rBoite.left - nCoteAncre, yMilieu};
    }
}

}  // namespace

gui::Point clBornePoint(const gui::Rect& r, gui::Point pt, eZone eZoneVisee)
{
    // For a rectangle from (0, 0) to (100, 40) and the point (150, 60), the right side gives (100,
    // 39) and the bottom (100, 40).
    const int x = std::max(r.left, std::min(pt.x, r.right));
    const int y = std::max(r.top + 1, std::min(pt.y, r.bottom - 1));
    switch (eZoneVisee)
    {
    case eZone::Haut:
        return {x, r.top};
    case eZone::Bas:
        return {x, r.bottom};
    case eZone::Droite:
        return {r.right, y};
    case eZone::Gauche:
        return {r.left, y};
    default:
        return pt;
    }
}

CMGRBoxSelect::CMGRBoxSelect(ISuiviInsertion& iSuivi, CNoeudCondition& clNoeud, eCoteAncre eCoteBoite)
    : m_piSuivi(&iSuivi), m_pclNoeud(&clNoeud), m_eCote(eCoteBoite)
{
    SetBkColor(crNormale);
}

void CMGRBoxSelect::PlaceBoxSelect(const clGObject& clBoite)
{
    // The inner rectangle counts here: that of a comparison is 3 narrower on each side than its
    // position, and the anchor must touch what is seen.
    vSetPosition(gui::Rect::at(ptCoinAncre(clBoite.clGetRectInterieur(), m_eCote), {nCoteAncre, nCoteAncre}));
}

bool CMGRBoxSelect::bCouvre(gui::Point pt) const
{
    // The square of 10 answers to the mouse over 18 by 18, which makes it easier to hit.
    return GetRect().inflated(nToleranceAncre, nToleranceAncre).contains(pt);
}

stAttache CMGRBoxSelect::clGetAnchorPoint(gui::Point pt) const
{
    const bool bAGauche =
        m_eCote == eCoteAncre::HautGauche || m_eCote == eCoteAncre::BasGauche || m_eCote == eCoteAncre::Gauche;
    // A line holds to the outer edge of its anchor, on the side that faces the other anchors.
    const eZone eBord = bAGauche ? eZone::Gauche : eZone::Droite;
    return {clBornePoint(GetRect(), pt, eBord), eBord};
}

void CMGRBoxSelect::SetSurvol(bool bSurvol)
{
    // An anchor may leave the plan while the mouse is over it; it must not then change which
    // anchors are shown.
    if (!pclGetPlanDoc())
        return;
    SetBkColor(bSurvol ? crSurvolee : crNormale);
    // Only the first anchor of a tree node in an OR has this side. The reserve's own is
    // HautGauche, so hovering it previews nothing.
    if (m_piSuivi && m_eCote == eCoteAncre::HautDroite)
        bSurvol ? m_piSuivi->AfficheAncresSuivantes(*m_pclNoeud) : m_piSuivi->RestaureAncres();
    clLinkedObject::SetSurvol(bSurvol);
}

void CMGRBoxSelect::vOnDraw(gui::Painter& clPeintre) const
{
    clPeintre.drawRoundedRect(GetRect().inflated(3, 3), 5, gui::noPen, crAccent.withAlpha(50));
    clPeintre.drawRoundedRect(GetRect(), 2, {crAccent, 1.5}, GetBkColor());
}

bool CMGRLink::bCanLinkWith(const clGObject* pclCible) const
{
    return CGLine::bCanLinkWith(pclCible) && pclCible->GetObjectType() == eTypeObjet::Ancre &&
           std::find(m_tabExclus.begin(), m_tabExclus.end(), pclCible) == m_tabExclus.end();
}

void CMGRLink::AbortConstructingLine()
{
    // Cancels the whole insertion: giving up the second line of an OR removes the first one too.
    if (m_piSuivi)
        m_piSuivi->AnnuleInsertion();
    CGLine::AbortConstructingLine();
}
