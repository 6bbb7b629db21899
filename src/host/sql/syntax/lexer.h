#pragma once

#include "host/sql/syntax/keywords.h"
#include "platform/os/text.h"

#include <vector>

namespace host::sql
{

// Offsets of the first character and of the one after the last.
struct Span
{
    int begin = 0;
    int end = 0;

    bool empty() const { return begin == end; }
    TextView in(TextView source) const { return source.substr(begin, end - begin); }
};

// Thrown by every stage of the front end. The message is for the user.
struct Error
{
    Text message;
    Span span;
};

enum class TokenKind : std::uint8_t
{
    Word,          // a name or a keyword: only the parser can tell
    QuotedName,    // [name] or `name`
    DoubleQuoted,  // a name if there is one, else a text
    String,
    Blob,
    Integer,
    Real,
    Parameter,  // {name} or {name#2}, or :name
    Symbol,
    Invalid,  // a stray character, or something opened and never closed
    End,
};

struct Token
{
    TokenKind kind = TokenKind::End;
    Keyword keyword;  // of a word or a symbol
    Span span;
    TextView text;  // as written

    // Without its quotes, braces or parameter number.
    Text value() const;
};

// Reads one token at a time. Never fails. Blanks and comments are dropped; at the end of the text every token is End.
class Lexer
{
public:
    explicit Lexer(TextView source) : m_begin(source.data()), m_at(m_begin), m_end(m_begin + source.size()) {}

    Token next();
    // The same, made in place.
    void next(Token& token);

private:
    char16_t peek(std::size_t ahead = 0) const
    {
        return ahead < static_cast<std::size_t>(m_end - m_at) ? m_at[ahead] : u'\0';
    }
    TextView rest() const { return {m_at, static_cast<std::size_t>(m_end - m_at)}; }
    bool accept(TextView text);
    template <class Belongs>
    void skipWhile(Belongs belongs)
    {
        while (m_at != m_end && belongs(*m_at))
            ++m_at;
    }
    bool skipPast(TextView closer);
    void skipBlanksAndComments();
    TokenKind scan();
    TokenKind scanNamedParameter();
    TokenKind scanQuoted(TokenKind kind, TextView closer = {});
    TokenKind scanBlob();
    TokenKind scanNumber();
    TokenKind scanSymbol();

    const char16_t* m_begin;
    const char16_t* m_at;
    const char16_t* m_end;
};

// The whole text at once; the last token is End.
std::vector<Token> tokenize(TextView source);

}  // namespace host::sql
