// CRequeteAccess: calculated items and full-text searches.

#include "commands/facades/requete_access.h"

#include "commands/rubriques/calculs.h"
#include "commands/rubriques/full_text.h"
#include "model/requete.h"

namespace
{

// The item itself, or the one under its name and its aggregate.
template <class T>
T* pclChercheDessous(CRubrique* pclRubrique)
{
    // Goes down one level at a time. For a name over an aggregate over a formula, the formula is
    // reached after two steps; null comes out when nothing of type T lies below.
    while (pclRubrique && !dynamic_cast<T*>(pclRubrique))
        pclRubrique = pclRubrique->pclGetRubrique();
    // The loop ends only on a T or on null, so the static cast needs no further test.
    return static_cast<T*>(pclRubrique);
}

}  // namespace

CRubCalculeEx* CRequeteAccess::pclGetRubCalcule() const
{
    return pclChercheDessous<CRubCalculeEx>(pclGetElement());
}

// The text is compiled against the query first. If that gives no formula, nothing is added and the
// result is false.
bool CRequeteAccess::bNouvelleFormule(TextView sExpression, TextView sNom, TextView sLibelle)
{
    const TRef<CRubCalculeEx> pclCalcul = pclCompileFormule(clGetRequete(), sExpression, sLibelle);
    return pclCalcul && bAjouteResultat(sNom, pclCalcul);
}

// An argument that is absent, or null for the definition, leaves that part as it is. The result is
// true once the name is accepted, even when nothing differed.
bool CRequeteAccess::bModifieFormule(std::optional<TextView> sNom, const CRubCalculeEx* pclDefinition,
                                     std::optional<TextView> sLibelle)
{
    // The reference keeps the formula alive through the commands below, whatever becomes of the
    // selection.
    const TRef<CRubCalculeEx> pclCalcul = TRef(pclGetRubCalcule());
    if (!pclCalcul)
        return false;

    // The name first: it is the only one of the three that can be refused.
    const bool bRenomme = sNom && stGetSelection().bAffichee() && stGetSelection().sNom != *sNom;
    // Only an item that is shown has a name to change. A refusal here leaves the definition and
    // the label untouched.
    if (bRenomme && !bAfficheRubrique(*sNom))
        return false;

    // A formula that is out of the result, and that nothing tests, must bring nothing into the query.
    const bool bHorsRequete = !clGetRequete().bUtiliseRubrique(pclCalcul);
    // The definition is written straight into the object, without a command. Going through one is
    // kept for a formula that the query uses.
    if (pclDefinition && bHorsRequete)
        pclCalcul->Definit(pclDefinition->GetDefinition());
    else if (pclDefinition)
        bExecute<CFModifieRubriqueCalculEx>(pclCalcul, *pclDefinition);

    if (sLibelle && pclCalcul->sGetNom() != *sLibelle)
        bExecute<CFModifieLibelleCalculEx>(pclCalcul, *sLibelle);
    // The direct write above passes through no command, so the selection is brought up to date
    // here in all cases.
    ActualiseSelection();
    return true;
}

CRubFullText* CRequeteAccess::pclGetRubFullText() const
{
    return pclChercheDessous<CRubFullText>(pclGetElement());
}

// The item held must be an item of the analysis, which serves as the full-text index, and a value
// to search for is required.
bool CRequeteAccess::bAjouteRubFullText(CValSel* pclValeur, bool bTousLesMots)
{
    auto* pclIndex = dynamic_cast<CRubAnalyse*>(pclGetRubriqueTenue());
    if (!pclIndex || !pclValeur)
        return false;

    // The search is built on the items that the index covers; an index that covers none is
    // refused.
    const TListe<CRubrique> tabRubriques = tabRubriquesIndexFullText(pclGetAnalyse(), *pclIndex);
    return !tabRubriques.empty() &&
           bAjouteResultat(pclCreeRubFullText(pclIndex, tabRubriques, pclValeur, bTousLesMots));
}

// A value equal to the present one counts as done and runs no command. False means that there is
// no search under the selection, or that the command failed.
bool CRequeteAccess::bModifieValParamRubFullText(CValSel* pclValeur)
{
    CRubFullText* pclRecherche = pclGetRubFullText();
    return pclRecherche && (pclRecherche->pclGetValeurRecherche()->bEgal(pclValeur, false) ||
                            bExecute<CFModifieValParamRubFullText>(pclRecherche, pclValeur));
}

bool CRequeteAccess::bModifieInfoRubFullText(bool bTousLesMots)
{
    CRubFullText* pclRecherche = pclGetRubFullText();
    return pclRecherche && (pclRecherche->bTousLesMots() == bTousLesMots ||
                            bExecute<CFModifieInfoRubFullText>(pclRecherche, bTousLesMots));
}

bool CRequeteAccess::bModifieIndexRubFullText(CRubAnalyse* pclIndex)
{
    CRubFullText* pclRecherche = pclGetRubFullText();
    if (!pclRecherche || !pclIndex)
        return false;
    // The index already in use is accepted before its items are looked up.
    if (bMemeRubrique(pclRecherche->pclGetRubrique(), pclIndex))
        return true;

    // The covered items go to the command with the index, since those of the former index no
    // longer apply.
    const TListe<CRubrique> tabRubriques = tabRubriquesIndexFullText(pclGetAnalyse(), *pclIndex);
    return !tabRubriques.empty() && bExecute<CFModifieIndexRubFullText>(pclRecherche, pclIndex, tabRubriques);
}
