/*
 * Changes what one condition says: its operator, comment, values, item, the name of a sub-query it
 * compares with, or all of it at once. For the single changes, CFoncSurCondition::clApplique
 * checks that the condition is a leaf of the query, then hands it to the clModifie of the derived
 * command. CFoncModifieCondition goes its own way: clLitArguments builds a model from a script's
 * arguments, and clApplique copies it over the condition.
 */
#include "commands/conditions/modification_condition.h"

#include "commands/arguments_pilotage.h"
#include "commands/requete/fichiers.h"
#include "commands/rubriques/rubriques_analyse.h"
#include "textes/etapes.h"
#include "textes/refus.h"

namespace
{

constexpr stFicheFonc OPERATEUR = {u"FModifieOperateurCondition", eTexte::EtapeModifieCondition, 36};
constexpr stFicheFonc COMMENTAIRE = {u"FModifieCommentaireCondition", eTexte::EtapeCommentaire, 28};
constexpr stFicheFonc VALEUR = {u"FModifieValParamCondition", eTexte::EtapeModifieCondition, 40};
constexpr stFicheFonc RUBRIQUE = {u"FModifieConditionRubrique", eTexte::EtapeModifieCondition, 64};
constexpr stFicheFonc SOUS_REQUETE = {u"ModifieValReqCondition", eTexte::EtapeRenommage, 40};
constexpr stFicheFonc CONTENU = {u"ModifieCondition", eTexte::EtapeModifieCondition, 40};

bool bContientAgregat(CRubrique& clRubrique)
{
    CTTableauPtr<CRubrique> tabAgregats;
    clRubrique.CollecteRubriquesType(tabAgregats, eGenreRubrique::Agregat);
    return !tabAgregats.empty();
}

}  // namespace

CIssue CFoncSurCondition::clApplique()
{
    if (!clRequete().bEstFeuille(m_pclCondition))
        return CIssue::Refus(eTexte::RefusConditionAbsente, m_pclCondition ? m_pclCondition->nGetNumero() : 0);
    return clModifie(*m_pclCondition);
}

CFModifieOperateurCondition::CFModifieOperateurCondition(CCondSel* pclCondition, eOperateur eOp)
    : CFoncSurCondition(OPERATEUR, pclCondition), m_eOperateur(eOp)
{
}

CIssue CFModifieOperateurCondition::clModifie(CCondSel& clCondition)
{
    clCondition.SetComparaison(m_eOperateur);
    // Going from BETWEEN 1 AND 5 to another operator keeps 1 and drops 5. The removal is a command
    // of its own, so the old value goes through the same steps as in any change of value.
    if (!bOperateurEntre(m_eOperateur) && clCondition.pclGetValeur2())
        ExecuteEtape(CFModifieValParamCondition(&clCondition, eRangValeur::Seconde, nullptr));
    return CIssue::Faite();
}

CFModifieCommentaireCondition::CFModifieCommentaireCondition(CCondSel* pclCondition, TextView sCommentaire)
    : CFoncSurCondition(COMMENTAIRE, pclCondition), m_sCommentaire(sCommentaire)
{
}

CIssue CFModifieCommentaireCondition::clModifie(CCondSel& clCondition)
{
    clCondition.SetCommentaire(m_sCommentaire);
    return CIssue::Faite();
}

CFModifieValParamCondition::CFModifieValParamCondition(CCondSel* pclCondition, eRangValeur eRang, CValSel* pclValeur)
    : CFoncSurCondition(VALEUR, pclCondition), m_eRang(eRang), m_pclValeur(pclValeur)
{
}

CIssue CFModifieValParamCondition::clModifie(CCondSel& clCondition)
{
    const bool bPremiere = m_eRang == eRangValeur::Premiere;
    // Held here because the slot is emptied before the old value is handed on: the condition may
    // have been its last owner.
    const TRef<CValSel> pclAncienne = TRef(bPremiere ? clCondition.pclGetValeur() : clCondition.pclGetValeur2());
    const auto pfnPlace = bPremiere ? &CCondSel::SetValeur : &CCondSel::SetValeur2;

    (clCondition.*pfnPlace)(nullptr);
    (clCondition.*pfnPlace)(TRef(pclRemplaceValeur(pclAncienne, m_pclValeur)));

    SuitSousRequete(m_pclValeur, pclAncienne);
    return CIssue::Faite();
}

CFModifieConditionRubrique::CFModifieConditionRubrique(CCondSel* pclCondition, CRubrique* pclRubrique)
    : CFoncSurCondition(RUBRIQUE, pclCondition), m_pclRubrique(pclRubrique)
{
}

CIssue CFModifieConditionRubrique::clModifie(CCondSel& clCondition)
{
    // Rows are chosen before there is any aggregate.
    auto* pclDeGroupe = dynamic_cast<CCondSelGroupe*>(&clCondition);
    // The refusals come before clCondition is touched, so a refused item leaves the condition as
    // it was.
    if (!m_pclRubrique)
        return CIssue::Refus(eTexte::RefusConditionSansRubrique);
    if (CIssue clIssue = clSurFichierCible(m_pclRubrique); !clIssue.bReussie())
        return clIssue;
    if (!pclDeGroupe && bContientAgregat(*m_pclRubrique))
        return CIssue::Refus(eTexte::RefusConditionLigneAgregat, m_pclRubrique->GetNomAffiche(piAnalyse()));

    const TRef<CRubrique> pclAncienne = TRef(clCondition.pclGetRubrique());
    clCondition.SetRubrique(TRef(pclAttacheRubrique(m_pclRubrique)));
    // The item brings its own aggregate, so the condition's is cleared: HAVING SUM(x) > 10, moved
    // to an item that is itself MAX(y), tests MAX(y) and not SUM(MAX(y)).
    if (pclDeGroupe && bContientAgregat(*m_pclRubrique))
        pclDeGroupe->SetAgregat({});

    // The new item is attached by now, so what both items share still counts as used. The old item
    // goes before the files are looked at, since a file that it alone used is free only after
    // that.
    DetacheParametres(pclAncienne);
    ExecuteEtape(CFSupprimeRubriqueAnalyseSiInutile(pclAncienne));
    ExecuteEtape(CFSupprimeFichierSourceSiInutile());
    return CIssue::Faite();
}

CFoncModifieValReqCondition::CFoncModifieValReqCondition(CCondSel* pclCondition, CSousRequete* pclValeur,
                                                         TextView sNouveauNom)
    : CFoncSurCondition(SOUS_REQUETE, pclCondition), m_pclValeur(pclValeur), m_sNouveauNom(sNouveauNom)
{
}

CIssue CFoncModifieValReqCondition::clModifie(CCondSel& clCondition)
{
    if (!clCondition.bUtiliseValeur(m_pclValeur))
        return CIssue::Refus(eTexte::RefusSousRequeteQuittee);

    // Must come before SetNomRequete, while sGetNomRequete still answers the old name.
    CompleteLibelle(m_pclValeur->sGetNomRequete(), m_sNouveauNom);
    m_pclValeur->SetNomRequete(m_sNouveauNom);
    return CIssue::Faite();
}

CFoncModifieCondition::CFoncModifieCondition() : CFoncFeuilles(CONTENU) {}

CIssue CFoncModifieCondition::clApplique()
{
    if (CIssue clIssue = clConvientARequete(*m_pclModele); !clIssue.bReussie())
        return clIssue;
    // Copie overwrites the condition in place, so the tree or the reserve goes on holding the same
    // object. The duplicate keeps the former content, which DetacheFeuille needs at the end to
    // release what it used.
    const TRef<CCondSel> pclAncienne = m_pclCondition->pclDuplique(false);
    m_pclCondition->Copie(*m_pclModele);

    // A reserve brings nothing into the query until it is put back.
    if (clRequete().bEstFeuille(m_pclCondition))
        AttacheFeuille(*m_pclCondition);
    DetacheFeuille(*pclAncienne, false);
    return CIssue::Faite();
}

// The number of the condition, its new item, then its new comparison.
CIssue CFoncModifieCondition::clLitArguments(ICommandePilotage& clCommande)
{
    if (CIssue clNombre = clNombreArguments(clCommande, 6, 9); !clNombre.bReussie())
        return clNombre;

    // Positions count from 0: the condition at 0, the item from 1, the comparison from 3. Refusals
    // count from 1, hence the 1 given below for position 0.
    const TRef<CRubrique> pclRubrique = pclLitRubriquePilotee(clCommande, 1, clRequete(), piAnalyse());
    m_pclCondition = TRef(pclRubrique ? pclLitNumeroCondition(clCommande, 0, clRequete()) : nullptr);
    if (!m_pclCondition)
        return clRefusLecture(clCommande, eTexte::RefusArgumentIllisible, clCommande.nom(), 1);

    m_pclModele =
        pclLitComparaison(clCommande, 3, pclRubrique, m_pclCondition->nGetTypeCondition(), clRequete(), piAnalyse());
    if (!m_pclModele)
        return clRefusLecture(clCommande, eTexte::RefusComparaisonIllisible, clCommande.nom());
    // The model takes the condition's number, so that the condition answers to the same one after
    // the copy.
    m_pclModele->SetNumero(m_pclCondition->nGetNumero());
    return CIssue::Faite();
}
