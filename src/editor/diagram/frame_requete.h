#pragma once

#include "framework/document/frame_objet_tq.h"

class clGPlan;

// The tab of a query. Its document must be a CDocRequete.
class CFrameRequete : public CFrameObjetTQ
{
public:
    bool bGetTailleDiagramme(gui::Size& stTaille) override;
    bool bDessineDiagramme(gui::Painter& clPeintre, const gui::Point& stOrigine) override;

protected:
    void OnCreate() override;

private:
    // Null when the view shows no diagram.
    clGPlan* pclGetPlan() const;
};
