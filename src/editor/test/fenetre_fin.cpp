/*
 * Follows a test program that is slow to stop, by polling the status word in its shared memory and
 * showing it as text. vInit reads the state once and starts the window's timer; OnTimer reads it
 * again and cancels the window once the test counts as ended. Both ways out, RET and ESC, stop the
 * timer before the base class closes the window.
 */
#include "editor/test/fenetre_fin.h"

#include "framework/dialog/champs.h"
#include "lib/buffer/buffer.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "textes/mode_test.h"

namespace
{

IdTexte eGetTexteEtat(eEtatTest eEtat)
{
    switch (eEtat)
    {
    case eEtatTest::InitProjet:
        return eTexte::EtatTestInitProjet;
    case eEtatTest::InitParametres:
        return eTexte::EtatTestInitParametres;
    case eEtatTest::Execution:
        return eTexte::EtatTestExecution;
    case eEtatTest::FinProjet:
        return eTexte::EtatTestFinProjet;
    case eEtatTest::Liberation:
        return eTexte::EtatTestLiberation;
    default:
        return eTexte::EtatTestInconnu;
    }
}

}  // namespace

eEtatTest CSynchroThread::nLitStatut() const
{
    // A memory too small for the word reads as unknown rather than being read past its end.
    if (m_clMemoire.bytes().size() < sizeof(eEtatTest))
        return eEtatTest::Inconnu;
    return static_cast<eEtatTest>(CTQBuffer(ByteView(m_clMemoire.bytes())).dwLitDWord());
}

CTQFinModeTst::CTQFinModeTst(os::Process& clProcessus, const os::SharedMemory& clEtat, gui::WindowHandle hParent)
    : CTQDialogPilot(u"FinModeTst", hParent), m_clProcessus(clProcessus), m_clEtat(clEtat)
{
    Associe(u"OnTimer", &CTQFinModeTst::OnTimer);
}

void CTQFinModeTst::vInit()
{
    EcritChampTexte(u"RADTITRE", pclGetApplicationHote()->titre());
    // A test that has already ended cancels the window here, before the timer is started.
    if (bTestTermine(nAfficheStatut()))
        return ESC();

    constexpr int nPeriodesAttente = 10;
    EcritChampEntier(u"m_nNbTimerElapse", nPeriodesAttente);
    CTQDialogPilot::vInit();
    AppelleProcedureFenetre(u"DemarreTimerModeTst");
}

void CTQFinModeTst::RET()
{
    AppelleProcedureFenetre(u"ArreteTimerModeTst");
    CTQDialogPilot::RET();
}

void CTQFinModeTst::ESC()
{
    AppelleProcedureFenetre(u"ArreteTimerModeTst");
    CTQDialogPilot::ESC();
}

void CTQFinModeTst::OnTimer()
{
    if (bTestTermine(nAfficheStatut()))
        ESC();
}

eEtatTest CTQFinModeTst::nAfficheStatut() const
{
    const eEtatTest eEtat = CSynchroThread(m_clEtat).nLitStatut();
    EcritChampTexte(u"LIB_STATUS", sChargeChaine(eGetTexteEtat(eEtat)));
    return eEtat;
}

bool CTQFinModeTst::bTestTermine(eEtatTest eEtat) const
{
    // Without a status only the process can tell; otherwise the comparison relies on the enum
    // placing Liberation after the states of a running test.
    return eEtat == eEtatTest::Inconnu ? !m_clProcessus.isRunning() : eEtat >= eEtatTest::Liberation;
}
