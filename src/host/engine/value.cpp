/*
 * Converts between engine values and Qt types and checks the arguments of a call. The conversions
 * visit whatever the value holds: text is parsed, numbers are cast, and anything else gives an
 * empty string or 0. A missing argument or an index out of range is refused with a Failure
 * instead.
 */
#include "host/engine/value.h"

#include "platform/gui/qt/bridge.h"

namespace host::engine
{
namespace
{

// " -12 cm" gives -12. Without digits, or beyond 64 bits, toLongLong answers 0.
qint64 leadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = trimmed.startsWith('-') ? 1 : 0;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    return trimmed.left(end).toLongLong();
}

}  // namespace

Value textValue(const QString& text)
{
    return gui::fromQt(text);
}

Value colorValue(const QColor& color)
{
    // Keeps the bits of the colour word, even where the signed number turns negative; toColor
    // casts them back.
    return static_cast<std::int32_t>(gui::fromQt(color).toWord());
}

Value numberValue(qsizetype position)
{
    // Position 0 becomes 1, and any negative position becomes none.
    return position < 0 ? none : static_cast<int>(position) + 1;
}

bool isText(const Value& value)
{
    return std::holds_alternative<Text>(value);
}

QString toString(const Value& value)
{
    return std::visit(
        []<class T>(const T& held) -> QString
        {
            if constexpr (std::is_same_v<T, Text>)
                return gui::toQt(held);
            else if constexpr (std::is_arithmetic_v<T>)
                return QString::number(held);
            else
                return {};
        },
        value);
}

qint64 toInteger64(const Value& value)
{
    return std::visit(
        []<class T>(const T& held) -> qint64
        {
            if constexpr (std::is_same_v<T, Text>)
                return leadingNumber(gui::toQt(held));
            else if constexpr (std::is_arithmetic_v<T>)
                return static_cast<qint64>(held);
            else
                return 0;
        },
        value);
}

int toInteger(const Value& value)
{
    using Limits = std::numeric_limits<int>;
    // Clamps instead of wrapping: 3000000000 gives 2147483647.
    return static_cast<int>(std::clamp<qint64>(toInteger64(value), Limits::min(), Limits::max()));
}

bool toBool(const Value& value)
{
    // Text counts by its leading number, so "2" is true and "abc" false.
    return toInteger64(value) != 0;
}

QColor toColor(const Value& value)
{
    return gui::toQt(gui::Color::fromWord(static_cast<std::uint32_t>(toInteger64(value))));
}

int positionOf(Index index, qsizetype count, const QString& owner)
{
    // An absent index is refused like one out of range, and the message shows it as 0. With a
    // count of 3, indexes 1 to 3 give 0 to 2.
    if (!index || *index < 1 || *index > count)
        throw Failure{eCodeRV::IndiceInvalide,
                      QString("L'indice %1 n'existe pas dans %2.").arg(index.value_or(0)).arg(owner)};
    return *index - 1;
}

const Value& Arguments::at(int position) const
{
    // Positions count from 0, but the message names parameters from 1.
    if (position >= count())
        throw Failure{eCodeRV::AppelIncorrect, QString("Il manque le paramètre %1.").arg(position + 1)};
    return m_values[static_cast<std::size_t>(position)];
}

QStringList Arguments::textsFrom(int position) const
{
    QStringList texts;
    // A start beyond the last argument gives an empty list.
    for (; position < count(); ++position)
        texts.append(text(position));
    return texts;
}

Arguments Arguments::from(int position) const
{
    // The minimum keeps the start within the vector: from(5) on three arguments gives none.
    return Arguments({m_values.begin() + std::min(position, count()), m_values.end()});
}

}  // namespace host::engine
