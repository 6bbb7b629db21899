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

    // The project or its analysis has changed. The list is only made again when the pane shows, and once the
    // program is idle. The analysis is drawn meanwhile, away from the user-interface thread, and listed first when
    // it comes.
    void Actualise();

    void onVisibilityChanged(bool bVisible) override;
    void OnNouvelleVue(clGPlan& clVue) override;
    void OnActivationVue(clGPlan& clVue, bool bActive) override;

private:
    void ConstruitSources();
    void DemandeGraphe();
    // A large analysis follows the query that the user turns to.
    void Recentre();

    // The graph asked for last; one asked for before it is not listed.
    std::shared_ptr<int> m_pclDemande;
    std::vector<Text> m_tabVoisinage;  // that of the graph asked for last
    gui::Timer m_clRecentrage;
    std::vector<std::unique_ptr<IAbonnement>> m_tabAbonnements;
    bool m_bAJour = false;
    gui::Timer m_clActualisation;
};
