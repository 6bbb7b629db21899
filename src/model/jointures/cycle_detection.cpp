#include "model/jointures/cycle_detection.h"

#include "model/global_analyse.h"
#include "model/requete.h"

namespace
{
// The cardinality of pclIci's side in the last link of the analysis between the files of the two items.
eCardinalite eCardinaliteDe(const CRubrique* pclIci, const CRubAnalyse& clEnFace, const IGlobalAnalyse* piAnalyse)
{
    eCardinalite eCode = eCardinalite::ZeroUn;
    const auto* pclRubrique = dynamic_cast<const CRubAnalyse*>(pclIci);
    if (!pclRubrique || !piAnalyse)
        return eCode;

    const CTString& sIci = pclRubrique->pszGetNomFichier(true);
    const CTString& sEnFace = clEnFace.pszGetNomFichier(true);
    for (const stLiaison* pstLiaison : piAnalyse->tabLiaisonsDuFichier(sIci))
    {
        if (pstLiaison->stPremiere.sFichier == sIci && pstLiaison->stSeconde.sFichier == sEnFace)
            eCode = pstLiaison->stPremiere.eCard;
        else if (pstLiaison->stSeconde.sFichier == sIci && pstLiaison->stPremiere.sFichier == sEnFace)
            eCode = pstLiaison->stSeconde.eCard;
    }
    return eCode;
}

// The source file that the condition leads to from pclFichier; -1 when it is not to be followed.
int nVoisinPar(const CCondJointure& clCondition, const CFicSrc* pclFichier, const CRequete& clRequete,
               const IGlobalAnalyse* piAnalyse)
{
    const CRubrique* pclIci = clCondition.pclGetRubrique();
    const CRubrique* pclEnFace = clCondition.pclGetRubriqueDroite();
    if (!pclIci || !pclIci->bUtiliseFichier(pclFichier))
        std::swap(pclIci, pclEnFace);

    const auto* pclVoisine = dynamic_cast<const CRubAnalyse*>(pclEnFace);
    if (!pclVoisine || bEstMultiple(eCardinaliteDe(pclIci, *pclVoisine, piAnalyse)))
        return -1;
    return clRequete.nChercheFichierSource(pclVoisine->pszGetNomFichier(false));
}
}  // namespace

CCycleDetection::CCycleDetection(const CRequete& clRequete, IGlobalAnalyse* piAnalyse)
{
    const CTTableauPtr<CCondJointure> tabConditions = clRequete.clGetJointures().CollecteCondJointures();
    // A cycle goes out by one condition and comes back by another: with fewer, no file is in the graph.
    if (tabConditions.size() < 2)
        return;
    m_tabConditionsParcourues.resize(tabConditions.size());

    for (const CFicSrc* pclFichier : clRequete.tabGetFichiersSource())
    {
        CFicLiaison& clNoeud = m_tabFichiers.emplace_back();
        int nNbConditions = 0;
        for (int nCondition = 0; nCondition < std::ssize(tabConditions); ++nCondition)
        {
            if (!tabConditions[nCondition]->bUtiliseFichier(pclFichier))
                continue;
            ++nNbConditions;

            // A second condition towards the same file is a composite key, not a cycle.
            const int nVoisin = nVoisinPar(*tabConditions[nCondition], pclFichier, clRequete, piAnalyse);
            if (nVoisin >= 0 &&
                clNoeud.tabAretes.nChercheSi([&](const stArete& stConnue) { return stConnue.nVoisin == nVoisin; }) < 0)
                clNoeud.tabAretes.push_back({nVoisin, nCondition});
        }
        clNoeud.bDansGraphe = nNbConditions >= 2;
    }
}

int CCycleDetection::nDetecte()
{
    for (int nDepart = 0; nDepart < std::ssize(m_tabFichiers); ++nDepart)
    {
        if (!m_tabFichiers[nDepart].bDansGraphe)
            continue;

        m_tabConditionsParcourues.assign(m_tabConditionsParcourues.size(), false);
        for (CFicLiaison& clNoeud : m_tabFichiers)
            clNoeud.nProfondeur = -1;
        if (const int nLongueur = nCherche(nDepart, 0); nLongueur > 0)
            return nLongueur;
    }
    return 0;
}

int CCycleDetection::nCherche(int nFichier, int nProfondeur)
{
    CFicLiaison& clNoeud = m_tabFichiers[nFichier];
    clNoeud.nProfondeur = nProfondeur;
    for (const stArete& stSuivante : clNoeud.tabAretes)
    {
        const CFicLiaison& clVoisin = m_tabFichiers[stSuivante.nVoisin];
        if (!clVoisin.bDansGraphe || m_tabConditionsParcourues[stSuivante.nCondition])
            continue;
        m_tabConditionsParcourues[stSuivante.nCondition] = true;

        if (clVoisin.nProfondeur >= 0)
            return nProfondeur - clVoisin.nProfondeur + 1;
        if (const int nLongueur = nCherche(stSuivante.nVoisin, nProfondeur + 1); nLongueur > 0)
            return nLongueur;
    }

    // Off the current path now: reaching it again closes a cycle through the starting file.
    clNoeud.nProfondeur = 0;
    return 0;
}
