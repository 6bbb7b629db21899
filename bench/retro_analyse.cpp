// From typed SQL to the model and back to SQL: at most 25 times what SQLite takes to prepare the text.

#include "analysis/retro/retro_analyse_sql.h"
#include "host/sql/sqlite/database.h"
#include "model/global_analyse.h"
#include "model/requete.h"
#include "model/services.h"
#include "support/editor/test_editor.h"

#include <benchmark/benchmark.h>

namespace
{

// Columns such as Ville or Montant carry no table name, so they must be looked up in the schema.
// The text has to suit both the sample database that SqlitePrepare opens and the project of the
// editor below.
constexpr TextView sSQL = u"SELECT Client.Nom AS Nom, Ville AS Ville, count(*) AS n, sum(Montant * 1.2) AS Total "
                          u"FROM Client JOIN Commande ON Commande.IDClient = Client.IDClient "
                          u"LEFT JOIN LigneCommande ON LigneCommande.IDCommande = Commande.IDCommande "
                          u"WHERE Etat <> 'Annulée' AND (Pays = 'France' OR Quantite BETWEEN 1 AND 5) "
                          u"GROUP BY Client.Nom, Ville HAVING count(*) > 1 ORDER BY Total DESC LIMIT 10";

void SqlitePrepare(benchmark::State& state)
{
    const test::SampleDatabase clExemple;
    host::Database clBase(os::fromUtf8(clExemple.databasePath()), host::Database::Access::ReadOnly);
    // The cursor is dropped at once: no row is read, and the time is that of preparing and
    // releasing the statement.
    for ([[maybe_unused]] auto _ : state)
        clBase.prepare(sSQL);
}

void SqlToModelToSql(benchmark::State& state)
{
    test::Editor editor;
    const TRef<IGlobalAnalyse> piAnalyse = piGetAnalyseRequete(nullptr);
    // One query for all the rounds: from the second on, the analysis is applied to a model that
    // has already been through the round before.
    const TRef<CRequete> pclRequete = clCree<CRequete>(nullptr, &editor.project());
    for ([[maybe_unused]] auto _ : state)
    {
        CRetroAnalyseSQL clRetro(*pclRequete, piAnalyse);
        // The text is checked first, and applied to the model only if the check passes.
        if (!clRetro.bVerifie(sSQL) || !clRetro.bAppliqueSurRequete(*pclRequete))
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(pclRequete->GenereSQL());
    }
}

BENCHMARK(SqlitePrepare);
BENCHMARK(SqlToModelToSql);

}  // namespace
