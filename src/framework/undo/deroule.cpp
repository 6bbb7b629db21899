/*
 * Shows a drop-down window, waits for its outcome and keeps its size in the host's settings
 * between openings. The mouse handlers share a record of the edges grabbed: a press sets it, moves
 * resize by it and a release clears it. With no edge grabbed, moves and releases go on to the
 * derived class.
 */
#include "framework/undo/deroule.h"

#include "contract/hote/environnement.h"
#include "lib/hote.h"

#include <algorithm>
#include <utility>

namespace
{

constexpr gui::Size clTailleInitiale{220, 140};
constexpr int nCoteMax = 2000;
constexpr int nEpaisseurBord = 5;
constexpr int nLargeurContenuMax = 640;

Text sRacine(const IEnvironnementHote& iEnvironnement)
{
    return iEnvironnement.racineParametres() + u"/CDeroule";
}

}  // namespace

bool CDeroule::bDeroule()
{
    IApplicationHote* pclHote = pclGetApplicationHote();
    if (!pclHote || pclHote->estPilote())
        return false;

    IEnvironnementHote& iEnvironnement = pclHote->environnement();
    const Text sCle = sRacine(iEnvironnement);
    const int nLargeur = iEnvironnement.litEntier(u"Width", sCle).value_or(clTailleInitiale.width);
    // Content can widen the window to 640 at most, but a larger stored width wins: with 220
    // stored, content of 400 gives 400 and content of 900 gives 640, before the final clamp.
    const gui::Size clTaille{std::max(nLargeur, std::min(nGetLargeurContenu(), nLargeurContenuMax)),
                             iEnvironnement.litEntier(u"Height", sCle).value_or(clTailleInitiale.height)};

    m_bValide = false;
    runDropDown(gui::mainWindow(), gui::Rect::at(gui::dropDownCorner(), clAuMoinsMinimum(clTaille)));

    // The size is kept after a cancel too, not only after a validation.
    iEnvironnement.ecritEntier(u"Width", geometry().width(), sCle);
    iEnvironnement.ecritEntier(u"Height", geometry().height(), sCle);
    return m_bValide;
}

void CDeroule::Valide()
{
    m_bValide = true;
    hide();
}

gui::Size CDeroule::clAuMoinsMinimum(gui::Size clTaille) const
{
    // std::clamp needs a lower bound no greater than the upper one, so an override of
    // clGetTailleMin must stay within nCoteMax.
    const gui::Size clMin = clGetTailleMin();
    return {std::clamp(clTaille.width, clMin.width, nCoteMax), std::clamp(clTaille.height, clMin.height, nCoteMax)};
}

CDeroule::stBords CDeroule::stBordsSous(gui::Point pt) const
{
    const gui::Rect rClient = clientRect();
    if (!rClient.contains(pt))
        return {};
    return {pt.x >= rClient.right - nEpaisseurBord, pt.y >= rClient.bottom - nEpaisseurBord};
}

void CDeroule::onMouseDown(const gui::MouseEvent& stSouris)
{
    m_stBordsTires = stBordsSous(stSouris.position);
    if (!gui::Rect::of(geometry().size()).contains(stSouris.position))
        Annule();
}

void CDeroule::onMouseMove(const gui::MouseEvent& stSouris)
{
    if (m_stBordsTires.bUn())
    {
        const gui::Rect r = geometry();
        // Positions count from 0, so a pointer at x = 299 means a width of 300.
        const gui::Point ptCoin = stSouris.position + gui::Point{1, 1};
        const gui::Size clTaille{m_stBordsTires.bDroit ? ptCoin.x : r.width(),
                                 m_stBordsTires.bBas ? ptCoin.y : r.height()};
        return setGeometry(gui::Rect::at(r.topLeft(), clAuMoinsMinimum(clTaille)));
    }

    const stBords stSous = stBordsSous(stSouris.position);
    if (stSous.bDroit)
        setCursor(stSous.bBas ? gui::Cursor::ResizeDiagonal : gui::Cursor::ResizeHorizontal);
    else
        setCursor(stSous.bBas ? gui::Cursor::ResizeVertical : gui::Cursor::Arrow);
    OnSurvol(stSouris.position);
}

void CDeroule::onMouseUp(const gui::MouseEvent& stSouris)
{
    // The release that ends a resize is not passed on as a click.
    if (!std::exchange(m_stBordsTires, {}).bUn())
        OnClic(stSouris.position);
}

bool CDeroule::onKeyDown(const gui::KeyEvent& stTouche)
{
    if (stTouche.key == gui::Key::Escape)
        Annule();
    return stTouche.key == gui::Key::Escape;
}
