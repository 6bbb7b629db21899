#include "host/project/ini_file.h"

#include "platform/os/file.h"
#include "platform/os/path.h"

#include <QLockFile>
#include <QSettings>
#include <QStringList>

#include <cerrno>

namespace host
{

IniFile::IniFile(Text path) : m_path(std::move(path))
{
    if (m_path.empty())
        return;
    // A link that was there from the start is the user's own, such as settings kept elsewhere; any other is refused.
    m_target = os::isLink(m_path) ? os::canonicalPath(m_path) : m_path;
    // Reading a pipe would wait for a writer that may never come.
    if (!os::isFile(m_path))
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
    if (value(key) == newValue && !m_unwritten.contains(key))
        return true;
    m_values[Text(key)] = newValue;
    return write(key, newValue);
}

bool IniFile::remove(TextView key)
{
    return (m_values.erase(Text(key)) == 0 && !m_unwritten.contains(key)) || write(key, std::nullopt);
}

namespace
{

std::map<QString, QVariant> contentOf(const QSettings& file)
{
    std::map<QString, QVariant> content;
    for (const QString& key : file.allKeys())
        content[key] = file.value(key);
    return content;
}

// A draft needs no flush to disk: what it holds is read back before it is used.
os::Error writeDraft(const Text& path, const Bytes& content)
{
    os::File file;
    if (const os::Error error = file.open(path, os::Access::Write, os::Access::None, os::Creation::CreateAlways))
        return error;
    return file.writeAt(0, content);
}

// QSettings tells only that its write failed; the system's reason is the last one it met.
os::Error syncedSettings(QSettings& file)
{
    errno = 0;
    file.sync();
    if (file.status() == QSettings::NoError)
        return {};
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

// QSettings merges one key with what is in the file, but it replaces the file even when its writes failed, as they do
// on a full disk, and the file then ends where the disk did. So it writes a draft beside it, which must read back as
// it meant before it takes the file's place in one step. Every writer holds the lock while it has drafts: those found
// under it were left by a killed program.
os::Error writeMerged(const Text& path, TextView key, std::optional<TextView> newValue)
{
    const Text folder = os::directoryOf(path);
    const Text prefix = u".~" + os::fileNameOf(path) + u"-";
    for (const Text& name : os::listDirectory(folder))
    {
        if (name.starts_with(prefix))
            os::removeFile(os::joinPath(folder, name));
    }
    Text draft;
    Text copy;
    Bytes content;
    os::Error error = os::createDirectories(folder);
    if (!error)
        error = os::createTemporaryFile(folder, prefix, draft);
    if (!error)
        error = os::createTemporaryFile(folder, prefix, copy);
    if (!error && os::exists(path))
        error = os::readFile(path, content);
    if (!error)
        error = writeDraft(draft, content);
    if (!error)
    {
        QSettings file(QString::fromStdU16String(draft), QSettings::IniFormat);
        if (newValue)
            file.setValue(QStringView(key).toString(), QStringView(*newValue).toString());
        else
            file.remove(QStringView(key).toString());
        error = syncedSettings(file);
        if (!error)
            error = os::readFile(draft, content);
        if (!error)
            error = writeDraft(copy, content);
        if (!error && contentOf(file) != contentOf(QSettings(QString::fromStdU16String(copy), QSettings::IniFormat)))
            error = std::make_error_code(std::errc::io_error);
        if (!error)
            error = os::writeOwnFile(path, content);
    }
    for (const Text& file : {draft, copy})
    {
        if (!file.empty())
            os::removeFile(file);
    }
    return error;
}

// Another writer of the file is done in a moment; one that holds it longer is taken to be stuck.
constexpr int lockWaitMs = 10'000;

// Held by another writer, or not made at all, as on a full disk.
os::Error locked(QLockFile& lock)
{
    errno = 0;
    if (lock.tryLock(lockWaitMs))
        return {};
    if (lock.error() == QLockFile::LockFailedError)
        return std::make_error_code(std::errc::device_or_resource_busy);
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

}  // namespace

// One key at a time, so that what another process has written meanwhile stays; the lock is the one QSettings takes.
bool IniFile::write(TextView key, std::optional<TextView> newValue)
{
    if (m_path.empty())
        return true;
    // The lock lies beside the file: on a first run, the folder that is to hold them both does not exist yet.
    QLockFile lock(QString::fromStdU16String(m_path) + ".lock");
    m_error = os::createDirectories(os::directoryOf(m_path));
    if (!m_error)
        m_error = locked(lock);
    if (!m_error)
        m_error = writeMerged(m_target, key, newValue);
    if (m_error)
    {
        m_unwritten.emplace(key);
        return false;
    }
    if (const auto unwritten = m_unwritten.find(key); unwritten != m_unwritten.end())
        m_unwritten.erase(unwritten);
    return true;
}

}  // namespace host
