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
    // A block with no name, for a child that receives it as an inherited descriptor (Process::start); nobody can
    // resize it. Its label tells the child which block it holds.
    Error createUnnamed(TextView label, std::size_t size);
    // The block received at that descriptor. Refused unless it bears that label and cannot be resized.
    Error adopt(int descriptor, TextView label, Access access);
    void close();

    static bool exists(TextView name);
    // Frees the blocks whose names start so, and whose creators died.
    static void removeAbandoned(TextView prefix);

    bool isOpen() const { return m_descriptor >= 0; }
    int descriptor() const { return m_descriptor; }

    // Exactly the size given at creation. Not to be written unless opened for writing.
    std::span<std::uint8_t> bytes() const { return m_bytes; }

private:
    Error map(std::size_t size, Access access);

    int m_descriptor = -1;
    std::span<std::uint8_t> m_bytes;
    std::string m_ownedName;
};

// A block that nobody can change once it is made, not even its maker: it has no name in the file system, and it is
// sealed against writing and resizing. A child receives it as an inherited descriptor (Process::start). Its label
// tells the receiver which block it holds; it need not be unique.
class SealedMemory
{
public:
    SealedMemory() = default;
    SealedMemory(SealedMemory&& other) noexcept;
    SealedMemory& operator=(SealedMemory&& other) noexcept;
    ~SealedMemory();

    Error create(TextView label, ByteView bytes);
    // The block received at that descriptor. Refused unless it bears that label and its seals.
    Error adopt(int descriptor, TextView label);
    void close();

    int descriptor() const { return m_descriptor; }
    ByteView bytes() const { return m_bytes; }

private:
    int m_descriptor = -1;
    std::span<const std::uint8_t> m_bytes;
};

}  // namespace os
