#pragma once

#include "model/fichier_source.h"
#include "model/rubriques/rubrique.h"

// An item of a data file, read through a source file. Its name may end with an array index: "Ventes[3]".
class CRubAnalyse : public CRubrique
{
public:
    bool operator==(const CRubAnalyse&) const = default;
    CRubAnalyse(CFicSrc* pclFichier, TextView sNom) : m_pclFichier(pclFichier), m_sNom(sNom) {}

    CFicSrc* pclGetFichier() const { return m_pclFichier; }
    const CTString& sGetNom() const { return m_sNom; }
    // Once the item is in a query, use CRequete::ModifieRubriqueAnalyse, which keeps the name table right.
    void SetNom(TextView sNom) { m_sNom = sNom; }
    void SetFichier(TRef<CFicSrc> pclFichier) { m_pclFichier = std::move(pclFichier); }
    void Definit(CFicSrc* pclFichier, TextView sNom);

    // "Alias.Item", or "File.Item" when the file has no alias.
    CTString pszGetNomComplet() const;
    // The file's real name, or else its alias-or-name; empty without a file. The file's own text, for as long as
    // the item has that file.
    const CTString& pszGetNomFichier(bool bNomReel) const;
    // The item then stands for the whole file.
    bool bNomVide() const { return m_sNom.empty(); }
    // 0 when the name has no index.
    int nGetIndiceTableau() const;

    eGenreRubrique nGetType() const override { return eGenreRubrique::Analyse; }
    CTString GetSQL(CContexteGenerationSQL& clContexte) const override;
    void AjouteSQL(CTString& sSQL, CContexteGenerationSQL& clContexte) const override;
    // The same without the file, as INSERT and UPDATE name it.
    CTString GetSQLNom() const;
    CTString GetNomAffiche(IGlobalAnalyse* piAnalyse = nullptr, int nLangue = 0) const override;
    CTString GetDescription(IGlobalAnalyse* piAnalyse = nullptr, int nProfondeur = 0, int nLangue = 0) const override;
    CTString GetLibelle(IGlobalAnalyse* piAnalyse) const override;
    std::optional<stInfoTypeRubrique> bGetInfoType(IGlobalAnalyse* piAnalyse, CRequete* pclRequete = nullptr) override;
    TRef<CRubrique> pclDuplique() const override;
    bool bEgal(const CRubrique* pclAutre) const override;
    void Memorise(CInstantane& clInstantane) override;

private:
    void AjouteNomSQLRubrique(CTString& sSQL) const;

    TRef<CFicSrc> m_pclFichier;
    CTString m_sNom;
};

inline TRef<CRubAnalyse> pclCreeRubAnalyse(CFicSrc* pclFichier, TextView sRubrique)
{
    return clCree<CRubAnalyse>(pclFichier, sRubrique);
}

// On a new source file.
TRef<CRubAnalyse> pclCreeRubAnalyseNom(TextView sFichier, TextView sAlias, TextView sRubrique);

// On the query's source file of that alias-or-name, else on a new one spelt as the analysis spells it.
// Null when an analysis is given and neither it nor the query knows the file.
TRef<CRubAnalyse> pclCreeRubAnalyseRequete(TextView sFichier, TextView sRubrique, const CRequete& clRequete,
                                           IGlobalAnalyse* piAnalyse = nullptr);
