#pragma once

#include "model/conditions/valeurs.h"
#include "model/rubriques/rubrique.h"

// One assignment of an INSERT or of an UPDATE: an analysis item of the query, and a constant, a parameter or NULL.
class CInsertRubrique : public CObjetModele
{
public:
    bool operator==(const CInsertRubrique&) const = default;
    CInsertRubrique(CRubrique* pclRubrique, CValSel* pclValeur) : m_pclRubrique(pclRubrique), m_pclValeur(pclValeur) {}

    CRubrique* pclGetRubrique() const { return m_pclRubrique; }
    CValSel* pclGetValeur() const { return m_pclValeur; }
    void SetRubrique(TRef<CRubrique> pclRubrique) { m_pclRubrique = std::move(pclRubrique); }
    void SetValeur(TRef<CValSel> pclValeur) { m_pclValeur = std::move(pclValeur); }

    // The target; null when it is no analysis item.
    CRubAnalyse* pclGetRubriqueAnalyse() const;

    void Memorise(CInstantane& clInstantane) override;

private:
    TRef<CRubrique> m_pclRubrique;
    TRef<CValSel> m_pclValeur;
};
