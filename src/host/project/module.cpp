/*
 * Brings the query editor to life inside the host and takes it down again. The entry points come
 * from a shared library or from the caller; binding then checks the version, attaches the runtime,
 * starts the editor and registers it with the host. Each step needs the one before, and the first
 * that fails leaves its reason in m_error. The destructor also runs after such a failure, so it
 * undoes only what can have been done.
 */
#include "host/project/module.h"

#include "contract/runtime.h"
#include "host/project/application.h"
#include "platform/docview/application.h"
#include "platform/docview/document_template.h"
#include "platform/gui/application.h"
#include "platform/os/path.h"

namespace host
{

namespace
{

// The type comes from the EntryPoints member passed in, so each symbol is called with the
// signature that the contract declares.
template <class Function>
bool resolve(const os::Library& library, const char* name, Function*& function)
{
    function = library.function<Function>(name);
    return function != nullptr;
}

}  // namespace

Text runtimePath()
{
    return os::joinPath(programFolder(), u"libtq_host_runtime.so");
}

Module::Module(Application& application) : m_application(application)
{
    // bind calls through the pointers that load fills, so it must not run when one is missing.
    m_error = load();
    if (m_error.empty())
        m_error = bind();
}

Module::Module(Application& application, const EntryPoints& entryPoints)
    : m_application(application), m_entryPoints(entryPoints)
{
    m_error = bind();
}

Module::~Module()
{
    m_synchroniser.reset();
    auto& documents = docview::Application::instance();
    for (docview::DocumentTemplate* documentTemplate : documents.templates())
        documentTemplate->CloseAllDocuments();
    documents.deleteClosed();
    // The calls that the module has posted must not outlive its code, nor the graphs it has asked for.
    m_application.projects().waitForGraphs();
    gui::processEvents();

    // After a failed start m_editors may be empty, and editor() takes its first element.
    if (m_error.empty())
        documents.removeCommandTarget(editor().clCibleCommandes());
    m_application.code().setModule(nullptr);
    m_application.chrome() = {};
    m_editors.clear();
    m_application.code().enregistreLangage(nullptr);
    // Comes after the editors are released. The members then go in reverse order, m_library before
    // m_runtime.
    if (m_runtimeAttached)
        m_entryPoints.runtimeLink(eCodeExecution::Libere, 0);
}

Text Module::load()
{
    if (!m_library.load(os::joinPath(programFolder(), u"libTQReq.so")))
        return u"Impossible de charger l'éditeur de requêtes : " + m_library.error();

    const bool complete = resolve(m_library, "nGetVersionCmd", m_entryPoints.version) &&
                          resolve(m_library, "InitCmd", m_entryPoints.createEditor) &&
                          resolve(m_library, "CommandeComposante", m_entryPoints.component) &&
                          resolve(m_library, "Execution", m_entryPoints.runtimeLink) &&
                          resolve(m_library, "bInitRVConvFromVM", m_entryPoints.bindConversions) &&
                          resolve(m_library, "bInitRVCalcFromVM", m_entryPoints.bindCalculations);
    return complete ? Text() : u"La bibliothèque libTQReq.so n'est pas l'éditeur de requêtes.";
}

Text Module::bind()
{
    if (m_entryPoints.version() != nVERSION_COMMANDES)
        return u"La version de l'éditeur de requêtes n'est pas celle du programme.";
    if (!m_runtime.load(runtimePath()))
        return u"Impossible de charger le moteur d'exécution : " + m_runtime.error();

    const stAttacheRuntime attach{m_runtime.handle()};
    m_runtimeAttached =
        m_entryPoints.runtimeLink(eCodeExecution::Attache, reinterpret_cast<std::intptr_t>(&attach)) != 0;
    // When a binding fails after the attachment, m_runtimeAttached stays true and the destructor
    // still detaches.
    if (!m_runtimeAttached ||
        !m_entryPoints.bindConversions(m_runtime.handle(), nVersionRuntime, nVersionModuleRequise) ||
        !m_entryPoints.bindCalculations(m_runtime.handle(), nVersionRuntime, nVersionModuleRequise))
        return u"L'éditeur de requêtes refuse le moteur d'exécution.";

    m_entryPoints.createEditor(m_editors);
    // The test for an empty list must come first, as editor() needs an element.
    if (m_editors.empty() || !editor().bInitHote(m_application) || !editor().bInitProduit() ||
        !editor().bConnecteServices())
        return u"L'éditeur de requêtes n'a pas pu démarrer.";

    // Reached only by an editor that has fully started, so the host never holds one that failed.
    m_application.code().setModule(&editor());
    m_synchroniser.emplace(m_application, editor());
    docview::Application::instance().addCommandTarget(editor().clCibleCommandes());
    return {};
}

}  // namespace host
