/*
 * Gives items their shared behaviour as nodes of a tree: walks that search, collect and replace,
 * default texts and types taken from the child, and helpers for copying, comparing and recording.
 * The walks take the item itself, then its child, then its operands in order. They keep no list of
 * visited items, so an object used in two places is visited twice and an item must never end up
 * below itself. The yes-or-no searches share bUneConvient, which stops at the first match, while
 * the collecting walks go through the whole tree.
 */
#include "model/rubriques/rubrique.h"

#include "model/conditions/valeurs.h"
#include "model/instantane.h"
#include "model/noms/tables_noms.h"
#include "model/rubriques/rub_analyse.h"
#include "model/sql/contexte_generation.h"

namespace
{
// Null for a kind other than a column, which sends the callers on to bDependDeTousLesFichiers.
const CFicSrc* pclFichierDe(const CRubrique& clRubrique)
{
    const bool bAnalyse = clRubrique.nGetType() == eGenreRubrique::Analyse;
    return bAnalyse ? static_cast<const CRubAnalyse&>(clRubrique).pclGetFichier() : nullptr;
}
}  // namespace

// Defined here and not in the header, which works as long as only this file calls it.
template <class Predicat>
bool CRubrique::bUneConvient(const Predicat& bConvient) const
{
    if (bConvient(*this) || (m_pclRubrique && m_pclRubrique->bUneConvient(bConvient)))
        return true;
    return std::any_of(m_tabOperandes.begin(), m_tabOperandes.end(),
                       [&](const CRubrique* pclOperande) { return pclOperande->bUneConvient(bConvient); });
}

CTString CRubrique::GetDescription(IGlobalAnalyse* piAnalyse, int /*nProfondeur*/, int nLangue) const
{
    return GetNomAffiche(piAnalyse, nLangue);
}

CTString CRubrique::GetLibelle(IGlobalAnalyse* piAnalyse) const
{
    return m_pclRubrique ? m_pclRubrique->GetLibelle(piAnalyse) : CTString();
}

std::optional<stInfoTypeRubrique> CRubrique::bGetInfoType(IGlobalAnalyse* piAnalyse, CRequete* pclRequete)
{
    return m_pclRubrique ? m_pclRubrique->bGetInfoType(piAnalyse, pclRequete) : std::nullopt;
}

bool CRubrique::bEgal(const CRubrique* pclAutre) const
{
    // Operands are not compared here; a kind that has them must add bMemesOperandes or another
    // test of its own.
    return pclAutre && nGetType() == pclAutre->nGetType() && bMemeRubrique(m_pclRubrique, pclAutre->m_pclRubrique);
}

void CRubrique::CollecteRubriquesType(CTTableauPtr<CRubrique>& tabRubriques, eGenreRubrique eGenre)
{
    if (nGetType() == eGenre)
        tabRubriques.push_back(this);
    if (m_pclRubrique)
        m_pclRubrique->CollecteRubriquesType(tabRubriques, eGenre);
    for (CRubrique* pclOperande : m_tabOperandes)
        pclOperande->CollecteRubriquesType(tabRubriques, eGenre);
}

CTTableauPtr<CRubAnalyse> CRubrique::tabRubriquesAnalyse()
{
    CTTableauPtr<CRubrique> tabRubriques;
    CollecteRubriquesType(tabRubriques, eGenreRubrique::Analyse);

    CTTableauPtr<CRubAnalyse> tabAnalyse;
    // The cast holds because only items of kind Analyse were collected.
    for (CRubrique* pclRubrique : tabRubriques)
        tabAnalyse.push_back(static_cast<CRubAnalyse*>(pclRubrique));
    return tabAnalyse;
}

void CRubrique::CollecteParents(CTTableauPtr<CRubrique>& tabParents, const CRubrique* pclRubrique)
{
    // The null test matters: without it, a search for null would match every item that has no
    // child. An item holding pclRubrique both as child and as operand is added once.
    if (pclRubrique && (m_pclRubrique == pclRubrique || m_tabOperandes.nGetIndice(pclRubrique) >= 0))
        tabParents.push_back(this);
    if (m_pclRubrique)
        m_pclRubrique->CollecteParents(tabParents, pclRubrique);
    for (CRubrique* pclOperande : m_tabOperandes)
        pclOperande->CollecteParents(tabParents, pclRubrique);
}

bool CRubrique::bContientRubrique(const CRubrique* pclRubrique) const
{
    return bUneConvient([&](const CRubrique& clRubrique) { return &clRubrique == pclRubrique; });
}

bool CRubrique::bRemplaceRubrique(const CRubrique* pclAncienne, CRubrique* pclNouvelle)
{
    bool bTrouvee = false;
    const auto Remplace = [&](TRef<CRubrique>& pclPlace)
    {
        // An empty place is skipped, so a null pclAncienne does not fill a missing child.
        if (!pclPlace || pclPlace != pclAncienne)
            return;
        pclPlace = TRef(pclNouvelle);
        bTrouvee = true;
    };

    Remplace(m_pclRubrique);
    // Goes over all operands without stopping, so with operands A, B, A both A are replaced.
    // pclNouvelle must not contain this item, or the walks would not end.
    std::for_each(m_tabOperandes.begin(), m_tabOperandes.end(), Remplace);
    return bTrouvee;
}

void CRubrique::CollecteParametres(CTTableauPtr<CParam>& tabParametres) const
{
    for (CParam* pclParametre : tabParametresPropres())
        tabParametres.push_back(pclParametre);
    if (m_pclRubrique)
        m_pclRubrique->CollecteParametres(tabParametres);
    for (const CRubrique* pclOperande : m_tabOperandes)
        pclOperande->CollecteParametres(tabParametres);
}

bool CRubrique::bRemplaceParametre(const CParam* /*pclAncien*/, CParam* /*pclNouveau*/)
{
    return false;
}

void CRubrique::RemplaceParametrePartout(const CParam* pclAncien, CParam* pclNouveau)
{
    // The result is ignored because the parameter may be used again further down.
    bRemplaceParametre(pclAncien, pclNouveau);
    if (m_pclRubrique)
        m_pclRubrique->RemplaceParametrePartout(pclAncien, pclNouveau);
    for (CRubrique* pclOperande : m_tabOperandes)
        pclOperande->RemplaceParametrePartout(pclAncien, pclNouveau);
}

bool CRubrique::bUtiliseParametre(const CParam* pclParametre) const
{
    return bUneConvient([&](const CRubrique& clRubrique)
                        { return clRubrique.tabParametresPropres().contains(pclParametre); });
}

void CRubrique::AjouteNomsParametres(CHashNomLogique& clNoms) const
{
    for (const CParam* pclParametre : tabParametresPropres())
        clNoms.bAjoute(pclParametre->sGetNom());
    if (m_pclRubrique)
        m_pclRubrique->AjouteNomsParametres(clNoms);
    for (const CRubrique* pclOperande : m_tabOperandes)
        pclOperande->AjouteNomsParametres(clNoms);
}

bool CRubrique::bUtiliseFichier(const CFicSrc* pclFichier) const
{
    return bUneConvient(
        [&](const CRubrique& clRubrique)
        {
            const CFicSrc* pclSien = pclFichierDe(clRubrique);
            // A column answers for its own file; an item with no file matches only if it depends
            // on all of them.
            return pclSien ? pclSien->bMemeFichier(pclFichier) : clRubrique.bDependDeTousLesFichiers();
        });
}

bool CRubrique::bUtiliseFichierNom(TextView sAliasOuNom) const
{
    return bUneConvient(
        [&](const CRubrique& clRubrique)
        {
            const CFicSrc* pclSien = pclFichierDe(clRubrique);
            return pclSien ? bMemeNom(pclSien->sGetAliasOuNom(), sAliasOuNom) : clRubrique.bDependDeTousLesFichiers();
        });
}

TRef<CRubrique> CRubrique::pclDupliqueFils() const
{
    return m_pclRubrique ? m_pclRubrique->pclDuplique() : nullptr;
}

TListe<CRubrique> CRubrique::tabDupliqueOperandes() const
{
    TListe<CRubrique> tabCopies;
    // An operand listed twice becomes two separate copies.
    for (const CRubrique* pclOperande : m_tabOperandes)
        tabCopies.push_back(pclOperande->pclDuplique());
    return tabCopies;
}

bool CRubrique::bMemesOperandes(const CRubrique& clAutre) const
{
    // Given both ends, std::equal refuses lists of different lengths; order counts, so A, B
    // differs from B, A.
    return std::equal(m_tabOperandes.begin(), m_tabOperandes.end(), clAutre.m_tabOperandes.begin(),
                      clAutre.m_tabOperandes.end(), bMemeRubrique);
}

bool CRubrique::bMemeSQL(const CRubrique& clAutre) const
{
    CContexteGenerationSQL clContexte;
    // Compares what is written, not the trees, so items built differently can match.
    return bMemeNom(GetSQL(clContexte), clAutre.GetSQL(clContexte));
}

void CRubrique::MemoriseSousRubriques(CInstantane& clInstantane)
{
    clInstantane.Suit(m_pclRubrique);
    clInstantane.Suit(m_tabOperandes);
}

bool bMemeRubrique(const CRubrique* pclA, const CRubrique* pclB)
{
    // The same object, or null twice, is settled without a comparison; a null on one side gives
    // false.
    return pclA == pclB || (pclA && pclA->bEgal(pclB));
}
