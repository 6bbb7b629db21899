/*
 * Turns typed settings into text entries of one settings file and back, integers as text and bytes
 * as hex digits, under keys made by fullKey. Reads give nullopt when there is nothing usable to
 * convert, so defaults are left to the caller. Both writers pass the result of the write to
 * tellIfUnwritten, which is the one place that reports a failure.
 */
#include "host/project/environment.h"

#include "platform/gui/message_box.h"
#include "platform/os/path.h"

#include <QByteArray>

namespace host
{

namespace
{

Text fullKey(TextView key, TextView root)
{
    // Root "Options" with key "Zoom" gives "Options/Zoom". An empty root gives the bare key,
    // without a leading slash.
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
    // Every value other than Aide gets the program folder itself.
    return which == eRepertoire::Aide ? os::joinPath(m_programFolder, u"help") : m_programFolder;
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
    tellIfUnwritten(m_settings.set(fullKey(key, root), os::toText(value)));
}

std::optional<std::vector<std::uint8_t>> Environment::litOctets(TextView key, TextView root) const
{
    const auto text = m_settings.value(fullKey(key, root));
    if (!text)
        return std::nullopt;
    // Two digits make one byte: "0aff" is read as 10 and 255. A key that exists with no digits
    // gives an empty vector, whereas a missing key has already given nullopt.
    const QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(os::toUtf8(*text)));
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void Environment::ecritOctets(TextView key, std::span<const std::uint8_t> bytes, TextView root)
{
    const QByteArray hex = QByteArrayView(bytes.data(), std::ssize(bytes)).toByteArray().toHex();
    tellIfUnwritten(m_settings.set(fullKey(key, root), os::fromUtf8(hex.toStdString())));
}

// Once: the settings are written at every change of an option, and the next change would most often fail as well.
void Environment::tellIfUnwritten(bool written)
{
    // The exchange is reached only when a write failed, so successful writes do not use up the
    // single warning.
    if (written || std::exchange(m_unwrittenTold, true))
        return;
    gui::messageBox({os::formatMessage(u"Les réglages ne peuvent pas être enregistrés dans %1 : vos choix valent "
                                       u"jusqu'à la fermeture du programme.",
                                       m_settings.path()),
                     gui::Buttons::Ok, gui::Severity::Warning});
}

Text Environment::prefixeNom(eTypeElement type) const
{
    const auto found = m_namePrefixes.find(type);
    // A type without a prefix gives an empty text, and the lookup adds no entry to the map.
    return found == m_namePrefixes.end() ? Text() : found->second;
}

}  // namespace host
