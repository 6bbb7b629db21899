#pragma once

#include "contract/projet/service_projet.h"
#include "host/project/project.h"

namespace host
{

// One project is open at a time. The host has no Save As window of its own.
class ProjectService final : public IServiceProjet
{
public:
    ProjectService(IniFile& settings, IServiceEvenements& events);
    ~ProjectService() override;

    // Opens a project file, or the project of a database, which it makes if need be. The current project is closed
    // only once the new one is known to open.
    struct Opening
    {
        bool done = false;
        Text error;  // empty when the user kept the current project
    };
    Opening open(TextView path);
    // The same, with the schema read away from the user-interface thread, since a large one takes a while: done is
    // called later, from the event loop, unless the service goes first. An open asked for meanwhile wins, and done
    // is then not called.
    void openInBackground(TextView path, std::function<void(const Opening&)> done);
    // Those under way will open nothing, nor call done: whoever asked is going.
    void forgetBackgroundOpens() { ++m_openings; }

    // Closes the documents first. False when the user keeps one of them open.
    bool close();

    // Null when none is open.
    Project* current() const { return m_current; }
    // Returns once the graphs asked of every project, closed ones too, are drawn: their answers, which may hold the
    // module's code, then wait in the event queue.
    void waitForGraphs();
    bool isSaving() const { return m_savesUnderWay > 0; }

    TeamServices& team() { return m_team; }

    IProjet* projetCourant() override { return m_current; }
    IProjet* projetDuNom(TextView name) override;
    IProjet* projetDuFichier(TextView path) override;
    IProjet* projetDuRepertoire(TextView folder) override;

    std::vector<Text> projetsRecents() const override;
    bool ouvreProjet(TextView path) override;

    Text nomPoste() const override;
    bool journaliseDurees() const override;

    void debutSauvegarde() override { ++m_savesUnderWay; }
    void finSauvegarde() override { --m_savesUnderWay; }
    bool aFenetreEnregistrement() const override { return false; }
    std::optional<stCibleEnregistrement> choisitCibleEnregistrement(const stIdentElement&) override { return {}; }
    std::optional<std::vector<std::uint8_t>> litElementEnMemoire(TextView, TextView) override { return {}; }

    std::vector<Text> argumentsTest(TextView query, TextView sharedMemory) const override;
    Text repertoireTest() const override;
    bool executeElement(TextView name, TextView parameters) override;

    IGestionSources* gestionSources() override { return m_team.sourceControl; }
    IPartageProjet* partage() override { return m_team.sharing; }

private:
    class Reader;

    Opening finishOpening(const ProjectLocation& location, TRef<Catalog> catalog, const Text& error,
                          std::optional<SchemaMemory> memory = std::nullopt);
    void addRecent(const Text& projectFile);

    IniFile& m_settings;
    IServiceEvenements& m_events;
    std::vector<std::unique_ptr<Project>> m_projects;  // the closed ones too: the module may still point to them
    Project* m_current = nullptr;
    int m_savesUnderWay = 0;
    TeamServices m_team;
    std::uint64_t m_openings = 0;
    std::unique_ptr<Reader> m_reader;
};

}  // namespace host
