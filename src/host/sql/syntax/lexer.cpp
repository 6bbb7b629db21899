#include "host/sql/syntax/lexer.h"

#include "host/sql/syntax/names.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>

using namespace std::string_view_literals;

namespace host::sql
{
namespace
{

constexpr char16_t byteOrderMark = 0xFEFF;

bool isBlank(char16_t unit)
{
    return unit <= u' ' ? unit == u' ' || (unit >= u'\t' && unit <= u'\r') : unit == byteOrderMark;
}

constexpr bool isAsciiLetter(char16_t unit)
{
    return upperAscii(unit) >= u'A' && upperAscii(unit) <= u'Z';
}

// A word starts with a letter or '_', or with any unit beyond ASCII.
constexpr auto asciiStartsWord = []
{
    std::array<bool, 0x80> startsWord{};
    for (char16_t unit = 0; unit < 0x80; ++unit)
        startsWord[unit] = isAsciiLetter(unit) || unit == u'_';
    return startsWord;
}();

bool startsWord(char16_t unit)
{
    return unit >= 0x80 || asciiStartsWord[unit];
}

// A word goes on with letters, digits, '_' and '$', and with any unit beyond ASCII.
constexpr auto asciiInWords = []
{
    std::array<bool, 0x80> inWords{};
    for (char16_t unit = 0; unit < 0x80; ++unit)
        inWords[unit] = isAsciiLetter(unit) || os::isDigit(unit) || unit == u'_' || unit == u'$';
    return inWords;
}();

bool continuesWord(char16_t unit)
{
    return unit >= 0x80 || asciiInWords[unit];
}

bool isHexDigit(char16_t unit)
{
    return os::isDigit(unit) || (upperAscii(unit) >= u'A' && upperAscii(unit) <= u'F');
}

Text unquoted(TextView quoted)
{
    const TextView inside = quoted.substr(1, quoted.size() - 2);
    const char16_t closer = quoted.back();
    std::size_t doubled = inside.find(closer);
    if (doubled == TextView::npos)
        return Text(inside);
    Text value;
    value.reserve(inside.size());
    std::size_t from = 0;
    for (; doubled != TextView::npos; doubled = inside.find(closer, from))
    {
        value += inside.substr(from, doubled + 1 - from);
        from = std::min(doubled + 2, inside.size());
    }
    return value += inside.substr(from);
}

// A word or symbol of at most eight units, four to a 64-bit number, each with its 0x20 bit set. That bit makes
// ASCII letters small, and is already set in every symbol and digit; no other unit that a word or symbol may hold
// comes to equal a letter by it. The units after the last are zero: a text holds no NUL.
struct Packed
{
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    constexpr bool operator==(const Packed&) const = default;
};

constexpr std::size_t longestPacked = 8;
constexpr std::uint64_t smallBits = 0x0020002000200020;

constexpr Packed packed(TextView text)
{
    Packed result;
    for (std::size_t i = 0; i < text.size(); ++i)
        (i < 4 ? result.low : result.high) |= std::uint64_t(text[i] | 0x20) << (16 * (i % 4));
    return result;
}

// For a text of n units, which of the bits of each half it holds.
constexpr auto packedMasks = []
{
    std::array<Packed, longestPacked + 1> masks{};
    for (std::size_t units = 0; units <= longestPacked; ++units)
        for (std::size_t i = 0; i < units; ++i)
            (i < 4 ? masks[units].low : masks[units].high) |= std::uint64_t{0xFFFF} << (16 * (i % 4));
    return masks;
}();

// The table's slots are numbered by the top bits of a Fibonacci hash: 2^63 divided by the golden ratio, odd.
constexpr int packedSlotBits = 9;
constexpr std::size_t packedSlots = std::size_t{1} << packedSlotBits;
constexpr std::uint64_t fibonacciMultiplier = 0x9E3779B97F4A7C15;

constexpr std::size_t packedSlot(const Packed& text)
{
    return ((text.low + (text.high << 1)) * fibonacciMultiplier) >>
           (std::numeric_limits<std::uint64_t>::digits - packedSlotBits);
}

struct PackedEntry
{
    Packed text;
    Keyword keyword;
};

// Open addressing: a word that is no keyword most often finds an empty slot at once.
constexpr auto packedTable = []
{
    std::array<PackedEntry, packedSlots> table{};
    for (std::size_t id = 1; id < keywordSpellings.size(); ++id)
        if (keywordSpellings[id].size() <= longestPacked)
        {
            const Packed text = packed(keywordSpellings[id]);
            std::size_t slot = packedSlot(text);
            while (table[slot].keyword.id != 0)
                slot = (slot + 1) % packedSlots;
            table[slot] = {text, Keyword{static_cast<std::uint8_t>(id)}};
        }
    return table;
}();

// The few that are longer, which are compared one by one.
constexpr std::size_t longKeywordCount = []
{
    std::size_t count = 0;
    for (const TextView spelling : keywordSpellings)
        count += spelling.size() > longestPacked ? 1 : 0;
    return count;
}();

// Bit n is set when a long keyword has n units.
constexpr std::uint64_t longKeywordLengths = []
{
    std::uint64_t lengths = 0;
    for (const TextView spelling : keywordSpellings)
        if (spelling.size() > longestPacked)
            lengths |= std::uint64_t{1} << spelling.size();
    return lengths;
}();

constexpr auto longKeywords = []
{
    std::array<Keyword, longKeywordCount> keywords{};
    std::size_t count = 0;
    for (std::size_t id = 1; id < keywordSpellings.size(); ++id)
        if (keywordSpellings[id].size() > longestPacked)
            keywords[count++] = Keyword{static_cast<std::uint8_t>(id)};
    return keywords;
}();

// `readable` units may be read from the start of the text, past its end too.
Keyword keywordOf(TextView text, std::size_t readable)
{
    if (text.size() > longestPacked)
    {
        if (text.size() >= std::numeric_limits<std::uint64_t>::digits || !((longKeywordLengths >> text.size()) & 1))
            return {};
        for (const Keyword keyword : longKeywords)
            if (sameName(keyword.spelling(), text))
                return keyword;
        return {};
    }

    Packed key;
    if (std::endian::native == std::endian::little && readable >= longestPacked)
    {
        std::memcpy(&key.low, text.data(), sizeof key.low);
        std::memcpy(&key.high, text.data() + 4, sizeof key.high);
        key.low = (key.low | smallBits) & packedMasks[text.size()].low;
        key.high = (key.high | smallBits) & packedMasks[text.size()].high;
    }
    else
        key = packed(text);
    for (std::size_t slot = packedSlot(key); packedTable[slot].keyword.id != 0; slot = (slot + 1) % packedSlots)
        if (packedTable[slot].text == key)
            return packedTable[slot].keyword;
    return {};
}

}  // namespace

// Where the text's place stays in registers from token to token.
[[gnu::always_inline]] inline void Lexer::read(Token& token)
{
    // Blanks in place; comments, which start with '-' or '/', apart.
    const char16_t* start = m_at;
    while (start != m_end && isBlank(*start))
        ++start;
    m_at = start;
    if (start != m_end && (*start == u'-' || *start == u'/')) [[unlikely]]
    {
        skipBlanksAndComments();
        start = m_at;
    }
    if (start == m_end)
        token.kind = TokenKind::End;
    else if (const char16_t first = *start;
             (first >= 0x80 || asciiStartsWord[first]) && ((first | 0x20) != u'x' || peek(1) != u'\''))
    {
        // Most tokens are words.
        const char16_t* end = start + 1;
        while (end != m_end && continuesWord(*end))
            ++end;
        m_at = end;
        token.kind = TokenKind::Word;
    }
    else
        token.kind = scan();
    token.span = {static_cast<int>(start - m_begin), static_cast<int>(m_at - m_begin)};
    token.text = {start, static_cast<std::size_t>(m_at - start)};
    token.keyword = token.kind == TokenKind::Word || token.kind == TokenKind::Symbol
                        ? keywordOf(token.text, static_cast<std::size_t>(m_end - start))
                        : Keyword{};
}

void Lexer::readAll(std::vector<Token>& tokens)
{
    do
        read(tokens.emplace_back());
    while (tokens.back().kind != TokenKind::End);
}

bool Lexer::accept(TextView text)
{
    if (peek() != text.front() || !rest().starts_with(text))
        return false;
    m_at += text.size();
    return true;
}

// False when the text ends first.
bool Lexer::skipPast(TextView closer)
{
    const std::size_t found = rest().find(closer);
    m_at = found == TextView::npos ? m_end : m_at + found + closer.size();
    return found != TextView::npos;
}

void Lexer::skipBlanksAndComments()
{
    for (const char16_t* at = m_at;; at = m_at)
    {
        while (at != m_end && isBlank(*at))
            ++at;
        m_at = at;
        if (m_end - at < 2)
            return;
        const char16_t first = at[0];
        const char16_t second = at[1];
        const bool lineComment = (first == u'-' || first == u'/') && second == first;  // -- or //
        const bool blockComment = first == u'/' && second == u'*';
        if (!lineComment && !blockComment)
            return;
        m_at += 2;
        skipPast(blockComment ? u"*/"sv : u"\n"sv);
    }
}

TokenKind Lexer::scan()
{
    const char16_t first = *m_at;
    if (first >= 0x80 || asciiStartsWord[first])
    {
        if ((first | 0x20) == u'x' && peek(1) == u'\'')
            return scanBlob();
        ++m_at;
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
        return scanQuoted(TokenKind::QuotedName, u"]"sv);
    case u'{':
        return skipPast(u"}"sv) ? TokenKind::Parameter : TokenKind::Invalid;
    case u':':
        return scanNamedParameter();
    default:
        return scanSymbol();
    }
}

// SQLite's own form, :name, is the editor's {name}.
TokenKind Lexer::scanNamedParameter()
{
    if (!startsWord(peek(1)))
        return scanSymbol();
    ++m_at;
    skipWhile(continuesWord);
    return TokenKind::Parameter;
}

// A closer written twice stands for itself: "]]" inside brackets too, which SQLite would never accept.
TokenKind Lexer::scanQuoted(TokenKind kind, TextView closer)
{
    const TextView quote = closer.empty() ? TextView(m_at, 1) : closer;
    ++m_at;
    while (skipPast(quote))
        if (!accept(quote))
            return kind;
    return TokenKind::Invalid;
}

TokenKind Lexer::scanBlob()
{
    m_at += 2;
    const char16_t* const first = m_at;
    skipWhile(isHexDigit);
    const bool wellFormed = peek() == u'\'' && (m_at - first) % 2 == 0;
    return skipPast(u"'"sv) && wellFormed ? TokenKind::Blob : TokenKind::Invalid;
}

TokenKind Lexer::scanNumber()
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
        if (accept(u"."sv))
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

// The longest of ->> -> || << >> <= >= <> != ==, else one of ( ) , . ; + - * / % = < > & | ~
TokenKind Lexer::scanSymbol()
{
    const char16_t second = peek(1);
    std::size_t length = 1;
    switch (*m_at)
    {
    case u'-':
        length = second != u'>' ? 1 : peek(2) == u'>' ? 3 : 2;
        break;
    case u'|':
        length = second == u'|' ? 2 : 1;
        break;
    case u'<':
        length = second == u'<' || second == u'=' || second == u'>' ? 2 : 1;
        break;
    case u'>':
        length = second == u'>' || second == u'=' ? 2 : 1;
        break;
    case u'=':
        length = second == u'=' ? 2 : 1;
        break;
    case u'!':
        if (second != u'=')
        {
            ++m_at;
            return TokenKind::Invalid;
        }
        length = 2;
        break;
    case u'(':
    case u')':
    case u',':
    case u'.':
    case u';':
    case u'+':
    case u'*':
    case u'/':
    case u'%':
    case u'&':
    case u'~':
        break;
    default:
        ++m_at;
        return TokenKind::Invalid;
    }
    m_at += length;
    return TokenKind::Symbol;
}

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

    Lexer(source).readAll(tokens);
    return tokens;
}

}  // namespace host::sql
