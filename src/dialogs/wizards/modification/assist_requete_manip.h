#pragma once

#include "dialogs/wizards/modification/assist_rubrique.h"
#include "model/fichier_source.h"
#include "model/noms/tables_noms.h"

// A modification query as its windows see it: one file, its items, and how their conditions combine.
// Conditions are numbered from 1 in the order of the items.
class CAssistRequeteManip
{
public:
    // Both start afresh. They fail when the analysis does not know the file, or a condition compares no item.
    bool bChargeRubriquesFichier(CFicSrc& clFichier, IGlobalAnalyse& iAnalyse);
    bool bChargeRequete(CRequete& clRequete, IGlobalAnalyse& iAnalyse);

    // Empty until a file is loaded.
    CTString sGetNomFichier() const { return m_pclFichier ? m_pclFichier->sGetNom() : CTString(); }

    // After changing the conditions of an item, call RenumeroteConditions.
    std::vector<CAssistRubrique>& tabGetRubriques() { return m_tabRubriques; }
    bool bAUneAffectation() const;
    CHashTableParam CollecteParametres() const;

    // Keeps each operator of the expression on the conditions it joined. A new condition is added with AND.
    void RenumeroteConditions();
    int nGetNbConditions() const { return std::ssize(m_tabConditions); }
    CTStringArray tabGetTextesConditions() const;

    // "1 ET (2 OU 3)". It always uses every condition.
    const CTString& sGetExpression() const { return m_sExpression; }
    // Any other expression is ignored.
    void SetExpression(TextView sExpression);

    // Writes everything into an empty query, with objects of its own.
    void Applique(CRequete& clCible, eTypeRequete eType) const;

    // The parameters that both queries have come first, as they were, with their test values.
    static void ConserveOrdreParametres(const CRequete& clAncienne, CRequete& clNouvelle);

private:
    CAssistRubrique& stRubriquePour(CRubrique& clRubrique, IGlobalAnalyse& iAnalyse);
    bool bChargeConditions(CRequete& clRequete, IGlobalAnalyse& iAnalyse);
    void AppliqueAffectations(CRequete& clCible) const;
    void AppliqueConditions(CRequete& clCible) const;

    TRef<CFicSrc> m_pclFichier;
    std::vector<CAssistRubrique> m_tabRubriques;
    TListe<CCondSel> m_tabConditions;  // as the expression numbers them
    CTString m_sExpression;
    TRef<CCondSel> m_pclReserve;  // no window shows it, but it must not be lost
};
