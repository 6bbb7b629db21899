#pragma once

#include "editor/diagram/objets/boite.h"
#include "model/jointures/noeud_jointure.h"

inline constexpr gui::Color crFondOperateur{192, 192, 250};
inline constexpr gui::Color crFondWhere{225, 255, 225};
inline constexpr gui::Color crFondHaving{255, 220, 180};

// A step that rows go through: a picture and a caption on a gradient.
class CMGROperateurBase : public clLinkedObject
{
public:
    // The name of its picture.
    virtual TextView sGetIcone() const = 0;

    void SetSizeForCaption(bool bCentre) override;
    void vOnDraw(gui::Painter& clPeintre) const override;

    // Each word of more than three letters that is wider than the box loses its end.
    static Text sGetLibelleAffiche(TextView sCaption, const gui::Font& clPolice, int nLargeur);

protected:
    explicit CMGROperateurBase(gui::Color crFond) { SetBkColor(crFond); }

private:
    // Answers the room left for the caption.
    gui::Rect rDessineIcone(gui::Painter& clPeintre) const;
};

class CMGRTri : public CMGROperateurBase
{
public:
    static constexpr std::string_view sNomClasse = "CMGRTri";
    static constexpr eStyleObjet eStyle = eStyleObjet::Arrondi;

    // No direction when the sorts disagree.
    explicit CMGRTri(eSensTri eSens = eSensTri::Aucun) : CMGROperateurBase(crFondOperateur), m_eSens(eSens) {}

    eSensTri eGetSens() const { return m_eSens; }

    std::string_view sGetNomClasse() const override { return sNomClasse; }
    TypeObjet GetObjectType() const override { return eTypeObjet::Tri; }
    TextView sGetIcone() const override;
    void Serialize(CArchive& ar) override;

private:
    eSensTri m_eSens;
};

class CMGRGroupe : public CMGROperateurBase
{
public:
    static constexpr std::string_view sNomClasse = "CMGRGroupe";
    static constexpr eStyleObjet eStyle = eStyleObjet::Arrondi;

    CMGRGroupe() : CMGROperateurBase(crFondOperateur) {}

    std::string_view sGetNomClasse() const override { return sNomClasse; }
    TypeObjet GetObjectType() const override { return eTypeObjet::Groupe; }
    TextView sGetIcone() const override { return u"boite_groupe"; }
    void Serialize(CArchive& ar) override;
};

// Only found in older diagrams. It shows no condition of the model.
class CMGRSelectionGroupe : public CMGROperateurBase
{
public:
    static constexpr std::string_view sNomClasse = "CMGRSelectionGroupe";

    CMGRSelectionGroupe() : CMGROperateurBase(crFondHaving) {}

    std::string_view sGetNomClasse() const override { return sNomClasse; }
    TypeObjet GetObjectType() const override { return eTypeObjet::ConditionHaving; }
    TextView sGetIcone() const override { return u"boite_condition_groupe"; }
    void Serialize(CArchive& ar) override;
};

// One level of the join tree: an outer join, or a run of inner joins or of cartesian products.
class CMGROpeJointure : public CMGROperateurBase
{
public:
    static constexpr std::string_view sNomClasse = "CMGROpeJointure";
    static constexpr eStyleObjet eStyle = eStyleObjet::Arrondi;

    // A box that was just read has identifiers, and no node until the diagram is bound to the model.
    struct CMGROpeJointureInfoNoeud
    {
        TRef<CNoeudJointureOperation> pclNoeud = nullptr;
        std::uint32_t dwIdentifiantLu = 0;
    };

    CMGROpeJointure() : CMGROperateurBase(crFondOperateur) {}

    const std::vector<CMGROpeJointureInfoNoeud>& tabGetEntrees() const { return m_tabEntrees; }
    void InitNoeuds(std::span<CNoeudJointureOperation* const> tabNoeuds, eTypeJointure eType);
    void SetNoeud(std::size_t nIndice, CNoeudJointureOperation& clNoeud);
    TListe<CNoeudJointureOperation> CollecteNoeuds() const;
    // Null unless the box holds exactly one join.
    CNoeudJointureOperation* pclGetNoeudUnique() const;

    std::string_view sGetNomClasse() const override { return sNomClasse; }
    TypeObjet GetObjectType() const override { return eTypeObjet::Jointure; }
    TextView sGetIcone() const override;
    void Serialize(CArchive& ar) override;

private:
    void EchangeEntrees(CArchive& ar, std::uint32_t dwVersion);

    std::vector<CMGROpeJointureInfoNoeud> m_tabEntrees;
    eTypeJointure m_eType = eTypeJointure::Interne;
};

class CMGROPUnion : public CMGROpeJointure
{
public:
    static constexpr std::string_view sNomClasse = "CMGROPUnion";
    static constexpr eStyleObjet eStyle = eStyleObjet::Capsule;

    CMGROPUnion() { SetBkColor(gui::white); }

    std::string_view sGetNomClasse() const override { return sNomClasse; }
    TypeObjet GetObjectType() const override { return eTypeObjet::Union; }
    TextView sGetIcone() const override { return u"boite_union"; }
    void Serialize(CArchive& ar) override;
};

// The INSERT or UPDATE statement itself.
class CMGRInsertBase : public clLinkedObject
{
public:
    static constexpr std::string_view sNomClasse = "CMGRInsertBase";
    static constexpr eStyleObjet eStyle = eStyleObjet::Etiquette;

    CMGRInsertBase();

    std::string_view sGetNomClasse() const override { return sNomClasse; }
    TypeObjet GetObjectType() const override { return eTypeObjet::Instruction; }
    void Serialize(CArchive& ar) override;
};
