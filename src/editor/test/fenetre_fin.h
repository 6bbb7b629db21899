#pragma once

#include "contract/programme_test.h"
#include "framework/dialog/dialogue_pilote.h"
#include "platform/os/process.h"

// Reads the status word that a test program publishes.
class CSynchroThread
{
public:
    CSynchroThread(TextView sBase, int nProcessus) : m_sNom(os::format(u"%s%d", sBase, nProcessus)) {}

    // Unknown when the program has not published it yet, or no longer does.
    eEtatTest nLitStatut() const;

private:
    Text m_sNom;
};

// Shown while a test that should stop is still running. Validating it means: end the test program.
// It cancels itself when the test ends.
class CTQFinModeTst : public CTQDialogPilot
{
public:
    CTQFinModeTst(os::Process& clProcessus, gui::WindowHandle hParent);

private:
    void vInit() override;
    void RET() override;
    void ESC() override;
    void OnTimer();

    eEtatTest nAfficheStatut() const;
    bool bTestTermine(eEtatTest eEtat) const;

    os::Process& m_clProcessus;
};
