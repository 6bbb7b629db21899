#include "host/sql/components.h"

#include "host/sql/meaning/functions.h"
#include "host/sql/meaning/resolver.h"
#include "host/sql/report/report.h"
#include "host/sql/substitution.h"
#include "host/sql/syntax/parse.h"
#include "host/sql/syntax/walk.h"

#include <algorithm>

namespace host
{
namespace
{

using sql::Expr;
using sql::ExprKind;

stMessageSQL messageOf(const sql::Error& error)
{
    return {error.message, sql::inclusive(error.span)};
}

stAnalyseExpression analyseIn(TextView text, IAnalyse& analysis, const stContexteExpression* context)
{
    try
    {
        const auto result = std::make_shared<stExpressionSQL>();
        result->sTexte = text;
        const sql::ExprPtr root = sql::parseExpression(text);
        sql::Resolver resolver(text, analysis, sql::Resolver::Unknown::IsError);
        resolver.resolve(*root, context);
        sql::report(*root, *result);
        return {result, {}};
    }
    catch (const sql::Error& error)
    {
        return {nullptr, messageOf(error)};
    }
}

sql::ExprPtr parsedCalculation(TextView text)
{
    try
    {
        return sql::parseExpression(text);
    }
    catch (const sql::Error&)
    {
        return nullptr;
    }
}

bool isAndOr(const Expr& node)
{
    return node.kind == ExprKind::Binary && (node.text == u"*" || node.text == u"+");
}

void listInPrefixOrder(const Expr& written, std::vector<ISqlAnalyse::STOPEXPRESSION>& records)
{
    const Expr& node = sql::withoutParentheses(written);
    if (isAndOr(node))
    {
        records.push_back({true, node.text == u"*" ? eNoeudSQL::Multiplication : eNoeudSQL::Addition, std::nullopt});
        for (const sql::ExprPtr& operand : node.operands)
            listInPrefixOrder(*operand, records);
        return;
    }
    const bool isNumber = node.kind == ExprKind::Integer || node.kind == ExprKind::Real;
    records.push_back({true, isNumber ? eNoeudSQL::Constante : eNoeudSQL::Autre, sql::integerValue(node)});
    records.resize(records.size() + 2);
}

Text canonicalForm(const Expr& written);

void gatherOperands(const Expr& written, TextView operation, std::vector<Text>& forms)
{
    const Expr& node = sql::withoutParentheses(written);
    if (!isAndOr(node) || node.text != operation)
        return forms.push_back(canonicalForm(node));
    for (const sql::ExprPtr& operand : node.operands)
        gatherOperands(*operand, operation, forms);
}

// Chains are flattened and their operands sorted.
Text canonicalForm(const Expr& written)
{
    const Expr& node = sql::withoutParentheses(written);
    if (!isAndOr(node))
        return sql::integerValue(node) ? os::toText(*sql::integerValue(node)) : u'?' + node.text;

    std::vector<Text> forms;
    gatherOperands(node, node.text, forms);
    std::sort(forms.begin(), forms.end());
    Text form = u"(";
    for (const Text& operand : forms)
        form += node.text + operand;
    return form + u')';
}

}  // namespace

stAnalyseSQL SqlAnalyser::analyse(TextView text, IAnalyse& analysis) const
{
    stAnalyseSQL result;
    sql::Resolver resolver(text, analysis, sql::Resolver::Unknown::IsError);
    try
    {
        sql::Statement statement = sql::parseStatement(text);
        resolver.resolve(statement);
        const auto tree = std::make_shared<stArbreSQL>();
        tree->sTexte = text;
        tree->tabFichiers = resolver.takeFiles();
        sql::report(std::move(statement), *tree);
        result.pclArbre = tree;
    }
    catch (const sql::Error& error)
    {
        result.stErreur = messageOf(error);
    }
    std::vector<sql::Error> warnings = resolver.takeWarnings();
    result.tabAvertissements.reserve(warnings.size());
    for (sql::Error& warning : warnings)
        result.tabAvertissements.push_back({std::move(warning.message), sql::inclusive(warning.span)});
    return result;
}

stAnalyseExpression SqlAnalyser::analyseExpression(TextView text, IAnalyse& analysis) const
{
    return analyseIn(text, analysis, nullptr);
}

stAnalyseExpression SqlAnalyser::analyseExpression(TextView text, IAnalyse& analysis,
                                                   const stContexteExpression& context) const
{
    return analyseIn(text, analysis, &context);
}

std::optional<std::vector<ISqlAnalyse::STOPEXPRESSION>> SqlAnalyser::listeExpression(TextView text) const
{
    const sql::ExprPtr root = parsedCalculation(text);
    if (!root)
        return std::nullopt;
    std::vector<STOPEXPRESSION> records;
    listInPrefixOrder(*root, records);
    return records;
}

bool SqlAnalyser::expressionsEquivalentes(TextView first, TextView second) const
{
    const sql::ExprPtr a = parsedCalculation(first);
    const sql::ExprPtr b = parsedCalculation(second);
    return a && b && canonicalForm(*a) == canonicalForm(*b);
}

std::span<const stMotSQL> SqlAnalyser::tableDesMots() const
{
    return sql::wordTable();
}

TextView SqlAnalyser::nomFonction(eNoeudSQL kind) const
{
    return sql::wordFor(kind);
}

std::vector<std::uint8_t> SqlBuilder::formeEnregistree(TextView text, std::span<const Text> parameters,
                                                       const stOptionsFormeSQL& options) const
{
    Text form =
        os::format(u"TQSQL 1\n%d %d %d\n", options.bParcoursDynamique, options.bSansCorrection, options.bUnicode);
    for (const Text& name : parameters)
        form += (&name == parameters.data() ? u"" : u"\t") + name;
    const std::string bytes = os::toUtf8(form + u'\n' + Text(text));
    return {bytes.begin(), bytes.end()};
}

stTexteAvecValeurs SqlBuilder::texteAvecValeurs(TextView text, IAnalyse& analysis,
                                                std::span<const stValeurParametre> values) const
{
    try
    {
        return {sql::substitute(text, analysis, values), {}};
    }
    catch (const sql::Error& error)
    {
        return {std::nullopt, error.message};
    }
}

}  // namespace host
