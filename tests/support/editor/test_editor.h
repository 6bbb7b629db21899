#pragma once

// The whole module, bound to the real host on a temporary project:
//
//     test::Editor editor;
//     editor.run(R"(CreeRequeteSimple("Clients", "Client.Nom", "Nom"))");
//     CDocRequete& document = editor.active<CDocRequete>();
//
// The module is linked into the test, which may therefore reach any of its classes. It counts as piloted only during
// run and attempt: at other times its windows really open.

#include "host/project/module.h"
#include "platform/docview/application.h"
#include "platform/docview/document.h"
#include "support/host/test_host.h"

#include <stdexcept>

namespace test
{

class Editor : public Host
{
public:
    explicit Editor(const HostOptions& options = {});

    host::Module& module() { return m_module; }
    IEditeurRequeteEtendu& interface() { return m_module.editor().clInterface(); }

    // Piloting commands, one a line; the answer of the last. Throws when one fails.
    std::string run(std::string_view script);
    // One command, which may fail.
    host::MessageLog::Outcome attempt(std::string_view line);

    // As its menu entry would. False when it is disabled.
    bool command(docview::CommandId id) { return docview::Application::instance().runCommand(id); }

    template <class Document = docview::Document>
    Document& active()
    {
        auto* document = dynamic_cast<Document*>(docview::Application::instance().activeDocument());
        if (!document)
            throw std::runtime_error("no active document");
        return *document;
    }

private:
    host::Module m_module;
};

}  // namespace test
