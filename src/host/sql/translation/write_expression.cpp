/*
 * Writes a resolved expression as SQLite text. The public write calls writeNode, whose switch
 * picks the form, and operands come back through write, so the size limit is checked at every
 * level. Two thread-local variables, set while a NamedParameters lives, switch the output to text
 * for another program: parameters are then named instead of refused, and forms that need this
 * program's own functions throw. Syntax that SQLite lacks, such as ALL, ANY and RIGHT, is
 * rewritten, sometimes repeating an operand.
 */
#include "host/sql/translation/write.h"

#include "host/sql/sqlite/quoting.h"
#include "host/sql/syntax/walk.h"

#include <sqlite3.h>

namespace host::sql
{
namespace
{

Text operand(const Expr& node, std::size_t position)
{
    return write(*node.operands[position]);
}

Text negation(const Expr& node)
{
    return node.negated ? u" NOT" : u"";
}

// SQLite takes a double-quoted word that names no column for a string. The quotes must therefore
// stay, whereas writeName may drop them in a text for another program.
Text writeColumn(const Expr& node)
{
    // In a table that only SQLite knows, only SQLite can tell a name from a text.
    if (node.doubleQuoted && !node.isItem && !node.alias)
        return quoteText(node.text, u'"');
    return (node.qualifier.empty() ? u"" : writeName(node.qualifier) + u'.') + writeName(node.text);
}

Text writeCase(const Expr& node)
{
    // The operands are the subject if there is one, then WHEN and THEN pairs, then the ELSE. With
    // a subject and four operands, 1 and 2 make the pair, the loop stops at 3, and that one is the
    // ELSE.
    std::size_t next = 0;
    Text text = node.hasSubject ? u"CASE " + operand(node, next++) : u"CASE";
    for (; next + 1 < node.operands.size(); next += 2)
        text += u" WHEN " + operand(node, next) + u" THEN " + operand(node, next + 1);
    return text + (node.hasElse ? u" ELSE " + operand(node, next) : u"") + u" END";
}

// Functions that this program adds to SQLite: another program would refuse them.
void refuseOwnFunction(const Expr& node)
{
    const bool isPatindex = os::equal(node.text, u"patindex", os::Ignore::Case);
    // SQLite has an instr of its own with two arguments; only the longer form belongs to this
    // program.
    const bool isOwn = isPatindex || (os::equal(node.text, u"instr", os::Ignore::Case) && node.operands.size() > 2);
    if (isOwn && writesForAnotherProgram())
        throw Error{os::formatMessage(u"SQLite ne connaît pas la fonction %1 avec %2 arguments : seul ce programme "
                                      u"l'exécute.",
                                      isPatindex ? u"patindex" : u"instr",
                                      os::toText(static_cast<std::int64_t>(node.operands.size()))),
                    node.span};
}

Text writeCall(const Expr& node)
{
    refuseOwnFunction(node);
    if (node.text == u"LEFT")
        return writeLeft(node);
    // A negative start counts from the end: RIGHT('abcd', 2) is substr('abcd', -2, 2), 'cd'. max
    // turns a negative count into 0, which gives an empty text; without it, substr would read a
    // negative length as the characters before the start.
    if (node.text == u"RIGHT")
        return os::formatMessage(u"substr(%1, -max(%2, 0), max(%2, 0))", operand(node, 0), operand(node, 1));

    const TextView name = node.text == u"MID" ? u"SUBSTR" : node.text == u"LEN" ? u"LENGTH" : TextView(node.text);
    Text text = writeName(name) + u'(' + (node.distinct ? u"DISTINCT " : u"") +
                (node.star ? u"*" : writeList(node.operands)) + u')';
    if (node.filter)
        text += u" FILTER (WHERE " + write(*node.filter) + u')';
    return node.over ? text + u" OVER " + write(*node.over) : text;
}

// The comparison that is true exactly when this one is false, for values that are not NULL. An
// operator outside the pairs comes back unchanged.
TextView opposite(TextView comparison)
{
    constexpr std::pair<TextView, TextView> pairs[] = {{u"=", u"<>"}, {u"<", u">="}, {u">", u"<="}};
    for (const auto& [one, other] : pairs)
        if (comparison == one || comparison == other)
            return comparison == one ? other : one;
    return comparison;
}

// "x op ALL" is false when an extreme value of the set says so. Otherwise it is true for an empty set,
// and unknown when x or one of the values is NULL. x stays outside the sub-queries: it may be an aggregate.
Text writeAll(const Text& tested, TextView comparison, const Text& set)
{
    // NOT IN already follows the same rules for an empty set and for NULL.
    if (comparison == u"<>")
        return u'(' + tested + u" NOT IN (" + set + u"))";

    // Opens a parenthesis that each use has to close: failsAgainst does so after LIMIT 1, the
    // final CASE after FROM tq_set.
    const Text values = u"(WITH tq_set(v) AS (" + set + u") SELECT ";
    const auto failsAgainst = [&](TextView failing, TextView direction)
    {
        return os::format(u"%s %s %sv FROM tq_set WHERE v NOT NULL ORDER BY v %s LIMIT 1)", tested, failing, values,
                          direction);
    };
    // x > ALL fails when x <= the greatest value, so the set is sorted downwards: against 3 and 7,
    // 5 fails and 8 does not. Equality needs both ends, since x must be neither below the greatest
    // nor above the least.
    const Text fails = comparison == u"="
                           ? failsAgainst(u"<", u"DESC") + u" OR " + failsAgainst(u">", u"ASC")
                           : failsAgainst(opposite(comparison), comparison[0] == u'>' ? u"DESC" : u"ASC");
    // The inner CASE receives 0 for an empty set, 1 for a set without NULL, and NULL otherwise.
    // NULL matches neither WHEN, so the result is unknown. With 1, nullif makes the result unknown
    // when x itself is NULL.
    return os::format(u"(CASE WHEN %s THEN 0 ELSE CASE %siif(count(v) = count(*), min(count(*), 1), NULL) FROM tq_set) "
                      u"WHEN 0 THEN 1 WHEN 1 THEN nullif(%s NOT NULL, 0) END END)",
                      fails, values, tested);
}

Text writeQuantified(const Expr& node)
{
    const Text tested = u'(' + operand(node, 0) + u')';
    if (node.all)
        return writeAll(tested, node.text, write(*node.query));
    if (node.text == u"=")
        return u'(' + tested + u" IN (" + write(*node.query) + u"))";
    // x < ANY s is written as NOT (x >= ALL s). An empty set makes ALL true and so ANY false, and
    // an unknown result stays unknown under NOT.
    return u"(NOT " + writeAll(tested, opposite(node.text), write(*node.query)) + u')';
}

// The relevance of the row: above 0 when it holds the words, else 0.
Text writeFullText(const Expr& node)
{
    if (!node.fullTextIndex)
        throw Error{u"Aucun index full-text ne porte sur ces rubriques.", node.span};
    if (writesForAnotherProgram())
        throw Error{u"SQLite seul ne sait pas chercher ces mots : seul ce programme exécute cette recherche.",
                    node.span};

    // The last operand holds the words searched for, the others are the columns. Columns a and b
    // make the FTS5 filter {"a" "b"} : (, which is closed by the ')' added after the words.
    const Text columns = joined(std::span(node.operands).first(node.operands.size() - 1), u" ",
                                [](const ExprPtr& column) { return quoteText(column->text, u'"'); });
    const Text index = writeName(node.fullTextIndex->sNom);
    const Text hits = os::format(
        u"FROM %s AS tq_index WHERE tq_index.%s MATCH %s || tq_words(coalesce(%s, ''), %s) || ')'", index, index,
        quoteText(u'{' + columns + u"} : ("), write(*node.operands.back()), node.all ? u"' AND '" : u"' OR '");
    const Text key =
        writeName(node.operands.front()->source->visibleName()) + u'.' + writeName(node.fullTextIndex->sIdentifiant);
    // FTS5 ranks are negative, the best match being the lowest, so the sign is changed to make
    // relevance positive. The hits are used twice: once to tell whether the row is among them,
    // once to read its rank. The second use adds its own condition to the WHERE that ends them.
    return os::formatMessage(u"(CASE WHEN %1 IN (SELECT tq_index.rowid %2) "
                             u"THEN (SELECT -tq_index.rank %2 AND tq_index.rowid = %1) ELSE 0 END)",
                             key, hits);
}

Text writeTest(const Expr& node)
{
    // Comes first, because the ordinary forms below would compare ISO text with the editor's
    // digits.
    if (std::optional<Text> onDates = writeDateTest(node))
        return std::move(*onDates);

    const Text tested = operand(node, 0);
    switch (node.kind)
    {
    case ExprKind::Between:
        return tested + negation(node) + u" BETWEEN " + operand(node, 1) + u" AND " + operand(node, 2);
    case ExprKind::In:
        return tested + negation(node) + u" IN (" +
               (node.query ? write(*node.query) : writeList(std::span(node.operands).subspan(1))) + u')';
    // Comparisons and LIKE, whose third operand, if present, is the escape character.
    default:
        return tested + negation(node) + u' ' + node.text + u' ' + operand(node, 1) +
               (node.operands.size() > 2 ? u" ESCAPE " + operand(node, 2) : u"");
    }
}

thread_local bool namesParameters = false;
// Points to the names held by the innermost living NamedParameters, and owns nothing.
thread_local NamedParameters::Names* parameterNames = nullptr;

// SQLite's name takes letters, digits and underscores; the others, a blank among them, become underscores.
Text cleanedParameter(TextView name)
{
    Text cleaned;
    for (const char16_t unit : name)
        cleaned += os::isIdentifierPart(unit) ? unit : u'_';
    return cleaned;
}

// Two parameters stay two: {a b} becomes :a_b_2 where {a_b} is :a_b. Another program binds them by name.
Text parameterName(const Text& name)
{
    if (!parameterNames)
        return cleanedParameter(name);
    // A parameter used twice must get the same name both times, or the other program would ask for
    // two values.
    if (const auto found = parameterNames->written.find(name); found != parameterNames->written.end())
        return found->second;
    const Text cleaned = cleanedParameter(name);
    Text written = cleaned;
    for (int suffix = 2; parameterNames->taken.contains(written); ++suffix)
        written = cleaned + u'_' + os::toText(suffix);
    parameterNames->taken.emplace(written, true);
    return parameterNames->written.emplace(name, written).first->second;
}

// A pattern of LIKE that the editor writes %{name}% is the value between its wildcards.
Text writeNamedParameter(const Expr& node)
{
    const Text name = u':' + parameterName(node.text);
    if (!node.anyBefore && !node.anyAfter)
        return name;
    // The parentheses keep the concatenation a single operand wherever the parameter stands.
    return u'(' + Text(node.anyBefore ? u"'%' || " : u"") + name + Text(node.anyAfter ? u" || '%'" : u"") + u')';
}

Text writeNode(const Expr& node)
{
    switch (node.kind)
    {
    case ExprKind::Null:
    case ExprKind::Integer:
    case ExprKind::Real:
    case ExprKind::Keyword:
        return node.text;
    case ExprKind::String:
        return quoteText(node.text);
    case ExprKind::Blob:
        return u'X' + quoteText(node.text);
    case ExprKind::Parameter:
        if (!namesParameters)
            throw Error{os::formatMessage(u"Le paramètre {%1} n'a pas de valeur.", node.text), node.span};
        return writeNamedParameter(node);
    case ExprKind::Name:
        return writeColumn(node);
    case ExprKind::Today:
        // Digits rather than an ISO date, as the editor's today is compared and cut like a number
        // such as 20210315. writeAssigned has its own form for date columns.
        return u"strftime('%Y%m%d', 'now', 'localtime')";
    case ExprKind::Group:
        return u'(' + writeList(node.operands) + u')';
    case ExprKind::Prefix:
    case ExprKind::Not:
        // The blank matters: a minus applied to a minus would otherwise read as "--", which starts
        // a comment.
        return node.text + u' ' + operand(node, 0);
    case ExprKind::And:
    case ExprKind::Or:
    case ExprKind::Binary:
        return operand(node, 0) + u' ' + node.text + u' ' + operand(node, 1);
    case ExprKind::IsNull:
        return operand(node, 0) + (node.negated ? u" NOTNULL" : u" ISNULL");
    case ExprKind::Comparison:
    case ExprKind::Between:
    case ExprKind::In:
    case ExprKind::Like:
        return writeTest(node);
    case ExprKind::Quantified:
        return writeQuantified(node);
    case ExprKind::Exists:
        return u"EXISTS (" + write(*node.query) + u')';
    case ExprKind::Subquery:
        return u'(' + write(*node.query) + u')';
    case ExprKind::Case:
        return writeCase(node);
    case ExprKind::Cast:
        return u"CAST(" + operand(node, 0) + u" AS " + node.text + u')';
    case ExprKind::Collate:
        return operand(node, 0) + u" COLLATE " + writeName(node.text);
    case ExprKind::Call:
        return writeCall(node);
    case ExprKind::FullText:
        return writeFullText(node);
    }
    return {};
}

}  // namespace

Text write(const Expr& node)
{
    // Checking each node stops the growth at the innermost one that exceeds the limit, before the
    // nodes around it repeat its text again.
    return bounded(writeNode(node), node.span);
}

NamedParameters::NamedParameters()
    : m_previous(std::exchange(namesParameters, true)), m_previousNames(std::exchange(parameterNames, &m_names))
{
}

// To be called before anything is written, since a name already given to another parameter would
// not be taken back. Names that cleaning would change are left for parameterName to settle.
void NamedParameters::keepNamesOf(TextView text)
{
    for (const Token& token : tokenize(text))
        if (const Text name = token.kind == TokenKind::Parameter ? token.value() : Text();
            !name.empty() && name == cleanedParameter(name))
        {
            m_names.written.emplace(name, name);
            m_names.taken.emplace(name, true);
        }
}

bool writesForAnotherProgram()
{
    return namesParameters;
}

Text writeName(TextView name)
{
    // The test on 128 comes first because isalnum accepts only values that fit an unsigned char.
    const auto plain = [](char16_t unit) { return unit == u'_' || (unit < 128 && std::isalnum(unit)); };
    const std::string ascii(name.begin(), name.end());
    // The keyword check is last, so it sees only names that are plain ASCII, for which the
    // narrowing above loses nothing. Without this mode, every name is quoted.
    const bool bare = namesParameters && !name.empty() && !os::isDigit(name.front()) &&
                      std::all_of(name.begin(), name.end(), plain) &&
                      !sqlite3_keyword_check(ascii.c_str(), static_cast<int>(ascii.size()));
    return bare ? Text(name) : quoteName(name);
}

Text clause(TextView keyword, bool isJoin)
{
    const TextView before = !namesParameters ? u" " : isJoin ? u"\n    " : u"\n";
    return Text(before) + Text(keyword) + u' ';
}

// Restores what the constructor replaced, so objects that overlap on a thread must end in the
// reverse order of their creation.
NamedParameters::~NamedParameters()
{
    namesParameters = m_previous;
    parameterNames = m_previousNames;
}

Text bounded(Text sqlite, Span span)
{
    // The limit is 262144 characters plus 64 for each character of the source: a span of 100
    // allows 268544. A long query may thus give a long text, but a short one may not explode.
    constexpr std::size_t usualBound = 1 << 18;
    constexpr std::size_t growthBound = 64;
    if (sqlite.size() > usualBound + growthBound * static_cast<std::size_t>(span.end - span.begin))
        throw Error{u"La requête est trop complexe pour être exécutée.", span};
    return sqlite;
}

Text writeList(std::span<const ExprPtr> values)
{
    return joined(values, u", ", [](const ExprPtr& value) { return write(*value); });
}

Text write(const SortKey& key)
{
    const TextView nulls = key.nulls.empty() ? u"" : key.nullsFirst ? u" NULLS FIRST" : u" NULLS LAST";
    // Positions count from 0 here and from 1 in SQLite, so 0 is written as 1; a negative one means
    // that the key is no result column. A key with COLLATE is written in full, as its number alone
    // would lose the collation.
    const bool byPosition = key.position >= 0 && key.value->kind != ExprKind::Collate;
    const Text value = byPosition ? os::toText(key.position + 1) : write(*key.value);
    return value + (key.descending ? u" DESC" : u"") + Text(nulls);
}

Text writeOrder(std::span<const SortKey> keys)
{
    return keys.empty() ? u""
                        : clause(u"ORDER BY") + joined(keys, u", ", [](const SortKey& key) { return write(key); });
}

Text write(const Window& window)
{
    Text text = window.base.empty() ? u"" : writeName(window.base);
    // OVER w uses the named window as it is, whereas OVER (w) defines a new one based on it, so
    // the parentheses must not be added.
    if (window.bare)
        return text;

    if (!window.partition.empty())
        text += u" PARTITION BY " + writeList(window.partition);
    text += writeOrder(window.order);
    // Two bounds need BETWEEN and AND; a single one, as in ROWS UNBOUNDED PRECEDING, stands alone.
    if (!window.frame.empty())
        text += u' ' + window.frameUnit + (window.frame.size() > 1 ? u" BETWEEN " : u" ") +
                joined(window.frame, u" AND ",
                       [](const FrameBound& bound)
                       { return (bound.distance ? write(*bound.distance) + u' ' : u"") + bound.words; });
    return u'(' + text + (window.exclusion.empty() ? u"" : u" EXCLUDE " + window.exclusion) + u')';
}

}  // namespace host::sql
