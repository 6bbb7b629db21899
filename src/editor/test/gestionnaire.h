#pragma once

// editor/test runs a query in the host's test program, a process of its own: the editor never waits for a query,
// and no query can bring the editor down. This header holds the runs of one document; what the user is asked
// before a run is in commande.h.

#include "contract/hote/cadre.h"
#include "editor/test/bloc_parametres.h"
#include "lib/chaine.h"
#include "platform/gui/timer.h"
#include "platform/os/channel.h"
#include "platform/os/process.h"

#include <list>

class CRequete;
class IAnalyse;

class CTQTstReqManager
{
public:
    struct stLancement
    {
        // An UPDATE or a DELETE of the diagram changes the data, rather than showing the rows that it would change.
        bool bExecuter = false;
        std::vector<stSourceTest> tabSources = {};
        CTString sSQL = {};                 // run as it is; when empty, the query's own text with its test values
        std::vector<Text> tabOptions = {};  // for the test program, after the usual ones
        // The program writes its answer there rather than open a window: see contract/programme_test.h.
        bool bAvecReponse = false;
    };

    CTQTstReqManager() = default;
    CTQTstReqManager(const CTQTstReqManager&) = delete;
    CTQTstReqManager& operator=(const CTQTstReqManager&) = delete;
    // Ends the tests that still run.
    ~CTQTstReqManager();

    // Why the test program was not started; nothing when it was. Empty when another test is under way: the user
    // sees it, and is told nothing more.
    std::optional<CTString> bLanceTest(CRequete& clRequete, IAnalyse& iAnalyse, const stLancement& stOptions);
    // Started and not yet stopped: the document's window says so to whoever would start another test.
    bool bTestEnCours();
    // Waits for the end of the current test, and answers what it wrote on its channel, if it has one.
    Bytes tabAttendFin();
    // Ends the last test started; if it does not end by itself, only with the user's consent. Once for each test.
    void ArreteTest();

private:
    struct stTest
    {
        CTransBufferParam clBloc;
        os::SharedMemory clEtat;  // the status word
        std::optional<os::Channel> clReponse;
        os::Process clProcessus;
    };

    static std::vector<Text> tabCreeLigneCommande(const CRequete& clRequete, TextView sMemoire);
    // To the main window first, then to the document windows from the front one back: the first answer that is
    // not zero.
    static int nEnvoieMessage(eMessageModeTest eMessage);
    // True when the current test has ended without being stopped.
    bool bRetireTestsFinis();

    std::list<stTest> m_tabTests;  // the current one last
    bool m_bArrete = true;
    // A test program that ends, however it ends, leaves neither its process nor its memory behind for long.
    gui::Timer m_clRamasseur;
    bool m_bDansArret = false;
};
