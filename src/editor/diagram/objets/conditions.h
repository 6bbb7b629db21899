#pragma once

#include "editor/diagram/objets/operateurs.h"

// What a box that shows a node of a condition tree knows of it.
class CPorteurCondition
{
public:
    // Null for a box that was read and whose node was not found.
    CNoeudCondition* pclGetNoeud() const { return m_pclNoeud; }
    std::uint32_t dwGetIdentifiantLu() const { return m_dwIdentifiantLu; }
    void SetNoeud(TRef<CNoeudCondition> pclNoeud) { m_pclNoeud = std::move(pclNoeud); }

    // The place of a leaf in its list; 0 for the reserve and for an OR.
    int nGetIndice() const { return static_cast<int>(m_dwIndice); }

protected:
    CPorteurCondition(CNoeudCondition* pclNoeud, int nIndice) : m_pclNoeud(pclNoeud), m_dwIndice(nIndice) {}
    virtual ~CPorteurCondition() = default;

    void EchangeCondition(CArchive& ar);

private:
    TRef<CNoeudCondition> m_pclNoeud;
    std::uint32_t m_dwIdentifiantLu = 0;
    std::uint32_t m_dwIndice;
};

// One comparison.
class CMGRCondition : public CMGROperateurBase, public CPorteurCondition
{
public:
    static constexpr eStyleObjet eStyle = eStyleObjet::Rectangle;

    virtual eTypeCondition eGetListe() const = 0;

    gui::Rect clGetRectInterieur() const override;
    std::optional<gui::Size> clGetTailleMin() const override { return gui::Size{80, 30}; }
    void Serialize(CArchive& ar) override;

    // The caption is the condition's description without its comment, and the tooltip its whole description; both
    // are written from the diagram's query when they are shown or stored: the diagram is made again at every change,
    // a large one is seen only in part, and few of its boxes are ever pointed at.
    void DecritPlusTard();
    CTString sGetTexteBullePoint(gui::Point pt) const override;

protected:
    CMGRCondition(gui::Color crFond, CNoeudCondition* pclNoeud, int nIndice);
    CTString sDecritCaption() const override;

private:
    bool m_bBulleADecrire = false;
};

class CMGRSelection : public CMGRCondition
{
public:
    static constexpr std::string_view sNomClasse = "CMGRSelection";

    explicit CMGRSelection(CNoeudCondition* pclNoeud = nullptr, int nIndice = 0)
        : CMGRCondition(crFondWhere, pclNoeud, nIndice)
    {
    }

    std::string_view sGetNomClasse() const override { return sNomClasse; }
    TypeObjet GetObjectType() const override { return eTypeObjet::ConditionWhere; }
    TextView sGetIcone() const override { return u"boite_condition"; }
    eTypeCondition eGetListe() const override { return eTypeCondition::Where; }
};

class CMGRSelectionGrp : public CMGRCondition
{
public:
    static constexpr std::string_view sNomClasse = "CMGRSelectionGrp";

    explicit CMGRSelectionGrp(CNoeudCondition* pclNoeud = nullptr, int nIndice = 0)
        : CMGRCondition(crFondHaving, pclNoeud, nIndice)
    {
    }

    std::string_view sGetNomClasse() const override { return sNomClasse; }
    TypeObjet GetObjectType() const override { return eTypeObjet::ConditionHaving; }
    TextView sGetIcone() const override { return u"boite_condition_groupe"; }
    eTypeCondition eGetListe() const override { return eTypeCondition::Having; }
};

// Where the flow forks. An AND has no box: its conditions follow one another.
class CMGROu : public clLinkedObject, public CPorteurCondition
{
public:
    static constexpr eStyleObjet eStyle = eStyleObjet::Capsule;

    void Serialize(CArchive& ar) override;

protected:
    CMGROu(gui::Color crFond, CNoeudCondition* pclNoeud);
};

class CMGROPSelection : public CMGROu
{
public:
    static constexpr std::string_view sNomClasse = "CMGROPSelection";

    explicit CMGROPSelection(CNoeudCondition* pclNoeud = nullptr) : CMGROu(crFondWhere, pclNoeud) {}

    std::string_view sGetNomClasse() const override { return sNomClasse; }
    TypeObjet GetObjectType() const override { return eTypeObjet::OuWhere; }
};

class CMGROPSelectionGrp : public CMGROu
{
public:
    static constexpr std::string_view sNomClasse = "CMGROPSelectionGrp";

    explicit CMGROPSelectionGrp(CNoeudCondition* pclNoeud = nullptr) : CMGROu(crFondHaving, pclNoeud) {}

    std::string_view sGetNomClasse() const override { return sNomClasse; }
    TypeObjet GetObjectType() const override { return eTypeObjet::OuHaving; }
};

// The box of that node; null when the plan has none.
clLinkedObject* pclChercheObjetCondition(const clGPlanDoc& clPlan, const CNoeudCondition* pclNoeud);
