/*
 * Detects the joins of a query, changes their conditions and types, and turns the join tree. The
 * commands on one join take the same path: clApplique finds the query's own node equal to the one
 * given, and clModifie changes that node. A condition belongs to its node, with a tree and a typed
 * expression as in a WHERE, and may also stand in the query's list of joins, so a change has to
 * reach both. Items and files that a change leaves without use are dropped by steps run at the
 * end.
 */
#include "commands/conditions/jointures.h"

#include "commands/conditions/expression_et_ou.h"
#include "commands/requete/fichiers.h"
#include "commands/rubriques/rubriques_analyse.h"
#include "textes/etapes.h"
#include "textes/facades.h"
#include "textes/refus.h"

namespace
{

constexpr stFicheFonc DETECTE = {u"DetectionJointure", eTexte::EtapeJointures, 36};
constexpr stFicheFonc AJOUTE = {u"AjouteConditionJointure", eTexte::EtapeJointures, 68};
constexpr stFicheFonc SUPPRIME = {u"FSupprimeConditionJointure", eTexte::EtapeJointures, 76};
constexpr stFicheFonc MODIFIE = {u"FModifieConditionJointure", eTexte::EtapeJointures, 52};
constexpr stFicheFonc TYPE = {u"ModifieOuterJointure", eTexte::EtapeOptionsJointure, 36};
constexpr stFicheFonc INVERSE = {u"ModifieOuterJointure", eTexte::EtapeOptionsJointure, 40};

// By identity, or failing that by what the condition says; -1 when the join has no such condition.
int nChercheFeuille(const CNoeudJointureOperation& clNoeud, const CCondJointure* pclCondition)
{
    if (!pclCondition)
        return -1;

    const int nIndice = clNoeud.tabGetCondJointures().nGetIndice(pclCondition);
    return nIndice >= 0 ? nIndice : clNoeud.nChercheCondJointure(pclCondition);
}

}  // namespace

CFDetectionJointure::CFDetectionJointure(const stOptionsVerification& stOptions)
    : CFoncUtilRequete(DETECTE), m_stOptions(stOptions)
{
}

// Run on every validation of a window, it is a step of its own only when it changed the query: else the window's
// one change would hide under the label of the whole window.
CIssue CFDetectionJointure::clApplique()
{
    CRequete& clLaRequete = clRequete();
    // A query that shows nothing has no text: its files and its joins tell what became of it.
    const auto stEtat = [&]
    {
        const CListeJointure& clJointures = clLaRequete.clGetJointures();
        const TListe<CFicSrc>& tabFichiers = clLaRequete.tabGetFichiersSource();
        // The lists are references to the live query, so the file pointers are copied and the
        // other lists reduced to their sizes; otherwise the state before would change along with
        // the query. Files are compared by address and order.
        return std::tuple(clLaRequete.GenereSQL(), std::vector<const CFicSrc*>(tabFichiers.begin(), tabFichiers.end()),
                          clLaRequete.nGetNbRubriquesAnalyse(), clJointures.CollecteCondJointures(),
                          clJointures.tabGetCondJointures().size(), clJointures.tabGetLiensSupprimes().size());
    };
    const auto stAvant = stEtat();
    if (!clLaRequete.bVerifieFichiers(piAnalyse(), m_stOptions))
        return CIssue::Refus(eTexte::RefusDetectionJointures);
    // The command still succeeds when nothing moved; it only reports that it had no effect.
    if (stEtat() == stAvant)
        SignaleSansEffet();
    return CIssue::Faite();
}

CIssue CFoncSurJointure::clApplique()
{
    // The node given may be a copy, so it only serves to find its equal in the query, and the
    // change is made to that one. No node at all ends in the same refusal as one that has gone.
    CNoeudJointureBase* pclNoeud =
        m_pclNoeud ? clRequete().clGetJointures().pclChercheNoeudEgal(m_pclNoeud, false) : nullptr;
    if (!pclNoeud)
        return CIssue::Refus(eTexte::RefusJointureDisparue);
    return clModifie(*pclNoeud->pclGetOperation());
}

void CFoncSurJointure::AttacheCotes(CCondJointure& clCondition)
{
    // A side can read several columns, and each is replaced by the one that the query registers
    // for it. The TRef holds the old column while it is being replaced.
    for (CRubAnalyse* pclColonne : clCondition.tabRubriquesAnalyse())
        clCondition.RemplaceRubrique(TRef(pclColonne), clRequete().pclEnregistreRubriqueAnalyse(pclColonne));
}

CFAjouteConditionJointure::CFAjouteConditionJointure(CCondJointure* pclCondition, CNoeudJointureOperation* pclNoeud)
    : CFoncSurJointure(AJOUTE, pclNoeud), m_pclCondition(pclCondition)
{
}

CIssue CFAjouteConditionJointure::clModifie(CNoeudJointureOperation& clNoeud)
{
    if (clRequete().bTientCondJointure(clNoeud, m_pclCondition))
        return CIssue::Refus(eTexte::ConditionJointureExiste);
    // Two files without a type or a condition become an inner join with their first condition. A
    // type that was already chosen, a left join for instance, is kept.
    if (clNoeud.eGetTypeJointure() == eTypeJointure::Aucune && clNoeud.nGetNbCondJointures() == 0)
        ExecuteEtape(CFModifieOuterJointure(&clNoeud, eTypeJointure::Interne));

    // Taken before the node grows: with one condition in place, the new one is number 2.
    const CTString sExpression =
        sExpressionAvec(clNoeud.NettoieEtOu(), clNoeud.clGetConditions(), clNoeud.nGetNbCondJointures() + 1);
    AttacheCotes(*m_pclCondition);
    if (clRequete().nAjouteCondJointureOperation(clNoeud, m_pclCondition) < 0)
        return CIssue::Refus(eTexte::RefusConditionJointureImpossible);
    // The tree follows the node's list, and the expression comes last, when both hold the
    // condition that it names.
    clNoeud.clGetConditions().AjouteEt(m_pclCondition);
    clNoeud.SetExpressionEtOu(sExpression, true);

    // A link of the analysis that comes back is no longer removed; any other join is the user's own.
    CListeJointure& clJointures = clRequete().clGetJointures();
    if (!clJointures.bSupprimeLienSupprime(clJointures.nChercheLienSupprime(m_pclCondition)))
        clRequete().nAjouteCondJointure(m_pclCondition);
    return CIssue::Faite();
}

CFSupprimeConditionJointure::CFSupprimeConditionJointure(CCondJointure* pclCondition, CNoeudJointureOperation* pclNoeud)
    : CFoncSurJointure(SUPPRIME, pclNoeud), m_pclCondition(pclCondition)
{
}

CIssue CFSupprimeConditionJointure::clModifie(CNoeudJointureOperation& clNoeud)
{
    const int nIndice = nChercheFeuille(clNoeud, m_pclCondition);
    // The TRef keeps the condition alive after the node has let go of it, as its two items are
    // still needed at the end.
    const TRef<CCondJointure> pclFeuille = TRef(clNoeud.pclGetCondJointure(nIndice));
    if (!pclFeuille)
        return CIssue::Refus(eTexte::RefusConditionJointureAbsente);

    // Index 0 is number 1 in the expression. The text is worked out first, while the numbers still
    // match the node.
    const CTString sExpression = sExpressionSans(clNoeud.NettoieEtOu(), nIndice + 1);
    clRequete().clGetJointures().RetireCondJointureNoeud(clNoeud, nIndice);
    AplatitArbre(clNoeud.clGetConditions());
    clNoeud.SetExpressionEtOu(sExpression, true);
    // The reverse of what CFAjouteConditionJointure does for a first condition: a join with none
    // left loses its type, even an outer one.
    if (clNoeud.nGetNbCondJointures() == 0)
        ExecuteEtape(CFModifieOuterJointure(&clNoeud, eTypeJointure::Aucune));

    ExecuteEtape(CFoncSupprimeRubriqueAnalyseSiInutile(pclFeuille->pclGetRubriqueDroite()));
    ExecuteEtape(CFoncSupprimeRubriqueAnalyseSiInutile(pclFeuille->pclGetRubrique()));
    // The items go first, as a file is unused only when nothing reads it any more.
    ExecuteEtape(CFSupprimeFichierSourceSiInutile());
    return CIssue::Faite();
}

CFModifieConditionJointure::CFModifieConditionJointure(CNoeudJointureOperation* pclNoeud, CCondJointure* pclCondition,
                                                       CRubrique* pclGauche, CRubrique* pclDroite)
    : CFoncSurJointure(MODIFIE, pclNoeud), m_pclCondition(pclCondition), m_pclGauche(pclGauche), m_pclDroite(pclDroite)
{
}

CIssue CFModifieConditionJointure::clModifie(CNoeudJointureOperation& clNoeud)
{
    CCondJointure* pclFeuille = clNoeud.pclGetCondJointure(nChercheFeuille(clNoeud, m_pclCondition));
    if (!pclFeuille)
        return CIssue::Refus(eTexte::RefusConditionJointureAbsente);

    // The user's own joins are read back from a file as copies: the list must follow, or the change would be lost at
    // the next determination.
    CListeJointure& clJointures = clRequete().clGetJointures();
    // A copy of the condition as it was. It finds the old entry in the list by content, and
    // remembers the old items for the end.
    const TRef<CCondSel> pclAncienne = pclFeuille->pclDuplique(false);
    clJointures.bSupprimeCondJointure(clJointures.nChercheCondJointure(pclAncienne));

    // Both sides are set, so the caller passes the unchanged one too. The condition keeps its
    // place in the node, and its number in the expression stays right.
    pclFeuille->SetRubrique(m_pclGauche);
    pclFeuille->SetRubriqueDroite(m_pclDroite);
    AttacheCotes(*pclFeuille);
    clRequete().nAjouteCondJointure(TRef(pclFeuille));

    // Last, when the new sides are in place: an item that serves both before and after is then
    // still in use, and stays.
    ExecuteEtape(CFoncSupprimeRubriqueAnalyseSiInutile(pclAncienne->pclGetRubrique()));
    ExecuteEtape(CFoncSupprimeRubriqueAnalyseSiInutile(pclAncienne->pclGetRubriqueDroite()));
    return CIssue::Faite();
}

CFModifieOuterJointure::CFModifieOuterJointure(CNoeudJointureOperation* pclNoeud, eTypeJointure eType)
    : CFoncSurJointure(TYPE, pclNoeud), m_eType(eType)
{
}

// Also run as a step by the commands that add the first condition of a join or remove its last.
CIssue CFModifieOuterJointure::clModifie(CNoeudJointureOperation& clNoeud)
{
    clNoeud.SetTypeJointure(m_eType);
    return CIssue::Faite();
}

CFoncInversionNoeudJointure::CFoncInversionNoeudJointure(CNoeudJointureOperation* pclNoeud, eInversionJointure eMode)
    : CFoncSurJointure(INVERSE, pclNoeud), m_eMode(eMode)
{
}

CIssue CFoncInversionNoeudJointure::clModifie(CNoeudJointureOperation& clNoeud)
{
    // Both sons are held here, because setting one side makes the node let go of a son that is
    // still to be put on the other.
    const TRef<CNoeudJointureBase> pclGauche = TRef(clNoeud.pclGetGauche());
    const TRef<CNoeudJointureBase> pclDroite = TRef(clNoeud.pclGetDroite());
    if (m_eMode == eInversionJointure::Echange)
    {
        // The file whose rows all come stays the same: a left join becomes a right one.
        clNoeud.SetGauche(pclDroite);
        clNoeud.SetDroite(pclGauche);
        // Only an outer join has a side to follow; the other types read the same both ways.
        if (bEstJointureExterne(clNoeud.eGetTypeJointure()))
            clNoeud.SetTypeJointure(nTypeJointureInverse(clNoeud.eGetTypeJointure()));
        return CIssue::Faite();
    }

    const bool bAGauche = m_eMode == eInversionJointure::RotationGauche;
    const TRef<CNoeudJointureBase> pclPetitFils =
        TRef(bAGauche ? clNoeud.pclPetitFilsGauche() : clNoeud.pclPetitFilsDroit());
    // Nothing to turn: the step is still filed, as any other that finds the join as asked.
    if (!pclPetitFils)
        return CIssue::Faite();

    CListeJointure& clJointures = clRequete().clGetJointures();
    // Looked up before the turn, since afterwards the node hangs under its own son.
    CNoeudJointureOperation* pclParent = clJointures.pclParent(&clNoeud);
    CNoeudJointureOperation* pclFils = (bAGauche ? pclGauche : pclDroite)->pclGetOperation();
    // Take a node joining (A B) with C, turned to the left, where the grandson is B. The node
    // takes B in place of its son, the son takes the node in place of B, and the tree reads A (B
    // C). The node is placed under the son before its old place is given up, so that something
    // goes on holding it.
    clNoeud.RemplaceFils(pclFils, pclPetitFils);
    pclFils->RemplaceFils(pclPetitFils, &clNoeud);
    // The son takes the node's old place, which for a node without a parent is the root of the
    // whole tree.
    if (pclParent)
        pclParent->RemplaceFils(&clNoeud, pclFils);
    else
        clJointures.SetRacine(TRef(pclFils));
    return CIssue::Faite();
}
