#include "host/runner/json_rows.h"

#include "host/runner/real_text.h"

#include <cmath>

namespace host
{
namespace
{

// The one letter that stands for the character after a backslash; none for most.
char shortEscape(char byte)
{
    switch (byte)
    {
    case '"':
    case '\\':
        return byte;
    case '\b':
        return 'b';
    case '\f':
        return 'f';
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    case '\t':
        return 't';
    default:
        return '\0';
    }
}

// Quotes, backslashes and control characters escaped, the rest in UTF-8: as the toolkit writes it, and a great deal
// faster, which a million rows need.
std::string jsonString(TextView text)
{
    constexpr std::string_view digits = "0123456789abcdef";
    const std::string utf8 = os::toUtf8(text);
    std::string quoted;
    quoted.reserve(utf8.size() + 2);
    quoted += '"';
    for (const char byte : utf8)
    {
        if (const char letter = shortEscape(byte))
            quoted.append({'\\', letter});
        else if (static_cast<unsigned char>(byte) < 0x20)
            quoted.append("\\u00").append({digits[byte >> 4], digits[byte & 0xF]});
        else
            quoted += byte;
    }
    return quoted + '"';
}

// JSON has no infinity: as sqlite3 does, it is a number too large for any reader, which makes it one. A REAL keeps
// its point or its exponent, so that it stays one for the reader.
std::string jsonOf(const Cell& cell)
{
    if (std::holds_alternative<std::monostate>(cell))
        return "null";
    if (const auto* integer = std::get_if<std::int64_t>(&cell))
        return std::to_string(*integer);
    const auto* real = std::get_if<double>(&cell);
    if (real && std::isinf(*real))
        return *real > 0 ? "1e999" : "-1e999";
    if (real)
        return os::toUtf8(exactReal(*real));
    return jsonString(exactCell(cell));
}

std::string jsonList(const std::vector<std::string>& values)
{
    std::string list = "[";
    for (const std::string& value : values)
        list += (list.size() > 1 ? "," : "") + value;
    return list + ']';
}

// The least that a cell takes once written, known before it is: two digits a byte, a character at least a byte.
std::size_t leastWrittenSize(const Cell& cell)
{
    if (const auto* bytes = std::get_if<Bytes>(&cell))
        return 2 * bytes->size();
    if (const auto* text = std::get_if<Text>(&cell))
        return text->size();
    return 0;
}

// Counts what is written, and stops the rows before they pass the largest result.
class Budget
{
public:
    void spend(std::size_t bytes)
    {
        ensureRoom(bytes);
        m_spent += bytes;
    }

    // Also before a piece is made, so that a value too large for the answer is never written out at all.
    void ensureRoom(std::size_t bytes) const
    {
        if (m_spent + bytes > m_largest)
            throw DatabaseError{os::formatMessage(u"Le résultat dépasse %1 Mo : il n'est pas donné. Demandez moins "
                                                  u"d'enregistrements ou moins de colonnes.",
                                                  m_largest / bytesInAMegabyte)};
    }

private:
    static constexpr std::size_t bytesInAMegabyte = 1024 * 1024;
    std::size_t m_largest = largestResult();
    std::size_t m_spent = 0;
};

}  // namespace

void writeRowsAsJson(Execution& execution, const std::function<void(std::string_view)>& write)
{
    if (execution.modifies())
        throw DatabaseError{u"Cette requête modifie les données : elle n'a pas été exécutée."};

    Budget budget;
    const auto spend = [&](const std::string& piece)
    {
        budget.spend(piece.size());
        write(piece);
    };
    std::vector<std::string> columns;
    for (const Text& name : execution.columns())
        columns.push_back(jsonOf(name));
    spend(R"({"columns":)" + jsonList(columns) + R"(,"rows":[)");
    for (bool first = true; const std::optional<Row> row = execution.nextRow(); first = false)
    {
        std::size_t least = 0;
        for (const Cell& cell : *row)
            least += leastWrittenSize(cell);
        budget.ensureRoom(least);
        std::vector<std::string> cells;
        for (const Cell& cell : *row)
            cells.push_back(jsonOf(cell));
        spend((first ? "" : ",") + jsonList(cells));
    }
    spend(execution.replacedText() ? R"(],"warning":)" + jsonOf(Text(replacedTextNotice)) + "}" : "]}");
}

std::string rowsAsJson(Execution& execution)
{
    std::string json;
    writeRowsAsJson(execution, [&json](std::string_view piece) { json += piece; });
    return json;
}

}  // namespace host
