/*
 * Finds the join paths between files given by name and hands each out as a list of steps. The
 * constructor runs the whole search; piGetChemin then turns a proposal into a path that starts at
 * the first file kept.
 */
#include "analysis/jointures/determine_jointure_fichier.h"

namespace
{

class CCheminFichiers : public CImplInterfaceAddRefRelease<ICheminFichiers>
{
public:
    CCheminFichiers(CPropositionJointure clProposition, TextView sDepart)
    {
        // Works on the by-value copy, which leaves the proposal in the determination as it was.
        clProposition.OrdonneDepuis(sDepart);
        CReqLiaison clPrecedente{sDepart};
        for (const CReqLiaison& clLiaison : clProposition.tabGetLiaisons())
        {
            // Turns links so that each step leaves from a file already reached. From A, the links
            // B-A and C-B become A to B, then B to C. The first link is compared with the start,
            // the later ones with the step before.
            const bool bInverse =
                m_tabEtapes.empty() ? clLiaison.sFichier2 == sDepart : !clPrecedente.bTouche(clLiaison.sFichier1);
            clPrecedente = bInverse && !clLiaison.bEstPseudo() ? clLiaison.clInverse() : clLiaison;
            m_tabEtapes.push_back({sConcatenePoint(clPrecedente.sFichier1, clPrecedente.sRubrique1),
                                   sConcatenePoint(clPrecedente.sFichier2, clPrecedente.sRubrique2)});
        }
    }

    int nGetNbLiaisons() const override { return std::ssize(m_tabEtapes); }

    stEtapeChemin GetLiaison(int nIndice) const override
    {
        return m_tabEtapes.bIndiceValide(nIndice) ? m_tabEtapes[nIndice] : stEtapeChemin();
    }

private:
    CTTableau<stEtapeChemin> m_tabEtapes;
};

}  // namespace

CDetermineJointureFichier::CDetermineJointureFichier(std::span<const Text> tabNoms, IGlobalAnalyse& iAnalyse)
    : CDetermineJointure(iAnalyse)
{
    for (const Text& sNom : tabNoms)
        AjouteFichier(sNom, false);
    CherchePropositions(true);
}

TRef<ICheminFichiers> CDetermineJointureFichier::piGetChemin(int nIndice) const
{
    if (!tabGetPropositions().bIndiceValide(nIndice))
        return nullptr;
    return clCree<CCheminFichiers>(tabGetPropositions()[nIndice], tabGetFichiers().front()->sGetNom());
}
