// What the mouse and the keyboard do in a plan.

#include "canvas/entite.h"
#include "canvas/plan.h"
#include "canvas/plan_doc.h"
#include "platform/docview/application.h"
#include "platform/docview/menu_state.h"

#include <cstdlib>

namespace
{

// Measured in client coordinates, so the distance a hand must move is the same at every zoom.
constexpr int nSeuilGeste = 4;
// Serves both the snapping of drags and the step of the arrow keys.
constexpr int nPasGrille = 10;
constexpr int nPasZoom = 10;
// A longer tooltip is dropped whole, not cut: see tooltipAt.
constexpr std::size_t nLongueurBulleMax = 1023;

// Clicks, the lasso and Tab all pass through this test, so objects on other layers, such as lines,
// never enter the selection.
bool bEstSelectionnable(const clGObject& clObjet)
{
    return clObjet.eGetCalque() == eCalque::Boites || clObjet.eGetCalque() == eCalque::Annotations;
}

}  // namespace

clGObject* clGPlan::pclGetSelectionUnique() const
{
    // An empty selection and one of several objects both give null. bParcourtAuClavier relies on
    // this to start again from one end.
    return m_tabSelection.size() == 1 ? m_tabSelection.front().get() : nullptr;
}

bool clGPlan::bEstSelectionne(const clGObject& clObjet) const
{
    return std::any_of(m_tabSelection.begin(), m_tabSelection.end(),
                       [&](const clGObject* pclObjet) { return pclObjet == &clObjet; });
}

void clGPlan::Selectionne(clGObject& clObjet)
{
    // Each object may be in the selection only once: DeplaceSelection shifts every entry, so a
    // duplicate would move twice as far.
    if (bEstSelectionnable(clObjet) && !bEstSelectionne(clObjet))
        m_tabSelection.emplace_back(&clObjet);
    invalidate();
}

void clGPlan::DeselectionneTout()
{
    m_tabSelection.clear();
    invalidate();
}

void clGPlan::SelectionneDans(const gui::Rect& rZone)
{
    // Touching the zone is enough, an object need not lie wholly inside. Selectionne leaves out
    // what cannot be selected or already is, so a lasso can add to a selection.
    if (pclDoc())
        for (clGObject* pclObjet : pclDoc()->tabGetObjets())
            if (rZone.intersects(pclObjet->GetRect()))
                Selectionne(*pclObjet);
}

void clGPlan::DeleteSelection_JAUGE()
{
    // The first deletion may rebuild the plan, which empties the selection, or even close the document.
    for (const TRef<clGObject>& pclObjet : std::vector(m_tabSelection))
        if (pclDoc())
            pclDoc()->OnSupprimeObjet(*pclObjet);
}

clGObject* clGPlan::pclObjetSous(gui::Point ptAbsolu) const
{
    return pclDoc() ? pclDoc()->GetObjectFromPoint(ptAbsolu) : nullptr;
}

// Only selected objects that give a minimum size have a handle. The zone that reacts is 2 units
// wider than the handle on each side.
clGObject* clGPlan::pclPoigneeSous(gui::Point ptAbsolu) const
{
    for (clGObject* pclObjet : m_tabSelection)
        if (pclObjet->clGetTailleMin() && clGetRectPoignee(*pclObjet).inflated(2, 2).contains(ptAbsolu))
            return pclObjet;
    return nullptr;
}

void clGPlan::SetObjetSurvole(clGObject* pclObjet)
{
    // Called on every move of the mouse, so nothing is done while the pointer stays over the same
    // object.
    if (pclObjet == m_pclSurvole)
        return;
    const TRef<clGObject> pclNouveau(pclObjet);
    // The member is emptied before the old object is told, so that code reached from SetSurvol
    // finds no hovered object rather than one being left.
    if (const TRef<clGObject> pclAncien = std::exchange(m_pclSurvole, nullptr))
        pclAncien->SetSurvol(false);
    // Leaving one object may have taken the other out of the plan.
    if (pclNouveau && pclNouveau->pclGetPlanDoc())
    {
        m_pclSurvole = pclNouveau;
        pclNouveau->SetSurvol(true);
    }
}

void clGPlan::Survole(gui::Point ptAbsolu)
{
    // Comes first because the test of the link target below reads m_pclSurvole.
    SetObjetSurvole(pclObjetSous(ptAbsolu));
    if (!m_pclLigneEnCours)
        return setCursor(pclPoigneeSous(ptAbsolu) ? gui::Cursor::ResizeDiagonal : gui::Cursor::Arrow);

    const bool bCible = m_pclLigneEnCours->bCanLinkWith(m_pclSurvole);
    // The loose end jumps to the middle of an object that accepts the line, and otherwise follows
    // the mouse.
    m_pclLigneEnCours->SetBoutLibre(bCible ? m_pclSurvole->GetMiddleRect() : ptAbsolu);
    setCursor(bCible ? gui::Cursor::Hand : gui::Cursor::Cross);
}

// Needs an open document. The line joins the document first, then is tied to its start alone; its
// other end stays loose until TermineLigne. Survole moves that end from here on.
void clGPlan::CommenceLigne(CGLine& clLigne, clLinkedObject& clDepart)
{
    pclDoc()->bAddObject(clLigne, eStyleObjet::Ligne, {});
    DeselectionneTout();
    m_pclLigneEnCours = TRef(&clLigne);
    clLigne.Relie(clDepart, nullptr);
    clLigne.SetBoutLibre(m_ptSouris);
    setCursor(gui::Cursor::Cross);
    setFocus();
}

// A click on the background gives up; one on an object that the line refuses is only a miss.
void clGPlan::TermineLigne(clGObject* pclCible)
{
    if (!pclCible)
        return AbandonneLigne();
    // An object that is not a clLinkedObject gives null here and counts as a refusal, so the line
    // stays in progress.
    const TRef<clLinkedObject> pclArrivee = TRef(dynamic_cast<clLinkedObject*>(pclCible));
    if (!pclArrivee || !m_pclLigneEnCours->bCanLinkWith(pclArrivee))
        return;

    // The line stops being the one in progress before anything is called on it. The local
    // reference keeps hold of it for the steps that follow.
    const TRef<CGLine> pclLigne = std::exchange(m_pclLigneEnCours, nullptr);
    const TRef<clLinkedObject> pclDepart = TRef(pclLigne->pclGetDepart());
    // Relie sets both ends at once, which is why the start is read beforehand and handed back.
    pclLigne->Relie(*pclDepart, pclArrivee);
    // The route depends on where both ends are attached, so it is computed only after Relie.
    pclLigne->CalculeRoute(CObstacles(pclDoc()->tabGetRectBoites()));
    setCursor(gui::Cursor::Arrow);
    pclDoc()->OnNewLink_JAUGE(*pclLigne, *pclDepart, *pclArrivee);
}

// Does nothing when no line is in progress, so callers need not check first.
void clGPlan::AbandonneLigne()
{
    if (const TRef<CGLine> pclLigne = m_pclLigneEnCours)
        pclLigne->AbortConstructingLine();
}

void clGPlan::onMouseDown(const gui::MouseEvent& stSouris)
{
    const docview::Application::DeletionGuard clGarde;
    setFocus();
    m_ptSouris = PointToAbsolute(stSouris.position);
    // A right press only takes the focus and records the position; onContextMenu does the rest.
    if (!pclDoc() || stSouris.button == gui::MouseButton::Right)
        return;
    // While a line is being drawn a left press can only end it or miss, and starts no gesture. A
    // middle press still goes on to pan the plan.
    if (m_pclLigneEnCours && stSouris.button == gui::MouseButton::Left)
        return TermineLigne(pclObjetSous(m_ptSouris));

    // The handle is tried first because its zone may reach outside its object or lie under another
    // one. eChoisitGeste tests in the same order.
    clGObject* pclObjet = pclPoigneeSous(m_ptSouris);
    if (!pclObjet)
        pclObjet = pclObjetSous(m_ptSouris);
    // Keeps the state at the moment of the press, from which PoursuitGeste works out each position
    // afresh. The initialisers run in order, so the selection has already been updated when the
    // rest is filled in.
    m_stGeste = {.eNature = eChoisitGeste(stSouris, pclObjet),
                 .ptDepart = m_ptSouris,
                 .ptDepartClient = stSouris.position,
                 .ptDefilement = m_ptDefilement,
                 .pclObjet = TRef(pclObjet),
                 .rDepart = pclObjet ? pclObjet->GetRect() : gui::Rect{}};
    // The scroll bar answers to the press itself, without waiting for the mouse to travel
    // nSeuilGeste.
    if (m_stGeste.eNature == eGeste::Ascenseur)
        PoursuitGeste(stSouris);
}

// Also applies what the press does to the selection.
clGPlan::eGeste clGPlan::eChoisitGeste(const gui::MouseEvent& stSouris, clGObject* pclObjet)
{
    const bool bAjout = stSouris.modifiers.control || stSouris.modifiers.shift;
    if (stSouris.button == gui::MouseButton::Middle)
        return eGeste::Panoramique;
    // Reads m_ptSouris, which the caller must have set from this same event.
    if (pclPoigneeSous(m_ptSouris))
        return eGeste::Redimension;
    if (const auto* pclEntite = dynamic_cast<clGEntite*>(pclObjet); pclEntite && pclEntite->bSurAscenseur(m_ptSouris))
        return eGeste::Ascenseur;

    // A plain press on a selected object keeps the whole selection, so that a group can be
    // dragged. If no drag follows, onMouseUp reduces it to this object.
    if (pclObjet && bEstSelectionne(*pclObjet))
    {
        if (!bAjout)
            return eGeste::Deplacement;
        // With Ctrl or Shift the press takes the object out of the selection, and no drag can
        // follow from it.
        std::erase_if(m_tabSelection, [&](const clGObject* pclAutre) { return pclAutre == pclObjet; });
        invalidate();
        return eGeste::Aucun;
    }
    if (!bAjout)
        DeselectionneTout();
    // An object that cannot be selected counts as background here. Shift gives a lasso that adds
    // to the selection, since DeselectionneTout was skipped; Ctrl gives Glisser.
    if (!pclObjet || !bEstSelectionnable(*pclObjet))
        return stSouris.modifiers.control ? eGeste::Glisser : eGeste::Lasso;
    Selectionne(*pclObjet);
    return eGeste::Deplacement;
}

void clGPlan::onMouseMove(const gui::MouseEvent& stSouris)
{
    const docview::Application::DeletionGuard clGarde;
    m_ptSouris = PointToAbsolute(stSouris.position);
    if (m_stGeste.eNature == eGeste::Aucun)
        Survole(m_ptSouris);
    else if (stSouris.button == gui::MouseButton::None)
        onMouseUp(stSouris);  // the release went to a window that opened meanwhile
    else if (m_stGeste.bCommence || bCommenceGeste(stSouris.position))
        PoursuitGeste(stSouris);
}

bool clGPlan::bCommenceGeste(gui::Point ptClient)
{
    const gui::Point ptEcart = ptClient - m_stGeste.ptDepartClient;
    // Either axis is enough: a shift of (3, 3) is still a click, while (4, 0) starts the gesture.
    if (std::abs(ptEcart.x) < nSeuilGeste && std::abs(ptEcart.y) < nSeuilGeste)
        return false;

    // Copied because m_stGeste may be reset just below, while the nature is still needed after
    // that.
    const eGeste eNature = m_stGeste.eNature;
    const bool bModifie = eNature == eGeste::Deplacement || eNature == eGeste::Redimension;
    // Glisser leaves the plan's own gestures before DebutGlisserRequete takes over. A move or
    // resize that bDemandeModification refuses is dropped too, and the mouse then merely hovers.
    if (eNature == eGeste::Glisser || (bModifie && !pclDoc()->bDemandeModification()))
        m_stGeste = {};
    if (eNature == eGeste::Glisser)
        DebutGlisserRequete();
    if (bModifie)
        m_ptCadrage.reset();
    m_stGeste.bCommence = m_stGeste.eNature != eGeste::Aucun;
    return m_stGeste.bCommence;
}

void clGPlan::PoursuitGeste(const gui::MouseEvent& stSouris)
{
    // Counted from the press and not from the last move, so that rounding to the grid never adds
    // up.
    const gui::Point ptEcart = m_ptSouris - m_stGeste.ptDepart;
    clGObject* pclObjet = m_stGeste.pclObjet;
    switch (m_stGeste.eNature)
    {
    case eGeste::Deplacement:
        // Only the grabbed object is aligned on the grid; the others shift by the same amount and
        // keep their distances. If it started at x = 103, the mouse has moved 17 and it now stands
        // at 110, the target is 120 and the shift is 10.
        return DeplaceSelection(ptSurGrille(m_stGeste.rDepart.topLeft() + ptEcart) - pclObjet->GetRect().topLeft());
    case eGeste::Redimension:
        return Redimensionne(*pclObjet, ptSurGrille(m_stGeste.rDepart.bottomRight() + ptEcart));
    case eGeste::Ascenseur:
        // The cast holds because eChoisitGeste returns Ascenseur only for a clGEntite.
        static_cast<clGEntite*>(pclObjet)->PlaceAscenseur(m_ptSouris.y);
        return pclDoc()->OnMiseEnForme_JAUGE(eMiseEnForme::Liaisons);
    case eGeste::Panoramique:
        // Uses client positions, since absolute ones change as the plan scrolls. With a scroll of
        // 100, a press at 50 and the mouse now at 30, the new scroll is 120.
        return SetScrollPosition(m_stGeste.ptDefilement + m_stGeste.ptDepartClient - stSouris.position);
    default:
        // A lasso in progress is only redrawn; onMouseUp makes the selection.
        return invalidate();
    }
}

gui::Point clGPlan::ptSurGrille(gui::Point pt) const
{
    // Without the grid a step of 1 leaves the point as it is.
    const int nPas = m_bGrille ? nPasGrille : 1;
    return {gui::mulDiv(pt.x, 1, nPas) * nPas, gui::mulDiv(pt.y, 1, nPas) * nPas};
}

void clGPlan::DeplaceSelection(gui::Point ptDecalage)
{
    for (clGObject* pclObjet : m_tabSelection)
        pclObjet->vSetPosition(pclObjet->GetRect().translated(ptDecalage));
    // Runs once, after every object has moved, so the layout never sees half a move.
    pclDoc()->MiseEnForme_JAUGE();
}

void clGPlan::Redimensionne(clGObject& clObjet, gui::Point ptCoin)
{
    const gui::Rect r = clObjet.GetRect();
    // Without a minimum size the present size is the floor, so the object can grow but not shrink.
    // With a minimum width of 70 and a left edge at 100, the right edge stops at 170 however far
    // the mouse goes.
    const gui::Size clMin = clObjet.clGetTailleMin().value_or(r.size());
    clObjet.vSetPosition(
        {r.left, r.top, std::max(ptCoin.x, r.left + clMin.width), std::max(ptCoin.y, r.top + clMin.height)});
    pclDoc()->MiseEnForme_JAUGE();
}

void clGPlan::onMouseUp(const gui::MouseEvent& stSouris)
{
    // The gesture is over before its effects are applied, so code called from here finds none in
    // progress.
    const stGeste stFini = std::exchange(m_stGeste, {});
    const bool bAjout = stSouris.modifiers.control || stSouris.modifiers.shift;
    // A click without a drag narrows a group to the clicked object. A lasso selects up to the last
    // recorded position of the mouse. Otherwise the change is concluded only if the rectangle
    // differs from the one at the press, so an object brought back to its start counts as
    // unchanged.
    if (stFini.eNature == eGeste::Deplacement && !stFini.bCommence && !bAjout)
        m_tabSelection = {stFini.pclObjet};
    else if (stFini.eNature == eGeste::Lasso && stFini.bCommence)
        SelectionneDans(gui::Rect::between(stFini.ptDepart, m_ptSouris));
    else if (stFini.pclObjet && stFini.pclObjet->GetRect() != stFini.rDepart)
        TermineModification();
    invalidate();
}

void clGPlan::onDoubleClick(const gui::MouseEvent& stSouris)
{
    const docview::Application::DeletionGuard clGarde;
    // Drops the gesture that an earlier press may have left.
    m_stGeste = {};
    if (!pclDoc() || stSouris.button != gui::MouseButton::Left)
        return;
    // The two ends of a line may be close enough for their clicks to come as one double click.
    if (bIsLinking())
        return onMouseDown(stSouris);

    const gui::Point pt = PointToAbsolute(stSouris.position);
    const TRef<clGObject> pclObjet = TRef(pclObjetSous(pt));
    // A double click on the scroll bar is ignored. One on the background does go through, with a
    // null object.
    if (const auto* pclEntite = dynamic_cast<clGEntite*>(pclObjet.get()); !pclEntite || !pclEntite->bSurAscenseur(pt))
        OnLeftDoubleClick_JAUGE(pclObjet);
}

void clGPlan::onMouseLeave()
{
    SetObjetSurvole(nullptr);
}

void clGPlan::onContextMenu(gui::Point ptClient)
{
    const docview::Application::DeletionGuard clGarde;
    // During a link the right button gives the line up and shows no menu.
    if (!pclDoc() || bIsLinking())
        return AbandonneLigne();

    m_ptSouris = PointToAbsolute(ptClient);
    clGObject* pclObjet = pclObjetSous(m_ptSouris);
    // A right click inside the selection keeps it, so that the command applies to the whole group;
    // elsewhere it starts a new one.
    if (!pclObjet || !bEstSelectionne(*pclObjet))
        DeselectionneTout();
    if (pclObjet)
        Selectionne(*pclObjet);

    gui::Menu clMenu = GetContextMenu();
    docview::updateMenu(clMenu, *this);
    const std::optional<int> nCommande = gui::trackPopupMenu(clMenu, toScreen(ptClient), handle());
    // The document is checked again because it may have gone while the menu was open. The plan is
    // offered the command first, the application only if the plan does not take it.
    if (nCommande && pclDoc() && !OnCmdMsg({*nCommande}))
        docview::Application::instance().sendCommand({*nCommande});
}

bool clGPlan::onWheel(const gui::WheelEvent& stMolette)
{
    if (stMolette.modifiers.control)
    {
        // A full notch changes the zoom by 10, half a notch by 5.
        ZoomeAutourDe(m_nZoom + gui::mulDiv(stMolette.delta, nPasZoom, gui::wheelNotch), stMolette.position);
        return true;
    }
    auto* pclEntite = dynamic_cast<clGEntite*>(pclObjetSous(PointToAbsolute(stMolette.position)));
    // Each event scrolls by one step whatever its delta. Zero is ruled out because it would
    // otherwise count as a step down. False tells the caller that the wheel was not used here.
    if (!pclEntite || stMolette.delta == 0 || !pclEntite->bDefile(stMolette.delta > 0 ? -1 : 1))
        return false;
    pclDoc()->OnMiseEnForme_JAUGE(eMiseEnForme::Liaisons);
    return true;
}

bool clGPlan::onKeyDown(const gui::KeyEvent& stTouche)
{
    const docview::Application::DeletionGuard clGarde;
    if (stTouche.key == gui::Key::Tab)
        return bParcourtAuClavier(stTouche);
    if (stTouche.key != gui::Key::Escape)
        return bDeplaceAuClavier(stTouche);

    // Escape undoes one thing at a time: first the line in progress, then the selection. During a
    // mouse gesture the selection stays, since the gesture works on it.
    if (bIsLinking())
        AbandonneLigne();
    else if (m_stGeste.eNature == eGeste::Aucun)
        DeselectionneTout();
    return true;
}

bool clGPlan::bDeplaceAuClavier(const gui::KeyEvent& stTouche)
{
    // The step is relative and not snapped: a box at 103 goes to 113, or to 104 with Ctrl.
    const int nPas = stTouche.modifiers.control ? 1 : nPasGrille;
    // Each comparison counts as 0 or 1, so Right gives +1, Left -1 and any other key 0. A key that
    // is no arrow thus ends in a zero shift and is refused below.
    const gui::Point ptDecalage{nPas * ((stTouche.key == gui::Key::Right) - (stTouche.key == gui::Key::Left)),
                                nPas * ((stTouche.key == gui::Key::Down) - (stTouche.key == gui::Key::Up))};
    if (ptDecalage == gui::Point{} || m_tabSelection.empty() || bIsLinking())
        return false;

    // The question may close the document, which takes the plan's document away.
    if (!pclDoc() || !pclDoc()->bDemandeModification() || !pclDoc())
        return true;
    m_ptCadrage.reset();
    DeplaceSelection(ptDecalage);
    // Each key press is a complete change, as there is no release of a button to conclude it.
    TermineModification();
    return true;
}

// Tab and Shift+Tab go from box to box in reading order, so that Enter, Delete and the menu key reach each one.
// Past the last box the key leaves the diagram, as it leaves any other part of the window.
bool clGPlan::bParcourtAuClavier(const gui::KeyEvent& stTouche)
{
    if (!pclDoc() || bIsLinking() || stTouche.modifiers.control || stTouche.modifiers.alt)
        return false;
    std::vector<clGObject*> tabBoites;
    for (clGObject* pclObjet : pclDoc()->tabGetObjets())
        if (bEstSelectionnable(*pclObjet))
            tabBoites.push_back(pclObjet);
    // Sorted by top edge, then by left edge: a box at (200, 10) comes before one at (50, 11).
    // Boxes with the same corner keep the document's order.
    std::stable_sort(tabBoites.begin(), tabBoites.end(),
                     [](const clGObject* pclA, const clGObject* pclB)
                     {
                         const gui::Rect rA = pclA->GetRect();
                         const gui::Rect rB = pclB->GetRect();
                         return std::pair(rA.top, rA.left) < std::pair(rB.top, rB.left);
                     });

    // With no selection or several objects the search is for null, finds nothing and gives -1.
    const auto itCourante = std::find(tabBoites.begin(), tabBoites.end(), pclGetSelectionUnique());
    const std::ptrdiff_t nCourante = itCourante == tabBoites.end() ? -1 : itCourante - tabBoites.begin();
    // With three boxes and none current, Tab goes to 0 and Shift+Tab to 2. From 2 Tab gives 3, and
    // from 0 Shift+Tab gives -1; both are out of range and leave the diagram.
    const std::ptrdiff_t nSuivante =
        stTouche.modifiers.shift ? (nCourante < 0 ? std::ssize(tabBoites) - 1 : nCourante - 1) : nCourante + 1;
    // Also done when leaving, so that the next Tab into the diagram starts from an end again.
    DeselectionneTout();
    if (nSuivante < 0 || nSuivante >= std::ssize(tabBoites))
        return false;

    clGObject& clBoite = *tabBoites[static_cast<std::size_t>(nSuivante)];
    Selectionne(clBoite);
    MontreBoite(clBoite);
    return true;
}

// Scrolls as little as brings the whole box, with a margin, into the window; a box wider than it shows its start.
void clGPlan::MontreBoite(const clGObject& clBoite)
{
    const gui::Point ptHaut = PointToClient(clBoite.GetRect().topLeft());
    const gui::Point ptBas = PointToClient(clBoite.GetRect().bottomRight());
    const gui::Size clClient = clientSize();
    const auto decalage = [](int nDebut, int nFin, int nTaille)
    {
        // The start is hidden, so a negative shift brings it back exactly to the margin.
        if (nDebut < nMargePlan)
            return nDebut - nMargePlan;
        // The first term brings the end into view, the second brings the start to the margin.
        // Taking the smaller keeps the start visible when the box does not fit.
        return nFin > nTaille - nMargePlan ? std::min(nFin - nTaille + nMargePlan, nDebut - nMargePlan) : 0;
    };
    const gui::Point ptDecalage{decalage(ptHaut.x, ptBas.x, clClient.width),
                                decalage(ptHaut.y, ptBas.y, clClient.height)};
    if (ptDecalage != gui::Point{})
        SetScrollPosition(GetScrollPosition() + ptDecalage);
}

Text clGPlan::tooltipAt(gui::Point ptClient)
{
    const gui::Point pt = PointToAbsolute(ptClient);
    // No tooltip while a line is being drawn.
    const clGObject* pclObjet = bIsLinking() ? nullptr : pclObjetSous(pt);
    const Text sBulle = pclObjet ? pclObjet->sGetTexteBullePoint(pt) : CTString();
    return sBulle.size() <= nLongueurBulleMax ? sBulle : Text();
}
