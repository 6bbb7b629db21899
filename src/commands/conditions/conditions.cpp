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
constexpr stFicheFonc INVERSE = {u"InverseEtOu", eTexte::EtapeOuEnEt, 28};
constexpr stFicheFonc EXPRESSION = {u"ModifieEtOuViaExpression", eTexte::EtapeEtOu, 48};

}  // namespace

void CFoncFeuilles::AttacheFeuille(CCondSel& clFeuille)
{
    clFeuille.SetValeur(TRef(pclAttacheValeur(clFeuille.pclGetValeur())));
    clFeuille.SetValeur2(TRef(pclAttacheValeur(clFeuille.pclGetValeur2())));
    clFeuille.SetRubrique(TRef(pclAttacheRubrique(clFeuille.pclGetRubrique())));
    clFeuille.SetRubriqueDroite(TRef(pclAttacheRubrique(clFeuille.pclGetRubriqueDroite())));
    SuitSousRequete(clFeuille.pclGetValeur());
}

void CFoncFeuilles::DetacheFeuille(const CCondSel& clFeuille, bool bGardeNoms)
{
    DetacheValeur(clFeuille.pclGetValeur(), bGardeNoms);
    DetacheValeur(clFeuille.pclGetValeur2(), bGardeNoms);
    for (CRubrique* pclCote : {clFeuille.pclGetRubrique(), clFeuille.pclGetRubriqueDroite()})
    {
        DetacheParametres(pclCote, bGardeNoms);
        bExecuteSousFonc(CFoncSupprimeRubriqueAnalyseSiInutile(pclCote));
    }
    SuitSousRequete(clFeuille.pclGetValeur());
}

void CFoncFeuilles::SuitSousRequete(const CValSel* pclValeur)
{
    if (pclValeur && bEstSousRequete(pclValeur->nGetType()))
        bExecuteSousFonc(CFSynchroRequeteSELECT());
}

bool CFoncFeuilles::bSurFichierCible(CRubrique* pclRubrique)
{
    const CFicSrc* pclCible = clRequete().pclGetFichierSource(0);
    if (!pclRubrique || !pclCible || !bEstModification(clRequete().eGetType()))
        return true;

    for (const CRubAnalyse* pclColonne : pclRubrique->tabRubriquesAnalyse())
    {
        if (!bMemeNom(pclColonne->pszGetNomFichier(false), pclCible->sGetAliasOuNom()))
            return bRefuse(eTexte::RefusConditionAutreFichier, pclColonne->pszGetNomComplet(),
                           pclCible->sGetAliasOuNom());
    }
    return true;
}

bool CFoncFeuilles::bConvientARequete(const CCondSel& clFeuille)
{
    const eTypeRequete eType = clRequete().eGetType();
    if (eType == eTypeRequete::Insert)
        return bRefuse(eTexte::RefusConditionInsertion);
    if (bEstModification(eType) && clFeuille.nGetTypeCondition() == eTypeCondition::Having)
        return bRefuse(eTexte::RefusGroupeModification);
    return bSurFichierCible(clFeuille.pclGetRubrique()) && bSurFichierCible(clFeuille.pclGetRubriqueDroite()) &&
           bAgregatPossible(clFeuille);
}

bool CFoncFeuilles::bAgregatPossible(const CCondSel& clFeuille)
{
    CRubrique* pclRubrique = clFeuille.pclGetRubrique();
    CTTableauPtr<CRubrique> tabAgregats;
    if (pclRubrique)
        pclRubrique->CollecteRubriquesType(tabAgregats, eGenreRubrique::Agregat);
    if (tabAgregats.empty())
        return true;

    const auto* pclDeGroupe = dynamic_cast<const CCondSelGroupe*>(&clFeuille);
    if (!pclDeGroupe)
        return bRefuse(eTexte::RefusConditionLigneAgregat, pclRubrique->GetNomAffiche(piAnalyse()));
    // COUNT(*) reads no item.
    const stAgregatCondition& stAgregat = pclDeGroupe->stGetAgregat();
    if (stAgregat.eFonction == eAgregat::Aucun || (stAgregat.eFonction == eAgregat::Nombre && stAgregat.bCountEtoile))
        return true;
    return bRefuse(eTexte::RefusAgregatDAgregat, pclRubrique->GetNomAffiche(piAnalyse()));
}

CCondSel* CFoncFeuilles::pclChercheFeuille(const CCondSel* pclCondition) const
{
    // The reserve is no stand-in for a leaf that happens to say the same.
    if (!pclCondition || pclCondition == pclGetReserve(clRequete(), pclCondition->nGetTypeCondition()))
        return nullptr;

    const eTypeCondition eType = pclCondition->nGetTypeCondition();
    const int nIndice = clRequete().nGetIndiceFeuille(pclCondition, eType);
    return clRequete().pclGetFeuille(nIndice >= 0 ? nIndice : clRequete().nChercheFeuille(pclCondition, eType), eType);
}

CFoncAjouteCondition::CFoncAjouteCondition(CCondSel* pclCondition) : CFoncFeuilles(AJOUTE), m_pclCondition(pclCondition)
{
}

bool CFoncAjouteCondition::bApplique()
{
    if (clRequete().bEstFeuille(m_pclCondition))
        return bRefuse(eTexte::RefusConditionExistante);
    if (!bConvientARequete(*m_pclCondition))
        return false;

    clRequete().AjouteCondition(m_pclCondition);
    AttacheFeuille(*m_pclCondition);
    return true;
}

// 0 for WHERE, the number to give the condition, its item, then its comparison.
bool CFoncAjouteCondition::bLitArguments(ICommandePilotage& clCommande)
{
    if (!bArgumentsEntre(clCommande, 7, 10))
        return false;

    const eTypeCondition eType = clCommande.entier(0) == 0 ? eTypeCondition::Where : eTypeCondition::Having;
    const TRef<CRubrique> pclRubrique = pclLitRubriquePilotee(clCommande, 2, clRequete(), piAnalyse());
    m_pclCondition =
        pclRubrique ? pclLitComparaison(clCommande, 4, pclRubrique, eType, clRequete(), piAnalyse()) : nullptr;
    if (m_pclCondition)
        m_pclCondition->SetNumero(clCommande.entier(1));
    return m_pclCondition != nullptr;
}

bool CFAjouteCondition::bApplique()
{
    const eTypeCondition eType = m_pclCondition->nGetTypeCondition();
    const CTString sExpression = sExpressionAvec(
        clRequete().NettoieEtOu(eType), *clRequete().pclGetConditionBase(eType), clRequete().nGetNbFeuille(eType) + 1);
    if (!CFoncAjouteCondition::bApplique())
        return false;

    clRequete().SetExpressionEtOu(sExpression, eType, true);
    return true;
}

CFoncSupprimeCondition::CFoncSupprimeCondition(CCondSel* pclCondition, bool bGardeNoms)
    : CFoncSupprimeCondition(SUPPRIME, pclCondition, bGardeNoms)
{
}

CFoncSupprimeCondition::CFoncSupprimeCondition(const stFicheFonc& stFiche, CCondSel* pclCondition, bool bGardeNoms)
    : CFoncFeuilles(stFiche), m_pclCondition(pclCondition), m_bGardeNoms(bGardeNoms)
{
}

bool CFoncSupprimeCondition::bApplique()
{
    const TRef<CCondSel> pclFeuille = TRef(pclChercheFeuille(m_pclCondition));
    if (!pclFeuille)
        return bRefuse(eTexte::RefusConditionAbsente, m_pclCondition ? m_pclCondition->nGetNumero() : 0);
    Supprime(*pclFeuille);
    return true;
}

void CFoncSupprimeCondition::Supprime(CCondSel& clFeuille)
{
    const eTypeCondition eType = clFeuille.nGetTypeCondition();
    CConditionBase& clArbre = *clRequete().pclGetConditionBase(eType);
    clArbre.RetireNoeud(&clFeuille);
    AplatitArbre(clArbre);

    clRequete().SupprimeFeuille(clRequete().nGetIndiceFeuille(&clFeuille, eType), eType);
    DetacheFeuille(clFeuille, m_bGardeNoms);
}

bool CFoncSupprimeCondition::bLitArguments(ICommandePilotage& clCommande)
{
    if (clCommande.nombreArguments() == 1)
        m_pclCondition = TRef(pclLitNumeroCondition(clCommande, 0, clRequete()));
    return m_pclCondition != nullptr;
}

CFSupprimeCondition::CFSupprimeCondition(CCondSel* pclCondition, bool bGardeNoms)
    : CFoncSupprimeCondition(F_SUPPRIME, pclCondition, bGardeNoms)
{
}

void CFSupprimeCondition::Supprime(CCondSel& clFeuille)
{
    const eTypeCondition eType = clFeuille.nGetTypeCondition();
    const CTString sExpression =
        sExpressionSans(clRequete().NettoieEtOu(eType), clRequete().nGetIndiceFeuille(&clFeuille, eType) + 1);

    CFoncSupprimeCondition::Supprime(clFeuille);
    bExecuteSousFonc(CFSupprimeRubriqueAnalyseSiInutile(clFeuille.pclGetRubrique()));
    bExecuteSousFonc(CFSupprimeFichierSourceSiInutile());
    clRequete().SetExpressionEtOu(sExpression, eType, true);
}

CFoncInverseEtOu::CFoncInverseEtOu(eTypeCondition eType) : CFoncUtilRequete(INVERSE), m_eType(eType) {}

bool CFoncInverseEtOu::bApplique()
{
    auto* pclRacine = dynamic_cast<CNoeudConditionOp*>(clRequete().pclGetConditionBase(m_eType)->pclGetRacine());
    if (!pclRacine || clRequete().nGetNbFeuille(m_eType) != 2)
        return bRefuse(eTexte::RefusEtOuDeuxConditions);

    const bool bEtaitEt = pclRacine->nGetOperateur() == eOperateurNoeud::Et;
    SetLibelle(bEtaitEt ? eTexte::EtapeEtEnOu : eTexte::EtapeOuEnEt);
    pclRacine->SetOperateur(bEtaitEt ? eOperateurNoeud::Ou : eOperateurNoeud::Et);
    return true;
}

CFoncModifieEtOuViaExpression::CFoncModifieEtOuViaExpression(TextView sExpression, eTypeCondition eType)
    : CFoncUtilRequete(EXPRESSION), m_sExpression(sExpression), m_eType(eType)
{
}

bool CFoncModifieEtOuViaExpression::bApplique()
{
    CRetroAnalyseEtOu clAnalyse;
    const TRef<CNoeudCondition> pclRacine = clAnalyse.pclAnalyse(m_sExpression, clRequete(), m_eType);
    if (!pclRacine)
        return false;

    // From the highest number down, so that the others still hold.
    const CTTableau<int> tabOmises = clAnalyse.CollecteNumerosConditions(true, clRequete().nGetNbFeuille(m_eType));
    for (auto it = tabOmises.rbegin(); it != tabOmises.rend(); ++it)
        SupprimeFeuille(*it);

    CConditionBase& clArbre = *clRequete().pclGetConditionBase(m_eType);
    clArbre.SetRacine(pclRacine);
    AplatitArbre(clArbre);
    return true;
}

void CFoncModifieEtOuViaExpression::SupprimeFeuille(int nNumero)
{
    bExecuteSousFonc(CFoncSupprimeCondition(clRequete().pclGetFeuille(nNumero - 1, m_eType), true));
}

bool CFModifieEtOuViaExpression::bApplique()
{
    if (!CFoncModifieEtOuViaExpression::bApplique())
        return false;

    clRequete().SetExpressionEtOu(m_sExpression, m_eType, true);
    return true;
}

void CFModifieEtOuViaExpression::SupprimeFeuille(int nNumero)
{
    bExecuteSousFonc(CFSupprimeCondition(clRequete().pclGetFeuille(nNumero - 1, m_eType), true));
    m_sExpression = sExpressionSans(m_sExpression, nNumero);
}
