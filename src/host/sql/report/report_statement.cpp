#include "host/sql/report/reporter.h"

#include "host/sql/syntax/names.h"
#include "host/sql/syntax/walk.h"

#include <limits>

namespace host::sql
{
namespace
{

std::vector<Text> parameterNames(TextView source)
{
    std::vector<Text> names;
    if (source.find_first_of(u"{:") == TextView::npos)
        return names;
    for (const Token& token : tokenize(source))
        if (token.kind == TokenKind::Parameter)
            if (Text name = token.value();
                std::none_of(names.begin(), names.end(), [&name](const Text& known) { return sameName(known, name); }))
                names.push_back(std::move(name));
    return names;
}

eJointureSQL kindOf(JoinKind kind)
{
    return kind == JoinKind::Left    ? eJointureSQL::Gauche
           : kind == JoinKind::Right ? eJointureSQL::Droite
           : kind == JoinKind::Full  ? eJointureSQL::Complete
                                     : eJointureSQL::Interne;
}

eModeUnion modeOf(SetOperator joinedBy)
{
    constexpr eModeUnion modes[] = {eModeUnion::Distinct, eModeUnion::Tous, eModeUnion::Intersection,
                                    eModeUnion::Difference};
    return modes[static_cast<int>(joinedBy)];
}

// None unless it is a constant small enough for a count and an offset to be added.
std::optional<int> rowCount(const Expr& bound)
{
    const std::optional<std::int64_t> value = integerValue(bound);
    if (!value || *value < 0 || *value > std::numeric_limits<int>::max() / 2)
        return std::nullopt;
    return static_cast<int>(*value);
}

}  // namespace

void report(const Statement& statement, stArbreSQL& tree)
{
    tree.stInstruction = Reporter(tree.sTexte).statement(statement);
    tree.tabParametres = parameterNames(tree.sTexte);
}

stInstructionSQL Reporter::statement(const Statement& whole)
{
    if (whole.kind == StatementKind::Select)
        return query(*whole.query);

    stInstructionSQL shown;
    shown.eGenre = whole.kind == StatementKind::Insert   ? eInstructionSQL::Insert
                   : whole.kind == StatementKind::Update ? eInstructionSQL::Update
                                                         : eInstructionSQL::Delete;
    shown.sTexte = whole.span.in(m_source);
    leaveOut(whole.with.span, shown);
    leaveOut(whole.onConflictSpan, shown);
    addSources(whole.tables, shown);
    if (whole.kind == StatementKind::Insert && whole.query)
        addInsertedValues(whole, shown);
    for (const Assignment& assignment : whole.assignments)
        shown.tabAffectations.push_back({node(*assignment.column), node(*assignment.value)});
    shown.stWhere = condition(whole.where);
    return shown;
}

void Reporter::addInsertedValues(const Statement& insertion, stInstructionSQL& shown)
{
    const std::vector<ExprPtr>& rows = insertion.query->parts.front().rows;
    if (rows.empty())
        return leaveOut(insertion.query->span, shown);
    leaveOut(insertion.query->with.span, shown);
    leaveOut({rows.front()->span.end, insertion.query->span.end}, shown);

    const std::vector<ExprPtr>& values = rows.front()->operands;
    shown.tabAffectations.resize(std::max(values.size(), insertion.columns.size()));
    for (std::size_t i = 0; i < insertion.columns.size(); ++i)
        shown.tabAffectations[i].stColonne = node(*insertion.columns[i]);
    for (std::size_t i = 0; i < values.size(); ++i)
        shown.tabAffectations[i].stValeur = node(*values[i]);
}

stInstructionSQL Reporter::query(const Query& whole)
{
    stInstructionSQL shown = part(whole.parts.front());
    const bool hasOwnClauses = whole.parts.size() > 1 || !whole.order.empty() || whole.limit.kind != LimitKind::None;
    if (whole.parts.front().nested && hasOwnClauses)
    {
        // The first part's own order, limit and union have no place beside those of the whole.
        leaveOut(whole.parts.front().span, shown);
        shown.tabTris.clear();
        shown.stLimite = {};
    }

    for (std::size_t i = 1; i < whole.parts.size(); ++i)
        shown.tabAutresParties.emplace_back(part(whole.parts[i])).eUnion = modeOf(whole.parts[i].joinedBy);
    if (!shown.tabAutresParties.empty())
        shown.eUnion = shown.tabAutresParties.front().eUnion;

    shown.sTexte = whole.span.in(m_source);
    leaveOut(whole.with.span, shown);
    addOrder(whole, shown);
    addLimit(whole.limit, shown);
    return shown;
}

stInstructionSQL Reporter::part(const Select& select)
{
    if (select.nested)
        return query(*select.nested);

    stInstructionSQL shown;
    shown.eGenre = eInstructionSQL::Select;
    shown.sTexte = select.span.in(m_source);
    shown.bDistinct = select.distinct;
    if (!select.rows.empty() || !select.windows.empty())
        leaveOut(select.span, shown);

    addSources(select.from, shown);
    shown.sFrom = select.fromSpan.in(m_source);
    addResults(select, shown);
    shown.stWhere = condition(select.where);
    for (const GroupKey& key : select.groups)
        shown.tabGroupes.push_back({key.position, node(*key.value)});
    shown.stHaving = condition(select.having);
    return shown;
}

void Reporter::addResults(const Select& select, stInstructionSQL& shown)
{
    shown.tabResultats.reserve(select.results.size());
    const auto add = [&](const Expr& value, const Text& alias, const Text& name)
    {
        stNoeudSQL expression = node(value);
        const eColonneResultat kind = expression.eGenre == eNoeudSQL::Colonne ? eColonneResultat::Rubrique
                                      : bEstAgregat(expression.eGenre)        ? eColonneResultat::Agregat
                                                                              : eColonneResultat::Expression;
        shown.tabResultats.push_back({kind, alias, name, std::move(expression)});
    };

    for (const ResultColumn& result : select.results)
    {
        if (result.value)
            add(*result.value, result.alias, result.name);
        for (const ExprPtr& column : result.expansion)
            add(*column, {}, column->text);
        if (result.expansionIsOpen)
            leaveOut(result.span, shown);
    }
}

void Reporter::addSources(const std::vector<SourcePtr>& sources, stInstructionSQL& shown)
{
    for (const SourcePtr& source : sources)
        if (const stCoteJointureSQL side = addSource(*source, shown); side.pclJointure)
            shown.tabJointures.push_back(*side.pclJointure);
}

stCoteJointureSQL Reporter::addSource(const Source& source, stInstructionSQL& shown)
{
    if (source.kind == SourceKind::Join)
    {
        const auto join = std::make_shared<stJointureSQL>();
        join->eGenre = kindOf(source.join);
        join->sTexte = source.span.in(m_source);
        join->stGauche = addSource(*source.left, shown);
        join->stDroite = addSource(*source.right, shown);
        join->stCondition = joinCondition(source, shown);
        return {-1, join};
    }

    IInfoFrom entry{fileName(source), source.file ? source.alias : source.visibleName(), nullptr};
    if (source.query)
        entry.pclSousRequete = std::make_shared<stInstructionSQL>(query(*source.query));
    else if (source.kind == SourceKind::Function)
        leaveOut(source.span, shown);
    shown.tabFrom.push_back(std::move(entry));
    return {static_cast<int>(shown.tabFrom.size()) - 1, nullptr};
}

std::optional<stNoeudSQL> Reporter::joinCondition(const Source& join, stInstructionSQL& shown)
{
    if (join.on)
        return node(*join.on);

    // Past a right or a full join, a merged column is no longer the left one.
    const bool merges = join.natural || !join.usingColumns.empty();
    if (join.impliedEquals.size() > 1 || join.impliedEquals.size() < join.usingColumns.size() ||
        (merges && (join.join == JoinKind::Right || join.join == JoinKind::Full)))
        leaveOut(join.span, shown);
    if (join.impliedEquals.empty())
        return std::nullopt;
    return node(*join.impliedEquals.front());
}

void Reporter::addOrder(const Query& whole, stInstructionSQL& shown)
{
    for (const SortKey& key : whole.order)
    {
        shown.tabTris.push_back({key.descending, key.position, node(*key.value)});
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
    const std::optional<int> offset = limit.offset ? rowCount(*limit.offset) : 0;
    if (!count || !offset)
        return leaveOut(limit.span, shown);

    const eLimiteSQL kind = limit.kind == LimitKind::Top      ? eLimiteSQL::Top
                            : limit.kind == LimitKind::Bottom ? eLimiteSQL::Bottom
                                                              : eLimiteSQL::Limit;
    shown.stLimite = {kind, *count + *offset, limit.offset ? *offset : -1, limit.percent};
}

std::optional<stNoeudSQL> Reporter::condition(const Filter& filter)
{
    return filter.condition ? std::optional(node(*filter.condition)) : std::nullopt;
}

void Reporter::leaveOut(Span span, stInstructionSQL& shown) const
{
    if (!span.empty())
        shown.tabHorsArbre.push_back(span.in(m_source));
}

Text Reporter::fileName(const Source& table) const
{
    return table.file ? table.name : Text(sPrefixeSousRequeteFrom) + os::toText(table.span.begin);
}

}  // namespace host::sql
