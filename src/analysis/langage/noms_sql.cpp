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

CNomStandard::CNomStandard(TextView sNom) : m_sNom(sNom), m_nLongueur(sNom.size())
{
    char16_t* pcCible = m_tabInterne;
    if (m_nLongueur > nLongueurInterne)
    {
        m_sLong.resize(m_nLongueur);
        pcCible = m_sLong.data();
    }
    for (const char16_t cUnite : sNom)
        *pcCible++ = os::fold(cUnite, os::Ignore::CaseAndAccents);
}

TextView CNomStandard::sGetStandard() const
{
    return m_nLongueur > nLongueurInterne ? TextView(m_sLong) : TextView(m_tabInterne, m_nLongueur);
}

// The standardised form, then the word as the analyser gives it, in one buffer.
struct CSymbolTable::stEntree
{
    stEntree* pclSuivante;
    Text sFormes;
    std::size_t nLongueurStandard;
    std::size_t nMot;  // in m_tabMots

    TextView sGetStandard() const { return TextView(sFormes).substr(0, nLongueurStandard); }
};

CSymbolTable::CSymbolTable(std::span<const stMotSQL> tabMots, std::size_t nSeaux)
    : m_tabMots(tabMots.begin(), tabMots.end()), m_tabSeaux(std::max<std::size_t>(nSeaux, 1), nullptr)
{
    for (const stMotSQL& stMot : m_tabMots)
        Ajoute(stMot);
}

CSymbolTable::~CSymbolTable()
{
    for (stEntree* pclEntree : m_tabSeaux)
    {
        while (pclEntree)
            delete std::exchange(pclEntree, pclEntree->pclSuivante);
    }
}

std::size_t CSymbolTable::nSeau(TextView sStandard, std::size_t nSeaux)
{
    std::uint32_t nHache = 0;
    for (const char16_t cUnite : sStandard)
        nHache = (nHache * 63 + cUnite) & 0xFFFF;
    return nHache % nSeaux;
}

// At the head of its bucket, so that it hides an earlier entry of the same name.
void CSymbolTable::Ajoute(const stMotSQL& stMot)
{
    const CNomStandard clNom(stMot.sNom);
    const TextView sStandard = clNom.sGetStandard();
    stEntree*& pclTete = m_tabSeaux[nSeau(sStandard, m_tabSeaux.size())];
    pclTete = new stEntree{pclTete, Text(sStandard).append(stMot.sNom), sStandard.size(),
                           static_cast<std::size_t>(&stMot - m_tabMots.data())};
    ++m_nEntrees;
}

const stMotSQL* CSymbolTable::pclCherche(TextView sMot) const
{
    if (sMot.empty())
        return nullptr;
    const CNomStandard clNom(sMot);
    const TextView sStandard = clNom.sGetStandard();
    for (const stEntree* pclEntree = m_tabSeaux[nSeau(sStandard, m_tabSeaux.size())]; pclEntree;
         pclEntree = pclEntree->pclSuivante)
    {
        if (pclEntree->sGetStandard() == sStandard)
            return &m_tabMots[pclEntree->nMot];
    }
    return nullptr;
}

std::uint32_t CSymbolTable::dwGetFlags(TextView sMot) const
{
    const stMotSQL* pstMot = pclCherche(sMot);
    return pstMot ? pstMot->nIndicateurs : 0;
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
