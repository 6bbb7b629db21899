/*
 * Makes dates stored as ISO text comparable with the editor's digits, such as 20210315. For a
 * test, the helpers find how many digits one operand gives, and the date facing it is cut to that
 * many; a precision of 0 means that the operand is written untouched. Assignments go the other
 * way, from digits to ISO text. The digits come from a function of this program, or from plain
 * SQLite functions when the text is for another one.
 */
#include "host/sql/translation/write.h"

#include "host/sql/sqlite/dates.h"
#include "host/sql/sqlite/quoting.h"
#include "host/sql/syntax/walk.h"

namespace host::sql
{
namespace
{

constexpr int yearDigits = 4;
constexpr int monthDigits = 6;
constexpr int dayDigits = 8;

// How many digits of a date of that type the value gives; 0 when it is not the editor's digits.
int precisionOf(const Expr& written, eQBTYPES type)
{
    const Expr& value = withoutParentheses(written);
    if (!bEstTypeTemporel(type))
        return 0;
    if (value.kind == ExprKind::Today)
        return dayDigits;
    if (value.kind == ExprKind::String)
        return isWholeDateDigits(value.text, type) ? static_cast<int>(value.text.size()) : 0;
    // LEFT of today with a constant length: 6 gives a precision of 6, 20 is held to 8, and a
    // length that is no constant gives 0, which leaves the test to the ordinary form.
    if (value.kind == ExprKind::Call && value.text == u"LEFT" && value.operands[0]->kind == ExprKind::Today)
        return static_cast<int>(std::clamp<std::int64_t>(integerValue(*value.operands[1]).value_or(0), 0, dayDigits));
    return 0;
}

// For another program, SQLite's own functions give the same digits for an ISO date or time, and the same text
// for any other value.
Text asPortableDigits(const Text& date, int precision)
{
    // These patterns look only at the start of the value, so a date followed by a time passes too.
    // The date's text appears four times in the result, which makes nested forms grow quickly.
    constexpr TextView isIso = u"(%s) GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' OR "
                               u"(%s) GLOB '[0-9][0-9]:[0-9][0-9]*'";
    Text digits = date;
    for (const TextView separator : {u"-", u":", u" ", u"T", u"."})
        digits = os::format(u"replace(%s, '%s', '')", digits, separator);
    // A date without a time is that day at midnight.
    const Text zeros(static_cast<std::size_t>(precision), u'0');
    // With a precision of 14, '2021-03-15' becomes 20210315, then gets 14 zeros and is cut to
    // 20210315000000. A value that fails the patterns keeps its separators and is only cut.
    return os::format(u"(CASE WHEN %s THEN substr(%s || '%s', 1, %d) ELSE substr(%s, 1, %d) END)",
                      os::format(isIso, date, date), digits, zeros, precision, date, precision);
}

Text asDigits(const Text& date, int precision)
{
    // Lets callers pass both sides of a test through here, whether or not each needs it.
    if (precision <= 0)
        return date;
    return writesForAnotherProgram() ? asPortableDigits(date, precision)
                                     : os::format(u"tq_digits(%s, %d)", date, precision);
}

// LIKE '202103%'. A year alone starts the ISO text too, and needs nothing.
int patternPrecision(const Expr& like)
{
    const TextView pattern = like.operands[1]->text;
    if (like.text != u"LIKE" || like.operands.size() != 2 || like.operands[1]->kind != ExprKind::String ||
        !pattern.ends_with(u'%'))
        return 0;
    const TextView digits = pattern.substr(0, pattern.size() - 1);
    // '202103%' gives 6, while '2021%' gives 0. A LIKE with ESCAPE has a third operand and was
    // turned away above.
    return digits.size() > yearDigits && isDateDigits(digits, like.operands[0]->type) ? static_cast<int>(digits.size())
                                                                                      : 0;
}

// BETWEEN and IN, whose values may each have a precision of their own.
std::optional<Text> writeDateRange(const Expr& test)
{
    const eQBTYPES type = test.operands.front()->type;
    const auto values = std::span(test.operands).subspan(1);
    // Also the way out when nothing follows the first operand, since none_of is true for an empty
    // range.
    if (std::none_of(values.begin(), values.end(), [type](const ExprPtr& value) { return precisionOf(*value, type); }))
        return std::nullopt;

    // Written once but repeated for each value, hence its parentheses. With d a date, d IN
    // ('20210315', x) becomes (tq_digits((d), 8) = ('20210315') OR (d) = (x)): only the first
    // value asks for digits.
    const Text date = u'(' + write(*test.operands.front()) + u')';
    const auto compare = [&](TextView comparison, const ExprPtr& value)
    { return os::format(u"%s %s (%s)", asDigits(date, precisionOf(*value, type)), comparison, write(*value)); };
    const Text tests = test.kind == ExprKind::Between
                           ? compare(u">=", values[0]) + u" AND " + compare(u"<=", values[1])
                           : joined(values, u" OR ", [&](const ExprPtr& value) { return compare(u"=", value); });
    return test.negated ? u"(NOT (" + tests + u"))" : u'(' + tests + u')';
}

}  // namespace

std::optional<Text> writeDateTest(const Expr& test)
{
    if (test.kind == ExprKind::Between || test.kind == ExprKind::In)
        return writeDateRange(test);

    const Expr& left = *test.operands[0];
    const Expr& right = *test.operands[1];
    const bool isLike = test.kind == ExprKind::Like;
    // Each side's precision comes from the operand facing it: in d = '20210315', the literal gives
    // 8 and it is d that is cut. In a LIKE, only the left side can be cut.
    const int leftDigits = isLike ? patternPrecision(test) : precisionOf(right, left.type);
    const int rightDigits = isLike ? 0 : precisionOf(left, right.type);
    if (leftDigits == 0 && rightDigits == 0)
        return std::nullopt;
    return asDigits(write(left), leftDigits) + (test.negated ? u" NOT " : u" ") + test.text + u' ' +
           asDigits(write(right), rightDigits);
}

Text writeLeft(const Expr& call)
{
    const Expr& text = *call.operands[0];
    const std::optional<std::int64_t> length = integerValue(*call.operands[1]);
    // LEFT(d, 4) and LEFT(d, 6) mean the year and the month in digits; on the ISO text, six
    // characters would be '2021-0'. A length that is no constant equals neither and falls to
    // substr.
    if (bEstTypeTemporel(text.type) && (length == yearDigits || length == monthDigits))
        return asDigits(write(text), static_cast<int>(*length));
    return os::format(u"substr(%s, 1, %s)", write(text), write(*call.operands[1]));
}

Text writeAssigned(const Expr& written, eQBTYPES columnType)
{
    const Expr& value = withoutParentheses(written);
    if (value.kind == ExprKind::String)
        return quoteText(digitsToIso(value.text, columnType));
    // Outside a date column, today keeps its general form, eight digits. In a date column it must
    // be ISO text of the column's own type, in local time.
    if (value.kind != ExprKind::Today || !bEstTypeTemporel(columnType))
        return write(written);

    const TextView function = columnType == eQBTYPES::Heure       ? u"time"
                              : columnType == eQBTYPES::DateHeure ? u"datetime"
                                                                  : u"date";
    return Text(function) + u"('now', 'localtime')";
}

}  // namespace host::sql
