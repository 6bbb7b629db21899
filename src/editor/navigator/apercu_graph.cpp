/*
 * Fills the navigator pane with the project's graphs and keeps the list current. Project events
 * lower m_bAJour, and the list is made again from a timer when the pane is visible: open diagrams
 * first, then the analysis, which a callback puts in first place when it is ready. Each request
 * for the analysis replaces a token, so that late results of earlier requests are dropped. When
 * views open or become active, an incomplete analysis graph may be asked for again around the
 * tables of the active query.
 */
#include "editor/navigator/apercu_graph.h"

#include "contract/analyse.h"
#include "contract/hote/cadre.h"
#include "contract/projet/evenements.h"
#include "contract/projet/projet.h"
#include "dialogs/analysis/graphe_analyse.h"
#include "editor/document/doc_requete.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "platform/docview/application.h"
#include "platform/docview/document.h"
#include "platform/docview/frame.h"
#include "textes/navigateur.h"

CApercuGraph::CApercuGraph(IApplicationHote& iHote)
{
    iHote.cadre().enregistreVolet(sChargeChaine(eTexte::TitreNavigateur), handle());
    MGR_InitNavigateur(this);
    // The subscriptions are kept in m_tabAbonnements because their callbacks use this object.
    // Without an event service the pane still builds its list when it is first shown.
    if (IServiceEvenements* piEvenements = iHote.serviceEvenements())
        for (const eEvenement eGenre : {eEvenement::ProjetOuvert, eEvenement::ProjetFerme, eEvenement::AnalyseModifiee})
            m_tabAbonnements.push_back(piEvenements->abonne(eGenre, [this](const stEvenement&) { Actualise(); }));
}

CApercuGraph::~CApercuGraph()
{
    MGR_InitNavigateur(nullptr);
}

void CApercuGraph::Actualise()
{
    // The flag must fall before the call below, which does nothing while the list is held to be
    // current. For a hidden pane it stays down until the pane is shown.
    m_bAJour = false;
    onVisibilityChanged(isVisible());
}

void CApercuGraph::onVisibilityChanged(bool bVisible)
{
    // The flag is raised only in ConstruitSources, so several changes that arrive before the timer
    // fires end in one rebuild.
    if (bVisible && !m_bAJour)
        m_clActualisation.startOnce(gui::Milliseconds(0), [this] { ConstruitSources(); });
}

void CApercuGraph::ConstruitSources()
{
    m_bAJour = true;
    Vide();

    for (const docview::Document* pclDocument : docview::Application::instance().documents())
        for (const docview::Frame* pclCadre : pclDocument->frames())
            if (auto* pclVue = dynamic_cast<clGPlan*>(&pclCadre->view()); pclVue && pclCadre->isShown())
                bAjouteSource(std::make_unique<CSourceNavMGRView>(*pclVue));
    SelectionneVueActiveOu(0);
    DemandeGraphe();
}

namespace
{

// Those of the active query: a large analysis is drawn around them.
std::vector<Text> tabFichiersLus()
{
    // Stays empty when the active document is not a query.
    std::vector<Text> tabFichiers;
    if (const auto* pclDocument = dynamic_cast<const CDocRequete*>(docview::Application::instance().activeDocument()))
        for (const CFicSrc* pclFichier : pclDocument->clGetRequete().tabGetFichiersSource())
            tabFichiers.push_back(pclFichier->sGetNom());
    return tabFichiers;
}

}  // namespace

void CApercuGraph::DemandeGraphe()
{
    // Replacing the token expires the weak pointers held by earlier requests. It is done before
    // looking for an analysis, so that closing the project also discards a graph still being
    // drawn.
    m_pclDemande = std::make_shared<int>();
    m_tabVoisinage = tabFichiersLus();
    IProjet* piProjet = piGetProjetCourant();
    const IAnalyse* piAnalyse = piProjet ? piProjet->analyse() : nullptr;
    if (!piAnalyse)
        return;
    ChercheGraphe(*piAnalyse, 0, m_tabVoisinage,
                  [this, wDemande = std::weak_ptr(m_pclDemande), sNom = piAnalyse->sGetNom()](PGrapheAnalyse pclGraphe)
                  {
                      // The token is tested before any member is touched: it also expires when the
                      // pane is destroyed, and the captured pointer to it would then be invalid.
                      if (!pclGraphe || wDemande.expired())
                          return;
                      auto pclSource = std::make_unique<CSourceNavEMF>(sNom, std::move(pclGraphe));
                      // An analysis graph already in first place is replaced, so that a new
                      // request does not list it twice; otherwise the diagrams move down by one.
                      if (!tabGetSources().empty() && dynamic_cast<const CSourceNavEMF*>(tabGetSources().front().get()))
                          RemplaceSource(0, std::move(pclSource));
                      else
                          InsereSource(0, std::move(pclSource));
                  });
}

void CApercuGraph::OnNouvelleVue(clGPlan& clVue)
{
    CGraphAnalyseWnd::OnNouvelleVue(clVue);
    Recentre();
}

void CApercuGraph::OnActivationVue(clGPlan& clVue, bool bActive)
{
    CGraphAnalyseWnd::OnActivationVue(clVue, bActive);
    if (bActive)
        Recentre();
}

// Only a graph that leaves tables out is asked for again; the query is read once the activation is over.
void CApercuGraph::Recentre()
{
    // The analysis graph is listed first, so looking at the front is enough. While m_bAJour is
    // down, the coming rebuild will ask for the graph itself.
    const bool bIncomplet = !tabGetSources().empty() && tabGetSources().front()->pclGetGrapheIncomplet();
    if (bIncomplet && m_bAJour)
        m_clRecentrage.startOnce(gui::Milliseconds(0),
                                 [this]
                                 {
                                     // Moving between views of the same query leaves the list of
                                     // tables unchanged, and then no new drawing is needed.
                                     if (tabFichiersLus() != m_tabVoisinage)
                                         DemandeGraphe();
                                 });
}
