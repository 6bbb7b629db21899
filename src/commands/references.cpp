/*
 * Redirects a query's references from one item to another by visiting each kind of place that can
 * hold one. Conditions are first gathered into one list, reserves included, so WHERE and HAVING go
 * through the same replacement as joins.
 */
#include "commands/references.h"

namespace
{

void RemplaceDans(CRubrique* pclRacine, const CRubrique* pclAncienne, CRubrique* pclNouvelle)
{
    // The parents are gathered before the first replacement, so the search never walks a tree that
    // is being changed.
    CTTableauPtr<CRubrique> tabParents;
    if (pclRacine)
        pclRacine->CollecteParents(tabParents, pclAncienne);
    for (CRubrique* pclParent : tabParents)
        pclParent->bRemplaceRubrique(pclAncienne, pclNouvelle);
}

void RemplaceDans(CCondSel& clCondition, const CRubrique* pclAncienne, CRubrique* pclNouvelle)
{
    // The condition's own links come first; the calls below then handle items nested under either
    // side.
    clCondition.RemplaceRubrique(pclAncienne, pclNouvelle);
    RemplaceDans(clCondition.pclGetRubrique(), pclAncienne, pclNouvelle);
    RemplaceDans(clCondition.pclGetRubriqueDroite(), pclAncienne, pclNouvelle);
}

}  // namespace

CCondSel* pclGetReserve(const CRequete& clRequete, eTypeCondition eType)
{
    // The cast gives null both for no reserve and for one that is not a CCondSel.
    return dynamic_cast<CCondSel*>(clRequete.pclGetConditionBase(eType)->pclGetReserve());
}

TListe<CCondSel> tabFeuillesEtReserves(const CRequete& clRequete)
{
    TListe<CCondSel> tabConditions;
    for (const eTypeCondition eType : {eTypeCondition::Where, eTypeCondition::Having})
    {
        const TListe<CCondSel>& tabFeuilles = clRequete.tabGetFeuilles(eType);
        tabConditions.insert(tabConditions.end(), tabFeuilles.begin(), tabFeuilles.end());
        if (CCondSel* pclReserve = pclGetReserve(clRequete, eType))
            tabConditions.push_back(TRef(pclReserve));
    }
    return tabConditions;
}

void RemplacePartout(CRequete& clRequete, const CRubrique* pclAncienne, CRubrique* pclNouvelle)
{
    // Only what an entry holds is replaced: an entry that is itself the old item stays in the
    // list.
    for (CRubAlias* pclResultat : clRequete.tabGetRubriquesResultat())
        RemplaceDans(pclResultat, pclAncienne, pclNouvelle);
    for (CRubGroupe* pclGroupe : clRequete.tabGetRubriquesGroupe())
        RemplaceDans(pclGroupe, pclAncienne, pclNouvelle);
    // Assignments are matched on their direct item, by address.
    for (CInsertRubrique* pclAffectation : tabPortantSur(clRequete.tabGetInsertRubriques(), pclAncienne))
        pclAffectation->SetRubrique(TRef(pclNouvelle));
    for (CCondSel* pclCondition : tabFeuillesEtReserves(clRequete))
        RemplaceDans(*pclCondition, pclAncienne, pclNouvelle);
    for (CCondJointure* pclCondition : clRequete.clGetJointures().CollecteCondJointures())
        RemplaceDans(*pclCondition, pclAncienne, pclNouvelle);
}
