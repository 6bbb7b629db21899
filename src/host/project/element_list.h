#pragma once

#include "host/project/ini_file.h"

#include <unordered_map>
#include <vector>

namespace host
{

// The queries of a project, found by name or by file in constant time.
class ElementList
{
public:
    struct Element
    {
        Text name;
        Text path;  // empty until a new query is saved
        std::uint64_t id = 0;
    };

    // Reads the folder of the project file.
    explicit ElementList(IniFile& projectFile);

    const Text& folder() const { return m_folder; }

    // Takes in the files that have appeared, and drops those that have gone. True when there were any.
    bool rescan();

    std::vector<Text> sortedNames() const;
    const Element* find(TextView name) const;
    const Element* findFile(TextView path) const;

    // False when the name or the file is another element's.
    bool add(TextView name, TextView path);
    bool change(TextView name, TextView newName, TextView newPath);
    void setId(TextView name, std::uint64_t id);
    void remove(TextView name);

private:
    void insert(Element element);
    Element take(TextView name);
    void remember(const Element& element);
    Text freeName(const Text& wanted) const;

    // Two names of one element are equal once folded: they are found without being folded into a new text.
    struct NameHash
    {
        using is_transparent = void;
        std::size_t operator()(TextView name) const { return os::hash(name, os::Ignore::CaseAndAccents); }
    };
    struct NameEqual
    {
        using is_transparent = void;
        bool operator()(TextView a, TextView b) const { return os::equal(a, b, os::Ignore::CaseAndAccents); }
    };

    IniFile& m_projectFile;
    Text m_folder;
    std::unordered_map<Text, Element, NameHash, NameEqual> m_byName;
    std::unordered_map<Text, Text> m_nameOfFile;
};

// What two names of one element have in common.
Text nameKey(TextView name);

}  // namespace host
