/*
 * Shares memory between processes in two ways: blocks found by name, and anonymous blocks handed
 * on as descriptors. A named block counts as present only while its creator holds a lock on it,
 * which the kernel drops when that process dies. An anonymous block is recognised by its label,
 * and kernel seals fix its size, or its contents as well. The objects own their descriptor and
 * mapping, and close gives these back, along with the name if the object created it.
 */
#include "platform/os/shared_memory.h"

#include "platform/os/native.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

namespace os
{
namespace
{

// The user's id keeps the blocks of different users apart: "cache" becomes "/cache-1000" for user
// 1000. removeAbandoned takes names apart by this form.
std::string nativeName(TextView name)
{
    return toUtf8(format(u"/%s-%u", name, geteuid()));
}

// Nobody may write, resize or unseal it.
constexpr unsigned sealed = F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;
// A mapping of it stays whole.
constexpr unsigned sized = F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW;

// What the kernel shows of an anonymous block: its label after "memfd:".
std::string sealedLabel(int descriptor)
{
    std::array<char, PATH_MAX> target{};
    const ssize_t length =
        readlink(toUtf8(format(u"/proc/self/fd/%d", descriptor)).c_str(), target.data(), target.size());
    // readlink adds no NUL, so its answer sets the length.
    return length < 0 ? std::string() : std::string(target.data(), static_cast<std::size_t>(length));
}

// The creator keeps a lock on its block: a name without one was left by a process that died.
bool takeOwnership(int descriptor)
{
    // Start and length are left at 0, which covers the whole file however it is resized later. The
    // lock belongs to the open file and not to the process, so two objects in one process exclude
    // each other too.
    struct flock whole = {.l_type = F_WRLCK, .l_whence = SEEK_SET};
    return fcntl(descriptor, F_OFD_SETLK, &whole) == 0;
}

bool hasOwner(int descriptor)
{
    // The kernel writes the lock that stands in the way into this structure, or F_UNLCK when there
    // is none. A lock held through this same open file is not reported.
    struct flock whole = {.l_type = F_RDLCK, .l_whence = SEEK_SET};
    return fcntl(descriptor, F_OFD_GETLK, &whole) == 0 && whole.l_type != F_UNLCK;
}

// Another user could have planted a block under our name.
bool isOurs(int descriptor, struct stat& info)
{
    // Also fills in the details the callers go on to use: the link count in create, the size in
    // open.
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
    // Without O_EXCL an existing block is opened too, since it may be an abandoned one to take
    // over; the lock decides that.
    m_descriptor = shm_open(native.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (!isOpen())
        return lastError();

    // The second look at the block catches an owner that removed the name just before it let go.
    if (struct stat info; !takeOwnership(m_descriptor) || !isOurs(m_descriptor, info) || info.st_nlink == 0)
    {
        // The owned name is not set yet, so this closes the descriptor without removing a name
        // that belongs to someone else.
        close();
        return errorOf(EEXIST);
    }
    m_ownedName = native;

    // Cutting the block to nothing first drops what an earlier owner left, so that the bytes
    // gained by growing it again are zeros.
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
    // The order matters: isOurs fills in the size that map then reads. A block without an owner is
    // reported as missing.
    const Error error =
        hasOwner(m_descriptor) && isOurs(m_descriptor, info) ? map(info.st_size, access) : errorOf(ENOENT);
    if (error)
        close();
    return error;
}

Error SharedMemory::createUnnamed(TextView label, std::size_t size)
{
    close();
    m_descriptor = memfd_create(toUtf8(label).c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (!isOpen())
        return lastError();
    Error error = resultOf(ftruncate(m_descriptor, static_cast<off_t>(size)));
    // Sealed only after it has its size, as the seals would forbid setting it. Writing stays open,
    // for the writable mapping made next.
    if (!error)
        error = resultOf(fcntl(m_descriptor, F_ADD_SEALS, sized));
    if (!error)
        error = map(size, Access::ReadWrite);
    if (error)
        close();
    return error;
}

Error SharedMemory::adopt(int descriptor, TextView label, Access access)
{
    close();
    struct stat info;
    const int seals = fcntl(descriptor, F_GET_SEALS);
    // The kernel shows a block labelled "work" as "/memfd:work (deleted)". Further seals do not
    // matter here; these three must be present.
    if (seals < 0 || (static_cast<unsigned>(seals) & sized) != sized || fstat(descriptor, &info) != 0 ||
        sealedLabel(descriptor) != "/memfd:" + toUtf8(label) + " (deleted)")
        return errorOf(ENOENT);
    // From here on the object owns the descriptor and closes it if mapping fails. After a refusal
    // above, it is still the caller's.
    m_descriptor = descriptor;
    const Error error = map(static_cast<std::size_t>(info.st_size), access);
    if (error)
        close();
    return error;
}

void SharedMemory::close()
{
    if (!m_bytes.empty())
        munmap(m_bytes.data(), m_bytes.size());
    // The name goes before the descriptor. Closing releases the lock, and another process could
    // then take the block over, only to have its name removed by us.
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
        // For user 1000 the entry "cache-1000" gives "cache", which create turns back into the
        // same name. The temporary object ends with the statement, and its close removes the name.
        if (entry.starts_with(prefix) && entry.ends_with(suffix))
            static_cast<void>(SharedMemory().create(entry.substr(0, entry.size() - suffix.size()), 0));
    }
}

SealedMemory::SealedMemory(SealedMemory&& other) noexcept
{
    *this = std::move(other);
}

SealedMemory& SealedMemory::operator=(SealedMemory&& other) noexcept
{
    if (this != &other)
    {
        close();
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_bytes = std::exchange(other.m_bytes, {});
    }
    return *this;
}

SealedMemory::~SealedMemory()
{
    close();
}

Error SealedMemory::create(TextView label, ByteView bytes)
{
    close();
    m_descriptor = memfd_create(toUtf8(label).c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (m_descriptor < 0)
        return lastError();

    Error error;
    for (std::size_t written = 0; !error && written < bytes.size();)
    {
        // Filled by write and not through a mapping, because the seal against writing is refused
        // while a writable shared mapping exists. A call may take only part of the bytes; the next
        // goes on from there.
        const ssize_t count = write(m_descriptor, bytes.data() + written, bytes.size() - written);
        error = count < 0 ? lastError() : Error();
        written += count < 0 ? 0 : static_cast<std::size_t>(count);
    }
    if (!error)
        error = resultOf(fcntl(m_descriptor, F_ADD_SEALS, sealed));
    if (!error && !bytes.empty())
    {
        void* address = mmap(nullptr, bytes.size(), PROT_READ, MAP_SHARED, m_descriptor, 0);
        error = address == MAP_FAILED ? lastError() : Error();
        if (!error)
            m_bytes = {static_cast<const std::uint8_t*>(address), bytes.size()};
    }
    // Whoever reached the descriptor before the seals could have written first, or resized it.
    struct stat info;
    // Compared after sealing, when nothing can change any more; an earlier match could still be
    // undone.
    if (!error && (fstat(m_descriptor, &info) != 0 || static_cast<std::size_t>(info.st_size) != bytes.size() ||
                   !std::equal(bytes.begin(), bytes.end(), m_bytes.begin(), m_bytes.end())))
        error = errorOf(EPERM);
    if (error)
        close();
    return error;
}

Error SealedMemory::adopt(int descriptor, TextView label)
{
    close();
    struct stat info;
    const int seals = fcntl(descriptor, F_GET_SEALS);
    // The seal against writing is required as well, so a block from SharedMemory::createUnnamed is
    // refused even under the right label.
    if (seals < 0 || (static_cast<unsigned>(seals) & sealed) != sealed || fstat(descriptor, &info) != 0 ||
        sealedLabel(descriptor) != "/memfd:" + toUtf8(label) + " (deleted)")
        return errorOf(ENOENT);

    m_descriptor = descriptor;
    if (info.st_size > 0)
    {
        void* address = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_SHARED, descriptor, 0);
        if (address == MAP_FAILED)
        {
            const Error error = lastError();
            close();
            return error;
        }
        m_bytes = {static_cast<const std::uint8_t*>(address), static_cast<std::size_t>(info.st_size)};
    }
    return {};
}

void SealedMemory::close()
{
    if (!m_bytes.empty())
        munmap(const_cast<std::uint8_t*>(m_bytes.data()), m_bytes.size());
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_bytes = {};
    m_descriptor = -1;
}

Error SharedMemory::map(std::size_t size, Access access)
{
    // mmap refuses a length of 0, so an empty block succeeds without a mapping. removeAbandoned
    // relies on this when it creates blocks of size 0.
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
