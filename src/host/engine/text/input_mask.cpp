/*
 * Converts dates and times between their shown and stored formats. A format is cut into runs of
 * letters and a text into numbers; assign pairs them and checks the result against calendar and
 * clock, and written lays the values out in the other format. Both directions share these steps,
 * and both return the text as it came when no reading fits.
 */
#include "host/engine/text/input_mask.h"

#include <QDate>
#include <QRegularExpression>

#include <map>
#include <optional>

namespace host::engine
{
namespace
{

// The letters of the fields, the most significant first.
const QString fieldLetters = "AMJHmS";

using Fields = std::map<QChar, int>;

// A format as runs of one letter, and the separators between them.
QStringList piecesOf(QString format, eTypeSaisie type)
{
    // "JJ/MM/AAAA" gives "JJ", "/", "MM", "/", "AAAA".
    static const QRegularExpression run(R"((.)\1*)");
    // Otherwise the MM of a time would count as a month and sort before the hours.
    if (type == eTypeSaisie::Heure)
        format.replace('M', 'm');
    QStringList pieces;
    for (const QRegularExpressionMatch& match : run.globalMatch(format))
        pieces.append(match.captured());
    return pieces;
}

bool isField(const QString& piece)
{
    return fieldLetters.contains(piece.front());
}

QStringList fieldsOf(QStringList pieces)
{
    pieces.removeIf(std::not_fn(isField));
    return pieces;
}

// Takes a copy, since operator[] adds a 0 for each field that is absent. A time without seconds is
// therefore valid, while a day without a month is not.
bool isPossible(Fields fields)
{
    // Lets a two-digit year be checked: 24 becomes 2024. A full year shifts as well, 2023 to 4023,
    // but 2000 is a multiple of 400, so leap years stay leap years.
    constexpr int someCentury = 2000;
    const bool dateIsPossible =
        !fields.contains('J') || QDate::isValid(fields['A'] + someCentury, fields['M'], fields['J']);
    return dateIsPossible && QTime::isValid(fields['H'], fields['m'], fields['S']);
}

// The numbers of the text, one for each field. The time of day may be left out; a year must be written in full.
std::optional<Fields> assign(const QStringList& numbers, const QStringList& fields)
{
    if (numbers.isEmpty() || numbers.size() > fields.size())
        return std::nullopt;

    Fields values;
    for (qsizetype i = 0; i < fields.size(); ++i)
    {
        const QChar letter = fields[i].front();
        // A number that was left out has no digits. For a year, month or day that is a refusal;
        // for a time field it becomes 0, so "31/01/2024" fits a mask that goes on with hours and
        // minutes.
        const qsizetype digits = numbers.value(i).size();
        const bool fits = letter == 'A' ? digits == fields[i].size() : digits <= 2;
        if (!fits || (digits == 0 && (letter == 'M' || letter == 'J')))
            return std::nullopt;
        values[letter] = numbers.value(i).toInt();
    }
    return isPossible(values) ? std::optional(values) : std::nullopt;
}

std::optional<Fields> readDigits(const QString& text, const QStringList& fields)
{
    static const QRegularExpression digitsOnly("^[0-9]+$");
    if (!digitsOnly.match(text).hasMatch())
        return std::nullopt;

    QStringList numbers;
    qsizetype position = 0;
    for (; position < text.size() && numbers.size() < fields.size(); position += numbers.last().size())
    {
        // A field of one letter still takes two digits, as nothing else would mark its end.
        // "20240131" splits into 2024, 01 and 31.
        const qsizetype width = std::max<qsizetype>(fields[numbers.size()].size(), 2);
        if (position + width > text.size())
            return std::nullopt;
        numbers.append(text.mid(position, width));
    }
    // Digits left over once all fields are filled refuse the text.
    return position == text.size() ? assign(numbers, fields) : std::nullopt;
}

std::optional<Fields> readSeparated(const QString& text, const QStringList& fields)
{
    // Needs at least two numbers. The separators are not compared with those of the mask, so
    // "31-01-2024" fits "JJ/MM/AAAA".
    static const QRegularExpression wellFormed("^[0-9]+([-/.: hT]+[0-9]+)+$");
    static const QRegularExpression separator("[^0-9]+");
    return wellFormed.match(text).hasMatch() ? assign(text.split(separator), fields) : std::nullopt;
}

// Pads each number to the width of its field, and to at least `narrowest` digits: for a field "J",
// 5 is shown as "5" and stored as "05". A field without a value is written as zeros.
QString written(Fields values, const QStringList& pieces, qsizetype narrowest)
{
    QString text;
    for (const QString& piece : pieces)
        text += isField(piece)
                    ? QString::number(values[piece.front()]).rightJustified(std::max(piece.size(), narrowest), '0')
                    : piece;
    return text;
}

QStringList storedFields(const InputMask& mask)
{
    // Separators are dropped and the fields sorted whichever format they come from: "JJ/MM/AAAA"
    // gives AAAA, MM, JJ.
    QStringList fields = fieldsOf(piecesOf(mask.stored.isEmpty() ? mask.shown : mask.stored, mask.type));
    std::sort(fields.begin(), fields.end(),
              [](const QString& a, const QString& b)
              { return fieldLetters.indexOf(a[0]) < fieldLetters.indexOf(b[0]); });
    return fields;
}

}  // namespace

QString InputMask::toShown(const QString& storedText) const
{
    if (type == eTypeSaisie::Texte)
        return storedText;
    const std::optional<Fields> values = readDigits(storedText, storedFields(*this));
    return values ? written(*values, piecesOf(shown, type), 1) : storedText;
}

QString InputMask::toStored(const QString& shownText) const
{
    if (type == eTypeSaisie::Texte)
        return shownText;

    // As the mask says; else year first, as in "2024-01-31"; else the digits of the mask without its separators.
    const QString text = shownText.trimmed();
    const QStringList shownFields = fieldsOf(piecesOf(shown, type));
    // The first reading that succeeds wins, so the order matters: under "JJ/MM/AAAA", "01/02/2024"
    // is 1 February. "2024-01-31" fails there, as a day has two digits at most, and is taken by
    // the second reading.
    for (const auto& values :
         {readSeparated(text, shownFields), readSeparated(text, storedFields(*this)), readDigits(text, shownFields)})
        if (values)
            return written(*values, storedFields(*this), 2);
    return shownText;
}

}  // namespace host::engine
