#pragma once

#include "canvas/objet.h"

// A sticky note pinned on a plan. Its caption is its text.
class CPostIt : public clGObject
{
public:
    static constexpr std::string_view sNomClasse = "CPostIt";

    CPostIt();

    // Pins it with its top left corner at that point.
    void Place(gui::Point ptCoin);

    std::string_view sGetNomClasse() const override { return sNomClasse; }
    TypeObjet GetObjectType() const override { return eTypeObjet::PostIt; }
    eCalque eGetCalque() const override { return eCalque::Annotations; }
    std::optional<gui::Size> clGetTailleMin() const override { return gui::Size{70, 40}; }
    CTString sGetTexteBullePoint(gui::Point /*pt*/) const override { return GetCaption(); }
    void vOnDraw(gui::Painter& clPeintre) const override;
};
