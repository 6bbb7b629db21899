/*
 * Turns tokens into an expression tree by recursive descent with precedence climbing. An operand
 * is read first, then wrapped in infix operators for as long as they bind tighter than the caller
 * allows. Nodes are opened by start() or startAfter() and closed by finish(), which must come
 * after the node's last token is consumed, since it takes the end of the span from there. What one
 * token cannot settle is decided by looking ahead before anything is consumed.
 */
#include "host/sql/syntax/parser.h"

#include "host/sql/syntax/walk.h"

using namespace std::string_view_literals;

namespace host::sql
{

ExprPtr Parser::wholeExpression()
{
    // expression() stops quietly at the first token that is no operator, so the test for End is
    // what refuses leftovers: a + 1 b fails at b.
    ExprPtr root = expression();
    if (peek().kind != TokenKind::End)
        failExpecting(u"un opérateur ou la fin de l'expression"sv);
    return root;
}

// Takes only operators that bind strictly tighter than above. A binary operator passes its own
// precedence for its right operand, which groups equals to the left: in a - b - c the operand
// after the first minus stops at the second, and the loop then builds (a - b) - c.
ExprPtr Parser::expression(Precedence above)
{
    const Nesting nesting(*this);
    ExprPtr left = prefixed();
    for (Precedence next = infixPrecedence(); next > above; next = infixPrecedence())
        left = infix(std::move(left), next);
    return left;
}

Operands Parser::expressionList()
{
    Operands list;
    do
        list.push_back(expression());
    while (accept(u","_kw));
    return list;
}

ExprPtr Parser::start(ExprKind kind, TextView text) const
{
    auto node = std::make_unique<Expr>();
    node->kind = kind;
    if (!text.empty())
        node->text = text;
    node->span.begin = here();
    return node;
}

ExprPtr Parser::startAfter(ExprPtr left, ExprKind kind, TextView text) const
{
    ExprPtr node = start(kind, text);
    node->span.begin = left->span.begin;
    node->operands.reserve(2);
    node->operands.push_back(std::move(left));
    return node;
}

// A long chain of operators makes a tall tree without any recursion here, so heights are bounded too.
ExprPtr Parser::finish(ExprPtr node)
{
    constexpr int tallestTree = 1000;  // as SQLite
    node->span.end = m_previousEnd;
    // The height is only ever raised, so one that subquery() stored earlier is not lost.
    forEachChild(*node, [&node](const Expr& child) { node->height = std::max(node->height, child.height + 1); });
    m_tallest = std::max(m_tallest, node->height);
    if (node->height > tallestTree)
        failTooComplex();
    return node;
}

// The table has a slot for each value of the 8-bit id. Tokens that are neither word nor symbol
// have id 0, so a quoted name such as [AND] is not taken for an operator.
Parser::Precedence Parser::infixPrecedence() const
{
    using enum Precedence;
    static constexpr auto precedences = []
    {
        std::array<Precedence, 256> of{};
        const auto give = [&of](Precedence precedence, std::initializer_list<Keyword> keywords)
        {
            for (const Keyword keyword : keywords)
                of[keyword.id] = precedence;
        };
        give(Or, {u"OR"_kw});
        give(And, {u"AND"_kw});
        // Words that start a predicate; NOT only when one of them, or NULL, follows.
        give(Equality, {u"="_kw, u"=="_kw, u"!="_kw, u"<>"_kw, u"IS"_kw, u"ISNULL"_kw, u"NOTNULL"_kw, u"IN"_kw,
                        u"BETWEEN"_kw, u"LIKE"_kw, u"GLOB"_kw, u"REGEXP"_kw, u"MATCH"_kw});
        give(Ordering, {u"<"_kw, u"<="_kw, u">"_kw, u">="_kw});
        give(Bitwise, {u"<<"_kw, u">>"_kw, u"&"_kw, u"|"_kw});
        give(Sum, {u"+"_kw, u"-"_kw});
        give(Product, {u"*"_kw, u"/"_kw, u"%"_kw});
        give(Concatenation, {u"||"_kw, u"->"_kw, u"->>"_kw});
        give(Collate, {u"COLLATE"_kw});
        return of;
    }();
    // NOT has no entry of its own: the word after it decides, and predicate() relies on that
    // check.
    if (at(u"NOT"_kw))
        return atOneOf({u"NULL"_kw, u"IN"_kw, u"BETWEEN"_kw, u"LIKE"_kw, u"GLOB"_kw, u"REGEXP"_kw, u"MATCH"_kw}, 1)
                   ? Equality
                   : None;
    return precedences[peek().keyword.id];
}

ExprPtr Parser::infix(ExprPtr left, Precedence precedence)
{
    if (precedence == Precedence::Equality && peek().kind == TokenKind::Word)
        return predicate(std::move(left));
    if (precedence == Precedence::Equality || precedence == Precedence::Ordering)
        return comparison(std::move(left), precedence);
    if (accept(u"COLLATE"_kw))
        return finish(startAfter(std::move(left), ExprKind::Collate, name(u"le nom d'un ordre de tri"sv)));

    const ExprKind kind = precedence == Precedence::Or    ? ExprKind::Or
                          : precedence == Precedence::And ? ExprKind::And
                                                          : ExprKind::Binary;
    ExprPtr node = startAfter(std::move(left), kind, advance().keyword.spelling());
    node->operands.push_back(expression(precedence));
    return finish(std::move(node));
}

ExprPtr Parser::comparison(ExprPtr left, Precedence precedence)
{
    const TextView written = advance().text;
    const TextView symbol = written == u"=="sv ? u"="sv : written == u"!="sv ? u"<>"sv : written;
    ExprPtr node = startAfter(std::move(left), ExprKind::Comparison, symbol);

    if (atOneOf({u"ALL"_kw, u"ANY"_kw, u"SOME"_kw}) && at(u"("_kw, 1))
    {
        node->kind = ExprKind::Quantified;
        node->all = advance().keyword == u"ALL"_kw;
        subquery(*node);
    }
    else
        node->operands.push_back(expression(precedence));
    return finish(std::move(node));
}

ExprPtr Parser::predicate(ExprPtr left)
{
    if (accept(u"IS"_kw))
        return identityTest(std::move(left));

    ExprPtr node = startAfter(std::move(left), ExprKind::IsNull);
    // NOT is consumed here, but NOTNULL is only looked at, because the next line has to take it as
    // the word. x NOT NULL and x NOTNULL thus both end as a negated IsNull.
    node->negated = accept(u"NOT"_kw) || at(u"NOTNULL"_kw);
    const Keyword word = advance().keyword;
    if (word == u"BETWEEN"_kw)
    {
        node->kind = ExprKind::Between;
        // The lower bound stops at the AND that belongs to BETWEEN, and the upper one at any AND
        // after it: a BETWEEN 1 AND 2 AND b yields the operands a, 1 and 2, and leaves AND b to
        // the loop in expression().
        node->operands.push_back(expression(Precedence::And));
        expect(u"AND"_kw);
        node->operands.push_back(expression(Precedence::Equality));
    }
    else if (word == u"IN"_kw)
    {
        node->kind = ExprKind::In;
        if (at(u"("_kw) && atQuery(1))
            subquery(*node);
        else
        {
            expect(u"("_kw);
            // IN () is accepted and leaves the tested value as the only operand.
            for (ExprPtr& element : at(u")"_kw) ? Operands() : expressionList())
                node->operands.push_back(std::move(element));
            expect(u")"_kw);
        }
    }
    else if (!KeywordSet{u"NULL"_kw, u"ISNULL"_kw, u"NOTNULL"_kw}.has(word))
    {
        node->kind = ExprKind::Like;
        node->text = word.spelling();
        node->operands.push_back(likePattern());
        if (accept(u"ESCAPE"_kw))
            node->operands.push_back(expression(Precedence::Equality));
    }
    return finish(std::move(node));
}

ExprPtr Parser::identityTest(ExprPtr left)
{
    ExprPtr node = startAfter(std::move(left), ExprKind::IsNull);
    node->negated = accept(u"NOT"_kw);
    // IS DISTINCT FROM means IS NOT, so it flips the flag: IS NOT DISTINCT FROM starts as negated,
    // then becomes a plain IS.
    if (accept(u"DISTINCT"_kw, u"FROM"_kw))
        node->negated = !node->negated;

    ExprPtr right = expression(Precedence::Equality);
    // Only a bare NULL keeps the IsNull form; (NULL) is a Group and makes a Binary. There the
    // operator's text carries the negation, so the flag is cleared.
    if (right->kind != ExprKind::Null)
    {
        node->kind = ExprKind::Binary;
        node->text = std::exchange(node->negated, false) ? u"IS NOT"sv : u"IS"sv;
        node->operands.push_back(std::move(right));
    }
    return finish(std::move(node));
}

// The editor writes the wildcards of a parameter around it, without quotes: %{name}%.
ExprPtr Parser::likePattern()
{
    // Index of the parameter token: 1 after a leading %, else 0. A trailing % is a wildcard only
    // if it touches the parameter, so {n}% is a pattern while {n} % 2 goes to expression() as a
    // remainder. Both values are worked out before any token is consumed, as that would shift the
    // indexes.
    const std::size_t parameter = at(u"%"_kw) ? 1 : 0;
    const bool anyAfter = at(u"%"_kw, parameter + 1) && peek(parameter + 1).span.begin == peek(parameter).span.end;
    if (peek(parameter).kind != TokenKind::Parameter || (parameter == 0 && !anyAfter))
        return expression(Precedence::Equality);

    ExprPtr node = start(ExprKind::Parameter);
    node->anyBefore = accept(u"%"_kw);
    node->text = advance().value();
    node->anyAfter = anyAfter && accept(u"%"_kw);
    return finish(std::move(node));
}

ExprPtr Parser::prefixed()
{
    const bool isNot = at(u"NOT"_kw) && !at(u"."_kw, 1);
    if (!isNot && !atOneOf({u"-"_kw, u"+"_kw, u"~"_kw}))
        return primary();

    ExprPtr node = start(isNot ? ExprKind::Not : ExprKind::Prefix, peek().text);
    advance();
    const TokenKind next = peek().kind;
    // A minus and the number after it become one literal, whatever blanks lie between: - 5 gives
    // an Integer with the text -5. A plus stays a Prefix node.
    if (node->text == u"-"sv && (next == TokenKind::Integer || next == TokenKind::Real))
    {
        node->kind = next == TokenKind::Integer ? ExprKind::Integer : ExprKind::Real;
        node->text += advance().text;
    }
    else
        node->operands.push_back(expression(isNot ? Precedence::Not : Precedence::Prefix));
    return finish(std::move(node));
}

ExprPtr Parser::primary()
{
    switch (peek().kind)
    {
    case TokenKind::Integer:
        return literal(ExprKind::Integer);
    case TokenKind::Real:
        return literal(ExprKind::Real);
    case TokenKind::String:
        return literal(ExprKind::String);
    case TokenKind::Blob:
        return literal(ExprKind::Blob);
    case TokenKind::Parameter:
        return literal(ExprKind::Parameter);
    case TokenKind::Word:
        return startingWithWord();
    case TokenKind::QuotedName:
    case TokenKind::DoubleQuoted:
        return columnName();
    default:
        if (!at(u"("_kw))
            failExpecting(u"une expression"sv);
        return parenthesised();
    }
}

ExprPtr Parser::literal(ExprKind kind)
{
    ExprPtr node = start(kind);
    node->text = advance().value();
    return finish(std::move(node));
}

ExprPtr Parser::parenthesised()
{
    // subquery() takes the opening parenthesis itself, so the query is looked for one token
    // further on and nothing is consumed yet.
    ExprPtr node = start(atQuery(1) ? ExprKind::Subquery : ExprKind::Group);
    if (node->kind == ExprKind::Subquery)
        subquery(*node);
    else
    {
        expect(u"("_kw);
        node->operands = expressionList();
        expect(u")"_kw);
    }
    return finish(std::move(node));
}

// The order of the tests matters. The dot comes first, so that a keyword before one is read as a
// qualifier. Past the test for a parenthesis, CAST, EXISTS and calls are known to have one; a (+)
// after a word marks a column and opens no call.
ExprPtr Parser::startingWithWord()
{
    if (at(u"."_kw, 1))
        return columnName();
    if (at(u"NULL"_kw))
        return literal(ExprKind::Null);
    if (atOneOf({u"CURRENT_DATE"_kw, u"CURRENT_TIME"_kw, u"CURRENT_TIMESTAMP"_kw}))
        return literal(ExprKind::Keyword);
    if (at(u"CASE"_kw) && !atOneOf({u","_kw, u")"_kw, u"="_kw, u"AS"_kw, u"ASC"_kw, u"DESC"_kw, u"FROM"_kw}, 1))
        return caseExpression();
    if (atStructuralWord())
        failExpecting(u"une expression"sv);
    if (!at(u"("_kw, 1) || (at(u"+"_kw, 2) && at(u")"_kw, 3)))
        return columnName();
    if (at(u"CAST"_kw))
        return cast();
    if (!at(u"EXISTS"_kw))
        return call();

    ExprPtr node = start(ExprKind::Exists);
    advance();
    subquery(*node);
    return finish(std::move(node));
}

ExprPtr Parser::columnName()
{
    ExprPtr node = start(ExprKind::Name);
    node->quoted = peek().kind != TokenKind::Word;
    node->doubleQuoted = peek().kind == TokenKind::DoubleQuoted;
    node->text = name(u"un nom de rubrique"sv);
    if (accept(u"."_kw))
    {
        // After a dot the name can no longer be a text. In t.id, t is first stored as the text,
        // then moves to the qualifier as id takes its place.
        node->doubleQuoted = false;
        node->qualifier = std::exchange(node->text, name(u"un nom de rubrique"sv));
    }
    // Finished before the index and the (+) are read, so this node's span ends with the name, and
    // m_previousEnd still tells whether a bracket touches it, as in name[2].
    node = finish(std::move(node));

    if (peek().text.starts_with(u'[') && peek().kind == TokenKind::QuotedName && here() == m_previousEnd)
        if (const int index = os::leadingInteger(peek().value()); index > 0)
        {
            node->index = index;
            advance();
        }
    node->outerMark = at(u")"_kw, 2) && accept(u"("_kw, u"+"_kw) && accept(u")"_kw);
    return node;
}

// The operands lie flat: the subject if any, WHEN and THEN in pairs, then ELSE if any; the two
// flags tell them apart. CASE x WHEN 1 THEN 2 ELSE 3 END gives x, 1, 2, 3.
ExprPtr Parser::caseExpression()
{
    ExprPtr node = start(ExprKind::Case);
    advance();
    node->hasSubject = !at(u"WHEN"_kw);
    if (node->hasSubject)
        node->operands.push_back(expression());
    do
    {
        expect(u"WHEN"_kw);
        node->operands.push_back(expression());
        expect(u"THEN"_kw);
        node->operands.push_back(expression());
    } while (at(u"WHEN"_kw));
    node->hasElse = accept(u"ELSE"_kw);
    if (node->hasElse)
        node->operands.push_back(expression());
    expect(u"END"_kw);
    return finish(std::move(node));
}

ExprPtr Parser::cast()
{
    ExprPtr node = start(ExprKind::Cast);
    accept(u"CAST"_kw, u"("_kw);
    node->operands.push_back(expression());
    expect(u"AS"_kw);
    if (peek().kind != TokenKind::Word)
        failExpecting(u"un type"sv);
    // The type is rebuilt in one form: decimal ( 10 , 2 ) becomes DECIMAL(10,2). Each round of the
    // size loop takes the parenthesis or comma, then an integer.
    while (peek().kind == TokenKind::Word)
        node->text += (node->text.empty() ? u"" : u" ") + upperAscii(advance().text);
    if (at(u"("_kw))
    {
        do
        {
            node->text += advance().text;
            if (peek().kind != TokenKind::Integer)
                failExpecting(u"une taille"sv);
            node->text += advance().text;
        } while (at(u","_kw));
        expect(u")"_kw);
        node->text += u')';
    }
    expect(u")"_kw);
    return finish(std::move(node));
}

ExprPtr Parser::call()
{
    ExprPtr node = start(ExprKind::Call, upperAscii(peek().text));
    const Keyword called = advance().keyword;
    expect(u"("_kw);
    node->star = accept(u"*"_kw);
    if (!node->star && !at(u")"_kw))
    {
        if (atOneOf({u"DISTINCT"_kw, u"ALL"_kw}) && !at(u"."_kw, 1))
            node->distinct = advance().keyword == u"DISTINCT"_kw;
        node->operands = expressionList();
    }
    expect(u")"_kw);

    if (called == u"MATCH"_kw && accept(u"AGAINST"_kw))
        fullTextSearch(*node);
    else if (accept(u"FILTER"_kw, u"("_kw))
    {
        expect(u"WHERE"_kw);
        node->filter = expression();
        expect(u")"_kw);
    }
    // OVER is taken only when a window can follow; in count(*) over FROM t it is left for the
    // caller.
    if (node->kind == ExprKind::Call && at(u"OVER"_kw) && (at(u"("_kw, 1) || (atName(1) && !at(u"FROM"_kw, 1))))
    {
        advance();
        node->over = std::make_unique<Window>();
        node->over->bare = !at(u"("_kw);
        if (node->over->bare)
            node->over->base = name(u"un nom de fenêtre"sv);
        else
            windowBody(*node->over);
    }
    return finish(std::move(node));
}

// The searched text joins the columns as the last operand: MATCH(a, b) AGAINST ('x') gives a, b,
// 'x'.
void Parser::fullTextSearch(Expr& node)
{
    node.kind = ExprKind::FullText;
    node.all = accept(u"ALL"_kw);
    expect(u"("_kw);
    node.operands.push_back(expression());
    expect(u")"_kw);
}

// The height comes from m_tallest, which finish() raises. It is zeroed first so that only nodes
// inside the query count, then set to the greater of the two: with 7 outside and 3 inside, this
// node gets 4 and m_tallest ends at 7. Call this before finish(), which checks the bound.
void Parser::subquery(Expr& node)
{
    const int tallestOutside = std::exchange(m_tallest, 0);
    expect(u"("_kw);
    node.query = query();
    expect(u")"_kw);
    node.height = m_tallest + 1;
    m_tallest = std::max(m_tallest, tallestOutside);
}

void Parser::windowBody(Window& window)
{
    const auto atFrame = [this] { return atOneOf({u"ROWS"_kw, u"RANGE"_kw, u"GROUPS"_kw}); };
    expect(u"("_kw);
    if (atName() && !at(u"BY"_kw, 1) && !atFrame())
        window.base = name(u"un nom de fenêtre"sv);
    if (accept(u"PARTITION"_kw, u"BY"_kw))
        window.partition = expressionList();
    if (accept(u"ORDER"_kw, u"BY"_kw))
        window.order = sortKeys();
    if (atFrame())
    {
        window.frameUnit = advance().keyword.spelling();
        if (accept(u"BETWEEN"_kw))
        {
            window.frame.push_back(frameBound());
            expect(u"AND"_kw);
        }
        window.frame.push_back(frameBound());
        if (accept(u"EXCLUDE"_kw))
            window.exclusion = accept(u"NO"_kw, u"OTHERS"_kw)     ? u"NO OTHERS"sv
                               : accept(u"CURRENT"_kw, u"ROW"_kw) ? u"CURRENT ROW"sv
                                                                  : expectOneOf({u"GROUP"_kw, u"TIES"_kw}).spelling();
    }
    expect(u")"_kw);
}

// 2 PRECEDING gives a distance and the word PRECEDING; UNBOUNDED PRECEDING gives words and a null
// distance. CURRENT ROW returns early, having no direction.
FrameBound Parser::frameBound()
{
    FrameBound bound;
    if (accept(u"CURRENT"_kw, u"ROW"_kw))
        return {nullptr, u"CURRENT ROW"};
    if (accept(u"UNBOUNDED"_kw))
        bound.words = u"UNBOUNDED "sv;
    else
        bound.distance = expression(Precedence::And);
    bound.words += expectOneOf({u"PRECEDING"_kw, u"FOLLOWING"_kw}).spelling();
    return bound;
}

}  // namespace host::sql
