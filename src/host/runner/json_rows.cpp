#include "host/runner/json_rows.h"

#include "platform/gui/qt/bridge.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace host
{
namespace
{

QJsonValue jsonOf(const Cell& cell)
{
    if (std::holds_alternative<std::monostate>(cell))
        return QJsonValue::Null;
    if (const auto* integer = std::get_if<std::int64_t>(&cell))
        return static_cast<qint64>(*integer);
    // JSON has no infinity: as a number it would pass for NULL.
    if (const auto* real = std::get_if<double>(&cell); real && std::isfinite(*real))
        return *real;
    return gui::toQt(cellText(cell));
}

}  // namespace

std::string rowsAsJson(Execution& execution)
{
    if (execution.modifies())
        throw DatabaseError{u"Cette requête modifie les données : elle n'a pas été exécutée."};

    QJsonArray columns;
    for (const Text& name : execution.columns())
        columns.append(gui::toQt(name));
    QJsonArray rows;
    while (const std::optional<Row> row = execution.nextRow())
    {
        QJsonArray cells;
        for (const Cell& cell : *row)
            cells.append(jsonOf(cell));
        rows.append(cells);
    }
    return QJsonDocument(QJsonObject{{"columns", columns}, {"rows", rows}})
        .toJson(QJsonDocument::Compact)
        .toStdString();
}

}  // namespace host
