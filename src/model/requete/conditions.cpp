// The WHERE and HAVING conditions of a query, and its join conditions.

#include "model/conditions/et_ou.h"
#include "model/config_editeur.h"
#include "model/requete.h"

// Serves WHERE and HAVING with one set of code: a clause is a flat list of leaves, a tree over
// those leaves and an expression text, and stGetClause picks the clause from the condition type.
// AjouteFeuille changes the list alone, AjouteCondition changes list and tree together, and
// ReconstruitArbre passes the list to the tree again. Searches read the lists, not the trees. Join
// conditions live apart, in the join list and its operation nodes, and are turned away with -1
// when they are already held there.
stClauseConditions& CRequete::stGetClause(eTypeCondition eType)
{
    return eType == eTypeCondition::Having ? m_stModele.stHaving : m_stModele.stWhere;
}

const stClauseConditions& CRequete::stGetClause(eTypeCondition eType) const
{
    return eType == eTypeCondition::Having ? m_stModele.stHaving : m_stModele.stWhere;
}

// WHERE leaves come first, then HAVING leaves, so a position here is not a position in the HAVING
// list: with three WHERE leaves, the first HAVING leaf is at 3 here and at 0 in its own list.
CTTableauPtr<CCondSel> CRequete::tabToutesFeuilles() const
{
    const TListe<CCondSel>& tabWhere = tabGetFeuilles(eTypeCondition::Where);
    const TListe<CCondSel>& tabHaving = tabGetFeuilles(eTypeCondition::Having);
    CTTableauPtr<CCondSel> tabFeuilles(tabWhere.begin(), tabWhere.end());
    tabFeuilles.insert(tabFeuilles.end(), tabHaving.begin(), tabHaving.end());
    return tabFeuilles;
}

int CRequete::nGetIndiceFeuille(const CNoeudCondition* pclFeuille, eTypeCondition eType) const
{
    return tabGetFeuilles(eType).nGetIndice(pclFeuille);
}

int CRequete::nChercheFeuille(const CCondSel* pclModele, eTypeCondition eType) const
{
    return nChercheMemeCondition(tabGetFeuilles(eType), pclModele);
}

// An index that is not in the list, such as the negative one of a failed search, gives null;
// pclCreeCondSel counts on this to tell a replacement from an addition.
CCondSel* CRequete::pclGetFeuille(int nIndice, eTypeCondition eType) const
{
    return tabGetFeuilles(eType).pclGet(nIndice);
}

int CRequete::nGetNbFeuille(eTypeCondition eType) const
{
    return std::ssize(tabGetFeuilles(eType));
}

bool CRequete::bEstFeuille(const CNoeudCondition* pclNoeud) const
{
    return tabToutesFeuilles().contains(pclNoeud);
}

CCondSel* CRequete::pclChercheCondition(int nNumero, eTypeCondition eType) const
{
    const auto bPorteNumero = [&](const CCondSel* pclCondition)
    { return pclCondition && pclCondition->nGetNumero() == nNumero; };
    if (CCondSel* pclFeuille = tabGetFeuilles(eType).pclChercheSi(bPorteNumero))
        return pclFeuille;

    // The tree's reserve node is not among the leaves, so it is tried last. The cast gives null
    // when there is no reserve or it is not a single condition, and bPorteNumero accepts null.
    auto* pclReserve = dynamic_cast<CCondSel*>(pclGetConditionBase(eType)->pclGetReserve());
    return bPorteNumero(pclReserve) ? pclReserve : nullptr;
}

// If both clauses have a condition of this number, the one in WHERE is returned.
CCondSel* CRequete::pclChercheCondition(int nNumero) const
{
    CCondSel* pclCondition = pclChercheCondition(nNumero, eTypeCondition::Where);
    return pclCondition ? pclCondition : pclChercheCondition(nNumero, eTypeCondition::Having);
}

// The tree is left as it is: a caller that wants the leaf in the tree uses AjouteCondition or
// calls ReconstruitArbre afterwards.
void CRequete::AjouteFeuille(TRef<CCondSel> pclFeuille, eTypeCondition eType, int nIndice)
{
    stGetClause(eType).tabFeuilles.nInsere(pclFeuille, nIndice);
}

// The condition's own type chooses the clause for both steps, so the tree never receives a leaf
// that went into the other clause's list.
void CRequete::AjouteCondition(TRef<CCondSel> pclCondition)
{
    AjouteFeuille(pclCondition, pclCondition->nGetTypeCondition());
    pclGetConditionBase(pclCondition->nGetTypeCondition())->AjouteEt(pclCondition);
}

// A parameter is declared in the query as a side effect; a kind that is neither constant nor
// parameter gives a null value.
TRef<CValSel> CRequete::AjouteValeurParametreCondition(const stTexteValeur& stValeur)
{
    if (stValeur.eGenre == eGenreValeur::Constante)
        return pclCreeValeur(stValeur.sTexte);
    return TRef(stValeur.eGenre == eGenreValeur::Parametre ? pclDeclareParametre(stValeur.sTexte) : nullptr);
}

CCondSel* CRequete::pclCreeCondSel(CRubrique* pclRubrique, eOperateur eOp, const stTexteValeur& stValeur,
                                   const std::optional<stTexteValeur>& stValeur2, int nIndice)
{
    // With a NULL operator stValeur is not read, so a parameter named in it is not declared.
    const TRef<CValSel> pclValeur =
        bEstOperateurNull(eOp) ? clCree<CValSelNULL>() : AjouteValeurParametreCondition(stValeur);
    // The second value counts only for a BETWEEN operator; with another one it is dropped, again
    // without declaring a parameter.
    const TRef<CValSel> pclValeur2 =
        stValeur2 && bOperateurEntre(eOp) ? AjouteValeurParametreCondition(*stValeur2) : nullptr;
    const TRef<CCondSel> pclCondition = ::pclCreeCondSel(pclRubrique, eOp, pclValeur, pclValeur2);

    // The leaf is changed in place, so that the tree, which holds it, follows.
    if (CCondSel* pclRemplacee = pclGetFeuille(nIndice, eTypeCondition::Where))
    {
        pclRemplacee->Copie(*pclCondition);
        return pclRemplacee;
    }
    // This goes into the WHERE list only; the tree does not know the new leaf yet.
    AjouteFeuille(pclCondition, eTypeCondition::Where);
    return pclCondition;
}

void CRequete::ReconstruitArbre(eTypeCondition eType)
{
    stClauseConditions& stClause = stGetClause(eType);
    // The tree takes nodes rather than CCondSel, hence the second list, which keeps the order of
    // the leaves.
    stClause.clArbre.bConstruitEt(TListe<CNoeudCondition>(stClause.tabFeuilles.begin(), stClause.tabFeuilles.end()));
}

// With bNettoie the text may not last: NettoieEtOu clears it when the configuration does not keep
// such expressions.
void CRequete::SetExpressionEtOu(TextView sExpression, eTypeCondition eType, bool bNettoie)
{
    stGetClause(eType).sExpression = sExpression;
    if (bNettoie)
        NettoieEtOu(eType);
}

CTString CRequete::NettoieEtOu(eTypeCondition eType, int nDecalage)
{
    stClauseConditions& stClause = stGetClause(eType);
    if (!clGetConfigEditeur().bGardeEtOu())
    {
        // Both texts go, whichever clause was asked for, and the answer comes from the tree alone.
        m_stModele.stWhere.sExpression.clear();
        m_stModele.stHaving.sExpression.clear();
        return stClause.clArbre.GetTexteEtOu(*this, nDecalage);
    }

    // The stored text is brought up to date against the tree's unshifted text and kept unshifted.
    // The shift applies to the returned copy only, so repeated calls do not add it up.
    stClause.sExpression = sExpressionEtOuAJour(stClause.sExpression, stClause.clArbre.GetTexteEtOu(*this));
    return sDecaleExpressionEtOu(stClause.sExpression, nDecalage);
}

int CRequete::nAjouteCondJointure(TRef<CCondJointure> pclCondition, int nIndice)
{
    CListeJointure& clJointures = clGetJointures();
    if (clJointures.bContientCondJointure(pclCondition))
        return -1;

    // When the tree already has an equivalent condition, the list takes the tree's object instead
    // of the given one, so that both hold the same object.
    CCondJointure* pclDeLArbre = clJointures.pclCondJointureEquivalente(pclCondition);
    return clJointures.nAjouteCondJointure(pclDeLArbre ? TRef(pclDeLArbre) : std::move(pclCondition), nIndice);
}

int CRequete::nAjouteLienSupprime(TRef<CCondJointure> pclCondition, int nIndice)
{
    CListeJointure& clJointures = clGetJointures();
    return clJointures.bContientLienSupprime(pclCondition) ? -1
                                                           : clJointures.nAjouteLienSupprime(pclCondition, nIndice);
}

bool CRequete::bTientCondJointure(const CNoeudJointureOperation& clNoeud, const CCondSel* pclCondition) const
{
    // Twice in one ON it says nothing more. Elsewhere in the tree it would be a join that compares two files on one
    // side of it: over an outer join, that drops the rows which the outer join keeps.
    const CListeJointure& clJointures = clGetJointures();
    return clNoeud.nChercheCondJointure(pclCondition) >= 0 || clJointures.bContientCondJointure(pclCondition) ||
           clJointures.pclCondJointureEquivalente(pclCondition) != nullptr;
}

// Returns -1 when the condition is refused, and then leaves it as it was: both tests come before
// the first replacement.
int CRequete::nAjouteCondJointureOperation(CNoeudJointureOperation& clNoeud, CCondJointure* pclCondition, int nIndice)
{
    if (bTientCondJointure(clNoeud, pclCondition))
        return -1;

    // Held, as the condition lets go of them.
    const CTTableauPtr<CRubAnalyse> tabCotes = pclCondition->tabRubriquesAnalyse();
    const TListe<CRubAnalyse> tabColonnes(tabCotes.begin(), tabCotes.end());
    const auto bPropre = [&](const CRubAnalyse* pclColonne)
    { return pclChercheRubriqueAnalyse(pclColonne->pszGetNomComplet()) != nullptr; };
    // All columns are checked before one is replaced. If the left one is known to the query and
    // the right one is not, neither changes.
    if (!std::all_of(tabColonnes.begin(), tabColonnes.end(), bPropre))
        return -1;

    // The given items may belong to another query; each gives way to this query's item of the same
    // full name.
    for (const CRubAnalyse* pclColonne : tabColonnes)
        pclCondition->RemplaceRubrique(pclColonne, pclChercheRubriqueAnalyse(pclColonne->pszGetNomComplet()));
    return clNoeud.nAjouteCondJointure(TRef(pclCondition), nIndice);
}
