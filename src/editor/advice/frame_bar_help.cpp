/*
 * Gives a document's frame its advice bar when it is activated, places the bar again at each
 * layout, and detaches the document from the factory on destruction. An activation that finds
 * something lacking creates nothing, and the next one tries again.
 */
#include "editor/advice/frame_bar_help.h"

#include "editor/advice/bar_help_factory.h"
#include "editor/advice/bar_help_wnd.h"
#include "lib/hote.h"

CFrameBarHelp::CFrameBarHelp() = default;
CFrameBarHelp::~CFrameBarHelp() = default;

void CFrameBarHelp::AttacheBarre()
{
    CBarHelpFactory* pclFabrique = CBarHelpFactory::pclGetInstance();
    if (m_pclBarre || !pclFabrique || !window() || pclGetApplicationHote()->estPilote())
        return;
    IBarHelpCtrl* piCtrl = pclGetBarHelpCtrl();
    if (!piCtrl)
        return;

    m_pclManager = pclFabrique->piGetBarHelp(&document());
    m_pclManager->EnregistreCtrl(*piCtrl, eFamilleAide::Propre);
    m_pclBarre = std::make_unique<CBarHelpWnd>(*m_pclManager, *this, eFamilleAide::Propre);
}

void CFrameBarHelp::OnMDIActivate(bool bActive, docview::Frame* pclAutre)
{
    CFrameObjetTQ::OnMDIActivate(bActive, pclAutre);
    if (bActive)
        AttacheBarre();
}

void CFrameBarHelp::RecalcLayout()
{
    CFrameObjetTQ::RecalcLayout();
    if (m_pclBarre)
        m_pclBarre->Place();
}

void CFrameBarHelp::OnDestroy()
{
    // The bar works on the manager, so it goes first. The local pointer then keeps the manager
    // alive while the factory drops the document.
    m_pclBarre.reset();
    if (const std::shared_ptr<CBarHelpManager> pclManager = std::exchange(m_pclManager, nullptr))
        pclManager->clGetFabrique().Detache(&document());
    CFrameObjetTQ::OnDestroy();
}
