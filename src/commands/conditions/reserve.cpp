/*
 * Sets one condition of a tree aside, puts it back under an AND or an OR, or drops it for good.
 * Each condition type has its own tree with a single reserve slot, so an extraction first clears
 * the slot, then takes the leaf out of the tree. On the way back, the chosen nodes are checked,
 * pclSortReserve empties the slot and lists the leaf again, and Accole pairs it with a node and
 * flattens the tree. That order matters: a refusal for a bad node leaves the reserve where it was.
 */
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
CIssue clLitSeuleCondition(ICommandePilotage& clCommande, const CRequete& clRequete, CCondSel*& pclCondition)
{
    if (CIssue clNombre = clNombreArguments(clCommande, 1, 1); !clNombre.bReussie())
        return clNombre;
    pclCondition = pclLitNumeroCondition(clCommande, 0, clRequete);
    return pclCondition ? CIssue::Faite()
                        : clRefusLecture(clCommande, eTexte::RefusArgumentIllisible, clCommande.nom(), 1);
}

// The child under which the node lies, at whatever depth. The index is negative when no child
// holds it, as when the node is the parent itself; CFoncAjouteReserveOU relies on that.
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
        // The index stays at nPremier because each removal shifts the rest down: for A B C D and 1
        // to 2, B leaves, then C, which has moved to 1, and the result is A (B AND C) D. A child
        // joins the new node before it leaves the old one, so that it never lacks an owner.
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

CIssue CFoncExtraitCondition::clApplique()
{
    const TRef<CCondSel> pclFeuille = TRef(pclChercheFeuille(m_pclCondition));
    const int nNumero = m_pclCondition ? m_pclCondition->nGetNumero() : 0;
    if (!pclFeuille)
    {
        // Tells a condition that is already in reserve from one that has left the query, for the
        // message only.
        const bool bDeCote =
            m_pclCondition && m_pclCondition == pclGetReserve(clRequete(), m_pclCondition->nGetTypeCondition());
        return CIssue::Refus(bDeCote ? eTexte::RefusConditionDeCote : eTexte::RefusConditionAbsente, nNumero);
    }

    const eTypeCondition eType = pclFeuille->nGetTypeCondition();
    CConditionBase& clArbre = *clRequete().pclGetConditionBase(eType);
    // A leaf without a parent is the root, hence the only condition of its tree.
    if (!clArbre.pclChercheParent(pclFeuille))
        return CIssue::Refus(eTexte::RefusSeuleCondition, nNumero);

    // An expression in reserve needs its parameters: a copy stands there while the leaf leaves.
    ExecuteEtape(CFoncSupprimerConditionReserve(eType));
    clArbre.SetReserve(pclFeuille->pclDuplique(false));
    ExecuteEtape(CFoncSupprimeCondition(pclFeuille, true));
    // The leaf itself now takes the place of its copy, so whoever holds a pointer to the condition
    // finds the same object in reserve.
    clArbre.SetReserve(pclFeuille);
    return CIssue::Faite();
}

CIssue CFoncExtraitCondition::clLitArguments(ICommandePilotage& clCommande)
{
    // Stays null when the number of arguments is wrong, as the reading then stops before it is
    // written.
    CCondSel* pclChoisie = nullptr;
    CIssue clIssue = clLitSeuleCondition(clCommande, clRequete(), pclChoisie);
    m_pclCondition = TRef(pclChoisie);
    return clIssue;
}

bool CFoncAjouteReserve::bDansArbre(const CNoeudCondition* pclNoeud) const
{
    const CNoeudCondition* pclRacine = clRequete().pclGetConditionBase(m_eType)->pclGetRacine();
    return pclRacine && pclRacine->bEnglobe(pclNoeud);
}

CIssue CFoncAjouteReserve::clRefusHorsArbre(const CNoeudCondition* pclNoeud) const
{
    const auto* pclFeuille = dynamic_cast<const CCondSel*>(pclNoeud);
    if (!pclFeuille)
        return CIssue::Refus(eTexte::RefusNoeudConditionAbsent);
    return CIssue::Refus(pclFeuille == pclGetReserve(clRequete(), m_eType) ? eTexte::RefusConditionDeCote
                                                                           : eTexte::RefusConditionAbsente,
                         pclFeuille->nGetNumero());
}

CCondSel* CFoncAjouteReserve::pclSortReserve()
{
    CCondSel* pclReserve = pclGetReserve(clRequete(), m_eType);
    if (!pclReserve)
        return nullptr;

    // The leaf is listed before the slot is emptied: pclReserve is a plain pointer, and the slot
    // may hold the last reference to it.
    clRequete().AjouteFeuille(TRef(pclReserve), m_eType);
    clRequete().pclGetConditionBase(m_eType)->SetReserve(nullptr);
    AttacheFeuille(*pclReserve);
    return pclReserve;
}

void CFoncAjouteReserve::Accole(CNoeudCondition* pclNoeud, eOperateurNoeud eOp, CCondSel* pclFeuille)
{
    CConditionBase& clArbre = *clRequete().pclGetConditionBase(m_eType);
    // The pair owns the node before its parent lets go of it, and then takes its index, so the
    // order of conditions is kept. With A AND B, node B and leaf C, an OR gives A AND (B OR C); an
    // AND gives A AND (B AND C), flattened to A AND B AND C.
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

CIssue CFoncAjouteReserveET::clApplique()
{
    if (!bDansArbre(m_pclChoisi))
        return clRefusHorsArbre(m_pclChoisi);
    CCondSel* pclReserve = pclSortReserve();
    if (!pclReserve)
        return CIssue::Refus(eTexte::RefusSansReserve);

    Accole(m_pclChoisi, eOperateurNoeud::Et, pclReserve);
    return CIssue::Faite();
}

CIssue CFoncAjouteReserveET::clLitArguments(ICommandePilotage& clCommande)
{
    CCondSel* pclChoisie = nullptr;
    if (CIssue clIssue = clLitSeuleCondition(clCommande, clRequete(), pclChoisie); !clIssue.bReussie())
        return clIssue;

    m_pclChoisi = TRef(pclChoisie);
    // The chosen condition settles the tree, in place of the type given to the constructor.
    m_eType = pclChoisie->nGetTypeCondition();
    return CIssue::Faite();
}

CFoncAjouteReserveOU::CFoncAjouteReserveOU(CNoeudCondition* pclPremier, CNoeudCondition* pclSecond,
                                           eTypeCondition eType)
    : CFoncAjouteReserve(RESERVE_OU, eType), m_pclPremier(pclPremier), m_pclSecond(pclSecond)
{
}

CIssue CFoncAjouteReserveOU::clApplique()
{
    // Both nodes must be in the tree of m_eType, so two conditions from different trees are
    // refused here, before the reserve moves.
    for (const CNoeudCondition* pclChoisi : {m_pclPremier.get(), m_pclSecond.get()})
    {
        if (!bDansArbre(pclChoisi))
            return clRefusHorsArbre(pclChoisi);
    }
    CCondSel* pclReserve = pclSortReserve();
    if (!pclReserve)
        return CIssue::Refus(eTexte::RefusSansReserve);

    CNoeudCondition* pclVise =
        clRequete().pclGetConditionBase(m_eType)->stChercheAncetreCommun(m_pclPremier, m_pclSecond).pclNoeud;
    // The two nodes may be given in either order. If the ancestor is one of them, its own index is
    // negative and so is nPremier, and the whole ancestor is then taken.
    const auto [nPremier, nDernier] =
        std::minmax({nIndiceFilsContenant(*pclVise, m_pclPremier), nIndiceFilsContenant(*pclVise, m_pclSecond)});

    // Unless the ancestor is one of the two, or they span the whole of it, only some of its children are meant. Those
    // of an OR are already alternatives, and the reserve becomes one more: to put them under an AND first would change
    // what they select.
    if (nPremier >= 0 && nDernier - nPremier + 1 < std::ssize(pclVise->tabGetFils()))
    {
        // A child was found, so the ancestor is an operator node and the cast holds. For A AND B
        // AND C AND D with B and C chosen, the result is A AND ((B AND C) OR R) AND D, R being the
        // reserve. For A OR B OR C with A and B chosen, R is paired with B, and flattening gives A
        // OR B OR R OR C.
        auto& clAncetre = static_cast<CNoeudConditionOp&>(*pclVise);
        pclVise = clAncetre.nGetOperateur() == eOperateurNoeud::Ou ? clAncetre.pclGetFils(nDernier)
                                                                   : pclRegroupeFils(clAncetre, nPremier, nDernier);
    }
    Accole(pclVise, eOperateurNoeud::Ou, pclReserve);
    return CIssue::Faite();
}

CIssue CFoncAjouteReserveOU::clLitArguments(ICommandePilotage& clCommande)
{
    if (CIssue clNombre = clNombreArguments(clCommande, 2, 2); !clNombre.bReussie())
        return clNombre;
    CCondSel* pclPremiere = pclLitNumeroCondition(clCommande, 0, clRequete());
    if (!pclPremiere)
        return clRefusLecture(clCommande, eTexte::RefusArgumentIllisible, clCommande.nom(), 1);

    m_pclPremier = TRef(pclPremiere);
    m_pclSecond = TRef(pclLitNumeroCondition(clCommande, 1, clRequete()));
    m_eType = pclPremiere->nGetTypeCondition();
    return m_pclSecond ? CIssue::Faite()
                       : clRefusLecture(clCommande, eTexte::RefusArgumentIllisible, clCommande.nom(), 2);
}

CFoncSupprimerConditionReserve::CFoncSupprimerConditionReserve(eTypeCondition eType)
    : CFoncUtilRequete(SUPPRIME), m_eType(eType)
{
}

CIssue CFoncSupprimerConditionReserve::clApplique()
{
    const TRef<CCondSel> pclReserve = TRef(pclGetReserve(clRequete(), m_eType));
    // CFoncExtraitCondition runs this command without looking whether the slot is filled.
    if (!pclReserve)
        return CIssue::Faite();

    // The slot is emptied first, so that the reserve no longer counts as a user of its item;
    // pclReserve keeps it alive for the steps below.
    clRequete().pclGetConditionBase(m_eType)->SetReserve(nullptr);
    DetacheParametres(pclReserve->pclGetRubrique());
    ExecuteEtape(CFoncSupprimeRubriqueAnalyseSiInutile(pclReserve->pclGetRubrique()));

    // The names of its parameters were kept for its return.
    CHashNomLogique clNoms;
    pclReserve->AjouteNomsParametres(clNoms);
    for (const CTString& sNom : clNoms.tabGetNoms())
    {
        // A name that a parameter of the query still bears stays, as when another condition shares
        // it. The index is looked up at each turn, since a removal can shift the others.
        if (!clRequete().pclChercheParametre(sNom))
            clRequete().SupprimeNomParametre(clRequete().nChercheNomParametre(sNom));
    }
    return CIssue::Faite();
}

CIssue CFSupprimerConditionReserve::clApplique()
{
    if (CIssue clIssue = CFoncSupprimerConditionReserve::clApplique(); !clIssue.bReussie())
        return clIssue;
    // Comes last, once the item of the reserve has had its chance to go and no longer holds its
    // file.
    ExecuteEtape(CFSupprimeFichierSourceSiInutile());
    return CIssue::Faite();
}
