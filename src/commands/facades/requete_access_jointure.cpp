/*
 * Shows the ON conditions of a query's joins as rows, and adds, changes or removes them through
 * commands. Charge flattens the joins given by tabGetNoeuds into m_tabLignes, and selecting a row
 * copies its join and its condition into m_stSelection, from which ActualiseSelection derives the
 * texts. Charge therefore has to run before a row can be selected. An edit first turns file and
 * item names into items, then finds or checks the join, and refuses with a reason before any
 * command runs.
 */
#include "commands/facades/requete_access_jointure.h"

#include "commands/conditions/jointures.h"
#include "lib/messages.h"
#include "textes/facades.h"
#include "textes/refus.h"

namespace
{

// An operand is either a join, described by both of its sides in turn, or a single file. For a
// join of A and B used as an operand, the text is "A" / "B", each name in its quotes.
CTString sDecritOperande(CNoeudJointureBase& clOperande)
{
    if (const CNoeudJointureOperation* pclOperation = clOperande.pclGetOperation())
        return sDecritOperande(*pclOperation->pclGetGauche()) + u" / " + sDecritOperande(*pclOperation->pclGetDroite());

    // The recursion ends here: a node that is no operation stands for one file, which it gives as
    // its left file.
    const CFicSrc& clFichier = *clOperande.pclGetFichierGauche();
    if (clFichier.sGetAlias().empty())
        return u'"' + clFichier.sGetNom() + u'"';
    return clFormateMessageRes(eTexte::FichierSousAlias, clFichier.sGetAlias(), clFichier.sGetNom());
}

// The marks of an outer join go by the sides of its conditions: those of an equality are put in the operands' order.
void SuitOperandes(const CNoeudJointureOperation& clNoeud, TRef<CRubAnalyse>& pclGauche, TRef<CRubAnalyse>& pclDroite)
{
    // Testing the left side is enough, as callers make sure that the join uses both files. With
    // CLIENT on the left and COMMANDE on the right, COMMANDE.x = CLIENT.y becomes CLIENT.y =
    // COMMANDE.x.
    if (!clNoeud.pclGetGauche()->bUtiliseFichier(pclGauche->pclGetFichier()))
        std::swap(pclGauche, pclDroite);
}

}  // namespace

CRequeteAccessMultiJointure::CRequeteAccessMultiJointure(IDocumentRequete& iDocument, int nLangue,
                                                         TListe<CNoeudJointureOperation> tabNoeuds)
    : CRequeteAccessBase(iDocument, nLangue), m_tabNoeuds(std::move(tabNoeuds))
{
}

CTTableauPtr<CNoeudJointureOperation> CRequeteAccessMultiJointure::tabGetNoeuds() const
{
    // The given joins are filtered at each call rather than removed from m_tabNoeuds: one that
    // leaves the tree and comes back is listed again.
    const CTTableauPtr<CNoeudJointureOperation> tabTous = clGetRequete().clGetJointures().tabOperations();
    CTTableauPtr<CNoeudJointureOperation> tabPresents;
    for (CNoeudJointureOperation* pclNoeud : m_tabNoeuds)
    {
        if (tabTous.contains(pclNoeud))
            tabPresents.push_back(pclNoeud);
    }
    // Also the case where no join was given at all.
    return tabPresents.empty() ? tabTous : tabPresents;
}

void CRequeteAccessMultiJointure::Charge()
{
    m_tabLignes.clear();
    for (CNoeudJointureOperation* pclNoeud : tabGetNoeuds())
    {
        // A join without any condition gives no row.
        for (CCondJointure* pclCondition : pclNoeud->tabGetCondJointures())
            m_tabLignes.push_back({TRef(pclNoeud), TRef(pclCondition)});
    }
}

// The row must be one of those of the last Charge. Only the join and the condition are set here;
// the other fields of the selection follow from them.
void CRequeteAccessMultiJointure::SelectionneLigne(int nLigne)
{
    m_stSelection.pclNoeud = m_tabLignes[nLigne].pclNoeud;
    m_stSelection.pclCondition = m_tabLignes[nLigne].pclCondition;
    ActualiseSelection();
}

void CRequeteAccessMultiJointure::ActualiseSelection()
{
    const CNoeudJointureOperation* pclNoeud = m_stSelection.pclNoeud;
    // The join and the condition are set and cleared together, so this test covers both.
    if (!pclNoeud)
        return;

    CRequete& clRequete = clGetRequete();
    // Without the option for outer notation, the condition is written as for an inner join, with
    // no marks. eType below still gets the real kind.
    eTypeJointure eMarques =
        clRequete.stGetOptions().bNotationExterne ? pclNoeud->eGetTypeJointure() : eTypeJointure::Interne;
    // When the condition's sides run against the operands, the kind is mirrored, so that a mark
    // stays with its file.
    if (pclNoeud->bEstInversee(*m_stSelection.pclCondition))
        eMarques = nTypeJointureInverse(eMarques);
    CContexteGenerationSQL clContexte(clRequete, {.bSansCommentaire = true});

    m_stSelection.sSQL = m_stSelection.pclCondition->GetSQL(clContexte, 0, eMarques);
    m_stSelection.sTexte = m_stSelection.pclCondition->GetTexte(&clRequete, eMarques, true);
    m_stSelection.sGauche = sDecritOperande(*pclNoeud->pclGetGauche());
    m_stSelection.sDroite = sDecritOperande(*pclNoeud->pclGetDroite());
    m_stSelection.eType = pclNoeud->eGetTypeJointure();
}

bool CRequeteAccessMultiJointure::bUtiliseFichier(TextView sFichier) const
{
    CTTableauPtr<CFicSrc> tabFichiers;
    for (CNoeudJointureOperation* pclNoeud : tabGetNoeuds())
        pclNoeud->CollecteFichiers(tabFichiers);

    // A file CLIENT under the alias C answers to both names.
    const auto bEstLui = [&](const CFicSrc* pclFichier)
    { return bMemeNom(pclFichier->sGetNom(), sFichier) || bMemeNom(pclFichier->sGetAliasOuNom(), sFichier); };
    return std::ranges::any_of(tabFichiers, bEstLui);
}

bool CRequeteAccessMultiJointure::bDetecteJointures(const stOptionsVerification& stOptions)
{
    return bExecute<CFDetectionJointure>(stOptions);
}

// An item that the query knows already is used as it is. Otherwise one is made for a file of the
// query, so that a condition may use an item not taken so far. Null for an unknown file or an
// empty item name.
TRef<CRubAnalyse> CRequeteAccessMultiJointure::pclGetRubrique(const stCote& stUnCote) const
{
    if (CRubAnalyse* pclConnue =
            clGetRequete().pclChercheRubriqueAnalyseNom(stUnCote.sAliasOuFichier, stUnCote.sRubrique))
        return TRef(pclConnue);

    // A file that the query does not have is in none of its joins.
    CFicSrc* pclFichier = clGetRequete().pclChercheFichierSource(stUnCote.sAliasOuFichier);
    return pclFichier && !stUnCote.sRubrique.empty() ? pclCreeRubAnalyse(pclFichier, stUnCote.sRubrique) : nullptr;
}

CNoeudJointureOperation* CRequeteAccessMultiJointure::pclChoisitNoeud(const CFicSrc* pclGauche,
                                                                      const CFicSrc* pclDroit) const
{
    CNoeudJointureOperation* pclChoisi = nullptr;
    for (CNoeudJointureOperation* pclNoeud : tabGetNoeuds())
    {
        const bool bConvient = pclNoeud->bUtiliseFichier(pclGauche) && pclNoeud->bUtiliseFichier(pclDroit);
        // Joins that use both files lie inside one another. If A and B are joined, and the result
        // is joined to C, both joins suit A and B: the inner one replaces the outer one if met
        // second, and is kept if met first.
        if (bConvient && (!pclChoisi || pclChoisi->bContientNoeud(pclNoeud)))
            pclChoisi = pclNoeud;
    }
    return pclChoisi;
}

bool CRequeteAccessMultiJointure::bAjouteConditionJointure(const stCote& stGauche, const stCote& stDroite)
{
    TRef<CRubAnalyse> pclGauche = pclGetRubrique(stGauche);
    TRef<CRubAnalyse> pclDroite = pclGetRubrique(stDroite);
    // The refusal names the side that was not found, the left one when both are missing.
    if (!pclGauche || !pclDroite)
        return bRefuse(
            CIssue::Refus(eTexte::RefusFichierJointureAbsent, (pclGauche ? stDroite : stGauche).sAliasOuFichier));
    CNoeudJointureOperation* pclNoeud = pclChoisitNoeud(pclGauche->pclGetFichier(), pclDroite->pclGetFichier());
    if (!pclNoeud)
        return bRefuse(
            CIssue::Refus(eTexte::RefusSansJointureEntre, stGauche.sAliasOuFichier, stDroite.sAliasOuFichier));

    // Done before the condition is built, so that the search for a duplicate and the join itself
    // both get the operands' order.
    SuitOperandes(*pclNoeud, pclGauche, pclDroite);
    const TRef<CCondJointure> pclCondition = pclCreeCondJointure(pclGauche, eOperateur::Egal, pclDroite);
    if (clGetRequete().bTientCondJointure(*pclNoeud, pclCondition))
        return bRefuse(CIssue::Refus(eTexte::ConditionJointureExiste));
    return bExecute<CFAjouteConditionJointure>(pclCondition, pclNoeud);
}

// Unlike an addition, which looks for a join, this keeps to the selected one: both files must
// belong to it.
bool CRequeteAccessMultiJointure::bModifieConditionJointure(const stCote& stGauche, const stCote& stDroite)
{
    CNoeudJointureOperation* pclNoeud = m_stSelection.pclNoeud;
    if (!pclNoeud)
        return bRefuse(CIssue::Refus(eTexte::RefusAucuneJointureChoisie));
    TRef<CRubAnalyse> pclGauche = pclGetRubrique(stGauche);
    TRef<CRubAnalyse> pclDroite = pclGetRubrique(stDroite);
    if (!pclGauche || !pclDroite)
        return bRefuse(
            CIssue::Refus(eTexte::RefusFichierJointureAbsent, (pclGauche ? stDroite : stGauche).sAliasOuFichier));
    if (!pclNoeud->bUtiliseFichier(pclGauche->pclGetFichier()))
        return bRefuse(CIssue::Refus(eTexte::RefusHorsJointure, stGauche.sAliasOuFichier));
    if (!pclNoeud->bUtiliseFichier(pclDroite->pclGetFichier()))
        return bRefuse(CIssue::Refus(eTexte::RefusHorsJointure, stDroite.sAliasOuFichier));

    // The operator is kept. Only an equality may have its sides swapped: A.x < B.y would change
    // its meaning.
    const eOperateur eOp = m_stSelection.pclCondition->eGetComparaison();
    if (eOp == eOperateur::Egal)
        SuitOperandes(*pclNoeud, pclGauche, pclDroite);

    // The same condition may be found in the join already. If it is the selected one there is
    // nothing to do, and that is a success; if it is another one, the change would make a
    // duplicate.
    const int nEgale = pclNoeud->nChercheCondJointure(pclCreeCondJointure(pclGauche, eOp, pclDroite));
    if (nEgale >= 0)
        return pclNoeud->pclGetCondJointure(nEgale) == m_stSelection.pclCondition ||
               bRefuse(CIssue::Refus(eTexte::ConditionJointureExiste));
    return bExecute<CFModifieConditionJointure>(pclNoeud, m_stSelection.pclCondition, pclGauche, pclDroite);
}

bool CRequeteAccessMultiJointure::bSupprimeConditionJointure()
{
    if (!m_stSelection.pclNoeud)
        return bRefuse(CIssue::Refus(eTexte::RefusAucuneJointureChoisie));
    return bExecute<CFSupprimeConditionJointure>(m_stSelection.pclCondition, m_stSelection.pclNoeud);
}

bool CRequeteAccessMultiJointure::bModifieOuterJointure(eTypeJointure eType)
{
    CNoeudJointureOperation* pclNoeud = m_stSelection.pclNoeud;
    if (!pclNoeud)
        return bRefuse(CIssue::Refus(eTexte::RefusAucuneJointureChoisie));
    // No command runs when the join is of that kind already.
    return pclNoeud->eGetTypeJointure() == eType || bExecute<CFModifieOuterJointure>(pclNoeud, eType);
}
