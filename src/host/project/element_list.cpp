#include "host/project/element_list.h"

#include "host/project/project_file.h"
#include "platform/os/file.h"
#include "platform/os/path.h"

#include <algorithm>
#include <unordered_set>

namespace host
{

namespace
{

constexpr TextView elementsSection = u"Elements";

Text entryKey(TextView name)
{
    return Text(elementsSection) + u'/' + Text(name);
}

// One spelling for each file, whether it exists yet or not.
Text canonical(TextView path)
{
    return path.empty() ? Text() : os::canonicalPath(path);
}

// "$NAME.tqr" only tells who is editing NAME.tqr.
bool isQueryFile(TextView file)
{
    return !file.starts_with(u'$') && !file.starts_with(u'.') &&
           os::equal(os::extensionOf(file), queryExtension, os::Ignore::Case);
}

// A name as the editor gives one: nothing unseen, and its accents composed. The project file may come from anywhere,
// and a name written otherwise would look like another's; its file is then known by its own name.
bool isVisibleName(TextView name)
{
    const auto isControl = [](char16_t unit) { return unit < u' ' || (unit >= 0x7F && unit <= 0x9F); };
    return !name.empty() && std::ranges::none_of(name, isControl) && os::composed(os::visibleForm(name)) == name;
}

}  // namespace

Text nameKey(TextView name)
{
    return os::fold(name, os::Ignore::CaseAndAccents);
}

ElementList::ElementList(IniFile& projectFile)
    : m_projectFile(projectFile), m_folder(os::directoryOf(projectFile.path()))
{
    for (const auto& [name, file] : projectFile.section(elementsSection))
    {
        const Text path = canonical(os::joinPath(m_folder, file));
        if (isVisibleName(name) && os::isFile(path) && !find(name) && !findFile(path))
            insert({name, path, 0, name});
    }
    rescan();
}

bool ElementList::rescan()
{
    // The listing answers for the files of the folder; only those elsewhere are asked for one by one.
    const std::vector<Text> files = os::listDirectory(m_folder);
    std::unordered_set<Text> listed;
    for (const Text& file : files)
        listed.insert(os::joinPath(m_folder, file));
    std::vector<Text> gone;
    for (const auto& [path, name] : m_nameOfFile)
    {
        if (!listed.contains(path) && !os::exists(path))
            gone.push_back(name);
    }
    for (const Text& name : gone)
        take(name);

    bool changed = !gone.empty();
    const Text folder = canonical(m_folder);
    std::optional<std::map<Text, Text>> namesOnDisk;
    for (const Text& file : files)
    {
        if (!isQueryFile(file) || m_nameOfFile.contains(os::joinPath(m_folder, file)))
            continue;
        // A link is no query of the folder: saving it would write wherever it leads.
        const Text path = canonical(os::joinPath(m_folder, file));
        if (path != os::joinPath(folder, file) || m_nameOfFile.contains(path) || !os::isFile(path))
            continue;
        if (!namesOnDisk)
            namesOnDisk = savedNamesOfFiles();
        const auto saved = namesOnDisk->find(file);
        const bool believed = saved != namesOnDisk->end() && isVisibleName(saved->second) && !find(saved->second);
        const Text name = believed ? saved->second : freeName(os::stemOf(file));
        insert({name, path, 0, name});
        changed = true;
    }
    return changed;
}

// A file that another program has saved under a name it cannot bear is known by the entry that program wrote.
std::map<Text, Text> ElementList::savedNamesOfFiles() const
{
    std::map<Text, Text> names;
    if (m_projectFile.path().empty())
        return names;
    for (const auto& [name, file] : IniFile(m_projectFile.path()).section(elementsSection))
        names[file] = name;
    return names;
}

// File names tell case and accents apart; the names of queries do not.
Text ElementList::freeName(const Text& wanted) const
{
    Text name = wanted;
    for (int number = 2; find(name); ++number)
        name = os::format(u"%s_%d", wanted, number);
    return name;
}

std::vector<Text> ElementList::sortedNames() const
{
    std::vector<Text> names;
    for (const auto& [key, element] : m_byName)
        names.push_back(element.name);
    std::ranges::sort(names,
                      [](const Text& a, const Text& b) { return os::compare(a, b, os::Ignore::CaseAndAccents) < 0; });
    return names;
}

const ElementList::Element* ElementList::find(TextView name) const
{
    // Most names asked for are tables: without a query, none is folded.
    if (m_byName.empty())
        return nullptr;
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : &found->second;
}

const ElementList::Element* ElementList::findFile(TextView path) const
{
    const auto found = m_nameOfFile.find(canonical(path));
    return found == m_nameOfFile.end() ? nullptr : find(found->second);
}

const ElementList::Element* ElementList::findSaved(TextView savedName) const
{
    if (const auto renamed = m_nameOfSaved.find(nameKey(savedName)); renamed != m_nameOfSaved.end())
        return find(renamed->second);
    const Element* element = find(savedName);
    return element && nameKey(element->savedName) == nameKey(savedName) ? element : nullptr;
}

bool ElementList::add(TextView name, TextView path)
{
    if (const Element* known = find(name))
        return (known->path.empty() || known == findFile(path)) && change(name, name, path);
    if (name.empty() || findFile(path))
        return false;

    const Element element{Text(name), canonical(path), 0, Text(name)};
    insert(element);
    return remember(element);
}

bool ElementList::change(TextView name, TextView newName, TextView newPath)
{
    const Element* known = find(name);
    const auto isAnother = [known](const Element* other) { return other && other != known; };
    if (!known || newName.empty() || isAnother(find(newName)) || isAnother(findFile(newPath)))
        return false;

    const Element former = take(name);
    const Element changed{Text(newName), canonical(newPath), former.id, Text(newName)};
    insert(changed);
    if (remember(changed) && forget(former.savedName, find(newName)))
        return true;
    keepSavedName(newName, former.savedName);
    return false;
}

void ElementList::keepSavedName(TextView name, const Text& savedName)
{
    if (!find(name) || find(name)->savedName == savedName)
        return;
    Element element = take(name);
    element.savedName = savedName;
    insert(std::move(element));
}

bool ElementList::rename(TextView name, TextView newName)
{
    const Element* known = find(name);
    if (!known || newName.empty() || (find(newName) && find(newName) != known))
        return false;

    Element renamed = take(name);
    renamed.name = newName;
    insert(std::move(renamed));
    return true;
}

bool ElementList::prepareMove(TextView name, TextView newPath)
{
    const Element* known = find(name);
    const auto isAnother = [known](const Element* other) { return other && other != known; };
    if (!known || isAnother(findFile(newPath)))
        return true;  // the move itself will be refused
    // A file that stays where it is would be believed at once, whether its save comes or not.
    if (known->path == canonical(newPath))
        return true;
    Element moved = *known;
    moved.path = canonical(newPath);
    return remember(moved);
}

void ElementList::setId(TextView name, std::uint64_t id)
{
    if (const auto found = m_byName.find(name); found != m_byName.end())
        found->second.id = id;
}

void ElementList::remove(TextView name)
{
    if (find(name))
        forget(take(name).savedName, nullptr);
}

void ElementList::insert(Element element)
{
    if (!element.path.empty())
        m_nameOfFile[element.path] = element.name;
    if (element.savedName != element.name)
        m_nameOfSaved[nameKey(element.savedName)] = element.name;
    Text key = element.name;
    m_byName.insert_or_assign(std::move(key), std::move(element));
}

ElementList::Element ElementList::take(TextView name)
{
    Element element = std::move(m_byName.extract(m_byName.find(name)).mapped());
    m_nameOfFile.erase(element.path);
    if (const auto renamed = m_nameOfSaved.find(nameKey(element.savedName));
        renamed != m_nameOfSaved.end() && renamed->second == element.name)
        m_nameOfSaved.erase(renamed);
    return element;
}

// Only what the next scan of the folder would not find by itself.
// Any other entry for the same file is stale: one written ahead of a move that failed, or the file's former name. It
// goes only once the new entry is written, so that a failure in between never leaves the file without a name.
bool ElementList::remember(const Element& element)
{
    const Text file = element.path.empty() ? Text() : os::relativePath(element.path, m_folder);
    const bool isDefault = file.empty() || file == element.name + Text(queryExtension);
    if (!(isDefault ? m_projectFile.remove(entryKey(element.name)) : m_projectFile.set(entryKey(element.name), file)))
        return false;
    bool written = true;
    for (const auto& [name, entryFile] : m_projectFile.section(elementsSection))
    {
        if (!file.empty() && entryFile == file && name != element.name)
            written = m_projectFile.remove(entryKey(name)) && written;
    }
    return written;
}

// The entry of a name that the element no longer bears, unless another element has taken the name since.
bool ElementList::forget(const Text& savedName, const Element* self)
{
    const Element* holder = find(savedName);
    if ((holder && holder != self) || (self && self->name == savedName))
        return true;
    return m_projectFile.remove(entryKey(savedName));
}

}  // namespace host
