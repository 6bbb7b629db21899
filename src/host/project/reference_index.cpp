#include "host/project/reference_index.h"

#include "host/project/element_list.h"
#include "lib/chaine.h"

namespace host
{

namespace
{

constexpr TextView referencesSection = u"References";
constexpr TextView separator = u"\t";

Text entryKey(TextView name)
{
    return Text(referencesSection) + u'/' + nameKey(name);
}

}  // namespace

ReferenceIndex::ReferenceIndex(IniFile& projectFile, const IProjet& project)
    : m_projectFile(projectFile), m_project(project)
{
}

void ReferenceIndex::setUses(TextView name, const std::vector<Text>& used)
{
    Text list;
    for (const Text& usedName : used)
        list += (list.empty() ? Text() : Text(separator)) + usedName;
    if (list.empty())
        m_projectFile.remove(entryKey(name));
    else
        m_projectFile.set(entryKey(name), list);
}

// Its users go on naming it as before, until they are changed and saved.
void ReferenceIndex::rename(TextView name, TextView newName)
{
    const auto uses = m_projectFile.value(entryKey(name));
    if (!uses || entryKey(name) == entryKey(newName))
        return;
    m_projectFile.set(entryKey(newName), *uses);
    m_projectFile.remove(entryKey(name));
}

std::vector<Text> ReferenceIndex::elementsUtilisant(TextView name) const
{
    std::vector<Text> users;
    for (const auto& [user, uses] : m_projectFile.section(referencesSection))
    {
        if (m_project.contient(user) && tabDecoupe(uses, separator).nCherche(name, false) >= 0)
            users.push_back(m_project.nomDe(m_project.cheminDe(user)));
    }
    return users;
}

}  // namespace host
