/*
 * Implements the nodes of the join tree: searches that walk it from the top, left before right,
 * and the upkeep of the conditions on inner nodes. Searches for any kind of node go through the
 * array of tabNoeuds, while those for joins and their conditions use bChercheOperation, which can
 * stop early. An inner node holds its conditions both in an ON tree and in a flat list of leaves,
 * and serves the list to the ON tree through the IAccesConditionFeuille methods. The last part
 * decides whether a node can turn with one of its operands, from the kinds of join and from the
 * files that its own conditions read.
 */
#include "model/jointures/noeud_jointure.h"

#include "model/conditions/et_ou.h"
#include "model/instantane.h"
#include "model/rubriques/rub_analyse.h"

namespace
{
// Puts a node ahead of what lies below it: (A-B)-C gives the root, the node A-B, then A, B, C. The
// searches that answer the first match depend on this order.
void CollecteNoeuds(CNoeudJointureBase& clNoeud, CTTableauPtr<CNoeudJointureBase>& tabNoeuds)
{
    tabNoeuds.push_back(&clNoeud);
    if (const CNoeudJointureOperation* pclOperation = clNoeud.pclGetOperation())
    {
        CollecteNoeuds(*pclOperation->pclGetGauche(), tabNoeuds);
        CollecteNoeuds(*pclOperation->pclGetDroite(), tabNoeuds);
    }
}

// Null when nothing matches, so that callers can also use the result as a yes or no.
template <class T, class Predicat>
T* pclPremier(const CTTableauPtr<T>& tabNoeuds, Predicat bConvient)
{
    const int nIndice = tabNoeuds.nChercheSi(bConvient);
    return nIndice < 0 ? nullptr : tabNoeuds[nIndice];
}

// Whether an item of the files below clNoeud stands on that side of a condition.
bool bLitSous(CRubrique* pclCote, const CNoeudJointureBase& clNoeud)
{
    const auto bEstSous = [&](const CRubAnalyse* pclRubrique)
    { return clNoeud.bUtiliseFichier(pclRubrique->pclGetFichier()); };
    // A side can be absent, which counts as not reading anything. It can also hold several items,
    // and one from below clNoeud is enough.
    return pclCote && pclCote->tabRubriquesAnalyse().nChercheSi(bEstSous) >= 0;
}
}  // namespace

CTTableauPtr<CNoeudJointureBase> CNoeudJointureBase::tabNoeuds()
{
    CTTableauPtr<CNoeudJointureBase> tabTous;
    CollecteNoeuds(*this, tabTous);
    return tabTous;
}

CTTableauPtr<CNoeudJointureOperation> CNoeudJointureBase::tabOperations()
{
    CTTableauPtr<CNoeudJointureOperation> tabInternes;
    bChercheOperation(
        [&](CNoeudJointureOperation& clOperation)
        {
            tabInternes.push_back(&clOperation);
            // Answering false keeps the walk going to the end, so that all inner nodes are
            // collected.
            return false;
        });
    return tabInternes;
}

void CNoeudJointureBase::CollecteFichiers(CTTableauPtr<CFicSrc>& tabFichiers)
{
    for (CNoeudJointureBase* pclNoeud : tabNoeuds())
    {
        // Inner nodes are passed over, as they would answer their leftmost leaf, which comes up on
        // its own later.
        CFicSrc* pclFichier = pclNoeud->pclGetOperation() ? nullptr : pclNoeud->pclGetFichierGauche();
        // Compares with the array as it grows, so a file on two leaves goes in once, and so does
        // one that the caller had already put there.
        if (pclFichier &&
            !pclPremier(tabFichiers, [&](const CFicSrc* pclAutre) { return pclFichier->bMemeFichier(pclAutre); }))
            tabFichiers.push_back(pclFichier);
    }
}

CNoeudJointureBase* CNoeudJointureBase::pclChercheId(std::uint32_t dwIdentifiant)
{
    return pclPremier(tabNoeuds(), [&](const CNoeudJointureBase* pclNoeud)
                      { return pclNoeud->dwGetIdentifiant() == dwIdentifiant; });
}

CNoeudJointureBase* CNoeudJointureBase::pclChercheEgal(const CNoeudJointureBase* pclModele, bool bAvecType)
{
    return pclPremier(tabNoeuds(),
                      [&](const CNoeudJointureBase* pclNoeud) { return pclNoeud->bEgal(pclModele, bAvecType); });
}

bool CNoeudJointureBase::bContientNoeud(const CNoeudJointureBase* pclNoeud)
{
    // tabNoeuds starts with this node, which must not count as below itself. The comparison is by
    // address, unlike pclChercheEgal, which accepts another node of the same shape.
    return pclNoeud != this && tabNoeuds().contains(pclNoeud);
}

CNoeudJointureOperation* CNoeudJointureBase::pclNoeudCommun(const CFicSrc* pclFichier1, const CFicSrc* pclFichier2)
{
    CNoeudJointureOperation* pclOperation = pclGetOperation();
    // Once past this test, both files are below this node, so it is the answer unless one operand
    // holds them both.
    if (!pclOperation || !bUtiliseFichier(pclFichier1) || !bUtiliseFichier(pclFichier2))
        return nullptr;

    // In (A-B)-C, A and B are both under the left operand, which answers the node A-B. For A and C
    // neither operand has both, so the root is answered.
    for (CNoeudJointureBase* pclOperande : {pclOperation->pclGetGauche(), pclOperation->pclGetDroite()})
    {
        if (CNoeudJointureOperation* pclPlusBas = pclOperande->pclNoeudCommun(pclFichier1, pclFichier2))
            return pclPlusBas;
    }
    return pclOperation;
}

bool CNoeudJointureBase::bToutesInternes()
{
    // A leaf has no operation to show, so it answers true.
    return !bChercheOperation([](const CNoeudJointureOperation& clNoeud)
                              { return bEstJointureExterne(clNoeud.eGetTypeJointure()); });
}

bool CNoeudJointureBase::bUtiliseRubriqueAnalyse(TextView sFichier, TextView sRubrique)
{
    const auto bEstCherchee = [&](const CRubAnalyse* pclRubrique)
    { return bMemeNom(pclRubrique->pszGetNomFichier(false), sFichier) && bMemeNom(pclRubrique->sGetNom(), sRubrique); };

    // Stays empty for a leaf, which then answers false. The conditions of the nodes below count
    // too.
    CTTableauPtr<CCondJointure> tabConditions;
    if (CNoeudJointureOperation* pclOperation = pclGetOperation())
        pclOperation->CollecteCondJointures(tabConditions);
    return pclPremier(tabConditions, [&](const CCondJointure* pclCondition)
                      { return pclPremier(pclCondition->tabRubriquesAnalyse(), bEstCherchee); });
}

CFicSrc* CNoeudJointureBase::pclGetFichierGauche()
{
    const CNoeudJointureOperation* pclOperation = pclGetOperation();
    // Goes down the left operands to a leaf. The cast holds because a node that is not an
    // operation is a CNoeudJointureOperande; a third kind of node would break it.
    return pclOperation ? pclOperation->pclGetGauche()->pclGetFichierGauche()
                        : static_cast<CNoeudJointureOperande*>(this)->pclGetFichier();
}

CFicSrc* CNoeudJointureBase::pclGetFichierDroite()
{
    const CNoeudJointureOperation* pclOperation = pclGetOperation();
    return pclOperation ? pclOperation->pclGetDroite()->pclGetFichierDroite() : pclGetFichierGauche();
}

bool CNoeudJointureOperande::bEgal(const CNoeudJointureBase* pclAutre, bool /*bAvecType*/) const
{
    // Gives null for an inner node as well as for a null pointer, and both are unequal. The kind
    // of join means nothing on a leaf.
    const auto* pclOperande = dynamic_cast<const CNoeudJointureOperande*>(pclAutre);
    return pclOperande && m_pclFichier->bMemeFichier(pclOperande->m_pclFichier);
}

bool CNoeudJointureOperande::bUtiliseFichier(const CFicSrc* pclFichier, bool bDansConditions) const
{
    // A leaf has no conditions, so a search in the conditions finds nothing here.
    return !bDansConditions && m_pclFichier->bMemeFichier(pclFichier);
}

void CNoeudJointureOperande::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    clInstantane.Suit(m_pclFichier);
}

CNoeudJointureOperation::CNoeudJointureOperation(CNoeudJointureBase* pclGauche, CNoeudJointureBase* pclDroite,
                                                 eTypeJointure eType)
    : m_pclGauche(pclGauche), m_pclDroite(pclDroite), m_eType(eType)
{
}

void CNoeudJointureOperation::RemplaceFils(const CNoeudJointureBase* pclAncien, CNoeudJointureBase* pclNouveau)
{
    // Compares by address and looks only at the two direct operands. The replacement must not be
    // null, since the walks dereference both sides without a test.
    if (m_pclGauche == pclAncien)
        m_pclGauche = TRef(pclNouveau);
    if (m_pclDroite == pclAncien)
        m_pclDroite = TRef(pclNouveau);
}

// Compares shapes and ignores the kinds of join, so pclNoeud may come from another tree. If
// several operands have that shape, the parent of the first one met from the top is answered.
CNoeudJointureOperation* CNoeudJointureOperation::pclParent(const CNoeudJointureBase* pclNoeud)
{
    CNoeudJointureOperation* pclTrouve = nullptr;
    bChercheOperation(
        [&](CNoeudJointureOperation& clCandidat)
        {
            if (clCandidat.m_pclGauche->bEgal(pclNoeud, false) || clCandidat.m_pclDroite->bEgal(pclNoeud, false))
                pclTrouve = &clCandidat;
            return pclTrouve != nullptr;
        });
    return pclTrouve;
}

int CNoeudJointureOperation::nChercheCondJointure(const CCondSel* pclModele) const
{
    return nChercheMemeCondition(m_tabFeuilles, pclModele);
}

void CNoeudJointureOperation::RetireCondJointure(int nIndice)
{
    // The ON tree comes first: the leaf is looked up by its index, which no longer leads to it
    // once the list has dropped it.
    m_clConditions.RetireNoeud(pclGetCondJointure(nIndice));
    bSupprimeCondJointure(nIndice);
}

void CNoeudJointureOperation::CollecteCondJointures(CTTableauPtr<CCondJointure>& tabConditions)
{
    bChercheOperation(
        [&](const CNoeudJointureOperation& clNoeud)
        {
            // Added at the end, so what the caller's array already holds stays.
            tabConditions.insert(tabConditions.end(), clNoeud.m_tabFeuilles.begin(), clNoeud.m_tabFeuilles.end());
            return false;
        });
}

int CNoeudJointureOperation::nCompteCondJointures()
{
    int nNombre = 0;
    bChercheOperation(
        [&](const CNoeudJointureOperation& clNoeud)
        {
            nNombre += clNoeud.nGetNbCondJointures();
            return false;
        });
    return nNombre;
}

stPlaceCondJointure CNoeudJointureOperation::stChercheNoeudCondJointure(const CCondSel* pclModele)
{
    stPlaceCondJointure stPlace;
    bChercheOperation(
        [&](CNoeudJointureOperation& clNoeud)
        {
            if (const int nIndice = clNoeud.nChercheCondJointure(pclModele); nIndice >= 0)
                stPlace = {&clNoeud, nIndice};
            // Stops at the first node that has the condition; the same one further down is not
            // looked for.
            return stPlace.pclNoeud != nullptr;
        });
    return stPlace;
}

bool CNoeudJointureOperation::bUtiliseRubriqueAnalyseCond(const CRubrique* pclRubrique)
{
    CTTableauPtr<CCondJointure> tabConditions;
    CollecteCondJointures(tabConditions);
    return pclPremier(tabConditions,
                      [&](const CCondJointure* pclCondition) { return pclCondition->bUtiliseRubrique(pclRubrique); });
}

bool CNoeudJointureOperation::bSupprimeCondJointuresFichier(const CFicSrc* pclFichier)
{
    bool bSupprimee = false;
    // Only conditions change here, not the shape of the tree, so the array of nodes stays valid. A
    // node that loses its last condition keeps its kind of join; pclSansFichier is what turns it
    // into a product.
    for (CNoeudJointureOperation* pclNoeud : tabOperations())
    {
        // Runs backwards because a removal shifts the indices after it: with three leaves,
        // dropping index 1 moves leaf 2 to index 1, and it has already been seen.
        for (int nIndice = pclNoeud->nGetNbCondJointures() - 1; nIndice >= 0; --nIndice)
        {
            if (!pclNoeud->m_tabFeuilles[nIndice]->bUtiliseFichier(pclFichier))
                continue;
            pclNoeud->RetireCondJointure(nIndice);
            bSupprimee = true;
        }
    }
    return bSupprimee;
}

void CNoeudJointureOperation::SetExpressionEtOu(TextView sExpression, bool bNettoie)
{
    // Without bNettoie the text is kept as typed, even if it no longer fits the ON tree.
    m_sExpressionEtOu = sExpression;
    if (bNettoie)
        NettoieEtOu();
}

CTString CNoeudJointureOperation::NettoieEtOu(int nDecalage)
{
    // Only the text brought up to date is stored. The shift is for the answer alone: with
    // nDecalage at 2, numbers 1 and 2 come out as 3 and 4 while the stored text keeps 1 and 2, so
    // repeated calls do not add up.
    m_sExpressionEtOu = sExpressionEtOuAJour(m_sExpressionEtOu, m_clConditions.GetTexteEtOu(*this));
    return sDecaleExpressionEtOu(m_sExpressionEtOu, nDecalage);
}

bool CNoeudJointureOperation::bCoteNonReference(const CNoeudJointureBase& clCote) const
{
    // Checks both items of each condition, but only the conditions of this node, not those of the
    // nodes below. A node without conditions therefore leaves both sides free.
    return !m_tabFeuilles.pclChercheSi(
        [&](const CCondJointure* pclCondition) {
            return bLitSous(pclCondition->pclGetRubrique(), clCote) ||
                   bLitSous(pclCondition->pclGetRubriqueDroite(), clCote);
        });
}

// The operand as a node to turn with; null when it cannot serve. Turning regroups the files, which keeps the rows only
// when the join under is an inner one, and this one is inner too or keeps every row of the side that it turns with.
CNoeudJointureOperation* CNoeudJointureOperation::pclPivot(CNoeudJointureBase& clOperande) const
{
    // The side is recognised by address, so clOperande has to be one of the two operands
    // themselves.
    const eTypeJointure eGardeLeCote =
        &clOperande == m_pclGauche.get() ? eTypeJointure::ExterneGauche : eTypeJointure::ExterneDroite;
    // Take (A inner B) left outer C, on A and C. It can turn with its left operand, as A left
    // outer C keeps the rows of A before B is joined. With a right outer join it could not: rows
    // of C without a match would be kept at first, then lost on joining B.
    const bool bMemesLignes = m_eType == eTypeJointure::Interne || m_eType == eGardeLeCote;
    CNoeudJointureOperation* pclOperation = bMemesLignes ? clOperande.pclGetOperation() : nullptr;
    if (pclOperation && bEstJointureExterne(pclOperation->eGetTypeJointure()))
        pclOperation = nullptr;
    // If the conditions read both sides of the operand, neither of its files can be set apart and
    // the node cannot turn.
    const bool bUnCoteLibre = pclOperation && (bCoteNonReference(*pclOperation->m_pclGauche) ||
                                               bCoteNonReference(*pclOperation->m_pclDroite));
    return bUnCoteLibre ? pclOperation : nullptr;
}

CNoeudJointureBase* CNoeudJointureOperation::pclPetitFilsGauche() const
{
    const CNoeudJointureOperation* pclFils = pclPivot(*m_pclGauche);
    if (!pclFils)
        return nullptr;
    // pclPivot has made sure that one side is free. The right one is tried first, so when both are
    // free the left one is answered. In (A-B)-C joined on A and C, B is free and A is the
    // grandchild.
    return bCoteNonReference(*pclFils->m_pclDroite) ? pclFils->m_pclGauche : pclFils->m_pclDroite;
}

CNoeudJointureBase* CNoeudJointureOperation::pclPetitFilsDroit() const
{
    const CNoeudJointureOperation* pclFils = pclPivot(*m_pclDroite);
    if (!pclFils)
        return nullptr;
    // The right side of the operand is tried first here too: in A-(B-C) joined on A and B, C is
    // free and B is answered; joined on A and C, it is C.
    return bCoteNonReference(*pclFils->m_pclDroite) ? pclFils->m_pclGauche : pclFils->m_pclDroite;
}

bool CNoeudJointureOperation::bEstInversee(const CCondSel& clCondition) const
{
    // Both tests are needed: an item that reads files of both operands does not count as reversed.
    // On A-B, a condition written B.x = A.y is.
    return bLitSous(clCondition.pclGetRubrique(), *m_pclDroite) &&
           !bLitSous(clCondition.pclGetRubrique(), *m_pclGauche);
}

bool CNoeudJointureOperation::bEgal(const CNoeudJointureBase* pclAutre, bool bAvecType) const
{
    const auto* pclOperation = dynamic_cast<const CNoeudJointureOperation*>(pclAutre);
    // Operands are compared side by side, so A-B and B-A differ. The conditions play no part.
    return pclOperation && (!bAvecType || m_eType == pclOperation->m_eType) &&
           m_pclGauche->bEgal(pclOperation->m_pclGauche, bAvecType) &&
           m_pclDroite->bEgal(pclOperation->m_pclDroite, bAvecType);
}

bool CNoeudJointureOperation::bUtiliseFichier(const CFicSrc* pclFichier, bool bDansConditions) const
{
    // The flag goes down with the search: without it only the leaves can match, with it only the
    // ON trees, since leaves then answer false.
    return (bDansConditions && m_clConditions.bUtiliseFichier(pclFichier)) ||
           m_pclGauche->bUtiliseFichier(pclFichier, bDansConditions) ||
           m_pclDroite->bUtiliseFichier(pclFichier, bDansConditions);
}

void CNoeudJointureOperation::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    clInstantane.Suit(m_pclGauche);
    clInstantane.Suit(m_pclDroite);
    // The list and the ON tree are both followed, as a condition can be in one without the other:
    // nAjouteCondJointure leaves the ON tree alone.
    clInstantane.Suit(m_tabFeuilles);
    m_clConditions.Memorise(clInstantane);
}

// This method and the three after it let the ON tree reach the leaves of the node. Only join
// conditions exist here, so another kind gets -1, null or 0. This one takes the leaf itself,
// whereas nChercheFeuille takes a model and accepts an equal condition.
int CNoeudJointureOperation::nGetIndiceFeuille(const CNoeudCondition* pclFeuille, eTypeCondition eType) const
{
    return eType == eTypeCondition::Jointure ? m_tabFeuilles.nGetIndice(pclFeuille) : -1;
}

int CNoeudJointureOperation::nChercheFeuille(const CCondSel* pclModele, eTypeCondition eType) const
{
    return eType == eTypeCondition::Jointure ? nChercheCondJointure(pclModele) : -1;
}

CCondSel* CNoeudJointureOperation::pclGetFeuille(int nIndice, eTypeCondition eType) const
{
    return eType == eTypeCondition::Jointure ? pclGetCondJointure(nIndice) : nullptr;
}

int CNoeudJointureOperation::nGetNbFeuille(eTypeCondition eType) const
{
    return eType == eTypeCondition::Jointure ? nGetNbCondJointures() : 0;
}

TRef<CNoeudJointureOperation> pclCreeJointure(CFicSrc* pclGauche, CFicSrc* pclDroite, eTypeJointure eType,
                                              CCondJointure* pclCondition)
{
    const auto pclNoeud = clCree<CNoeudJointureOperation>(clCree<CNoeudJointureOperande>(pclGauche),
                                                          clCree<CNoeudJointureOperande>(pclDroite), eType);
    // The condition goes both into the list and into the ON tree, where it is the root as the sole
    // leaf. Fusionne later reads the two separately, so leaving one out would lose the condition
    // there.
    pclNoeud->nAjouteCondJointure(TRef(pclCondition));
    pclNoeud->clGetConditions().SetRacine(TRef(pclCondition));
    return pclNoeud;
}
