#include "lib/dessin.h"

#include "platform/gui/data_package.h"

#include <cmath>

namespace
{

constexpr double dPLEIN = 255.0;
constexpr double dTIERS = 1.0 / 3;

std::uint8_t nTronque(double dFraction)
{
    return static_cast<std::uint8_t>(dFraction * dPLEIN);
}

std::uint8_t nArrondi(double dFraction)
{
    return static_cast<std::uint8_t>(std::lround(dFraction * dPLEIN));
}

// Hues go round a circle of length 1.
double dSurLeCercle(double dTeinte)
{
    return dTeinte < 0 ? dTeinte + 1 : dTeinte > 1 ? dTeinte - 1 : dTeinte;
}

double dComposante(double dBas, double dHaut, double dTeinte)
{
    dTeinte = dSurLeCercle(dTeinte);
    if (6 * dTeinte < 1)
        return dBas + (dHaut - dBas) * 6 * dTeinte;
    if (2 * dTeinte < 1)
        return dHaut;
    if (3 * dTeinte < 2)
        return dBas + (dHaut - dBas) * (2 * dTIERS - dTeinte) * 6;
    return dBas;
}

}  // namespace

stTSL stRGBVersTSL(gui::Color crCouleur)
{
    const double dRouge = crCouleur.red / dPLEIN;
    const double dVert = crCouleur.green / dPLEIN;
    const double dBleu = crCouleur.blue / dPLEIN;
    const auto [dMin, dMax] = std::minmax({dRouge, dVert, dBleu});
    const double dLuminosite = (dMax + dMin) / 2;
    if (dMax == dMin)
        return {0, 0, nArrondi(dLuminosite)};

    const double dEcart = dMax - dMin;
    const double dSaturation = dEcart / (dLuminosite < 0.5 ? dMax + dMin : 2 - dMax - dMin);
    const auto dRetard = [dPlusFort = dMax, dEcart](double dValeur)
    { return ((dPlusFort - dValeur) / 6 + dEcart / 2) / dEcart; };
    const double dTeinte = dRouge == dMax  ? dRetard(dBleu) - dRetard(dVert)
                           : dVert == dMax ? dTIERS + dRetard(dRouge) - dRetard(dBleu)
                                           : 2 * dTIERS + dRetard(dVert) - dRetard(dRouge);
    return {nArrondi(dSurLeCercle(dTeinte)), nTronque(dSaturation), nArrondi(dLuminosite)};
}

gui::Color crTSLVersRGB(stTSL stCouleur)
{
    if (stCouleur.nSaturation == 0)
        return {stCouleur.nLuminosite, stCouleur.nLuminosite, stCouleur.nLuminosite};

    const double dTeinte = stCouleur.nTeinte / dPLEIN;
    const double dSaturation = stCouleur.nSaturation / dPLEIN;
    const double dLuminosite = stCouleur.nLuminosite / dPLEIN;
    // L + S - L x S, written so that full lightness gives exactly 1, and so white, whatever the saturation.
    const double dHaut =
        dLuminosite < 0.5 ? dLuminosite * (1 + dSaturation) : dLuminosite + dSaturation * (1 - dLuminosite);
    const double dBas = 2 * dLuminosite - dHaut;
    return {nTronque(dComposante(dBas, dHaut, dTeinte + dTIERS)), nTronque(dComposante(dBas, dHaut, dTeinte)),
            nTronque(dComposante(dBas, dHaut, dTeinte - dTIERS))};
}

gui::Color crModifieLuminosite(gui::Color crCouleur, double dDelta)
{
    stTSL stCouleur = stRGBVersTSL(crCouleur);
    stCouleur.nLuminosite = static_cast<std::uint8_t>(std::clamp(dDelta * dPLEIN + stCouleur.nLuminosite, 0.0, dPLEIN));
    return crTSLVersRGB(stCouleur);
}

void BitBltTransparent(gui::Painter& clPeintre, const gui::Rect& rcCible, const gui::Image& clSource,
                       const gui::Rect& rcSource, gui::Color crTransparente)
{
    clPeintre.drawImage(rcCible, clSource.withoutColor(crTransparente), rcSource);
}

void RemplitDegrade(gui::Painter& clPeintre, const gui::Rect& rcZone, gui::Color crDebut, gui::Color crFin,
                    bool bHorizontal)
{
    clPeintre.fillRect(rcZone,
                       {crDebut, crFin, bHorizontal ? gui::Orientation::Horizontal : gui::Orientation::Vertical});
}

void CopieMetafileVersPressePapiers(const gui::VectorPicture& clImage, gui::Size szImage)
{
    constexpr int nCOTE_MAX = 1280;
    const int nCote = std::max(szImage.width, szImage.height);
    if (nCote > nCOTE_MAX)
        szImage = {gui::mulDiv(szImage.width, nCOTE_MAX, nCote), gui::mulDiv(szImage.height, nCOTE_MAX, nCote)};

    gui::Image clBitmap(szImage, gui::white);
    clBitmap.paint([&](gui::Painter& clPeintre) { clPeintre.drawPicture(gui::Rect::of(szImage), clImage); });
    gui::setClipboard({.image = clBitmap, .picture = clImage});
}

gui::Bytes hDIBDepuisBitmap(const gui::Image& clImage, bool bEnteteFichier)
{
    constexpr int nTAILLE_ENTETE_FICHIER = 14;
    gui::Bytes tabOctets = clImage.toBmp();
    if (!bEnteteFichier && !tabOctets.empty())
        tabOctets.erase(tabOctets.begin(), tabOctets.begin() + nTAILLE_ENTETE_FICHIER);
    return tabOctets;
}
