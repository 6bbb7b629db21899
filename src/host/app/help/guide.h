#pragma once

// host/app/help shows the user guide that ships with the program, at the part that explains the window in front.

#include "platform/os/text.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace host::help
{

struct Place
{
    QString file;     // a path
    QString heading;  // empty: the file's start
};

// The guide's files, and which part explains which window. A part names its windows in a comment under its heading:
// "<!-- fenêtres : Nom Autre -->". A name may also be a topic that a menu asks for.
class Guide
{
public:
    explicit Guide(const QString& folder);

    // Null when the folder holds no guide.
    std::optional<Place> start() const;
    std::optional<Place> placeOf(const QString& window) const;
    // For a help key "product_module_window_control": the part of its window, else the start.
    std::optional<Place> placeOfKey(TextView key) const;
    // Those that have a part, in lower case.
    std::vector<QString> windows() const;

    // Without the comments that name windows.
    static QString readable(const QString& markdown);
    // The heading of that file that a link's anchor names, as "#synchronisation-avec-la-base" names
    // "## Synchronisation avec la base"; empty for no anchor, null when no heading has it.
    static std::optional<QString> headingOfAnchor(const QString& file, const QString& anchor);

private:
    QString m_folder;
    std::map<QString, Place> m_places;  // by window, in lower case
};

// The key under which a window, or one of its controls, asks for help.
Text helpKey(TextView window, TextView control = {});

}  // namespace host::help
