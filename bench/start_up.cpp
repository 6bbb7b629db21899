// From its start to a visible window on the sample project, the program must take at most twice the time and the memory
// of one that shows an empty main window. Each start is a process of its own: this program, run again.

#include "host/app/window/main_window.h"
#include "host/project/module.h"
#include "platform/gui/qt/bridge.h"
#include "platform/os/process.h"
#include "support/host/test_host.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>

namespace
{

// Until the window has been painted.
[[noreturn]] void leaveOnceShown(QWidget& window)
{
    window.resize(1360, 860);
    window.show();
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
    std::_Exit(0);
}

[[noreturn]] void showWindow(int argc, char** argv)
{
    const QApplication toolkit(argc, argv);
    if (argc == 2)
        leaveOnceShown(*new QMainWindow);

    gui::prepareApplication();
    host::Application application({});
    host::Module module(application);
    application.projects().open(os::fromUtf8(argv[2]));
    host::MainWindow window(application, module);
    window.openQuery(u"VentesParPays");
    leaveOnceShown(window);
}

void measure(benchmark::State& state, const std::vector<Text>& arguments)
{
    for ([[maybe_unused]] auto round : state)
    {
        os::Process child;
        child.start(os::executablePath(), arguments);
        rusage usage{};
        wait4(child.id(), nullptr, 0, &usage);
        state.counters["peak_kB"] = static_cast<double>(usage.ru_maxrss);
    }
}

void EmptyWindow(benchmark::State& state)
{
    measure(state, {u"--window"});
}

void SampleProject(benchmark::State& state)
{
    const test::SampleDatabase sample;
    const Text database = os::fromUtf8(sample.databasePath());
    os::Process script;
    script.start(os::fromUtf8(test::programPath("tqreq")),
                 {database, u"--script", os::fromUtf8(test::sourcePath("examples/1_selections.tqs"))});
    script.wait(-1);
    measure(state, {u"--window", database});
}

}  // namespace

BENCHMARK(EmptyWindow)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SampleProject)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", false);
    if (argc > 1 && argv[1] == std::string_view("--window"))
        showWindow(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
