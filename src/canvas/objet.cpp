/*
 * Holds what the objects of a plan have in common: position, caption, colours, the framed shape
 * and the points where lines attach. Changes of position or caption pass through setters that ask
 * the plan to redraw, whereas the colour, font and style setters do not. A caption may be written
 * late, so code reads it through GetCaption rather than from the field.
 */
#include "canvas/objet.h"

#include "canvas/archive.h"
#include "canvas/dessin.h"
#include "canvas/plan_doc.h"

#include <cstdlib>

namespace
{

constexpr int nMargeCadre = 3;
constexpr gui::Size clMargeCaption{11, 8};
constexpr int nLargeurCaptionMin = 24;

}  // namespace

// When storing, GetCaption is called for its effect: a caption still owed is written before the
// field goes to the archive. Clearing the flag then keeps a loaded caption from being replaced.
// The order of the exchanges is the stored layout.
void clGObject::Serialize(CArchive& ar)
{
    ar.Echange(m_rPosition);
    ar.EchangeEnum(m_eStyle, eStyleObjet::Ligne);
    if (ar.IsStoring())
        GetCaption();
    m_bCaptionADecrire = false;
    ar.Echange(m_sCaption);
    ar.Echange(m_sTexteBulle);
    ar.Echange(m_crFond);
    ar.Echange(m_crCadre);
    ar.Echange(m_crTexte);
    ar.Echange(m_clPolice);
    ar.EchangeEnum(m_eAlignement, gui::Align::End);
    ar.Echange(m_bMultiligne);
    ar.Echange(m_bOmbre);
}

void clGObject::Invalidate() const
{
    if (m_pclPlanDoc)
        m_pclPlanDoc->Invalidate();
}

void clGObject::vSetPosition(const gui::Rect& rPosition)
{
    m_rPosition = rPosition;
    Invalidate();
}

gui::Rect clGObject::clGetRectTexte() const
{
    return clGetRectInterieur().inflated(-nMargeCadre, -nMargeCadre);
}

// The radius is bounded by half the shorter side, so small shapes keep valid corners. A box of 100
// by 30 gives 15 as Capsule, 14 as Etiquette, 7 as Arrondi and 5 otherwise.
int clGObject::nGetRayon() const
{
    const int nDemiCote = std::min(m_rPosition.width(), m_rPosition.height()) / 2;
    switch (m_eStyle)
    {
    case eStyleObjet::Capsule:
        return nDemiCote;
    case eStyleObjet::Etiquette:
        return std::min(nDemiCote, 14);
    case eStyleObjet::Arrondi:
        return std::min(nDemiCote, 7);
    default:
        return std::min(nDemiCote / 2, 5);
    }
}

const CTString& clGObject::GetCaption() const
{
    if (std::exchange(m_bCaptionADecrire, false))
        m_sCaption = sDecritCaption();
    return m_sCaption;
}

void clGObject::SetCaption(CTString sCaption)
{
    // Without this, the next GetCaption would replace the new text by the result of
    // sDecritCaption.
    m_bCaptionADecrire = false;
    m_sCaption = std::move(sCaption);
    Invalidate();
}

// A multi-line caption wraps at the present width, so the position must be set beforehand. On one
// line, a text of 51 by 15 gives 73 by 31, then 74 by 31 once the width is made even.
void clGObject::SetSizeForCaption(bool bCentre)
{
    const int nLargeurTexte = m_rPosition.width() - 2 * clMargeCaption.width;
    const gui::Size clTexte =
        m_bMultiligne
            ? gui::Size{nLargeurTexte, gui::measureWrappedText(m_clPolice, GetCaption(), nLargeurTexte).height}
            : gui::measureText(m_clPolice, GetCaption());

    gui::Size clTaille{std::max(clTexte.width, nLargeurCaptionMin) + 2 * clMargeCaption.width,
                       clTexte.height + 2 * clMargeCaption.height};
    clTaille.width += clTaille.width % 2;  // an even width keeps the centre on its pixel
    const gui::Point ptCoin =
        bCentre ? GetMiddleRect() - gui::Point{clTaille.width / 2, clTaille.height / 2} : m_rPosition.topLeft();
    vSetPosition(gui::Rect::at(ptCoin, clTaille));
}

void clGObject::SetTextStyle(gui::Align eAlignement, bool bMultiligne)
{
    m_eAlignement = eAlignement;
    m_bMultiligne = bMultiligne;
}

void clGObject::vOnDraw(gui::Painter& clPeintre) const
{
    DrawObject(clPeintre, m_crFond);
    // The side margin is the one SetSizeForCaption adds, so a box sized by it has room for its
    // text at full size.
    const gui::Rect rTexte = clGetRectInterieur().inflated(-clMargeCaption.width, -nMargeCadre);
    DessineTexteAjuste(clPeintre, rTexte, GetCaption(), m_clPolice, m_crTexte, m_eAlignement);
}

void clGObject::SetSurvol(bool bSurvol)
{
    m_bSurvol = bSurvol;
    Invalidate();
}

void clGObject::DrawObject(gui::Painter& clPeintre, const gui::Brush& clFond) const
{
    const gui::Rect rForme = clGetRectInterieur();
    if (m_bOmbre)
        DessineOmbre(clPeintre, rForme, nGetRayon());
    DessineFormeCadree(clPeintre, rForme, nGetRayon(), clGetCrayonCadre().color, clFond);
}

// The frame takes on the colour of what it surrounds, and firms up under the mouse.
gui::Pen clGObject::clGetCrayonCadre() const
{
    // Even doubled, the share stays within 100 percent: 38 becomes 76 and 16 becomes 32.
    const int nForce = m_bOmbre ? 38 : 16;
    return {crMelange(m_crFond, m_crCadre, m_bSurvol ? 2 * nForce : nForce)};
}

stAttache clLinkedObject::clGetAnchorPoint(gui::Point pt) const
{
    const gui::Point ptEcart = pt - GetMiddleRect();
    // Compares how far the point lies beyond each pair of sides, not the bare offsets, which would
    // favour the short sides of a wide box. For a box of 200 by 40 and an offset of (90, 50), -10
    // against 30 picks the bottom. A tie goes to the top or bottom.
    if (std::abs(ptEcart.x) - GetRect().width() / 2 > std::abs(ptEcart.y) - GetRect().height() / 2)
        return stGetMilieuCote(ptEcart.x < 0 ? eZone::Gauche : eZone::Droite);
    return stGetMilieuCote(ptEcart.y < 0 ? eZone::Haut : eZone::Bas);
}

stAttache clLinkedObject::stGetMilieuCote(eZone eCote) const
{
    const gui::Rect& r = GetRect();
    const gui::Point ptMilieu = GetMiddleRect();
    switch (eCote)
    {
    case eZone::Haut:
        return {{ptMilieu.x, r.top}, eCote};
    case eZone::Droite:
        return {{r.right, ptMilieu.y}, eCote};
    case eZone::Gauche:
        return {{r.left, ptMilieu.y}, eCote};
    // A value other than the three sides above also ends here, and the result then names Bas, so
    // point and side agree.
    default:
        return {{ptMilieu.x, r.bottom}, eZone::Bas};
    }
}
