#include "host/project/ini_file.h"

#include <QSettings>
#include <QStringList>

namespace host
{

IniFile::IniFile(Text path) : m_path(std::move(path))
{
    if (m_path.empty())
        return;
    const QSettings file(QString::fromStdU16String(m_path), QSettings::IniFormat);
    // A value written by hand with a bare comma reads as a list.
    for (const QString& key : file.allKeys())
        m_values[key.toStdU16String()] = file.value(key).toStringList().join(", ").toStdU16String();
}

std::optional<Text> IniFile::value(TextView key) const
{
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

std::map<Text, Text> IniFile::section(TextView name) const
{
    const Text prefix = Text(name) + u'/';
    std::map<Text, Text> entries;
    for (auto entry = m_values.lower_bound(prefix); entry != m_values.end() && entry->first.starts_with(prefix);
         ++entry)
        entries[entry->first.substr(prefix.size())] = entry->second;
    return entries;
}

bool IniFile::set(TextView key, TextView newValue)
{
    if (value(key) == newValue)
        return true;
    m_values[Text(key)] = newValue;
    return write(key, newValue);
}

bool IniFile::remove(TextView key)
{
    return m_values.erase(Text(key)) == 0 || write(key, std::nullopt);
}

// One key at a time: QSettings merges it with what another process has written meanwhile.
bool IniFile::write(TextView key, std::optional<TextView> newValue)
{
    if (m_path.empty())
        return true;
    QSettings file(QString::fromStdU16String(m_path), QSettings::IniFormat);
    if (newValue)
        file.setValue(QStringView(key).toString(), QStringView(*newValue).toString());
    else
        file.remove(QStringView(key).toString());
    file.sync();
    return file.status() == QSettings::NoError;
}

}  // namespace host
