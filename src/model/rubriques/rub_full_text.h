/*
 * Models a full-text search as an item: the index sits in the inherited child and the searched
 * items in the inherited operands, so the tree walks of CRubrique reach them, while the search
 * value is kept apart in a field of its own.
 */
#pragma once

#include "model/conditions/valeurs.h"
#include "model/rubriques/rubrique.h"

// MATCH(items) AGAINST(value). The child is the full-text index; the operands are the searched items.
class CRubFullText : public CRubrique
{
public:
    bool operator==(const CRubFullText&) const = default;
    CRubFullText(CRubrique* pclIndex, TListe<CRubrique> tabRubriques, CValSel* pclValeur, bool bTousLesMots);

    void SetRubriques(TListe<CRubrique> tabRubriques) { m_tabOperandes = std::move(tabRubriques); }

    // A constant or a parameter.
    CValSel* pclGetValeurRecherche() const { return m_pclValeur; }
    void SetValeurRecherche(TRef<CValSel> pclValeur) { m_pclValeur = std::move(pclValeur); }

    bool bTousLesMots() const { return m_bTousLesMots; }
    void SetTousLesMots(bool bTous) { m_bTousLesMots = bTous; }

    // With this kind, CRubAlias::nGetNature classes a result item over the search as a
    // calculation.
    eGenreRubrique nGetType() const override { return eGenreRubrique::FullText; }
    CTString GetSQL(CContexteGenerationSQL& clContexte) const override;
    CTString GetNomAffiche(IGlobalAnalyse* piAnalyse = nullptr, int nLangue = 0) const override;
    std::optional<stInfoTypeRubrique> bGetInfoType(IGlobalAnalyse* piAnalyse, CRequete* pclRequete = nullptr) override;
    TRef<CRubrique> pclDuplique() const override;
    bool bEgal(const CRubrique* pclAutre) const override;
    bool bRemplaceParametre(const CParam* pclAncien, CParam* pclNouveau) override;
    void Memorise(CInstantane& clInstantane) override;

private:
    // CollecteParametres, bUtiliseParametre and AjouteNomsParametres of CRubrique see only what
    // this returns, since the search value is neither child nor operand.
    CTTableauPtr<CParam> tabParametresPropres() const override;
    CTString sAppelMatch(const CTStringArray& tabRubriques, CContexteGenerationSQL& clContexte) const;

    TRef<CValSel> m_pclValeur;
    // No initializer here, so the constructor has to set it.
    bool m_bTousLesMots;
};

inline TRef<CRubFullText> pclCreeRubFullText(CRubrique* pclIndex, TListe<CRubrique> tabRubriques, CValSel* pclValeur,
                                             bool bTousLesMots)
{
    return clCree<CRubFullText>(pclIndex, std::move(tabRubriques), pclValeur, bTousLesMots);
}
