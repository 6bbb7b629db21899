#pragma once

#include "platform/os/file.h"

namespace os
{

// A named block of memory shared between the processes of one user. The name lasts as long as the object that
// created it; a name left behind by a creator that died counts as absent.
class SharedMemory
{
public:
    SharedMemory() = default;
    SharedMemory(SharedMemory&& other) noexcept;
    SharedMemory& operator=(SharedMemory&& other) noexcept;
    ~SharedMemory();

    Error create(TextView name, std::size_t size);  // zero-filled; EEXIST when the name is in use
    Error open(TextView name, Access access);
    void close();

    static bool exists(TextView name);
    // Frees the blocks whose names start so, and whose creators died.
    static void removeAbandoned(TextView prefix);

    bool isOpen() const { return m_descriptor >= 0; }

    // Exactly the size given at creation. Not to be written unless opened for writing.
    std::span<std::uint8_t> bytes() const { return m_bytes; }

private:
    Error map(std::size_t size, Access access);

    int m_descriptor = -1;
    std::span<std::uint8_t> m_bytes;
    std::string m_ownedName;
};

}  // namespace os
