#pragma once

#include "platform/os/text.h"

namespace os
{

// A loaded shared library, as the dynamic loader knows it.
using LibraryHandle = void*;

// Null when the library has no such export, or the handle is null.
void* findSymbol(LibraryHandle library, const char* name);

template <class Function>
Function* findFunction(LibraryHandle library, const char* name)
{
    return reinterpret_cast<Function*>(findSymbol(library, name));
}

// The file of the library or program that holds this function or variable.
Text libraryPathOf(const void* address);

// From now on that library stays in memory, whoever unloads it.
void keepLibraryLoaded(const void* address);

// Keeps a shared library loaded while it lives.
class Library
{
public:
    Library() = default;
    Library(Library&& other) noexcept;
    Library& operator=(Library&& other) noexcept;
    ~Library();

    bool load(TextView path);
    void unload();

    bool isLoaded() const { return m_handle != nullptr; }
    LibraryHandle handle() const { return m_handle; }
    const Text& error() const { return m_error; }  // why the last load failed

    template <class Function>
    Function* function(const char* name) const
    {
        return findFunction<Function>(m_handle, name);
    }

private:
    LibraryHandle m_handle = nullptr;
    Text m_error;
};

}  // namespace os
