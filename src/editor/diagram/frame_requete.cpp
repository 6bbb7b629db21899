/*
 * Ties the tab of a query to its diagram. Once created, the frame hands the document's diagram to
 * its view; the size and drawing methods then work on that same view, and answer false when it is
 * not a plan.
 */
#include "editor/diagram/frame_requete.h"

#include "canvas/plan.h"
#include "editor/advice/bar_help_ctrl.h"
#include "editor/diagram/diagramme_requete.h"
#include "editor/document/doc_requete.h"

clGPlan* CFrameRequete::pclGetPlan() const
{
    return dynamic_cast<clGPlan*>(&view());
}

void CFrameRequete::OnCreate()
{
    CFrameBarHelp::OnCreate();
    if (clGPlan* pclPlan = pclGetPlan())
        pclPlan->SetPlanDoc(&static_cast<CDocRequete&>(document()).clGetDiagramme());
}

IBarHelpCtrl* CFrameRequete::pclGetBarHelpCtrl()
{
    auto& clDocument = static_cast<CDocRequete&>(document());
    return clDocument.bARequete() ? &clDocument.clGetBarHelpCtrl() : nullptr;
}

bool CFrameRequete::bGetTailleDiagramme(gui::Size& stTaille)
{
    const clGPlan* pclPlan = pclGetPlan();
    if (pclPlan)
        stTaille = {pclPlan->nGetClientWidth(), pclPlan->nGetClientHeight()};
    return pclPlan != nullptr;
}

bool CFrameRequete::bDessineDiagramme(gui::Painter& clPeintre, const gui::Point& stOrigine)
{
    const clGPlan* pclPlan = pclGetPlan();
    if (!pclPlan)
        return false;
    const gui::Painter::Saved clEtat(clPeintre);
    // The shift brings the view's top left corner onto stOrigine: with the view at (200, 50) and
    // an origin of (10, 10), it is (-190, -40).
    clPeintre.translate(stOrigine - pclPlan->clGetGlobalRect().topLeft());
    pclPlan->vOnDrawCommun(clPeintre);
    return true;
}
