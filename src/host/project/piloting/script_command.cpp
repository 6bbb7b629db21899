#include "host/project/piloting/script_command.h"

#include "platform/os/memory.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace host
{

namespace
{

// The line is read on its UTF-8 bytes, which are checked first: a line of many megabytes, a pasted dump, is then copied
// only once, into the text that holds it. Its arguments are read as the JSON array [LIST] would be.

// Eight bytes at a time: a long line is mostly text between quotes, in which only a quote or a backslash matters.
constexpr std::size_t wordSize = sizeof(std::uint64_t);
constexpr std::uint64_t lowBits = 0x0101010101010101;
constexpr std::uint64_t highBits = 0x8080808080808080;

std::uint64_t wordAt(std::string_view bytes, std::size_t at)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, wordSize);
    return word;
}

// Not zero when one of the word's bytes is that byte.
constexpr std::uint64_t holds(std::uint64_t word, char byte)
{
    const std::uint64_t differences = word ^ (lowBits * static_cast<unsigned char>(byte));
    return (differences - lowBits) & ~differences & highBits;
}

// Where the first of these two bytes is, from `at` on, or the end.
std::size_t findEither(std::string_view bytes, std::size_t at, char first, char second)
{
    while (at + wordSize <= bytes.size() && (holds(wordAt(bytes, at), first) | holds(wordAt(bytes, at), second)) == 0)
        at += wordSize;
    while (at < bytes.size() && bytes[at] != first && bytes[at] != second)
        ++at;
    return at;
}

// The bytes from `at` that are ASCII, up to a whole word.
std::size_t asciiRun(std::string_view bytes, std::size_t at)
{
    const std::size_t start = at;
    while (at + wordSize <= bytes.size() && (wordAt(bytes, at) & highBits) == 0)
        at += wordSize;
    return at - start;
}

// ASCII needs no look-up: only what lies between runs of it goes to the full check.
bool isUtf8(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();)
    {
        at += asciiRun(bytes, at);
        const std::size_t start = at;
        while (at < bytes.size() && asciiRun(bytes, at) == 0)
            ++at;
        // Each piece ends before an ASCII byte, or at the end: no character is cut.
        if (at > start && !os::isValidUtf8(bytes.substr(start, at - start)))
            return false;
    }
    return true;
}

constexpr bool isContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::size_t characterLength(char lead)
{
    const auto byte = static_cast<unsigned char>(lead);
    return byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
}

// The character that starts at `at`, in bytes that are UTF-8.
char32_t characterAt(std::string_view bytes, std::size_t at)
{
    const std::size_t length = characterLength(bytes[at]);
    constexpr unsigned char leadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t character = static_cast<unsigned char>(bytes[at]) & leadBits[length];
    for (std::size_t next = 1; next < length; ++next)
        character = (character << 6) | (static_cast<unsigned char>(bytes[at + next]) & 0x3F);
    return character;
}

// A character beyond the first plane is two units, neither of them white space nor part of a name.
bool isSpace(char32_t character)
{
    return character <= 0xFFFF && os::isSpace(static_cast<char16_t>(character));
}

std::string_view trimmed(std::string_view line)
{
    while (!line.empty() && isSpace(characterAt(line, 0)))
        line.remove_prefix(characterLength(line.front()));
    while (!line.empty())
    {
        std::size_t last = line.size() - 1;
        while (last > 0 && isContinuation(line[last]))
            --last;
        if (!isSpace(characterAt(line, last)))
            break;
        line.remove_suffix(line.size() - last);
    }
    return line;
}

// The first such byte that is not inside a string, or the end of the line.
std::size_t findOutsideStrings(std::string_view line, char wanted)
{
    bool inString = false;
    for (std::size_t at = 0; at < line.size(); ++at)
    {
        at = inString ? findEither(line, at, '"', '\\') : findEither(line, at, '"', wanted);
        if (at == line.size() || (!inString && line[at] == wanted))
            return at;
        if (line[at] == '\\')
            ++at;
        else
            inString = !inString;
    }
    return line.size();
}

bool isCommandName(std::string_view name)
{
    if (name.empty())
        return false;
    for (std::size_t at = 0; at < name.size(); at += characterLength(name[at]))
    {
        const char32_t character = characterAt(name, at);
        if (character != U'.' && (character > 0xFFFF || !os::isIdentifierPart(static_cast<char16_t>(character))))
            return false;
    }
    return true;
}

// Eight ASCII bytes as eight units, in the order they were read.
void widen(std::uint64_t word, char16_t* out)
{
    const auto spread = [](std::uint64_t half)
    {
        half = (half | half << 16) & 0x0000FFFF0000FFFF;
        return (half | half << 8) & 0x00FF00FF00FF00FF;
    };
    const std::uint64_t units[] = {spread(word & 0xFFFFFFFF), spread(word >> 32)};
    static_assert(std::endian::native == std::endian::little);
    std::memcpy(out, units, sizeof(units));
}

// UTF-8 that holds no escape, written as UTF-16 from `out`. Gives the end of what it wrote.
char16_t* writeUtf16(char16_t* out, std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();)
    {
        const std::size_t ascii = asciiRun(bytes, at);
        for (const std::size_t end = at + ascii; at < end; at += wordSize, out += wordSize)
            widen(wordAt(bytes, at), out);
        if (ascii > 0 || at == bytes.size())
            continue;
        const char32_t character = characterAt(bytes, at);
        at += characterLength(bytes[at]);
        if (character > 0xFFFF)
        {
            *out++ = static_cast<char16_t>(0xD7C0 + (character >> 10));
            *out++ = static_cast<char16_t>(0xDC00 | (character & 0x3FF));
        }
        else
            *out++ = static_cast<char16_t>(character);
    }
    return out;
}

// The units that writeUtf16 gives for these bytes.
std::size_t utf16Length(std::string_view bytes)
{
    std::size_t length = 0;
    for (std::size_t at = 0; at < bytes.size();)
    {
        const std::size_t ascii = asciiRun(bytes, at);
        length += ascii;
        at += ascii;
        if (ascii > 0 || at == bytes.size())
            continue;
        length +=
            static_cast<std::size_t>(!isContinuation(bytes[at])) + (static_cast<unsigned char>(bytes[at]) >= 0xF0);
        ++at;
    }
    return length;
}

std::optional<char32_t> hexDigit(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return std::nullopt;
}

class ArgumentReader
{
public:
    explicit ArgumentReader(std::string_view list) : m_list(list) {}

    ParsedLine read(std::string_view name)
    {
        std::vector<ScriptCommand::Argument> arguments;
        // Read on to the end: a list that is not JSON says so before any of its values is found wrong.
        std::size_t firstWrong = 0;
        skipBlank();
        while (!atEnd())
        {
            std::optional<ScriptCommand::Argument> argument;
            if (!readValue(&argument, 1))
                return badlyWritten();
            if (!argument && firstWrong == 0)
                firstWrong = arguments.size() + 1;
            if (firstWrong == 0)
                arguments.push_back(std::move(*argument));
            skipBlank();
            if (atEnd())
                break;
            if (m_list[m_at++] != ',')
                return badlyWritten();
            skipBlank();
            if (atEnd())
                return badlyWritten();
        }
        if (firstWrong > 0)
            return {.error = os::format(u"L'argument %d n'est ni un texte ni un entier.", firstWrong)};
        return {ScriptCommand(os::fromUtf8(name), std::move(arguments))};
    }

private:
    // As deep as arrays and objects may go, the list itself counted.
    static constexpr int deepest = 1024;

    static ParsedLine badlyWritten()
    {
        return {.error = u"Arguments mal écrits : il faut des textes entre guillemets et des entiers, séparés par des "
                         u"virgules."};
    }

    bool atEnd() const { return m_at == m_list.size(); }

    void skipBlank()
    {
        while (!atEnd() &&
               (m_list[m_at] == ' ' || m_list[m_at] == '\t' || m_list[m_at] == '\n' || m_list[m_at] == '\r'))
            ++m_at;
    }

    // False when it is not JSON. An argument is given only for a text or an integer, and asked only at the top.
    bool readValue(std::optional<ScriptCommand::Argument>* argument, int depth)
    {
        switch (m_list[m_at])
        {
        case '"':
        {
            Text text;
            if (!readString(argument ? &text : nullptr))
                return false;
            if (argument)
                *argument = std::move(text);
            return true;
        }
        case '[':
            return readArray(depth + 1);
        case '{':
            return readObject(depth + 1);
        case 't':
            return readWord("true");
        case 'f':
            return readWord("false");
        case 'n':
            return readWord("null");
        case ',':
        case ']':
        case '}':
            return false;
        default:
            return readNumber(argument);
        }
    }

    bool readWord(std::string_view word)
    {
        if (!m_list.substr(m_at).starts_with(word))
            return false;
        m_at += word.size();
        return true;
    }

    // The members of an array or an object, each read by `readMember`, up to `closer`.
    template <class ReadMember>
    bool readMembers(char closer, int depth, ReadMember readMember)
    {
        if (depth > deepest)
            return false;
        ++m_at;
        skipBlank();
        if (!atEnd() && m_list[m_at] == closer)
            return ++m_at, true;
        while (true)
        {
            if (atEnd() || !readMember())
                return false;
            skipBlank();
            if (atEnd())
                return false;
            const char separator = m_list[m_at++];
            if (separator == closer)
                return true;
            if (separator != ',')
                return false;
            skipBlank();
        }
    }

    bool readArray(int depth)
    {
        return readMembers(']', depth, [&] { return readValue(nullptr, depth); });
    }

    bool readObject(int depth)
    {
        return readMembers('}', depth,
                           [&]
                           {
                               if (m_list[m_at] != '"' || !readString(nullptr))
                                   return false;
                               skipBlank();
                               if (atEnd() || m_list[m_at++] != ':')
                                   return false;
                               skipBlank();
                               return !atEnd() && readValue(nullptr, depth);
                           });
    }

    // From its opening quote. The text is made only when asked, and in one piece: it may be most of a long line.
    bool readString(Text* text)
    {
        const std::size_t start = ++m_at;
        std::size_t length = 0;
        bool escaped = false;
        while (true)
        {
            const std::size_t plain = m_at;
            m_at = findEither(m_list, m_at, '"', '\\');
            length += text ? utf16Length(m_list.substr(plain, m_at - plain)) : 0;
            if (atEnd())
                return false;
            if (m_list[m_at] == '"')
                break;
            if (!readEscape(nullptr))
                return false;
            escaped = true;
            ++length;
        }
        const std::size_t end = m_at++;
        if (!text)
            return true;

        text->reserve(length);
        os::offerLargePages(text->data(), length * sizeof(char16_t));
        text->resize(length);
        char16_t* out = text->data();
        if (!escaped)
        {
            writeUtf16(out, m_list.substr(start, end - start));
            return true;
        }
        for (std::size_t at = start; at < end;)
        {
            const std::string_view rest = m_list.substr(at, end - at);
            const std::size_t plain = std::min(rest.find('\\'), rest.size());
            out = writeUtf16(out, rest.substr(0, plain));
            if (plain == rest.size())
                break;
            m_at = at + plain;
            readEscape(out++);
            at = m_at;
        }
        m_at = end + 1;
        return true;
    }

    // From its backslash, to the byte after it. An unknown escape stands for its own character, as long as that is
    // one byte.
    bool readEscape(char16_t* out)
    {
        if (++m_at == m_list.size())
            return false;
        const char escaped = m_list[m_at++];
        char16_t unit = static_cast<unsigned char>(escaped);
        switch (escaped)
        {
        case 'b':
            unit = u'\b';
            break;
        case 'f':
            unit = u'\f';
            break;
        case 'n':
            unit = u'\n';
            break;
        case 'r':
            unit = u'\r';
            break;
        case 't':
            unit = u'\t';
            break;
        case 'u':
        {
            char32_t code = 0;
            for (int digit = 0; digit < 4; ++digit, ++m_at)
            {
                const std::optional<char32_t> value = atEnd() ? std::nullopt : hexDigit(m_list[m_at]);
                if (!value)
                    return false;
                code = code << 4 | *value;
            }
            unit = static_cast<char16_t>(code);
            break;
        }
        default:
            if (static_cast<unsigned char>(escaped) >= 0x80)
                return false;
        }
        if (out)
            *out = unit;
        return true;
    }

    // Anything that does not start another value is read as a number, and may not be one.
    bool readNumber(std::optional<ScriptCommand::Argument>* argument)
    {
        const std::size_t start = m_at;
        const auto digits = [this]
        {
            while (!atEnd() && m_list[m_at] >= '0' && m_list[m_at] <= '9')
                ++m_at;
        };
        if (!atEnd() && m_list[m_at] == '-')
            ++m_at;
        if (!atEnd() && m_list[m_at] == '0')
            ++m_at;
        else
            digits();
        if (!atEnd() && m_list[m_at] == '.')
            ++m_at, digits();
        if (!atEnd() && (m_list[m_at] == 'e' || m_list[m_at] == 'E'))
        {
            ++m_at;
            if (!atEnd() && (m_list[m_at] == '-' || m_list[m_at] == '+'))
                ++m_at;
            digits();
        }
        const std::string_view written = m_list.substr(start, m_at - start);
        double number = 0;
        const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), number);
        if (error != std::errc() || end != written.data() + written.size())
            return false;
        if (argument && number == std::trunc(number) && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max())
            *argument = static_cast<int>(number);
        return true;
    }

    std::string_view m_list;
    std::size_t m_at = 0;
};

}  // namespace

ParsedLine parseScriptLine(std::string_view utf8)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (utf8.starts_with(byteOrderMark))
        utf8.remove_prefix(byteOrderMark.size());
    if (!isUtf8(utf8))
        return {.error = u"La ligne n'est pas en UTF-8."};

    const std::string_view line = trimmed(utf8.substr(0, findOutsideStrings(utf8, '#')));
    if (line.empty())
        return {};

    const std::size_t opening = line.find('(');
    const std::string_view name = trimmed(line.substr(0, opening));
    if (opening == std::string_view::npos || !line.ends_with(')') || !isCommandName(name))
        return {.error = u"Ligne mal écrite : une commande s'écrit Nom(arguments)."};
    return ArgumentReader(line.substr(opening + 1, line.size() - opening - 2)).read(name);
}

Text quoted(TextView text)
{
    const QByteArray list = QJsonDocument(QJsonArray{QStringView(text).toString()}).toJson(QJsonDocument::Compact);
    return os::fromUtf8(list.sliced(1, list.size() - 2).toStdString());
}

ScriptCommand::ScriptCommand(Text name, std::vector<Argument> arguments)
    : m_name(std::move(name)), m_arguments(std::move(arguments))
{
}

Text ScriptCommand::description() const
{
    Text list;
    for (int index = 0; index < nombreArguments(); ++index)
        list += (index > 0 ? u", " : u"") + (estTexte(index) ? quoted(texte(index)) : texte(index));
    return m_name + u'(' + list + u')';
}

const ScriptCommand::Argument* ScriptCommand::argument(int index) const
{
    return index >= 0 && index < nombreArguments() ? &m_arguments[index] : nullptr;
}

bool ScriptCommand::estTexte(int index) const
{
    return std::get_if<Text>(argument(index)) != nullptr;
}

Text ScriptCommand::texte(int index) const
{
    if (const int* number = std::get_if<int>(argument(index)))
        return os::toText(*number);
    return estTexte(index) ? std::get<Text>(*argument(index)) : Text();
}

int ScriptCommand::entier(int index) const
{
    const int* number = std::get_if<int>(argument(index));
    return number ? *number : os::leadingInteger(texte(index));
}

bool ScriptCommand::executeSousCommande(int firstArgument)
{
    if (!m_runner || !estTexte(firstArgument))
        return false;
    ScriptCommand inner(texte(firstArgument), {m_arguments.begin() + firstArgument + 1, m_arguments.end()});
    inner.setRunner(m_runner);
    if (m_runner(inner))
        return true;
    if (inner.aErreur())
        setErreur(inner.erreur());
    return false;
}

}  // namespace host
