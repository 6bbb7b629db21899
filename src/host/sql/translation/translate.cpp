/*
 * Translates the editor's SQL in three steps: parse, resolve the names, write. When the resolver
 * asks for a name that belongs to a query of the project, the same Translator runs these steps on
 * that query's text and keeps the outcome in m_queries. A text that cannot be parsed goes on as it
 * is, without a diagnosis; an error in a later step becomes the diagnosis.
 */
#include "host/sql/translation/translate.h"

#include "host/sql/meaning/resolver.h"
#include "host/sql/syntax/names.h"
#include "host/sql/syntax/parse.h"
#include "host/sql/translation/write.h"

namespace host::sql
{
namespace
{

std::optional<Statement> parsed(TextView text)
{
    try
    {
        return parseStatement(text);
    }
    catch (const Error&)
    {
        return std::nullopt;
    }
}

// Fit to stand between parentheses: without a final semicolon or comment.
Text bareStatement(TextView text)
{
    // The end moves only past tokens that count, so "SELECT 1;" is cut at 8, while a semicolon
    // between two statements stays inside.
    int end = 0;
    for (const Token& token : tokenize(text))
        if (token.kind != TokenKind::End && token.text != u";")
            end = token.span.end;
    return Text(text.substr(0, end));
}

class Translator
{
public:
    // Entries hold views of the texts, so the queries must outlive the translator. Of two entries
    // under one key, the last text wins.
    Translator(IAnalyse& analysis, std::span<const NamedQuery> queries) : m_analysis(analysis)
    {
        for (const NamedQuery& query : queries)
            m_queries[query.name].text = query.text;
    }

    Text translate(Statement& statement, TextView text)
    {
        Resolver(text, m_analysis, Resolver::Unknown::IsLeftToSqlite, [this](TextView name) { return find(name); })
            .resolve(statement);
        return write(statement);
    }

private:
    struct Entry
    {
        TextView text;
        bool inProgress = false;
        std::optional<DeclaredQuery> declared;
    };

    // Within its own text, a query's name is left to the database: a query may be named after its table.
    const DeclaredQuery* find(TextView name)
    {
        const auto found = m_queries.find(name);
        if (found == m_queries.end() || found->second.inProgress)
            return nullptr;

        // The reference survives the nested calls of find, because nothing is inserted in the map
        // after the constructor.
        Entry& entry = found->second;
        if (!entry.declared)
        {
            entry.inProgress = true;
            entry.declared = declare(name, entry.text);
            entry.inProgress = false;
        }
        return &*entry.declared;
    }

    DeclaredQuery declare(TextView name, TextView text)
    {
        try
        {
            if (text.empty())
                throw Error{u"son texte n'a pas pu être préparé. Vérifiez ses paramètres.", {}};
            // A text the parser cannot read may still suit SQLite, so it is passed on with its
            // columns left open instead of being refused.
            std::optional<Statement> statement = parsed(text);
            if (!statement)
                return {bareStatement(text), {.columns = {}, .open = true}};
            if (statement->kind != StatementKind::Select)
                throw Error{u"Seule une requête de sélection peut servir de source.", {}};
            Text sqlite = translate(*statement, text);
            return {std::move(sqlite), statement->query->shape};
        }
        catch (const Error& error)
        {
            // The position is dropped, since it would point into this query's text and not into
            // the one being translated.
            throw Error{os::formatMessage(u"Requête <%1> : %2", name, error.message), {}};
        }
    }

    IAnalyse& m_analysis;
    NameMap<Entry> m_queries;
};

}  // namespace

Translation translate(TextView text, IAnalyse& analysis, std::span<const NamedQuery> queries, Parameters parameters)
{
    // Must stay alive until the text is written. The names of all the texts are kept before any
    // writing, so that a renamed parameter cannot take one that appears later.
    std::optional<NamedParameters> named;
    if (parameters == Parameters::Named)
    {
        named.emplace();
        named->keepNamesOf(text);
        for (const NamedQuery& query : queries)
            named->keepNamesOf(query.text);
    }
    std::optional<Statement> statement = parsed(text);
    try
    {
        return {statement ? Translator(analysis, queries).translate(*statement, text) : Text(text), std::nullopt};
    }
    catch (const Error& error)
    {
        // Left to itself, SQLite could take a query for the table of the same name.
        return {queries.empty() ? Text(text) : Text(), error.message};
    }
}

}  // namespace host::sql
