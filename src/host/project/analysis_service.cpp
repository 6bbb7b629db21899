#include "host/project/analysis_service.h"

#include "host/project/project_service.h"
#include "host/sql/optimiser/optimiser.h"
#include "platform/gui/message_box.h"
#include "platform/os/path.h"

namespace host
{

stClesEcrites AnalysisService::ajouteCles(TextView path, std::span<const stNouvelleCle> keys)
{
    return createIndexes(path, keys);
}

void AnalysisService::genere(TextView path)
{
    Project* project = m_projects.current();
    if (!project || !os::samePath(project->cheminAnalyse(), path))
        return;
    if (const std::optional<Text> error = project->reloadCatalog())
        gui::messageBox({.text = *error, .severity = gui::Severity::Error});
}

}  // namespace host
