/*
 * Reads the folder's Markdown files once, in the constructor, into a map from window name to
 * place, which the later lookups search without reading them again. Names go into the map in lower
 * case and are lowered again on lookup, so case doesn't matter. headingOfAnchor doesn't use the
 * map: it reads the linked file anew, and takes heading text the same way as the constructor, so
 * that the two agree.
 */
#include "host/app/help/guide.h"

#include "platform/gui/qt/bridge.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace host::help
{

namespace
{

constexpr const char* startFile = "guide.md";
const QString keyPrefix = "Korvan_TQReq_";

// Built once and shared. The multiline option lets one pattern serve both a single line, in the
// constructor, and the whole text, in readable().
const QRegularExpression& windowList()
{
    static const QRegularExpression pattern(R"re(^<!--\s*fenêtres\s*:\s*(.*?)\s*-->\s*$)re",
                                            QRegularExpression::MultilineOption);
    return pattern;
}

QString readText(const QString& path)
{
    // A file that can't be opened reads as an empty one: it adds no places and has no headings.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Lower case, letters and digits kept, accents too, spaces as "-" and the rest dropped: "L'union" is "lunion".
QString anchorOf(const QString& heading)
{
    QString anchor;
    for (const QChar character : heading.toLower())
    {
        if (character.isLetterOrNumber() || character == '-' || character == '_')
            anchor += character;
        else if (character == ' ')
            anchor += '-';
    }
    return anchor;
}

}  // namespace

Guide::Guide(const QString& folder) : m_folder(folder)
{
    // Sorted by name, because the first file to name a window keeps it: try_emplace ignores later
    // ones.
    for (const QString& name : QDir(folder).entryList({"*.md"}, QDir::Files, QDir::Name))
    {
        const QString path = QDir(folder).filePath(name);
        const QStringList lines = readText(path).split('\n');
        QString heading;
        for (qsizetype index = 0; index < lines.size(); ++index)
        {
            // Drops the first word, the marks: "## Ma page" gives "Ma page".
            if (lines[index].startsWith('#'))
                heading = lines[index].section(' ', 1).trimmed();
            else if (const QRegularExpressionMatch match = windowList().match(lines[index]); match.hasMatch())
            {
                // Under the file's own title, it names the whole file.
                const bool underTheTitle = index == 1;
                for (const QString& window : match.captured(1).split(' ', Qt::SkipEmptyParts))
                    m_places.try_emplace(window.toLower(), Place{path, underTheTitle ? QString() : heading});
            }
        }
    }
}

std::optional<Place> Guide::start() const
{
    const QString path = QDir(m_folder).filePath(startFile);
    if (!QFile::exists(path))
        return std::nullopt;
    return Place{path, {}};
}

std::optional<Place> Guide::placeOf(const QString& window) const
{
    const auto found = m_places.find(window.toLower());
    if (found == m_places.end())
        return std::nullopt;
    return found->second;
}

// Window and control names may hold "_" themselves: the longest window name that the key starts with is its window.
std::optional<Place> Guide::placeOfKey(TextView key) const
{
    QString rest = gui::toQt(key);
    if (rest.startsWith(keyPrefix, Qt::CaseInsensitive))
        rest = rest.mid(keyPrefix.size());
    rest = rest.toLower();

    const Place* best = nullptr;
    qsizetype bestLength = 0;
    for (const auto& [window, place] : m_places)
    {
        // The "_" keeps "main" from claiming "mainframe". For "main_grid_ok", both "main" and
        // "main_grid" fit, and the longer wins, 9 characters against 4.
        const bool names = rest == window || rest.startsWith(window + '_');
        if (names && window.size() > bestLength)
        {
            best = &place;
            bestLength = window.size();
        }
    }
    return best ? std::optional(*best) : start();
}

std::vector<QString> Guide::windows() const
{
    std::vector<QString> names;
    for (const auto& [window, place] : m_places)
        names.push_back(window);
    return names;
}

QString Guide::readable(const QString& markdown)
{
    // Works on a copy, as remove() changes the string in place.
    return QString(markdown).remove(windowList());
}

std::optional<QString> Guide::headingOfAnchor(const QString& file, const QString& anchor)
{
    if (anchor.isEmpty())
        return QString();
    for (const QString& line : readText(file).split('\n'))
    {
        // When two headings give the same anchor, the first one wins.
        const QString heading = line.section(' ', 1).trimmed();
        if (line.startsWith('#') && anchorOf(heading) == anchor)
            return heading;
    }
    return std::nullopt;
}

Text helpKey(TextView window, TextView control)
{
    // Without a control the key ends in "_", which placeOfKey still matches: "main_" starts with
    // "main" and "_".
    return gui::fromQt(keyPrefix) + Text(window) + u'_' + Text(control);
}

}  // namespace host::help
