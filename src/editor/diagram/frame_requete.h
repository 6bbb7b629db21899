#pragma once

#include "editor/advice/frame_bar_help.h"

class clGPlan;

// The tab of a query. Its document must be a CDocRequete.
class CFrameRequete : public CFrameBarHelp
{
public:
    bool bGetTailleDiagramme(gui::Size& stTaille) override;
    bool bDessineDiagramme(gui::Painter& clPeintre, const gui::Point& stOrigine) override;

protected:
    void OnCreate() override;
    IBarHelpCtrl* pclGetBarHelpCtrl() override;

private:
    // Null when the view shows no diagram.
    clGPlan* pclGetPlan() const;
};
