#include "host/sql/translation/write.h"

#include "host/sql/sqlite/quoting.h"
#include "host/sql/syntax/walk.h"

namespace host::sql
{
namespace
{

Text writeNames(const std::vector<Text>& names)
{
    return names.empty() ? u"" : u" (" + joined(names, u", ", quoteName) + u')';
}

Text writeWith(const With& with)
{
    if (with.tables.empty())
        return {};
    const auto writeTable = [](const CommonTable& table)
    {
        return writeName(table.name) + writeNames(table.columns) + u" AS " + table.materialization + u'(' +
               write(*table.query) + u')';
    };
    return (with.recursive ? u"WITH RECURSIVE " : u"WITH ") + joined(with.tables, u", ", writeTable) + u' ';
}

Text writeJoin(const Source& join)
{
    constexpr TextView words[] = {u"JOIN", u"CROSS JOIN", u"LEFT JOIN", u"RIGHT JOIN", u"FULL JOIN"};
    constexpr TextView naturalWords[] = {u"NATURAL JOIN", u"NATURAL CROSS JOIN", u"NATURAL LEFT JOIN",
                                         u"NATURAL RIGHT JOIN", u"NATURAL FULL JOIN"};
    const Text right = write(*join.right);
    Text text = write(*join.left) + clause((join.natural ? naturalWords : words)[static_cast<int>(join.join)], true) +
                (join.right->kind == SourceKind::Join ? u'(' + right + u')' : right);
    if (join.on)
        text += u" ON " + write(*join.on);
    return join.usingColumns.empty() ? text : text + u" USING" + writeNames(join.usingColumns);
}

// SQLite reads "A, B RIGHT JOIN C" as "(A, B) RIGHT JOIN C", and would look for USING's columns in A too.
bool mustStandApart(const Source& source)
{
    return source.kind == SourceKind::Join &&
           (source.join == JoinKind::Right || source.join == JoinKind::Full || source.natural ||
            !source.usingColumns.empty() || mustStandApart(*source.left));
}

Text writeSources(std::span<const SourcePtr> sources)
{
    return joined(sources, u", ",
                  [&sources](const SourcePtr& source) {
                      return source != sources.front() && mustStandApart(*source) ? u'(' + write(*source) + u')'
                                                                                  : write(*source);
                  });
}

Text writeFilter(TextView keyword, const Filter& filter)
{
    return filter.condition ? Text(keyword) + write(*filter.condition) : Text();
}

// The name of a column must not show the translation; nor "*" the new order of the tables.
Text writeResult(const ResultColumn& result, bool tablesMoved)
{
    if (result.value)
    {
        const Expr& value = withoutParentheses(*result.value);
        const bool needsName = result.hasAlias || value.kind != ExprKind::Name || value.isItem;
        return write(*result.value) + (needsName ? u" AS " + writeName(result.name) : u"");
    }
    if (!result.starQualifier.empty())
        return writeName(result.starQualifier) + u".*";
    if (!tablesMoved || result.expansionIsOpen)
        return u"*";
    return joined(result.expansion, u", ",
                  [](const ExprPtr& column)
                  {
                      const Text& table = column->source->visibleName();
                      return (table.empty() ? u"" : writeName(table) + u'.') + writeName(column->text);
                  });
}

Text writePart(const Select& part)
{
    if (part.nested)
        return u"SELECT * FROM (" + write(*part.nested) + u')';
    if (!part.rows.empty())
        return u"VALUES " + writeList(part.rows);

    const bool marked = hasOuterMarks(part);
    Text text =
        (part.distinct ? u"SELECT DISTINCT " : u"SELECT ") +
        joined(part.results, u", ", [marked](const ResultColumn& result) { return writeResult(result, marked); });
    if (marked)
        text += writeMarkedJoins(part);
    else
        text += (part.from.empty() ? u"" : clause(u"FROM") + writeSources(part.from)) +
                writeFilter(clause(u"WHERE"), part.where);

    if (!part.groups.empty())
        text += clause(u"GROUP BY") + joined(part.groups, u", ", [](const GroupKey& key) { return write(*key.value); });
    text += writeFilter(clause(u"HAVING"), part.having);
    if (!part.windows.empty())
        text +=
            u" WINDOW " + joined(part.windows, u", ",
                                 [](const Window& window) { return writeName(window.name) + u" AS " + write(window); });
    return text;
}

Text writeParts(const Query& query)
{
    constexpr TextView words[] = {u"UNION", u"UNION ALL", u"INTERSECT", u"EXCEPT"};
    Text text;
    for (const Select& part : query.parts)
        text += (text.empty() ? u"" : clause(words[static_cast<int>(part.joinedBy)])) + writePart(part);
    return text;
}

Text writeLimit(const Limit& limit, const Text& rows)
{
    if (limit.kind == LimitKind::None)
        return {};

    const Text total = u"(SELECT count(*) FROM (" + rows + u"))";
    Text count = write(*limit.count);
    if (limit.percent)
        count = u"((" + total + u" * " + count + u" + 99) / 100)";
    if (limit.kind == LimitKind::Bottom)
        return clause(u"LIMIT") + count + u" OFFSET " + total + u" - " + count;
    return clause(u"LIMIT") + count + (limit.offset ? u" OFFSET " + write(*limit.offset) : u"");
}

Text writeInsertedRows(const Statement& statement)
{
    if (!statement.query)
        return u"DEFAULT VALUES";
    const Query& query = *statement.query;
    if (query.parts.size() > 1 || query.parts.front().rows.empty() || query.span.end != query.parts.front().span.end ||
        !query.with.tables.empty())
        return write(query);

    const auto writeRow = [&statement](const ExprPtr& row)
    {
        std::size_t position = 0;
        const auto writeValue = [&](const ExprPtr& value)
        {
            const bool hasColumn = position < statement.columns.size();
            return writeAssigned(*value, hasColumn ? statement.columns[position++]->type : eQBTYPES::Inconnu);
        };
        return u'(' + joined(row->operands, u", ", writeValue) + u')';
    };
    return u"VALUES " + joined(query.parts.front().rows, u", ", writeRow);
}

Text writeModification(const Statement& statement)
{
    const Text conflict = statement.onConflict.empty() ? u"" : u"OR " + statement.onConflict + u' ';
    const Text target = write(*statement.tables.front());
    if (statement.kind == StatementKind::Insert)
    {
        const Text columns =
            joined(statement.columns, u", ", [](const ExprPtr& name) { return writeName(name->text); });
        const bool listed = !statement.columns.empty() && !statement.columnsImplied;
        return u"INSERT " + conflict + u"INTO " + target + (listed ? u" (" + columns + u") " : u" ") +
               writeInsertedRows(statement);
    }

    const Text where = writeFilter(clause(u"WHERE"), statement.where);
    if (statement.kind == StatementKind::Delete)
        return u"DELETE FROM " + writeSources(statement.tables) + where;

    const auto writeAssignment = [](const Assignment& assignment)
    { return writeName(assignment.column->text) + u" = " + writeAssigned(*assignment.value, assignment.column->type); };
    const auto others = std::span(statement.tables).subspan(1);
    return u"UPDATE " + conflict + target + u" SET " + joined(statement.assignments, u", ", writeAssignment) +
           (others.empty() ? u"" : clause(u"FROM") + writeSources(others)) + where;
}

}  // namespace

Text write(const Source& source)
{
    if (source.kind == SourceKind::Join)
        return writeJoin(source);
    if (source.declared)
        return u'(' + source.declared->sqlite + u") AS " + writeName(source.visibleName());

    Text text =
        source.query ? u'(' + write(*source.query) + u')' : (source.inMain ? u"main." : u"") + writeName(source.name);
    if (source.kind == SourceKind::Function)
        text += u'(' + writeList(source.arguments) + u')';
    return source.alias.empty() ? text : text + u" AS " + writeName(source.alias);
}

Text write(const Query& query)
{
    const Text rows = writeParts(query);
    return bounded(writeWith(query.with) + rows + writeOrder(query.order) + writeLimit(query.limit, rows), query.span);
}

Text write(const Statement& statement)
{
    if (statement.kind == StatementKind::Select)
        return write(*statement.query);
    return writeWith(statement.with) + writeModification(statement);
}

}  // namespace host::sql
