#pragma once

#include "contract/module.h"
#include "host/project/sync/synchroniser.h"

namespace host
{

class Application;

// The module, bound to the host for as long as the object lives. Its documents close with it, unsaved.
class Module
{
public:
    struct EntryPoints
    {
        decltype(&nGetVersionCmd) version = nullptr;
        decltype(&InitCmd) createEditor = nullptr;
        decltype(&CommandeComposante) component = nullptr;
        decltype(&Execution) runtimeLink = nullptr;
        decltype(&bInitRVConvFromVM) bindConversions = nullptr;
        decltype(&bInitRVCalcFromVM) bindCalculations = nullptr;
    };

    // Loads libTQReq.so from the program's folder.
    explicit Module(Application& application);
    // For a program that the module is linked into.
    Module(Application& application, const EntryPoints& entryPoints);
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    ~Module();

    // Why it is not bound, or empty. Nothing else may be asked of a module that is not.
    const Text& error() const { return m_error; }
    IEdModuleTarget& editor() const { return *m_editors.front(); }
    Synchroniser& synchroniser() { return *m_synchroniser; }

private:
    Text load();
    Text bind();

    Application& m_application;
    os::Library m_runtime;
    os::Library m_library;
    EntryPoints m_entryPoints;
    bool m_runtimeAttached = false;
    TableauModules m_editors;
    std::optional<Synchroniser> m_synchroniser;
    Text m_error;
};

// The language runtime that the module borrows its strings and values from.
Text runtimePath();

}  // namespace host
