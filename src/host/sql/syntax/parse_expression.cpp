#include "host/sql/syntax/parser.h"

#include "host/sql/syntax/walk.h"

using namespace std::string_view_literals;

namespace host::sql
{

ExprPtr Parser::wholeExpression()
{
    ExprPtr root = expression();
    if (peek().kind != TokenKind::End)
        failExpecting(u"un opérateur ou la fin de l'expression"sv);
    return root;
}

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
    while (accept(u","sv));
    return list;
}

ExprPtr Parser::start(ExprKind kind, TextView text) const
{
    auto node = std::make_unique<Expr>();
    node->kind = kind;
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
    forEachChild(*node, [&node](const Expr& child) { node->height = std::max(node->height, child.height + 1); });
    m_tallest = std::max(m_tallest, node->height);
    if (node->height > tallestTree)
        failTooComplex();
    return node;
}

Parser::Precedence Parser::infixPrecedence() const
{
    if (peek().kind == TokenKind::Symbol)
    {
        // The lexer's symbols, told apart by their first character.
        using enum Precedence;
        const TextView symbol = peek().text;
        switch (symbol.front())
        {
        case u'=':
            return Equality;  // = ==
        case u'!':
            return Equality;  // !=
        case u'<':
            return symbol == u"<>"sv ? Equality : symbol == u"<<"sv ? Bitwise : Ordering;
        case u'>':
            return symbol == u">>"sv ? Bitwise : Ordering;
        case u'&':
            return Bitwise;
        case u'|':
            return symbol == u"||"sv ? Concatenation : Bitwise;
        case u'+':
            return Sum;
        case u'-':
            return symbol == u"-"sv ? Sum : Concatenation;  // -> ->>
        case u'*':
        case u'/':
        case u'%':
            return Product;
        default:
            return None;  // , ) ( . ; ~
        }
    }
    if (peek().kind != TokenKind::Word)
        return Precedence::None;
    if (at(u"OR"sv))
        return Precedence::Or;
    if (at(u"AND"sv))
        return Precedence::And;
    if (at(u"COLLATE"sv))
        return Precedence::Collate;
    const bool isPredicate =
        atOneOf({u"IS"sv, u"ISNULL"sv, u"NOTNULL"sv}) || (at(u"NOT"sv) && at(u"NULL"sv, 1)) ||
        atOneOf({u"IN"sv, u"BETWEEN"sv, u"LIKE"sv, u"GLOB"sv, u"REGEXP"sv, u"MATCH"sv}, at(u"NOT"sv) ? 1 : 0);
    return isPredicate ? Precedence::Equality : Precedence::None;
}

ExprPtr Parser::infix(ExprPtr left, Precedence precedence)
{
    if (precedence == Precedence::Equality && peek().kind == TokenKind::Word)
        return predicate(std::move(left));
    if (precedence == Precedence::Equality || precedence == Precedence::Ordering)
        return comparison(std::move(left), precedence);
    if (accept(u"COLLATE"sv))
        return finish(startAfter(std::move(left), ExprKind::Collate, name(u"le nom d'un ordre de tri"sv)));

    const ExprKind kind = precedence == Precedence::Or    ? ExprKind::Or
                          : precedence == Precedence::And ? ExprKind::And
                                                          : ExprKind::Binary;
    ExprPtr node = startAfter(std::move(left), kind, upperAscii(advance().text));
    node->operands.push_back(expression(precedence));
    return finish(std::move(node));
}

ExprPtr Parser::comparison(ExprPtr left, Precedence precedence)
{
    const TextView written = advance().text;
    const TextView symbol = written == u"=="sv ? u"="sv : written == u"!="sv ? u"<>"sv : written;
    ExprPtr node = startAfter(std::move(left), ExprKind::Comparison, symbol);

    if (atOneOf({u"ALL"sv, u"ANY"sv, u"SOME"sv}) && at(u"("sv, 1))
    {
        node->kind = ExprKind::Quantified;
        node->all = sameName(advance().text, u"ALL"sv);
        subquery(*node);
    }
    else
        node->operands.push_back(expression(precedence));
    return finish(std::move(node));
}

ExprPtr Parser::predicate(ExprPtr left)
{
    if (accept(u"IS"sv))
        return identityTest(std::move(left));

    ExprPtr node = startAfter(std::move(left), ExprKind::IsNull);
    node->negated = accept(u"NOT"sv) || at(u"NOTNULL"sv);
    const TextView word = advance().text;
    if (sameName(word, u"BETWEEN"sv))
    {
        node->kind = ExprKind::Between;
        node->operands.push_back(expression(Precedence::And));
        expect(u"AND"sv);
        node->operands.push_back(expression(Precedence::Equality));
    }
    else if (sameName(word, u"IN"sv))
    {
        node->kind = ExprKind::In;
        if (at(u"("sv) && atQuery(1))
            subquery(*node);
        else
        {
            expect(u"("sv);
            for (ExprPtr& element : at(u")"sv) ? Operands() : expressionList())
                node->operands.push_back(std::move(element));
            expect(u")"sv);
        }
    }
    else if (!isOneOf(word, {u"NULL"sv, u"ISNULL"sv, u"NOTNULL"sv}))
    {
        node->kind = ExprKind::Like;
        node->text = upperAscii(word);
        node->operands.push_back(likePattern());
        if (accept(u"ESCAPE"sv))
            node->operands.push_back(expression(Precedence::Equality));
    }
    return finish(std::move(node));
}

ExprPtr Parser::identityTest(ExprPtr left)
{
    ExprPtr node = startAfter(std::move(left), ExprKind::IsNull);
    node->negated = accept(u"NOT"sv);
    if (accept(u"DISTINCT"sv, u"FROM"sv))
        node->negated = !node->negated;

    ExprPtr right = expression(Precedence::Equality);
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
    const std::size_t parameter = at(u"%"sv) ? 1 : 0;
    const bool anyAfter = at(u"%"sv, parameter + 1) && peek(parameter + 1).span.begin == peek(parameter).span.end;
    if (peek(parameter).kind != TokenKind::Parameter || (parameter == 0 && !anyAfter))
        return expression(Precedence::Equality);

    ExprPtr node = start(ExprKind::Parameter);
    node->anyBefore = accept(u"%"sv);
    node->text = advance().value();
    node->anyAfter = anyAfter && accept(u"%"sv);
    return finish(std::move(node));
}

ExprPtr Parser::prefixed()
{
    const bool isNot = at(u"NOT"sv) && !at(u"."sv, 1);
    if (!isNot && !atOneOf({u"-"sv, u"+"sv, u"~"sv}))
        return primary();

    ExprPtr node = start(isNot ? ExprKind::Not : ExprKind::Prefix, peek().text);
    advance();
    const TokenKind next = peek().kind;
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
        if (!at(u"("sv))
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
    ExprPtr node = start(atQuery(1) ? ExprKind::Subquery : ExprKind::Group);
    if (node->kind == ExprKind::Subquery)
        subquery(*node);
    else
    {
        expect(u"("sv);
        node->operands = expressionList();
        expect(u")"sv);
    }
    return finish(std::move(node));
}

ExprPtr Parser::startingWithWord()
{
    if (at(u"."sv, 1))
        return columnName();
    if (at(u"NULL"sv))
        return literal(ExprKind::Null);
    if (atOneOf({u"CURRENT_DATE"sv, u"CURRENT_TIME"sv, u"CURRENT_TIMESTAMP"sv}))
        return literal(ExprKind::Keyword);
    if (at(u"CASE"sv) && !atOneOf({u","sv, u")"sv, u"="sv, u"AS"sv, u"ASC"sv, u"DESC"sv, u"FROM"sv}, 1))
        return caseExpression();
    if (atStructuralWord())
        failExpecting(u"une expression"sv);
    if (!at(u"("sv, 1) || (at(u"+"sv, 2) && at(u")"sv, 3)))
        return columnName();
    if (at(u"CAST"sv))
        return cast();
    if (!at(u"EXISTS"sv))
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
    if (accept(u"."sv))
    {
        node->doubleQuoted = false;
        node->qualifier = std::exchange(node->text, name(u"un nom de rubrique"sv));
    }
    node = finish(std::move(node));

    if (peek().text.starts_with(u'[') && peek().kind == TokenKind::QuotedName && here() == m_previousEnd)
        if (const int index = os::leadingInteger(peek().value()); index > 0)
        {
            node->index = index;
            advance();
        }
    node->outerMark = at(u")"sv, 2) && accept(u"("sv, u"+"sv) && accept(u")"sv);
    return node;
}

ExprPtr Parser::caseExpression()
{
    ExprPtr node = start(ExprKind::Case);
    advance();
    node->hasSubject = !at(u"WHEN"sv);
    if (node->hasSubject)
        node->operands.push_back(expression());
    do
    {
        expect(u"WHEN"sv);
        node->operands.push_back(expression());
        expect(u"THEN"sv);
        node->operands.push_back(expression());
    } while (at(u"WHEN"sv));
    node->hasElse = accept(u"ELSE"sv);
    if (node->hasElse)
        node->operands.push_back(expression());
    expect(u"END"sv);
    return finish(std::move(node));
}

ExprPtr Parser::cast()
{
    ExprPtr node = start(ExprKind::Cast);
    accept(u"CAST"sv, u"("sv);
    node->operands.push_back(expression());
    expect(u"AS"sv);
    if (peek().kind != TokenKind::Word)
        failExpecting(u"un type"sv);
    while (peek().kind == TokenKind::Word)
        node->text += (node->text.empty() ? u"" : u" ") + upperAscii(advance().text);
    if (at(u"("sv))
    {
        do
        {
            node->text += advance().text;
            if (peek().kind != TokenKind::Integer)
                failExpecting(u"une taille"sv);
            node->text += advance().text;
        } while (at(u","sv));
        expect(u")"sv);
        node->text += u')';
    }
    expect(u")"sv);
    return finish(std::move(node));
}

ExprPtr Parser::call()
{
    ExprPtr node = start(ExprKind::Call, upperAscii(peek().text));
    advance();
    expect(u"("sv);
    node->star = accept(u"*"sv);
    if (!node->star && !at(u")"sv))
    {
        if (atOneOf({u"DISTINCT"sv, u"ALL"sv}) && !at(u"."sv, 1))
            node->distinct = sameName(advance().text, u"DISTINCT"sv);
        node->operands = expressionList();
    }
    expect(u")"sv);

    if (node->text == u"MATCH"sv && accept(u"AGAINST"sv))
        fullTextSearch(*node);
    else if (accept(u"FILTER"sv, u"("sv))
    {
        expect(u"WHERE"sv);
        node->filter = expression();
        expect(u")"sv);
    }
    if (node->kind == ExprKind::Call && at(u"OVER"sv) && (at(u"("sv, 1) || (atName(1) && !at(u"FROM"sv, 1))))
    {
        advance();
        node->over = std::make_unique<Window>();
        node->over->bare = !at(u"("sv);
        if (node->over->bare)
            node->over->base = name(u"un nom de fenêtre"sv);
        else
            windowBody(*node->over);
    }
    return finish(std::move(node));
}

void Parser::fullTextSearch(Expr& node)
{
    node.kind = ExprKind::FullText;
    node.all = accept(u"ALL"sv);
    expect(u"("sv);
    node.operands.push_back(expression());
    expect(u")"sv);
}

void Parser::subquery(Expr& node)
{
    const int tallestOutside = std::exchange(m_tallest, 0);
    expect(u"("sv);
    node.query = query();
    expect(u")"sv);
    node.height = m_tallest + 1;
    m_tallest = std::max(m_tallest, tallestOutside);
}

void Parser::windowBody(Window& window)
{
    const auto atFrame = [this] { return atOneOf({u"ROWS"sv, u"RANGE"sv, u"GROUPS"sv}); };
    expect(u"("sv);
    if (atName() && !at(u"BY"sv, 1) && !atFrame())
        window.base = name(u"un nom de fenêtre"sv);
    if (accept(u"PARTITION"sv, u"BY"sv))
        window.partition = expressionList();
    if (accept(u"ORDER"sv, u"BY"sv))
        window.order = sortKeys();
    if (atFrame())
    {
        window.frameUnit = upperAscii(advance().text);
        if (accept(u"BETWEEN"sv))
        {
            window.frame.push_back(frameBound());
            expect(u"AND"sv);
        }
        window.frame.push_back(frameBound());
        if (accept(u"EXCLUDE"sv))
            window.exclusion = accept(u"NO"sv, u"OTHERS"sv)     ? u"NO OTHERS"sv
                               : accept(u"CURRENT"sv, u"ROW"sv) ? u"CURRENT ROW"sv
                                                                : expectOneOf({u"GROUP"sv, u"TIES"sv});
    }
    expect(u")"sv);
}

FrameBound Parser::frameBound()
{
    FrameBound bound;
    if (accept(u"CURRENT"sv, u"ROW"sv))
        return {nullptr, u"CURRENT ROW"};
    if (accept(u"UNBOUNDED"sv))
        bound.words = u"UNBOUNDED "sv;
    else
        bound.distance = expression(Precedence::And);
    bound.words += expectOneOf({u"PRECEDING"sv, u"FOLLOWING"sv});
    return bound;
}

}  // namespace host::sql
