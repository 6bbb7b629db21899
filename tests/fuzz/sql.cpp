// Any text may be analysed, given values and translated. None may crash.

#include "host/sql/components.h"
#include "support/sql/sql_base.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Static, so the base is built for the first input and shared by the later ones.
    static test::SqlBase base;
    const Text text = os::fromUtf8({reinterpret_cast<const char*>(data), size});

    const host::SqlAnalyser analyser;
    const stMessageSQL error = analyser.analyse(text, *base.catalog).stErreur;
    // The range is checked against the converted text, not the bytes: for "é", two bytes but one
    // character, the end may be 1 at most.
    if (error.stEtendue.nDebut < 0 || error.stEtendue.nFin > static_cast<int>(text.size()))
        std::abort();
    analyser.analyseExpression(text, *base.catalog);
    analyser.expressionsEquivalentes(text, u"1*2");

    const stValeurParametre values[] = {{u"p", u"a'%;1"}, {u"n", u"-1"}};
    // Without a result the raw text is used, so translate runs on each input.
    const Text withValues = host::SqlBuilder().texteAvecValeurs(text, *base.catalog, values).sSQL.value_or(text);
    // "Soi" stands for the very text being translated, so an input that reads from Soi refers to
    // itself.
    const host::sql::NamedQuery queries[] = {{u"R", u"SELECT TOP 1 * FROM Joueur"}, {u"Soi", withValues}};
    host::sql::translate(withValues, *base.catalog, queries);
    return 0;
}
