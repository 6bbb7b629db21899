// The main window on a schema of 10, 1,000 and 10,000 tables, started as the program starts it: from the start until
// it answers a key, at 10,000 tables at most three times the time of 10, in at most 300 MB. The schema is a chain, each
// table referring to the one before it, or sparse, one table in ten referring to another at random. Each start is a
// process of its own, this program run again. It also reports when the window is whole, its tables listed and the
// overview painted; the longest time its interface thread answered nothing until then; what a resize then costs; and
// its peak resident memory.

#include "host/app/window/main_window.h"
#include "host/project/module.h"
#include "platform/gui/qt/bridge.h"
#include "platform/os/process.h"
#include "support/host/test_host.h"
#include "whole_window.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <random>

#include <sys/resource.h>
#include <sys/wait.h>

namespace
{

enum class Shape
{
    Chain,
    Sparse
};

std::string schemaOf(Shape shape, int tables)
{
    std::minstd_rand random;
    std::string schema = "BEGIN;";
    for (int i = 0; i < tables; ++i)
    {
        const std::string name = "T" + std::to_string(i);
        std::string refers;
        if (i > 0 && shape == Shape::Chain)
            refers = ", prev REFERENCES T" + std::to_string(i - 1);
        else if (i > 0 && shape == Shape::Sparse && random() % 10 == 0)
            refers = ", other REFERENCES T" + std::to_string(random() % i);
        schema += "CREATE TABLE " + name + " (id INTEGER PRIMARY KEY, Nom" + std::to_string(i) + " TEXT, Date" +
                  std::to_string(i) + " TEXT, Montant REAL" + refers + ");";
    }
    return schema + "COMMIT;";
}

// What the child writes for its parent: the figures of bench::Whole, then the resize.
[[noreturn]] void showWindow(char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    int argc = 1;
    const QApplication toolkit(argc, argv);
    bench::ProgramWindow program;
    host::MainWindow& window = program.window;
    const bench::Whole whole = bench::showUntilWhole(window, program.application.projects(), sinceStart,
                                                     [&] { program.openInBackground(os::fromUtf8(argv[2])); });

    QElapsedTimer resizing;
    resizing.start();
    window.resize(host::MainWindow::firstSize + QSize(300, 200));
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
    const double resizeMs = static_cast<double>(resizing.nsecsElapsed()) / 1e6;

    std::ofstream(argv[3]) << whole.shownMs << ' ' << whole.answersMs << ' ' << whole.wholeMs << ' '
                           << whole.longestFreezeMs << ' ' << whole.overview << ' ' << resizeMs << '\n';
    std::_Exit(0);
}

void Window(benchmark::State& state, Shape shape)
{
    const auto tables = static_cast<int>(state.range());
    const test::SampleDatabase database({.schema = schemaOf(shape, tables)});
    const std::string figures = database.folder().file("figures.txt");
    static std::map<Shape, double> answersAtTen;

    double answers = 0, shown = 0, whole = 0, freeze = 0, resize = 0, peak = 0;
    bool overview = true;
    for ([[maybe_unused]] auto round : state)
    {
        os::Process child;
        child.start(os::executablePath(), {u"--window", os::fromUtf8(database.databasePath()), os::fromUtf8(figures)});
        rusage usage{};
        wait4(child.id(), nullptr, 0, &usage);
        double roundShown = 0, roundAnswers = 0, roundWhole = 0, roundFreeze = 0, roundResize = 0;
        bool roundOverview = false;
        std::ifstream(figures) >> roundShown >> roundAnswers >> roundWhole >> roundFreeze >> roundOverview >>
            roundResize;
        whole += roundWhole;
        state.SetIterationTime(roundAnswers / 1e3);
        shown += roundShown;
        answers += roundAnswers;
        freeze = std::max(freeze, roundFreeze);
        resize = std::max(resize, roundResize);
        peak = std::max(peak, static_cast<double>(usage.ru_maxrss) / 1024);
        overview = overview && roundOverview;
    }
    const auto rounds = static_cast<double>(state.iterations());
    if (tables == 10)
        answersAtTen[shape] = answers / rounds;
    state.counters["shown_ms"] = shown / rounds;
    state.counters["answers_ms"] = answers / rounds;
    state.counters["whole_ms"] = whole / rounds;
    state.counters["x_of_10"] = answersAtTen.contains(shape) ? answers / rounds / answersAtTen[shape] : 0;
    state.counters["freeze_ms"] = freeze;
    state.counters["resize_ms"] = resize;
    state.counters["peak_MB"] = peak;
    if (!overview)
        state.SkipWithError("the overview was never drawn");
}

}  // namespace

// Each shape at three sizes, five starts each, in one run.
void sizes(benchmark::internal::Benchmark* run)
{
    run->Arg(10)->Arg(1'000)->Arg(10'000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Window, Chain, Shape::Chain)->Apply(sizes);
BENCHMARK_CAPTURE(Window, Sparse, Shape::Sparse)->Apply(sizes);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", false);
    if (argc > 3 && argv[1] == std::string_view("--window"))
        showWindow(argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
