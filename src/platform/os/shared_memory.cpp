#include "platform/os/shared_memory.h"

#include "platform/os/native.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace os
{
namespace
{

std::string nativeName(TextView name)
{
    return toUtf8(format(u"/%s-%u", name, geteuid()));
}

// The creator keeps a lock on its block: a name without one was left by a process that died.
bool takeOwnership(int descriptor)
{
    struct flock whole = {.l_type = F_WRLCK, .l_whence = SEEK_SET};
    return fcntl(descriptor, F_OFD_SETLK, &whole) == 0;
}

bool hasOwner(int descriptor)
{
    struct flock whole = {.l_type = F_RDLCK, .l_whence = SEEK_SET};
    return fcntl(descriptor, F_OFD_GETLK, &whole) == 0 && whole.l_type != F_UNLCK;
}

// Another user could have planted a block under our name.
bool isOurs(int descriptor, struct stat& info)
{
    return fstat(descriptor, &info) == 0 && info.st_uid == geteuid();
}

}  // namespace

SharedMemory::SharedMemory(SharedMemory&& other) noexcept
{
    *this = std::move(other);
}

SharedMemory& SharedMemory::operator=(SharedMemory&& other) noexcept
{
    if (this != &other)
    {
        close();
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_bytes = std::exchange(other.m_bytes, {});
        m_ownedName = std::exchange(other.m_ownedName, {});
    }
    return *this;
}

SharedMemory::~SharedMemory()
{
    close();
}

Error SharedMemory::create(TextView name, std::size_t size)
{
    close();
    const std::string native = nativeName(name);
    m_descriptor = shm_open(native.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (!isOpen())
        return lastError();

    // The second look at the block catches an owner that removed the name just before it let go.
    if (struct stat info; !takeOwnership(m_descriptor) || !isOurs(m_descriptor, info) || info.st_nlink == 0)
    {
        close();
        return errorOf(EEXIST);
    }
    m_ownedName = native;

    const bool isSized = ftruncate(m_descriptor, 0) == 0 && ftruncate(m_descriptor, static_cast<off_t>(size)) == 0;
    const Error error = isSized ? map(size, Access::ReadWrite) : lastError();
    if (error)
        close();
    return error;
}

Error SharedMemory::open(TextView name, Access access)
{
    close();
    m_descriptor =
        shm_open(nativeName(name).c_str(), (includes(access, Access::Write) ? O_RDWR : O_RDONLY) | O_CLOEXEC, 0);
    if (!isOpen())
        return lastError();

    struct stat info;
    const Error error =
        hasOwner(m_descriptor) && isOurs(m_descriptor, info) ? map(info.st_size, access) : errorOf(ENOENT);
    if (error)
        close();
    return error;
}

void SharedMemory::close()
{
    if (!m_bytes.empty())
        munmap(m_bytes.data(), m_bytes.size());
    if (!m_ownedName.empty())
        shm_unlink(m_ownedName.c_str());
    if (isOpen())
        ::close(m_descriptor);
    m_bytes = {};
    m_ownedName.clear();
    m_descriptor = -1;
}

bool SharedMemory::exists(TextView name)
{
    return !SharedMemory().open(name, Access::Read);
}

// Creating a block takes over an abandoned one, and fails on any other; closing it then removes its name.
void SharedMemory::removeAbandoned(TextView prefix)
{
    const Text suffix = format(u"-%u", geteuid());
    for (const Text& entry : listDirectory(u"/dev/shm"))
    {
        if (entry.starts_with(prefix) && entry.ends_with(suffix))
            static_cast<void>(SharedMemory().create(entry.substr(0, entry.size() - suffix.size()), 0));
    }
}

Error SharedMemory::map(std::size_t size, Access access)
{
    if (size == 0)
        return {};
    const int protection = includes(access, Access::Write) ? PROT_READ | PROT_WRITE : PROT_READ;
    void* address = mmap(nullptr, size, protection, MAP_SHARED, m_descriptor, 0);
    if (address == MAP_FAILED)
        return lastError();
    m_bytes = {static_cast<std::uint8_t*>(address), size};
    return {};
}

}  // namespace os
