#pragma once

#include "editor/advice/bar_help.h"
#include "framework/document/frame_objet_tq.h"

class CBarHelpManager;
class CBarHelpWnd;

// A frame that carries its document's advice bar, from the first time that a user sees it.
class CFrameBarHelp : public CFrameObjetTQ
{
public:
    CFrameBarHelp();
    ~CFrameBarHelp() override;

    // Null while it has none.
    CBarHelpWnd* pclGetBarre() const { return m_pclBarre.get(); }

    void RecalcLayout() override;

protected:
    // Null when the document gives no advice.
    virtual IBarHelpCtrl* pclGetBarHelpCtrl() = 0;

    void OnMDIActivate(bool bActive, docview::Frame* pclAutre) override;
    void OnDestroy() override;

private:
    void AttacheBarre();

    std::shared_ptr<CBarHelpManager> m_pclManager;
    std::unique_ptr<CBarHelpWnd> m_pclBarre;
};
