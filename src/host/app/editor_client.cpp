/*
 * Carries out what the program asks about queries, by way of the module's editor, the current
 * project and the open documents. An import goes from a cleaned name to a saved file, then to an
 * entry in the project, then to an open document. The open documents are also summed up as one
 * text, which is compared with the last one remembered to know when to save the placement again.
 * For SQLite, the SQL of the queries read directly or indirectly is gathered before the
 * translation.
 */
#include "host/app/editor_client.h"

#include "contract/editeur_requete.h"
#include "contract/operations_element.h"
#include "contract/projet/service_code.h"
#include "contract/requete.h"
#include "host/catalog/catalog.h"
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

struct ReferenceList final : IPuitsReferences
{
    // Names are kept in the order they are declared, repeats included; sqliteText sorts out those
    // it has already met.
    void declareReference(TextView name) override { names.emplace_back(name); }

    std::vector<Text> names;
};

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
    // A name that the project does not contain, or the lack of a project, gives false before any
    // document is touched.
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
    // A project must be current: the pointer is used without a test, unlike in open() and
    // sqliteText().
    Project& project = *m_application.projects().current();
    Text cleanName = sNettoieNom(name, eNettoyage::NomFichier);
    if (bNomVideApresNettoyage(name, cleanName))
        cleanName = freeQueryName(project);
    // "$NAME.tqr" tells who is editing NAME.tqr.
    if (cleanName.starts_with(u'$'))
        return {.sMessage = os::formatMessage(u"Le nom %1 ne peut pas être celui d'une requête : un fichier dont le "
                                              u"nom commence par $ indique qui modifie un élément.",
                                              cleanName)};
    // The same name and path serve the module's import and the project's entry below, so both
    // speak of one file.
    const Text path = os::joinPath(project.repertoire(), cleanName + Text(queryExtension));

    stResultatImport result = module().clInterface().stImporteRequeteSQL({Text(sql), cleanName, path, &project});
    // Set before the test, so that a result which was not saved also carries the name that was
    // tried.
    result.sNomPris = cleanName;
    if (!result.bSauvee)
        return result;
    // The query is added first, because open() refuses a name that the project does not contain.
    if (!project.ajoute(cleanName, path, eTypeElement::Requete) || !open(cleanName))
        return {.sMessage =
                    os::formatMessage(u"La requête %1 est enregistrée, mais n'a pas pu être ouverte.", cleanName)};
    return result;
}

void EditorClient::rememberDocuments()
{
    module().clInterface().SauvePlacement();
    m_remembered = openDocuments();
}

void EditorClient::followDocuments()
{
    // Nothing has been remembered at the start, and an empty optional differs from any text, so
    // the first call with a project saves.
    if (m_application.projects().current() && openDocuments() != m_remembered)
        rememberDocuments();
}

// As a new query of the editor's is named: its prefix, then the first number that no query, document or file has.
Text EditorClient::freeQueryName(const Project& project) const
{
    const Text prefix = m_application.environnement().prefixeNom(eTypeElement::Requete);
    const auto isTaken = [&](const Text& name)
    {
        // Three places are searched, as an open document may have a title that is neither in the
        // project nor on the disk yet. Titles are compared without case or accents.
        return project.contient(name) || os::isTaken(os::joinPath(project.repertoire(), name + Text(queryExtension))) ||
               std::ranges::any_of(documents().documents(), [&](const docview::Document* document)
                                   { return os::equal(document->title(), name, os::Ignore::CaseAndAccents); });
    };
    Text name;
    // The empty name forces a first turn, and the number grows only after a name is found taken.
    // With the prefix "R", and R1 and R2 taken, the result is R3.
    for (int number = 1; name.empty() || isTaken(name); ++number)
        name = prefix + os::toText(number);
    return name;
}

Text EditorClient::openDocuments() const
{
    const Project* project = m_application.projects().current();
    // The project's path comes first, so a change of project counts as a change even with no
    // document open. Each document then adds a line with its title and path, so their order counts
    // too.
    Text list = project ? project->chemin() : Text();
    for (const docview::Document* document : documents().documents())
        list += u'\n' + document->title() + u'\t' + document->pathName();
    return list;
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
    // Prepares, without executing it, the same request that refreshSqlBox() executes: the module's
    // answer serves as the test.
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

sql::Translation EditorClient::sqliteText(TextView name, TextView text) const
{
    const Project* project = m_application.projects().current();
    if (!project || !project->catalog())
        return {Text(text), std::nullopt};

    // The queries that it reads, and those that they read in turn.
    std::vector<sql::NamedQuery> sources;
    ReferenceList uses;
    module().DeclareReferences(name, uses);
    // The list grows while it is read, since each query found declares its own references at the
    // end of it. An index stays valid when the vector reallocates, where an iterator would not.
    for (std::size_t next = 0; next < uses.names.size(); ++next)
    {
        // A copy, because the call to DeclareReferences below may move the names in memory.
        const Text used = uses.names[next];
        // Each query is taken once, which ends the loop even on a cycle. If A reads B and B reads
        // A, B is added, then A, and the B that A declares again is skipped.
        const bool isKnown = std::ranges::any_of(sources, [&used](const sql::NamedQuery& source)
                                                 { return os::equal(source.name, used, os::Ignore::Case); });
        // A name that is not in the project, such as that of a table, gives no query and is passed
        // over.
        const TRef<IRequete> query =
            isKnown || !project->contient(used) ? nullptr : module().clInterface().piGetIRequete(used, false);
        if (!query)
            continue;
        sources.push_back({used, query->GetSQL()});
        module().DeclareReferences(used, uses);
    }
    return sql::translate(text, *project->catalog(), sources, sql::Parameters::Named);
}

}  // namespace host
