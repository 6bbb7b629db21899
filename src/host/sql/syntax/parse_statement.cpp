#include "host/sql/syntax/parser.h"

using namespace std::string_view_literals;

namespace host::sql
{

Statement Parser::wholeStatement()
{
    Statement statement;
    const int begin = here();
    statement.with = withClause();

    if (atOneOf({u"INSERT"sv, u"REPLACE"sv}))
        insertion(statement);
    else if (accept(u"UPDATE"sv))
        update(statement);
    else if (accept(u"DELETE"sv))
        deletion(statement);
    else if (atOneOf({u"SELECT"sv, u"VALUES"sv, u"("sv}))
        statement.query = queryAfter(std::exchange(statement.with, {}), begin);
    else
        failExpecting(u"SELECT, INSERT, UPDATE ou DELETE"sv);
    statement.span = spanFrom(begin);

    while (accept(u";"sv))
        continue;
    if (peek().kind != TokenKind::End)
        failExpecting(u"la fin de la requête"sv);
    statement.parameters = std::move(m_parameters);
    return statement;
}

void Parser::conflictClause(Statement& statement)
{
    const int begin = here();
    if (!accept(u"OR"sv))
        return;
    statement.onConflict = expectOneOf({u"ROLLBACK"sv, u"ABORT"sv, u"FAIL"sv, u"IGNORE"sv, u"REPLACE"sv});
    statement.onConflictSpan = spanFrom(begin);
}

void Parser::insertion(Statement& statement)
{
    statement.kind = StatementKind::Insert;
    if (accept(u"INSERT"sv))
        conflictClause(statement);
    else
    {
        statement.onConflict = u"REPLACE"sv;
        statement.onConflictSpan = advance().span;
    }
    expect(u"INTO"sv);
    statement.tables.push_back(tableName());

    if (at(u"("sv) && !atQuery(1))
    {
        advance();
        do
            statement.columns.push_back(columnName());
        while (accept(u","sv));
        expect(u")"sv);
    }
    if (!accept(u"DEFAULT"sv, u"VALUES"sv))
        statement.query = query();
}

void Parser::update(Statement& statement)
{
    statement.kind = StatementKind::Update;
    conflictClause(statement);
    sourceList(statement.tables);
    expect(u"SET"sv);
    do
    {
        Assignment& assignment = statement.assignments.emplace_back();
        assignment.column = columnName();
        expect(u"="sv);
        assignment.value = expression();
    } while (accept(u","sv));
    if (accept(u"FROM"sv))
        sourceList(statement.tables);
    statement.where = filter(u"WHERE"sv);
}

void Parser::deletion(Statement& statement)
{
    statement.kind = StatementKind::Delete;
    expect(u"FROM"sv);
    sourceList(statement.tables);
    statement.where = filter(u"WHERE"sv);
}

}  // namespace host::sql
