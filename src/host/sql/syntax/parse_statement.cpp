/*
 * Reads one whole statement and checks that nothing but semicolons follows it. wholeStatement()
 * reads a leading WITH, picks the kind from the next word, and lets insertion(), update() or
 * deletion() fill the Statement, or queryAfter() for a SELECT. Those rules share conflictClause()
 * and the source and filter rules of queries.
 */
#include "host/sql/syntax/parser.h"

using namespace std::string_view_literals;

namespace host::sql
{

Statement Parser::wholeStatement()
{
    Statement statement;
    const int begin = here();
    statement.with = withClause();

    if (atOneOf({u"INSERT"_kw, u"REPLACE"_kw}))
        insertion(statement);
    else if (accept(u"UPDATE"_kw))
        update(statement);
    else if (accept(u"DELETE"_kw))
        deletion(statement);
    else if (atOneOf({u"SELECT"_kw, u"VALUES"_kw, u"("_kw}))
        statement.query = queryAfter(std::exchange(statement.with, {}), begin);
    else
        failExpecting(u"SELECT, INSERT, UPDATE ou DELETE"sv);
    // Taken before the semicolons, which the span thus leaves out.
    statement.span = spanFrom(begin);

    while (accept(u";"_kw))
        continue;
    if (peek().kind != TokenKind::End)
        failExpecting(u"la fin de la requête"sv);
    // The constructor collected them while cutting the tokens; moving them out means that a parser
    // reads one statement.
    statement.parameters = std::move(m_parameters);
    return statement;
}

void Parser::conflictClause(Statement& statement)
{
    const int begin = here();
    if (!accept(u"OR"_kw))
        return;
    statement.onConflict =
        expectOneOf({u"ROLLBACK"_kw, u"ABORT"_kw, u"FAIL"_kw, u"IGNORE"_kw, u"REPLACE"_kw}).spelling();
    statement.onConflictSpan = spanFrom(begin);
}

void Parser::insertion(Statement& statement)
{
    statement.kind = StatementKind::Insert;
    if (accept(u"INSERT"_kw))
        conflictClause(statement);
    else
    {
        // REPLACE INTO is recorded like INSERT OR REPLACE, with the word itself as the span.
        statement.onConflict = u"REPLACE"sv;
        statement.onConflictSpan = advance().span;
    }
    expect(u"INTO"_kw);
    statement.tables.push_back(tableName());

    // "t (a, b)" lists columns, while "t (SELECT ...)" is already the query, which query() reads
    // with its parenthesis.
    if (at(u"("_kw) && !atQuery(1))
    {
        advance();
        do
            statement.columns.push_back(columnName());
        while (accept(u","_kw));
        expect(u")"_kw);
    }
    if (!accept(u"DEFAULT"_kw, u"VALUES"_kw))
        statement.query = query();
}

void Parser::update(Statement& statement)
{
    statement.kind = StatementKind::Update;
    conflictClause(statement);
    sourceList(statement.tables);
    expect(u"SET"_kw);
    do
    {
        Assignment& assignment = statement.assignments.emplace_back();
        // expression() would read "a = 1" as a comparison and swallow the equals sign.
        assignment.column = columnName();
        expect(u"="_kw);
        assignment.value = expression();
    } while (accept(u","_kw));
    // These sources are appended after the target, in the same list.
    if (accept(u"FROM"_kw))
        sourceList(statement.tables);
    statement.where = filter(u"WHERE"_kw);
}

void Parser::deletion(Statement& statement)
{
    statement.kind = StatementKind::Delete;
    expect(u"FROM"_kw);
    sourceList(statement.tables);
    statement.where = filter(u"WHERE"_kw);
}

}  // namespace host::sql
