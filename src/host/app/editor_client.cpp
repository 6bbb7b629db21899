#include "host/app/editor_client.h"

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

bool isEnabled(TextView name, docview::CommandId command)
{
    for (docview::Document* document : documents().documents())
    {
        if (document->hasViews() && document->title() == name)
            return document->commandState(command).value_or(docview::CommandState{false}).enabled;
    }
    return false;
}

}  // namespace

Text EditorClient::activeQuery()
{
    const docview::Document* document = documents().activeDocument();
    return document ? document->title() : Text();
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
    return isEnabled(name, docview::commands::FileSave);
}

bool EditorClient::isTyped(TextView name) const
{
    return isEnabled(name, 33925);
}

bool EditorClient::switchToTypedSql(TextView name)
{
    return isTyped(name);
}

void EditorClient::refreshSqlBox() {}

}  // namespace host
