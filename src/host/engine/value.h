#pragma once

#include "contract/moteur.h"

#include <QColor>
#include <QString>

#include <optional>

namespace host::engine
{

using Value = CValeurRV;
using Property = eProprieteRV;
using State = eEtatChamp;

// A row, an entry, an option or a tab, from 1; or the control as a whole.
using Index = std::optional<int>;

// What a search or a selection answers when there is nothing.
inline constexpr int none = -1;

// Thrown by whatever refuses a request; it becomes the pending error.
struct Failure
{
    eCodeRV code;
    QString message;
};

Value textValue(const QString& text);
Value colorValue(const QColor& color);
// The number from 1 of a position from 0, where -1 is none.
Value numberValue(qsizetype position);

bool isText(const Value& value);
QString toString(const Value& value);
// A text gives the number that it starts with, or 0.
qint64 toInteger64(const Value& value);
int toInteger(const Value& value);
bool toBool(const Value& value);
QColor toColor(const Value& value);

// The position from 0 of an index among `count` things. Fails when there is no such thing.
int positionOf(Index index, qsizetype count, const QString& owner);

// The position of the exact text, else of the first that differs by case alone, else -1.
template <class TextAt>
int findText(const QString& wanted, int count, const TextAt& textAt)
{
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (int position = 0; position < count; ++position)
            if (wanted.compare(textAt(position), sensitivity) == 0)
                return position;
    return none;
}

// The arguments of a built-in function or of a procedure. Asking for one that is missing fails.
class Arguments
{
public:
    explicit Arguments(std::vector<Value> values = {}) : m_values(std::move(values)) {}

    int count() const { return static_cast<int>(m_values.size()); }
    const Value& at(int position) const;
    QString text(int position) const { return toString(at(position)); }
    int integer(int position) const { return toInteger(at(position)); }
    Index optionalIndex(int position) const { return position < count() ? Index(integer(position)) : Index(); }
    QStringList textsFrom(int position) const;
    Arguments from(int position) const;

private:
    std::vector<Value> m_values;
};

}  // namespace host::engine
