#include "model/instantane.h"

#include "model/requete.h"

#include <atomic>

namespace
{

// Each walk marks the objects that it has kept with a number of its own, so that one reached twice is kept once.
std::atomic<std::uint64_t> s_nPassages = 0;

}  // namespace

CInstantane::CInstantane(const CRequete& clRequete)
    : m_pstModele(std::make_unique<stModeleRequete>(clRequete.m_stModele)), m_nPassage(++s_nPassages)
{
    const stModeleRequete& stModele = *m_pstModele;
    // Each item, condition and value at least once: room for them all spares the walk its growths.
    const std::size_t nObjets = stModele.tabRubriquesAnalyse.size() + stModele.tabResultats.size() +
                                stModele.stWhere.tabFeuilles.size() + stModele.stHaving.tabFeuilles.size();
    m_tabEtats.reserve(2 * nObjets);
    Suit(stModele.tabFichiers);
    Suit(stModele.tabFichiersAjoutes);
    Suit(stModele.tabFichiersSupprimes);
    Suit(stModele.tabRubriquesAnalyse);
    Suit(stModele.tabResultats);
    Suit(stModele.tabTris);
    Suit(stModele.tabGroupes);
    Suit(stModele.tabAffectations);
    Suit(stModele.tabParametres);
    Suit(stModele.tabRubParametres);
    stModele.clJointures.Memorise(*this);
    for (const stClauseConditions* pstClause : {&stModele.stWhere, &stModele.stHaving})
    {
        Suit(pstClause->tabFeuilles);
        pstClause->clArbre.Memorise(*this);
    }
}

CInstantane::~CInstantane()
{
    Detruit();
}

void CInstantane::Detruit()
{
    for (IEtat* piEtat : m_tabEtats)
        piEtat->~IEtat();
    m_tabEtats.clear();
}

void CInstantane::Restaure(CRequete& clRequete) const&
{
    for (const IEtat* piEtat : m_tabEtats)
        piEtat->Restaure();
    clRequete.m_stModele = *m_pstModele;
}

void CInstantane::Restaure(CRequete& clRequete) &&
{
    for (IEtat* piEtat : m_tabEtats)
        piEtat->Rend();
    clRequete.m_stModele = std::move(*m_pstModele);
    Detruit();
}

void CInstantane::Echange(CRequete& clRequete)
{
    for (IEtat* piEtat : m_tabEtats)
        piEtat->Echange();
    std::swap(clRequete.m_stModele, *m_pstModele);
}

void CInstantane::Suit(CObjetModele* pclObjet)
{
    if (pclObjet && pclObjet->bMarquePassage(m_nPassage))
        pclObjet->Memorise(*this);
}
