/*
 * Fills the host's project tree with the result items and parameters of queries, and answers the
 * clicks, drags and menus made there. Each project has one tree, created on demand and kept until
 * LibereArbresProjet. A node keeps names rather than pointers, so its actions find the query again
 * through the document template, open or not. Before it shows a menu, a tree records its project
 * as the one that commands apply to, and piGetProjetCommandes gives that project back for as long
 * as it is open.
 */
#include "editor/host/arbre_projet.h"

#include "analysis/icones_types.h"
#include "commandes/contexte.h"
#include "contract/projet/projet.h"
#include "contract/projet/service_code.h"
#include "editor/diagram/vue_requete.h"
#include "editor/document/commandes_requete.h"
#include "editor/document/template_requete.h"
#include "lib/buffer/buffer.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "model/chargement.h"
#include "model/global_analyse.h"
#include "model/services.h"
#include "platform/docview/application.h"
#include "platform/docview/frame.h"
#include "platform/docview/menu_state.h"
#include "textes/operations_element.h"

namespace
{

// These two are positions, counted from 0, among the entries of the menu Divers: they must follow
// any change in its order.
constexpr std::size_t nPopupRequeteFermee = 1;
constexpr std::size_t nPopupRequetes = 4;
constexpr int nCommandeOuvrir = eCommandeContexte::OuvrirRequeteFermee;
constexpr int nCommandeCodeSQL = eCommandeContexte::CodeSQLRequeteFermee;
constexpr TextView sImageParametre = u"parametre";

// Owns the trees. The list may grow without moving them, so the pointers given by pclCreeTreeView
// stay good until it is cleared.
std::vector<std::unique_ptr<CEditeurRequeteTreeView>> g_tabArbres;
// Not owned. Null until a tree shows a menu, and again after LibereArbresProjet.
IProjet* g_piProjetCommandes = nullptr;

enum class eGenreNoeud
{
    Rubrique,
    Parametre,
    DossierParametres
};

// The tree deletes its nodes whenever the query changes: each action that may change it works on a copy.
class CTVElementRequete final : public CTVItemData
{
public:
    // Copies what it needs from the query, which RemplitNoeud holds only while it fills the node.
    CTVElementRequete(TextView sNom, const CRequete& clRequete, eGenreNoeud eGenre)
        : m_sNom(sNom), m_sRequete(clRequete.GetNom()), m_eGenre(eGenre), m_bIntegree(clRequete.bEstIntegre())
    {
    }

    void OnMenuContextuel(gui::Point ptEcran, gui::WindowHandle hArbre) override
    {
        const CTVElementRequete clCopie(*this);
        CDocRequete* pclDocument = clGetTemplateRequete().pclChercheRequete(m_sRequete);
        // A document without a view is treated as a closed query. An embedded query that is not
        // open in a view gets no menu at all.
        if (pclDocument && pclDocument->bAVues())
            clCopie.MenuRequeteOuverte(*pclDocument->firstView(), pclDocument->clGetRequete(), ptEcran, hArbre);
        else if (!m_bIntegree)
            clCopie.MenuRequeteFermee(ptEcran, hArbre);
    }

    void OnDoubleClic() override
    {
        const CTVElementRequete clCopie(*this);
        CDocRequete* pclDocument =
            m_bIntegree || m_eGenre == eGenreNoeud::DossierParametres ? nullptr : clCopie.pclOuvre();
        // From here on only the copy is read: the opening may have rebuilt the tree and deleted
        // this node.
        if (pclDocument && clCopie.m_eGenre == eGenreNoeud::Rubrique)
            pclDocument->clGetCommandes().bEditeRequete(clCopie.m_sNom);
        else if (pclDocument)
            pclDocument->clGetCommandes().EditeParametres(clCopie.m_sNom);
    }

    void OnGlisser(gui::WindowHandle hArbre) override
    {
        // The folder's text is a label, not the name of a parameter, so there is nothing to drop.
        if (m_eGenre != eGenreNoeud::DossierParametres)
            gui::dragAndDrop(hArbre, {.text = sConcatenePoint(m_sRequete, m_sNom)});
    }

    std::vector<std::uint8_t> tabGetEnregistrement() const override
    {
        constexpr std::uint32_t dwTaille = 1048;
        constexpr int nLongueurMax = 255;
        CTQBuffer clBuffer(dwTaille);
        clBuffer.EcritDWord(dwTaille);
        clBuffer.EcritDWord(0);
        clBuffer.EcritDWord(static_cast<std::uint32_t>(eTypeElement::Requete));
        // The three double words take 12 bytes and 255 characters of two bytes take 510: at most
        // 522 of the 1048 bytes are written, and a longer name is cut.
        for (const char16_t cUnite : sConcatenePoint(m_sRequete, m_sNom).Left(nLongueurMax))
            clBuffer.EcritWord(cUnite);
        return {clBuffer.tabGetDonnees().begin(), clBuffer.tabGetDonnees().end()};
    }

private:
    CDocRequete* pclOuvre() const
    {
        return static_cast<CDocRequete*>(clGetTemplateRequete().OuvreParNomLogique(m_sRequete, true, true));
    }

    void MenuRequeteOuverte(docview::View& clVue, const CRequete& clRequete, gui::Point ptEcran,
                            gui::WindowHandle hArbre) const
    {
        // Held through the whole method, since the view is used again after the menu, during which
        // messages are handled.
        const docview::Application::DeletionGuard clGarde;
        gui::Menu clMenu = gui::loadMenu(CViewRequete::nGetIdMenuRequete(clRequete.eGetType())).items.at(0);
        docview::updateMenu(clMenu, clVue);
        // Result items have the description as default entry; parameters and their folder have the
        // parameters. A menu without that entry simply has no default.
        if (gui::Menu* pclDefaut = clMenu.find(m_eGenre == eGenreNoeud::Rubrique ? eCommandeRequete::Description
                                                                                 : eCommandeRequete::Parametres))
            pclDefaut->isDefault = true;

        if (const std::optional<int> nCommande = gui::trackPopupMenu(clMenu, ptEcran, hArbre))
        {
            // The command is sent to the application without naming a document, so the frame of
            // this query must come first, or another query could receive it.
            clVue.frame()->ActivateFrame();
            docview::Application::instance().sendCommand({*nCommande});
        }
    }

    void MenuRequeteFermee(gui::Point ptEcran, gui::WindowHandle hArbre) const
    {
        const std::optional<int> nCommande =
            gui::trackPopupMenu(gui::loadMenu(eMenuRequete::Divers).items.at(nPopupRequeteFermee), ptEcran, hArbre);
        // A menu closed without a choice gives no value, which equals neither command.
        if (nCommande == nCommandeOuvrir)
            pclOuvre();
        else if (nCommande == nCommandeCodeSQL && piGetServiceCode())
            piGetServiceCode()->ouvreCode(m_sRequete);
    }

    CTString m_sNom;
    CTString m_sRequete;
    eGenreNoeud m_eGenre;
    bool m_bIntegree;
};

}  // namespace

void CEditeurRequeteTreeView::RafraichitRequete(const CRequete& clRequete) const
{
    if (m_piControle)
        m_piControle->rafraichitElement(clRequete.GetNom());
}

void CEditeurRequeteTreeView::RemplitNoeud(TextView sRequete, HNoeudArbre hNoeud)
{
    if (!m_piControle)
        return;
    // The old children go first, so that filling a node again does not double them. If the query
    // or its analysis cannot be had, the node stays empty.
    m_piControle->supprimeEnfants(hNoeud);
    const TRef<CRequete> pclRequete = pclChargeRequete(&m_iProjet, sRequete, {}, {.bSansVerification = true});
    const TRef<IGlobalAnalyse> piAnalyse = pclRequete ? piGetAnalyseRequete(pclRequete) : nullptr;
    if (!piAnalyse)
        return;

    const auto hAjoute = [&](HNoeudArbre hParent, TextView sTexte, TextView sImage, eGenreNoeud eGenre)
    {
        // The text shown is also the name by which the node later finds its item, so it must not
        // be decorated.
        return m_piControle->ajouteNoeud(hParent, sTexte, sImage,
                                         std::make_unique<CTVElementRequete>(sTexte, *pclRequete, eGenre));
    };

    for (CRubAlias* pclRubrique : pclRequete->tabGetRubriquesResultat())
    {
        // An item whose type cannot be found still gets its node, with the icon of the default
        // type.
        const eQBTYPES eType = pclRubrique->bGetInfoType(piAnalyse, pclRequete).value_or(stInfoTypeRubrique{}).eType;
        hAjoute(hNoeud, pclRubrique->sGetNom(), IQBIcon::sGetImage(IQBIcon::eGetIcone(eType)), eGenreNoeud::Rubrique);
    }
    if (pclRequete->tabGetParametres().empty())
        return;
    const HNoeudArbre hDossier =
        hAjoute(hNoeud, sChargeChaine(eTexte::NoeudParametres), sImageParametre, eGenreNoeud::DossierParametres);
    for (const CParam* pclParametre : pclRequete->tabGetParametres())
        hAjoute(hDossier, pclParametre->sGetNom(), sImageParametre, eGenreNoeud::Parametre);
}

// Returns a command only when it is the host's, for the host to run. One of the module's own is
// sent from here, and the host gets nothing, as when the user gives up.
std::optional<int> CEditeurRequeteTreeView::nMenuElement(const gui::Menu& clMenuHote, gui::Point ptEcran,
                                                         gui::WindowHandle hArbre)
{
    // The host's own ways to create and to import an element: the module's entries stand for them.
    constexpr int tabDoublons[] = {33524, 34765};

    // Set before the update, and left set afterwards, so that both the state of the entries and
    // the command chosen concern this tree's project.
    g_piProjetCommandes = &m_iProjet;
    gui::Menu clMenu = gui::loadMenu(eMenuRequete::Divers).items.at(nPopupRequetes);
    docview::updateMenu(clMenu);
    // The host's entries are added after the module's, without their separators.
    for (const gui::Menu& clEntree : clMenuHote.items)
        if (!clEntree.isSeparator() &&
            std::count(std::begin(tabDoublons), std::end(tabDoublons), clEntree.command) == 0)
            clMenu.items.push_back(clEntree);

    const std::optional<int> nCommande = gui::trackPopupMenu(clMenu, ptEcran, hArbre);
    // A number present in both menus counts as the host's.
    if (!nCommande || clMenuHote.find(*nCommande))
        return nCommande;
    docview::Application::instance().sendCommand({*nCommande});
    return std::nullopt;
}

std::optional<int> CEditeurRequeteTreeView::nMenuArbre(const gui::Menu& clMenuHote, gui::Point ptEcran,
                                                       gui::WindowHandle hArbre)
{
    // The host's entries were updated before the tree's project became the one of its commands.
    g_piProjetCommandes = &m_iProjet;
    // The host's menu is constant, so the update is made on a copy. Unlike nMenuElement, the
    // choice is returned without being sent, whichever it is.
    gui::Menu clMenu = clMenuHote;
    docview::updateMenu(clMenu);
    return gui::trackPopupMenu(clMenu, ptEcran, hArbre);
}

IProjet* piGetProjetCommandes()
{
    // The recorded project is asked whether it is open, so it must still exist: LibereArbresProjet
    // has to forget it before it is destroyed.
    return g_piProjetCommandes && g_piProjetCommandes->estOuvert() ? g_piProjetCommandes : piGetProjetCourant();
}

// A second call for the same project gives the same tree. The caller does not own it.
CEditeurRequeteTreeView* pclCreeTreeView(IProjet* piProjet)
{
    if (!piProjet)
        return nullptr;
    for (const std::unique_ptr<CEditeurRequeteTreeView>& pclArbre : g_tabArbres)
        if (&pclArbre->iGetProjet() == piProjet)
            return pclArbre.get();
    return g_tabArbres.emplace_back(std::make_unique<CEditeurRequeteTreeView>(*piProjet)).get();
}

void LibereArbresProjet()
{
    g_tabArbres.clear();
    g_piProjetCommandes = nullptr;
}

void RafraichitArbreProjet(const CRequete& clRequete)
{
    // Projects are compared by address. A query without a project matches no tree, since a tree
    // always refers to one.
    const IProjet* piProjet = piGetProjetRequete(&clRequete);
    for (const std::unique_ptr<CEditeurRequeteTreeView>& pclArbre : g_tabArbres)
        if (&pclArbre->iGetProjet() == piProjet)
            pclArbre->RafraichitRequete(clRequete);
}
