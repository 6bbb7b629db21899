#include "host/project/environment.h"

#include <QByteArray>

namespace host
{

namespace
{

Text fullKey(TextView key, TextView root)
{
    return root.empty() ? Text(key) : Text(root) + u'/' + Text(key);
}

}  // namespace

Environment::Environment(IniFile& settings, Text programFolder)
    : m_settings(settings), m_programFolder(std::move(programFolder))
{
}

// A settings file belongs to one user.
std::optional<int> Environment::option(TextView name, TextView /*user*/) const
{
    return litEntier(name, u"Options");
}

Text Environment::repertoire(eRepertoire which) const
{
    return which == eRepertoire::Aide ? Text() : m_programFolder;
}

std::optional<int> Environment::litEntier(TextView key, TextView root) const
{
    const auto number = os::parseInteger(m_settings.value(fullKey(key, root)).value_or(Text()));
    if (!number)
        return std::nullopt;
    return static_cast<int>(*number);
}

void Environment::ecritEntier(TextView key, int value, TextView root)
{
    m_settings.set(fullKey(key, root), os::toText(value));
}

std::optional<std::vector<std::uint8_t>> Environment::litOctets(TextView key, TextView root) const
{
    const auto text = m_settings.value(fullKey(key, root));
    if (!text)
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(os::toUtf8(*text)));
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void Environment::ecritOctets(TextView key, std::span<const std::uint8_t> bytes, TextView root)
{
    const QByteArray hex = QByteArrayView(bytes.data(), std::ssize(bytes)).toByteArray().toHex();
    m_settings.set(fullKey(key, root), os::fromUtf8(hex.toStdString()));
}

Text Environment::prefixeNom(eTypeElement type) const
{
    const auto found = m_namePrefixes.find(type);
    return found == m_namePrefixes.end() ? Text() : found->second;
}

}  // namespace host
