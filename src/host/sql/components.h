#pragma once

// host/sql is the SQL front end. One parser and one tree serve three users:
//   syntax/       lexer, parser and tree          meaning/  names and types
//   report/       the tree as the module reads it
//   translation/  the tree as SQLite's SQL        sqlite/   connections, and the functions that they are given
// This header holds the two components that the module is handed.

#include "contract/composants_sql.h"

namespace host
{

class SqlAnalyser final : public ISqlAnalyse
{
public:
    stAnalyseSQL analyse(TextView text, IAnalyse& analysis) const override;
    stAnalyseExpression analyseExpression(TextView text, IAnalyse& analysis) const override;
    stAnalyseExpression analyseExpression(TextView text, IAnalyse& analysis,
                                          const stContexteExpression& context) const override;
    std::optional<std::vector<STOPEXPRESSION>> listeExpression(TextView text) const override;
    bool expressionsEquivalentes(TextView first, TextView second) const override;
    std::span<const stMotSQL> tableDesMots() const override;
    TextView nomFonction(eNoeudSQL kind) const override;
};

class SqlBuilder final : public ISqlSauve
{
public:
    // UTF-8: a line "TQSQL 1", a line of three flags, a line of parameter names between TABs, then the text.
    std::vector<std::uint8_t> formeEnregistree(TextView text, std::span<const Text> parameters,
                                               const stOptionsFormeSQL& options) const override;
    stTexteAvecValeurs texteAvecValeurs(TextView text, IAnalyse& analysis,
                                        std::span<const stValeurParametre> values) const override;
};

}  // namespace host
