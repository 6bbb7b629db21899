#include "model/instantane.h"

#include "model/requete.h"

CInstantane::CInstantane(const CRequete& clRequete)
    : m_pstModele(std::make_unique<stModeleRequete>(clRequete.m_stModele))
{
    const stModeleRequete& stModele = *m_pstModele;
    // Each item, condition and value at least once: room for them all spares the walk its growths.
    const std::size_t nObjets = stModele.tabRubriquesAnalyse.size() + stModele.tabResultats.size() +
                                stModele.stWhere.tabFeuilles.size() + stModele.stHaving.tabFeuilles.size();
    m_clDejaVus.reserve(2 * nObjets);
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

    // Only the walk needed it, and a history keeps many snapshots.
    m_clDejaVus = decltype(m_clDejaVus)();
}

CInstantane::CInstantane(CInstantane&&) noexcept = default;
CInstantane::~CInstantane() = default;

void CInstantane::Restaure(CRequete& clRequete) const
{
    for (const std::unique_ptr<IEtat>& piEtat : m_tabEtats)
        piEtat->Restaure();
    clRequete.m_stModele = *m_pstModele;
}

void CInstantane::Suit(CObjetModele* pclObjet)
{
    if (pclObjet && m_clDejaVus.insert(pclObjet).second)
        pclObjet->Memorise(*this);
}
