#pragma once

#include "canvas/objet.h"

// A line from one object to another. While the user draws it, its free end follows the mouse.
class CGLine : public clGObject
{
public:
    CGLine();

    static constexpr std::string_view sNomClasse = "CGLine";
    std::string_view sGetNomClasse() const override { return sNomClasse; }
    void Serialize(CArchive& ar) override;
    TypeObjet GetObjectType() const override { return eTypeObjet::Ligne; }
    eCalque eGetCalque() const override { return eCalque::Lignes; }
    bool bCouvre(gui::Point /*pt*/) const override { return false; }

    // The end is null while the line is being drawn.
    clLinkedObject* pclGetDepart() const { return m_pclDepart; }
    clLinkedObject* pclGetArrivee() const { return m_pclArrivee; }
    void Relie(clLinkedObject& clDepart, clLinkedObject* pclArrivee);
    void SetBoutLibre(gui::Point pt);

    const std::vector<gui::Point>& tabGetRoute() const { return m_tabRoute; }
    void CalculeRoute(const CObstacles& clBoites);

    // Whether the line being drawn may end on that object.
    virtual bool bCanLinkWith(const clGObject* pclCible) const;
    // The user gives up the line being drawn: it leaves the plan.
    virtual void AbortConstructingLine();

    // All the sheaths are drawn before any line, so that lines which meet merge. The phase moves the flow along.
    virtual void DessineGaine(gui::Painter& /*clPeintre*/) const {}
    virtual void DessineFlux(gui::Painter& /*clPeintre*/, int /*nPhase*/) const {}
    void vOnDraw(gui::Painter& clPeintre) const override;

protected:
    // Both ends exist.
    virtual std::pair<stAttache, stAttache> stGetAttaches() const;

private:
    void SetRoute(std::vector<gui::Point> tabRoute);

    TRef<clLinkedObject> m_pclDepart;
    TRef<clLinkedObject> m_pclArrivee;
    std::vector<gui::Point> m_tabRoute;
};

// Data that flows from the bottom of one box into the top of the next.
class CGTube : public CGLine
{
public:
    static constexpr std::string_view sNomClasse = "CGTube";
    std::string_view sGetNomClasse() const override { return sNomClasse; }
    TypeObjet GetObjectType() const override { return eTypeObjet::Tube; }

    void DessineGaine(gui::Painter& clPeintre) const override;
    void DessineFlux(gui::Painter& clPeintre, int nPhase) const override;
    void vOnDraw(gui::Painter& clPeintre) const override;

protected:
    std::pair<stAttache, stAttache> stGetAttaches() const override;
};

// One end of a link between rows: the token of the row, and the cardinality written beside it, if any.
struct stBoutLiaison
{
    CTString sCardinalite;
    std::uint64_t nJeton = 0;
};

// A link from a row of one entity to a row of another.
class CGLiaison : public CGLine
{
public:
    CGLiaison();

    static constexpr std::string_view sNomClasse = "CGLiaison";
    std::string_view sGetNomClasse() const override { return sNomClasse; }
    void Serialize(CArchive& ar) override;

    void SetBouts(stBoutLiaison stDepart, stBoutLiaison stArrivee);
    const stBoutLiaison& stGetBoutDepart() const { return m_stDepart; }
    const stBoutLiaison& stGetBoutArrivee() const { return m_stArrivee; }

    void vOnDraw(gui::Painter& clPeintre) const override;

protected:
    std::pair<stAttache, stAttache> stGetAttaches() const override;

private:
    void DessineBout(gui::Painter& clPeintre, const stBoutLiaison& stBout, gui::Point ptBout,
                     gui::Point ptSuivant) const;

    stBoutLiaison m_stDepart;
    stBoutLiaison m_stArrivee;
};
