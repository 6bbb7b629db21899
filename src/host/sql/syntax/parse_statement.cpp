#include "host/sql/syntax/parser.h"

namespace host::sql
{

Statement Parser::wholeStatement()
{
    Statement statement;
    const int begin = here();
    statement.with = withClause();

    if (atOneOf({u"INSERT", u"REPLACE"}))
        insertion(statement);
    else if (accept(u"UPDATE"))
        update(statement);
    else if (accept(u"DELETE"))
        deletion(statement);
    else if (atOneOf({u"SELECT", u"VALUES", u"("}))
        statement.query = queryAfter(std::exchange(statement.with, {}), begin);
    else
        failExpecting(u"SELECT, INSERT, UPDATE ou DELETE");
    statement.span = spanFrom(begin);

    while (accept(u";"))
        continue;
    if (peek().kind != TokenKind::End)
        failExpecting(u"la fin de la requête");
    statement.parameters = std::move(m_parameters);
    return statement;
}

void Parser::conflictClause(Statement& statement)
{
    const int begin = here();
    if (!accept(u"OR"))
        return;
    statement.onConflict = expectOneOf({u"ROLLBACK", u"ABORT", u"FAIL", u"IGNORE", u"REPLACE"});
    statement.onConflictSpan = spanFrom(begin);
}

void Parser::insertion(Statement& statement)
{
    statement.kind = StatementKind::Insert;
    if (accept(u"INSERT"))
        conflictClause(statement);
    else
    {
        statement.onConflict = u"REPLACE";
        statement.onConflictSpan = advance().span;
    }
    expect(u"INTO");
    statement.tables.push_back(tableName());

    if (at(u"(") && !atQuery(1))
    {
        advance();
        do
            statement.columns.push_back(columnName());
        while (accept(u","));
        expect(u")");
    }
    if (!accept(u"DEFAULT", u"VALUES"))
        statement.query = query();
}

void Parser::update(Statement& statement)
{
    statement.kind = StatementKind::Update;
    conflictClause(statement);
    sourceList(statement.tables);
    expect(u"SET");
    do
    {
        Assignment& assignment = statement.assignments.emplace_back();
        assignment.column = columnName();
        expect(u"=");
        assignment.value = expression();
    } while (accept(u","));
    if (accept(u"FROM"))
        sourceList(statement.tables);
    statement.where = filter(u"WHERE");
}

void Parser::deletion(Statement& statement)
{
    statement.kind = StatementKind::Delete;
    expect(u"FROM");
    sourceList(statement.tables);
    statement.where = filter(u"WHERE");
}

}  // namespace host::sql
