#include "host/sql/syntax/parser.h"

#include "host/sql/syntax/parse.h"

#include <cstring>

using namespace std::string_view_literals;

namespace host::sql
{
namespace
{

// Four units at a time: a unit of zero is one whose subtraction borrows from its top bit, where none was set.
std::size_t firstNul(TextView text)
{
    constexpr std::uint64_t ones = 0x0001000100010001;
    constexpr std::uint64_t tops = 0x8000800080008000;
    std::size_t at = 0;
    for (std::uint64_t units; at + 4 <= text.size(); at += 4)
    {
        std::memcpy(&units, text.data() + at, sizeof units);
        if ((units - ones) & ~units & tops)
            break;
    }
    const std::size_t found = text.substr(at).find(u'\0');
    return found == TextView::npos ? found : at + found;
}

thread_local std::vector<Token> spareTokens;

// SQLite, and the query's own file, end a text at its first NUL: what follows would be lost without a word.
TextView withoutNul(TextView source)
{
    if (const std::size_t at = firstNul(source); at != TextView::npos)
        throw Error{os::formatMessage(u"Le texte SQL contient un caractère nul (position %1). Tout ce qui le suit "
                                      u"serait perdu : retirez ce caractère.",
                                      os::toText(at + 1)),
                    {static_cast<int>(at), static_cast<int>(at) + 1}};
    return source;
}

}  // namespace

Statement parseStatement(TextView source)
{
    return Parser(withoutNul(source)).wholeStatement();
}

ExprPtr parseExpression(TextView source)
{
    return Parser(withoutNul(source)).wholeExpression();
}

Parser::Nesting::Nesting(Parser& parser) : m_parser(parser)
{
    constexpr int deepestNesting = 200;  // more than SQLite's own parser takes
    if (++parser.m_depth > deepestNesting)
        parser.failTooComplex();
}

// The text is cut into tokens at once. Each thread keeps the list of its last statement for the next one, unless it
// grew large.
Parser::Parser(TextView source) : m_tokens(std::move(spareTokens))
{
    m_tokens.clear();
    Lexer lexer(source);
    do
    {
        Token& next = m_tokens.emplace_back();
        lexer.next(next);
        if (next.kind == TokenKind::Parameter) [[unlikely]]
            if (Text name = next.value(); std::none_of(m_parameters.begin(), m_parameters.end(),
                                                       [&name](const Text& known) { return sameName(known, name); }))
                m_parameters.push_back(std::move(name));
    } while (m_tokens.back().kind != TokenKind::End);
}

Parser::~Parser()
{
    constexpr std::size_t mostKept = 4096;
    if (m_tokens.capacity() <= mostKept)
        spareTokens = std::move(m_tokens);
}

bool Parser::accept(Keyword first, Keyword second)
{
    return at(second, 1) && accept(first) && accept(second);
}

void Parser::expect(Keyword keyword)
{
    if (!accept(keyword))
        failExpecting(u"« " + Text(keyword.spelling()) + u" »");
}

Keyword Parser::expectOneOf(std::initializer_list<Keyword> keywords)
{
    for (const Keyword keyword : keywords)
        if (accept(keyword))
            return keyword;

    Text choices;
    for (const Keyword& keyword : keywords)
        choices += (choices.empty()                  ? u""
                    : &keyword == keywords.end() - 1 ? u" ou "
                                                     : u", ") +
                   Text(keyword.spelling());
    failExpecting(choices);
}

void Parser::failExpecting(TextView what) const
{
    constexpr std::size_t longestQuotation = 30;
    const Token& found = peek();
    // A quotation of what is never closed stops where its line does: the message shows on one line.
    const TextView quotation = found.text.substr(0, std::min(longestQuotation, found.text.find_first_of(u"\r\n")));

    // Nothing written, or only comments: what is missing is the whole statement.
    if (found.kind == TokenKind::End && m_at == 0)
        throw Error{u"Le code SQL est vide : écrivez une requête, qui commence par SELECT, INSERT, UPDATE ou DELETE.",
                    Span{}};
    if (found.kind == TokenKind::End)
        throw Error{os::formatMessage(u"Il manque %1 à la fin du texte.", what), token(m_at - 1).span};
    if (found.kind == TokenKind::Invalid && TextView(u"'\"`[{").find(found.text.front()) != TextView::npos)
        throw Error{os::formatMessage(u"« %1 » n'est jamais refermé.", quotation), found.span};
    throw Error{os::formatMessage(u"« %1 » est inattendu : il faut ici %2.", quotation, what), found.span};
}

void Parser::failTooComplex() const
{
    throw Error{u"La requête est trop complexe : elle a trop de niveaux d'imbrication.", peek().span};
}

bool Parser::atName(std::size_t ahead) const
{
    const TokenKind kind = peek(ahead).kind;
    return kind == TokenKind::Word || kind == TokenKind::QuotedName || kind == TokenKind::DoubleQuoted;
}

// Where a name is expected: a word that rather shows that the name is missing.
bool Parser::atStructuralWord() const
{
    if (peek().kind != TokenKind::Word)
        return false;
    if (atOneOf({u"ORDER"_kw, u"GROUP"_kw}))
        return at(u"BY"_kw, 1);
    if (!atOneOf({u"SELECT"_kw, u"FROM"_kw, u"WHERE"_kw, u"HAVING"_kw, u"UNION"_kw, u"JOIN"_kw, u"ON"_kw, u"AS"_kw,
                  u"AND"_kw, u"OR"_kw, u"WHEN"_kw, u"THEN"_kw, u"ELSE"_kw}))
        return false;
    return !atOneOf({u"."_kw, u","_kw, u"="_kw, u"AS"_kw, u"ASC"_kw, u"DESC"_kw, u"FROM"_kw}, 1);
}

// Where an alias may follow without AS: a word that rather goes on with the statement.
bool Parser::atClauseWord() const
{
    if (peek().kind != TokenKind::Word)
        return false;
    if (atOneOf({u"ORDER"_kw, u"GROUP"_kw}))
        return at(u"BY"_kw, 1);
    if (at(u"WINDOW"_kw))
        return at(u"AS"_kw, 2);
    return atJoin() || atOneOf({u"FROM"_kw, u"WHERE"_kw, u"HAVING"_kw, u"LIMIT"_kw, u"UNION"_kw, u"INTERSECT"_kw,
                                u"EXCEPT"_kw, u"ON"_kw, u"USING"_kw, u"SET"_kw, u"SELECT"_kw, u"VALUES"_kw, u"NOT"_kw,
                                u"INDEXED"_kw, u"RETURNING"_kw});
}

bool Parser::atJoin() const
{
    if (peek().kind != TokenKind::Word)
        return false;
    std::size_t ahead = 0;
    constexpr std::size_t mostWordsBeforeJoin = 3;
    while (ahead < mostWordsBeforeJoin &&
           atOneOf({u"NATURAL"_kw, u"LEFT"_kw, u"RIGHT"_kw, u"FULL"_kw, u"INNER"_kw, u"CROSS"_kw, u"OUTER"_kw}, ahead))
        ++ahead;
    return at(u"JOIN"_kw, ahead);
}

Text Parser::name(TextView what)
{
    if (!atName())
        failExpecting(what);
    return advance().value();
}

std::vector<Text> Parser::nameList()
{
    std::vector<Text> names;
    expect(u"("_kw);
    do
        names.push_back(name(u"un nom de rubrique"sv));
    while (accept(u","_kw));
    expect(u")"_kw);
    return names;
}

std::optional<Text> Parser::optionalAlias()
{
    const bool announced = accept(u"AS"_kw);
    if (peek().kind == TokenKind::String)
        return advance().value();
    if (announced || (atName() && !atClauseWord()))
        return name(u"un alias"sv);
    return std::nullopt;
}

}  // namespace host::sql
