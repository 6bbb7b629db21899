/*
 * Creates in the database the indexes that the module asks for, tells the user which ones were
 * made, and has the project read its catalog again after its analysis is generated. The list that
 * createIndexes fills decides whether a message appears and what it names; the result it returns
 * goes back to the caller unchanged.
 */
#include "host/project/analysis_service.h"

#include "host/project/project_service.h"
#include "host/sql/optimiser/optimiser.h"
#include "platform/gui/message_box.h"
#include "platform/os/path.h"

namespace host
{

namespace
{

// "« Index » sur Table (a, b)"
Text describe(const stNouvelleCle& index)
{
    Text columns;
    for (const Text& column : index.stCle.tabRubriques)
        columns += (columns.empty() ? u"" : u", ") + column;
    return os::formatMessage(u"« %1 » sur %2 (%3)", index.sNom, index.stCle.sFichier, columns);
}

}  // namespace

// The user is told in plain words what is now in the database: the module only speaks of its analysis.
stClesEcrites AnalysisService::ajouteCles(TextView path, std::span<const stNouvelleCle> keys)
{
    std::vector<stNouvelleCle> created;
    const stClesEcrites written = createIndexes(path, keys, &created);
    if (created.empty())
        return written;
    Text text = created.size() == 1 ? u"Index créé dans la base de données : " + describe(created.front()) + u"."
                                    : Text(u"Index créés dans la base de données :");
    // A single index is already named in the first sentence, so the loop then adds nothing; two
    // give two lines, each with its own dash.
    for (std::size_t i = 0; created.size() > 1 && i < created.size(); ++i)
        text += u"\n- " + describe(created[i]);
    text += u"\nLes requêtes qui cherchent, joignent ou trient par ces colonnes s'en servent dès maintenant.";
    gui::messageBox({.text = text, .title = u"Index créé"});
    return written;
}

void AnalysisService::genere(TextView path)
{
    Project* project = m_projects.current();
    // An analysis other than the current project's leaves the catalog alone.
    if (!project || !os::samePath(project->cheminAnalyse(), path))
        return;
    if (const std::optional<Text> error = project->reloadCatalog())
        gui::messageBox({.text = *error, .severity = gui::Severity::Error});
}

}  // namespace host
