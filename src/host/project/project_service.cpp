/*
 * Opens, closes and describes the current project. The direct and the background openings both
 * locate the project, read the catalog and end in finishOpening, which makes the project file if
 * needed, closes the current project and installs the new one. They share the counter m_openings,
 * by which a background result learns that a later request has outdated it. Only the reading of
 * the schema leaves the owner's thread: Reader does it on a worker and posts the result back, so
 * the service's members need no lock.
 */
#include "host/project/project_service.h"

#include "host/catalog/catalog.h"
#include "host/project/graph/graph_worker.h"
#include "host/project/module_commands.h"
#include "lib/chaine.h"
#include "platform/docview/application.h"
#include "platform/gui/message_box.h"
#include "platform/gui/window_handle.h"
#include "platform/os/path.h"
#include "platform/os/process.h"

#include <QObject>
#include <QThreadPool>

namespace host
{

namespace
{

constexpr TextView recentKey = u"Projets/recents";
constexpr TextView recentSeparator = u"\n";
constexpr std::size_t recentLimit = 10;

}  // namespace

// Reads schemas on a thread of its own, and hands them over on the thread that owns it.
class ProjectService::Reader final : public QObject
{
public:
    // With a single thread, reads queue up and run one after the other.
    Reader() { m_thread.setMaxThreadCount(1); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader() override
    {
        // Reads not yet started are dropped, then the running one is waited for, because it still
        // uses this object to post its result.
        m_thread.clear();
        m_thread.waitForDone();
    }

    struct Read
    {
        Catalog::Opened opened;
        std::optional<SchemaMemory> memory;  // for a project that exists already
    };

    void read(const ProjectLocation& location, std::function<void(Read&)> then)
    {
        m_thread.start(
            [this, location, then = std::move(then)]
            {
                // Shared because the queued std::function must be copyable, whatever the result
                // holds.
                auto read = std::make_shared<Read>(Catalog::open(location.database));
                if (read->opened.catalog && location.exists)
                    read->memory = Project::rememberSchema(location, *read->opened.catalog);
                later([then, read] { then(*read); });
            });
    }

    // The queued connection makes the call wait for the event loop of the thread that owns this
    // object, even when it is asked for from that same thread.
    void later(std::function<void()> call) { QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection); }

private:
    QThreadPool m_thread;
};

ProjectService::ProjectService(IniFile& settings, IServiceEvenements& events)
    : m_settings(settings), m_events(events), m_reader(std::make_unique<Reader>())
{
}

// Defined here, where Reader is a complete type, as unique_ptr needs. m_reader is the last member
// declared and so the first destroyed: its worker has ended before the other members go.
ProjectService::~ProjectService() = default;

ProjectService::Opening ProjectService::open(TextView path)
{
    const ProjectLocation location = locateProject(path);
    if (!location.error.empty())
        return {.error = location.error};
    // Outdates the background openings under way, even if the project asked for turns out to be
    // the current one. A path that cannot be located leaves them alone.
    ++m_openings;
    if (m_current && m_current->chemin() == location.projectFile)
        return {.done = true};

    // The database first: a file that is not one gets no project folder.
    const Catalog::Opened opened = Catalog::open(location.database);
    return finishOpening(location, opened.catalog, opened.error);
}

void ProjectService::openInBackground(TextView path, std::function<void(const Opening&)> done)
{
    const ProjectLocation location = locateProject(path);
    // Counted before the error is looked at, so even a request that fails replaces the one before
    // it.
    const std::uint64_t opening = ++m_openings;
    // There is no schema to read in these cases, but the answer still goes through the event loop,
    // so done is not called before this method returns.
    if (!location.error.empty() || (m_current && m_current->chemin() == location.projectFile))
        return m_reader->later(
            [this, done, opening, error = location.error]
            {
                if (opening == m_openings)
                    done({.done = error.empty(), .error = error});
            });
    m_reader->read(location,
                   [this, done, location, opening](Reader::Read& read)
                   {
                       // If this is opening 4 and another request has since raised the counter to
                       // 5, the result is dropped: no project file is made and the current project
                       // stays.
                       if (opening == m_openings)
                           done(
                               finishOpening(location, read.opened.catalog, read.opened.error, std::move(read.memory)));
                   });
}

ProjectService::Opening ProjectService::finishOpening(const ProjectLocation& location, TRef<Catalog> catalog,
                                                      const Text& catalogError, std::optional<SchemaMemory> memory)
{
    if (!catalog)
        return {.error = catalogError};
    // Reached only with a readable catalog, and done before close, so a project that cannot be
    // made leaves the current one open.
    if (const Text error = location.exists ? Text() : createProject(location); !error.empty())
        return {.error = error};
    // Neither done nor an error: the user chose to stay, and ouvreProjet then shows no message.
    if (!close())
        return {};

    // The memory is there only when the background read found an existing project; otherwise the
    // other constructor is used.
    m_current =
        m_projects
            .emplace_back(memory ? std::make_unique<Project>(location, catalog, std::move(*memory), m_events, m_team)
                                 : std::make_unique<Project>(location, catalog, m_events, m_team))
            .get();
    addRecent(location.projectFile);
    // Sent once m_current is set, so that a listener asking for the current project gets the new
    // one.
    m_events.notifie({eEvenement::ProjetOuvert, {.piProjet = m_current}});
    return {.done = true};
}

void ProjectService::waitForGraphs()
{
    for (const std::unique_ptr<Project>& project : m_projects)
        project->graphs().waitForDone();
}

bool ProjectService::close()
{
    // The documents go first, while their project is still current. A refusal here changes nothing
    // in the service.
    if (!docview::Application::instance().saveAndCloseAll())
        return false;
    if (m_current)
        m_current->close();
    // Only the pointer is cleared; m_projects keeps the object alive.
    m_current = nullptr;
    return true;
}

bool ProjectService::ouvreProjet(TextView path)
{
    const Opening opening = open(path);
    if (!opening.error.empty())
        gui::messageBox({.text = opening.error, .severity = gui::Severity::Error});
    return opening.done;
}

IProjet* ProjectService::projetDuNom(TextView name)
{
    return m_current && m_current->contient(name) ? m_current : nullptr;
}

IProjet* ProjectService::projetDuFichier(TextView path)
{
    return m_current && !m_current->nomDe(path).empty() ? m_current : nullptr;
}

IProjet* ProjectService::projetDuRepertoire(TextView folder)
{
    return m_current && os::samePath(m_current->repertoire(), folder) ? m_current : nullptr;
}

std::vector<Text> ProjectService::projetsRecents() const
{
    const CTStringArray paths = tabDecoupe(m_settings.value(recentKey).value_or(Text()), recentSeparator);
    return {paths.begin(), paths.end()};
}

void ProjectService::addRecent(const Text& projectFile)
{
    std::vector<Text> others = projetsRecents();
    // Removing the project before putting it in front avoids a duplicate: with A, B, C in the
    // list, opening C gives C, A, B.
    std::erase(others, projectFile);
    // Leaves room for the project put in front: 10 others are cut to 9, for 10 in all. The min
    // keeps resize from padding a shorter list with empty texts.
    others.resize(std::min(others.size(), recentLimit - 1));

    Text list = projectFile;
    for (const Text& other : others)
        list += Text(recentSeparator) + other;
    m_settings.set(recentKey, list);
}

Text ProjectService::nomPoste() const
{
    return os::machineName();
}

bool ProjectService::journaliseDurees() const
{
    return m_current && m_current->file().value(u"Projet/journaliserDurees") == u"1";
}

// The test window opens over the middle of the main window, wherever that is, and stays in front of it: a click on
// the main window must not hide a test that keeps the next one from starting.
std::vector<Text> ProjectService::argumentsTest(TextView query, TextView sharedMemory) const
{
    std::vector<Text> arguments{u"/REQUETE=" + Text(query), u"/MEMOIRE=" + Text(sharedMemory),
                                u"/BASE=" + (m_current ? m_current->cheminAnalyse() : Text())};
    if (const gui::WindowHandle main = gui::mainWindow(); main.isVisible())
    {
        const gui::Size size = main.clientSize();
        // The middle is computed in the window's own coordinates, (400, 300) for a client area of
        // 800 by 600, then converted to screen coordinates.
        const gui::Point middle = main.toScreen({size.width / 2, size.height / 2});
        arguments.push_back(os::format(u"/CENTRE=%d,%d", middle.x, middle.y));
        if (const std::uint64_t owner = main.systemId())
            arguments.push_back(u"/DEVANT=" + os::fromUtf8(std::to_string(owner)));
    }
    return arguments;
}

Text ProjectService::repertoireTest() const
{
    return m_current ? m_current->repertoire() : os::currentDirectory();
}

// The parameters take the test values that the query holds.
bool ProjectService::executeElement(TextView name, TextView /*parameters*/)
{
    auto& application = docview::Application::instance();
    const Text path = m_current ? m_current->cheminDe(name) : Text();
    // The order matters: the command runs only once the query's document is open, and an empty
    // path stops everything.
    return !path.empty() && application.openDocumentFile(path) && application.runCommand(commands::TestQuery);
}

}  // namespace host
