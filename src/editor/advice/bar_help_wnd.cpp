/*
 * Draws the advice strip at the right edge of a view and turns mouse actions into calls on the
 * manager. Arrange fetches the groups and slides the strip; Place sets its final position.
 * Hovering goes through Survole, which waits before MontreBulle shows a tooltip and tells the
 * controller, and which also ends the previous hover. Clicking acts on a single item or opens the
 * list, which a timer watches until the mouse has left both. While the strip is in hand the
 * manager skips its passes, and Relache lets go.
 */
#include "editor/advice/bar_help_wnd.h"

#include "canvas/plan.h"
#include "commandes/contexte.h"
#include "commandes/editeur.h"
#include "editor/advice/bar_help_factory.h"
#include "lib/dessin.h"
#include "lib/ressources.h"
#include "platform/docview/application.h"
#include "platform/docview/frame.h"
#include "platform/gui/menu.h"

namespace
{

constexpr int nLARGEUR = 38;
constexpr int nHAUTEUR_CELLULE = 30;
// Cells are 30 high but follow each other every 26, so neighbours overlap by 4. The margin of 12
// takes in the end of the last cell and the handle: three cells end at 82 in a strip of 90.
constexpr int nPAS_CELLULES = 26;
constexpr int nMARGES_HAUTEUR = 12;
constexpr int nCOTE_IMAGE = 22;
constexpr double dARRONDI = 4;

constexpr int nETAPES_GLISSEMENT = 5;
constexpr gui::Milliseconds DUREE_ETAPE{50};
constexpr gui::Milliseconds DELAI_SURVOL{200};

constexpr int nMENU_DIVERS = 104;
constexpr int nINTERDIRE_GROUPE = eCommandeContexte::MasquerCategorieConseils;
constexpr int nINTERDIRE_TYPE = eCommandeContexte::MasquerTypeConseils;

gui::Rect rcCellule(int nCellule)
{
    return gui::Rect::at({0, nCellule * nPAS_CELLULES}, {nLARGEUR, nHAUTEUR_CELLULE});
}

gui::Color crComplementaire(gui::Color crCouleur)
{
    stTSL stCouleur = stRGBVersTSL(crCouleur);
    // Moves the hue by 128 and keeps it within a byte: 50 gives 178, while 200 gives 328, then 73.
    // The fixed luminosity makes the accent independent of how light or dark the base is.
    const int nTeinte = stCouleur.nTeinte + 128;
    stCouleur.nTeinte = static_cast<std::uint8_t>(nTeinte > 255 ? nTeinte - 255 : nTeinte);
    stCouleur.nLuminosite = 200;
    return crTSLVersRGB(stCouleur);
}

}  // namespace

stPaletteConseils::stPaletteConseils(gui::Color crCouleur)
    : crBase(crCouleur), crOmbre(crModifieLuminosite(crCouleur, -0.2)),
      crOmbreProfonde(crModifieLuminosite(crCouleur, -0.3)), crAccent(crComplementaire(crCouleur))
{
}

CBarHelpWnd::CBarHelpWnd(CBarHelpManager& clManager, docview::Frame& clCadre, eFamilleAide eFamille)
    : m_clManager(clManager), m_clCadre(clCadre), m_eFamille(eFamille)
{
    create(clCadre.window()->handle(), gui::WindowKind::Child);
    setCursor(gui::Cursor::Hand);
    // The window has to exist before Arrange places it. From here on the manager holds a pointer
    // that the destructor must take back.
    m_clManager.AttacheFenetre(*this);
    Arrange();
}

CBarHelpWnd::~CBarHelpWnd()
{
    // Comes first, so that a hover still open is ended through the manager. Without the detachment
    // below, the manager would later arrange a destroyed strip.
    Relache();
    m_clManager.DetacheFenetre(*this);
}

stPaletteConseils CBarHelpWnd::stGetPalette() const
{
    const IBarHelpCtrl* piCtrl = m_clManager.piGetCtrl(m_eFamille);
    return stPaletteConseils(piCtrl ? piCtrl->crGetCouleur() : gui::systemColor(gui::SystemColor::Selection));
}

bool CBarHelpWnd::bEstEnBas() const
{
    return m_clManager.clGetFabrique().stGetReglages().bEnBas;
}

// Without a group, just beyond the edge of the view.
gui::Rect CBarHelpWnd::rcGetPlace() const
{
    const gui::Size stVue = m_clCadre.window()->clientSize();
    // Three groups give 12 + 3 * 26 = 90. No group counts as one, so the strip keeps the height of
    // a cell while it slides out sideways.
    const int nHauteur = nMARGES_HAUTEUR + nPAS_CELLULES * std::max(static_cast<int>(m_tabGroupes.size()), 1);
    const int nGauche = stVue.width - (m_tabGroupes.empty() ? 0 : nLARGEUR);
    return gui::Rect::at({nGauche, bEstEnBas() ? stVue.height - nHauteur : 0}, {nLARGEUR, nHauteur});
}

// A diagram under the badge can be scrolled out from under it.
void CBarHelpWnd::Place()
{
    // This is also the last step of a slide, which is why hiding waits until here: an emptied
    // strip stays visible while it moves out.
    m_clGlissement.stop();
    setGeometry(rcGetPlace());
    if (m_tabGroupes.empty())
        hide();
    if (auto* pclPlan = dynamic_cast<clGPlan*>(&m_clCadre.view()))
        pclPlan->SetReserveDroite(m_tabGroupes.empty() ? 0 : nLARGEUR);
}

void CBarHelpWnd::Arrange()
{
    std::vector<CHelpGroupe> tabGroupes = m_clManager.tabGetGroupes(m_eFamille);
    const bool bChangeDeTaille = tabGroupes.size() != m_tabGroupes.size();
    // Hover and list refer to the old groups: cell 4 of five would run past the end of two. They
    // are let go before the groups are replaced.
    if (bEstEnMain())
        Relache();
    m_tabGroupes = std::move(tabGroupes);
    invalidate();

    if (bChangeDeTaille)
    {
        show();
        raise();
        m_nEtapesRestantes = nETAPES_GLISSEMENT;
        m_clGlissement.start(DUREE_ETAPE, [this] { Glisse(); });
    }
    else if (!m_clGlissement.isRunning())
    {
        Place();
    }
}

void CBarHelpWnd::Glisse()
{
    if (m_nEtapesRestantes == 1)
        return Place();

    const gui::Rect rcDe = geometry();
    const gui::Rect rcVers = rcGetPlace();
    // Each step covers its share of what is left: from 800 to 762 the left edge goes to 793, 786,
    // 778 and 770, and Place does the rest. The target is computed anew each time, so a view
    // resized meanwhile is followed. Place takes over at 1, so the division never meets 0.
    const auto nApproche = [this](int nDe, int nVers) { return nDe + (nVers - nDe) / m_nEtapesRestantes; };
    setGeometry({nApproche(rcDe.left, rcVers.left), nApproche(rcDe.top, rcVers.top),
                 nApproche(rcDe.right, rcVers.right), nApproche(rcDe.bottom, rcVers.bottom)});
    --m_nEtapesRestantes;
}

void CBarHelpWnd::onPaint(gui::Painter& clPeintre, const gui::Rect&)
{
    const stPaletteConseils stPalette = stGetPalette();
    const gui::Color crFond = gui::systemColor(gui::SystemColor::Base);
    clPeintre.fillRect(clientRect(), crFond);
    RemplitDegrade(clPeintre, clientRect(), stPalette.crBase.withAlpha(20), stPalette.crBase.withAlpha(70), true);
    clPeintre.drawRect(clientRect(), {stPalette.crOmbre});
    for (int i = 0; i < std::ssize(m_tabGroupes); ++i)
        DessineCellule(clPeintre, i);

    constexpr gui::Size stPoignee{9, 2};
    clPeintre.fillRect(gui::Rect::at({(nLARGEUR - stPoignee.width) / 2, clientSize().height - 5}, stPoignee),
                       stPalette.crOmbreProfonde);
}

// The number of its items, an arrow towards its list, and the picture of its kind.
void CBarHelpWnd::DessineCellule(gui::Painter& clPeintre, int nCellule) const
{
    const stPaletteConseils stPalette = stGetPalette();
    const CHelpGroupe& clGroupe = m_tabGroupes[nCellule];
    const gui::Painter::Saved clEtat(clPeintre);
    clPeintre.translate(rcCellule(nCellule).topLeft());

    if (nCellule == m_nCelluleSurvolee)
        clPeintre.drawRoundedRect({1, 2, nLARGEUR - 1, nHAUTEUR_CELLULE - 1}, dARRONDI, {stPalette.crAccent},
                                  stPalette.crAccent.withAlpha(70));
    clPeintre.drawText({1, 4, 13, 15}, os::toText(std::ssize(clGroupe.tabItems) % 100), {.pixelSize = 9, .bold = true},
                       gui::systemColor(gui::SystemColor::Text), {.horizontal = gui::Align::Center});
    constexpr gui::Point tabFleche[] = {{9, 17}, {9, 25}, {4, 21}};
    clPeintre.drawPolygon(tabFleche, gui::noPen, stPalette.crBase);
    clPeintre.drawPicture(gui::Rect::at({12, 4}, {nCOTE_IMAGE, nCOTE_IMAGE}), clGroupe.stGenre.sImage);
    // Under each cell, so that the groups stand apart.
    clPeintre.fillRect(gui::Rect::at({8, 28}, {nCOTE_IMAGE, 1}), stPalette.crBase);
}

int CBarHelpWnd::nGetCellule(gui::Point ptPosition) const
{
    if (!clientRect().contains(ptPosition))
        return -1;
    // With three groups, y = 85 gives 3 and is held to 2: the bottom margin belongs to the last
    // cell. With no group the result is -1, the same as outside.
    return std::min(ptPosition.y / nPAS_CELLULES, static_cast<int>(m_tabGroupes.size()) - 1);
}

void CBarHelpWnd::onMouseMove(const gui::MouseEvent& stSouris)
{
    SetCelluleSurvolee(nGetCellule(stSouris.position));
}

void CBarHelpWnd::onMouseLeave()
{
    SetCelluleSurvolee(-1);
}

// A group of one stands for its advice.
void CBarHelpWnd::SetCelluleSurvolee(int nCellule)
{
    // Moves within one cell stop here; otherwise each would restart the tooltip's delay.
    if (std::exchange(m_nCelluleSurvolee, nCellule) == nCellule)
        return;
    invalidate();
    Survole(nullptr, {});
    if (nCellule < 0)
        return;

    const CHelpGroupe& clGroupe = m_tabGroupes[nCellule];
    const gui::Point ptBulle = toScreen({0, rcCellule(nCellule).center().y});
    if (m_clListe.isVisible())
        m_clListe.Ouvre(clGroupe, rcCellule(nCellule));
    else if (clGroupe.tabItems.size() == 1)
        Survole(&clGroupe.tabItems.front(), ptBulle);
    else
        gui::showTooltip(ptBulle, os::format(u"<b>%s</b>", gui::escapeMarkup(sChargeChaine(clGroupe.stGenre.eTitre))),
                         handle());
}

void CBarHelpWnd::Survole(const CHelpItem* pclItem, gui::Point ptBulle)
{
    m_clAttenteSurvol.stop();
    gui::hideTooltip();
    // Emptying the field keeps a hover from being ended twice. It only ever holds advice of this
    // strip's own family, hence the lookup by m_eFamille.
    const std::optional<CHelpItem> clPrecedent = std::exchange(m_clItemSignale, std::nullopt);
    if (IBarHelpCtrl* piCtrl = clPrecedent ? m_clManager.piGetCtrl(m_eFamille) : nullptr)
        piCtrl->FinSurvol(clPrecedent->stAide);
    // The item is copied into the timer's function, as the groups may be replaced before the delay
    // ends.
    if (pclItem)
        m_clAttenteSurvol.startOnce(DELAI_SURVOL, [this, clItem = *pclItem, ptBulle] { MontreBulle(clItem, ptBulle); });
}

void CBarHelpWnd::MontreBulle(const CHelpItem& clItem, gui::Point ptBulle)
{
    // Advice from another family gets its tooltip, but no controller is told of the hover.
    if (IBarHelpCtrl* piCtrl = clItem.eFamille == m_eFamille ? m_clManager.piGetCtrl(m_eFamille) : nullptr)
    {
        m_clItemSignale = clItem;
        piCtrl->DebutSurvol(clItem.stAide);
    }
    const auto [sTexte, sDetail] = m_clManager.stGetTextes(clItem);
    const Text sEntete = sDetail.empty() ? Text() : os::format(u"<b>%s</b><hr>", gui::escapeMarkup(sDetail));
    gui::showTooltip(ptBulle, sEntete + gui::escapeMarkup(sTexte), handle());
}

// The list goes once the mouse is neither on it nor on the strip.
void CBarHelpWnd::SurveilleListe()
{
    // Polled every 200 ms, because the mouse leaves the strip to reach the list, so leaving the
    // strip cannot by itself close it.
    if (m_nCelluleSurvolee < 0 && !m_clListe.bEstSurvolee() && !m_bMenuOuvert)
        Relache();
}

void CBarHelpWnd::Relache()
{
    if (m_nCelluleSurvolee >= 0 || m_clListe.isVisible())
        Survole(nullptr, {});
    m_nCelluleSurvolee = -1;
    m_clSurveillanceListe.stop();
    m_clListe.Ferme();
    invalidate();
}

void CBarHelpWnd::onMouseUp(const gui::MouseEvent& stSouris)
{
    const int nCellule = nGetCellule(stSouris.position);
    if (nCellule < 0 || stSouris.button != gui::MouseButton::Left)
        return;
    const CHelpGroupe& clGroupe = m_tabGroupes[nCellule];
    // The strip may be destroyed by this call, so nothing follows it. Active takes its own copy of
    // the item, which outlives a replacement of the groups.
    if (clGroupe.tabItems.size() == 1)
        return Active(clGroupe.tabItems.front());
    gui::hideTooltip();
    m_clListe.Ouvre(clGroupe, rcCellule(nCellule));
    m_clSurveillanceListe.start(DELAI_SURVOL, [this] { SurveilleListe(); });
}

void CBarHelpWnd::Active(CHelpItem clItem)
{
    // Ends the strip's hover before the manager asks its question, which opens and closes a hover
    // of its own.
    Relache();
    m_clManager.Active(std::move(clItem), *this);
}

void CBarHelpWnd::onContextMenu(gui::Point ptPosition)
{
    if (const int nCellule = nGetCellule(ptPosition); nCellule >= 0)
        OuvreMenu(m_tabGroupes[nCellule].tabItems.front(), m_tabGroupes[nCellule].tabItems.size() > 1,
                  toScreen(ptPosition));
}

void CBarHelpWnd::OuvreMenu(CHelpItem clItem, bool bPourLeGroupe, gui::Point ptEcran)
{
    gui::Menu clMenu = *gui::loadMenu(nMENU_DIVERS).findSubMenu(u"NUX Groupe");
    // Done before the removal below, which may take this entry away. Advice whose text number is
    // zero cannot be forbidden by type: CBarHelpInterdit ignores it.
    clMenu.find(nINTERDIRE_TYPE)->enabled = clItem.stAide.eAide != IdTexte{};
    clMenu.remove(bPourLeGroupe ? nINTERDIRE_TYPE : nINTERDIRE_GROUPE);

    const docview::Application::DeletionGuard clGarde;
    Survole(nullptr, {});
    // Keeps the strip in hand while the menu is up, so passes are skipped and SurveilleListe
    // leaves the list open.
    m_bMenuOuvert = true;
    const std::optional<int> nChoix = gui::trackPopupMenu(clMenu, ptEcran, handle());
    m_bMenuOuvert = false;
    Relache();

    // A menu closed without a choice gives no value, which matches none of these tests.
    if (nChoix == nINTERDIRE_GROUPE)
        m_clManager.InterditGroupe(clItem);
    else if (nChoix == nINTERDIRE_TYPE)
        m_clManager.InterditType(clItem);
    else if (nChoix == eCommandeEditeur::ConfigurerConseils)
        docview::Application::instance().runCommand(*nChoix);
}
