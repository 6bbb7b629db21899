// From its start to a visible window on the sample project, the program must take at most twice the time and the memory
// of one that shows an empty main window. Each start is a process of its own: this program, run again.

#include "host/app/window/main_window.h"
#include "host/project/module.h"
#include "platform/gui/qt/bridge.h"
#include "platform/os/process.h"
#include "support/host/test_host.h"
#include "whole_window.h"

#include <QApplication>
#include <QDockWidget>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>

namespace
{

// Showing, laying out and painting each take a pass of the event loop.
constexpr int roundsUntilPainted = 3;

// Until the window has been painted.
[[noreturn]] void leaveOnceShown(QWidget& window)
{
    window.resize(host::MainWindow::firstSize);  // the same size for every window measured
    window.show();
    for (int round = 0; round < roundsUntilPainted; ++round)
        QApplication::processEvents();
    std::_Exit(0);
}

constexpr int commandsPerMenu = 10;
constexpr int tablesPerTree = 6;
constexpr int columnsPerTable = 5;

void addMenusAndToolBar(QMainWindow& window)
{
    for (const char* title : {"Fichier", "Édition", "Affichage", "Requête", "Fenêtre", "Aide"})
    {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(title));
        for (int command = 0; command < commandsPerMenu; ++command)
            menu->addAction(QString("Commande %1").arg(command));
    }
    QToolBar* toolBar = window.addToolBar(QString::fromUtf8("Requête"));
    for (const char* icon : {"document-new", "document-open", "document-save", "edit-undo", "edit-redo", "edit-copy",
                             "edit-paste", "edit-delete", "media-playback-start", "zoom-in", "zoom-out"})
        toolBar->addAction(QIcon::fromTheme(icon), icon);
}

void addPane(QMainWindow& window, const char* title, QWidget* content, Qt::DockWidgetArea area)
{
    auto* pane = new QDockWidget(QString::fromUtf8(title));
    pane->setWidget(content);
    window.addDockWidget(area, pane);
}

QTreeWidget* tablesTree()
{
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    for (int table = 0; table < tablesPerTree; ++table)
    {
        auto* item = new QTreeWidgetItem(tree, {QString("Table %1").arg(table)});
        for (int column = 0; column < columnsPerTable; ++column)
            new QTreeWidgetItem(item, {QString("Colonne %1").arg(column)});
    }
    tree->expandAll();
    return tree;
}

// The toolkit's own widgets in the places of ours, with nothing of this program in them: the least that a window with
// these panes costs, against which our own share of the start can be read. Its icons come from the theme ours use.
[[noreturn]] void showToolkitPanes()
{
    gui::chooseIconTheme();
    auto& window = *new QMainWindow;
    addMenusAndToolBar(window);
    addPane(window, "Requêtes", tablesTree(), Qt::LeftDockWidgetArea);
    addPane(window, "Tables", tablesTree(), Qt::LeftDockWidgetArea);
    addPane(window, "SQL",
            new QPlainTextEdit("SELECT Clients.Pays, SUM(Lignes.Quantite * Lignes.Prix)\n"
                               "FROM Clients JOIN Commandes ON Commandes.Client = Clients.Id\n"
                               "JOIN Lignes ON Lignes.Commande = Commandes.Id\nGROUP BY Clients.Pays"),
            Qt::BottomDockWidgetArea);
    auto* tabs = new QTabWidget;
    tabs->addTab(new QLabel("VentesParPays"), "VentesParPays");
    window.setCentralWidget(tabs);
    window.statusBar()->showMessage(QString::fromUtf8("Prêt"));
    leaveOnceShown(window);
}

[[noreturn]] void showWindow(int argc, char** argv)
{
    const QApplication toolkit(argc, argv);
    if (argc == 2)
        leaveOnceShown(*new QMainWindow);
    if (argv[2] == std::string_view("--toolkit-panes"))
        showToolkitPanes();

    QElapsedTimer sinceStart;
    sinceStart.start();
    bench::ProgramWindow program;
    const auto opening = [&]
    { program.openInBackground(os::fromUtf8(argv[2]), [&] { program.window.openQuery(u"VentesParPays"); }); };
    const bench::Whole whole =
        bench::showUntilWhole(program.window, program.application.projects(), sinceStart, opening);
    std::ofstream(argv[3]) << whole.shownMs << ' ' << whole.wholeMs << '\n';
    std::_Exit(whole.overview ? 0 : 1);
}

// A window of this program also writes, to FIGURES, when it was painted and when it was whole, by its own clock from
// its toolkit's start.
void measure(benchmark::State& state, const std::vector<Text>& arguments, const std::string& figures = {})
{
    double shown = 0, whole = 0;
    for ([[maybe_unused]] auto round : state)
    {
        os::Process child;
        child.start(os::executablePath(), arguments);
        rusage usage{};
        int status = 0;
        wait4(child.id(), &status, 0, &usage);
        state.counters["peak_kB"] = static_cast<double>(usage.ru_maxrss);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("the window was not whole");
        double roundShown = 0, roundWhole = 0;
        if (!figures.empty())
            std::ifstream(figures) >> roundShown >> roundWhole;
        shown += roundShown;
        whole += roundWhole;
    }
    if (figures.empty())
        return;
    state.counters["shown_ms"] = shown / static_cast<double>(state.iterations());
    state.counters["whole_ms"] = whole / static_cast<double>(state.iterations());
}

void EmptyWindow(benchmark::State& state)
{
    measure(state, {u"--window"});
}

void ToolkitPanes(benchmark::State& state)
{
    measure(state, {u"--window", u"--toolkit-panes"});
}

void SampleProject(benchmark::State& state)
{
    const test::SampleDatabase sample;
    const Text database = os::fromUtf8(sample.databasePath());
    os::Process script;
    script.start(os::fromUtf8(test::programPath("tqreq")),
                 {database, u"--script", os::fromUtf8(test::sourcePath("examples/1_selections.tqs"))});
    script.wait(-1);
    const std::string figures = sample.folder().file("figures.txt");
    measure(state, {u"--window", database, os::fromUtf8(figures)}, figures);
}

}  // namespace

BENCHMARK(EmptyWindow)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ToolkitPanes)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SampleProject)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", false);
    if (argc > 1 && argv[1] == std::string_view("--window"))
        showWindow(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
