#pragma once

#include "editor/diagram/objets/ancres.h"

class CConditionBase;
class CDocRequete;
class clGPlan;

// Placing the reserve condition with the mouse. For an AND, one line goes from the reserve to the condition that it
// is to follow. For an OR, two lines go to the first and to the last of the conditions that it is an alternative to.
class CInsertionCondition final : public ISuiviInsertion
{
public:
    CInsertionCondition(CDocRequete& clDocument, clGPlanDoc& clPlan) : m_clDocument(clDocument), m_clPlan(clPlan) {}

    // Does nothing when that tree has no reserve. An empty tree takes it at once.
    void Commence(eOperateurNoeud eOp, eTypeCondition eListe, clGPlan& clVue);
    bool bEnCours() const { return m_eEtat != eEtat::Repos; }

    void OnNewLink(clLinkedObject& clDepart, clLinkedObject& clArrivee);

    void AnnuleInsertion() override;
    void AfficheAncresSuivantes(CNoeudCondition& clNoeud) override;
    void RestaureAncres() override;

private:
    enum class eEtat
    {
        Repos,
        CibleEt,
        PremiereCibleOu,
        SecondeCibleOu
    };

    // Those of one box: where a line, or the first of two, may end; and where the second may, for an OR.
    struct stAncres
    {
        TRef<CMGRBoxSelect> pclPremiere;
        TRef<CMGRBoxSelect> pclSeconde;
    };

    CConditionBase& clGetArbre() const;
    const stAncres* pstGetAncres(const CNoeudCondition* pclNoeud) const;
    void CreeAncres();
    // Leaves only the node's first anchor, and shows those where an alternative that starts there may end.
    // Answers how many these are.
    int nAjouteCiblesOU(CNoeudCondition& clNoeud);
    void CommenceLigne(CMGRBoxSelect& clDepart, std::vector<const clGObject*> tabExclus = {});

    void InsereDansArbreVide(eOperateurNoeud eOp);
    template <class TFonc, class... Arguments>
    void Termine(Arguments... arguments);

    CDocRequete& m_clDocument;
    clGPlanDoc& m_clPlan;

    eEtat m_eEtat = eEtat::Repos;
    eTypeCondition m_eListe = eTypeCondition::Where;
    clGPlan* m_pclVue = nullptr;
    TRef<CNoeudCondition> m_pclPremiere;
    std::vector<stAncres> m_tabAncres;
    std::vector<TRef<CMGRLink>> m_tabLignes;
};
