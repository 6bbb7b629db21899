#pragma once

#include "analysis/jointures/determine_jointure.h"
#include "model/jointures/noeud_jointure.h"
#include "model/rubriques/rub_analyse.h"
#include "model/services.h"

// The joins of one query: from the files that it uses, its aliases, and the joins that the user wrote or removed.
class CDetermineJointureRequete : public CDetermineJointure
{
public:
    static constexpr int nAucuneProposition = -1;

    CDetermineJointureRequete(CRequete& clRequete, IGlobalAnalyse& iAnalyse);

    CRequete& clGetRequete() const { return m_clRequete; }

    // The query's own source files are among those that its items and joins call for, and the query has each of
    // those. Its joins are only read for their files.
    static bool bFichiersInchanges(CRequete& clRequete, IGlobalAnalyse& iAnalyse);

    // The first of those that hold most of the joins that the query had.
    int nChercheMeilleureProposition() const;

    // Rebuilds the source files and the join tree. One proposal may be applied after another.
    // A join that the query had and the proposal keeps stays as it was written.
    void AppliqueProposition(int nIndice);

private:
    // Without the joins that the query has, which only the proposals need.
    struct stFichiersSeuls
    {
    };
    CDetermineJointureRequete(CRequete& clRequete, IGlobalAnalyse& iAnalyse, stFichiersSeuls);

    // A join condition that the query had, and its node if it was in the tree.
    struct stJointureExistante
    {
        CReqLiaison clLiaison;
        TRef<CCondJointure> pclCondition;
        TRef<CNoeudJointureOperation> pclNoeud;
    };

    void AjouteFichiers();
    void MemoriseJointures();
    void AjouteLiaisonsPropres(CGlobalLiaison& clGraphe) override;
    void AjouteAlias(CGlobalLiaison& clGraphe) const;
    CTString pszGetNomFichierReel(TextView sAlias) const override;
    CTString sNomDansAnalyse(TextView sFichier) const;
    std::optional<CReqLiaison> clLiaisonDe(const CCondJointure& clCondition) const;
    const stJointureExistante* pstChercheExistante(const CReqLiaison& clLiaison) const;

    void ReconstruitFichiersSource(const CPropositionJointure& clProposition);
    void AjouteFichiersDeLArbre();
    void ConstruitJointures(const CPropositionJointure& clProposition);
    TRef<CNoeudJointureOperation> pclCreeNoeudJointure(const CReqLiaison& clLiaison);
    CRubAnalyse* pclReprendRubrique(TextView sFichier, TextView sRubrique);
    void ReprendConditions(const stJointureExistante& stAncienne);

    CRequete& m_clRequete;
    CTTableauPtr_dwRelease<CFicSrc> m_tabSourcesInitiales;
    std::vector<stJointureExistante> m_tabExistantes;
    CTTableauPtr_dwRelease<CRubAnalyse> m_tabRubriquesAjoutees;
};

// What the model calls when it checks the joins of a query.
class CDeterminationJointures final : public IDeterminationJointures
{
public:
    bool bJointuresAJour(CRequete& clRequete, IGlobalAnalyse& iAnalyse) override;
    stResultat stDetermine(CRequete& clRequete, IGlobalAnalyse& iAnalyse, bool bSilencieux) override;
};
