/*
 * Places the reserve condition in its tree, through lines that the user draws to anchors. Commence
 * makes the anchors and opens the first line, OnNewLink moves on as each line lands, and Termine
 * runs the command and refreshes the document. The state in m_eEtat decides which anchors show and
 * what a finished line means: an AND ends with its first line, an OR with its first or second.
 * AnnuleInsertion returns everything to rest, and both a new start and the end go through it.
 */
#include "editor/diagram/insertion_condition.h"

#include "canvas/plan.h"
#include "commands/conditions/reserve.h"
#include "editor/diagram/objets/conditions.h"
#include "editor/document/doc_requete.h"
#include "textes/etapes.h"

CConditionBase& CInsertionCondition::clGetArbre() const
{
    return *m_clDocument.clGetRequete().pclGetConditionBase(m_eListe);
}

void CInsertionCondition::Commence(eOperateurNoeud eOp, eTypeCondition eListe, clGPlan& clVue)
{
    AnnuleInsertion();
    // clGetArbre goes by this list, so it must be set before the first use of the tree.
    m_eListe = eListe;
    if (!clGetArbre().pclGetReserve())
        return;
    if (!clGetArbre().pclGetRacine())
        return InsereDansArbreVide(eOp);

    // Set before CreeAncres, which chooses the sides and the number of anchors by this state.
    m_eEtat = eOp == eOperateurNoeud::Et ? eEtat::CibleEt : eEtat::PremiereCibleOu;
    m_pclVue = &clVue;
    CreeAncres();
    const stAncres* pstReserve = pstGetAncres(clGetArbre().pclGetReserve());
    // A reserve that has no box has no anchors either, so no line could start.
    if (!pstReserve)
        return AnnuleInsertion();

    // For an OR, the second anchors stay out of the plan until a first one is hovered or chosen.
    for (const stAncres& stBoite : m_tabAncres)
        m_clPlan.bAddObject(*stBoite.pclPremiere);
    CommenceLigne(*pstReserve->pclPremiere);
}

void CInsertionCondition::InsereDansArbreVide(eOperateurNoeud eOp)
{
    // Adding the condition to the tree and taking it out of the reserve form one group, executed
    // as a single command.
    auto pclGroupe = std::make_unique<CFoncReqGroupement>(eOp == eOperateurNoeud::Et ? eTexte::EtapeReserveEt
                                                                                     : eTexte::EtapeReserveOu);
    pclGroupe->AjouteFils(
        std::make_unique<CFoncAjouteCondition>(dynamic_cast<CCondSel*>(clGetArbre().pclGetReserve())));
    pclGroupe->AjouteFils(std::make_unique<CFSupprimerConditionReserve>(m_eListe));
    if (m_clDocument.bExecuteFoncSimple(std::move(pclGroupe)))
        m_clDocument.MiseAJour({.bNettoie = true});
}

// The reserve stands to the right of the tree: its anchors and those of the tree face one another.
void CInsertionCondition::CreeAncres()
{
    for (CNoeudCondition* pclNoeud : clGetArbre().tabNoeudsDessines())
    {
        const clGObject* pclBoite = pclChercheObjetCondition(m_clPlan, pclNoeud);
        if (!pclBoite)
            continue;
        const auto pclAncre = [&](eCoteAncre eCoteReserve, eCoteAncre eCoteArbre)
        {
            const bool bReserve = pclNoeud == clGetArbre().pclGetReserve();
            TRef<CMGRBoxSelect> pclNouvelle =
                clCree<CMGRBoxSelect>(*this, *pclNoeud, bReserve ? eCoteReserve : eCoteArbre);
            pclNouvelle->PlaceBoxSelect(*pclBoite);
            return pclNouvelle;
        };
        // An AND needs one anchor per box, at mid-height. An OR needs two: the top one marks where
        // the alternative starts, the bottom one where it ends.
        if (m_eEtat == eEtat::CibleEt)
            m_tabAncres.push_back({pclAncre(eCoteAncre::Gauche, eCoteAncre::Droite), nullptr});
        else
            m_tabAncres.push_back({pclAncre(eCoteAncre::HautGauche, eCoteAncre::HautDroite),
                                   pclAncre(eCoteAncre::BasGauche, eCoteAncre::BasDroite)});
    }
}

const CInsertionCondition::stAncres* CInsertionCondition::pstGetAncres(const CNoeudCondition* pclNoeud) const
{
    for (const stAncres& stBoite : m_tabAncres)
        if (stBoite.pclPremiere->pclGetNoeud() == pclNoeud)
            return &stBoite;
    return nullptr;
}

void CInsertionCondition::CommenceLigne(CMGRBoxSelect& clDepart, std::vector<const clGObject*> tabExclus)
{
    m_clPlan.bAddObject(clDepart);
    // The list keeps hold of the line so that AnnuleInsertion can take it out of the plan.
    CMGRLink& clLigne = *m_tabLignes.emplace_back(clCree<CMGRLink>(this));
    clLigne.SetObjetsExclus(std::move(tabExclus));
    m_pclVue->CommenceLigne(clLigne, clDepart);
}

int CInsertionCondition::nAjouteCiblesOU(CNoeudCondition& clNoeud)
{
    for (const stAncres& stBoite : m_tabAncres)
    {
        const CNoeudCondition* pclAutre = stBoite.pclPremiere->pclGetNoeud();
        if (pclAutre != &clNoeud && pclAutre != clGetArbre().pclGetReserve())
            m_clPlan.DeleteGObject(*stBoite.pclPremiere);
    }

    // A following node without a box has no anchors: it cannot be chosen, and is not counted.
    int nCibles = 0;
    for (const CNoeudCondition* pclSuivant : clGetArbre().tabNoeudsSuivants(&clNoeud))
        if (const stAncres* pstSuivant = pstGetAncres(pclSuivant))
        {
            m_clPlan.bAddObject(*pstSuivant->pclSeconde);
            ++nCibles;
        }
    return nCibles;
}

void CInsertionCondition::AfficheAncresSuivantes(CNoeudCondition& clNoeud)
{
    // Once the start is chosen, hovering must no longer change the anchors on show.
    if (m_eEtat == eEtat::PremiereCibleOu)
        nAjouteCiblesOU(clNoeud);
}

void CInsertionCondition::RestaureAncres()
{
    if (m_eEtat != eEtat::PremiereCibleOu)
        return;
    // Undoes nAjouteCiblesOU. The anchors taken out of the plan are still held by m_tabAncres,
    // which is why they can be put back.
    for (const stAncres& stBoite : m_tabAncres)
    {
        m_clPlan.DeleteGObject(*stBoite.pclSeconde);
        m_clPlan.bAddObject(*stBoite.pclPremiere);
    }
}

// The arguments are taken by value because AnnuleInsertion clears m_pclPremiere, which may be one
// of them: a reference would be null by the time the command is built. m_eListe is left as it was,
// and still names the right tree.
template <class TFonc, class... Arguments>
void CInsertionCondition::Termine(Arguments... arguments)
{
    AnnuleInsertion();
    if (m_clDocument.nExecute<TFonc>(arguments..., m_eListe) == eExecution::Faite)
        m_clDocument.MiseAJour({.bNettoie = true});
}

void CInsertionCondition::OnNewLink(clLinkedObject& clDepart, clLinkedObject& clArrivee)
{
    const auto* pclAncre = dynamic_cast<const CMGRBoxSelect*>(&clArrivee);
    if (!bEnCours() || !pclAncre)
        return;

    constexpr gui::Color crRelie{255, 255, 0};
    clDepart.SetBkColor(crRelie);
    clArrivee.SetBkColor(crRelie);

    // Holds the node itself, since the anchor that leads to it is dropped when the insertion ends.
    const TRef<CNoeudCondition> pclChoisie = TRef(pclAncre->pclGetNoeud());
    if (m_eEtat == eEtat::CibleEt)
        return Termine<CFoncAjouteReserveET>(pclChoisie);
    if (m_eEtat == eEtat::SecondeCibleOu)
        return Termine<CFoncAjouteReserveOU>(m_pclPremiere, pclChoisie);
    // With fewer than two possible ends there is nothing left to choose: the alternative starts
    // and ends at the same node, and no second line is asked for.
    if (nAjouteCiblesOU(*pclChoisie) < 2)
        return Termine<CFoncAjouteReserveOU>(pclChoisie, pclChoisie);

    m_eEtat = eEtat::SecondeCibleOu;
    m_pclPremiere = pclChoisie;
    // The reserve surely has its anchors here, as Commence gives up without them. The two anchors
    // already joined are barred to the second line.
    CommenceLigne(*pstGetAncres(clGetArbre().pclGetReserve())->pclSeconde, {&clDepart, &clArrivee});
}

void CInsertionCondition::AnnuleInsertion()
{
    // The state and the lists are reset before anything is deleted, so a call that came back here
    // meanwhile, as CMGRLink::AbortConstructingLine can make, would find nothing left to undo.
    m_eEtat = eEtat::Repos;
    m_pclVue = nullptr;
    m_pclPremiere = nullptr;
    for (CMGRLink* pclLigne : std::exchange(m_tabLignes, {}))
        m_clPlan.DeleteGObject(*pclLigne);
    for (const stAncres& stBoite : std::exchange(m_tabAncres, {}))
        for (CMGRBoxSelect* pclAncre : {stBoite.pclPremiere.get(), stBoite.pclSeconde.get()})
            if (pclAncre)
                m_clPlan.DeleteGObject(*pclAncre);
}
