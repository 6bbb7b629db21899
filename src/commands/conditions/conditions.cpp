/*
 * Adds, removes and rearranges the conditions of a query's WHERE and HAVING. A condition is held
 * in two places that must agree, the list of leaves and the tree, and the typed AND/OR expression
 * names it by its position in the list, counted from 1. The CFonc commands change the list and the
 * tree, and attach or detach the items, parameters and sub-query that a leaf uses. The CF commands
 * derived from them also bring the expression up to date, and store it last. Any text that depends
 * on the old positions has to be worked out before the leaf moves.
 */
#include "commands/conditions/conditions.h"

#include "commands/arguments_pilotage.h"
#include "commands/conditions/expression_et_ou.h"
#include "commands/references.h"
#include "commands/requete/fichiers.h"
#include "commands/requete/unions.h"
#include "commands/rubriques/rubriques_analyse.h"
#include "model/conditions/et_ou.h"
#include "textes/etapes.h"
#include "textes/refus.h"

namespace
{

constexpr stFicheFonc AJOUTE = {u"AjouteCondition", eTexte::EtapeAjouteCondition, 60};
constexpr stFicheFonc SUPPRIME = {u"SupprimeCondition", eTexte::EtapeSupprimeCondition, 76};
constexpr stFicheFonc F_SUPPRIME = {u"FSupprimeCondition", eTexte::EtapeSupprimeCondition, 72};
// This label is only the starting one: clApplique replaces it with the direction that was really
// taken.
constexpr stFicheFonc INVERSE = {u"InverseEtOu", eTexte::EtapeOuEnEt, 28};
constexpr stFicheFonc EXPRESSION = {u"ModifieEtOuViaExpression", eTexte::EtapeEtOu, 48};

}  // namespace

// Each part is replaced by what the attach call answers, which need not be the object that the
// leaf came with. Read the parts from the leaf again after this, as the last line does.
void CFoncFeuilles::AttacheFeuille(CCondSel& clFeuille)
{
    clFeuille.SetValeur(TRef(pclAttacheValeur(clFeuille.pclGetValeur())));
    clFeuille.SetValeur2(TRef(pclAttacheValeur(clFeuille.pclGetValeur2())));
    clFeuille.SetRubrique(TRef(pclAttacheRubrique(clFeuille.pclGetRubrique())));
    clFeuille.SetRubriqueDroite(TRef(pclAttacheRubrique(clFeuille.pclGetRubriqueDroite())));
    SuitSousRequete(clFeuille.pclGetValeur());
}

// To be called once the leaf has left the tree and the list, as Supprime does: the items go only
// if nothing uses them, and a leaf still in place would be such a use.
void CFoncFeuilles::DetacheFeuille(const CCondSel& clFeuille, bool bGardeNoms)
{
    DetacheValeur(clFeuille.pclGetValeur(), bGardeNoms);
    DetacheValeur(clFeuille.pclGetValeur2(), bGardeNoms);
    for (CRubrique* pclCote : {clFeuille.pclGetRubrique(), clFeuille.pclGetRubriqueDroite()})
    {
        DetacheParametres(pclCote, bGardeNoms);
        ExecuteEtape(CFoncSupprimeRubriqueAnalyseSiInutile(pclCote));
    }
    // Nothing takes the place of the value, so it is passed as the old one. As the first argument
    // it would count as entering.
    SuitSousRequete(nullptr, clFeuille.pclGetValeur());
}

// One constant replaced by another runs no step. When a sub-query gives way to a constant the step
// receives that constant, and when its leaf is removed it receives null.
void CFoncFeuilles::SuitSousRequete(const CValSel* pclNouvelle, const CValSel* pclAncienne)
{
    const auto bSousRequete = [](const CValSel* pclValeur)
    { return pclValeur && bEstSousRequete(pclValeur->nGetType()); };
    if (bSousRequete(pclNouvelle) || bSousRequete(pclAncienne))
        ExecuteEtape(CFSynchroRequeteSELECT(pclNouvelle));
}

CIssue CFoncFeuilles::clSurFichierCible(CRubrique* pclRubrique)
{
    // The first source file is the one that a modification writes to. Without an item, without a
    // file, or in a query that modifies nothing, there is nothing to compare and the item is
    // accepted.
    const CFicSrc* pclCible = clRequete().pclGetFichierSource(0);
    if (!pclRubrique || !pclCible || !bEstModification(clRequete().eGetType()))
        return CIssue::Faite();

    // Every column that the item reads must belong to the target: a calculation over two files is
    // refused for the one column that lies elsewhere.
    for (const CRubAnalyse* pclColonne : pclRubrique->tabRubriquesAnalyse())
    {
        if (!bMemeNom(pclColonne->pszGetNomFichier(false), pclCible->sGetAliasOuNom()))
            return CIssue::Refus(eTexte::RefusConditionAutreFichier, pclColonne->pszGetNomComplet(),
                                 pclCible->sGetAliasOuNom());
    }
    return CIssue::Faite();
}

// Goes from the query as a whole to the details of the leaf, and stops at the first refusal, which
// is the one reported.
CIssue CFoncFeuilles::clConvientARequete(const CCondSel& clFeuille)
{
    const eTypeRequete eType = clRequete().eGetType();
    if (eType == eTypeRequete::Insert)
        return CIssue::Refus(eTexte::RefusConditionInsertion);
    if (bEstModification(eType) && clFeuille.nGetTypeCondition() == eTypeCondition::Having)
        return CIssue::Refus(eTexte::RefusGroupeModification);
    for (CRubrique* pclCote : {clFeuille.pclGetRubrique(), clFeuille.pclGetRubriqueDroite()})
    {
        if (CIssue clIssue = clSurFichierCible(pclCote); !clIssue.bReussie())
            return clIssue;
    }
    return clAgregatPossible(clFeuille);
}

CIssue CFoncFeuilles::clAgregatPossible(const CCondSel& clFeuille)
{
    CRubrique* pclRubrique = clFeuille.pclGetRubrique();
    CTTableauPtr<CRubrique> tabAgregats;
    if (pclRubrique)
        pclRubrique->CollecteRubriquesType(tabAgregats, eGenreRubrique::Agregat);
    if (tabAgregats.empty())
        return CIssue::Faite();

    // The class tells the two cases apart: a leaf that is no CCondSelGroupe is a condition on the
    // rows.
    const auto* pclDeGroupe = dynamic_cast<const CCondSelGroupe*>(&clFeuille);
    if (!pclDeGroupe)
        return CIssue::Refus(eTexte::RefusConditionLigneAgregat, pclRubrique->GetNomAffiche(piAnalyse()));
    // COUNT(*) reads no item.
    const stAgregatCondition& stAgregat = pclDeGroupe->stGetAgregat();
    // Take an item that is already a sum. With no function the groups are compared on the sum
    // itself, and COUNT(*) leaves it aside; an average would be the average of a sum, and is
    // refused.
    if (stAgregat.eFonction == eAgregat::Aucun || (stAgregat.eFonction == eAgregat::Nombre && stAgregat.bCountEtoile))
        return CIssue::Faite();
    return CIssue::Refus(eTexte::RefusAgregatDAgregat, pclRubrique->GetNomAffiche(piAnalyse()));
}

CCondSel* CFoncFeuilles::pclChercheFeuille(const CCondSel* pclCondition) const
{
    // The reserve is no stand-in for a leaf that happens to say the same.
    if (!pclCondition || pclCondition == pclGetReserve(clRequete(), pclCondition->nGetTypeCondition()))
        return nullptr;

    const eTypeCondition eType = pclCondition->nGetTypeCondition();
    // Identity comes first, so that of two conditions that say the same the one meant is found.
    // The search by content serves a caller that holds a copy.
    const int nIndice = clRequete().nGetIndiceFeuille(pclCondition, eType);
    return clRequete().pclGetFeuille(nIndice >= 0 ? nIndice : clRequete().nChercheFeuille(pclCondition, eType), eType);
}

CFoncAjouteCondition::CFoncAjouteCondition(CCondSel* pclCondition) : CFoncFeuilles(AJOUTE), m_pclCondition(pclCondition)
{
}

CIssue CFoncAjouteCondition::clApplique()
{
    // The condition must be set by now, by the constructor or by clLitArguments. Both refusals
    // come before the list is touched.
    if (clRequete().bEstFeuille(m_pclCondition))
        return CIssue::Refus(eTexte::RefusConditionExistante);
    if (CIssue clIssue = clConvientARequete(*m_pclCondition); !clIssue.bReussie())
        return clIssue;

    // The leaf enters the query first, since AttacheFeuille is meant for one that is already
    // listed.
    clRequete().AjouteCondition(m_pclCondition);
    AttacheFeuille(*m_pclCondition);
    return CIssue::Faite();
}

// 0 for WHERE, the number to give the condition, its item, then its comparison.
CIssue CFoncAjouteCondition::clLitArguments(ICommandePilotage& clCommande)
{
    // Seven is a WHERE with one value: tree, number, two for the item, operator, two for the
    // value. Ten is a HAVING between two values, with its aggregate and two more for the second
    // value.
    if (CIssue clNombre = clNombreArguments(clCommande, 7, 10); !clNombre.bReussie())
        return clNombre;

    const eTypeCondition eType = clCommande.entier(0) == 0 ? eTypeCondition::Where : eTypeCondition::Having;
    const TRef<CRubrique> pclRubrique = pclLitRubriquePilotee(clCommande, 2, clRequete(), piAnalyse());
    // When the item cannot be read the comparison is not tried, so the reason in the command
    // remains that of the item.
    m_pclCondition =
        pclRubrique ? pclLitComparaison(clCommande, 4, pclRubrique, eType, clRequete(), piAnalyse()) : nullptr;
    if (!m_pclCondition)
        return clRefusLecture(clCommande, eTexte::RefusComparaisonIllisible, clCommande.nom());
    // This number is how later lines of the script find the condition again. It is not the
    // position that the AND/OR expression uses.
    m_pclCondition->SetNumero(clCommande.entier(1));
    return CIssue::Faite();
}

CIssue CFAjouteCondition::clApplique()
{
    const eTypeCondition eType = m_pclCondition->nGetTypeCondition();
    // Worked out while the old tree and count still hold: with two leaves in place the new one is
    // number 3, and after the base command the same sum would give 4.
    const CTString sExpression = sExpressionAvec(
        clRequete().NettoieEtOu(eType), *clRequete().pclGetConditionBase(eType), clRequete().nGetNbFeuille(eType) + 1);
    if (CIssue clIssue = CFoncAjouteCondition::clApplique(); !clIssue.bReussie())
        return clIssue;

    // Only reached when the base command succeeded, so a refused condition does not show in the
    // expression.
    clRequete().SetExpressionEtOu(sExpression, eType, true);
    return CIssue::Faite();
}

CFoncSupprimeCondition::CFoncSupprimeCondition(CCondSel* pclCondition, bool bGardeNoms)
    : CFoncSupprimeCondition(SUPPRIME, pclCondition, bGardeNoms)
{
}

CFoncSupprimeCondition::CFoncSupprimeCondition(const stFicheFonc& stFiche, CCondSel* pclCondition, bool bGardeNoms)
    : CFoncFeuilles(stFiche), m_pclCondition(pclCondition), m_bGardeNoms(bGardeNoms)
{
}

CIssue CFoncSupprimeCondition::clApplique()
{
    // The TRef keeps the leaf alive: Supprime takes it out of the tree and the list, and goes on
    // reading it.
    const TRef<CCondSel> pclFeuille = TRef(pclChercheFeuille(m_pclCondition));
    // A null condition is refused here too, under the number 0.
    if (!pclFeuille)
        return CIssue::Refus(eTexte::RefusConditionAbsente, m_pclCondition ? m_pclCondition->nGetNumero() : 0);
    Supprime(*pclFeuille);
    return CIssue::Faite();
}

void CFoncSupprimeCondition::Supprime(CCondSel& clFeuille)
{
    const eTypeCondition eType = clFeuille.nGetTypeCondition();
    CConditionBase& clArbre = *clRequete().pclGetConditionBase(eType);
    clArbre.RetireNoeud(&clFeuille);
    // A removal can leave a node under a parent with the same operator: without 2, "1 ET (2 OU (3
    // ET 4))" is a plain AND of three.
    AplatitArbre(clArbre);

    clRequete().SupprimeFeuille(clRequete().nGetIndiceFeuille(&clFeuille, eType), eType);
    DetacheFeuille(clFeuille, m_bGardeNoms);
}

CIssue CFoncSupprimeCondition::clLitArguments(ICommandePilotage& clCommande)
{
    if (CIssue clNombre = clNombreArguments(clCommande, 1, 1); !clNombre.bReussie())
        return clNombre;
    m_pclCondition = TRef(pclLitNumeroCondition(clCommande, 0, clRequete()));
    return m_pclCondition ? CIssue::Faite()
                          : clRefusLecture(clCommande, eTexte::RefusArgumentIllisible, clCommande.nom(), 1);
}

CFSupprimeCondition::CFSupprimeCondition(CCondSel* pclCondition, bool bGardeNoms)
    : CFoncSupprimeCondition(F_SUPPRIME, pclCondition, bGardeNoms)
{
}

void CFSupprimeCondition::Supprime(CCondSel& clFeuille)
{
    const eTypeCondition eType = clFeuille.nGetTypeCondition();
    // The position is lost once the leaf has left the list, so the text comes first. The leaf at
    // index 1 is number 2, and "1 ET 2 ET 3" becomes "1 ET 2".
    const CTString sExpression =
        sExpressionSans(clRequete().NettoieEtOu(eType), clRequete().nGetIndiceFeuille(&clFeuille, eType) + 1);

    CFoncSupprimeCondition::Supprime(clFeuille);
    ExecuteEtape(CFSupprimeRubriqueAnalyseSiInutile(clFeuille.pclGetRubrique()));
    // After the items, because a file is found unused only when no item reads it any more.
    ExecuteEtape(CFSupprimeFichierSourceSiInutile());
    clRequete().SetExpressionEtOu(sExpression, eType, true);
}

CFoncInverseEtOu::CFoncInverseEtOu(eTypeCondition eType) : CFoncUtilRequete(INVERSE), m_eType(eType) {}

CIssue CFoncInverseEtOu::clApplique()
{
    // The cast gives null for an empty tree and for a root that is a lone condition, so both are
    // refused below.
    auto* pclRacine = dynamic_cast<CNoeudConditionOp*>(clRequete().pclGetConditionBase(m_eType)->pclGetRacine());
    // Only the root's operator is turned. In "1 ET (2 OU 3)" that would leave the inner OU as it
    // was.
    if (!pclRacine || clRequete().nGetNbFeuille(m_eType) != 2)
        return CIssue::Refus(eTexte::RefusEtOuDeuxConditions);

    const bool bEtaitEt = pclRacine->nGetOperateur() == eOperateurNoeud::Et;
    SetLibelle(bEtaitEt ? eTexte::EtapeEtEnOu : eTexte::EtapeOuEnEt);
    pclRacine->SetOperateur(bEtaitEt ? eOperateurNoeud::Ou : eOperateurNoeud::Et);
    return CIssue::Faite();
}

CFoncModifieEtOuViaExpression::CFoncModifieEtOuViaExpression(TextView sExpression, eTypeCondition eType)
    : CFoncUtilRequete(EXPRESSION), m_sExpression(sExpression), m_eType(eType)
{
}

CIssue CFoncModifieEtOuViaExpression::clApplique()
{
    CRetroAnalyseEtOu clAnalyse;
    // Read before anything changes, so an expression that makes no sense leaves the query as it
    // was.
    const TRef<CNoeudCondition> pclRacine = clAnalyse.pclAnalyse(m_sExpression, clRequete(), m_eType);
    if (!pclRacine)
        return CIssue::RefusExplique(clAnalyse.sGetMessage(), eTexte::RefusExpressionEtOu);

    // From the highest number down, so that the others still hold.
    const CTTableau<int> tabOmises = clAnalyse.CollecteNumerosConditions(true, clRequete().nGetNbFeuille(m_eType));
    // Of four conditions, "1 ET 3" omits 2 and 4. Were 2 removed first, 4 would have become 3.
    for (auto it = tabOmises.rbegin(); it != tabOmises.rend(); ++it)
        SupprimeFeuille(*it);

    // The new root waits until the removals are done, since they take their leaves out of the tree
    // in place.
    CConditionBase& clArbre = *clRequete().pclGetConditionBase(m_eType);
    clArbre.SetRacine(pclRacine);
    AplatitArbre(clArbre);
    return CIssue::Faite();
}

// The expression, then 0 for WHERE or 1 for HAVING.
CIssue CFoncModifieEtOuViaExpression::clLitArguments(ICommandePilotage& clCommande)
{
    if (CIssue clNombre = clNombreArguments(clCommande, 2, 2); !clNombre.bReussie())
        return clNombre;
    const int nType = clCommande.entier(1);
    // The refusal names argument 2, counted from 1, where the code reads index 1.
    if (nType != 0 && nType != 1)
        return CIssue::Refus(eTexte::RefusArgumentIllisible, clCommande.nom(), 2);
    m_sExpression = clCommande.texte(0);
    m_eType = nType == 0 ? eTypeCondition::Where : eTypeCondition::Having;
    return CIssue::Faite();
}

// The expression counts from 1 and the list from 0. The parameters of the leaf keep their names.
void CFoncModifieEtOuViaExpression::SupprimeFeuille(int nNumero)
{
    ExecuteEtape(CFoncSupprimeCondition(clRequete().pclGetFeuille(nNumero - 1, m_eType), true));
}

CIssue CFModifieEtOuViaExpression::clApplique()
{
    if (CIssue clIssue = CFoncModifieEtOuViaExpression::clApplique(); !clIssue.bReussie())
        return clIssue;

    // Read only now, because each call to SupprimeFeuille below may have renumbered the text.
    clRequete().SetExpressionEtOu(m_sExpression, m_eType, true);
    return CIssue::Faite();
}

// Called by the base command for each omitted condition. The text must follow the list: once
// condition 2 is gone, "1 ET 3" has to read "1 ET 2".
void CFModifieEtOuViaExpression::SupprimeFeuille(int nNumero)
{
    ExecuteEtape(CFSupprimeCondition(clRequete().pclGetFeuille(nNumero - 1, m_eType), true));
    m_sExpression = sExpressionSans(m_sExpression, nNumero);
}
