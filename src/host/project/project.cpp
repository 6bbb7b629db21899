/*
 * Ties together a project's list of queries, the index of their uses, the memory of its schema and
 * its catalog, and notifies listeners of what changes. Adding, renaming, moving or removing a
 * query alters the list, then ends in changed(), which sends ProjetModifie at once or holds it
 * while a batch is open. A rename leaves the index alone: the uses follow when changeChemin() next
 * runs for that query. After close() the catalog is null, while the list of queries still answers.
 */
#include "host/project/project.h"

#include "host/catalog/catalog.h"
#include "host/project/graph/graph_worker.h"
#include "platform/os/file.h"
#include "platform/os/path.h"

#include <utility>

namespace host
{

namespace
{

std::uint32_t nextProjectId()
{
    static std::uint32_t last = 0;
    return ++last;
}

}  // namespace

// The catalog must not be null here, since it is dereferenced to build the schema memory.
Project::Project(const ProjectLocation& location, TRef<Catalog> catalog, IServiceEvenements& events,
                 const TeamServices& team)
    : Project(location, catalog, rememberSchema(location, *catalog), events, team)
{
}

Project::Project(const ProjectLocation& location, TRef<Catalog> catalog, SchemaMemory memory,
                 IServiceEvenements& events, const TeamServices& team)
    : m_id(nextProjectId()), m_database(location.database), m_catalog(std::move(catalog)), m_events(events),
      m_team(team), m_file(location.projectFile), m_schemaMemory(std::move(memory)),
      m_graphs(std::make_unique<GraphWorker>())
{
}

SchemaMemory Project::rememberSchema(const ProjectLocation& location, Catalog& catalog)
{
    SchemaMemory memory(os::withExtension(location.projectFile, schemaExtension));
    memory.observe(catalog);
    return memory;
}

// Defined here because the header only declares GraphWorker, and the unique_ptr needs its full
// type to delete it.
Project::~Project() = default;

void Project::rescan()
{
    if (!m_elements.rescan())
        return;
    announce(eEvenement::ElementsRelus);
    changed();
}

// A change in the same tick of the clock as the last one seen waits for the next: a save onto a name taken then still
// fails, since the file's rename never overwrites.
void Project::follow()
{
    os::FileStatus folder;
    if (!os::status(repertoire(), folder) && folder.modifiedMilliseconds == m_folderChanged)
        return;
    // The member starts at -1, which no ordinary folder time equals, so the first call reads the
    // folder.
    m_folderChanged = folder.modifiedMilliseconds;
    rescan();
}

std::optional<Text> Project::reloadCatalog()
{
    std::optional<Text> error = m_catalog->reload();
    // After a failed reload the schema memory is left as it was and no event goes out.
    if (error)
        return error;
    m_schemaMemory.observe(*m_catalog);
    announce(eEvenement::AnalyseModifiee);
    return std::nullopt;
}

void Project::close()
{
    // Listeners to this first event can still reach the catalog; by the second one, estOuvert() is
    // false and analyse() returns null.
    announce(eEvenement::ProjetEnFermeture);
    m_catalog = nullptr;
    announce(eEvenement::ProjetFerme);
}

Text Project::nom() const
{
    return os::stemOf(chemin());
}

std::vector<int> Project::langues() const
{
    return {nLangueAnalyse};
}

void Project::demandeGrapheAnalyse(std::vector<Text> focus, std::function<void(PGrapheAnalyse)> ready)
{
    m_graphs->request(m_catalog ? m_catalog->schema() : nullptr, std::move(focus), std::move(ready));
}

IAnalyse* Project::analyse()
{
    return m_catalog.get();
}

std::vector<Text> Project::elements(eTypeElement type) const
{
    return type == eTypeElement::Requete ? m_elements.sortedNames() : std::vector<Text>();
}

bool Project::contientA(TextView name, TextView path) const
{
    const auto* element = m_elements.find(name);
    // The path matches either as it is spelled in the element, or by leading findFile() to that
    // same element.
    return element && (element->path == path || element == m_elements.findFile(path));
}

Text Project::cheminDe(TextView name) const
{
    const auto* element = m_elements.find(name);
    return element ? element->path : Text();
}

Text Project::nomDe(TextView path) const
{
    const auto* element = m_elements.findFile(path);
    return element ? element->name : Text();
}

eTypeElement Project::typeDe(TextView name) const
{
    return contient(name) ? eTypeElement::Requete : eTypeElement::Aucun;
}

std::uint64_t Project::identifiantDe(TextView name) const
{
    const auto* element = m_elements.find(name);
    return element ? element->id : 0;
}

bool Project::estModifiable() const
{
    return !os::isReadOnly(repertoire());
}

// An element in the list is announced even when the project file could not take it: its file is saved.
bool Project::ajoute(TextView name, TextView path, eTypeElement type)
{
    // Read before the add, after which a new name could not be told from one already listed. A
    // known name sends no ElementAjoute, only ProjetModifie.
    const bool known = contient(name);
    if (type != eTypeElement::Requete)
        return false;
    const bool written = m_elements.add(name, path);
    if (!contientA(name, path))
        return false;
    if (!known)
        announce(eEvenement::ElementAjoute, name);
    changed();
    return written;
}

bool Project::renomme(TextView name, TextView newName)
{
    if (!m_elements.rename(name, newName))
        return false;
    changed();
    return true;
}

bool Project::changeChemin(TextView name, TextView path)
{
    const auto* element = m_elements.find(name);
    if (!element)
        return false;
    // Copies, because change() may alter the element that the pointer leads to.
    const Text savedName = element->savedName;
    const Text currentName = element->name;
    // The same path is not enough to stop here: a query renamed since its last save still has its
    // uses to move.
    if (element->path == os::canonicalPath(path) && savedName == currentName)
        return true;
    const bool written = m_elements.change(name, currentName, path);
    if (!contientA(currentName, path))
        return false;
    // The uses stay under the name their query was saved with, unless another query has taken it since.
    const bool usesWritten = contient(savedName) || m_references.rename(savedName, currentName);
    if (!usesWritten)
        m_elements.keepSavedName(currentName, savedName);
    changed();
    return written && usesWritten;
}

bool Project::prevoitChemin(TextView name, TextView path)
{
    const auto* element = m_elements.find(name);
    // The rename is noted only if uses exist under the old name, and a failure to note it stops
    // the move before it is prepared.
    if (element && element->savedName != element->name && !m_references.elementsUtilisant(element->savedName).empty() &&
        !m_references.rememberRename(element->savedName, element->name))
        return false;
    return m_elements.prepareMove(name, path);
}

void Project::retire(TextView name)
{
    const auto* element = m_elements.find(name);
    if (!element)
        return;
    // Taken before the removal, after which the element can no longer be read.
    const Text savedName = element->savedName;
    m_references.setUses(name, {});
    m_elements.remove(name);
    // Uses may remain under the name last saved; they are cleared unless another query now bears
    // it.
    if (!contient(savedName))
        m_references.setUses(savedName, {});
    announce(eEvenement::ElementSupprime, name);
    changed();
}

void Project::finModifications()
{
    // Only the end that brings the count to zero sends the event: two nested batches with three
    // changes give one ProjetModifie, at the second end. An end without a start does nothing.
    if (m_openBatches > 0 && --m_openBatches == 0 && std::exchange(m_changePending, false))
        announce(eEvenement::ProjetModifie);
}

void Project::changed()
{
    if (m_openBatches > 0)
        m_changePending = true;
    else
        announce(eEvenement::ProjetModifie);
}

void Project::announce(eEvenement kind, TextView name)
{
    const eTypeElement type = name.empty() ? eTypeElement::Aucun : eTypeElement::Requete;
    // The path is looked up at this moment, so ElementSupprime, sent after the removal, finds none
    // under that name.
    m_events.notifie({kind, {Text(name), type, this, cheminDe(name)}});
}

}  // namespace host
