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

bool CFoncSurCondition::bApplique()
{
    if (!clRequete().bEstFeuille(m_pclCondition))
        return bRefuse(eTexte::RefusConditionAbsente, m_pclCondition ? m_pclCondition->nGetNumero() : 0);
    return bModifie(*m_pclCondition);
}

CFModifieOperateurCondition::CFModifieOperateurCondition(CCondSel* pclCondition, eOperateur eOp)
    : CFoncSurCondition(OPERATEUR, pclCondition), m_eOperateur(eOp)
{
}

bool CFModifieOperateurCondition::bModifie(CCondSel& clCondition)
{
    clCondition.SetComparaison(m_eOperateur);
    if (!bOperateurEntre(m_eOperateur) && clCondition.pclGetValeur2())
        bExecuteSousFonc(CFModifieValParamCondition(&clCondition, eRangValeur::Seconde, nullptr));
    return true;
}

CFModifieCommentaireCondition::CFModifieCommentaireCondition(CCondSel* pclCondition, TextView sCommentaire)
    : CFoncSurCondition(COMMENTAIRE, pclCondition), m_sCommentaire(sCommentaire)
{
}

bool CFModifieCommentaireCondition::bModifie(CCondSel& clCondition)
{
    clCondition.SetCommentaire(m_sCommentaire);
    return true;
}

CFModifieValParamCondition::CFModifieValParamCondition(CCondSel* pclCondition, eRangValeur eRang, CValSel* pclValeur)
    : CFoncSurCondition(VALEUR, pclCondition), m_eRang(eRang), m_pclValeur(pclValeur)
{
}

bool CFModifieValParamCondition::bModifie(CCondSel& clCondition)
{
    const bool bPremiere = m_eRang == eRangValeur::Premiere;
    const TRef<CValSel> pclAncienne = TRef(bPremiere ? clCondition.pclGetValeur() : clCondition.pclGetValeur2());
    const auto pfnPlace = bPremiere ? &CCondSel::SetValeur : &CCondSel::SetValeur2;

    (clCondition.*pfnPlace)(nullptr);
    (clCondition.*pfnPlace)(TRef(pclRemplaceValeur(pclAncienne, m_pclValeur)));

    const bool bVersSousRequete = m_pclValeur && bEstSousRequete(m_pclValeur->nGetType());
    SuitSousRequete(bVersSousRequete ? m_pclValeur : pclAncienne);
    return true;
}

CFModifieConditionRubrique::CFModifieConditionRubrique(CCondSel* pclCondition, CRubrique* pclRubrique)
    : CFoncSurCondition(RUBRIQUE, pclCondition), m_pclRubrique(pclRubrique)
{
}

bool CFModifieConditionRubrique::bModifie(CCondSel& clCondition)
{
    // Rows are chosen before there is any aggregate.
    auto* pclDeGroupe = dynamic_cast<CCondSelGroupe*>(&clCondition);
    if (!m_pclRubrique || !bSurFichierCible(m_pclRubrique))
        return false;
    if (!pclDeGroupe && bContientAgregat(*m_pclRubrique))
        return bRefuse(eTexte::RefusConditionLigneAgregat, m_pclRubrique->GetNomAffiche(piAnalyse()));

    const TRef<CRubrique> pclAncienne = TRef(clCondition.pclGetRubrique());
    clCondition.SetRubrique(TRef(pclAttacheRubrique(m_pclRubrique)));
    if (pclDeGroupe && bContientAgregat(*m_pclRubrique))
        pclDeGroupe->SetAgregat({});

    DetacheParametres(pclAncienne);
    bExecuteSousFonc(CFSupprimeRubriqueAnalyseSiInutile(pclAncienne));
    return bExecuteSousFonc(CFSupprimeFichierSourceSiInutile());
}

CFoncModifieValReqCondition::CFoncModifieValReqCondition(CCondSel* pclCondition, CSousRequete* pclValeur,
                                                         TextView sNouveauNom)
    : CFoncSurCondition(SOUS_REQUETE, pclCondition), m_pclValeur(pclValeur), m_sNouveauNom(sNouveauNom)
{
}

bool CFoncModifieValReqCondition::bModifie(CCondSel& clCondition)
{
    if (!clCondition.bUtiliseValeur(m_pclValeur))
        return false;

    CompleteLibelle(m_pclValeur->sGetNomRequete(), m_sNouveauNom);
    m_pclValeur->SetNomRequete(m_sNouveauNom);
    return true;
}

CFoncModifieCondition::CFoncModifieCondition() : CFoncFeuilles(CONTENU) {}

bool CFoncModifieCondition::bApplique()
{
    if (!bConvientARequete(*m_pclModele))
        return false;
    const TRef<CCondSel> pclAncienne = m_pclCondition->pclDuplique(false);
    m_pclCondition->Copie(*m_pclModele);

    // A reserve brings nothing into the query until it is put back.
    if (clRequete().bEstFeuille(m_pclCondition))
        AttacheFeuille(*m_pclCondition);
    DetacheFeuille(*pclAncienne, false);
    return true;
}

// The number of the condition, its new item, then its new comparison.
bool CFoncModifieCondition::bLitArguments(ICommandePilotage& clCommande)
{
    if (!bArgumentsEntre(clCommande, 6, 9))
        return false;

    const TRef<CRubrique> pclRubrique = pclLitRubriquePilotee(clCommande, 1, clRequete(), piAnalyse());
    m_pclCondition = TRef(pclRubrique ? pclLitNumeroCondition(clCommande, 0, clRequete()) : nullptr);
    if (!m_pclCondition)
        return false;

    m_pclModele =
        pclLitComparaison(clCommande, 3, pclRubrique, m_pclCondition->nGetTypeCondition(), clRequete(), piAnalyse());
    if (m_pclModele)
        m_pclModele->SetNumero(m_pclCondition->nGetNumero());
    return m_pclModele != nullptr;
}
