#include "model/instantane.h"

#include "model/requete.h"

#include <atomic>

namespace
{

// Each walk marks the objects that it has kept with a number of its own, so that one reached twice is kept once.
std::atomic<std::uint64_t> s_nPassages = 0;

}  // namespace

CInstantane::CInstantane(const CRequete& clRequete)
    : m_pclMemoire(std::make_unique<std::pmr::monotonic_buffer_resource>()),
      m_pstModele(std::make_unique<stModeleRequete>(clRequete.m_stModele)), m_nPassage(++s_nPassages)
{
    Parcourt(*m_pstModele);
}

CInstantane::CInstantane(eMarque) : m_nPassage(++s_nPassages), m_bCopie(false) {}

std::uint64_t CInstantane::nMarqueObjets(const CRequete& clRequete)
{
    CInstantane clMarques(eMarque{});
    clMarques.Parcourt(clRequete.m_stModele);
    return clMarques.m_nPassage;
}

void CInstantane::Parcourt(const stModeleRequete& stModele)
{
    // Each item, condition and value at least once: room for them all spares the walk its growths.
    const std::size_t nObjets = stModele.tabRubriquesAnalyse.size() + stModele.tabResultats.size() +
                                stModele.stWhere.tabFeuilles.size() + stModele.stHaving.tabFeuilles.size();
    if (m_bCopie)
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

// The state left is taken whole, not only on the objects whose fields this snapshot holds: what changes the query
// after it comes back, as a purge or a join check, may touch any object, and must be undone when the state left comes
// back in its turn. The next Allege drops what it did not touch.
void CInstantane::Echange(CRequete& clRequete)
{
    CInstantane clQuitte(clRequete);
    std::move(*this).Restaure(clRequete);
    std::swap(m_pclMemoire, clQuitte.m_pclMemoire);
    std::swap(m_pstModele, clQuitte.m_pstModele);
    std::swap(m_tabEtats, clQuitte.m_tabEtats);
}

void CInstantane::Allege(const CRequete& clRequete)
{
    Allege(nMarqueObjets(clRequete));
}

void CInstantane::Allege(const CInstantane& clPresent)
{
    Allege(clPresent.m_nPassage);
}

bool CInstantane::bMemesObjets(const CRequete& clRequete) const
{
    return m_pstModele && *m_pstModele == clRequete.m_stModele;
}

void CInstantane::Allege(std::uint64_t nPresents)
{
    auto pclMemoire = std::make_unique<std::pmr::monotonic_buffer_resource>();
    std::vector<IEtat*> tabGardes;
    for (IEtat* piEtat : m_tabEtats)
    {
        if (!piEtat->bInchange(nPresents))
            tabGardes.push_back(piEtat->piDeplaceVers(*pclMemoire));
    }
    Detruit();
    m_tabEtats = std::move(tabGardes);
    m_pclMemoire = std::move(pclMemoire);
}

void CInstantane::Suit(CObjetModele* pclObjet)
{
    if (pclObjet && pclObjet->bMarquePassage(m_nPassage))
        pclObjet->Memorise(*this);
}
