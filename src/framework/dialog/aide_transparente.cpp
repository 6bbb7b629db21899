#include "framework/dialog/aide_transparente.h"

#include "lib/ressources.h"

#include <cstdlib>

namespace
{

constexpr gui::Milliseconds nPREMIER_REPOS{2000};
constexpr gui::Milliseconds nREPOS{4000};
constexpr gui::Milliseconds nSURVEILLANCE{500};
constexpr gui::Milliseconds nDISPARITION{100};
constexpr int nTOLERANCE = 2;

constexpr double dOPACITE = 0.92;
constexpr gui::Color crPAPIER = gui::Color::fromRgb(0xFFF6CF);
constexpr gui::Color crBORD = gui::Color::fromRgb(0xC98A12);
constexpr int nMARGE = 10;
constexpr int nPASTILLE = 28;
constexpr int nLARGEUR_NOTE = 190;
constexpr int nLARGEUR_PIED = 420;

}  // namespace

void CAideTrans::SetTextes(IdTexte eZone1, IdTexte eZone2, IdTexte eZone3, IdTexte ePied)
{
    m_tabTextes = {eZone1, eZone2, eZone3, ePied};
}

void CAideTrans::SetPositions(const std::array<gui::Point, nNB_ZONES>& tabPositions)
{
    m_tabPositions = tabPositions;
    invalidate();
}

void CAideTrans::Cree(gui::WindowHandle hProprietaire, bool bVisible)
{
    m_hProprietaire = hProprietaire;
    create(hProprietaire, gui::WindowKind::Overlay);
    setGeometry(gui::Rect::of(hProprietaire.clientSize()));
    if (bVisible)
        Passe(eEtat::Affichee, nSURVEILLANCE);
    else
        Passe(eEtat::EnAttente, nPREMIER_REPOS);
}

void CAideTrans::Detruit()
{
    m_clTimer.stop();
    m_eEtat = eEtat::Absente;
    hide();
}

void CAideTrans::SetZoneCible(const gui::Rect& rcZone)
{
    setGeometry(rcZone);
    if (bEstCreee())
        Passe(eEtat::EnAttente, nREPOS);
}

void CAideTrans::Passe(eEtat eNouvelEtat, gui::Milliseconds nDelai)
{
    m_eEtat = eNouvelEtat;
    m_ptCurseur = gui::cursorPosition();
    m_clTimer.start(nDelai, [this] { OnTimer(); });
    if (!bEstAffichee())
        return hide();
    show();
    raise();
}

void CAideTrans::OnTimer()
{
    if (!m_hProprietaire.isAlive())
        return Detruit();

    const gui::Point ptAncien = std::exchange(m_ptCurseur, gui::cursorPosition());
    const bool bABouge =
        std::abs(m_ptCurseur.x - ptAncien.x) >= nTOLERANCE || std::abs(m_ptCurseur.y - ptAncien.y) >= nTOLERANCE;
    if (m_eEtat == eEtat::EnDisparition)
        Passe(eEtat::EnAttente, nREPOS);
    else if (m_eEtat == eEtat::Affichee && bABouge)
        Passe(eEtat::EnDisparition, nDISPARITION);
    else if (m_eEtat == eEtat::EnAttente && !bABouge && m_hProprietaire.isEnabled())
        Passe(eEtat::Affichee, nSURVEILLANCE);
}

void CAideTrans::onPaint(gui::Painter& clPeintre, const gui::Rect&)
{
    clPeintre.setOpacity(dOPACITE);
    for (int nZone = 0; nZone < nNB_ZONES; ++nZone)
        DessineZone(clPeintre, nZone);
}

void CAideTrans::DessineZone(gui::Painter& clPeintre, int nZone) const
{
    const bool bPied = nZone == nNB_ZONES - 1;
    const gui::Font clPolice{.bold = true};
    const CTString sTexte = sChargeChaine(m_tabTextes[nZone]);
    const int nRetrait = bPied ? nMARGE : nPASTILLE + 2 * nMARGE;
    const int nLargeurTexte = bPied ? nLARGEUR_PIED : nLARGEUR_NOTE;
    const int nHauteurTexte = std::max(gui::measureWrappedText(clPolice, sTexte, nLargeurTexte).height, nPASTILLE);
    const gui::Size szNote{nRetrait + nLargeurTexte + nMARGE, nHauteurTexte + 2 * nMARGE};

    const gui::Point ptVoulu = m_tabPositions[nZone];
    const gui::Point ptCoin{std::max(0, std::min(ptVoulu.x, clientSize().width - szNote.width - nMARGE)),
                            std::max(0, std::min(ptVoulu.y, clientSize().height - szNote.height - nMARGE))};
    clPeintre.drawRoundedRect(gui::Rect::at(ptCoin, szNote), nMARGE, {crBORD}, crPAPIER);
    clPeintre.drawText(gui::Rect::at(ptCoin + gui::Point{nRetrait, nMARGE}, {nLargeurTexte, nHauteurTexte}), sTexte,
                       clPolice, gui::black, {gui::Align::Start, gui::Align::Center, gui::Overflow::Wrap});
    if (bPied)
        return;

    const gui::Rect rcPastille = gui::Rect::at(ptCoin + gui::Point{nMARGE, nMARGE}, {nPASTILLE, nPASTILLE});
    clPeintre.drawEllipse(rcPastille, gui::noPen, crBORD);
    clPeintre.drawText(rcPastille, os::toText(nZone + 1), {.pixelSize = nPASTILLE * 2 / 3, .bold = true}, gui::white,
                       {gui::Align::Center, gui::Align::Center});
}
