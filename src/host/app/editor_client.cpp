#include "host/app/editor_client.h"

#include "contract/editeur_requete.h"
#include "contract/operations_element.h"
#include "host/project/application.h"
#include "host/project/module.h"
#include "host/project/module_commands.h"
#include "host/project/project_file.h"
#include "lib/chaine.h"
#include "platform/docview/application.h"
#include "platform/docview/document.h"
#include "platform/os/path.h"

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

IEditeurTreeView* EditorClient::treeOf(IProjet& project)
{
    return m_module.editor().clInterface().pclCreeTreeView(&project);
}

Text EditorClient::activeSql() const
{
    return module().clOperationsElement().sGetSQLActif();
}

bool EditorClient::isEarlierVersionActive() const
{
    return module().clOperationsElement().bVersionAnterieureActive();
}

stResultatImport EditorClient::importSql(TextView name, TextView sql)
{
    Project& project = *m_application.projects().current();
    const Text cleanName = sNettoieNom(name, eNettoyage::NomFichier);
    const Text path = os::joinPath(project.repertoire(), cleanName + Text(queryExtension));

    stResultatImport result = module().clInterface().bImporteRequeteSQL({Text(sql), cleanName, path, &project});
    if (!result.bSauvee)
        return result;
    if (!project.ajoute(cleanName, path, eTypeElement::Requete) || !open(cleanName))
        return {.sMessage =
                    os::formatMessage(u"La requête %1 est enregistrée, mais n'a pas pu être ouverte.", cleanName)};
    return result;
}

void EditorClient::rememberDocuments()
{
    module().clInterface().SauvePlacement();
}

void EditorClient::restoreDocuments()
{
    module().clInterface().SetValeur(true);
    module().clInterface().RestaurePlacement();
}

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
