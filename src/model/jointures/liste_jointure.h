#pragma once

#include "model/jointures/noeud_jointure.h"

// The joins of a query: their tree, and what the user did by hand, which the automatic determination respects.
class CListeJointure
{
public:
    // Null when the query has no join.
    CNoeudJointureOperation* pclGetRacine() const { return m_pclRacine; }
    void SetRacine(TRef<CNoeudJointureOperation> pclRacine) { m_pclRacine = std::move(pclRacine); }
    void Vide();

    // Makes one tree of joins of two files each. Parts that nothing links become a cartesian product.
    void ConstruitArbre(const TListe<CNoeudJointureOperation>& tabJointures);
    // The files that the tree lacks join it on the right, as a cartesian product.
    void AjouteFichiersNonRelies(const TListe<CFicSrc>& tabFichiers);
    // The leaves whose file is not among these leave the tree, with the conditions that use them.
    void RetireFichiersAbsents(const TListe<CFicSrc>& tabFichiers);

    // The tree's operations, which also answer when there is no tree.
    CTTableauPtr<CNoeudJointureOperation> tabOperations() const;
    CNoeudJointureOperation* pclParent(const CNoeudJointureBase* pclNoeud) const;
    CNoeudJointureBase* pclChercheId(std::uint32_t dwIdentifiant) const;
    CNoeudJointureBase* pclChercheNoeudEgal(const CNoeudJointureBase* pclModele, bool bAvecType) const;
    CNoeudJointureOperation* pclNoeudCommun(const CFicSrc* pclFichier1, const CFicSrc* pclFichier2) const;
    bool bToutesInternes() const;
    bool bUtiliseFichier(const CFicSrc* pclFichier, bool bDansConditions = false) const;
    // An ON condition of the tree uses that item of the file known by that alias (or name). Case is ignored.
    bool bUtiliseRubriqueAnalyse(TextView sFichier, TextView sRubrique) const;
    bool bUtiliseRubriqueAnalyseCond(const CRubrique* pclRubrique) const;
    void CollecteFichiers(CTTableauPtr<CFicSrc>& tabFichiers) const;
    CTTableauPtr<CCondJointure> CollecteCondJointures() const;
    int nCompteCondJointures() const;
    stPlaceCondJointure stChercheNoeudCondJointure(const CCondSel* pclModele) const;
    CCondJointure* pclCondJointureEquivalente(const CCondSel* pclModele) const;
    bool bSupprimeCondJointuresFichier(const CFicSrc* pclFichier);

    // The joins added by hand. Searches compare with bMemeCondition.
    const TListe<CCondJointure>& tabGetCondJointures() const { return m_tabAjoutees; }
    int nChercheCondJointure(const CCondSel* pclModele) const;
    bool bContientCondJointure(const CCondSel* pclModele) const { return nChercheCondJointure(pclModele) >= 0; }
    int nAjouteCondJointure(TRef<CCondJointure> pclCondition, int nIndice = nEnFin)
    {
        return m_tabAjoutees.nInsere(pclCondition, nIndice);
    }
    bool bSupprimeCondJointure(int nIndice) { return m_tabAjoutees.bSupprime(nIndice); }
    // Forgets those that are no longer in the tree.
    void ReconstruitListe();
    // Forgets them all and takes them out of the tree.
    void RetireCondJointures();

    // The links of the analysis removed by hand.
    const TListe<CCondJointure>& tabGetLiensSupprimes() const { return m_tabSupprimes; }
    CCondJointure* pclGetLienSupprime(int nIndice) const { return m_tabSupprimes.pclGet(nIndice); }
    int nChercheLienSupprime(const CCondSel* pclModele) const;
    bool bContientLienSupprime(const CCondSel* pclModele) const { return nChercheLienSupprime(pclModele) >= 0; }
    int nAjouteLienSupprime(TRef<CCondJointure> pclCondition, int nIndice = nEnFin)
    {
        return m_tabSupprimes.nInsere(pclCondition, nIndice);
    }
    bool bSupprimeLienSupprime(int nIndice) { return m_tabSupprimes.bSupprime(nIndice); }
    void VideLiensSupprimes() { m_tabSupprimes.clear(); }

    // Takes a condition out of a node: one added by hand is forgotten, any other is remembered as removed.
    void RetireCondJointureNoeud(CNoeudJointureOperation& clNoeud, int nIndice);

    void Memorise(CInstantane& clInstantane) const;
    // The same nodes and conditions, by identity.
    bool operator==(const CListeJointure&) const = default;

private:
    TRef<CNoeudJointureOperation> m_pclRacine;
    TListe<CCondJointure> m_tabAjoutees;
    TListe<CCondJointure> m_tabSupprimes;
};
