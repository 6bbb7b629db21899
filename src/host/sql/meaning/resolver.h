#pragma once

#include "contract/composants_sql.h"
#include "host/sql/meaning/scope.h"

#include <functional>

namespace host::sql
{

// Binds every name of a tree to what it means, by SQLite's rules, and types every expression. Throws Error.
class Resolver
{
public:
    enum class Unknown
    {
        IsError,
        IsLeftToSqlite,  // a table or a function that the analysis does not list may still exist
    };
    // Null when the name is no query. It is asked before the analysis.
    using QueryFinder = std::function<const DeclaredQuery*(TextView)>;

    Resolver(TextView source, IAnalyse& analysis, Unknown unknown, QueryFinder findQuery = {});

    void resolve(Statement& statement);
    // Without a context, any file of the analysis may be meant. The resolver must outlive the use of the tree.
    void resolve(Expr& expression, const stContexteExpression* context);

    // The files of the analysis that were named, each once. Taken away.
    std::vector<Text> takeFiles() { return std::move(m_files); }
    // What is valid, yet seldom meant. Taken away.
    std::vector<Error> takeWarnings() { return std::move(m_warnings); }

private:
    void resolveInsert(Statement& statement, const Source& target);
    void resolveTarget(Expr& column, const Source& target);

    void resolveWith(With& with, const Scope* outer);
    void resolveQuery(Query& query, const Scope* outer, CommonTable* defined = nullptr);
    Shape resolvePart(Select& part, Scope& scope);
    Shape resolveRows(Select& part, const Scope& scope);
    void resolveResult(ResultColumn& result, const Scope& scope);
    void expandStar(ResultColumn& star, const Scope& scope) const;
    void resolveSortKey(SortKey& key, const Select& part, const Scope& scope);
    void resolveUnionSortKey(SortKey& key, const Query& query, std::span<const Scope> scopes);

    void resolveFrom(Sources& sources, Scope& scope);
    void resolveSource(Source& source, Scope& scope);
    void resolveTable(Source& table);
    void resolveJoinConditions(Source& source, const Scope& scope);
    static void mergeColumns(Source& join);

    void resolveValue(Expr& node, const Scope& scope);
    void resolveName(Expr& node, const Scope& scope);
    bool bindInAnyFile(Expr& node);
    [[noreturn]] void failUnknownName(const Expr& node, const Scope& scope) const;
    Text notInQuery(TextView name) const;
    void resolveCall(Expr& node) const;
    const Source* addLooseTable(TextView name, TextView alias);

    TextView m_source;
    IAnalyse& m_analysis;
    Unknown m_unknown;
    QueryFinder m_findQuery;
    std::vector<const CommonTable*> m_commonTables;  // in sight, the innermost last
    std::vector<Text> m_files;
    std::vector<Error> m_warnings;

    // For an expression on its own.
    bool m_anyFile = false;
    std::vector<SourcePtr> m_looseTables;
    std::vector<ResultColumn> m_looseResults;
};

}  // namespace host::sql
