/*
 * Shows the progress of a search that may end before a window is worth opening. Counters are kept
 * in members whether or not the window exists, so vInit can write those reached so far.
 * AvanceJauge is the beat: it opens the window late, moves the gauge and from time to time handles
 * events.
 */
#include "dialogs/joins/jauge_jointure.h"

#include "platform/os/clock.h"

namespace
{

// Names are qualified: the search may run inside an event of another window.
constexpr TextView sJAUGE = u"JaugeJointure.JGE_JOINTURE";

constexpr int nMAXIMUM = 2500;
constexpr int nPAS_PAR_DESSIN = 10;
constexpr int nPAS_PAR_ECOUTE = 100;
constexpr std::uint64_t nMILLISECONDES_AVANT_OUVERTURE = 300;

}  // namespace

CTQJaugeJointure::CTQJaugeJointure(gui::WindowHandle hParent)
    : CTQDialog(u"JaugeJointure", hParent), m_nDebut(os::tickCount())
{
    for (const TextView sEvenement : {u"OnStopJointure", u"ESC", u"RET"})
        Associe(sEvenement, [this] { OnStopJointure(); });
}

void CTQJaugeJointure::vInit()
{
    EcritProprieteEntier(sJAUGE, eProprieteRV::BorneMax, nMAXIMUM);
    EcritCompteurs();
    CTQDialog::vInit();
}

void CTQJaugeJointure::EcritCompteurs() const
{
    if (!hGetHWnd())
        return;
    EcritChampEntier(u"JaugeJointure.LIB_NBGROUPETOTAL", m_nNbGroupes);
    EcritChampEntier(u"JaugeJointure.LIB_GROUPEENCOURS", m_nGroupe);
    EcritChampEntier(u"JaugeJointure.LIB_NBPROPOSITION", m_nNbPropositions);
}

void CTQJaugeJointure::SetNbGroupes(int nNombre)
{
    m_nNbGroupes = nNombre;
    EcritCompteurs();
}

void CTQJaugeJointure::SetPosition(int nGroupe)
{
    m_nGroupe = nGroupe + 1;
    EcritCompteurs();
}

void CTQJaugeJointure::AjouteProposition()
{
    ++m_nNbPropositions;
    EcritCompteurs();
}

// The length of a search is not known, so the gauge goes round.
void CTQJaugeJointure::AvanceJauge()
{
    // The steps run from 1 to 2499 and start again at 1, so 2500 is never shown.
    if (++m_nPas == nMAXIMUM)
        m_nPas = 1;
    if (m_nPas % nPAS_PAR_DESSIN != 0)
        return;
    if (!hGetHWnd() && os::tickCount() - m_nDebut >= nMILLISECONDES_AVANT_OUVERTURE)
        OuvreNonModal();
    if (!hGetHWnd())
        return;

    EcritChampEntier(sJAUGE, m_nPas);
    // Handling events here is what lets a click on stop arrive during the search.
    if (m_nPas % nPAS_PAR_ECOUTE == 0)
        TraiteEvenementsRV();
}
