// CRequeteAccess: the conditions of the selected row.

#include "commands/facades/requete_access.h"

#include "commands/conditions/modification_condition.h"

namespace
{

// A null test takes no value from the list: a fresh CValSelNULL stands in for it, so an empty list
// will do for such an operator.
TRef<CValSel> pclPremiereValeur(eOperateur eOp, const TListe<CValSel>& tabValeurs)
{
    if (bEstOperateurNull(eOp))
        return clCree<CValSelNULL>();
    return TRef(tabValeurs.pclGet(0));
}

// Null for every operator but "between": further values in the list are then ignored, not refused.
CValSel* pclSecondeValeur(eOperateur eOp, const TListe<CValSel>& tabValeurs)
{
    return bOperateurEntre(eOp) ? tabValeurs.pclGet(1) : nullptr;
}

// Has to pass before either value is used. "Between" with one value fails here, while an equality
// given two passes and keeps the first.
bool bValeursSuffisantes(eOperateur eOp, const TListe<CValSel>& tabValeurs)
{
    return pclPremiereValeur(eOp, tabValeurs) && (!bOperateurEntre(eOp) || tabValeurs.pclGet(1));
}

}  // namespace

// Adds a condition on the selected item, then reloads on the row that holds the new condition.
bool CRequeteAccess::bAjouteCondition(eOperateur eOp, const TListe<CValSel>& tabValeurs, TextView sCommentaire)
{
    if (!bASelection() || !bValeursSuffisantes(eOp, tabValeurs))
        return false;

    // A copy, not a reference: the row is still needed once the command has run, when the
    // selection may no longer be the same.
    const stLigneRequete stLigne = stGetSelection().stLigne;
    const TRef<CValSel> pclPremiere = pclPremiereValeur(eOp, tabValeurs);
    CValSel* pclSeconde = pclSecondeValeur(eOp, tabValeurs);

    TRef<CCondSel> pclCondition;
    // A condition on an aggregated row applies to groups, so it must carry the aggregate along
    // with the element.
    if (stGetSelection().bAgregee())
        pclCondition = pclCreeCondSelGroupe(stLigne.pclElement, eOp, stLigne.stAgregat, pclPremiere, pclSeconde);
    else
        pclCondition = pclCreeCondSel(stLigne.pclElement, eOp, pclPremiere, pclSeconde);
    pclCondition->SetCommentaire(sCommentaire);
    if (!bExecute<CFAjouteCondition>(pclCondition))
        return false;

    // The condition now brings its own row, so the row no longer has to be remembered as one added
    // by hand. This comes before the reload, which rebuilds the rows.
    m_tabLignesAjoutees.bRetire(stLigne);
    RechargeSur(stLigneDe(*pclCondition));
    return true;
}

// Each part runs a command only where something differs, so an edit that changes nothing succeeds
// without one. The chain stops at the first part that is refused.
bool CRequeteAccess::bModifieCondition(int nCondition, eOperateur eOp, const TListe<CValSel>& tabValeurs,
                                       TextView sCommentaire)
{
    const TRef<CCondSel> pclCondition = TRef(stGetSelection().tabConditions.pclGet(nCondition));
    if (!pclCondition || !bValeursSuffisantes(eOp, tabValeurs))
        return false;

    // The values first: a parameter that passes from the second place to the first must not leave the query meanwhile.
    return bModifieValParamCondition(*pclCondition, eRangValeur::Premiere, pclPremiereValeur(eOp, tabValeurs)) &&
           bModifieValParamCondition(*pclCondition, eRangValeur::Seconde, pclSecondeValeur(eOp, tabValeurs)) &&
           (pclCondition->eGetComparaison() == eOp || bExecute<CFModifieOperateurCondition>(pclCondition, eOp)) &&
           (pclCondition->GetCommentaire() == sCommentaire ||
            bExecute<CFModifieCommentaireCondition>(pclCondition, sCommentaire));
}

bool CRequeteAccess::bModifieValParamCondition(CCondSel& clCondition, eRangValeur eRang, CValSel* pclValeur)
{
    const CValSel* pclAncienne =
        eRang == eRangValeur::Premiere ? clCondition.pclGetValeur() : clCondition.pclGetValeur2();
    // With a value on both sides the contents are compared; otherwise they match only if both are
    // null. Going from "between 1 and 5" to "= 1", the first value is left alone, and the second,
    // 5 against null, runs the command.
    const bool bInchangee = pclAncienne && pclValeur ? pclAncienne->bEgal(pclValeur, false) : pclAncienne == pclValeur;
    return bInchangee || bExecute<CFModifieValParamCondition>(&clCondition, eRang, pclValeur);
}

// An index of -1 means a new condition; any other must be that of a condition of the selected row.
bool CRequeteAccess::bEcritCondition(int nCondition, eOperateur eOp, const TListe<CValSel>& tabValeurs,
                                     TextView sCommentaire)
{
    return nCondition == -1 ? bAjouteCondition(eOp, tabValeurs, sCommentaire)
                            : bModifieCondition(nCondition, eOp, tabValeurs, sCommentaire);
}

// Gives the index of the condition in the row where it ends up, or nothing when there is no such
// condition or the command failed.
std::optional<int> CRequeteAccess::nModifieConditionRubrique(int nCondition, CRubrique* pclRubrique)
{
    const TRef<CCondSel> pclCondition = TRef(stGetSelection().tabConditions.pclGet(nCondition));
    if (!pclCondition || !bExecute<CFModifieConditionRubrique>(pclCondition, pclRubrique))
        return std::nullopt;

    // On another item the condition may belong to another row: the rows are rebuilt before it is
    // looked for.
    Charge();
    return nSelectionneCondition(pclCondition);
}

bool CRequeteAccess::bSupprimeCondition(int nCondition)
{
    CCondSel* pclCondition = stGetSelection().tabConditions.pclGet(nCondition);
    return pclCondition && bExecute<CFSupprimeCondition>(pclCondition);
}

bool CRequeteAccess::bModifieEtOuViaExpression(TextView sExpression, eTypeCondition eType)
{
    return bExecute<CFModifieEtOuViaExpression>(sExpression, eType);
}
