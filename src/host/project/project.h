#pragma once

#include "contract/projet/evenements.h"
#include "contract/projet/gestion_sources.h"
#include "contract/ref.h"
#include "host/project/element_list.h"
#include "host/project/project_file.h"
#include "host/project/reference_index.h"
#include "host/project/sync/schema_memory.h"

namespace host
{

class Catalog;
class GraphWorker;

// The host has neither of its own; whoever embeds it may lend them. Null for none.
struct TeamServices
{
    IGestionSources* sourceControl = nullptr;
    IPartageProjet* sharing = nullptr;
};

// A folder of queries over one database: see project_file.h. It has no sub-projects.
class Project final : public IProjet
{
public:
    Project(const ProjectLocation& location, TRef<Catalog> catalog, IServiceEvenements& events,
            const TeamServices& team);
    // With the memory of its schema made already, for instance on another thread, by rememberSchema.
    Project(const ProjectLocation& location, TRef<Catalog> catalog, SchemaMemory memory, IServiceEvenements& events,
            const TeamServices& team);
    // What the project's queries last followed, compared with the schema just read.
    static SchemaMemory rememberSchema(const ProjectLocation& location, Catalog& catalog);
    ~Project() override;

    // Null once closed.
    Catalog* catalog() const { return m_catalog; }
    ReferenceIndex& references() { return m_references; }
    SchemaMemory& schemaMemory() { return m_schemaMemory; }
    IniFile& file() { return m_file; }

    // Follows the files that were added to the folder, or taken from it, behind the host's back.
    void rescan();
    // The same, cheap enough to be asked before every command: the folder is read only when it may have changed.
    void follow();
    // Reads the database's schema again, and says so to all. On failure, the reason.
    std::optional<Text> reloadCatalog();
    void close();

    bool estOuvert() const override { return m_catalog != nullptr; }
    std::uint32_t identifiant() const override { return m_id; }
    Text nom() const override;
    Text chemin() const override { return m_file.path(); }
    Text repertoire() const override { return m_elements.folder(); }
    bool estUnicode() const override { return true; }
    std::vector<int> langues() const override;

    Text cheminAnalyse() const override { return m_database; }
    IAnalyse* analyse() override;
    void demandeGrapheAnalyse(std::vector<Text> focus, std::function<void(PGrapheAnalyse)> ready) override;
    // Where the graphs of its analysis are drawn.
    GraphWorker& graphs() { return *m_graphs; }
    const GraphWorker& graphs() const { return *m_graphs; }

    std::vector<Text> elements(eTypeElement type) const override;
    bool contient(TextView name) const override { return m_elements.find(name) != nullptr; }
    bool contientA(TextView name, TextView path) const override;
    Text cheminDe(TextView name) const override;
    Text nomDe(TextView path) const override;
    eTypeElement typeDe(TextView name) const override;
    bool estExclu(TextView name) const override { return cheminDe(name).empty(); }

    std::uint64_t identifiantDe(TextView name) const override;
    void setIdentifiantDe(TextView name, std::uint64_t id) override { m_elements.setId(name, id); }

    bool estModifiable() const override;
    bool ajoute(TextView name, TextView path, eTypeElement type) override;
    bool renomme(TextView name, TextView newName) override;
    bool changeChemin(TextView name, TextView path) override;
    bool prevoitChemin(TextView name, TextView path) override;
    void retire(TextView name) override;
    void debutModifications() override { ++m_openBatches; }
    void finModifications() override;

    void elementOuvert(TextView) override {}
    void modificationsAbandonnees(TextView) override { changed(); }

    ISuiviElements* suivi() override { return &m_references; }

    bool accepteToutRepertoire() const override { return true; }
    std::optional<Text> refusDeplacement(TextView) const override { return std::nullopt; }
    IServiceProjet* serviceSousProjets() override { return nullptr; }
    bool estPartage() const override { return m_team.sharing != nullptr; }
    IGestionSources* gestionSources() override { return m_team.sourceControl; }

private:
    void announce(eEvenement kind, TextView name = {});
    void changed();

    std::uint32_t m_id;
    Text m_database;
    TRef<Catalog> m_catalog;
    IServiceEvenements& m_events;
    const TeamServices& m_team;
    IniFile m_file;
    ElementList m_elements{m_file};
    ReferenceIndex m_references{m_file, m_elements};
    SchemaMemory m_schemaMemory;
    int m_openBatches = 0;
    bool m_changePending = false;
    std::int64_t m_folderChanged = -1;  // as follow() last saw it
    std::unique_ptr<GraphWorker> m_graphs;
};

}  // namespace host
