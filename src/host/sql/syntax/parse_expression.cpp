#include "host/sql/syntax/parser.h"

#include "host/sql/syntax/walk.h"

namespace host::sql
{

ExprPtr Parser::wholeExpression()
{
    ExprPtr root = expression();
    if (peek().kind != TokenKind::End)
        failExpecting(u"un opérateur ou la fin de l'expression");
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

std::vector<ExprPtr> Parser::expressionList()
{
    std::vector<ExprPtr> list;
    do
        list.push_back(expression());
    while (accept(u","));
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
            return symbol == u"<>" ? Equality : symbol == u"<<" ? Bitwise : Ordering;
        case u'>':
            return symbol == u">>" ? Bitwise : Ordering;
        case u'&':
            return Bitwise;
        case u'|':
            return symbol == u"||" ? Concatenation : Bitwise;
        case u'+':
            return Sum;
        case u'-':
            return symbol == u"-" ? Sum : Concatenation;  // -> ->>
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
    if (at(u"OR"))
        return Precedence::Or;
    if (at(u"AND"))
        return Precedence::And;
    if (at(u"COLLATE"))
        return Precedence::Collate;
    const bool isPredicate = atOneOf({u"IS", u"ISNULL", u"NOTNULL"}) || (at(u"NOT") && at(u"NULL", 1)) ||
                             atOneOf({u"IN", u"BETWEEN", u"LIKE", u"GLOB", u"REGEXP", u"MATCH"}, at(u"NOT") ? 1 : 0);
    return isPredicate ? Precedence::Equality : Precedence::None;
}

ExprPtr Parser::infix(ExprPtr left, Precedence precedence)
{
    if (precedence == Precedence::Equality && peek().kind == TokenKind::Word)
        return predicate(std::move(left));
    if (precedence == Precedence::Equality || precedence == Precedence::Ordering)
        return comparison(std::move(left), precedence);
    if (accept(u"COLLATE"))
        return finish(startAfter(std::move(left), ExprKind::Collate, name(u"le nom d'un ordre de tri")));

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
    const TextView symbol = written == u"==" ? u"=" : written == u"!=" ? u"<>" : written;
    ExprPtr node = startAfter(std::move(left), ExprKind::Comparison, symbol);

    if (atOneOf({u"ALL", u"ANY", u"SOME"}) && at(u"(", 1))
    {
        node->kind = ExprKind::Quantified;
        node->all = sameName(advance().text, u"ALL");
        subquery(*node);
    }
    else
        node->operands.push_back(expression(precedence));
    return finish(std::move(node));
}

ExprPtr Parser::predicate(ExprPtr left)
{
    if (accept(u"IS"))
        return identityTest(std::move(left));

    ExprPtr node = startAfter(std::move(left), ExprKind::IsNull);
    node->negated = accept(u"NOT") || at(u"NOTNULL");
    const TextView word = advance().text;
    if (sameName(word, u"BETWEEN"))
    {
        node->kind = ExprKind::Between;
        node->operands.push_back(expression(Precedence::And));
        expect(u"AND");
        node->operands.push_back(expression(Precedence::Equality));
    }
    else if (sameName(word, u"IN"))
    {
        node->kind = ExprKind::In;
        if (at(u"(") && atQuery(1))
            subquery(*node);
        else
        {
            expect(u"(");
            for (ExprPtr& element : at(u")") ? std::vector<ExprPtr>() : expressionList())
                node->operands.push_back(std::move(element));
            expect(u")");
        }
    }
    else if (!isOneOf(word, {u"NULL", u"ISNULL", u"NOTNULL"}))
    {
        node->kind = ExprKind::Like;
        node->text = upperAscii(word);
        node->operands.push_back(likePattern());
        if (accept(u"ESCAPE"))
            node->operands.push_back(expression(Precedence::Equality));
    }
    return finish(std::move(node));
}

ExprPtr Parser::identityTest(ExprPtr left)
{
    ExprPtr node = startAfter(std::move(left), ExprKind::IsNull);
    node->negated = accept(u"NOT");
    if (accept(u"DISTINCT", u"FROM"))
        node->negated = !node->negated;

    ExprPtr right = expression(Precedence::Equality);
    if (right->kind != ExprKind::Null)
    {
        node->kind = ExprKind::Binary;
        node->text = std::exchange(node->negated, false) ? u"IS NOT" : u"IS";
        node->operands.push_back(std::move(right));
    }
    return finish(std::move(node));
}

// The editor writes the wildcards of a parameter around it, without quotes: %{name}%.
ExprPtr Parser::likePattern()
{
    const std::size_t parameter = at(u"%") ? 1 : 0;
    const bool anyAfter = at(u"%", parameter + 1) && peek(parameter + 1).span.begin == peek(parameter).span.end;
    if (peek(parameter).kind != TokenKind::Parameter || (parameter == 0 && !anyAfter))
        return expression(Precedence::Equality);

    ExprPtr node = start(ExprKind::Parameter);
    node->anyBefore = accept(u"%");
    node->text = advance().value();
    node->anyAfter = anyAfter && accept(u"%");
    return finish(std::move(node));
}

ExprPtr Parser::prefixed()
{
    const bool isNot = at(u"NOT") && !at(u".", 1);
    if (!isNot && !atOneOf({u"-", u"+", u"~"}))
        return primary();

    ExprPtr node = start(isNot ? ExprKind::Not : ExprKind::Prefix, peek().text);
    advance();
    const TokenKind next = peek().kind;
    if (node->text == u"-" && (next == TokenKind::Integer || next == TokenKind::Real))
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
        if (!at(u"("))
            failExpecting(u"une expression");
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
        expect(u"(");
        node->operands = expressionList();
        expect(u")");
    }
    return finish(std::move(node));
}

ExprPtr Parser::startingWithWord()
{
    if (at(u".", 1))
        return columnName();
    if (at(u"NULL"))
        return literal(ExprKind::Null);
    if (atOneOf({u"CURRENT_DATE", u"CURRENT_TIME", u"CURRENT_TIMESTAMP"}))
        return literal(ExprKind::Keyword);
    if (at(u"CASE") && !atOneOf({u",", u")", u"=", u"AS", u"ASC", u"DESC", u"FROM"}, 1))
        return caseExpression();
    if (atStructuralWord())
        failExpecting(u"une expression");
    if (!at(u"(", 1) || (at(u"+", 2) && at(u")", 3)))
        return columnName();
    if (at(u"CAST"))
        return cast();
    if (!at(u"EXISTS"))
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
    node->text = name(u"un nom de rubrique");
    if (accept(u"."))
    {
        node->doubleQuoted = false;
        node->qualifier = std::exchange(node->text, name(u"un nom de rubrique"));
    }
    node = finish(std::move(node));

    if (peek().text.starts_with(u'[') && peek().kind == TokenKind::QuotedName && here() == m_previousEnd)
        if (const int index = os::leadingInteger(peek().value()); index > 0)
        {
            node->index = index;
            advance();
        }
    node->outerMark = at(u")", 2) && accept(u"(", u"+") && accept(u")");
    return node;
}

ExprPtr Parser::caseExpression()
{
    ExprPtr node = start(ExprKind::Case);
    advance();
    node->hasSubject = !at(u"WHEN");
    if (node->hasSubject)
        node->operands.push_back(expression());
    do
    {
        expect(u"WHEN");
        node->operands.push_back(expression());
        expect(u"THEN");
        node->operands.push_back(expression());
    } while (at(u"WHEN"));
    node->hasElse = accept(u"ELSE");
    if (node->hasElse)
        node->operands.push_back(expression());
    expect(u"END");
    return finish(std::move(node));
}

ExprPtr Parser::cast()
{
    ExprPtr node = start(ExprKind::Cast);
    accept(u"CAST", u"(");
    node->operands.push_back(expression());
    expect(u"AS");
    if (peek().kind != TokenKind::Word)
        failExpecting(u"un type");
    while (peek().kind == TokenKind::Word)
        node->text += (node->text.empty() ? u"" : u" ") + upperAscii(advance().text);
    if (at(u"("))
    {
        do
        {
            node->text += advance().text;
            if (peek().kind != TokenKind::Integer)
                failExpecting(u"une taille");
            node->text += advance().text;
        } while (at(u","));
        expect(u")");
        node->text += u')';
    }
    expect(u")");
    return finish(std::move(node));
}

ExprPtr Parser::call()
{
    ExprPtr node = start(ExprKind::Call, upperAscii(peek().text));
    advance();
    expect(u"(");
    node->star = accept(u"*");
    if (!node->star && !at(u")"))
    {
        if (atOneOf({u"DISTINCT", u"ALL"}) && !at(u".", 1))
            node->distinct = sameName(advance().text, u"DISTINCT");
        node->operands = expressionList();
    }
    expect(u")");

    if (node->text == u"MATCH" && accept(u"AGAINST"))
        fullTextSearch(*node);
    else if (accept(u"FILTER", u"("))
    {
        expect(u"WHERE");
        node->filter = expression();
        expect(u")");
    }
    if (node->kind == ExprKind::Call && at(u"OVER") && (at(u"(", 1) || (atName(1) && !at(u"FROM", 1))))
    {
        advance();
        node->over = std::make_unique<Window>();
        node->over->bare = !at(u"(");
        if (node->over->bare)
            node->over->base = name(u"un nom de fenêtre");
        else
            windowBody(*node->over);
    }
    return finish(std::move(node));
}

void Parser::fullTextSearch(Expr& node)
{
    node.kind = ExprKind::FullText;
    node.all = accept(u"ALL");
    expect(u"(");
    node.operands.push_back(expression());
    expect(u")");
}

void Parser::subquery(Expr& node)
{
    const int tallestOutside = std::exchange(m_tallest, 0);
    expect(u"(");
    node.query = query();
    expect(u")");
    node.height = m_tallest + 1;
    m_tallest = std::max(m_tallest, tallestOutside);
}

void Parser::windowBody(Window& window)
{
    const auto atFrame = [this] { return atOneOf({u"ROWS", u"RANGE", u"GROUPS"}); };
    expect(u"(");
    if (atName() && !at(u"BY", 1) && !atFrame())
        window.base = name(u"un nom de fenêtre");
    if (accept(u"PARTITION", u"BY"))
        window.partition = expressionList();
    if (accept(u"ORDER", u"BY"))
        window.order = sortKeys();
    if (atFrame())
    {
        window.frameUnit = upperAscii(advance().text);
        if (accept(u"BETWEEN"))
        {
            window.frame.push_back(frameBound());
            expect(u"AND");
        }
        window.frame.push_back(frameBound());
        if (accept(u"EXCLUDE"))
            window.exclusion = accept(u"NO", u"OTHERS")     ? u"NO OTHERS"
                               : accept(u"CURRENT", u"ROW") ? u"CURRENT ROW"
                                                            : expectOneOf({u"GROUP", u"TIES"});
    }
    expect(u")");
}

FrameBound Parser::frameBound()
{
    FrameBound bound;
    if (accept(u"CURRENT", u"ROW"))
        return {nullptr, u"CURRENT ROW"};
    if (accept(u"UNBOUNDED"))
        bound.words = u"UNBOUNDED ";
    else
        bound.distance = expression(Precedence::And);
    bound.words += expectOneOf({u"PRECEDING", u"FOLLOWING"});
    return bound;
}

}  // namespace host::sql
