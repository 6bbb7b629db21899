// One edit of a large query, from the command to the repainted diagram. A frame at 60 Hz lasts 16 ms.

#include "commands/conditions/conditions.h"
#include "commands/rubriques/tris.h"
#include "editor/diagram/vue_requete.h"
#include "editor/document/doc_requete.h"
#include "support/editor/test_editor.h"

#include <benchmark/benchmark.h>

namespace
{

// These counts tie the schema, the script and the condition expression together. tables *
// itemsPerTable gives 50 result items, R0 to R49, and conditions must stay below 50, or item()
// would name a column that chainOfTables() does not create.
constexpr int tables = 10;
constexpr int itemsPerTable = 5;
constexpr int conditions = 20;

std::string chainOfTables()
{
    std::string schema;
    for (int t = 0; t < tables; ++t)
    {
        schema += "CREATE TABLE Table" + std::to_string(t) + " (Numero INTEGER PRIMARY KEY";
        for (int c = 0; c < itemsPerTable; ++c)
            schema += ", Colonne" + std::to_string(c) + " TEXT";
        // Table0 ends without a Parent; each other table refers to the one created just before it,
        // so Table3 points at Table2.
        schema += t == 0 ? ");" : ", Parent INTEGER REFERENCES Table" + std::to_string(t - 1) + " (Numero));";
    }
    return schema;
}

std::string largeQuery()
{
    // Quoted for the script, and going through the tables before the columns: item(23) is
    // "Table3.Colonne2", so ten items in a row touch all ten tables.
    const auto item = [](int i)
    { return "\"Table" + std::to_string(i % tables) + ".Colonne" + std::to_string(i / tables) + "\""; };
    std::string script = "CreeRequeteSimple(\"Grande\", " + item(0) + ", \"R0\")\n";
    for (int i = 1; i < tables * itemsPerTable; ++i)
        script += "AjouteRubriqueResultat(0, \"R" + std::to_string(i) + "\", " + item(i) + ")\n";

    for (int i = 1; i <= conditions; ++i)
        script += "AjouteCondition(0, " + std::to_string(i) + ", 0, " + item(i) + ", 0, 0, \"valeur\")\n";
    return script + "AjouteRubriqueTri(\"R0\", 0)";
}

// Rows of five alternatives.
Text conditionShape()
{
    // Gives (1 OU 2 OU 3 OU 4 OU 5) ET (6 OU 7 and so on up to 20): a group closes before 6, 11
    // and 16, where i % 5 is 1.
    Text expression = u"(1";
    for (int i = 2; i <= conditions; ++i)
        expression += (i % 5 == 1 ? u") ET (" : u" OU ") + os::toText(i);
    return expression + u")";
}

// The argument is the zoom: at 60 % the whole diagram is in the window.
void EditRebuildAndRepaint(benchmark::State& state)
{
    test::Editor editor({.schema = chainOfTables()});
    editor.run(largeQuery());
    CDocRequete& document = editor.active<CDocRequete>();
    document.nExecute<CFModifieEtOuViaExpression>(conditionShape(), eTypeCondition::Where);
    auto& view = static_cast<CViewRequete&>(*document.firstView());
    view.setGeometry({0, 0, 1600, 1000});
    view.SetZoom(static_cast<int>(state.range(0)));
    // Made after the geometry and the zoom are set, as its size is taken from the view.
    gui::Image screen(view.clientSize(), gui::white);

    for ([[maybe_unused]] auto iteration : state)
    {
        // Read again each round, as the direction to set is the opposite of the current one: every
        // round asks for a real change.
        CRubTri* sort = document.clGetRequete().pclGetRubriqueTri(0);
        document.nExecute<CFChangeTri>(sort, sort->eGetSens() == eSensTri::Croissant ? eSensTri::Decroissant
                                                                                     : eSensTri::Croissant);
        document.MiseAJour({.bNettoie = true});
        screen.paint([&](gui::Painter& painter) { view.onPaint(painter, view.clientRect()); });
    }
}
BENCHMARK(EditRebuildAndRepaint)->Arg(100)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
