#pragma once

#include "canvas/objet.h"

enum class eCleEntite : std::uint8_t
{
    Aucune = 0,
    Unique = 1,
    AvecDoublon = 2
};

// One row of an entity. Tabs part its name into columns. The type, size and extra value are the caller's.
struct stRubriqueEntite
{
    CTString sNom;
    eCleEntite eCle = eCleEntite::Aucune;
    std::uint64_t nJeton = 0;
    std::uint32_t nType = 0;
    std::uint32_t nTaille = 0;
    std::uint32_t nExtra = 0;
};

// A box with a title and rows, which scroll when they do not all fit.
class clGEntite : public clLinkedObject
{
public:
    static constexpr std::string_view sNomClasse = "clGEntite";
    std::string_view sGetNomClasse() const override { return sNomClasse; }
    void Serialize(CArchive& ar) override;
    TypeObjet GetObjectType() const override { return eTypeObjet::Entite; }

    void SetTitleColor(gui::Color crTitre) { m_crTitre = crTitre; }
    void SetTextTitleColor(gui::Color crTexte) { m_crTexteTitre = crTexte; }
    gui::Color GetTitleColor() const { return m_crTitre; }
    void SetJeton(std::uint64_t nJeton) { m_nJeton = nJeton; }
    std::uint64_t nGetJeton() const { return m_nJeton; }

    void ReserveRubriques(std::size_t nNombre) { m_tabRubriques.reserve(nNombre); }
    void AddRubrique(stRubriqueEntite stRubrique) { m_tabRubriques.push_back(std::move(stRubrique)); }
    void NotifyEndAddRubrique();
    const std::vector<stRubriqueEntite>& tabGetRubriques() const;
    int nGetNbRubriques() const { return static_cast<int>(m_tabRubriques.size()); }

    // Null when no row is there.
    const stRubriqueEntite* pstRubriqueFromPoint(gui::Point pt) const;
    // Level with the row that has this token, or with the title when that row is not in sight.
    int nGetOrdonneeRubrique(std::uint64_t nJeton) const;
    static int nHauteurPour(int nRubriques);

    // False when the rows cannot go that way.
    bool bDefile(int nRubriques);
    bool bSurAscenseur(gui::Point pt) const;
    void PlaceAscenseur(int y);

    std::optional<gui::Size> clGetTailleMin() const override;
    void vOnDraw(gui::Painter& clPeintre) const override;

protected:
    // The rows' types are then given by DonneTypes when they are first wanted: shown, stored or asked for.
    void DonneTypesPlusTard() { m_bTypesADonner = true; }
    virtual void DonneTypes(std::vector<stRubriqueEntite>& /*tabRubriques*/) const {}

    virtual void vDrawRubrique(gui::Painter& clPeintre, const gui::Rect& rRubriques) const;
    // The picture at the start of a row; empty for none.
    virtual Text sGetImageRubrique(const stRubriqueEntite& /*stRubrique*/) const { return {}; }

private:
    int nGetNbVisibles() const;
    int nGetNbCachees() const { return nGetNbRubriques() - nGetNbVisibles(); }
    int nGetPremiere() const { return std::min(m_nPremiere, nGetNbCachees()); }
    gui::Rect clGetRectRubriques() const;
    gui::Rect clGetRectAscenseur() const;

    void DessineTitre(gui::Painter& clPeintre) const;
    void DessineRubrique(gui::Painter& clPeintre, const stRubriqueEntite& stRubrique, gui::Rect rLigne) const;
    void DessineColonnes(gui::Painter& clPeintre, TextView sTexte, const gui::Rect& rLigne) const;
    void DessineAscenseur(gui::Painter& clPeintre) const;

    gui::Color m_crTitre = gui::Color::fromRgb(0x3D5A78);
    gui::Color m_crTexteTitre = gui::white;
    std::uint64_t m_nJeton = 0;
    mutable std::vector<stRubriqueEntite> m_tabRubriques;
    int m_nPremiere = 0;
    mutable bool m_bTypesADonner = false;
};
