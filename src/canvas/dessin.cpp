/*
 * Paints shadows, framed shapes and texts fitted to their zone. A text first loses size pixel by
 * pixel down to nTaillePoliceMin; if it is still too big, it ends in an ellipsis, placed by the
 * painter on a single line and by a search here when the text wraps. Nothing is remembered between
 * calls, so each drawing measures again.
 */
#include "canvas/dessin.h"

namespace
{

bool bTient(TextView sTexte, const gui::Font& clPolice, gui::Size clZone)
{
    if (clZone.width <= 0)
        return false;
    // Wrapping bounds the height needed, but a long word may still stick out, hence the test on
    // the width too.
    const gui::Size clTaille = gui::measureWrappedText(clPolice, sTexte, clZone.width);
    return clTaille.width <= clZone.width && clTaille.height <= clZone.height;
}

Text sAvecPoints(TextView sTexte, std::size_t nLongueur)
{
    return Text(sTexte.substr(0, nLongueur)) + u'…';
}

Text sPlusLongDebut(TextView sTexte, const gui::Font& clPolice, gui::Size clZone)
{
    std::size_t nTient = 0;
    std::size_t nDeborde = sTexte.size();
    // Halves the gap between a length that fits and one taken as too long. With 10 letters of
    // which 6 fit, it tries 5, 7 and 6, then stops at 6. Length 0 is never tested, so the ellipsis
    // alone is the least result.
    while (nDeborde - nTient > 1)
    {
        const std::size_t nEssai = (nTient + nDeborde) / 2;
        (bTient(sAvecPoints(sTexte, nEssai), clPolice, clZone) ? nTient : nDeborde) = nEssai;
    }
    return sAvecPoints(sTexte, nTient);
}

}  // namespace

gui::Color crMelange(gui::Color crDebut, gui::Color crFin, int nPourcent)
{
    // Signed arithmetic lets a channel go down: from 200 to 100 at 25 percent gives 175. The
    // percentage must stay within 0 to 100, or the byte can wrap.
    const auto nEntre = [nPourcent](int nDebut, int nFin)
    { return static_cast<std::uint8_t>(nDebut + (nFin - nDebut) * nPourcent / 100); };
    return {nEntre(crDebut.red, crFin.red), nEntre(crDebut.green, crFin.green), nEntre(crDebut.blue, crFin.blue)};
}

void DessineOmbre(gui::Painter& clPeintre, const gui::Rect& rForme, int nRayon)
{
    // Two translucent layers, the wider one fainter, give a soft edge. They must be painted before
    // the shape, or they would tint it.
    const gui::Rect rOmbre = rForme.translated({0, 2});
    clPeintre.drawRoundedRect(rOmbre.inflated(2, 2), nRayon + 2, gui::noPen, crEncre.withAlpha(12));
    clPeintre.drawRoundedRect(rOmbre, nRayon, gui::noPen, crEncre.withAlpha(26));
}

void DessineFormeCadree(gui::Painter& clPeintre, const gui::Rect& rForme, int nRayon, gui::Color crCadre,
                        const gui::Brush& clFond)
{
    // The inner fill covers the outer one but for the frame: it must hide it, and have room inside it.
    constexpr int nCoteMin = 3;
    // A side of 3 leaves one pixel of fill between the frame's two edges; a side of 2 would leave
    // none.
    if (!clFond.from.isOpaque() || !clFond.to.isOpaque() || rForme.width() < nCoteMin || rForme.height() < nCoteMin)
    {
        clPeintre.drawRoundedRect(rForme, nRayon, {crCadre}, clFond);
        return;
    }
    // Two fills cost far less than a fill and an outline, and give the same one-pixel frame.
    clPeintre.drawRoundedRect(rForme, nRayon, gui::noPen, crCadre);
    // The radius shrinks with the shape so that the frame keeps its width in the corners, and
    // stops at 0 for square ones.
    clPeintre.drawRoundedRect(rForme.inflated(-1, -1), std::max(0, nRayon - 1), gui::noPen, clFond);
}

gui::Font clPoliceAjustee(gui::Font clPolice, TextView sTexte, int nLargeur)
{
    // Stops at the smallest size even if the text is still too wide, so the caller must handle the
    // overflow. A font already that small is returned unchanged.
    while (clPolice.pixelSize > nTaillePoliceMin && gui::measureText(clPolice, sTexte).width > nLargeur)
        --clPolice.pixelSize;
    return clPolice;
}

void DessineLigneAjustee(gui::Painter& clPeintre, const gui::Rect& rZone, TextView sTexte, const gui::Font& clPolice,
                         gui::Color crTexte, gui::Align eAlignement)
{
    clPeintre.drawText(rZone, sTexte, clPoliceAjustee(clPolice, sTexte, rZone.width()), crTexte,
                       {eAlignement, gui::Align::Center, gui::Overflow::ElideEnd});
}

void DessineTexteAjuste(gui::Painter& clPeintre, const gui::Rect& rZone, TextView sTexte, gui::Font clPolice,
                        gui::Color crTexte, gui::Align eAlignement)
{
    if (sTexte.empty() || rZone.isEmpty())
        return;

    // No letter is narrower than a pixel nor a line lower than the smallest font: what lies beyond cannot show, and a
    // text of a million letters would otherwise be laid out whole at each size tried.
    const std::size_t nVisiblesMax =
        static_cast<std::size_t>(rZone.width() + 1) * static_cast<std::size_t>(rZone.height() / nTaillePoliceMin + 1);
    if (sTexte.size() > nVisiblesMax)
    {
        // Skips the trial of each size, since a text this long cannot fit whole; a font already
        // below the minimum keeps its size.
        clPolice.pixelSize = std::min(clPolice.pixelSize, nTaillePoliceMin);
        clPeintre.drawText(rZone, sPlusLongDebut(sTexte.substr(0, nVisiblesMax), clPolice, rZone.size()), clPolice,
                           crTexte, {eAlignement, gui::Align::Center, gui::Overflow::Wrap});
        return;
    }

    bool bEntier = bTient(sTexte, clPolice, rZone.size());
    while (!bEntier && clPolice.pixelSize > nTaillePoliceMin)
    {
        --clPolice.pixelSize;
        bEntier = bTient(sTexte, clPolice, rZone.size());
    }
    // The search for a cut runs only here, once the smallest size has failed, so letters are
    // dropped only as a last resort.
    clPeintre.drawText(rZone, bEntier ? Text(sTexte) : sPlusLongDebut(sTexte, clPolice, rZone.size()), clPolice,
                       crTexte, {eAlignement, gui::Align::Center, gui::Overflow::Wrap});
}
