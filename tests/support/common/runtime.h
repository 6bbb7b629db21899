#pragma once

#include "lib/valeur/runtime.h"
#include "support/common/files.h"

#include <stdexcept>

namespace test
{

// Links the library to the host's real runtime while it lives, for tests that do not bind the whole module.
class Runtime
{
public:
    Runtime()
    {
        if (!m_library.load(os::fromUtf8(programPath("libtq_host_runtime.so"))) || !bPrendServicesRuntime(handle()) ||
            !bLieConversionsRuntime(handle(), nVersionRuntime, nVersionModuleRequise) ||
            !bLieCalculsRuntime(handle(), nVersionRuntime, nVersionModuleRequise))
            throw std::runtime_error("cannot link the runtime: " + os::toUtf8(m_library.error()));
    }
    ~Runtime() { OublieRuntime(); }

    os::LibraryHandle handle() const { return m_library.handle(); }

private:
    os::Library m_library;
};

}  // namespace test
