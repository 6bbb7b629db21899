/*
 * Offers the undo or redo steps as a list whose selection runs from the first line down, so one
 * count, m_nSelectionnees, describes it. The constructor reads the labels once and finds how many
 * leading steps are permitted. Pointer and keyboard both change the count through Selectionne, and
 * painting and the caption read it back. AfficheListeUndoRedo passes the final count to the
 * document in a single call, so choosing changes nothing in the document.
 */
#include "framework/undo/liste_undo_redo.h"

#include "framework/undo/doc_undo_redo.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "textes/liste_annulation.h"

namespace
{

constexpr int nLongueurLibelle = 255;
constexpr int nMarge = 2;
constexpr int nRetraitTexte = 6;

}  // namespace

CDialUndoRedo::CDialUndoRedo(const CContremaitre& clContremaitre, bool bUndo)
    : m_bUndo(bUndo), m_nHauteurLigne(gui::lineHeight({}) + 6)
{
    const auto pfnEtape = bUndo ? &CContremaitre::stGetEtapeUndo : &CContremaitre::stGetEtapeRedo;
    while (std::optional<CContremaitre::stEtape> stEtape = (clContremaitre.*pfnEtape)(nGetNbLignes(), nLongueurLibelle))
    {
        // Counts only the unbroken run of permitted steps at the top: flags false, false, true,
        // false give 2, not 3. The test must come before push_back, which changes nGetNbLignes().
        if (!stEtape->bLimite && m_nPermises == nGetNbLignes())
            ++m_nPermises;
        if (!stEtape->sLibelle.empty())
            stEtape->sLibelle.front() = os::toUpper(stEtape->sLibelle.front());
        m_tabLibelles.push_back(std::move(stEtape->sLibelle));
    }
    m_nSelectionnees = std::min(m_nPermises, 1);
}

CTString CDialUndoRedo::sLegendePour(int nEtapes) const
{
    if (nEtapes == 0)
        return sChargeChaine(eTexte::ListeSansOperation);
    const IdTexte eLegende = m_bUndo ? eTexte::AnnuleOperations : eTexte::RetablitOperations;
    return os::format(sChargeMotRessource(nEtapes > 1 ? 1 : 0, eLegende), nEtapes);
}

gui::Size CDialUndoRedo::clGetTailleMin() const
{
    constexpr int nEtapesLarges = 100;
    const gui::Size clBase = CDeroule::clGetTailleMin();
    return {
        std::max(clBase.width, gui::measureText({}, sLegendePour(nEtapesLarges)).width + 2 * (nMarge + nRetraitTexte)),
        std::max(clBase.height, 2 * m_nHauteurLigne + 4 * nMarge)};
}

int CDialUndoRedo::nGetLargeurContenu() const
{
    int nLargeur = 0;
    for (const CTString& sLibelle : m_tabLibelles)
        nLargeur = std::max(nLargeur, gui::measureText({}, sLibelle).width);
    // Room for the scroll bar too, which a long list shows.
    return nLargeur + 2 * (nMarge + nRetraitTexte) + gui::lineHeight({});
}

// Painting, scrolling and hit-testing all take the list's area from here, so they agree on where
// it ends and the caption begins.
gui::Rect CDialUndoRedo::clGetRectListe() const
{
    gui::Rect rListe = clientRect().inflated(-nMarge, -nMarge);
    rListe.bottom -= m_nHauteurLigne + nMarge;
    return rListe;
}

void CDialUndoRedo::onResize(gui::Size /*clTaille*/)
{
    // The range is what does not fit: 20 lines of 20 in a list of 150 scroll from 0 to 250. When
    // they all fit, it is held at 0.
    const int nVisible = clGetRectListe().height();
    setScrollRange(gui::Orientation::Vertical,
                   {0, std::max(0, nGetNbLignes() * m_nHauteurLigne - nVisible), nVisible, m_nHauteurLigne});
}

void CDialUndoRedo::onPaint(gui::Painter& clPeintre, const gui::Rect& /*rSale*/)
{
    using gui::SystemColor;
    constexpr gui::TextFormat stFormat{gui::Align::Start, gui::Align::Center, gui::Overflow::ElideEnd};
    const gui::Rect rListe = clGetRectListe();
    clPeintre.drawRect(clientRect(), {gui::systemColor(SystemColor::Shadow)},
                       pclGetApplicationHote()->couleur(eCouleurHote::FondListeAnnulation));
    clPeintre.drawText({rListe.left + nRetraitTexte, rListe.bottom, rListe.right, clientRect().bottom - nMarge},
                       sGetLegende(), {}, gui::systemColor(SystemColor::FaceText), stFormat);

    clPeintre.fillRect({0, rListe.bottom, clientRect().right, rListe.bottom + 1},
                       gui::systemColor(SystemColor::Shadow));

    // Keeps the lines inside the list until clEtat is destroyed; one scrolled halfway out would
    // otherwise be painted over the caption.
    const gui::Painter::Saved clEtat(clPeintre);
    clPeintre.clipTo(rListe);
    clPeintre.fillRect(rListe, gui::systemColor(SystemColor::Base));
    for (int i = 0; i < nGetNbLignes(); ++i)
    {
        const gui::Rect rLigne = gui::Rect::at({rListe.left, rListe.top + i * m_nHauteurLigne - scrollPosition().y},
                                               {rListe.width(), m_nHauteurLigne});
        if (!rLigne.intersects(rListe))
            continue;
        if (i < m_nSelectionnees)
            clPeintre.fillRect(rLigne, gui::systemColor(SystemColor::Selection));
        const SystemColor eTexteLigne = i < m_nSelectionnees ? SystemColor::SelectionText
                                        : i < m_nPermises    ? SystemColor::Text
                                                             : SystemColor::GreyText;
        clPeintre.drawText(rLigne.inflated(-nRetraitTexte, 0), m_tabLibelles[i], {}, gui::systemColor(eTexteLigne),
                           stFormat);
    }
}

void CDialUndoRedo::Selectionne(int nEtapes)
{
    // A count beyond the limit is not cut down to it: with 3 permitted steps, pointing at the
    // fifth line selects nothing.
    m_nSelectionnees = nEtapes <= m_nPermises ? nEtapes : 0;
    invalidate();
}

// Below the list, the pointer reaches the last line, however far the list would have to scroll to show it.
void CDialUndoRedo::OnSurvol(gui::Point pt)
{
    if (!clientRect().contains(pt))
        return Selectionne(0);
    const gui::Rect rListe = clGetRectListe();
    if (pt.y >= rListe.bottom)
        return Selectionne(nGetNbLignes());
    // The margin above the list counts as its first visible line. With lines of 20 and no scroll,
    // y = 45 gives 45 / 20 + 1 = 3 steps; blank space under a short list counts as the last line.
    const int y = std::max(pt.y - rListe.top, 0) + scrollPosition().y;
    Selectionne(std::min(y / m_nHauteurLigne + 1, nGetNbLignes()));
}

void CDialUndoRedo::OnClic(gui::Point pt)
{
    OnSurvol(pt);
    clGetRectListe().contains(pt) ? Valide() : Annule();
}

void CDialUndoRedo::MontreSelection()
{
    // Scrolls no further than it takes to show the last selected line whole. With lines of 20, a
    // list of 100 and 8 steps, yBas is 160 and the position is brought between 60 and 140.
    const int yBas = m_nSelectionnees * m_nHauteurLigne;
    setScrollPosition(
        {0, std::min(std::max(scrollPosition().y, yBas - clGetRectListe().height()), yBas - m_nHauteurLigne)});
}

bool CDialUndoRedo::onKeyDown(const gui::KeyEvent& stTouche)
{
    int nVoulues = 0;
    switch (stTouche.key)
    {
    case gui::Key::Enter:
        Valide();
        return true;
    case gui::Key::Up:
        nVoulues = m_nSelectionnees - 1;
        break;
    case gui::Key::Down:
        nVoulues = m_nSelectionnees + 1;
        break;
    case gui::Key::Home:
        break;
    case gui::Key::End:
        nVoulues = m_nPermises;
        break;
    default:
        return CDeroule::onKeyDown(stTouche);
    }
    // The limit is applied last, so with no permitted step the result is 0, not 1. Home relies on
    // the lower bound to turn its 0 into 1. Unlike the pointer, the keys stop at the limit and
    // keep a selection.
    Selectionne(std::min(std::max(nVoulues, 1), m_nPermises));
    MontreSelection();
    return true;
}

void AfficheListeUndoRedo(CDocUndoRedo& clDocument, bool bUndo)
{
    CDialUndoRedo clListe(clDocument.clGetContremaitre(), bUndo);
    // The count can be 0 even after a confirmed choice, since Enter and a click on a greyed line
    // both call Valide without looking at it.
    if (!clListe.bDeroule() || clListe.nGetNbSelectionnees() == 0)
        return;
    bUndo ? clDocument.bUndo(clListe.nGetNbSelectionnees()) : clDocument.bRedo(clListe.nGetNbSelectionnees());
}
