/*
 * Supplies the navigator with titles, sizes, drawings and exports for two kinds of graph: a
 * finished picture and the live diagram of a view. The base class builds activation, copying and
 * saving on the virtual methods of the two. For a live diagram, image coordinates are the view's
 * absolute ones shifted by the top left corner of clGetGlobalRect, and the methods that draw,
 * measure the visible part or scroll must apply the same shift.
 */
#include "editor/navigator/source_nav.h"

#include "canvas/plan.h"
#include "dialogs/analysis/graphe_analyse.h"
#include "lib/dessin.h"
#include "lib/messages.h"
#include "platform/docview/application.h"
#include "platform/docview/document.h"
#include "platform/docview/frame.h"
#include "platform/gui/file_chooser.h"
#include "platform/os/file.h"
#include "textes/navigateur.h"

bool CSourceNav::bEstActive() const
{
    // A mere picture has no view, so it is not active even when no view is.
    return pclGetVue() && pclGetVue() == docview::Application::instance().activeView();
}

void CSourceNav::Active() const
{
    if (pclGetVue() && !bEstActive())
        pclGetVue()->frame()->ActivateFrame();
}

void CSourceNav::CopieImage() const
{
    const gui::VectorPicture clImage = clGetImage();
    CopieMetafileVersPressePapiers(clImage, clImage.size());
}

void CSourceNav::EnregistreImage() const
{
    // Taken first: the view may close while the user chooses.
    const gui::VectorPicture clImage = clGetImage();
    const std::optional<Text> sChemin = gui::chooseFile({.purpose = gui::FileRequest::Purpose::Save,
                                                         .filter = sChargeChaine(eTexte::FiltreImageVectorielle),
                                                         .initialPath = sGetNomFichier() + u".svg",
                                                         .defaultExtension = u"svg"});
    // Nothing is written when the user cancels; a message appears only when writing fails.
    if (sChemin && os::writeFile(*sChemin, clImage.toSvg()))
        MessageBoxRes(eTexte::ImageNonEnregistree, *sChemin);
}

CTString CSourceNavEMF::CalculeTitre() const
{
    return clFormateMessageRes(eTexte::GrapheDerniereGeneration, m_sNom);
}

gui::VectorPicture CSourceNavEMF::clGetImage() const
{
    return clImageDuGraphe(*m_pclGraphe);
}

const IGrapheAnalyse* CSourceNavEMF::pclGetGrapheIncomplet() const
{
    // The remark tells whether something was left out. The pointer stays owned by this source.
    return m_pclGraphe->remarque().empty() ? nullptr : m_pclGraphe.get();
}

CTString CSourceNavMGRView::CalculeTitre() const
{
    const CTString sTitre = m_clVue.document()->title();
    return sTitre.Avant(u".");
}

gui::Color CSourceNavMGRView::crGetFond() const
{
    return m_clVue.GetBkColor();
}

gui::Size CSourceNavMGRView::CalculeTaille() const
{
    return m_clVue.clGetGlobalRect().size();
}

void CSourceNavMGRView::Dessine(gui::Painter& clPeintre) const
{
    // Restores the painter's origin on leaving, so the caller's later drawing is not shifted.
    const gui::Painter::Saved clEtat(clPeintre);
    clPeintre.translate(-m_clVue.clGetGlobalRect().topLeft());
    m_clVue.vOnDrawCommun(clPeintre);
}

gui::VectorPicture CSourceNavMGRView::clGetImage() const
{
    return m_clVue.clGetImageVectorielle();
}

gui::Rect CSourceNavMGRView::GetRectVisible() const
{
    // From window to absolute to image coordinates; PositionneVue goes the other way.
    return m_clVue.RectToAbsolute(m_clVue.clientRect()).translated(-m_clVue.clGetGlobalRect().topLeft());
}

void CSourceNavMGRView::PositionneVue(gui::Point ptImage) const
{
    // PointToClient tells how far the point now lies from the window's corner, and scrolling by
    // that much brings it there. From scroll position (100, 0), a point seen at (30, 40) leads to
    // (130, 40).
    m_clVue.SetScrollPosition(m_clVue.GetScrollPosition() +
                              m_clVue.PointToClient(ptImage + m_clVue.clGetGlobalRect().topLeft()));
}
