/*
 * Holds the SQL words and the names of an analysis, and answers whether a word is one of them. SQL
 * words live in CSymbolTable, a chained hash table keyed by the folded form of the name, which
 * CNomStandardPile computes for a lookup and CSTRStandard stores. File and item names are copied
 * into two sets when SetAnalyse receives another analysis. Queries are not copied: they are asked
 * of the project at each call.
 */
#include "analysis/langage/noms_sql.h"

#include "contract/projet/projet.h"

namespace
{

// A null file gives an empty list, which spares the callers the test.
CTStringArray tabNomsRubriques(const TRef<IFichierGenerique>& piFichier)
{
    CTStringArray tabNoms;
    for (int i = 0; piFichier && i < piFichier->nGetNbRubrique(); ++i)
    {
        if (const TRef<IRubriqueGenerique> piRubrique = piFichier->piGetRubriqueIndice(i))
            tabNoms.push_back(piRubrique->pszGetNom());
    }
    return tabNoms;
}

}  // namespace

CNomStandardPile::CNomStandardPile(TextView sNom) : m_sNom(sNom), m_nLongueur(sNom.size())
{
    char16_t* pcCible = m_tabInterne;
    if (m_nLongueur > nLongueurInterne)
    {
        m_sLong.resize(m_nLongueur);
        pcCible = m_sLong.data();
    }
    // One unit is written for each unit read, so the folded form has the length of the name and
    // the buffer chosen above suffices.
    for (const char16_t cUnite : sNom)
        *pcCible++ = os::fold(cUnite, os::Ignore::CaseAndAccents);
}

TextView CNomStandardPile::sGetStandard() const
{
    return m_nLongueur > nLongueurInterne ? TextView(m_sLong) : TextView(m_tabInterne, m_nLongueur);
}

CSTRStandard::CSTRStandard(const CNomStandard& clNom)
    : m_sFormes(CTString(clNom.sGetStandard()).append(clNom.sGetNom())),
      m_nLongueurStandard(clNom.sGetStandard().size())
{
}

// At least one bucket, because nSeau divides by their number.
CSymbolTable::CSymbolTable(std::size_t nSeaux) : m_tabSeaux(std::max<std::size_t>(nSeaux, 1), nullptr) {}

CSymbolTable::~CSymbolTable()
{
    for (stEntree* pclEntree : m_tabSeaux)
    {
        // The next entry is read before the current one is deleted.
        while (pclEntree)
            delete std::exchange(pclEntree, pclEntree->pclSuivante);
    }
}

std::size_t CSymbolTable::nSeau(TextView sStandard, std::size_t nSeaux)
{
    std::uint32_t nHache = 0;
    // The mask keeps the hash within 16 bits, so the product cannot overflow. "AB" gives 65 * 63 +
    // 66 = 4161, which is bucket 19 out of 109.
    for (const char16_t cUnite : sStandard)
        nHache = (nHache * 63 + cUnite) & 0xFFFF;
    return nHache % nSeaux;
}

std::unique_ptr<CSymbolTable::stEntree> CSymbolTable::pclCreeEntree(const CNomStandard& clNom) const
{
    return std::make_unique<stEntree>(stEntree{nullptr, CSTRStandard(clNom), 0});
}

const CSymbolTable::stEntree* CSymbolTable::pclAjoute(TextView sNom, std::uint32_t dwFlags)
{
    // The temporary name only borrows sNom, but the entry copies both of its forms. The unique_ptr
    // owns the entry until it is linked.
    std::unique_ptr<stEntree> pclEntree = pclCreeEntree(CNomStandardPile(sNom));
    pclEntree->dwFlags = dwFlags;
    // A reference to the slot itself, so that assigning it changes the table. As the new entry
    // goes to the head, a lookup meets it before an older one of the same name.
    stEntree*& pclTete = m_tabSeaux[nSeau(pclEntree->clNom.sGetStandard(), m_tabSeaux.size())];
    pclEntree->pclSuivante = pclTete;
    pclTete = pclEntree.release();
    ++m_nEntrees;
    return pclTete;
}

const CSymbolTable::stEntree* CSymbolTable::pclCherche(const CNomStandard& clNom) const
{
    const TextView sStandard = clNom.sGetStandard();
    if (sStandard.empty())
        return nullptr;
    for (const stEntree* pclEntree = m_tabSeaux[nSeau(sStandard, m_tabSeaux.size())]; pclEntree;
         pclEntree = pclEntree->pclSuivante)
    {
        if (pclEntree->clNom.sGetStandard() == sStandard)
            return pclEntree;
    }
    return nullptr;
}

std::uint32_t CSymbolTable::dwGetFlags(TextView sNom) const
{
    const stEntree* pclEntree = pclCherche(CNomStandardPile(sNom));
    // A result of 0 does not tell an absent name from one stored without flags.
    return pclEntree ? pclEntree->dwFlags : 0;
}

CNomsSQL::CNomsSQL(std::span<const stMotSQL> tabMots) : m_tabMots(tabMots.begin(), tabMots.end())
{
    for (const stMotSQL& stMot : m_tabMots)
        m_clMots.pclAjoute(stMot.sNom, stMot.nIndicateurs);
}

bool CNomsSQL::bEstMotSQL(TextView sMot) const
{
    const CSymbolTable::stEntree* pclEntree = m_clMots.pclCherche(CNomStandardPile(sMot));
    // In expression mode, a word such as a keyword is refused here and can then be recognised as a
    // name of the analysis.
    return pclEntree && (!m_bModeExpression || (pclEntree->dwFlags & stMotSQL::nFonction));
}

void CNomsSQL::SetAnalyse(IGlobalAnalyse* piAnalyse)
{
    if (piAnalyse == m_piAnalyse)
        return;
    m_piAnalyse = TRef(piAnalyse);
    m_clFichiers.clear();
    m_clRubriques.clear();
    if (!piAnalyse)
        return;

    IAnalyse& iAnalyseHote = *piAnalyse->piGetAnalyse();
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
    // If Adresse is both a file and an item, it is returned as the file, but as the item in
    // "Client.Adresse".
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
    // A query is reported as a file, so that the word after its dot is looked up as an item. The
    // name comes from the project, not from what was typed.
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
