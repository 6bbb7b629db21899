#pragma once

#include "model/conditions/cond_sel.h"

class IGlobalAnalyse;

// A leaf of an ON tree: an item of one file compared with an item of another.
class CCondJointure : public CCondSel
{
public:
    CCondJointure() = default;
    CCondJointure(CRubrique* pclGauche, eOperateur eOp, CRubrique* pclDroite) : CCondSel(pclGauche, eOp, pclDroite) {}

    // As the join windows show it, in columns separated by tabs, or by blanks with bBlancs.
    CTString GetTexte(CRequete* pclRequete, eTypeJointure eJointure, bool bBlancs) const;

    eTypeCondition nGetTypeCondition() const override { return eTypeCondition::Jointure; }

private:
    TRef<CCondSel> pclCreeVide() const override { return clCree<CCondJointure>(); }
};

inline TRef<CCondJointure> pclCreeCondJointure(CRubrique* pclGauche, eOperateur eOp, CRubrique* pclDroite)
{
    return clCree<CCondJointure>(pclGauche, eOp, pclDroite);
}
