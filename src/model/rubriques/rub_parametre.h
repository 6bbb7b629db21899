/*
 * Lets a parameter stand where the query expects an item, through a reference that may be shared
 * with the query or with other items.
 */
#pragma once

#include "model/conditions/valeurs.h"
#include "model/rubriques/rubrique.h"

// A parameter of the query standing as an item: selected, or sorted on.
class CRubParametre : public CRubrique
{
public:
    bool operator==(const CRubParametre&) const = default;
    // Shares the given parameter instead of copying it, unlike pclDuplique.
    explicit CRubParametre(CParam* pclParametre) : m_pclParametre(pclParametre) {}
    // With a new parameter of its own.
    CRubParametre(TextView sNom, TextView sValeur);

    CParam* pclGetParametre() const { return m_pclParametre; }
    void SetParametre(TRef<CParam> pclParametre) { m_pclParametre = std::move(pclParametre); }

    eGenreRubrique nGetType() const override { return eGenreRubrique::Parametre; }
    CTString GetSQL(CContexteGenerationSQL& clContexte) const override;
    CTString GetNomAffiche(IGlobalAnalyse* piAnalyse = nullptr, int nLangue = 0) const override;
    CTString GetLibelle(IGlobalAnalyse* piAnalyse) const override;
    std::optional<stInfoTypeRubrique> bGetInfoType(IGlobalAnalyse* piAnalyse, CRequete* pclRequete = nullptr) override;
    TRef<CRubrique> pclDuplique() const override;
    bool bEgal(const CRubrique* pclAutre) const override;
    // Overridden because the base walk reads tabParametresPropres, which stays empty here.
    void CollecteParametres(CTTableauPtr<CParam>& tabParametres) const override;
    bool bRemplaceParametre(const CParam* pclAncien, CParam* pclNouveau) override;
    void Memorise(CInstantane& clInstantane) override;

private:
    // Must not be null, as the methods use it without a test.
    TRef<CParam> m_pclParametre;
};

// The comment comes second here, whereas the second text of the constructor is the value.
TRef<CRubParametre> pclCreeRubParametre(TextView sNom, TextView sCommentaire = {}, TextView sValeur = {});
