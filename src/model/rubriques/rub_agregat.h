#pragma once

#include "model/rubriques/rubrique.h"

// SUM, AVG, MIN, MAX or COUNT of an item.
class CRubAgregat : public CRubrique
{
public:
    bool operator==(const CRubAgregat&) const = default;
    // A COUNT of nothing, or of a whole file, is COUNT(*).
    CRubAgregat(CRubrique* pclRubrique, eAgregat eFonction, bool bDistinct = false);

    eAgregat eGetAgregat() const { return m_eFonction; }
    bool bEstDistinct() const { return m_bDistinct; }
    bool bEstCountEtoile() const { return m_bCountEtoile; }
    void SetAgregat(eAgregat eFonction, bool bDistinct);
    void SetCountEtoile(bool bCountEtoile) { m_bCountEtoile = bCountEtoile; }

    // Null for COUNT(*); pclGetRubriqueAgregee still tells which file it was put on.
    CRubrique* pclGetRubrique() const override;
    CRubrique* pclGetRubriqueAgregee() const { return m_pclRubrique; }

    eQBTYPES nGetTypeResultat(IGlobalAnalyse* piAnalyse, CRequete* pclRequete);

    eGenreRubrique nGetType() const override { return eGenreRubrique::Agregat; }
    CTString GetSQL(CContexteGenerationSQL& clContexte) const override;
    void AjouteSQL(CTString& sSQL, CContexteGenerationSQL& clContexte) const override;
    CTString GetNomAffiche(IGlobalAnalyse* piAnalyse = nullptr, int nLangue = 0) const override;
    CTString GetDescription(IGlobalAnalyse* piAnalyse = nullptr, int nProfondeur = 0, int nLangue = 0) const override;
    CTString GetLibelle(IGlobalAnalyse* piAnalyse) const override;
    std::optional<stInfoTypeRubrique> bGetInfoType(IGlobalAnalyse* piAnalyse, CRequete* pclRequete = nullptr) override;
    TRef<CRubrique> pclDuplique() const override;
    bool bEgal(const CRubrique* pclAutre) const override;
    void Memorise(CInstantane& clInstantane) override;

private:
    bool bDependDeTousLesFichiers() const override;
    CTString sAppliqueFonction(TextView sArgument) const;

    eAgregat m_eFonction;
    bool m_bDistinct;
    bool m_bCountEtoile;
};

// The type of the aggregate of that item, which may be null; then its digits and decimals, 0 unless it is a decimal.
eQBTYPES nTypeResultatAgregat(CRubrique* pclRubrique, IGlobalAnalyse* piAnalyse, eAgregat eFonction,
                              CRequete* pclRequete);
int nChiffresResultatAgregat(CRubrique* pclRubrique, IGlobalAnalyse* piAnalyse, eAgregat eFonction,
                             CRequete* pclRequete);
int nDecimalesResultatAgregat(CRubrique* pclRubrique, IGlobalAnalyse* piAnalyse, eAgregat eFonction,
                              CRequete* pclRequete);

TRef<CRubAgregat> pclCreeRubAgregatCount(bool bDistinct = false);
