#pragma once

#include "platform/os/file.h"
#include "platform/os/text.h"

#include <map>
#include <optional>
#include <set>

namespace host
{

// An INI file, read once and written through at each change. Keys are "Section/name".
// With an empty path it lives in memory only.
class IniFile
{
public:
    explicit IniFile(Text path = {});

    const Text& path() const { return m_path; }

    std::optional<Text> value(TextView key) const;
    // The entries of a section, by their bare names.
    std::map<Text, Text> section(TextView name) const;

    // False when the file could not be written; the change then holds in memory, and is written again with the next
    // change of that key.
    bool set(TextView key, TextView value);
    bool remove(TextView key);
    // Why the last write failed; empty after a write that succeeded.
    os::Error lastError() const { return m_error; }

private:
    bool write(TextView key, std::optional<TextView> value);

    Text m_path;
    Text m_target;  // the file written: the one a link names
    std::map<Text, Text, std::less<>> m_values;
    std::set<Text, std::less<>> m_unwritten;  // keys whose change the file lacks
    os::Error m_error;
};

}  // namespace host
