// Opening, editing and saving one query in a project of 1,000 must cost at most twice what it does in a project of 10.

#include "support/editor/test_editor.h"

#include <benchmark/benchmark.h>

namespace
{

void EditOneQuery(benchmark::State& state)
{
    test::Editor editor;
    for (int number = 0; number < state.range(); ++number)
        editor.run("CreeRequeteSimple(\"Q" + std::to_string(number) +
                   "\", \"Client.Nom\", \"Nom\")\nSauveRequete()\nFermeRequete()");

    for ([[maybe_unused]] auto round : state)
    {
        editor.run(R"x(OuvreRequete("Q5")
                       AjouteRubriqueResultat(0, "Jour", "Commande.DateCommande")
                       GenereGraphique()
                       SauveRequete()
                       SupprimeRubriqueResultat("Jour")
                       GenereGraphique()
                       SauveRequete()
                       FermeRequete())x");
    }
}

}  // namespace

BENCHMARK(EditOneQuery)->Arg(10)->Arg(1'000)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);
