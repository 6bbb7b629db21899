/*
 * Wraps the dynamic loader: libraries are opened, searched and closed by handle, and an address
 * can be traced back to its file. A Library owns at most one handle; load, move assignment and the
 * destructor all go through unload, which clears the handle as it closes it.
 */
#include "platform/os/library.h"

#include "platform/os/native.h"
#include "platform/os/path.h"

#include <dlfcn.h>

#include <utility>

namespace os
{

void* findSymbol(LibraryHandle library, const char* name)
{
    return library ? dlsym(library, name) : nullptr;
}

Text libraryPathOf(const void* address)
{
    Dl_info info;
    return dladdr(address, &info) != 0 && info.dli_fname ? absolutePath(fromUtf8(info.dli_fname)) : Text();
}

void keepLibraryLoaded(const void* address)
{
    // RTLD_NOLOAD only finds a library already in memory, and RTLD_NODELETE marks it to stay
    // there, so the returned handle is not needed.
    dlopen(nativePath(libraryPathOf(address)).c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

Library::Library(Library&& other) noexcept
{
    *this = std::move(other);
}

Library& Library::operator=(Library&& other) noexcept
{
    if (this != &other)
    {
        unload();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_error = std::move(other.m_error);
    }
    return *this;
}

Library::~Library()
{
    unload();
}

bool Library::load(TextView path)
{
    unload();
    // To the loader an empty name is the program itself.
    const std::string native = nativePath(path);
    if (native.empty())
    {
        m_error = errorText(ENOENT);
        return false;
    }
    m_handle = dlopen(native.c_str(), RTLD_LAZY | RTLD_LOCAL);
    m_error = isLoaded() ? Text() : fromUtf8(dlerror());
    return isLoaded();
}

void Library::unload()
{
    if (isLoaded())
        dlclose(std::exchange(m_handle, nullptr));
}

}  // namespace os
