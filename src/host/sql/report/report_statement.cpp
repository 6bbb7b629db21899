/*
 * Turns a parsed statement into the instruction of the contract. A SELECT goes through query,
 * which shows its first part in the instruction itself and the others in tabAutresParties; a
 * sub-query comes back to query through subquery, with an instruction of its own. INSERT, UPDATE
 * and DELETE are filled directly by statement. What the instruction cannot hold is passed to
 * leaveOut, which adds its text to tabHorsArbre of the instruction being filled. Result names and
 * parameters are moved out on the way, so a statement can be reported only once.
 */
#include "host/sql/report/reporter.h"

#include "host/sql/syntax/names.h"
#include "host/sql/syntax/walk.h"

#include <limits>

namespace host::sql
{
namespace
{

// A join that is neither left, right nor full is shown as Interne.
eJointureSQL kindOf(JoinKind kind)
{
    return kind == JoinKind::Left    ? eJointureSQL::Gauche
           : kind == JoinKind::Right ? eJointureSQL::Droite
           : kind == JoinKind::Full  ? eJointureSQL::Complete
                                     : eJointureSQL::Interne;
}

eModeUnion modeOf(SetOperator joinedBy)
{
    // Indexed by the value of the SetOperator: the order here must follow that enumeration, and a
    // new operator needs its entry, or the read goes past the end.
    constexpr eModeUnion modes[] = {eModeUnion::Distinct, eModeUnion::Tous, eModeUnion::Intersection,
                                    eModeUnion::Difference};
    return modes[static_cast<int>(joinedBy)];
}

// None unless it is a constant small enough for a count and an offset to be added.
std::optional<int> rowCount(const Expr& bound)
{
    const std::optional<std::int64_t> value = integerValue(bound);
    // Half of the largest int is 1073741823. Two such values add up to 2147483646, so the sum made
    // in addLimit cannot overflow.
    if (!value || *value < 0 || *value > std::numeric_limits<int>::max() / 2)
        return std::nullopt;
    return static_cast<int>(*value);
}

}  // namespace

void report(Statement&& statement, stArbreSQL& tree)
{
    Reporter(tree.sTexte, tree.clNoms).statement(statement, tree.stInstruction);
    tree.tabParametres = std::move(statement.parameters);
}

void Reporter::statement(const Statement& whole, stInstructionSQL& shown)
{
    if (whole.kind == StatementKind::Select)
        return query(*whole.query, shown);

    shown.eGenre = whole.kind == StatementKind::Insert   ? eInstructionSQL::Insert
                   : whole.kind == StatementKind::Update ? eInstructionSQL::Update
                                                         : eInstructionSQL::Delete;
    shown.sTexte = whole.span.in(m_source);
    // Clauses that were not written have an empty span, which leaveOut ignores, so no test is
    // needed here.
    leaveOut(whole.with.span, shown);
    leaveOut(whole.onConflictSpan, shown);
    addSources(whole.tables, shown);
    if (whole.kind == StatementKind::Insert && whole.query)
        addInsertedValues(whole, shown);
    for (const Assignment& assignment : whole.assignments)
    {
        stAffectationSQL& shownAssignment = shown.tabAffectations.emplace_back();
        node(*assignment.column, shownAssignment.stColonne.emplace());
        node(*assignment.value, shownAssignment.stValeur.emplace());
    }
    condition(whole.where, shown.stWhere);
}

void Reporter::addInsertedValues(const Statement& insertion, stInstructionSQL& shown)
{
    // Only a VALUES list can be shown as assignments. With an INSERT ... SELECT there are no rows,
    // and the whole query is left out.
    const std::vector<ExprPtr>& rows = insertion.query->parts.front().rows;
    if (rows.empty())
        return leaveOut(insertion.query->span, shown);
    leaveOut(insertion.query->with.span, shown);
    // Only the first row is shown. For VALUES (1, 2), (3, 4), the text from just after "(1, 2)" to
    // the end of the query is left out; with a single row and nothing behind it, the span is
    // empty.
    leaveOut({rows.front()->span.end, insertion.query->span.end}, shown);

    const Operands& values = rows.front()->operands;
    // Columns and values are paired by position. The longer list decides the size, so without a
    // column list each value still has an assignment, whose stColonne stays empty.
    shown.tabAffectations.resize(std::max(values.size(), insertion.columns.size()));
    for (std::size_t i = 0; i < insertion.columns.size(); ++i)
        node(*insertion.columns[i], shown.tabAffectations[i].stColonne.emplace());
    for (std::size_t i = 0; i < values.size(); ++i)
        node(*values[i], shown.tabAffectations[i].stValeur.emplace());
}

void Reporter::query(Query& whole, stInstructionSQL& shown)
{
    // The first part is written straight into shown, so this has to come before the text, order
    // and limit of the whole, which replace or complete what it sets.
    part(whole.parts.front(), shown);
    const bool hasOwnClauses = whole.parts.size() > 1 || !whole.order.empty() || whole.limit.kind != LimitKind::None;
    if (whole.parts.front().nested && hasOwnClauses)
    {
        // The first part's own order, limit and union have no place beside those of the whole.
        leaveOut(whole.parts.front().span, shown);
        // A nested first part was reported by query and has filled these already. They are emptied
        // so that addOrder and addLimit, below, describe the whole alone.
        shown.tabTris.clear();
        shown.stLimite = {};
    }

    shown.tabAutresParties.reserve(whole.parts.size() - 1);
    for (std::size_t i = 1; i < whole.parts.size(); ++i)
    {
        stInstructionSQL& other = shown.tabAutresParties.emplace_back();
        part(whole.parts[i], other);
        // Set after part, because a nested part goes through query, which can write eUnion itself.
        other.eUnion = modeOf(whole.parts[i].joinedBy);
    }
    // The whole repeats its first operator: for "A UNION B EXCEPT C", B holds Distinct, C holds
    // Difference and the whole holds Distinct.
    if (!shown.tabAutresParties.empty())
        shown.eUnion = shown.tabAutresParties.front().eUnion;

    shown.sTexte = whole.span.in(m_source);
    leaveOut(whole.with.span, shown);
    addOrder(whole, shown);
    addLimit(whole.limit, shown);
}

std::shared_ptr<const stInstructionSQL> Reporter::subquery(Query& whole)
{
    // Having its own instruction, a sub-query also keeps its own list of what was left out;
    // nothing is added to that of the enclosing statement.
    const auto shown = std::make_shared<stInstructionSQL>();
    query(whole, *shown);
    return shown;
}

void Reporter::part(Select& select, stInstructionSQL& shown)
{
    // A parenthesised query fills the same instruction, so the parentheses add no level to the
    // tree.
    if (select.nested)
        return query(*select.nested, shown);

    shown.eGenre = eInstructionSQL::Select;
    shown.sTexte = select.span.in(m_source);
    shown.bDistinct = select.distinct;
    // VALUES rows and a WINDOW clause have no place in the instruction. The whole text of the part
    // is then left out, while the clauses that can be shown are still filled below.
    if (!select.rows.empty() || !select.windows.empty())
        leaveOut(select.span, shown);

    addSources(select.from, shown);
    shown.sFrom = select.fromSpan.in(m_source);
    addResults(select, shown);
    condition(select.where, shown.stWhere);
    shown.tabGroupes.reserve(select.groups.size());
    for (const GroupKey& key : select.groups)
    {
        stGroupeSQL& group = shown.tabGroupes.emplace_back();
        group.nPosition = key.position;
        node(*key.value, group.stExpression);
    }
    condition(select.having, shown.stHaving);
}

void Reporter::addResults(Select& select, stInstructionSQL& shown)
{
    // Counted first so that the large result nodes are not moved while the vector grows: "a, *"
    // over three columns reserves 1 + 3.
    std::size_t columns = 0;
    for (const ResultColumn& result : select.results)
        columns += (result.value != nullptr) + result.expansion.size();
    shown.tabResultats.reserve(columns);
    const auto add = [&](const Expr& value, const Text* alias, Text&& name)
    {
        stResultatSQL& column = shown.tabResultats.emplace_back();
        node(value, column.stExpression);
        // The kind is read from the node just built, so an aggregate with FILTER or OVER, shown as
        // Autre, is not taken for an Agregat.
        const eNoeudSQL kind = column.stExpression.eGenre;
        column.eGenre = kind == eNoeudSQL::Colonne ? eColonneResultat::Rubrique
                        : bEstAgregat(kind)        ? eColonneResultat::Agregat
                                                   : eColonneResultat::Expression;
        column.bAlias = alias != nullptr;
        if (alias)
            column.sAlias = *alias;
        // This move must come last: for a column of a "*", name refers to the very text that node
        // has just read.
        column.sNom = std::move(name);
    };

    // Nothing reads a result's name once it is reported, nor the name of a column that a "*" stands for.
    for (ResultColumn& result : select.results)
    {
        if (result.value)
            add(*result.value, result.hasAlias ? &result.alias : nullptr, std::move(result.name));
        for (const ExprPtr& column : result.expansion)
            add(*column, nullptr, std::move(column->text));
        if (result.expansionIsOpen)
            leaveOut(result.span, shown);
    }
}

void Reporter::addSources(const Sources& sources, stInstructionSQL& shown)
{
    // The counts start from what the vectors already hold, since reserve takes a total.
    std::size_t tables = shown.tabFrom.size();
    std::size_t joins = shown.tabJointures.size();
    for (const SourcePtr& source : sources)
    {
        forEachTable(*source, [&tables](const Source&) { ++tables; });
        joins += source->kind == SourceKind::Join;
    }
    shown.tabFrom.reserve(tables);
    shown.tabJointures.reserve(joins);
    // Only outermost joins go into tabJointures; a join within a join hangs from its side. So
    // nothing below describeJoin grows that vector, and the reference it is given stays valid.
    for (const SourcePtr& source : sources)
        if (source->kind == SourceKind::Join)
            describeJoin(*source, shown.tabJointures.emplace_back(), shown);
        else
            addSource(*source, shown);
}

// Gives either an index in tabFrom or, for a join, -1 with the join itself. For "(a JOIN b) JOIN
// c", the tables get 0, 1 and 2; the outer join has {-1, inner join} on its left and 2 on its
// right.
stCoteJointureSQL Reporter::addSource(const Source& source, stInstructionSQL& shown)
{
    if (source.kind == SourceKind::Join)
    {
        const auto join = std::make_shared<stJointureSQL>();
        describeJoin(source, *join, shown);
        return {-1, join};
    }

    // For a file the alias is given as it is, even when empty; other sources give the name by
    // which the statement sees them.
    IInfoFrom entry{fileName(source), source.file ? source.alias : source.visibleName(), nullptr};
    if (source.query)
        entry.pclSousRequete = subquery(*source.query);
    else if (source.kind == SourceKind::Function)
        leaveOut(source.span, shown);
    shown.tabFrom.push_back(std::move(entry));
    return {static_cast<int>(shown.tabFrom.size()) - 1, nullptr};
}

void Reporter::describeJoin(const Source& join, stJointureSQL& shown, stInstructionSQL& statement)
{
    shown.eGenre = kindOf(join.join);
    shown.sTexte = join.span.in(m_source);
    // The left side goes first, so that tabFrom follows the order of the text.
    shown.stGauche = addSource(*join.left, statement);
    shown.stDroite = addSource(*join.right, statement);
    joinCondition(join, shown, statement);
}

void Reporter::joinCondition(const Source& join, stJointureSQL& shown, stInstructionSQL& statement)
{
    // An explicit ON settles the condition, and the implied equalities are not looked at.
    if (join.on)
        return node(*join.on, shown.stCondition.emplace());

    // Past a right or a full join, a merged column is no longer the left one.
    const bool merges = join.natural || !join.usingColumns.empty();
    // stCondition receives one equality. For USING (a, b), it shows the one on a, and the join's
    // text is left out to tell that more is required. The same is done when some USING column gave
    // no equality.
    if (join.impliedEquals.size() > 1 || join.impliedEquals.size() < join.usingColumns.size() ||
        (merges && (join.join == JoinKind::Right || join.join == JoinKind::Full)))
        leaveOut(join.span, statement);
    if (!join.impliedEquals.empty())
        node(*join.impliedEquals.front(), shown.stCondition.emplace());
}

void Reporter::addOrder(const Query& whole, stInstructionSQL& shown)
{
    shown.tabTris.reserve(whole.order.size());
    for (const SortKey& key : whole.order)
    {
        stTriSQL& sort = shown.tabTris.emplace_back();
        // NULLs come last by default under DESC. "DESC NULLS FIRST" has both flags true, so its
        // NULLS clause is left out, while "DESC NULLS LAST" says nothing new.
        sort.bDecroissant = key.descending;
        sort.nPosition = key.position;
        node(*key.value, sort.stExpression);
        // NULLs come first in a rising order unless told otherwise.
        if (key.nullsFirst == key.descending)
            leaveOut(key.nulls, shown);
    }
}

void Reporter::addLimit(const Limit& limit, stInstructionSQL& shown) const
{
    if (limit.kind == LimitKind::None)
        return;
    const std::optional<int> count = rowCount(*limit.count);
    // A missing offset counts as 0, which keeps it apart from one that is no usable constant.
    const std::optional<int> offset = limit.offset ? rowCount(*limit.offset) : 0;
    // One unusable bound, such as a parameter or a negative number, leaves out the whole clause
    // rather than showing half of it.
    if (!count || !offset)
        return leaveOut(limit.span, shown);

    const eLimiteSQL kind = limit.kind == LimitKind::Top      ? eLimiteSQL::Top
                            : limit.kind == LimitKind::Bottom ? eLimiteSQL::Bottom
                                                              : eLimiteSQL::Limit;
    // The count includes the skipped rows: LIMIT 10 OFFSET 5 is shown as 15 and 5. An offset of -1
    // means that none was written, unlike OFFSET 0.
    shown.stLimite = {kind, *count + *offset, limit.offset ? *offset : -1, limit.percent};
}

void Reporter::condition(const Filter& filter, std::optional<stNoeudSQL>& shown)
{
    if (filter.condition)
        node(*filter.condition, shown.emplace());
}

void Reporter::leaveOut(Span span, stInstructionSQL& shown) const
{
    if (!span.empty())
        shown.tabHorsArbre.push_back(span.in(m_source));
}

// A source without a file is named after its position in the text, which tells two sub-queries
// apart. addSource and namesOf both use this name, so a column's sFichier matches its entry in
// tabFrom.
Text Reporter::fileName(const Source& table) const
{
    return table.file ? table.name : Text(sPrefixeSousRequeteFrom) + os::toText(table.span.begin);
}

}  // namespace host::sql
