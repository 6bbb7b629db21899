#include "commands/conditions/reserve.h"

#include "commands/arguments_pilotage.h"
#include "commands/conditions/expression_et_ou.h"
#include "commands/references.h"
#include "commands/requete/fichiers.h"
#include "commands/rubriques/rubriques_analyse.h"
#include "model/noms/tables_noms.h"
#include "textes/etapes.h"
#include "textes/refus.h"

namespace
{

constexpr stFicheFonc EXTRAIT = {u"ExtraitCondition", eTexte::EtapeExtraitCondition, 56};
constexpr stFicheFonc RESERVE_ET = {u"AjouteReserveET", eTexte::EtapeReserveEt, 60};
constexpr stFicheFonc RESERVE_OU = {u"AjouteReserveOU", eTexte::EtapeReserveOu, 80};
constexpr stFicheFonc SUPPRIME = {u"SupprimerConditionReserve", eTexte::EtapeSupprimeReserve, 52};

// A condition given by its number, as the only argument.
CCondSel* pclLitSeuleCondition(ICommandePilotage& clCommande, const CRequete& clRequete)
{
    return clCommande.nombreArguments() == 1 ? pclLitNumeroCondition(clCommande, 0, clRequete) : nullptr;
}

int nIndiceFilsContenant(const CNoeudCondition& clParent, const CNoeudCondition* pclNoeud)
{
    return clParent.tabGetFils().nChercheSi([&](const CNoeudCondition* pclFils)
                                            { return pclFils->bEnglobe(pclNoeud); });
}

// Those children of an AND node give way to one AND node of their own, which is answered.
CNoeudCondition* pclRegroupeFils(CNoeudConditionOp& clParent, int nPremier, int nDernier)
{
    const auto pclTranche = clCree<CNoeudConditionOp>(eOperateurNoeud::Et);
    for (int i = nPremier; i <= nDernier; ++i)
    {
        pclTranche->AjouteFils(TRef(clParent.pclGetFils(nPremier)));
        clParent.SupprimeFils(nPremier);
    }
    clParent.AjouteFils(pclTranche, nPremier);
    return pclTranche;
}

}  // namespace

CFoncExtraitCondition::CFoncExtraitCondition(CCondSel* pclCondition)
    : CFoncFeuilles(EXTRAIT), m_pclCondition(pclCondition)
{
}

bool CFoncExtraitCondition::bApplique()
{
    const TRef<CCondSel> pclFeuille = TRef(pclChercheFeuille(m_pclCondition));
    const int nNumero = m_pclCondition ? m_pclCondition->nGetNumero() : 0;
    if (!pclFeuille)
    {
        const bool bDeCote =
            m_pclCondition && m_pclCondition == pclGetReserve(clRequete(), m_pclCondition->nGetTypeCondition());
        return bRefuse(bDeCote ? eTexte::RefusConditionDeCote : eTexte::RefusConditionAbsente, nNumero);
    }

    const eTypeCondition eType = pclFeuille->nGetTypeCondition();
    CConditionBase& clArbre = *clRequete().pclGetConditionBase(eType);
    if (!clArbre.pclChercheParent(pclFeuille))
        return bRefuse(eTexte::RefusSeuleCondition, nNumero);

    // An expression in reserve needs its parameters: a copy stands there while the leaf leaves.
    bExecuteSousFonc(CFoncSupprimerConditionReserve(eType));
    clArbre.SetReserve(pclFeuille->pclDuplique(false));
    bExecuteSousFonc(CFoncSupprimeCondition(pclFeuille, true));
    clArbre.SetReserve(pclFeuille);
    return true;
}

bool CFoncExtraitCondition::bLitArguments(ICommandePilotage& clCommande)
{
    m_pclCondition = TRef(pclLitSeuleCondition(clCommande, clRequete()));
    return m_pclCondition != nullptr;
}

bool CFoncAjouteReserve::bDansArbre(const CNoeudCondition* pclNoeud) const
{
    const CNoeudCondition* pclRacine = clRequete().pclGetConditionBase(m_eType)->pclGetRacine();
    return pclRacine && pclRacine->bEnglobe(pclNoeud);
}

bool CFoncAjouteReserve::bRefuseHorsArbre(const CNoeudCondition* pclNoeud)
{
    const auto* pclFeuille = dynamic_cast<const CCondSel*>(pclNoeud);
    return pclFeuille && bRefuse(pclFeuille == pclGetReserve(clRequete(), m_eType) ? eTexte::RefusConditionDeCote
                                                                                   : eTexte::RefusConditionAbsente,
                                 pclFeuille->nGetNumero());
}

CCondSel* CFoncAjouteReserve::pclSortReserve()
{
    CCondSel* pclReserve = pclGetReserve(clRequete(), m_eType);
    if (!pclReserve)
        return nullptr;

    clRequete().AjouteFeuille(TRef(pclReserve), m_eType);
    clRequete().pclGetConditionBase(m_eType)->SetReserve(nullptr);
    AttacheFeuille(*pclReserve);
    return pclReserve;
}

void CFoncAjouteReserve::Accole(CNoeudCondition* pclNoeud, eOperateurNoeud eOp, CCondSel* pclFeuille)
{
    CConditionBase& clArbre = *clRequete().pclGetConditionBase(m_eType);
    const auto pclPaire = clCree<CNoeudConditionOp>(eOp, TListe<CNoeudCondition>{TRef(pclNoeud), TRef(pclFeuille)});
    if (CNoeudConditionOp* pclParent = clArbre.pclChercheParent(pclNoeud))
    {
        const int nIndice = pclParent->nGetIndiceFils(pclNoeud);
        pclParent->SupprimeFils(nIndice);
        pclParent->AjouteFils(pclPaire, nIndice);
    }
    else
        clArbre.SetRacine(pclPaire);

    // Where the parent, or the node itself, has that operator already, the leaf simply joins its children.
    AplatitArbre(clArbre);
}

CFoncAjouteReserveET::CFoncAjouteReserveET(CNoeudCondition* pclChoisi, eTypeCondition eType)
    : CFoncAjouteReserve(RESERVE_ET, eType), m_pclChoisi(pclChoisi)
{
}

bool CFoncAjouteReserveET::bApplique()
{
    if (!bDansArbre(m_pclChoisi))
        return bRefuseHorsArbre(m_pclChoisi);
    CCondSel* pclReserve = pclSortReserve();
    if (!pclReserve)
        return bRefuse(eTexte::RefusSansReserve);

    Accole(m_pclChoisi, eOperateurNoeud::Et, pclReserve);
    return true;
}

bool CFoncAjouteReserveET::bLitArguments(ICommandePilotage& clCommande)
{
    CCondSel* pclChoisie = pclLitSeuleCondition(clCommande, clRequete());
    if (!pclChoisie)
        return false;

    m_pclChoisi = TRef(pclChoisie);
    m_eType = pclChoisie->nGetTypeCondition();
    return true;
}

CFoncAjouteReserveOU::CFoncAjouteReserveOU(CNoeudCondition* pclPremier, CNoeudCondition* pclSecond,
                                           eTypeCondition eType)
    : CFoncAjouteReserve(RESERVE_OU, eType), m_pclPremier(pclPremier), m_pclSecond(pclSecond)
{
}

bool CFoncAjouteReserveOU::bApplique()
{
    for (const CNoeudCondition* pclChoisi : {m_pclPremier.get(), m_pclSecond.get()})
    {
        if (!bDansArbre(pclChoisi))
            return bRefuseHorsArbre(pclChoisi);
    }
    CCondSel* pclReserve = pclSortReserve();
    if (!pclReserve)
        return bRefuse(eTexte::RefusSansReserve);

    CNoeudCondition* pclVise =
        clRequete().pclGetConditionBase(m_eType)->stChercheAncetreCommun(m_pclPremier, m_pclSecond).pclNoeud;
    const auto [nPremier, nDernier] =
        std::minmax({nIndiceFilsContenant(*pclVise, m_pclPremier), nIndiceFilsContenant(*pclVise, m_pclSecond)});

    // Unless the ancestor is one of the two, or they span the whole of it, only some of its children are meant.
    if (nPremier >= 0 && nDernier - nPremier + 1 < std::ssize(pclVise->tabGetFils()))
    {
        auto& clAncetre = static_cast<CNoeudConditionOp&>(*pclVise);
        pclVise = clAncetre.nGetOperateur() == eOperateurNoeud::Ou ? clAncetre.pclGetFils(nDernier)
                                                                   : pclRegroupeFils(clAncetre, nPremier, nDernier);
    }
    Accole(pclVise, eOperateurNoeud::Ou, pclReserve);
    return true;
}

bool CFoncAjouteReserveOU::bLitArguments(ICommandePilotage& clCommande)
{
    CCondSel* pclPremiere =
        clCommande.nombreArguments() == 2 ? pclLitNumeroCondition(clCommande, 0, clRequete()) : nullptr;
    if (!pclPremiere)
        return false;

    m_pclPremier = TRef(pclPremiere);
    m_pclSecond = TRef(pclLitNumeroCondition(clCommande, 1, clRequete()));
    m_eType = pclPremiere->nGetTypeCondition();
    return m_pclSecond != nullptr;
}

CFoncSupprimerConditionReserve::CFoncSupprimerConditionReserve(eTypeCondition eType)
    : CFoncUtilRequete(SUPPRIME), m_eType(eType)
{
}

bool CFoncSupprimerConditionReserve::bApplique()
{
    const TRef<CCondSel> pclReserve = TRef(pclGetReserve(clRequete(), m_eType));
    if (!pclReserve)
        return true;

    clRequete().pclGetConditionBase(m_eType)->SetReserve(nullptr);
    DetacheParametres(pclReserve->pclGetRubrique());
    bExecuteSousFonc(CFoncSupprimeRubriqueAnalyseSiInutile(pclReserve->pclGetRubrique()));

    // The names of its parameters were kept for its return.
    CHashNomLogique clNoms;
    pclReserve->AjouteNomsParametres(clNoms);
    for (const CTString& sNom : clNoms.tabGetNoms())
    {
        if (!clRequete().pclChercheParametre(sNom))
            clRequete().SupprimeNomParametre(clRequete().nChercheNomParametre(sNom));
    }
    return true;
}

bool CFSupprimerConditionReserve::bApplique()
{
    return CFoncSupprimerConditionReserve::bApplique() && bExecuteSousFonc(CFSupprimeFichierSourceSiInutile());
}
