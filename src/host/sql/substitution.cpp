/*
 * Writes parameter values into a query as SQL literals and takes out the conditions, assignments
 * and sort keys whose parameters have no value. The query is parsed and resolved first, so that
 * the type of a parameter can decide how its value is written. The walk over the tree changes
 * nothing in the text: it records edits as spans of the source, which are applied together at the
 * end. An UPDATE or DELETE is held to stricter rules, since a lost condition could make it touch
 * more rows. A text that cannot be parsed only has its parameters replaced, token by token.
 */
#include "host/sql/substitution.h"

#include "host/sql/meaning/declared_type.h"
#include "host/sql/meaning/resolver.h"
#include "host/sql/sqlite/quoting.h"
#include "host/sql/syntax/names.h"
#include "host/sql/syntax/parse.h"
#include "host/sql/syntax/walk.h"

#include <algorithm>

namespace host::sql
{
namespace
{

// After one optional minus, the whole value must be a single numeric token: -3 and 12.5 pass,
// while +3, 1 2 and 1 OR 1 do not and end up quoted.
bool isNumber(TextView value)
{
    const TextView unsignedValue = value.substr(value.starts_with(u'-') ? 1 : 0);
    const Token first = tokenize(unsignedValue).front();
    return (first.kind == TokenKind::Integer || first.kind == TokenKind::Real) && first.text == unsignedValue;
}

bool isNumberType(eQBTYPES type)
{
    using enum eQBTYPES;
    for (const eQBTYPES number : {Entier1, Entier2, Entier4, Entier8, EntierNonSigne1, EntierNonSigne2, EntierNonSigne4,
                                  EntierNonSigne8, IdAuto4, IdAuto8, Reel4, Reel8, ReelTurbo, Monetaire, Decimal})
        if (type == number)
            return true;
    return false;
}

// "12,5" is a number to whoever types it, and a text to the database, which no number would ever equal. Where the
// column says nothing, it may be a text: it stays as typed.
Text withDecimalPoint(TextView value, eQBTYPES type)
{
    const TextView digits = value.substr(value.starts_with(u'-') || value.starts_with(u'+') ? 1 : 0);
    Text number(value);
    // Exactly one comma and otherwise digits only: 12,5 becomes 12.5, but 1,234,5 and a lone comma
    // stay as they are.
    if (isNumberType(type) && digits.size() > 1 && std::ranges::count(digits, u',') == 1 &&
        digits.find_first_not_of(u"0123456789,") == TextView::npos)
        std::ranges::replace(number, u',', u'.');
    return number;
}

// Where nothing tells the type, 007 is more likely a code than a number.
Text literal(TextView typed, eQBTYPES type)
{
    const Text value = withDecimalPoint(typed, type);
    // With an unknown type 007 is written '007', while 0 and 0.5 remain numbers.
    const bool isCode = type == eQBTYPES::Inconnu && value.size() > 1 && value[0] == u'0' && value[1] != u'.';
    if (isTextType(type) || bEstTypeTemporel(type) || isCode || !isNumber(value))
        return quoteText(value);
    // The parentheses keep the sign with its number: x-{p} with -3 gives x- (-3), never the two
    // dashes that start a comment.
    return value.starts_with(u'-') ? u'(' + Text(value) + u')' : Text(value);
}

// "Contains 50%" means those three characters.
Text likeLiteral(TextView value, const Expr& parameter, bool hasOwnEscape)
{
    // The backslash is doubled only when an ESCAPE clause is added, because without one LIKE takes
    // it literally. 50% with both marks gives '%50\%%' ESCAPE '\'. If the query has its own
    // ESCAPE, the value goes in unchanged.
    const bool escapes = !hasOwnEscape && value.find_first_of(u"%_") != TextView::npos;
    Text pattern = parameter.anyBefore ? u"%" : u"";
    for (const char16_t unit : value)
    {
        if (escapes && (unit == u'%' || unit == u'_' || unit == u'\\'))
            pattern += u'\\';
        pattern += unit;
    }
    return quoteText(pattern + (parameter.anyAfter ? u"%" : u"")) + (escapes ? u" ESCAPE '\\'" : u"");
}

// The only parameter of an IN stands for a list. The whole value stays in it, in case it was not meant as one.
Text listLiteral(TextView values, eQBTYPES type)
{
    constexpr TextView separators = u";\t\r\n";
    // For a numeric column 1;2 gives '1;2', 1, 2: the whole value first, then each part trimmed
    // and written by its own form.
    Text list = literal(values, type);
    if (values.find_first_of(separators) == TextView::npos)
        return list;
    for (std::size_t begin = 0; (begin = values.find_first_not_of(separators, begin)) != TextView::npos;)
    {
        const TextView value = values.substr(begin, values.find_first_of(separators, begin) - begin);
        list += u", " + literal(os::trimmed(value), type);
        begin += value.size();
    }
    return list;
}

// Collects the edits for one query: call inTree or inTokens once, then text. It keeps views of the
// source and of the values, which must outlive it.
class Substitution : Walker
{
public:
    Substitution(TextView source, std::span<const stValeurParametre> values) : m_source(source), m_values(values) {}

    void inTree(const Statement& statement)
    {
        // Set before any walk, because the pruning methods read it to choose between dropping a
        // condition and failing.
        m_modifies = statement.kind == StatementKind::Update || statement.kind == StatementKind::Delete;
        // An INSERT whose valueless columns can be dropped is finished here. Otherwise no edit has
        // been recorded yet and the ordinary walk takes over.
        if (statement.kind == StatementKind::Insert && dropInsertedValues(statement))
            return;
        if (!m_modifies)
            return walk(statement);

        // The parts are visited one by one so that the statement's own WHERE gets the looser rule
        // for OR, which the general walk does not give.
        walk(statement.with);
        for (const SourcePtr& table : statement.tables)
            walk(*table);
        dropAssignments(statement);
        // Taking out the whole WHERE would change every row, so this fails. A statement written
        // without a WHERE goes through.
        if (statement.where.condition && vanishes(*statement.where.condition))
            failWidening(statement.where.condition->span);
        if (statement.where.condition)
            prune(*statement.where.condition, true);
    }

    // For a text that the parser does not know: no condition can be found, so none can be taken out.
    void inTokens()
    {
        // Each parameter needs a value here, and with no type known a value such as 007 is quoted.
        for (const Token& token : tokenize(m_source))
            if (token.kind == TokenKind::Parameter)
                replace(token.span, literal(neededValue(token.value(), token.span), eQBTYPES::Inconnu));
    }

    Text text()
    {
        // Spans refer to the untouched source, so the edits are applied from left to right and
        // must not overlap. The walk ensures it by not descending into what it has removed.
        std::sort(m_edits.begin(), m_edits.end(),
                  [](const Edit& a, const Edit& b) { return a.span.begin < b.span.begin; });
        Text result;
        int copied = 0;
        for (const Edit& edit : m_edits)
        {
            result += Span{copied, edit.span.begin}.in(m_source);
            // A value must not run into its neighbours: 'a'{p} is two texts, not one that holds a quote.
            if (!result.empty() && !isBoundary(result.back()))
                result += u' ';
            result += edit.text;
            copied = edit.span.end;
            // The same care on the right: {p}AND with the value 5 becomes 5 AND.
            if (copied < std::ssize(m_source) && !isBoundary(m_source[copied]))
                result += u' ';
        }
        return result += m_source.substr(copied);
    }

private:
    struct Edit
    {
        Span span;
        Text text;
    };

    // An element of a list between commas.
    struct Element
    {
        Span span;
        bool dropped = false;
    };

    // Quotes and operators are left out, so an edit beside one gets a space, at worst a
    // superfluous one.
    static bool isBoundary(char16_t unit) { return TextView(u" \t\r\n(),=").find(unit) != TextView::npos; }

    void replace(Span span, Text text) { m_edits.push_back({span, std::move(text)}); }

    // Null both for a name that is not listed and for one listed without a value. The first entry
    // of that name counts, whatever its case. An empty text is a value here; only a sort key
    // treats it as missing.
    const Text* valueOf(TextView name) const
    {
        for (const stValeurParametre& value : m_values)
            if (os::equal(value.sNom, name, os::Ignore::Case))
                return value.sValeur ? &*value.sValeur : nullptr;
        return nullptr;
    }

    const Text& neededValue(const Text& name, Span span) const
    {
        if (const Text* value = valueOf(name))
            return *value;
        throw Error{os::formatMessage(u"Le paramètre {%1} doit avoir une valeur.", name), span};
    }

    // One missing parameter is enough: x BETWEEN {a} AND {b} lacks its value as soon as b does.
    bool lacksValue(const Expr& node) const
    {
        return holds(node,
                     [this](const Expr& under) { return under.kind == ExprKind::Parameter && !valueOf(under.text); });
    }

    [[noreturn]] static void failWidening(Span span)
    {
        throw Error{u"Sans la valeur de ses paramètres, la requête modifierait plus d'enregistrements que prévu.",
                    span};
    }

    // An AND or OR disappears only when both sides do, and a NOT with its operand. Any other
    // condition disappears whole when a parameter in it has no value.
    bool vanishes(const Expr& written) const
    {
        const Expr& condition = withoutParentheses(written);
        if (condition.kind == ExprKind::And || condition.kind == ExprKind::Or)
            return vanishes(*condition.operands[1]) && vanishes(*condition.operands[0]);
        return condition.kind == ExprKind::Not ? vanishes(*condition.operands[0]) : lacksValue(condition);
    }

    // For a condition of which something stays. In a modification's own WHERE, outside any NOT,
    // losing a side of an OR can only spare rows.
    void prune(const Expr& written, bool orSparesRows)
    {
        // The caller has checked that the condition does not vanish, so at most one side is
        // removed below. Under NOT the rule for OR turns round: NOT (a OR b) reduced to NOT a
        // matches more rows, so a modification must fail there.
        const Expr& condition = withoutParentheses(written);
        if (condition.kind == ExprKind::Not)
            return prune(*condition.operands[0], false);
        if (condition.kind != ExprKind::And && condition.kind != ExprKind::Or)
            return walk(condition);

        const Expr& left = *condition.operands[0];
        const Expr& right = *condition.operands[1];
        for (const Expr* side : {&left, &right})
        {
            // With p missing, a = {p} AND b = 1 becomes b = 1 in a SELECT and fails in a DELETE.
            // With OR, the DELETE also keeps b = 1, which matches no more rows than before.
            if (!vanishes(*side))
                prune(*side, orSparesRows);
            else if (m_modifies && !(orSparesRows && condition.kind == ExprKind::Or))
                failWidening(side->span);
            else if (side == &left)
                replace({condition.span.begin, right.span.begin}, {});
            else
                replace({left.span.end, condition.span.end}, {});
        }
    }

    void pruneClause(const Expr& condition, Span whole, TextView whenEmpty)
    {
        // These clauses include those of subqueries, where fewer rows may mean more rows modified,
        // as under NOT IN. Hence false: a modification fails on any loss, even a side of an OR.
        if (!vanishes(condition))
            return prune(condition, false);
        if (m_modifies)
            failWidening(condition.span);
        replace(whole, Text(whenEmpty));
    }

    // False when nothing would be left of the list; it is then untouched.
    bool dropElements(const std::vector<Element>& list)
    {
        // The dropped elements at the front go with the comma after them, the later ones with the
        // comma before. From a, b, c without a and c, the edits remove "a, " and ", c" and leave
        // b.
        const auto firstKept = std::find_if(list.begin(), list.end(), [](const Element& one) { return !one.dropped; });
        if (firstKept == list.end())
            return false;
        if (firstKept != list.begin())
            replace({list.front().span.begin, firstKept->span.begin}, {});
        for (auto element = firstKept + 1; element != list.end(); ++element)
            if (element->dropped)
                replace({(element - 1)->span.end, element->span.end}, {});
        return true;
    }

    void dropAssignments(const Statement& update)
    {
        std::vector<Element> list;
        for (const Assignment& assignment : update.assignments)
            list.push_back(
                {{assignment.column->span.begin, assignment.value->span.end}, lacksValue(*assignment.value)});
        // A column whose value is missing is left unchanged by the update. If no assignment would
        // stay, the list is kept whole and the walk below reports the missing value. A DELETE has
        // no assignments and passes through.
        const bool someStay = dropElements(list);
        for (const Assignment& assignment : update.assignments)
            if (!someStay || !lacksValue(*assignment.value))
                walk(*assignment.value);
    }

    // A column without a value keeps its default. False when that does not apply.
    bool dropInsertedValues(const Statement& insertion)
    {
        // Applies only to a single row of VALUES with its columns written out and no WITH. With
        // several rows, a column could not be left out for one of them alone. The equal counts
        // also make the indexing below valid.
        const Query* query = insertion.query.get();
        if (!query || insertion.columnsImplied || !insertion.with.tables.empty() || !query->with.tables.empty())
            return false;
        const std::vector<ExprPtr>& rows = query->parts.front().rows;
        if (rows.empty() || rows.front()->span.end != query->span.end ||
            rows.front()->operands.size() != insertion.columns.size())
            return false;

        std::vector<Element> columns;
        std::vector<Element> values;
        for (const ExprPtr& value : rows.front()->operands)
        {
            columns.push_back({insertion.columns[values.size()]->span, lacksValue(*value)});
            values.push_back({value->span, lacksValue(*value)});
        }
        // Both lists carry the same flags, so they are edited together or not at all. False, when
        // every value is missing, leads back to the ordinary walk, which reports the first one.
        if (!dropElements(columns) || !dropElements(values))
            return false;
        for (const ExprPtr& value : rows.front()->operands)
            if (!lacksValue(*value))
                walk(*value);
        return true;
    }

    // The value of a sort parameter names a result column, and perhaps a direction. It is never copied into the text.
    static Text sortKey(TextView value, const SortKey& key, const Query& query)
    {
        TextView name = os::trimmed(value);
        bool descending = key.descending;
        // Only the last word can be a direction, so names with spaces work, and it overrides the
        // one written in the query. With nom as the second column, "nom desc" gives 2 DESC.
        if (const std::size_t blank = name.rfind(u' ');
            blank != TextView::npos && isOneOf(name.substr(blank + 1), {u"ASC", u"DESC"}))
        {
            descending = sameName(name.substr(blank + 1), u"DESC");
            name = os::trimmed(name.substr(0, blank));
        }
        const std::vector<Output>& columns = query.shape.columns;
        // A column is found by its name or by its position counted from 1. Only that position is
        // written, so an unmatched value can do no more than raise the error below.
        for (int i = 0; i < std::ssize(columns); ++i)
            if (os::equal(columns[i].name, name, os::Ignore::Case) || os::parseInteger(name) == i + 1)
                return os::toText(i + 1) + (descending ? u" DESC" : u" ASC");
        throw Error{os::formatMessage(u"Le tri demandé, <%1>, n'est pas une rubrique du résultat.", value), key.span};
    }

    using Walker::walk;
    void walk(const Expr& node) override
    {
        const Expr* second = node.operands.size() > 1 ? node.operands[1].get() : nullptr;
        const bool takesParameter = second && second->kind == ExprKind::Parameter;
        if (node.kind == ExprKind::Parameter)
            return replace(node.span, literal(neededValue(node.text, node.span), node.type));

        // A third operand means that the pattern already has its own ESCAPE. An IN with several
        // items has more than two operands, so its parameters are written one by one through the
        // general walk.
        if (takesParameter && (second->anyBefore || second->anyAfter))
            replace(second->span,
                    likeLiteral(neededValue(second->text, second->span), *second, node.operands.size() > 2));
        else if (takesParameter && node.kind == ExprKind::In && node.operands.size() == 2)
            replace(second->span, listLiteral(neededValue(second->text, second->span), second->type));
        else
            return Walker::walk(node);

        // The second operand is already replaced: walking it again would record a second edit for
        // the same span.
        for (const ExprPtr& operand : node.operands)
            if (operand.get() != second)
                walk(*operand);
    }

    void walkFilter(const Filter& filter) override
    {
        // The removal starts at filter.begin and not at the condition, so nothing is left
        // introducing an empty clause.
        if (filter.condition)
            pruneClause(*filter.condition, {filter.begin, filter.condition->span.end}, {});
    }

    // Only the condition is replaced, which leaves the join well formed and pairing all rows.
    void walkJoinCondition(const Expr& condition) override { pruneClause(condition, condition.span, u"1 = 1"); }

    // A bare number there would designate a column.
    void walkGroupKey(const Expr& key) override
    {
        // The rule covers a key that is nothing but a parameter, even in parentheses: 2 is written
        // '2'. Within a larger expression, parameters follow the ordinary walk.
        const Expr& inner = withoutParentheses(key);
        if (inner.kind != ExprKind::Parameter)
            return walk(key);
        replace(inner.span, quoteText(neededValue(inner.text, inner.span)));
    }

    void walkOrder(const Query& query) override
    {
        std::vector<Element> list;
        for (const SortKey& key : query.order)
        {
            const bool isParameter = key.value->kind == ExprKind::Parameter;
            const Text* value = isParameter ? valueOf(key.value->text) : nullptr;
            // A key that is a parameter with a missing or empty value is dropped. A parameter
            // inside an expression is not optional and fails without a value.
            list.push_back({key.span, isParameter && (!value || value->empty())});
            if (!isParameter)
                walk(*key.value);
            else if (!list.back().dropped)
                replace({key.span.begin, key.nulls.empty() ? key.span.end : key.nulls.begin},
                        sortKey(*value, key, query));
        }
        // When no key is left, the whole clause is removed from orderBegin on.
        if (!list.empty() && !dropElements(list))
            replace({query.orderBegin, list.back().span.end}, {});
    }

    TextView m_source;
    std::span<const stValeurParametre> m_values;
    // True for UPDATE and DELETE only. The SELECT of an INSERT loses its conditions as any other
    // query does.
    bool m_modifies = false;
    std::vector<Edit> m_edits;
};

// Null when the text cannot be parsed. Resolving only tells types: its errors are for the run to report.
std::optional<Statement> understood(TextView text, IAnalyse& analysis)
{
    std::optional<Statement> statement;
    try
    {
        // Stored before resolving, so an error from the resolver still returns the parsed tree,
        // with the types found until then.
        statement = parseStatement(text);
        Resolver(text, analysis, Resolver::Unknown::IsLeftToSqlite).resolve(*statement);
    }
    catch (const Error&)
    {
        return statement;
    }
    return statement;
}

}  // namespace

Text substitute(TextView text, IAnalyse& analysis, std::span<const stValeurParametre> values)
{
    // A parameter needs one of these characters, so other queries are returned without being
    // parsed.
    if (text.find_first_of(u"{:") == TextView::npos)
        return Text(text);

    Substitution substitution(text, values);
    // Errors raised while substituting, such as a missing value, are not caught here and reach the
    // caller.
    if (const std::optional<Statement> statement = understood(text, analysis))
        substitution.inTree(*statement);
    else
        substitution.inTokens();
    return substitution.text();
}

}  // namespace host::sql
