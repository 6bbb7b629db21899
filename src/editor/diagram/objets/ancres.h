#pragma once

// What the user sees while placing a condition with the mouse: a line, and the small squares where it may end.

#include "canvas/ligne.h"
#include "editor/diagram/objets/boite.h"
#include "model/conditions/noeud_condition.h"

// The insertion that the line and the anchors serve.
class ISuiviInsertion
{
public:
    virtual void AnnuleInsertion() = 0;
    // The mouse enters, then leaves, the anchor where an alternative would start.
    virtual void AfficheAncresSuivantes(CNoeudCondition& clNoeud) = 0;
    virtual void RestaureAncres() = 0;

protected:
    ~ISuiviInsertion() = default;
};

enum class eCoteAncre
{
    HautGauche = 0,
    HautDroite = 1,
    BasGauche = 2,
    BasDroite = 3,
    Gauche = 4,
    Droite = 5
};

// The nearest point on that side of the rectangle; the left and right sides do not include their corners.
gui::Point clBornePoint(const gui::Rect& r, gui::Point pt, eZone eZoneVisee);

// An anchor beside the box of a condition. It is shown while it is in a plan.
class CMGRBoxSelect : public clLinkedObject
{
public:
    static constexpr std::string_view sNomClasse = "CMGRBoxSelect";
    static constexpr gui::Color crNormale{0, 255, 255};
    static constexpr gui::Color crSurvolee{0, 255, 0};

    CMGRBoxSelect() = default;
    CMGRBoxSelect(ISuiviInsertion& iSuivi, CNoeudCondition& clNoeud, eCoteAncre eCoteBoite);

    CNoeudCondition* pclGetNoeud() const { return m_pclNoeud; }
    eCoteAncre eGetCote() const { return m_eCote; }
    void PlaceBoxSelect(const clGObject& clBoite);

    std::string_view sGetNomClasse() const override { return sNomClasse; }
    TypeObjet GetObjectType() const override { return eTypeObjet::Ancre; }
    eCalque eGetCalque() const override { return eCalque::Reperes; }
    bool bCouvre(gui::Point pt) const override;
    stAttache clGetAnchorPoint(gui::Point pt) const override;
    void SetSurvol(bool bSurvol) override;
    void vOnDraw(gui::Painter& clPeintre) const override;

private:
    ISuiviInsertion* m_piSuivi = nullptr;
    TRef<CNoeudCondition> m_pclNoeud;
    eCoteAncre m_eCote = eCoteAncre::Gauche;
};

// The line that the user draws from the reserve condition to an anchor.
class CMGRLink : public CGLine
{
public:
    static constexpr std::string_view sNomClasse = "CMGRLink";

    explicit CMGRLink(ISuiviInsertion* piSuivi = nullptr) : m_piSuivi(piSuivi) {}

    void SetObjetsExclus(std::vector<const clGObject*> tabExclus) { m_tabExclus = std::move(tabExclus); }

    std::string_view sGetNomClasse() const override { return sNomClasse; }
    TypeObjet GetObjectType() const override { return eTypeObjet::Lien; }
    eCalque eGetCalque() const override { return eCalque::Reperes; }
    bool bCanLinkWith(const clGObject* pclCible) const override;
    void AbortConstructingLine() override;

private:
    ISuiviInsertion* m_piSuivi;
    std::vector<const clGObject*> m_tabExclus;
};
