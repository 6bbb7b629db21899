/*
 * Finds an assignment's analysis item by dynamic cast, and hands the assignment and its two
 * references to a snapshot.
 */
#include "model/affectation.h"

#include "model/instantane.h"
#include "model/rubriques/rub_analyse.h"

CRubAnalyse* CInsertRubrique::pclGetRubriqueAnalyse() const
{
    return dynamic_cast<CRubAnalyse*>(m_pclRubrique.get());
}

void CInsertRubrique::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    clInstantane.Suit(m_pclRubrique);
    clInstantane.Suit(m_pclValeur);
}
