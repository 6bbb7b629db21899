/*
 * Holds the objects of a diagram, routes its lines, draws it and stores it, and passes changes on
 * to the attached views. An object's back pointer to its document marks membership: it is set on
 * adding and cleared before views are asked to forget the object. The order of the list matters
 * too, since within a layer later objects are painted over earlier ones and found first under a
 * point. Adding objects only repaints the views; SignaleEtendue must follow for them to recompute
 * their scroll ranges.
 */
#include "canvas/plan_doc.h"

#include "canvas/archive.h"
#include "canvas/entite.h"
#include "canvas/ligne.h"
#include "canvas/plan.h"

namespace
{

constexpr std::uint16_t wVersionPlan = 1;
constexpr int nDebordDessin = 40;  // shadows and cardinalities reach out of their object
constexpr int nRubriquesMontreesMax = 12;

// Shared by SupprimeTout and bEstVide, so a plan that has just been cleared counts as empty even
// with notes left on it.
bool bEstAnnotation(const clGObject* pclObjet)
{
    return pclObjet->eGetCalque() == eCalque::Annotations;
}

}  // namespace

clGPlanDoc::~clGPlanDoc()
{
    // Each call removes the view from this list, which is what ends the loop.
    while (!m_tabVues.empty())
        m_tabVues.back()->SetPlanDoc(nullptr);
    // Objects are counted and may outlive the document, so they must not keep pointing to it.
    for (clGObject* pclObjet : m_tabObjets)
        pclObjet->m_pclPlanDoc = nullptr;
}

bool clGPlanDoc::bAddObject(clGObject& clObjet)
{
    // An object belongs to one document at most; it has to leave the first before it can join
    // another.
    if (clObjet.m_pclPlanDoc)
        return false;
    clObjet.m_pclPlanDoc = this;
    m_tabObjets.emplace_back(&clObjet);
    Invalidate();
    return true;
}

bool clGPlanDoc::bAddObject(clGObject& clObjet, eStyleObjet eStyle, const gui::Rect& rPosition)
{
    // A refused object keeps its own style and position.
    if (!bAddObject(clObjet))
        return false;
    clObjet.m_eStyle = eStyle;
    clObjet.m_rPosition = rPosition;
    return true;
}

void clGPlanDoc::LinkObject(CGLine& clLigne, clLinkedObject& clDepart, clLinkedObject& clArrivee)
{
    // The result is ignored on purpose of the call: a line that is already in a plan keeps its
    // place in the list and is only connected.
    bAddObject(clLigne, eStyleObjet::Ligne, {});
    clLigne.Relie(clDepart, &clArrivee);
}

void clGPlanDoc::DeleteGObject(clGObject& clObjet)
{
    if (clObjet.m_pclPlanDoc != this)
        return;
    // The list may hold the last reference, and the caller's reference must stay valid until the
    // views have let go.
    const TRef<clGObject> pclGarde(&clObjet);
    // Cleared before the views are called, because OublieObjetsPartis recognises a departed object
    // by this pointer.
    clObjet.m_pclPlanDoc = nullptr;
    std::erase_if(m_tabObjets, [&](const clGObject* pclObjet) { return pclObjet == &clObjet; });
    for (clGPlan* pclVue : m_tabVues)
        pclVue->OublieObjetsPartis();
}

void clGPlanDoc::SupprimeTout()
{
    // The first pass marks the objects that leave, the second removes those marked.
    for (clGObject* pclObjet : m_tabObjets)
        if (!bEstAnnotation(pclObjet))
            pclObjet->m_pclPlanDoc = nullptr;
    std::erase_if(m_tabObjets, [](const clGObject* pclObjet) { return !pclObjet->m_pclPlanDoc; });
    for (clGPlan* pclVue : m_tabVues)
        pclVue->OublieObjetsPartis();
}

bool clGPlanDoc::bEstVide() const
{
    return std::all_of(m_tabObjets.begin(), m_tabObjets.end(), bEstAnnotation);
}

std::vector<clGObject*> clGPlanDoc::CollecteObjetsType(TypeObjet eType) const
{
    std::vector<clGObject*> tabTrouves;
    for (clGObject* pclObjet : m_tabObjets)
        if (pclObjet->GetObjectType() == eType)
            tabTrouves.push_back(pclObjet);
    return tabTrouves;
}

clGObject* clGPlanDoc::GetObjectFromPoint(gui::Point pt) const
{
    clGObject* pclDevant = nullptr;
    // On equal layers the later object wins, which matches the painting order.
    for (clGObject* pclObjet : m_tabObjets)
        if (pclObjet->bCouvre(pt) && (!pclDevant || pclObjet->eGetCalque() >= pclDevant->eGetCalque()))
            pclDevant = pclObjet;
    return pclDevant;
}

std::vector<gui::Rect> clGPlanDoc::tabGetRectBoites() const
{
    std::vector<gui::Rect> tabBoites;
    tabBoites.reserve(m_tabObjets.size());
    for (const clGObject* pclObjet : m_tabObjets)
        if (pclObjet->eGetCalque() == eCalque::Boites)
            tabBoites.push_back(pclObjet->GetRect());
    return tabBoites;
}

void clGPlanDoc::MiseEnForme_JAUGE()
{
    // Built once for all the lines, since routing a line does not alter the boxes' rectangles
    // collected here.
    const CObstacles clBoites(tabGetRectBoites());
    for (CGLine* pclLigne : tabGetObjetsDeClasse<CGLine>())
        pclLigne->CalculeRoute(clBoites);
}

void clGPlanDoc::OnMiseEnForme_JAUGE(eMiseEnForme eMode)
{
    // This mode changes boxes only; lines are routed again by a separate call.
    if (eMode == eMiseEnForme::Boites)
        return AgranditEntitesFinales();

    const CObstacles clBoites(tabGetRectBoites());
    for (CGLiaison* pclLiaison : tabGetObjetsDeClasse<CGLiaison>())
        pclLiaison->CalculeRoute(clBoites);
}

// Nothing stands lower than such an entity, so it can grow without covering anything.
void clGPlanDoc::AgranditEntitesFinales()
{
    // Taken before anything grows, so entities that share the lowest edge all grow: with bottoms
    // at 300, 300 and 200, the first two do, whatever their order.
    const std::vector<gui::Rect> tabBoites = tabGetRectBoites();
    for (clGEntite* pclEntite : tabGetObjetsDeClasse<clGEntite>())
    {
        gui::Rect r = pclEntite->GetRect();
        if (std::any_of(tabBoites.begin(), tabBoites.end(),
                        [&](const gui::Rect& rAutre) { return rAutre.bottom > r.bottom; }))
            continue;
        // An entity with 30 rows is sized for 12, and the maximum below means that none ever
        // shrinks.
        const int nRubriques = std::min(pclEntite->nGetNbRubriques(), nRubriquesMontreesMax);
        r.bottom = std::max(r.bottom, r.top + clGEntite::nHauteurPour(nRubriques));
        pclEntite->vSetPosition(r);
    }
}

gui::Rect clGPlanDoc::clGetGlobalRect(eCalque eDernier) const
{
    gui::Rect rGlobal;
    for (const clGObject* pclObjet : m_tabObjets)
        if (pclObjet->eGetCalque() <= eDernier)
            rGlobal = rGlobal.united(pclObjet->GetRect());
    return rGlobal;
}

void clGPlanDoc::Dessine(gui::Painter& clPeintre, const gui::Rect& rZone, std::optional<int> nPhaseFlux) const
{
    // An object that ends 30 units outside the zone is still drawn, as its shadow may reach
    // inside.
    const gui::Rect rLarge = rZone.inflated(nDebordDessin, nDebordDessin);
    DessineSi(
        clPeintre, [&](const clGObject& clObjet) { return clObjet.GetRect().intersects(rLarge); }, nPhaseFlux);
}

void clGPlanDoc::DessineSi(gui::Painter& clPeintre, const std::function<bool(const clGObject&)>& bMontre,
                           std::optional<int> nPhaseFlux) const
{
    std::vector<CGLine*> tabLignes = tabGetObjetsDeClasse<CGLine>();
    std::erase_if(tabLignes, [&](const CGLine* pclLigne) { return !bMontre(*pclLigne); });
    // All the sheaths go first, so that where lines cross, the sheath of one does not cover the
    // stroke of another.
    for (const CGLine* pclLigne : tabLignes)
        pclLigne->DessineGaine(clPeintre);

    for (const eCalque eEtage : {eCalque::Lignes, eCalque::Boites, eCalque::Reperes, eCalque::Annotations})
    {
        for (const clGObject* pclObjet : m_tabObjets)
            if (pclObjet->eGetCalque() == eEtage && bMontre(*pclObjet))
                pclObjet->vOnDraw(clPeintre);
        // Drawn between the lines and the boxes, so the moving flow passes over the former and
        // under the latter.
        if (eEtage == eCalque::Lignes && nPhaseFlux)
            for (const CGLine* pclLigne : tabLignes)
                pclLigne->DessineFlux(clPeintre, *nPhaseFlux);
    }
}

// One routine for both directions. Storing keeps only boxes and lines; objects of the other layers
// are not written.
void clGPlanDoc::SerializeDocument(CArchive& ar)
{
    std::uint16_t wVersion = wVersionPlan;
    ar.Echange(wVersion);
    if (wVersion != wVersionPlan)
        throw CArchiveException(CArchiveException::eCause::BadSchema);

    // Boxes come first: a line only refers to objects that are already in the archive.
    std::vector<TRef<clGObject>> tabStockes;
    if (ar.IsStoring())
        for (const eCalque eEtage : {eCalque::Boites, eCalque::Lignes})
            std::copy_if(m_tabObjets.begin(), m_tabObjets.end(), std::back_inserter(tabStockes),
                         [eEtage](const clGObject* pclObjet) { return pclObjet->eGetCalque() == eEtage; });
    // When reading, the whole list is filled before the plan is touched, so an exception thrown
    // here leaves the present diagram intact.
    ar.EchangeListe(tabStockes, [&ar](TRef<clGObject>& pclObjet) { ar.EchangeObjet(pclObjet); });
    if (ar.IsStoring())
        return;

    SupprimeTout();
    for (clGObject* pclObjet : tabStockes)
        bAddObject(*pclObjet);
    // Only once every box is back, since the routes have to avoid them all.
    MiseEnForme_JAUGE();
}

void clGPlanDoc::Invalidate() const
{
    for (clGPlan* pclVue : m_tabVues)
        pclVue->InvalideContenu();
}

void clGPlanDoc::SignaleEtendue() const
{
    for (clGPlan* pclVue : m_tabVues)
        pclVue->UpdateScrollBar();
}

void MGR_InitDLL()
{
    CArchive::EnregistreClasses<clGObject, clLinkedObject, clGEntite, CGLine, CGTube, CGLiaison>();
}

void MGR_FinDLL()
{
    CArchive::OublieClasses();
    // The navigator is borrowed, so the pointer is dropped along with the library.
    MGR_InitNavigateur(nullptr);
}
