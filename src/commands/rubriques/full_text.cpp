/*
 * Finds the columns of a full-text index, and changes the value, the index or the word option of a
 * search. A change of index attaches the new items first, then removes the former ones and the
 * source files that nothing uses any more.
 */
#include "commands/rubriques/full_text.h"

#include "commands/requete/fichiers.h"
#include "commands/rubriques/rubriques_analyse.h"
#include "model/global_analyse.h"
#include "textes/etapes.h"
#include "textes/refus.h"

namespace
{

constexpr stFicheFonc VALEUR = {u"FModifieValParamRubFullText", eTexte::EtapeFullText, 36};
constexpr stFicheFonc INDEX = {u"FModifieIndexRubFullText", eTexte::EtapeFullText, 80};
constexpr stFicheFonc OPTION = {u"FModifieInfoRubFullText", eTexte::EtapeFullText, 28};

}  // namespace

TListe<CRubrique> tabRubriquesIndexFullText(IGlobalAnalyse* piAnalyse, const CRubAnalyse& clIndex)
{
    // Without an analysis, a known file or an index of that name, the pointers stay null and the
    // list comes back empty.
    const TRef<IFichierGenerique> piFichier =
        piAnalyse ? piAnalyse->piGetFichierParNom(clIndex.pszGetNomFichier(true)) : nullptr;
    const stIndexFullText* pstIndex = piFichier ? piFichier->pclGetIndexFullText(clIndex.sGetNom()) : nullptr;
    if (!pstIndex)
        return {};

    TListe<CRubrique> tabRubriques;
    for (const Text& sRubrique : pstIndex->tabRubriques)
        tabRubriques.push_back(pclCreeRubAnalyse(clIndex.pclGetFichier(), sRubrique));
    return tabRubriques;
}

CFModifieValParamRubFullText::CFModifieValParamRubFullText(CRubFullText* pclRecherche, CValSel* pclValeur)
    : CFoncUtilRequete(VALEUR), m_pclRecherche(pclRecherche), m_pclValeur(pclValeur)
{
}

CIssue CFModifieValParamRubFullText::clApplique()
{
    if (!m_pclValeur)
        return CIssue::Refus(eTexte::RefusRechercheSansValeur);

    // Holds the former value, which the search lets go of on the next line but pclRemplaceValeur
    // still needs.
    const TRef<CValSel> pclAncienne = TRef(m_pclRecherche->pclGetValeurRecherche());
    m_pclRecherche->SetValeurRecherche(m_pclValeur);
    // The search already has the new value while the former one is being replaced; it is set again
    // because the call may return a different one.
    m_pclRecherche->SetValeurRecherche(TRef(pclRemplaceValeur(pclAncienne, m_pclValeur)));
    return CIssue::Faite();
}

CFModifieIndexRubFullText::CFModifieIndexRubFullText(CRubFullText* pclRecherche, CRubrique* pclIndex,
                                                     TListe<CRubrique> tabRubriques)
    : CFoncUtilRequete(INDEX), m_pclRecherche(pclRecherche), m_pclIndex(pclIndex),
      m_tabRubriques(std::move(tabRubriques))
{
}

CIssue CFModifieIndexRubFullText::clApplique()
{
    // Gathered before the setters overwrite them. The index item is added to the operands so that
    // it is cleaned up with them.
    TListe<CRubrique> tabAnciennes = m_pclRecherche->tabGetOperandes();
    tabAnciennes.push_back(TRef(m_pclRecherche->pclGetRubrique()));

    m_pclRecherche->SetRubrique(m_pclIndex);
    m_pclRecherche->SetRubriques(m_tabRubriques);
    pclAttacheRubrique(m_pclRecherche);

    // A column that the old and new index share is in use again by now, so it stays. Files come
    // last, since removing items is what can leave a file unused.
    for (CRubrique* pclAncienne : tabAnciennes)
        ExecuteEtape(CFSupprimeRubriqueAnalyseSiInutile(pclAncienne));
    ExecuteEtape(CFSupprimeFichierSourceSiInutile());
    return CIssue::Faite();
}

CFModifieInfoRubFullText::CFModifieInfoRubFullText(CRubFullText* pclRecherche, bool bTousLesMots)
    : CFoncUtilRequete(OPTION), m_pclRecherche(pclRecherche), m_bTousLesMots(bTousLesMots)
{
}

CIssue CFModifieInfoRubFullText::clApplique()
{
    m_pclRecherche->SetTousLesMots(m_bTousLesMots);
    return CIssue::Faite();
}
