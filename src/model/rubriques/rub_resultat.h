#pragma once

// The entries of the SELECT, ORDER BY and GROUP BY lists.

#include "model/rubriques/rubrique.h"

// A result item: an expression under a name. Those of a union have a type and no child.
class CRubAlias : public CRubrique
{
public:
    bool operator==(const CRubAlias&) const = default;
    CRubAlias(CRubrique* pclRubrique, TextView sNom) : CRubrique(pclRubrique), m_sNom(sNom) {}

    const CTString& sGetNom() const { return m_sNom; }
    // Once the item is in a query, use CRequete::RenommeRubriqueResultat, which keeps the name table right.
    void SetNom(TextView sNom) { m_sNom = sNom; }

    eQBTYPES nGetTypeRubrique() const { return m_eType; }
    int nGetNbChiffres() const { return m_nNbChiffres; }
    int nGetNbDecimales() const { return m_nNbDecimales; }
    void SetTypeRubrique(eQBTYPES eType) { m_eType = eType; }
    void SetNbChiffres(int nNbChiffres) { m_nNbChiffres = nNbChiffres; }
    void SetNbDecimales(int nNbDecimales) { m_nNbDecimales = nNbDecimales; }

    eNatureRubrique nGetNature() const;

    // The name as SQL refers to it.
    CTString GetSQLNom() const;

    eGenreRubrique nGetType() const override { return eGenreRubrique::Resultat; }
    CTString GetSQL(CContexteGenerationSQL& clContexte) const override;
    void AjouteSQL(CTString& sSQL, CContexteGenerationSQL& clContexte) const override;
    CTString GetNomAffiche(IGlobalAnalyse* piAnalyse = nullptr, int nLangue = 0) const override;
    CTString GetDescription(IGlobalAnalyse* piAnalyse = nullptr, int nProfondeur = 0, int nLangue = 0) const override;
    std::optional<stInfoTypeRubrique> bGetInfoType(IGlobalAnalyse* piAnalyse, CRequete* pclRequete = nullptr) override;
    TRef<CRubrique> pclDuplique() const override;
    bool bEgal(const CRubrique* pclAutre) const override;
    void Memorise(CInstantane& clInstantane) override;

private:
    void AjouteSQLNom(CTString& sSQL) const;

    CTString m_sNom;
    eQBTYPES m_eType{};
    int m_nNbChiffres = 0;
    int m_nNbDecimales = 0;
};

// A sort on a result item or on a parameter item.
class CRubTri : public CRubrique
{
public:
    bool operator==(const CRubTri&) const = default;
    explicit CRubTri(CRubrique* pclRubrique, eSensTri eSens = eSensTri::Croissant)
        : CRubrique(pclRubrique), m_eSens(eSens)
    {
    }

    eSensTri eGetSens() const { return m_eSens; }
    void SetSens(eSensTri eSens) { m_eSens = eSens; }

    eGenreRubrique nGetType() const override { return eGenreRubrique::Tri; }
    CTString GetSQL(CContexteGenerationSQL& clContexte) const override;
    CTString GetNomAffiche(IGlobalAnalyse* piAnalyse = nullptr, int nLangue = 0) const override;
    CTString GetDescription(IGlobalAnalyse* piAnalyse = nullptr, int nProfondeur = 0, int nLangue = 0) const override;
    TRef<CRubrique> pclDuplique() const override;
    bool bEgal(const CRubrique* pclAutre) const override;
    void Memorise(CInstantane& clInstantane) override;

private:
    eSensTri m_eSens;
};

// A grouping on a result item or on an analysis item.
class CRubGroupe : public CRubrique
{
public:
    bool operator==(const CRubGroupe&) const = default;
    explicit CRubGroupe(CRubrique* pclRubrique) : CRubrique(pclRubrique) {}

    eGenreRubrique nGetType() const override { return eGenreRubrique::Groupe; }
    CTString GetSQL(CContexteGenerationSQL& clContexte) const override;
    CTString GetNomAffiche(IGlobalAnalyse* piAnalyse = nullptr, int nLangue = 0) const override;
    CTString GetDescription(IGlobalAnalyse* piAnalyse = nullptr, int nProfondeur = 0, int nLangue = 0) const override;
    TRef<CRubrique> pclDuplique() const override;
    void Memorise(CInstantane& clInstantane) override;
};

// What a result item shows; any other item, a result item without child and null give themselves.
CRubrique* pclGetExpression(CRubrique* pclRubrique);

inline TRef<CRubAlias> pclCreeRubAlias(CRubrique* pclRubrique, TextView sNom)
{
    return clCree<CRubAlias>(pclRubrique, sNom);
}

inline TRef<CRubTri> pclCreeRubTri(CRubrique* pclRubrique, eSensTri eSens)
{
    return clCree<CRubTri>(pclRubrique, eSens);
}

inline TRef<CRubGroupe> pclCreeRubGroupe(CRubrique* pclRubrique)
{
    return clCree<CRubGroupe>(pclRubrique);
}
