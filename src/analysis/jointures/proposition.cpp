/*
 * Merges, searches, labels and reorders the links of one proposal, all of it on the single array
 * that the object holds.
 */
#include "analysis/jointures/proposition.h"

void CPropositionJointure::AjouteLiaisons(const CPropositionJointure& clAutre)
{
    m_tabLiaisons.insert(m_tabLiaisons.end(), clAutre.m_tabLiaisons.begin(), clAutre.m_tabLiaisons.end());
}

bool CPropositionJointure::bContientLiaison(const CReqLiaison& clLiaison) const
{
    return m_tabLiaisons.nChercheSi([&](const CReqLiaison& clPropre) { return clPropre.bCorrespond(clLiaison); }) >= 0;
}

CTString CPropositionJointure::GetLibelle() const
{
    CTStringArray tabLibelles;
    for (const auto& [sFichier1, sRubrique1, sFichier2, sRubrique2] : m_tabLiaisons)
    {
        tabLibelles.push_back(sFichier2.empty()
                                  ? CTString(sFichier1)
                                  : os::format(u"%s.%s <-> %s.%s", sFichier1, sRubrique1, sFichier2, sRubrique2));
    }
    return tabLibelles.sJoint(u", ");
}

// From A, the links B-C, D-E, A-B become A-B, B-C, D-E: the links that were passed over keep their
// relative order. The chain ends when no remaining link touches the current file, or when the link
// found has no other file.
void CPropositionJointure::OrdonneDepuis(TextView sFichier)
{
    CTString sCourant = sFichier;
    for (auto itPlace = m_tabLiaisons.begin(); !sCourant.empty(); ++itPlace)
    {
        const auto itSuivante = std::find_if(itPlace, m_tabLiaisons.end(),
                                             [&](const CReqLiaison& clLiaison) { return clLiaison.bTouche(sCourant); });
        if (itSuivante == m_tabLiaisons.end())
            return;
        // Read before the rotation, after which itSuivante designates another link.
        sCourant = itSuivante->pszAutreFichier(sCourant);
        std::rotate(itPlace, itSuivante, itSuivante + 1);
    }
}
