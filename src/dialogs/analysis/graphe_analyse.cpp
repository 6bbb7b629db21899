#include "dialogs/analysis/graphe_analyse.h"

#include "contract/analyse.h"
#include "contract/projet/projet.h"
#include "lib/dessin.h"
#include "lib/hote.h"
#include "lib/langues.h"
#include "platform/os/file.h"
#include "platform/os/path.h"

namespace
{

constexpr TextView sChampZoom = u"CBX_ZOOM";
constexpr int nPasParPage = 30;

gui::ScrollRange stPlage(int nImage, int nFenetre)
{
    return {0, std::max(nImage - nFenetre, 0), nFenetre, std::max(nImage / nPasParPage, 1)};
}

// Where a graph may have been left, the likeliest first.
std::vector<Text> tabCheminsGraphe(const IAnalyse& iAnalyse, const IProjet* piProjet, int nLangue)
{
    const bool bRapports = bEstProduitRapports();
    const Text sExtension = bRapports ? u".rp.svg" : u".svg";
    const Text sFichier = iAnalyse.sGetNom() + sExtension;

    std::vector<Text> tabChemins;
    if (!bRapports)
        tabChemins.push_back(os::joinPath(iAnalyse.sGetRepertoire(), sFichier));
    if (piProjet)
        tabChemins.push_back(os::joinPath(piProjet->repertoire(), sFichier));
    if (piProjet && bRapports)
    {
        const Text sDossier = os::joinPath(piProjet->repertoire(), u"TQ.RP");
        if (nLangue != 0)
            tabChemins.push_back(os::joinPath(sDossier, iAnalyse.sGetNom() + sCodeLangue(nLangue) + sExtension));
        tabChemins.push_back(os::joinPath(sDossier, sFichier));
    }
    tabChemins.push_back(sFichier);
    return tabChemins;
}

}  // namespace

void CManipMetaFile::SetZoom(int nZoom)
{
    const gui::Point ptMilieu = clientRect().center();
    const gui::Point ptFixe = ptMilieu - ptGetOrigine();
    const int nAncien = std::exchange(m_nZoom, std::clamp(nZoom, nZoomMin, nZoomMax));
    onResize(clientSize());
    setScrollPosition(gui::Point{gui::mulDiv(ptFixe.x, m_nZoom, nAncien), gui::mulDiv(ptFixe.y, m_nZoom, nAncien)} -
                      ptMilieu);
    invalidate();
}

int CManipMetaFile::nGetZoomAjuste() const
{
    return std::min({100, clientSize().width * 100 / std::max(m_clImage.size().width, 1),
                     clientSize().height * 100 / std::max(m_clImage.size().height, 1)});
}

gui::Size CManipMetaFile::GetTailleZoom() const
{
    return {gui::mulDiv(m_clImage.size().width, m_nZoom, 100), gui::mulDiv(m_clImage.size().height, m_nZoom, 100)};
}

void CManipMetaFile::CopiePressePapiers() const
{
    CopieMetafileVersPressePapiers(m_clImage, m_clImage.size());
}

gui::Point CManipMetaFile::ptGetOrigine() const
{
    const gui::Size clImage = GetTailleZoom();
    return gui::Point{std::max(clientSize().width - clImage.width, 0),
                      std::max(clientSize().height - clImage.height, 0)} -
           scrollPosition();
}

void CManipMetaFile::onPaint(gui::Painter& clPeintre, const gui::Rect& rSale)
{
    clPeintre.fillRect(rSale, gui::white);
    clPeintre.drawPicture(gui::Rect::at(ptGetOrigine(), GetTailleZoom()), m_clImage);
}

void CManipMetaFile::onResize(gui::Size clTaille)
{
    setScrollRange(gui::Orientation::Horizontal, stPlage(GetTailleZoom().width, clTaille.width));
    setScrollRange(gui::Orientation::Vertical, stPlage(GetTailleZoom().height, clTaille.height));
}

void CManipMetaFile::onMouseDown(const gui::MouseEvent& stSouris)
{
    m_ptSaisi = stSouris.position + scrollPosition();
    setCursor(gui::Cursor::ClosedHand);
}

void CManipMetaFile::onMouseMove(const gui::MouseEvent& stSouris)
{
    if (m_ptSaisi)
        setScrollPosition(*m_ptSaisi - stSouris.position);
}

void CManipMetaFile::onMouseUp(const gui::MouseEvent& /*stSouris*/)
{
    m_ptSaisi.reset();
    setCursor(gui::Cursor::OpenHand);
}

bool CManipMetaFile::onWheel(const gui::WheelEvent& stMolette)
{
    constexpr int nPasZoom = 10;
    if (stMolette.modifiers.control && m_OnZoomDemande)
        m_OnZoomDemande(m_nZoom + gui::mulDiv(stMolette.delta, nPasZoom, gui::wheelNotch));
    return stMolette.modifiers.control;
}

CTQGraphAnalyse::CTQGraphAnalyse(gui::VectorPicture clGraphe, const IAnalyse& iAnalyse, gui::WindowHandle hParent)
    : CTQDialogPilot(u"TQGraphAnalyse", hParent), m_clGraphe(std::move(clGraphe)), m_iAnalyse(iAnalyse)
{
    m_clGraphe.m_OnZoomDemande = [this](int nZoom)
    {
        const HContexteElement hPrecedent = ReactiveContexte();
        ChangeZoom(nZoom);
        RestaureContexte(hPrecedent);
    };
    Associe(u"OnChangeZoom", [this] { ChangeZoom(os::leadingInteger(pszLitChampTexte(sChampZoom))); });
    // While the user types, only a whole value counts.
    Associe(u"OnChoixZoom",
            [this]
            {
                if (const CTString sZoom = pszLitChampTexte(sChampZoom); sZoom.ends_with(u'%'))
                    m_clGraphe.SetZoom(os::leadingInteger(sZoom));
            });
    Associe(u"OnAjuste", [this] { ChangeZoom(m_clGraphe.nGetZoomAjuste()); });
    Associe(u"OnCopy", [this] { m_clGraphe.CopiePressePapiers(); });
}

void CTQGraphAnalyse::vInit()
{
    m_clGraphe.create(hGetHWndFenetre(u"LIB_ZONECLIENTE"), gui::WindowKind::Filling);
    m_clGraphe.setCursor(gui::Cursor::OpenHand);
    m_clGraphe.show();

    IProjet* piProjet = piGetProjetCourant();
    const bool bDuProjet = piProjet && piProjet->cheminAnalyse() == m_iAnalyse.sGetChemin();
    const Text sAnalyse = bDuProjet               ? m_iAnalyse.sGetNom()
                          : bEstProduitRapports() ? m_iAnalyse.sGetNomFichier()
                                                  : m_iAnalyse.sGetChemin();
    EcritChampTexte(u"SAI_ANALYSE", sAnalyse);
    EcritChampTexte(sChampZoom, os::format(u"%d %%", m_clGraphe.nGetZoom()));
    CTQDialogPilot::vInit();
}

void CTQGraphAnalyse::ChangeZoom(int nZoom)
{
    m_clGraphe.SetZoom(nZoom);
    EcritChampTexte(sChampZoom, os::format(u"%d %%", m_clGraphe.nGetZoom()));
}

std::optional<gui::VectorPicture> clChercheGraphe(const IAnalyse& iAnalyse, int nLangue)
{
    // The project draws its own analysis as it is now, which no file can better.
    IProjet* piProjet = piGetProjetCourant();
    if (piProjet && piProjet->cheminAnalyse() == iAnalyse.sGetChemin())
        if (std::optional<gui::VectorPicture> clGraphe = gui::VectorPicture::decode(piProjet->grapheAnalyse()))
            return clGraphe;

    for (const Text& sChemin : tabCheminsGraphe(iAnalyse, piProjet, nLangue))
    {
        Bytes tabFichier;
        if (os::readFile(sChemin, tabFichier))
            continue;
        if (std::optional<gui::VectorPicture> clGraphe = gui::VectorPicture::decode(std::move(tabFichier)))
            return clGraphe;
    }
    return std::nullopt;
}

bool bGrapheDisponible(const IAnalyse& iAnalyse, int nLangue)
{
    IProjet* piProjet = piGetProjetCourant();
    if (piProjet && piProjet->cheminAnalyse() == iAnalyse.sGetChemin() && piProjet->analyse())
        return true;
    return std::ranges::any_of(tabCheminsGraphe(iAnalyse, piProjet, nLangue),
                               [](const Text& sChemin) { return os::isFile(sChemin); });
}

bool bVisualiseGraphe(const IAnalyse& iAnalyse, gui::WindowHandle hParent, int nLangue)
{
    std::optional<gui::VectorPicture> clGraphe = clChercheGraphe(iAnalyse, nLangue);
    if (clGraphe)
        CTQGraphAnalyse(std::move(*clGraphe), iAnalyse, hParent).nOuvre();
    return clGraphe.has_value();
}
