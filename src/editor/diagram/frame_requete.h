#pragma once

#include "framework/document/frame_objet_tq.h"

// The tab of a query. Its view must be a CViewRequete, and its document a CDocRequete.
class CFrameRequete : public CFrameObjetTQ
{
protected:
    void OnCreate() override;
};
