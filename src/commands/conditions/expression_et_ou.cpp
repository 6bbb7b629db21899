/*
 * Edits the typed expression as text, so that its numbers go on matching the conditions of the
 * tree.
 */
#include "commands/conditions/expression_et_ou.h"

#include "lib/ressources.h"
#include "model/conditions/condition_base.h"
#include "model/conditions/et_ou.h"
#include "textes/modele_libelles.h"

CTString sExpressionAvec(TextView sExpression, const CConditionBase& clArbre, int nNumero)
{
    // With no condition or no typed text yet, there is nothing to extend.
    if (!clArbre.pclGetRacine() || sExpression.empty())
        return {};

    // AND binds tighter than OR: "1 OU 2" must become "(1 OU 2) ET 3".
    const bool bSousOu = clArbre.pclGetRacine()->nGetOperateur() == eOperateurNoeud::Ou;
    return os::format(bSousOu ? u"(%s) %s %d" : u"%s %s %d", sExpression, sChargeChaine(eTexte::MotEt), nNumero);
}

CTString sExpressionSans(TextView sExpression, int nNumero)
{
    CNettoieEtOu clExpression;
    clExpression.bSetExpression(sExpression);
    clExpression.SupprimeCondition(nNumero);
    return clExpression.sGetExpression();
}

void AplatitArbre(CConditionBase& clArbre)
{
    if (auto* pclRacine = dynamic_cast<CNoeudConditionOp*>(clArbre.pclGetRacine()))
        pclRacine->Aplatit();
}
