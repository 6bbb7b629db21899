#include "model/affectation.h"

#include "model/instantane.h"
#include "model/rubriques/rub_analyse.h"

CRubAnalyse* CInsertRubrique::pclGetRubriqueAnalyse() const
{
    return dynamic_cast<CRubAnalyse*>(m_pclRubrique.get());
}

bool CInsertRubrique::bEgalValeur(const CInsertRubrique& clAutre) const
{
    const CValSel* pclAutre = clAutre.m_pclValeur;
    if (!m_pclValeur || !pclAutre)
        return m_pclValeur == pclAutre;
    if (m_pclValeur->nGetType() != pclAutre->nGetType())
        return false;

    return !bEstValeurSimple(pclAutre->nGetType()) || m_pclValeur->GetTexte() == pclAutre->GetTexte();
}

void CInsertRubrique::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    clInstantane.Suit(m_pclRubrique);
    clInstantane.Suit(m_pclValeur);
}
