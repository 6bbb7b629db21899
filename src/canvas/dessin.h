#pragma once

#include "platform/gui/painter.h"

// What the objects of a plan share to look like one family.

inline constexpr gui::Color crEncre = gui::Color::fromRgb(0x1F2D3D);
inline constexpr gui::Color crAccent = gui::Color::fromRgb(0x1A74BC);

// Below this size a text is shortened rather than made smaller.
inline constexpr int nTaillePoliceMin = 9;

// From the first colour, at 0 percent, to the second, at 100.
gui::Color crMelange(gui::Color crDebut, gui::Color crFin, int nPourcent);

void DessineOmbre(gui::Painter& clPeintre, const gui::Rect& rForme, int nRayon);

// A rounded shape filled with the brush inside a frame of one pixel.
void DessineFormeCadree(gui::Painter& clPeintre, const gui::Rect& rForme, int nRayon, gui::Color crCadre,
                        const gui::Brush& clFond);

// The font, made just small enough for the text to fit the width on one line, if that can be done.
gui::Font clPoliceAjustee(gui::Font clPolice, TextView sTexte, int nLargeur);

// Neither of these cuts a letter: a text that is too big gets a smaller font, then loses its end to an ellipsis.
void DessineLigneAjustee(gui::Painter& clPeintre, const gui::Rect& rZone, TextView sTexte, const gui::Font& clPolice,
                         gui::Color crTexte, gui::Align eAlignement);
void DessineTexteAjuste(gui::Painter& clPeintre, const gui::Rect& rZone, TextView sTexte, gui::Font clPolice,
                        gui::Color crTexte, gui::Align eAlignement);
