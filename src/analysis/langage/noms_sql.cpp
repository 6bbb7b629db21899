#include "analysis/langage/noms_sql.h"

#include "contract/projet/projet.h"

namespace
{

CTStringArray tabNomsRubriques(const TRef<IFichierGenerique>& piFichier)
{
    CTStringArray tabNoms;
    for (int i = 0; piFichier && i < piFichier->nGetNbRubrique(); ++i)
    {
        if (const TRef<IRubriqueGenerique> piRubrique = piFichier->piGetRubriqueIndice(i))
            tabNoms.Ajoute(piRubrique->pszGetNom());
    }
    return tabNoms;
}

}  // namespace

CSymbolTable::CSymbolTable(std::span<const stMotSQL> tabMots) : m_tabMots(tabMots.begin(), tabMots.end())
{
    for (std::size_t i = 0; i < m_tabMots.size(); ++i)
        m_clIndices[m_tabMots[i].sNom] = i;
}

const stMotSQL* CSymbolTable::pclCherche(TextView sMot) const
{
    const auto it = m_clIndices.find(sMot);
    return it == m_clIndices.end() ? nullptr : &m_tabMots[it->second];
}

bool CNomsSQL::bEstMotSQL(TextView sMot) const
{
    const stMotSQL* pstMot = m_clMots.pclCherche(sMot);
    return pstMot && (!m_bModeExpression || (pstMot->nIndicateurs & stMotSQL::nFonction));
}

void CNomsSQL::SetAnalyse(IGlobalAnalyse* piAnalyse)
{
    if (piAnalyse == m_piAnalyse)
        return;
    m_piAnalyse = piAnalyse;
    m_clFichiers.clear();
    m_clRubriques.clear();
    if (!piAnalyse)
        return;

    IAnalyse& iAnalyseHote = piAnalyse->piGetAnalyse();
    for (int i = 0; i < iAnalyseHote.nGetNbFichier(); ++i)
    {
        const TRef<IFichierGenerique> piFichier = iAnalyseHote.piGetFichier(i);
        if (piFichier)
            m_clFichiers.emplace(piFichier->pszGetNom());
        for (CTString& sRubrique : tabNomsRubriques(piFichier))
            m_clRubriques.insert(std::move(sRubrique));
    }
}

std::optional<stNomAnalyse> CNomsSQL::stChercheNomCache(TextView sMot, bool bApresFichier) const
{
    const auto itFichier = m_clFichiers.find(sMot);
    const auto itRubrique = m_clRubriques.find(sMot);
    if (itRubrique != m_clRubriques.end() && (bApresFichier || itFichier == m_clFichiers.end()))
        return stNomAnalyse{*itRubrique, false};
    if (itFichier != m_clFichiers.end())
        return stNomAnalyse{*itFichier, true};
    return std::nullopt;
}

std::optional<stNomAnalyse> CNomsSQL::stChercheNomAnalyse(TextView sMot, bool bApresFichier) const
{
    if (std::optional<stNomAnalyse> stNom = stChercheNomCache(sMot, bApresFichier))
        return stNom;
    const IProjet* piProjet = piGetProjet();
    if (!piProjet || piProjet->typeDe(sMot) != eTypeElement::Requete)
        return std::nullopt;
    return stNomAnalyse{piProjet->nomDe(piProjet->cheminDe(sMot)), true};
}

std::vector<Text> CNomsSQL::tabGetRequetes() const
{
    return piGetProjet() ? piGetProjet()->elements(eTypeElement::Requete) : std::vector<Text>();
}

CTStringArray CNomsSQL::tabGetRubriquesDe(TextView sFichier) const
{
    return tabNomsRubriques(m_piAnalyse ? m_piAnalyse->piGetFichierParNom(sFichier) : nullptr);
}
