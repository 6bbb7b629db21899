// Texts far longer than anyone types: a pasted list shown in a box, a query of one very long line opened, a dump in a
// line of a script. Each is drawn, laid out or read once, so a text ten or a hundred times as long costs at most ten or
// a hundred times as much, and a box that shows only the start of its text costs about the same whatever its length.

#include "canvas/dessin.h"
#include "commands/requete/requete_entiere.h"
#include "editor/document/doc_requete.h"
#include "host/app/script/script_source.h"
#include "platform/gui/image.h"
#include "platform/os/text.h"
#include "support/editor/test_editor.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{

Text sListe(std::size_t nLongueur)
{
    Text sTexte;
    for (int i = 0; sTexte.size() < nLongueur; ++i)
        sTexte += os::toText(i) + u",";
    return sTexte;
}

void DebutDansUneBoite(benchmark::State& clEtat)
{
    const test::Editor clEditeur;
    const Text sTexte = sListe(static_cast<std::size_t>(clEtat.range()));
    gui::Image clImage({300, 120}, {255, 255, 255});
    for ([[maybe_unused]] auto clTour : clEtat)
    {
        clImage.paint(
            [&](gui::Painter& clPeintre) {
                DessineTexteAjuste(clPeintre, {0, 0, 300, 120}, sTexte, {.pixelSize = 11}, crEncre, gui::Align::Start);
            });
    }
}

// The query is saved typed in SQL, then each round opens it, with its diagram, and closes it.
void RequeteDUneLigne(benchmark::State& clEtat)
{
    test::Editor clEditeur;
    Text sSQL = u"SELECT Nom FROM Client WHERE IDClient IN (0";
    for (int nValeur = 1; nValeur < clEtat.range(); ++nValeur)
        sSQL += u"," + os::toText(nValeur);
    sSQL += u")";
    clEditeur.run(R"(CreeRequeteSimple("Longue", "Client.Nom", "Nom"))");
    clEditeur.active<CDocRequete>().nExecute<CFoncChangeModeRequete>(sSQL);
    clEditeur.run("SauveRequete()\nFermeRequete()");
    for ([[maybe_unused]] auto clTour : clEtat)
    {
        clEditeur.run(R"(OuvreRequete("Longue"))");
        clEtat.PauseTiming();
        clEditeur.run("FermeRequete()");
        clEtat.ResumeTiming();
    }
}

// The script's first line is sLigne, its % replaced by as many letters as the round asks, then comes a short one: both
// are read.
void LitLigneDeScript(benchmark::State& clEtat, std::string_view sLigne, int nLignesLues)
{
    const std::filesystem::path clChemin =
        std::filesystem::temp_directory_path() / ("tq_bench_ligne_longue_" + std::to_string(getpid()) + ".tqs");
    const std::size_t nTexte = sLigne.find("%");
    std::ofstream(clChemin) << sLigne.substr(0, nTexte) << std::string(static_cast<std::size_t>(clEtat.range()), 'x')
                            << sLigne.substr(nTexte + 1) << "\nHote.SQL()\n";
    for ([[maybe_unused]] auto clTour : clEtat)
    {
        host::ScriptSource clSource(os::fromUtf8(clChemin.string()));
        int nLigne = 0;
        while (nLigne < nLignesLues && clSource.next())
            ++nLigne;
        if (nLigne < nLignesLues)
        {
            clEtat.SkipWithError("a line is not read");
            break;
        }
    }
    std::filesystem::remove(clChemin);
}

void CommentaireDeScript(benchmark::State& clEtat)
{
    LitLigneDeScript(clEtat, "# %", 1);
}

// A line that is kept whole: a command with a long text.
void CommandeDeScript(benchmark::State& clEtat)
{
    LitLigneDeScript(clEtat, "Hote.ImporteSQL(\"Longue\", \"%\")", 2);
}

}  // namespace

BENCHMARK(DebutDansUneBoite)->Arg(3'000)->Arg(300'000)->Unit(benchmark::kMillisecond);
BENCHMARK(RequeteDUneLigne)->Arg(200)->Arg(20'000)->Unit(benchmark::kMillisecond);
BENCHMARK(CommentaireDeScript)->Arg(6'000'000)->Arg(60'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(CommandeDeScript)->Arg(6'000'000)->Arg(60'000'000)->Unit(benchmark::kMillisecond);
