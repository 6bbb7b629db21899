#pragma once

#include "contract/programme_test.h"
#include "framework/dialog/dialogue_pilote.h"
#include "platform/os/process.h"
#include "platform/os/shared_memory.h"

// Reads the status word that a test program writes in the memory it was given.
class CSynchroThread
{
public:
    explicit CSynchroThread(const os::SharedMemory& clMemoire) : m_clMemoire(clMemoire) {}

    // Unknown when the program has not written it yet.
    eEtatTest nLitStatut() const;

private:
    const os::SharedMemory& m_clMemoire;
};

// Shown while a test that should stop is still running. Validating it means: end the test program.
// It cancels itself when the test ends.
class CTQFinModeTst : public CTQDialogPilot
{
public:
    CTQFinModeTst(os::Process& clProcessus, const os::SharedMemory& clEtat, gui::WindowHandle hParent);

private:
    void vInit() override;
    void RET() override;
    void ESC() override;
    void OnTimer();

    eEtatTest nAfficheStatut() const;
    bool bTestTermine(eEtatTest eEtat) const;

    os::Process& m_clProcessus;
    const os::SharedMemory& m_clEtat;
};
