#pragma once

#include "canvas/routage.h"
#include "lib/chaine.h"
#include "lib/unknown.h"
#include "platform/gui/painter.h"

#include <string_view>

class CArchive;
class clGPlanDoc;

// What an object stands for. The users of the library add their own codes to eTypeObjet.
enum class TypeObjet : int
{
};

namespace eTypeObjet
{
inline constexpr TypeObjet Texte{0};
inline constexpr TypeObjet Tube{11};
inline constexpr TypeObjet Entite{100};
inline constexpr TypeObjet Ligne{101};
inline constexpr TypeObjet PostIt{102};
}  // namespace eTypeObjet

enum class eStyleObjet : std::uint8_t
{
    Rectangle = 0,
    Etiquette = 1,
    Capsule = 2,
    Arrondi = 3,
    Ligne = 5
};

// The layers of a plan, from back to front.
enum class eCalque
{
    Lignes,
    Boites,
    Reperes,     // shown during a gesture; neither selected nor avoided by lines
    Annotations  // the user's own: they outlive the diagram under them and are stored apart from it
};

// The base of all that a plan shows; by itself, a framed text. Coordinates are those of the plan.
class clGObject : public CTQUnknown
{
public:
    // The name under which the archive knows the class. Every class that can be stored has its own.
    static constexpr std::string_view sNomClasse = "clGObject";
    virtual std::string_view sGetNomClasse() const { return sNomClasse; }
    virtual void Serialize(CArchive& ar);

    virtual TypeObjet GetObjectType() const { return eTypeObjet::Texte; }
    virtual eCalque eGetCalque() const { return eCalque::Boites; }

    // Null while the object is not in a plan.
    clGPlanDoc* pclGetPlanDoc() const { return m_pclPlanDoc; }
    void Invalidate() const;

    const gui::Rect& GetRect() const { return m_rPosition; }
    void vSetPosition(const gui::Rect& rPosition);
    gui::Point GetMiddleRect() const { return m_rPosition.center(); }
    // The shape that is seen, and the part of it that text may use.
    virtual gui::Rect clGetRectInterieur() const { return m_rPosition; }
    virtual gui::Rect clGetRectTexte() const;
    int nGetRayon() const;

    // The user cannot resize an object that has none.
    virtual std::optional<gui::Size> clGetTailleMin() const { return std::nullopt; }
    virtual bool bCouvre(gui::Point pt) const { return m_rPosition.contains(pt); }

    const CTString& GetCaption() const;
    void SetCaption(CTString sCaption);
    // Around its centre or from its top left corner. A multi-line caption keeps the width and sets the height.
    virtual void SetSizeForCaption(bool bCentre);

    const CTString& pszGetTexteBulle() const { return m_sTexteBulle; }
    void SetTexteBulle(TextView sTexte) { m_sTexteBulle = sTexte; }
    virtual CTString sGetTexteBullePoint(gui::Point /*pt*/) const { return m_sTexteBulle; }

    gui::Color GetBkColor() const { return m_crFond; }
    gui::Color GetFrColor() const { return m_crCadre; }
    gui::Color GetTextColor() const { return m_crTexte; }
    const gui::Font& GetFont() const { return m_clPolice; }
    void SetBkColor(gui::Color crFond) { m_crFond = crFond; }
    void SetFrColor(gui::Color crCadre) { m_crCadre = crCadre; }
    void SetTextColor(gui::Color crTexte) { m_crTexte = crTexte; }
    void SetFont(const gui::Font& clPolice) { m_clPolice = clPolice; }
    void SetShadow(bool bOmbre) { m_bOmbre = bOmbre; }
    void SetTextStyle(gui::Align eAlignement, bool bMultiligne);

    virtual void vOnDraw(gui::Painter& clPeintre) const;

    virtual void SetSurvol(bool bSurvol);
    bool bEstSurvole() const { return m_bSurvol; }

protected:
    // The caption is then written by sDecritCaption when it is first wanted: shown, measured, stored or asked for.
    void DecritCaptionPlusTard() { m_bCaptionADecrire = true; }
    virtual CTString sDecritCaption() const { return {}; }

    // The shadow, the fill and the frame.
    void DrawObject(gui::Painter& clPeintre, const gui::Brush& clFond) const;
    gui::Pen clGetCrayonCadre() const;

private:
    friend class clGPlanDoc;

    clGPlanDoc* m_pclPlanDoc = nullptr;
    gui::Rect m_rPosition;
    eStyleObjet m_eStyle = eStyleObjet::Rectangle;
    mutable CTString m_sCaption;
    CTString m_sTexteBulle;
    gui::Color m_crFond = gui::white;
    gui::Color m_crCadre = gui::Color::fromRgb(0x2F4256);
    gui::Color m_crTexte = gui::Color::fromRgb(0x1F2D3D);
    gui::Font m_clPolice{.pixelSize = 12};
    gui::Align m_eAlignement = gui::Align::Center;
    bool m_bMultiligne = false;
    bool m_bOmbre = true;
    bool m_bSurvol = false;
    mutable bool m_bCaptionADecrire = false;
};

// An object that lines attach to.
class clLinkedObject : public clGObject
{
public:
    static constexpr std::string_view sNomClasse = "clLinkedObject";
    std::string_view sGetNomClasse() const override { return sNomClasse; }

    // Where a line that comes from that point attaches: the middle of the side that faces it.
    virtual stAttache clGetAnchorPoint(gui::Point pt) const;
    stAttache stGetMilieuCote(eZone eCote) const;
};
