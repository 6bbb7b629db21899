#pragma once

// The places of a query that refer to an item.

#include "model/requete.h"

// The condition that is set aside in that tree; or null.
CCondSel* pclGetReserve(const CRequete& clRequete, eTypeCondition eType);

// The leaves of WHERE and of HAVING, and their reserves.
TListe<CCondSel> tabFeuillesEtReserves(const CRequete& clRequete);

// In the result items, groups, assignments, conditions and joins, at any depth.
void RemplacePartout(CRequete& clRequete, const CRubrique* pclAncienne, CRubrique* pclNouvelle);

// The elements that pass the test, held apart from the list so that they can be taken out of it one by one.
template <class T, class Predicat>
TListe<T> tabSelectionne(const TListe<T>& tabListe, Predicat bConvient)
{
    TListe<T> tabChoisis;
    for (T* pclElement : tabListe)
    {
        if (bConvient(*pclElement))
            tabChoisis.push_back(TRef(pclElement));
    }
    return tabChoisis;
}

// Those that are, or hold, that item.
template <class T>
TListe<T> tabContenant(const TListe<T>& tabRubriques, const CRubrique* pclRubrique)
{
    return tabSelectionne(tabRubriques, [&](const T& clRubrique) { return clRubrique.bContientRubrique(pclRubrique); });
}

// The groups, sorts or conditions that are on that very item.
template <class T>
TListe<T> tabPortantSur(const TListe<T>& tabListe, const CRubrique* pclRubrique)
{
    return tabSelectionne(tabListe, [&](const T& clElement) { return clElement.pclGetRubrique() == pclRubrique; });
}
