// Filling the windows. A table of 10,000 rows costs at most 15 times one of 1,000; the analysis browser opens on a
// schema of 1,000 tables in a time that the user does not notice.

#include "dialogs/analysis/sel_rub.h"
#include "editor/document/doc_requete.h"
#include "platform/gui/qt/bridge.h"
#include "support/editor/test_editor.h"

#include <QWidget>
#include <benchmark/benchmark.h>

namespace
{

void FillTable(benchmark::State& state)
{
    const test::Editor editor;
    CTQDialog window(u"DropRubrique");
    window.OuvreNonModal();
    for (auto _ : state)
    {
        SupprimeToutTable(u"TBL_RUBRIQUE");
        for (int row = 0; row < state.range(0); ++row)
            nAjouteLigneTable(u"TBL_RUBRIQUE", {true, u"Client.DateInscription", u"DateInscription", row});
        TraiteEvenementsRV();
    }
}
BENCHMARK(FillTable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void OpenBrowser(benchmark::State& state)
{
    std::string schema = "BEGIN;";
    for (int table = 0; table < state.range(0); ++table)
        schema +=
            "CREATE TABLE T" + std::to_string(table) + " (Id INTEGER PRIMARY KEY, Nom TEXT, Prix REAL, Jour DATE);";
    test::Editor editor({.schema = schema + "COMMIT;"});
    editor.run(R"(CreeRequeteSimple("Essai", "T0.Nom", "Nom"))");

    const gui::ModalDriverReplacement user([](QWidget& window) { window.repaint(); });
    for (auto _ : state)
        CTQSelRub(editor.active<CDocRequete>().piGetAnalyse(), {}, {}).nOuvre();
}
BENCHMARK(OpenBrowser)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
