#pragma once

// editor/navigator is the pane that gives an overview of the project's graphs: that of the analysis, and the diagram
// of each open query. This header lists them; graph_analyse_wnd.h shows one.

#include "editor/navigator/graph_analyse_wnd.h"

class IAbonnement;
class IApplicationHote;

// While it lives it is docked in the host's window, and every plan reports to it.
class CApercuGraph final : public CGraphAnalyseWnd
{
public:
    explicit CApercuGraph(IApplicationHote& iHote);
    ~CApercuGraph();

    // The project or its analysis has changed. Drawing an analysis takes time: the list is only made again when the
    // pane shows, and once the program is idle.
    void Actualise();

    void onVisibilityChanged(bool bVisible) override;

private:
    void ConstruitSources();

    std::vector<std::unique_ptr<IAbonnement>> m_tabAbonnements;
    bool m_bAJour = false;
    gui::Timer m_clActualisation;
};
