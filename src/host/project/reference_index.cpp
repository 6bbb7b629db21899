#include "host/project/reference_index.h"

#include "host/project/element_list.h"
#include "lib/chaine.h"

namespace host
{

namespace
{

constexpr TextView referencesSection = u"References";
constexpr TextView renamesSection = u"Renommages";
constexpr TextView separator = u"\t";

Text entryKey(TextView name)
{
    return Text(referencesSection) + u'/' + nameKey(name);
}

Text renameKey(TextView name)
{
    return Text(renamesSection) + u'/' + nameKey(name);
}

}  // namespace

ReferenceIndex::ReferenceIndex(IniFile& projectFile, const ElementList& elements)
    : m_projectFile(projectFile), m_elements(elements)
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
bool ReferenceIndex::rename(TextView name, TextView newName)
{
    const auto uses = m_projectFile.value(entryKey(name));
    if (!uses || entryKey(name) == entryKey(newName))
        return true;
    return m_projectFile.set(entryKey(newName), *uses) && m_projectFile.remove(entryKey(name));
}

std::vector<Text> ReferenceIndex::elementsUtilisant(TextView name) const
{
    std::vector<Text> users;
    for (const auto& [user, uses] : m_projectFile.section(referencesSection))
    {
        // A query renamed since its save is still known by its former name here.
        const ElementList::Element* element = m_elements.findSaved(user);
        if (element && tabDecoupe(uses, separator).nCherche(name, false) >= 0)
            users.push_back(element->name);
    }
    return users;
}

// A query renamed again before all its users followed takes them along: they still name it as it was first.
bool ReferenceIndex::rememberRename(TextView name, TextView newName)
{
    bool written = true;
    for (const auto& [former, later] : unfollowedRenames())
    {
        if (nameKey(later) != nameKey(name))
            continue;
        // Renamed back: those users name it as it is again.
        if (nameKey(former) == nameKey(newName))
            written = m_projectFile.remove(renameKey(former)) && written;
        else
            written = m_projectFile.set(renameKey(former), former + Text(separator) + Text(newName)) && written;
    }
    return m_projectFile.set(renameKey(name), Text(name) + Text(separator) + Text(newName)) && written;
}

std::vector<std::pair<Text, Text>> ReferenceIndex::unfollowedRenames() const
{
    std::vector<std::pair<Text, Text>> renames;
    for (const auto& [key, names] : m_projectFile.section(renamesSection))
    {
        const std::size_t cut = names.find(separator);
        if (cut == Text::npos || cut == 0 || cut + 1 == names.size())
            continue;
        const Text newName = names.substr(cut + 1);
        const ElementList::Element* renamed = m_elements.find(newName);
        if (!renamed || renamed->savedName == renamed->name)
            renames.emplace_back(names.substr(0, cut), newName);
    }
    return renames;
}

void ReferenceIndex::forgetRename(TextView name)
{
    m_projectFile.remove(renameKey(name));
}

}  // namespace host
