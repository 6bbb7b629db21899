#include "host/app/editor_client.h"

#include "contract/operations_element.h"
#include "host/project/application.h"
#include "host/project/module.h"
#include "host/project/module_commands.h"
#include "platform/docview/application.h"
#include "platform/docview/document.h"

namespace host
{

namespace
{

docview::Application& documents()
{
    return docview::Application::instance();
}

}  // namespace

Text EditorClient::activeQuery()
{
    const docview::Document* document = documents().activeDocument();
    return document ? document->title() : Text();
}

IEdModuleTarget& EditorClient::module() const
{
    return m_module.editor();
}

void EditorClient::newQuery()
{
    documents().runCommand(commands::NewQuery);
}

bool EditorClient::open(TextView name)
{
    const Project* project = m_application.projects().current();
    return project && project->contient(name) && documents().openDocumentFile(project->cheminDe(name));
}

void EditorClient::showCode(TextView name)
{
    if (open(name))
        documents().runCommand(commands::ShowCode);
}

void EditorClient::rememberDocuments() {}
void EditorClient::restoreDocuments() {}

bool EditorClient::isWritable(TextView name) const
{
    const auto rights = m_module.editor().clOperationsElement().stGetDroits(name);
    return rights && !rights->bLectureSeule;
}

bool EditorClient::isTyped(TextView name) const
{
    return m_module.editor().clOperationsElement().bPrepareDemande(eDemandeElement::ActualiserCodeSQL, name);
}

bool EditorClient::switchToTypedSql(TextView name)
{
    return m_module.editor().clOperationsElement().bPrepareDemande(eDemandeElement::EditerCodeSQL, name);
}

void EditorClient::refreshSqlBox()
{
    m_module.editor().clOperationsElement().bExecuteDemande(eDemandeElement::ActualiserCodeSQL, activeQuery());
}

}  // namespace host
