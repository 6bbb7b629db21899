#include "host/sql/syntax/lexer.h"

#include "host/sql/syntax/names.h"

namespace host::sql
{
namespace
{

constexpr char16_t byteOrderMark = 0xFEFF;

bool isBlank(char16_t unit)
{
    return unit == u' ' || (unit >= u'\t' && unit <= u'\r') || unit == byteOrderMark;
}

bool startsWord(char16_t unit)
{
    const char16_t upper = upperAscii(unit);
    return (upper >= u'A' && upper <= u'Z') || unit == u'_' || unit >= 0x80;
}

bool continuesWord(char16_t unit)
{
    return startsWord(unit) || os::isDigit(unit) || unit == u'$';
}

bool isHexDigit(char16_t unit)
{
    return os::isDigit(unit) || (upperAscii(unit) >= u'A' && upperAscii(unit) <= u'F');
}

class Lexer
{
public:
    explicit Lexer(TextView source) : m_source(source) {}

    Token next()
    {
        skipBlanksAndComments();
        const int begin = static_cast<int>(m_at);
        const TokenKind kind = m_at < m_source.size() ? scan() : TokenKind::End;
        const Span span{begin, static_cast<int>(m_at)};
        return {kind, span, span.in(m_source)};
    }

private:
    char16_t peek(std::size_t ahead = 0) const
    {
        return m_at + ahead < m_source.size() ? m_source[m_at + ahead] : u'\0';
    }

    bool accept(TextView text)
    {
        if (peek() != text.front() || !m_source.substr(m_at).starts_with(text))
            return false;
        m_at += text.size();
        return true;
    }

    void skipWhile(bool (*belongs)(char16_t))
    {
        while (belongs(peek()))
            ++m_at;
    }

    // False when the text ends first.
    bool skipPast(TextView closer)
    {
        const std::size_t found = m_source.find(closer, m_at);
        m_at = found == TextView::npos ? m_source.size() : found + closer.size();
        return found != TextView::npos;
    }

    void skipBlanksAndComments()
    {
        for (;;)
        {
            skipWhile(isBlank);
            if (accept(u"--") || accept(u"//"))
                skipPast(u"\n");
            else if (accept(u"/*"))
                skipPast(u"*/");
            else
                return;
        }
    }

    TokenKind scan()
    {
        const char16_t first = peek();
        if (upperAscii(first) == u'X' && peek(1) == u'\'')
            return scanBlob();
        if (startsWord(first))
        {
            skipWhile(continuesWord);
            return TokenKind::Word;
        }
        if (os::isDigit(first) || (first == u'.' && os::isDigit(peek(1))))
            return scanNumber();

        switch (first)
        {
        case u'\'':
            return scanQuoted(TokenKind::String);
        case u'"':
            return scanQuoted(TokenKind::DoubleQuoted);
        case u'`':
            return scanQuoted(TokenKind::QuotedName);
        case u'[':
            return scanQuoted(TokenKind::QuotedName, u"]");
        case u'{':
            return skipPast(u"}") ? TokenKind::Parameter : TokenKind::Invalid;
        case u':':
            return scanNamedParameter();
        default:
            return scanSymbol();
        }
    }

    // SQLite's own form, :name, is the editor's {name}.
    TokenKind scanNamedParameter()
    {
        if (!startsWord(peek(1)))
            return scanSymbol();
        ++m_at;
        skipWhile(continuesWord);
        return TokenKind::Parameter;
    }

    // A closer written twice stands for itself: "]]" inside brackets too, which SQLite would never accept.
    TokenKind scanQuoted(TokenKind kind, TextView closer = {})
    {
        const TextView quote = closer.empty() ? m_source.substr(m_at, 1) : closer;
        ++m_at;
        while (skipPast(quote))
            if (!accept(quote))
                return kind;
        return TokenKind::Invalid;
    }

    TokenKind scanBlob()
    {
        m_at += 2;
        const std::size_t first = m_at;
        skipWhile(isHexDigit);
        const bool wellFormed = peek() == u'\'' && (m_at - first) % 2 == 0;
        return skipPast(u"'") && wellFormed ? TokenKind::Blob : TokenKind::Invalid;
    }

    TokenKind scanNumber()
    {
        TokenKind kind = TokenKind::Integer;
        if (peek() == u'0' && upperAscii(peek(1)) == u'X' && isHexDigit(peek(2)))
        {
            m_at += 2;
            skipWhile(isHexDigit);
        }
        else
        {
            skipWhile(os::isDigit);
            if (accept(u"."))
            {
                kind = TokenKind::Real;
                skipWhile(os::isDigit);
            }
            const std::size_t signLength = peek(1) == u'+' || peek(1) == u'-' ? 1 : 0;
            if (upperAscii(peek()) == u'E' && os::isDigit(peek(1 + signLength)))
            {
                kind = TokenKind::Real;
                m_at += 1 + signLength;
                skipWhile(os::isDigit);
            }
        }
        if (!continuesWord(peek()))
            return kind;
        skipWhile(continuesWord);
        return TokenKind::Invalid;
    }

    TokenKind scanSymbol()
    {
        for (const TextView symbol : {u"->>", u"->", u"||", u"<<", u">>", u"<=", u">=", u"<>", u"!=", u"=="})
            if (accept(symbol))
                return TokenKind::Symbol;
        const bool known = TextView(u"(),.;+-*/%=<>&|~").find(m_source[m_at++]) != TextView::npos;
        return known ? TokenKind::Symbol : TokenKind::Invalid;
    }

    TextView m_source;
    std::size_t m_at = 0;
};

Text unquoted(TextView quoted)
{
    const TextView inside = quoted.substr(1, quoted.size() - 2);
    const char16_t closer = quoted.back();
    Text value;
    for (std::size_t i = 0; i < inside.size(); ++i)
    {
        value += inside[i];
        if (inside[i] == closer)
            ++i;
    }
    return value;
}

}  // namespace

Text Token::value() const
{
    switch (kind)
    {
    case TokenKind::QuotedName:
    case TokenKind::DoubleQuoted:
    case TokenKind::String:
        return unquoted(text);
    case TokenKind::Blob:
        return unquoted(text.substr(1));
    case TokenKind::Parameter:
    {
        if (text.starts_with(u':'))
            return Text(text.substr(1));
        const TextView inside = text.substr(1, text.size() - 2);
        return Text(os::trimmed(inside.substr(0, inside.find(u'#'))));
    }
    default:
        return Text(text);
    }
}

std::vector<Token> tokenize(TextView source)
{
    constexpr std::size_t usualTokenLength = 4;
    std::vector<Token> tokens;
    tokens.reserve(source.size() / usualTokenLength + 1);

    Lexer lexer(source);
    do
        tokens.push_back(lexer.next());
    while (tokens.back().kind != TokenKind::End);
    return tokens;
}

}  // namespace host::sql
