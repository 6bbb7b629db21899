/*
 * Finds the graph of an analysis and shows it in a window where it can be zoomed, dragged and
 * copied. The analysis of the current project is drawn by the project, which delivers it through a
 * callback; for another, the first candidate file that decodes is used. CManipMetaFile holds the
 * graph and the zoom, and derives the scroll ranges and the painting from them. CTQGraphAnalyse
 * links the controls to it, and writes back the zoom really applied after its limits.
 */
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
    // An image of 900 in a window of 300 scrolls from 0 to 600, by pages of 300 and steps of 30.
    // One that fits has an empty range, and the step never falls below 1.
    return {0, std::max(nImage - nFenetre, 0), nFenetre, std::max(nImage / nPasParPage, 1)};
}

// Where a graph may have been left, the likeliest first.
std::vector<Text> tabCheminsGraphe(const IAnalyse& iAnalyse, const IProjet* piProjet, int nLangue)
{
    const bool bRapports = bEstProduitRapports();
    const Text sExtension = bRapports ? u".rp.svg" : u".svg";
    const Text sFichier = iAnalyse.sGetNom() + sExtension;

    std::vector<Text> tabChemins;
    // The folder of the analysis is tried first, but not in the reports product, which starts with
    // the project's.
    if (!bRapports)
        tabChemins.push_back(os::joinPath(iAnalyse.sGetRepertoire(), sFichier));
    if (piProjet)
        tabChemins.push_back(os::joinPath(piProjet->repertoire(), sFichier));
    if (piProjet && bRapports)
    {
        const Text sDossier = os::joinPath(piProjet->repertoire(), u"TQ.RP");
        // Language 0 has no file of its own; any other is tried before the file without a language
        // code.
        if (nLangue != 0)
            tabChemins.push_back(os::joinPath(sDossier, iAnalyse.sGetNom() + sCodeLangue(nLangue) + sExtension));
        tabChemins.push_back(os::joinPath(sDossier, sFichier));
    }
    // The bare name comes last, and is looked for in the current directory.
    tabChemins.push_back(sFichier);
    return tabChemins;
}

class CGrapheImage final : public IGrapheAnalyse
{
public:
    explicit CGrapheImage(gui::VectorPicture clImage) : m_clImage(std::move(clImage)) {}

    gui::Size taille() const override { return m_clImage.size(); }
    void dessine(gui::Painter& clPeintre) const override { clPeintre.drawPicture(gui::Rect::of(taille()), m_clImage); }
    // An image read from a file has nothing to say about what it leaves out, so DessineRemarque
    // paints nothing over it.
    Text remarque() const override { return {}; }

private:
    gui::VectorPicture m_clImage;
};

PGrapheAnalyse pclLitGraphe(const IAnalyse& iAnalyse, const IProjet* piProjet, int nLangue)
{
    for (const Text& sChemin : tabCheminsGraphe(iAnalyse, piProjet, nLangue))
    {
        Bytes tabFichier;
        // readFile answers with an error, so true means that the file could not be read.
        if (os::readFile(sChemin, tabFichier))
            continue;
        // A file that does not decode does not end the search: the next path is tried.
        if (std::optional<gui::VectorPicture> clImage = gui::VectorPicture::decode(std::move(tabFichier)))
            return pclGrapheImage(std::move(*clImage));
    }
    return nullptr;
}

bool bEstAnalyseDuProjet(const IAnalyse& iAnalyse, IProjet* piProjet)
{
    // The same path is not enough: the project must also have its analysis at hand. When this is
    // true piProjet is not null, and the callers count on that.
    return piProjet && piProjet->cheminAnalyse() == iAnalyse.sGetChemin() && piProjet->analyse();
}

}  // namespace

PGrapheAnalyse pclGrapheImage(gui::VectorPicture clImage)
{
    return std::make_shared<CGrapheImage>(std::move(clImage));
}

gui::VectorPicture clImageDuGraphe(const IGrapheAnalyse& iGraphe)
{
    // Recorded at the graph's own size: the zoom and the scrolling of a window play no part.
    return gui::VectorPicture::record(iGraphe.taille(), [&](gui::Painter& clPeintre) { iGraphe.dessine(clPeintre); });
}

void DessineRemarque(gui::Painter& clPeintre, const gui::Rect& rFenetre, const IGrapheAnalyse& iGraphe)
{
    const Text sRemarque = iGraphe.remarque();
    if (sRemarque.empty())
        return;
    constexpr int nMarge = 4;
    const gui::Font clPolice{.pixelSize = 11};
    const gui::Rect rTexte = rFenetre.inflated(-nMarge, -nMarge);
    // Measured first because the band is as high as the wrapped text. In a window 200 wide the
    // text wraps at 192; if it is 30 high, the band is 200 by 38.
    const gui::Size clTexte = gui::measureWrappedText(clPolice, sRemarque, rTexte.width());
    const gui::Rect rFond = gui::Rect::at(rFenetre.topLeft(), {rFenetre.width(), clTexte.height + 2 * nMarge});
    // Not quite opaque, so the graph still shows faintly under the remark.
    clPeintre.fillRect(rFond, gui::white.withAlpha(220));
    clPeintre.drawText(rTexte, sRemarque, clPolice, gui::systemColor(gui::SystemColor::GreyText),
                       {gui::Align::Start, gui::Align::Start, gui::Overflow::Wrap});
}

void CManipMetaFile::SetGraphe(PGrapheAnalyse pclGraphe)
{
    m_pclGraphe = std::move(pclGraphe);
    // The window has not changed size but the picture has, so the scroll ranges are worked out
    // again by hand.
    onResize(clientSize());
    invalidate();
}

void CManipMetaFile::SetZoom(int nZoom)
{
    const gui::Point ptMilieu = clientRect().center();
    // The point of the zoomed picture under the middle of the window. It is taken before m_nZoom
    // changes, because ptGetOrigine depends on the zoom.
    const gui::Point ptFixe = ptMilieu - ptGetOrigine();
    const int nAncien = std::exchange(m_nZoom, std::clamp(nZoom, nZoomMin, nZoomMax));
    // The ranges come first, so that the new position is set against the new size.
    onResize(clientSize());
    // With a window 400 wide scrolled to 100 at zoom 100, the fixed point is 300. At zoom 200 it
    // lies at 600, and the position becomes 600 - 200 = 400.
    setScrollPosition(gui::Point{gui::mulDiv(ptFixe.x, m_nZoom, nAncien), gui::mulDiv(ptFixe.y, m_nZoom, nAncien)} -
                      ptMilieu);
    invalidate();
}

int CManipMetaFile::nGetZoomAjuste() const
{
    // A window of 800 by 600 and a picture of 1600 by 900 give 50 and 66, hence 50. The floor of 1
    // avoids a division by zero when there is no graph. The result may be under nZoomMin, which
    // SetZoom corrects.
    return std::min({100, clientSize().width * 100 / std::max(clGetTaille().width, 1),
                     clientSize().height * 100 / std::max(clGetTaille().height, 1)});
}

gui::Size CManipMetaFile::GetTailleZoom() const
{
    return {gui::mulDiv(clGetTaille().width, m_nZoom, 100), gui::mulDiv(clGetTaille().height, m_nZoom, 100)};
}

void CManipMetaFile::CopiePressePapiers() const
{
    if (m_pclGraphe)
        CopieMetafileVersPressePapiers(clImageDuGraphe(*m_pclGraphe), clGetTaille());
}

gui::Point CManipMetaFile::ptGetOrigine() const
{
    const gui::Size clImage = GetTailleZoom();
    // On an axis where the picture is larger than the window, the first term is 0 and only the
    // scrolling counts. A picture 300 wide in a window of 400 starts at 100.
    return gui::Point{std::max(clientSize().width - clImage.width, 0),
                      std::max(clientSize().height - clImage.height, 0)} -
           scrollPosition();
}

void CManipMetaFile::onPaint(gui::Painter& clPeintre, const gui::Rect& rSale)
{
    clPeintre.fillRect(rSale, gui::white);
    if (!m_pclGraphe)
        return;
    {
        // The clipping, the shift and the scale end with this block, so the remark below is drawn
        // in window coordinates and at its own size.
        const gui::Painter::Saved clEtat(clPeintre);
        clPeintre.clipTo(rSale);
        // Shifted before being scaled, since the origin is already in window pixels.
        clPeintre.translate(ptGetOrigine());
        clPeintre.scale(m_nZoom / 100.0);
        m_pclGraphe->dessine(clPeintre);
    }
    DessineRemarque(clPeintre, clientRect(), *m_pclGraphe);
}

void CManipMetaFile::onResize(gui::Size clTaille)
{
    setScrollRange(gui::Orientation::Horizontal, stPlage(GetTailleZoom().width, clTaille.width));
    setScrollRange(gui::Orientation::Vertical, stPlage(GetTailleZoom().height, clTaille.height));
}

void CManipMetaFile::onMouseDown(const gui::MouseEvent& stSouris)
{
    // Pressed at 50 with the scrolling at 100, the mouse holds point 150. Moved to 30, it sets the
    // position to 150 - 30 = 120, and the point stays under it.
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
    // One notch is worth 10: from 100 it asks for 110. The zoom is asked for and not set here, so
    // that the owner can update its field too.
    if (stMolette.modifiers.control && m_OnZoomDemande)
        m_OnZoomDemande(m_nZoom + gui::mulDiv(stMolette.delta, nPasZoom, gui::wheelNotch));
    // Without Control the event is not taken.
    return stMolette.modifiers.control;
}

CTQGraphAnalyse::CTQGraphAnalyse(PGrapheAnalyse pclGraphe, const IAnalyse& iAnalyse, gui::WindowHandle hParent)
    : CTQDialogPilot(u"TQGraphAnalyse", hParent), m_clGraphe(std::move(pclGraphe)), m_iAnalyse(iAnalyse)
{
    m_clGraphe.m_OnZoomDemande = [this](int nZoom)
    {
        // The wheel reaches the graph's window directly, and ChangeZoom writes a field of this
        // one: its context is made current for that time, then the former one is put back.
        const HContexteElement hPrecedent = ReactiveContexte();
        ChangeZoom(nZoom);
        RestaureContexte(hPrecedent);
    };
    Associe(u"OnChangeZoom", [this] { ChangeZoom(os::leadingInteger(pszLitChampTexte(sChampZoom))); });
    // While the user types, only a whole value counts.
    Associe(u"OnChoixZoom",
            [this]
            {
                // Typing 1, 15 then 150 changes nothing until the % comes. SetZoom is called
                // directly, because ChangeZoom would rewrite the field under the user's hands.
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
    // The project's analysis is named simply. Another one is shown with its full path, or its file
    // name alone in the reports product.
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
    // Read back from the graph, since SetZoom limits the value: 900 is shown as 500 %.
    EcritChampTexte(sChampZoom, os::format(u"%d %%", m_clGraphe.nGetZoom()));
}

void ChercheGraphe(const IAnalyse& iAnalyse, int nLangue, std::vector<Text> tabVoisinage,
                   std::function<void(PGrapheAnalyse)> pret)
{
    // The project draws its own analysis as it is now, which no file can better.
    IProjet* piProjet = piGetProjetCourant();
    if (bEstAnalyseDuProjet(iAnalyse, piProjet))
        return piProjet->demandeGrapheAnalyse(std::move(tabVoisinage), std::move(pret));
    // Here pret runs before this function returns, with null when no file serves, so the caller
    // must be ready for it when it calls.
    pret(pclLitGraphe(iAnalyse, piProjet, nLangue));
}

bool bGrapheDisponible(const IAnalyse& iAnalyse, int nLangue)
{
    IProjet* piProjet = piGetProjetCourant();
    if (bEstAnalyseDuProjet(iAnalyse, piProjet))
        return true;
    // The files are only looked for, not decoded, so bVisualiseGraphe may still answer false after
    // a true here.
    return std::ranges::any_of(tabCheminsGraphe(iAnalyse, piProjet, nLangue),
                               [](const Text& sChemin) { return os::isFile(sChemin); });
}

bool bVisualiseGraphe(const IAnalyse& iAnalyse, gui::WindowHandle hParent, int nLangue, std::vector<Text> tabVoisinage)
{
    IProjet* piProjet = piGetProjetCourant();
    if (!bEstAnalyseDuProjet(iAnalyse, piProjet))
    {
        PGrapheAnalyse pclGraphe = pclLitGraphe(iAnalyse, piProjet, nLangue);
        if (!pclGraphe)
            return false;
        CTQGraphAnalyse(std::move(pclGraphe), iAnalyse, hParent).nOuvre();
        return true;
    }

    // Opened without a graph, it stays white until SetGraphe is called.
    CTQGraphAnalyse clFenetre(nullptr, iAnalyse, hParent);
    // The window may be gone when the graph comes.
    const auto pclOuverte = std::make_shared<bool>(true);
    // The callback refers to a local window, so it first checks the weak pointer. pclOuverte is
    // declared after clFenetre and so destroyed before it: the pointer has expired by the time the
    // window goes.
    piProjet->demandeGrapheAnalyse(std::move(tabVoisinage),
                                   [&clFenetre, wOuverte = std::weak_ptr(pclOuverte)](PGrapheAnalyse pclGraphe)
                                   {
                                       if (!wOuverte.expired())
                                           clFenetre.clGetGraphe().SetGraphe(std::move(pclGraphe));
                                   });
    clFenetre.nOuvre();
    return true;
}
