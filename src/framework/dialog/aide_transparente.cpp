/*
 * Shows numbered notes over a dialog when the mouse rests, and hides them when it moves. Passe
 * enters a state, records the mouse position and restarts the single timer; OnTimer compares that
 * position with the present one and chooses the next state. Painting computes the places of the
 * notes afresh, by giving every candidate place a cost and keeping the cheapest. SetTextes and
 * SetCibles supply what is drawn, and Cree starts the cycle.
 */
#include "framework/dialog/aide_transparente.h"

#include "lib/ressources.h"

#include <cstdlib>

namespace
{

constexpr gui::Milliseconds nPREMIER_REPOS{2000};
constexpr gui::Milliseconds nREPOS{4000};
constexpr gui::Milliseconds nSURVEILLANCE{500};
constexpr gui::Milliseconds nDISPARITION{100};
// In pixels on either axis: a drift of 1 between two ticks still counts as rest, a move of 2 does
// not.
constexpr int nTOLERANCE = 2;

constexpr double dOPACITE = 204.0 / 255;  // as the layered window of the first bubbles
constexpr gui::Color crPAPIER = gui::Color::fromRgb(0xFFF6CF);
constexpr gui::Color crBORD = gui::Color::fromRgb(0xC98A12);
constexpr int nMARGE = 10;
constexpr int nPASTILLE = 28;
constexpr int nLARGEUR_NOTE = 190;
constexpr int nLARGEUR_PIED = 420;

constexpr int nPAS_RECHERCHE = 20;
constexpr std::int64_t nPOIDS_RECOUVREMENT = 100;

// Area shared by the two rectangles, 0 when they are apart or only touch. The product is made in
// 64 bits because nGene multiplies it further.
std::int64_t nRecouvre(const gui::Rect& rA, const gui::Rect& rB)
{
    const int nLargeur = std::min(rA.right, rB.right) - std::max(rA.left, rB.left);
    const int nHauteur = std::min(rA.bottom, rB.bottom) - std::max(rA.top, rB.top);
    return nLargeur > 0 && nHauteur > 0 ? std::int64_t(nLargeur) * nHauteur : 0;
}

// Horizontal gap plus vertical gap, 0 on an axis where they overlap. A note 10 to the right of a
// control and 5 below it is at 15.
int nDistance(const gui::Rect& rA, const gui::Rect& rB)
{
    return std::max({0, rB.left - rA.right, rA.left - rB.right}) +
           std::max({0, rB.top - rA.bottom, rA.top - rB.bottom});
}

// Beside the control first, then below it, on its left and above it, along each side from its start; then anywhere
// in the zone. All are kept inside the zone.
std::vector<gui::Rect> tabPlacesPossibles(const gui::Rect& rCible, gui::Size szNote, const gui::Rect& rZone)
{
    std::vector<gui::Point> tabCoins;
    for (const bool bCote : {true, false})
    {
        for (const bool bApres : {true, false})
        {
            for (int nQuart = 0; nQuart <= 4; ++nQuart)
            {
                // Slides the note from aligned with the start of the side to aligned with its end.
                // For a control 100 high and a note 60 high, the offsets of y are 0, 10, 20, 30
                // and 40.
                const int x = rCible.left + (rCible.width() - szNote.width) * nQuart / 4;
                const int y = rCible.top + (rCible.height() - szNote.height) * nQuart / 4;
                if (bCote)
                    tabCoins.push_back({bApres ? rCible.right + nMARGE : rCible.left - nMARGE - szNote.width, y});
                else
                    tabCoins.push_back({x, bApres ? rCible.bottom + nMARGE : rCible.top - nMARGE - szNote.height});
            }
        }
    }
    // A grid over the whole zone, for when all the places around the control are poor ones.
    for (int y = rZone.top; y < rZone.bottom; y += nPAS_RECHERCHE)
        for (int x = rZone.left; x < rZone.right; x += nPAS_RECHERCHE)
            tabCoins.push_back({x, y});

    // Keeps a margin at the right and bottom. The outer max wins when the zone is too small for
    // the note, which then starts at the left or top edge and runs over the other side.
    std::vector<gui::Rect> tabPlaces;
    for (const gui::Point& ptCoin : tabCoins)
        tabPlaces.push_back(
            gui::Rect::at({std::max(rZone.left, std::min(ptCoin.x, rZone.right - szNote.width - nMARGE)),
                           std::max(rZone.top, std::min(ptCoin.y, rZone.bottom - szNote.height - nMARGE))},
                          szNote));
    return tabPlaces;
}

}  // namespace

void CAideTrans::SetTextes(IdTexte eZone1, IdTexte eZone2, IdTexte eZone3, IdTexte ePied)
{
    m_tabTextes = {eZone1, eZone2, eZone3, ePied};
}

void CAideTrans::SetCibles(const std::array<gui::Rect, nNB_ZONES>& tabCibles)
{
    m_tabCibles = tabCibles;
    // The places depend on the controls and are computed during painting, so a repaint is enough
    // to move the notes.
    invalidate();
}

std::array<gui::Rect, CAideTrans::nNB_ZONES> CAideTrans::tabPlaceNotes() const
{
    const gui::Rect rZone = gui::Rect::of(clientSize());
    const std::vector<gui::Rect> tabLisibles = m_hProprietaire.readableParts();
    std::array<gui::Rect, nNB_ZONES> tabNotes{};
    // Notes are placed in order and never moved again: each one avoids those before it, and the
    // footer, placed last, adapts to the three others.
    for (int nZone = 0; nZone < nNB_ZONES; ++nZone)
    {
        const gui::Rect& rCible = m_tabCibles[nZone];
        // A note that hides its own control, or another note, is worst; one over another control is less bad.
        // Any of that outweighs being far from its control.
        // A text, a button or a note hidden even in part is as bad as a note's own control hidden whole.
        const auto nGene = [&](const gui::Rect& rNote)
        {
            // Overlapping its own control by 10 by 10 costs 3 x 100 x 100 = 30000, whereas
            // standing 10 away from it costs 10.
            std::int64_t nTotal = 3 * nRecouvre(rNote, rCible);
            for (int nAutre = 0; nAutre < nNB_ZONES; ++nAutre)
                nTotal += nAutre == nZone ? 0 : nRecouvre(rNote, m_tabCibles[nAutre]);
            for (int nPlacee = 0; nPlacee < nZone; ++nPlacee)
                nTotal += rNote.intersects(tabNotes[nPlacee]) ? 3 * nRecouvre(rNote, rNote) : 0;
            for (const gui::Rect& rLisible : tabLisibles)
                if (!rCible.contains(rLisible) && rNote.intersects(rLisible))
                    nTotal += 3 * nRecouvre(rNote, rNote);
            return nPOIDS_RECOUVREMENT * nTotal + nDistance(rNote, rCible);
        };
        std::optional<std::int64_t> nMeilleure;
        for (const gui::Rect& rNote : tabPlacesPossibles(rCible, clTailleNote(nZone), rZone))
        {
            // The strict comparison keeps the first of equal places, so the order of
            // tabPlacesPossibles sets the preference. The places around the control are always
            // offered, so a best one always exists.
            if (const std::int64_t nGeneNote = nGene(rNote); !nMeilleure || nGeneNote < *nMeilleure)
            {
                nMeilleure = nGeneNote;
                tabNotes[nZone] = rNote;
            }
        }
    }
    return tabNotes;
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
    // The timer must stop as well, or a later tick would go on reading the owner. m_bVue is kept,
    // so bAEteVue still answers for the past.
    m_clTimer.stop();
    m_eEtat = eEtat::Absente;
    hide();
}

void CAideTrans::SetZoneCible(const gui::Rect& rcZone)
{
    setGeometry(rcZone);
    // A bubble that is absent only takes its new geometry; one that is showing is hidden until the
    // next rest.
    if (bEstCreee())
        Passe(eEtat::EnAttente, nREPOS);
}

void CAideTrans::Passe(eEtat eNouvelEtat, gui::Milliseconds nDelai)
{
    m_eEtat = eNouvelEtat;
    // Each state watches the mouse from where it is as the state begins: the bubble first shows 2 s after its
    // creation, and again 4 s after it hid, when the mouse has rested meanwhile.
    m_ptCurseur = gui::cursorPosition();
    // Replaces the delay of the previous state. OnTimer does not restart it when the state stays
    // the same, so the watch relies on the timer repeating.
    m_clTimer.start(nDelai, [this] { OnTimer(); });
    // EnDisparition still counts as shown, so the notes stay up for its 100 ms before the passage
    // to EnAttente hides them.
    if (!bEstAffichee())
        return hide();
    m_bVue = true;
    show();
    raise();
}

void CAideTrans::OnTimer()
{
    // Checked first, because the code below asks the owner whether it is enabled.
    if (!m_hProprietaire.isAlive())
        return Detruit();

    // The new position replaces the old at every tick, so rest means little movement since the
    // previous tick, not since the state began.
    const gui::Point ptAncien = std::exchange(m_ptCurseur, gui::cursorPosition());
    const bool bABouge =
        std::abs(m_ptCurseur.x - ptAncien.x) >= nTOLERANCE || std::abs(m_ptCurseur.y - ptAncien.y) >= nTOLERANCE;
    if (m_eEtat == eEtat::EnDisparition)
        Passe(eEtat::EnAttente, nREPOS);
    else if (m_eEtat == eEtat::Affichee && bABouge)
        Passe(eEtat::EnDisparition, nDISPARITION);
    // A tooltip that the rest of the mouse has brought up is read first: over it, the notes would take it away.
    else if (m_eEtat == eEtat::EnAttente && !bABouge && m_hProprietaire.isEnabled() && !gui::isTooltipShown())
        Passe(eEtat::Affichee, nSURVEILLANCE);
}

void CAideTrans::onPaint(gui::Painter& clPeintre, const gui::Rect&)
{
    clPeintre.setOpacity(dOPACITE);
    // All the places are needed before drawing, since each depends on the earlier ones.
    const std::array<gui::Rect, nNB_ZONES> tabNotes = tabPlaceNotes();
    for (int nZone = 0; nZone < nNB_ZONES; ++nZone)
        DessineZone(clPeintre, nZone, tabNotes[nZone]);
}

gui::Size CAideTrans::clTailleNote(int nZone) const
{
    const bool bPied = nZone == nNB_ZONES - 1;
    // A numbered note reserves room for its badge, the footer does not: their widths are 48 + 190
    // + 10 = 248 and 10 + 420 + 10 = 440.
    const int nRetrait = bPied ? nMARGE : nPASTILLE + 2 * nMARGE;
    const int nLargeurTexte = bPied ? nLARGEUR_PIED : nLARGEUR_NOTE;
    // At least the height of the badge, so a one-line note is still 48 high with its margins.
    const int nHauteurTexte = std::max(
        gui::measureWrappedText({.bold = true}, sChargeChaine(m_tabTextes[nZone]), nLargeurTexte).height, nPASTILLE);
    return {nRetrait + nLargeurTexte + nMARGE, nHauteurTexte + 2 * nMARGE};
}

void CAideTrans::DessineZone(gui::Painter& clPeintre, int nZone, const gui::Rect& rcNote) const
{
    const bool bPied = nZone == nNB_ZONES - 1;
    const gui::Font clPolice{.bold = true};
    // The indent, margins and bold font must match clTailleNote, or the text would wrap
    // differently from what was measured and could overflow the note.
    const int nRetrait = bPied ? nMARGE : nPASTILLE + 2 * nMARGE;
    const gui::Point ptCoin = rcNote.topLeft();
    clPeintre.drawRoundedRect(rcNote, nMARGE, {crBORD}, crPAPIER);
    clPeintre.drawText(gui::Rect::at(ptCoin + gui::Point{nRetrait, nMARGE},
                                     {rcNote.width() - nRetrait - nMARGE, rcNote.height() - 2 * nMARGE}),
                       sChargeChaine(m_tabTextes[nZone]), clPolice, gui::black,
                       {gui::Align::Start, gui::Align::Center, gui::Overflow::Wrap});
    if (bPied)
        return;

    const gui::Rect rcPastille = gui::Rect::at(ptCoin + gui::Point{nMARGE, nMARGE}, {nPASTILLE, nPASTILLE});
    clPeintre.drawEllipse(rcPastille, gui::noPen, crBORD);
    // Zones count from 0 and badges from 1; the digit is 28 * 2 / 3 = 18 pixels high.
    clPeintre.drawText(rcPastille, os::toText(nZone + 1), {.pixelSize = nPASTILLE * 2 / 3, .bold = true}, gui::white,
                       {gui::Align::Center, gui::Align::Center});
}
