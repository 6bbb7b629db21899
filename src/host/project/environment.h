/*
 * Answers the module's requests for settings, folders and name prefixes. The settings file is held
 * by reference and must outlive this object, while the program folder is its own copy. Prefixes
 * live in memory only: they are set and read here without touching the settings file.
 */
#pragma once

#include "contract/hote/environnement.h"
#include "host/project/ini_file.h"

namespace host
{

// The module's settings, in the host's own settings file. The host's options are its section [Options].
class Environment final : public IEnvironnementHote
{
public:
    Environment(IniFile& settings, Text programFolder);

    std::optional<int> option(TextView name, TextView user = {}) const override;
    Text repertoire(eRepertoire which) const override;

    Text racineParametres() const override { return u"TQReq"; }
    std::optional<int> litEntier(TextView key, TextView root) const override;
    void ecritEntier(TextView key, int value, TextView root) override;
    std::optional<std::vector<std::uint8_t>> litOctets(TextView key, TextView root) const override;
    void ecritOctets(TextView key, std::span<const std::uint8_t> bytes, TextView root) override;

    Text prefixeNom(eTypeElement type) const override;
    // A second call for the same type replaces its prefix.
    void setPrefixeNom(eTypeElement type, TextView prefix) override { m_namePrefixes[type] = prefix; }

private:
    void tellIfUnwritten(bool written);

    IniFile& m_settings;
    Text m_programFolder;
    std::map<eTypeElement, Text> m_namePrefixes;
    // Never reset, so each object warns at most once.
    bool m_unwrittenTold = false;
};

}  // namespace host
