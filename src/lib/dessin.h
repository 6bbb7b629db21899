#pragma once

// Small drawing helpers of the diagram, the advice bar and the dialogs.

#include "platform/gui/image.h"

// Hue, saturation and lightness, each from 0 to 255.
struct stTSL
{
    std::uint8_t nTeinte = 0;
    std::uint8_t nSaturation = 0;
    std::uint8_t nLuminosite = 0;

    friend bool operator==(stTSL, stTSL) = default;
};

stTSL stRGBVersTSL(gui::Color crCouleur);
gui::Color crTSLVersRGB(stTSL stCouleur);
// dDelta goes from -1, which gives black, to 1, which gives white.
gui::Color crModifieLuminosite(gui::Color crCouleur, double dDelta);

// Stretches a part of the source over the target, leaving the target as it is where the source has that colour.
void BitBltTransparent(gui::Painter& clPeintre, const gui::Rect& rcCible, const gui::Image& clSource,
                       const gui::Rect& rcSource, gui::Color crTransparente);

void RemplitDegrade(gui::Painter& clPeintre, const gui::Rect& rcZone, gui::Color crDebut, gui::Color crFin,
                    bool bHorizontal);

// Offers the picture as it is, and drawn on white as a bitmap whose longer side is at most 1280 pixels.
void CopieMetafileVersPressePapiers(const gui::VectorPicture& clImage, gui::Size szImage);

// The image as a device-independent bitmap of 24 bits per pixel; with its file header, that is a BMP file.
// Empty for a null image.
gui::Bytes hDIBDepuisBitmap(const gui::Image& clImage, bool bEnteteFichier);
