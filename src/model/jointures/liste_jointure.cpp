/*
 * Keeps the join tree of a query and two lists beside it: the joins added by hand and the links
 * removed by hand. ConstruitArbre grows the tree out of two-file joins: Insere hangs the subtrees
 * built so far under each new join, or Fusionne folds the join into the tree that already holds
 * both its files. Taking a condition out through RetireCondJointureNoeud updates the lists, while
 * a file that goes takes its conditions straight out of the tree, and ReconstruitListe then brings
 * the added list back in line. The lookups pass the question to the root and have a neutral answer
 * when there is no tree.
 */
#include "model/jointures/liste_jointure.h"

#include "model/instantane.h"

namespace
{
TRef<CNoeudJointureOperation> pclProduit(CNoeudJointureBase* pclGauche, CNoeudJointureBase* pclDroite)
{
    return clCree<CNoeudJointureOperation>(pclGauche, pclDroite, eTypeJointure::Aucune);
}

// Both files of the join are already in the tree: its conditions go to the node that brings them together.
void Fusionne(CNoeudJointureOperation& clArbre, CNoeudJointureOperation& clJointure)
{
    // Insere calls this only when one subtree holds both files, so pclNoeudCommun finds a node and
    // can be dereferenced.
    const CFicSrc* pclGauche = clJointure.pclGetFichierGauche();
    CNoeudJointureOperation& clCible = *clArbre.pclNoeudCommun(pclGauche, clJointure.pclGetFichierDroite());

    // A node keeps its conditions twice, in the ON tree and in the flat list of leaves, so both
    // have to receive them.
    if (CNoeudCondition* pclConditions = clJointure.clGetConditions().pclGetRacine())
        clCible.clGetConditions().AjouteEt(pclConditions);
    for (CCondJointure* pclCondition : clJointure.tabGetCondJointures())
        clCible.nAjouteCondJointure(TRef(pclCondition));

    // Only an inner target takes the type of the join; another kind stays as it is. The type is
    // relative to left and right: if the target is B-A and the join is A-B, A lies under the right
    // operand, so the inverse type is stored.
    const eTypeJointure eType = clJointure.eGetTypeJointure();
    if (clCible.eGetTypeJointure() == eTypeJointure::Interne)
        clCible.SetTypeJointure(clCible.pclGetDroite()->bUtiliseFichier(pclGauche) ? nTypeJointureInverse(eType)
                                                                                   : eType);
}

// Enters a join among the subtrees built so far, which become its operands when they hold its files.
void Insere(TListe<CNoeudJointureOperation>& tabArbres, CNoeudJointureOperation& clJointure)
{
    // A file is in one subtree at most, because a join that touches two subtrees merges them. The
    // first match is therefore the only one.
    const auto pclArbreDe = [&](const CFicSrc* pclFichier)
    {
        return tabArbres.pclChercheSi([&](const CNoeudJointureOperation* pclArbre)
                                      { return pclArbre->bUtiliseFichier(pclFichier); });
    };

    CNoeudJointureOperation* pclGauche = pclArbreDe(clJointure.pclGetFichierGauche());
    CNoeudJointureOperation* pclDroite = pclArbreDe(clJointure.pclGetFichierDroite());
    // Two files that are both unknown also give equal pointers, both null, hence the first test.
    if (pclGauche && pclGauche == pclDroite)
    {
        Fusionne(*pclGauche, clJointure);
        return;
    }

    // A whole subtree takes the place of the leaf on the same side, so the type of the join keeps
    // its meaning. With A-B, C-D, then B-C, the list goes from AB to AB, CD and ends as the single
    // tree (A-B)-(C-D).
    if (pclGauche)
        clJointure.SetGauche(TRef(pclGauche));
    if (pclDroite)
        clJointure.SetDroite(TRef(pclDroite));
    // The join holds the subtrees as operands before the list lets go of them.
    tabArbres.bRetire(pclGauche);
    tabArbres.bRetire(pclDroite);
    tabArbres.push_back(TRef(&clJointure));
}

// What is left of the subtree without the leaves of that file; null when nothing is.
TRef<CNoeudJointureBase> pclSansFichier(CNoeudJointureBase& clNoeud, const CFicSrc* pclFichier)
{
    // Works from the leaves up. When one side comes back null, the other takes the place of the
    // node, whose own join disappears: (A-B)-C without B becomes A-C, the outer node being kept
    // with A as its new left operand.
    CNoeudJointureOperation* pclOperation = clNoeud.pclGetOperation();
    if (!pclOperation)
        return TRef(clNoeud.bUtiliseFichier(pclFichier) ? nullptr : &clNoeud);

    const TRef<CNoeudJointureBase> pclGauche = pclSansFichier(*pclOperation->pclGetGauche(), pclFichier);
    const TRef<CNoeudJointureBase> pclDroite = pclSansFichier(*pclOperation->pclGetDroite(), pclFichier);
    if (!pclGauche || !pclDroite)
        return pclGauche ? pclGauche : pclDroite;

    pclOperation->SetGauche(pclGauche);
    pclOperation->SetDroite(pclDroite);
    // A node left without conditions becomes a plain product. This relies on the conditions of the
    // file having been taken out beforehand.
    if (pclOperation->nGetNbCondJointures() == 0)
        pclOperation->SetTypeJointure(eTypeJointure::Aucune);
    return TRef(pclOperation);
}
}  // namespace

// The lists of joins added and links removed by hand are emptied along with the tree.
void CListeJointure::Vide()
{
    *this = CListeJointure();
}

void CListeJointure::ConstruitArbre(const TListe<CNoeudJointureOperation>& tabJointures)
{
    // With no join given, the tree already there stays.
    if (tabJointures.empty())
        return;

    TListe<CNoeudJointureOperation> tabArbres;
    for (CNoeudJointureOperation* pclJointure : tabJointures)
        Insere(tabArbres, *pclJointure);

    // Folds from the last subtree to the first, which keeps their order from left to right: T1,
    // T2, T3 give T1 x (T2 x T3).
    m_pclRacine = tabArbres.back();
    for (auto it = tabArbres.rbegin() + 1; it != tabArbres.rend(); ++it)
        m_pclRacine = pclProduit(*it, m_pclRacine);
}

void CListeJointure::AjouteFichiersNonRelies(const TListe<CFicSrc>& tabFichiers)
{
    // A single file makes no operation, and the root can only be one.
    if (tabFichiers.size() < 2)
        return;

    TRef<CNoeudJointureBase> pclArbre = m_pclRacine;
    for (CFicSrc* pclFichier : tabFichiers)
    {
        if (bUtiliseFichier(pclFichier))
            continue;
        const TRef<CNoeudJointureBase> pclFeuille = clCree<CNoeudJointureOperande>(pclFichier);
        // Without a tree, the first file starts it as a bare leaf: A, B, C give (A x B) x C.
        pclArbre = pclArbre ? pclProduit(pclArbre, pclFeuille) : pclFeuille;
    }
    // Not null here: either there was a root, or at least two leaves have just been joined.
    m_pclRacine = TRef(pclArbre->pclGetOperation());
}

void CListeJointure::RetireFichiersAbsents(const TListe<CFicSrc>& tabFichiers)
{
    CTTableauPtr<CFicSrc> tabJoints;
    CollecteFichiers(tabJoints);
    // Goes over a list of its own that holds the files, since their leaves leave the tree during
    // the loop.
    for (const TRef<CFicSrc>& pclFichier : TListe<CFicSrc>(tabJoints.begin(), tabJoints.end()))
    {
        if (!m_pclRacine ||
            tabFichiers.pclChercheSi([&](const CFicSrc* pclPresent) { return pclPresent->bMemeFichier(pclFichier); }))
            continue;

        // The conditions go first, so that pclSansFichier sees which nodes have none left. They
        // are not remembered as removed by hand.
        bSupprimeCondJointuresFichier(pclFichier);
        const TRef<CNoeudJointureBase> pclReste = pclSansFichier(*m_pclRacine, pclFichier);
        // A lone leaf is no join: taking B out of A-B leaves A, and the root becomes null.
        m_pclRacine = TRef(pclReste ? pclReste->pclGetOperation() : nullptr);
        ReconstruitListe();
    }
}

CTTableauPtr<CNoeudJointureOperation> CListeJointure::tabOperations() const
{
    return m_pclRacine ? m_pclRacine->tabOperations() : CTTableauPtr<CNoeudJointureOperation>();
}

CNoeudJointureOperation* CListeJointure::pclParent(const CNoeudJointureBase* pclNoeud) const
{
    return m_pclRacine ? m_pclRacine->pclParent(pclNoeud) : nullptr;
}

CNoeudJointureBase* CListeJointure::pclChercheId(std::uint32_t dwIdentifiant) const
{
    return m_pclRacine ? m_pclRacine->pclChercheId(dwIdentifiant) : nullptr;
}

CNoeudJointureBase* CListeJointure::pclChercheNoeudEgal(const CNoeudJointureBase* pclModele, bool bAvecType) const
{
    return m_pclRacine ? m_pclRacine->pclChercheEgal(pclModele, bAvecType) : nullptr;
}

CNoeudJointureOperation* CListeJointure::pclNoeudCommun(const CFicSrc* pclFichier1, const CFicSrc* pclFichier2) const
{
    return m_pclRacine ? m_pclRacine->pclNoeudCommun(pclFichier1, pclFichier2) : nullptr;
}

bool CListeJointure::bToutesInternes() const
{
    // No tree means no outer join, so the answer is true.
    return !m_pclRacine || m_pclRacine->bToutesInternes();
}

bool CListeJointure::bUtiliseFichier(const CFicSrc* pclFichier, bool bDansConditions) const
{
    return m_pclRacine && m_pclRacine->bUtiliseFichier(pclFichier, bDansConditions);
}

bool CListeJointure::bUtiliseRubriqueAnalyse(TextView sFichier, TextView sRubrique) const
{
    return m_pclRacine && m_pclRacine->bUtiliseRubriqueAnalyse(sFichier, sRubrique);
}

bool CListeJointure::bUtiliseRubriqueAnalyseCond(const CRubrique* pclRubrique) const
{
    return m_pclRacine && m_pclRacine->bUtiliseRubriqueAnalyseCond(pclRubrique);
}

void CListeJointure::CollecteFichiers(CTTableauPtr<CFicSrc>& tabFichiers) const
{
    if (m_pclRacine)
        m_pclRacine->CollecteFichiers(tabFichiers);
}

CTTableauPtr<CCondJointure> CListeJointure::CollecteCondJointures() const
{
    CTTableauPtr<CCondJointure> tabConditions;
    if (m_pclRacine)
        m_pclRacine->CollecteCondJointures(tabConditions);
    return tabConditions;
}

int CListeJointure::nCompteCondJointures() const
{
    return m_pclRacine ? m_pclRacine->nCompteCondJointures() : 0;
}

stPlaceCondJointure CListeJointure::stChercheNoeudCondJointure(const CCondSel* pclModele) const
{
    return m_pclRacine ? m_pclRacine->stChercheNoeudCondJointure(pclModele) : stPlaceCondJointure();
}

CCondJointure* CListeJointure::pclCondJointureEquivalente(const CCondSel* pclModele) const
{
    const stPlaceCondJointure stPlace = stChercheNoeudCondJointure(pclModele);
    return stPlace.pclNoeud ? stPlace.pclNoeud->pclGetCondJointure(stPlace.nIndice) : nullptr;
}

bool CListeJointure::bSupprimeCondJointuresFichier(const CFicSrc* pclFichier)
{
    return m_pclRacine && m_pclRacine->bSupprimeCondJointuresFichier(pclFichier);
}

int CListeJointure::nChercheCondJointure(const CCondSel* pclModele) const
{
    return nChercheMemeCondition(m_tabAjoutees, pclModele);
}

void CListeJointure::ReconstruitListe()
{
    // An entry stays as long as an equal condition is in the tree, even if it is another object.
    std::erase_if(m_tabAjoutees,
                  [&](const CCondJointure* pclCondition) { return !pclCondJointureEquivalente(pclCondition); });
}

void CListeJointure::RetireCondJointures()
{
    // Loops over a copy, because RetireCondJointureNoeud takes entries out of m_tabAjoutees.
    for (const CCondJointure* pclCondition : TListe<CCondJointure>(m_tabAjoutees))
    {
        if (const stPlaceCondJointure stPlace = stChercheNoeudCondJointure(pclCondition); stPlace.pclNoeud)
            RetireCondJointureNoeud(*stPlace.pclNoeud, stPlace.nIndice);
    }
    m_tabAjoutees.clear();
}

int CListeJointure::nChercheLienSupprime(const CCondSel* pclModele) const
{
    return nChercheMemeCondition(m_tabSupprimes, pclModele);
}

void CListeJointure::RetireCondJointureNoeud(CNoeudJointureOperation& clNoeud, int nIndice)
{
    CCondJointure* pclCondition = clNoeud.pclGetCondJointure(nIndice);
    if (!pclCondition)
        return;

    // The deletion is itself the test: it fails when the condition was not added by hand, and then
    // the condition is remembered, once. This comes before the node drops it, as the node may be
    // the last to hold it.
    if (!bSupprimeCondJointure(nChercheCondJointure(pclCondition)) && !bContientLienSupprime(pclCondition))
        nAjouteLienSupprime(TRef(pclCondition));
    clNoeud.RetireCondJointure(nIndice);
}

void CListeJointure::Memorise(CInstantane& clInstantane) const
{
    // The lists are followed separately, since a removed link is no longer reachable from the
    // root.
    clInstantane.Suit(m_pclRacine);
    clInstantane.Suit(m_tabAjoutees);
    clInstantane.Suit(m_tabSupprimes);
}
