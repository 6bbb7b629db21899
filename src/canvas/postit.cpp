/*
 * Draws a sticky note as a shaded sheet with a folded corner over a soft shadow, and sizes it to
 * fit its caption at a fixed width.
 */
#include "canvas/postit.h"

#include "canvas/dessin.h"

#include <array>

namespace
{

constexpr int nMargeTexte = 10;
constexpr int nPli = 14;

}  // namespace

CPostIt::CPostIt()
{
    SetBkColor(gui::Color::fromRgb(0xFFF1A8));
}

void CPostIt::Place(gui::Point ptCoin)
{
    constexpr int nLargeur = 180;
    // The caption and font must be set before this call, as the height is measured from them here.
    const int nHauteurTexte = gui::measureWrappedText(GetFont(), GetCaption(), nLargeur - 2 * nMargeTexte).height;
    // A text 100 high gives 100 + 20 + 14 = 134. The height stays between 70 and 400 whatever the
    // text.
    vSetPosition(gui::Rect::at(ptCoin, {nLargeur, std::clamp(nHauteurTexte + 2 * nMargeTexte + nPli, 70, 400)}));
}

void CPostIt::vOnDraw(gui::Painter& clPeintre) const
{
    const gui::Rect& r = GetRect();
    const gui::Color crPli = crMelange(GetBkColor(), gui::Color::fromRgb(0xB8902A), 45);
    const gui::Point ptPliDroit{r.right, r.bottom - nPli};
    const gui::Point ptPliBas{r.right - nPli, r.bottom};

    std::array<gui::Point, 5> tabFeuille{{r.topLeft(), {r.right, r.top}, ptPliDroit, ptPliBas, {r.left, r.bottom}}};
    std::array tabOmbre = tabFeuille;
    for (gui::Point& pt : tabOmbre)
        pt = pt + gui::Point{1, 3};
    clPeintre.drawPolygon(tabOmbre, gui::noPen, crEncre.withAlpha(30));
    clPeintre.drawPolygon(tabFeuille, {crPli},
                          {crMelange(GetBkColor(), gui::white, 40), GetBkColor(), gui::Orientation::Vertical});
    // Fills the triangle inside the corner that the sheet's outline cuts off.
    clPeintre.drawPolygon(std::array{ptPliDroit, ptPliBas, gui::Point{ptPliBas.x, ptPliDroit.y}}, gui::noPen, crPli);

    DessineTexteAjuste(clPeintre, r.inflated(-nMargeTexte, -nMargeTexte), GetCaption(), GetFont(), GetTextColor(),
                       gui::Align::Start);
}
