#pragma once

#include "host/project/ini_file.h"

#include <map>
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
        Text savedName;  // what the project file calls it: the name it was last saved under
    };

    // Reads the folder of the project file.
    explicit ElementList(IniFile& projectFile);

    const Text& folder() const { return m_folder; }

    // Takes in the files that have appeared, and drops those that have gone. True when there were any.
    bool rescan();

    std::vector<Text> sortedNames() const;
    const Element* find(TextView name) const;
    const Element* findFile(TextView path) const;
    // The element that the project file knows by that name, under the name it now has.
    const Element* findSaved(TextView savedName) const;

    // False when the name or the file is another element's, or when the project file could not be written.
    bool add(TextView name, TextView path);
    // The element was saved, under its name, into that file: the project file follows. Until it has, the element
    // keeps the name the project file knows it by, so that the next change writes it all again.
    bool change(TextView name, TextView newName, TextView newPath);
    // The same, for what the project file holds besides the list: its uses.
    void keepSavedName(TextView name, const Text& savedName);
    // Held in memory only until the element is saved: the project file goes on naming the file as it was saved.
    bool rename(TextView name, TextView newName);
    // Writes ahead what the project file must hold once the element's file has moved there. Harmless before the move:
    // an entry whose file does not exist is not read. A file that does not move gets nothing ahead: its entry waits
    // for the save. False only when it could not be written.
    bool prepareMove(TextView name, TextView newPath);
    void setId(TextView name, std::uint64_t id);
    void remove(TextView name);

private:
    void insert(Element element);
    Element take(TextView name);
    bool remember(const Element& element);
    bool forget(const Text& savedName, const Element* self);
    Text freeName(const Text& wanted) const;
    std::map<Text, Text> savedNamesOfFiles() const;  // the names of the project file's entries, by file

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
    std::unordered_map<Text, Text> m_nameOfSaved;  // by folded saved name, for the renames not saved yet
};

// What two names of one element have in common.
Text nameKey(TextView name);

}  // namespace host
