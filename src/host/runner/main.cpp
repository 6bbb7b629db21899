#include "host/runner/json_rows.h"
#include "host/runner/test_block.h"
#include "host/runner/test_window.h"
#include "lib/buffer/buffer.h"
#include "platform/gui/qt/bridge.h"
#include "platform/os/channel.h"
#include "platform/os/file.h"
#include "platform/os/process.h"
#include "platform/os/shared_memory.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>

namespace
{

enum ExitStatus
{
    Success = 0,
    QueryFailed = 1,
    CannotStart = 2,
};

// What the editor reads to tell how far the test is. The test runs just as well without it.
class StatusWord
{
public:
    StatusWord() { m_published = !m_memory.adopt(nDESCRIPTEUR_ETAT_TEST, sMEMOIRE_ETAT_TEST, os::Access::ReadWrite); }

    void set(eEtatTest state)
    {
        CTQBuffer word;
        word.EcritDWord(static_cast<std::uint32_t>(state));
        if (m_published && m_memory.bytes().size() >= word.tabGetDonnees().size())
            std::copy(word.tabGetDonnees().begin(), word.tabGetDonnees().end(), m_memory.bytes().begin());
    }

private:
    os::SharedMemory m_memory;
    bool m_published = false;
};

// Empty when the option is not given.
Text optionValue(std::span<char*> arguments, std::string_view prefix)
{
    for (const std::string_view argument : arguments)
        if (argument.starts_with(prefix))
            return os::fromUtf8(argument.substr(prefix.size()));
    return {};
}

// Only from the editor's hands: a block under that name in /dev/shm could have been written by anyone.
std::optional<stDemandeTest> readRequest(TextView memoryName)
{
    os::SealedMemory memory;
    return memory.adopt(nDESCRIPTEUR_BLOC_TEST, memoryName) ? std::nullopt : host::readTestBlock(memory.bytes());
}

// An editor that is itself stopped passes SIGINT or SIGTERM on: the reading stops through SQLite, and its failure is
// written as any other.
volatile std::sig_atomic_t stopAsked = 0;
std::atomic<host::Execution*> runningExecution = nullptr;

void stopReading(int)
{
    stopAsked = 1;
    if (host::Execution* execution = runningExecution.load())
        execution->interrupt();
}

void stopReadingOnSignals()
{
    struct sigaction action = {};
    action.sa_handler = stopReading;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM})
        sigaction(signal, &action, nullptr);
}

// The rows go as they are read; the end says whether they are whole (contract/programme_test.h).
ExitStatus writeRows(const stDemandeTest& request, TextView databasePath, os::Channel& answer)
{
    stopReadingOnSignals();
    os::Error error;
    // A write for each row would take most of the time of a million short ones.
    constexpr std::size_t writtenAtOnce = 64 * 1024;
    std::string waiting;
    const auto send = [&](std::string_view piece, bool last = false)
    {
        waiting += piece;
        if (!last && waiting.size() < writtenAtOnce)
            return;
        if (!error)
            error = answer.write(os::asBytes(waiting));
        waiting.clear();
    };
    std::string failure;
    try
    {
        // A signal that came before the statement was ready is seen by its first test.
        host::Execution execution(request, databasePath, [] { return stopAsked != 0; });
        runningExecution = &execution;
        const struct Forget
        {
            ~Forget() { runningExecution = nullptr; }
        } forget;
        host::writeRowsAsJson(execution, send);
    }
    catch (const host::DatabaseError& reason)
    {
        const QJsonObject object{{"error", gui::toQt(reason.message)}};
        failure = QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
    }
    send(std::string(1, cFIN_LIGNES_TEST) + failure, true);
    if (error)
        return CannotStart;
    return failure.empty() ? Success : QueryFailed;
}

// "/CENTRE=x,y": where the editor's window has its middle, on the screen.
std::optional<QPoint> pointOf(const Text& text)
{
    const QStringList numbers = gui::toQt(text).split(',');
    bool xRead = false;
    bool yRead = false;
    const QPoint point(numbers.value(0).toInt(&xRead), numbers.value(1).toInt(&yRead));
    return numbers.size() == 2 && xRead && yRead ? std::optional(point) : std::nullopt;
}

// "/DEVANT=n": the window system's name for the editor's window, which the test window stays in front of.
// The editor's window, as this program sees it, must outlive the test window.
std::unique_ptr<QWindow> standInFrontOf(QWidget& window, const Text& owner)
{
    bool read = false;
    const WId id = gui::toQt(owner).toULongLong(&read);
    std::unique_ptr<QWindow> ownerWindow(read && id != 0 ? QWindow::fromWinId(id) : nullptr);
    if (ownerWindow)
    {
        // Window systems keep a companion in front of its owner only when it is of the dialog kind.
        window.setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        window.winId();
        window.windowHandle()->setTransientParent(ownerWindow.get());
    }
    return ownerWindow;
}

ExitStatus showWindow(const stDemandeTest& request, const Text& databasePath, const Text& centre, const Text& owner,
                      char* programName, StatusWord& status)
{
    int argumentCount = 1;
    const QApplication application(argumentCount, &programName);
    QApplication::setApplicationName("tqtst");
    gui::prepareApplication();

    std::unique_ptr<QWindow> editorWindow;
    host::TestWindow window(request, databasePath);
    if (const std::optional<QPoint> middle = pointOf(centre))
    {
        QRect place(QPoint(), window.size());
        place.moveCenter(*middle);
        window.move(place.topLeft());
    }
    editorWindow = standInFrontOf(window, owner);
    window.show();
    // Qt ends the program with its last window, but not with one that stands in front of another.
    QObject::connect(window.windowHandle(), &QWindow::visibleChanged, &application,
                     [](bool visible)
                     {
                         if (!visible)
                             QCoreApplication::quit();
                     });
    QApplication::exec();
    status.set(eEtatTest::FinProjet);
    return Success;
}

}  // namespace

int main(int argc, char** argv)
{
    StatusWord status;
    status.set(eEtatTest::InitProjet);
    const std::span arguments(argv + 1, argv + argc);
    const Text databasePath = optionValue(arguments, "/BASE=");
    const bool answersRows = std::ranges::any_of(arguments, [](std::string_view argument)
                                                 { return argument == os::toUtf8(sOPTION_LIGNES_TEST); });
    os::Channel answer;
    if (answersRows && answer.adopt(nDESCRIPTEUR_LIGNES_TEST))
    {
        std::fputs("tqtst : le canal de la réponse est absent. Ce programme est lancé par l'éditeur.\n", stderr);
        return CannotStart;
    }

    status.set(eEtatTest::InitParametres);
    const std::optional<stDemandeTest> request = readRequest(optionValue(arguments, "/MEMOIRE="));
    if (!request)
    {
        std::fputs("tqtst : la demande de test est absente ou endommagée. Ce programme est lancé par l'éditeur.\n",
                   stderr);
        return CannotStart;
    }

    status.set(eEtatTest::Execution);
    const ExitStatus outcome = answersRows ? writeRows(*request, databasePath, answer)
                                           : showWindow(*request, databasePath, optionValue(arguments, "/CENTRE="),
                                                        optionValue(arguments, "/DEVANT="), argv[0], status);
    status.set(eEtatTest::Liberation);
    return outcome;
}
