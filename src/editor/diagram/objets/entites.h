#pragma once

#include "canvas/entite.h"
#include "editor/diagram/objets/boite.h"
#include "model/rubriques/rubrique.h"

// A box whose rows are items, each with the picture of its type.
class CMGREntite : public clGEntite
{
public:
    static constexpr eStyleObjet eStyle = eStyleObjet::Arrondi;

    // The tooltip becomes "caption : detail", or the caption alone.
    void SetTexteBulleDetail(TextView sDetail);
    // The name, type and key of the row under the point; elsewhere, the box's own tooltip.
    CTString pszGetTexteBulleRubrique(gui::Point pt) const;

    void Serialize(CArchive& ar) override;

protected:
    Text sGetImageRubrique(const stRubriqueEntite& stRubrique) const override;
};

// A data file, or a query used as one.
class CMGRFichierSource : public CMGREntite
{
public:
    static constexpr std::string_view sNomClasse = "CMGRFichierSource";

    std::string_view sGetNomClasse() const override { return sNomClasse; }
    TypeObjet GetObjectType() const override { return eTypeObjet::FichierSource; }
    CTString sGetTexteBullePoint(gui::Point pt) const override { return pszGetTexteBulleRubrique(pt); }
};

// The result items; for an INSERT or an UPDATE, the file that is written.
class CMGRResultat : public CMGREntite
{
public:
    static constexpr std::string_view sNomClasse = "CMGRResultat";

    std::string_view sGetNomClasse() const override { return sNomClasse; }
    TypeObjet GetObjectType() const override { return eTypeObjet::Resultat; }
    CTString sGetTexteBullePoint(gui::Point pt) const override { return pszGetTexteBulleRubrique(pt); }

    // A row whose type is read from its item, through the diagram's query, once the rows are wanted: a large query
    // has many, looked up in the schema one by one.
    void AjouteRubriqueATyper(TextView sNom, CRubrique* pclRubrique);

protected:
    void DonneTypes(std::vector<stRubriqueEntite>& tabRubriques) const override;

private:
    mutable std::vector<TRef<CRubrique>> m_tabATyper;
};

// The assignments of an INSERT or of an UPDATE.
class CMGRInsertListe : public CMGREntite
{
public:
    static constexpr std::string_view sNomClasse = "CMGRInsertListe";

    std::string_view sGetNomClasse() const override { return sNomClasse; }
    TypeObjet GetObjectType() const override { return eTypeObjet::ListeValeurs; }
};

class CMGRDeleteEntite : public CMGREntite
{
public:
    static constexpr std::string_view sNomClasse = "CMGRDeleteEntite";

    std::string_view sGetNomClasse() const override { return sNomClasse; }
    TypeObjet GetObjectType() const override { return eTypeObjet::Suppression; }
    void vOnDraw(gui::Painter& clPeintre) const override;
};

// The text of a query typed in SQL.
class CMGRCodeSQL : public clGEntite
{
public:
    static constexpr std::string_view sNomClasse = "CMGRCodeSQL";
    static constexpr eStyleObjet eStyle = eStyleObjet::Arrondi;

    explicit CMGRCodeSQL(TextView sSQL = {}) { SetCodeSQL(sSQL); }

    const CTString& sGetCodeSQL() const { return m_sSQL; }
    void SetCodeSQL(TextView sSQL);

    std::string_view sGetNomClasse() const override { return sNomClasse; }
    TypeObjet GetObjectType() const override { return eTypeObjet::CodeSQL; }
    void Serialize(CArchive& ar) override;

protected:
    void vDrawRubrique(gui::Painter& clPeintre, const gui::Rect& rRubriques) const override;

private:
    CTString m_sSQL;
};
