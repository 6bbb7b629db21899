#include "host/runner/json_rows.h"

#include "host/runner/real_text.h"
#include "platform/gui/qt/bridge.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace host
{
namespace
{

// The toolkit writes 2.0 as 2: a REAL is written here, and only the other values are left to it.
// JSON has no infinity: as sqlite3 does, it is a number too large for any reader, which makes it one.
std::string jsonOf(const Cell& cell)
{
    const auto* real = std::get_if<double>(&cell);
    if (real && std::isinf(*real))
        return *real > 0 ? "1e999" : "-1e999";
    if (real)
        return os::toUtf8(exactReal(*real));

    QJsonValue value = QJsonValue::Null;
    if (const auto* integer = std::get_if<std::int64_t>(&cell))
        value = static_cast<qint64>(*integer);
    else if (!std::holds_alternative<std::monostate>(cell))
        value = gui::toQt(exactCell(cell));
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.sliced(1, array.size() - 2).toStdString();
}

std::string jsonList(const std::vector<std::string>& values)
{
    std::string list = "[";
    for (const std::string& value : values)
        list += (list.size() > 1 ? "," : "") + value;
    return list + ']';
}

}  // namespace

void writeRowsAsJson(Execution& execution, const std::function<void(std::string_view)>& write)
{
    if (execution.modifies())
        throw DatabaseError{u"Cette requête modifie les données : elle n'a pas été exécutée."};

    std::vector<std::string> columns;
    for (const Text& name : execution.columns())
        columns.push_back(jsonOf(name));
    write(R"({"columns":)" + jsonList(columns) + R"(,"rows":[)");
    for (bool first = true; const std::optional<Row> row = execution.nextRow(); first = false)
    {
        std::vector<std::string> cells;
        for (const Cell& cell : *row)
            cells.push_back(jsonOf(cell));
        write((first ? "" : ",") + jsonList(cells));
    }
    write(execution.replacedText() ? R"(],"warning":)" + jsonOf(Text(replacedTextNotice)) + "}" : "]}");
}

std::string rowsAsJson(Execution& execution)
{
    std::string json;
    writeRowsAsJson(execution, [&json](std::string_view piece) { json += piece; });
    return json;
}

}  // namespace host
