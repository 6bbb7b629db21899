#pragma once

// analysis/jointures proposes how some files are to be joined. The links of the analysis make a graph; the files are
// split into the groups that it connects; each group is searched for its shortest sets of links; and each final
// proposal takes one of those from every group.

#include "analysis/jointures/groupe_fichiers.h"
#include "model/fichier_source.h"
#include "model/global_analyse.h"

class CDetermineJointureRequete;

// The windows of a determination that is not silent. The editor hands them in through a TService.
class IFenetresJointures
{
public:
    // Null when none can be shown.
    virtual std::unique_ptr<IJaugeJointure> piOuvreJauge() = 0;

    // The index of the proposal that the user prefers; nothing when the query has no open document.
    // Showing a proposal applies it.
    virtual std::optional<int> nChoisitProposition(CDetermineJointureRequete& clDetermination) = 0;

protected:
    ~IFenetresJointures() = default;
};

// Used once: the derived class gives the files, CherchePropositions searches, and the proposals are read.
class CDetermineJointure
{
public:
    virtual ~CDetermineJointure() = default;

    // The files to join, without those that the analysis does not know.
    const CTTableauPtr_dwRelease<CFicSrc>& tabGetFichiers() const { return m_tabFichiers; }

    // A group whose search finds nothing is left out of the proposals.
    void CherchePropositions(bool bSilencieux);
    const CTTableau<CPropositionJointure>& tabGetPropositions() const { return m_tabPropositions; }

protected:
    explicit CDetermineJointure(IGlobalAnalyse& iAnalyse) : m_piAnalyse(&iAnalyse) {}

    // Adjusts the graph, just loaded from the analysis.
    virtual void AjouteLiaisonsPropres(CGlobalLiaison& /*clGraphe*/) {}
    // The file behind an alias; empty when the name is none.
    virtual CTString pszGetNomFichierReel(TextView /*sAlias*/) const { return {}; }

    // Nothing for a name added before, or one that the analysis does not know.
    void AjouteFichier(TextView sAliasOuNom, bool bAutomatique);
    CFicSrc* pclChercheFichier(TextView sAliasOuNom) const;

    // With the analysis's own spelling; null when it does not know the file.
    TRef<CFicSrc> pclResoutFichier(TextView sAliasOuNom, bool bAutomatique) const;

    TRef<IGlobalAnalyse> m_piAnalyse;

private:
    std::vector<CGroupeFichiers> CalculeGroupes(CGlobalLiaison& clGraphe) const;
    void CombinePropositions(const CTTableau<CPropositionJointure>& tabDuGroupe);

    CTTableauPtr_dwRelease<CFicSrc> m_tabFichiers;
    CTTableau<CPropositionJointure> m_tabPropositions;
};
