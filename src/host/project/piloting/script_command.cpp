#include "host/project/piloting/script_command.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace host
{

namespace
{

// The first such character that is not inside a string, or the end of the line.
std::size_t findOutsideStrings(TextView line, char16_t wanted)
{
    bool inString = false;
    for (std::size_t at = 0; at < line.size(); ++at)
    {
        if (inString && line[at] == u'\\')
            ++at;
        else if (line[at] == u'"')
            inString = !inString;
        else if (!inString && line[at] == wanted)
            return at;
    }
    return line.size();
}

bool isCommandName(TextView name)
{
    return !name.empty() && std::ranges::all_of(name, [](char16_t c) { return os::isIdentifierPart(c) || c == u'.'; });
}

std::optional<ScriptCommand::Argument> toArgument(const QJsonValue& value)
{
    if (value.isString())
        return value.toString().toStdU16String();
    const double number = value.toDouble(std::nan(""));
    if (number != std::trunc(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(number);
}

ParsedLine parseArguments(TextView name, TextView list)
{
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString('[' + os::toUtf8(list) + ']'));
    if (!json.isArray())
        return {.error = u"Arguments mal écrits : il faut des textes entre guillemets et des entiers, séparés par des "
                         u"virgules."};

    std::vector<ScriptCommand::Argument> arguments;
    for (const QJsonValue value : json.array())
    {
        const auto argument = toArgument(value);
        if (!argument)
            return {.error = os::format(u"L'argument %d n'est ni un texte ni un entier.", arguments.size() + 1)};
        arguments.push_back(*argument);
    }
    return {ScriptCommand(Text(name), std::move(arguments))};
}

}  // namespace

ParsedLine parseScriptLine(std::string_view utf8)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (utf8.starts_with(byteOrderMark))
        utf8.remove_prefix(byteOrderMark.size());
    if (!os::isValidUtf8(utf8))
        return {.error = u"La ligne n'est pas en UTF-8."};

    const Text whole = os::fromUtf8(utf8);
    const TextView line = os::trimmed(TextView(whole).substr(0, findOutsideStrings(whole, u'#')));
    if (line.empty())
        return {};

    const std::size_t opening = line.find(u'(');
    const TextView name = os::trimmed(line.substr(0, opening));
    if (opening == TextView::npos || !line.ends_with(u')') || !isCommandName(name))
        return {.error = u"Ligne mal écrite : une commande s'écrit Nom(arguments)."};
    return parseArguments(name, line.substr(opening + 1, line.size() - opening - 2));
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
