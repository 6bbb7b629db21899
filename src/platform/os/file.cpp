#include "platform/os/file.h"

#include "platform/os/native.h"
#include "platform/os/path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <random>
#include <utility>

namespace os
{
namespace
{

// Sharing is told through locks on bytes far beyond any content. They belong to the open file description, so two
// openings in one process exclude each other, and they go when the process does.
// A claim that keeps others out is a write lock, which only an opening that may write can take: anyone who may read
// the file can put a read lock anywhere in it, and that must keep nobody out.
enum class Claim : off_t
{
    Reads = std::numeric_limits<off_t>::max() - 16,
    Writes,
    RefusesReaders,
};

constexpr mode_t newFileMode = 0666;
constexpr mode_t permissionBits = 0777;
constexpr mode_t writeBits = 0222;
constexpr int maxAttempts = 100;

Error setLock(int descriptor, short type, off_t start, off_t length)
{
    struct flock range = {.l_type = type, .l_whence = SEEK_SET, .l_start = start, .l_len = length};
    if (fcntl(descriptor, F_OFD_SETLK, &range) == 0)
        return {};
    return errno == EAGAIN || errno == EACCES ? errorOf(EBUSY) : lastError();
}

// Whether another opening has a lock that would stand in the way of one of this type. Asking for a read lock meets
// only write locks; a file system without locks has none.
bool meets(int descriptor, off_t start, short type)
{
    struct flock range = {.l_type = type, .l_whence = SEEK_SET, .l_start = start, .l_len = 1};
    return fcntl(descriptor, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

bool isHeldByAWriter(int descriptor, Claim claim)
{
    return meets(descriptor, static_cast<off_t>(claim), F_RDLCK);
}

// A writer's claim itself, and not a wider lock that takes it in.
bool isClaimedByAWriter(int descriptor, Claim claim)
{
    struct flock range = {.l_type = F_RDLCK, .l_whence = SEEK_SET, .l_start = static_cast<off_t>(claim), .l_len = 1};
    return fcntl(descriptor, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK &&
           range.l_start == static_cast<off_t>(claim) && range.l_len == 1;
}

bool isHeldByAnyone(int descriptor, Claim claim)
{
    return meets(descriptor, static_cast<off_t>(claim), F_WRLCK);
}

enum class Taking
{
    Taken,
    HeldByAWriter,
    InReadersWay,  // only read locks are there, which any reader may have set
};

Taking takeExclusively(int descriptor, Claim claim)
{
    for (int attempt = 0; attempt < maxAttempts; ++attempt)
    {
        // A file system without locks cannot tell; that must not make its files unusable.
        if (setLock(descriptor, F_WRLCK, static_cast<off_t>(claim), 1) != errorOf(EBUSY))
            return Taking::Taken;
        if (isHeldByAWriter(descriptor, claim))
            return Taking::HeldByAWriter;
        if (isHeldByAnyone(descriptor, claim))
            return Taking::InReadersWay;
    }
    return Taking::HeldByAWriter;
}

// Where the readers' locks stand in the way of a writer's claim, the writer takes it in a lock file beside the file.
// Only those who may write the file may open that one, so no mere reader can take it or stand in its way.
std::string sideLockOf(const std::string& native)
{
    const std::size_t slash = native.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return native.substr(0, nameStart) + ".~" + native.substr(nameStart) + ".lock";
}

mode_t writersOnly(mode_t mode)
{
    mode_t allowed = 0;
    for (const auto& [write, readWrite] : {std::pair{S_IWUSR, S_IRUSR | S_IWUSR}, std::pair{S_IWGRP, S_IRGRP | S_IWGRP},
                                           std::pair{S_IWOTH, S_IROTH | S_IWOTH}})
    {
        if ((mode & write) != 0)
            allowed |= readWrite;
    }
    return allowed;
}

// A lock file is believed only as a writer of the file makes it: open to no one beyond the file's writers, and owned by
// the file's owner or, for a file its group may write, by that group. Anyone who may create files in the folder (a
// shared or sticky one) could put another there, and lock it to keep the owner out.
bool isBelieved(int side, const struct stat& target)
{
    struct stat info;
    if (fstat(side, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const bool noWider = (info.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO) & ~writersOnly(target.st_mode)) == 0;
    const bool byAWriter =
        info.st_uid == target.st_uid || ((target.st_mode & S_IWGRP) != 0 && info.st_gid == target.st_gid);
    return noWider && byAWriter;
}

int openSideLock(const std::string& sideLock, int forDescriptor, bool create)
{
    struct stat target;
    if (fstat(forDescriptor, &target) != 0)
        return -1;
    constexpr int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int descriptor = ::open(sideLock.c_str(), flags);
    if (descriptor < 0 && errno == ENOENT && create)
    {
        descriptor = ::open(sideLock.c_str(), flags | O_CREAT | O_EXCL, 0600);
        if (descriptor >= 0)
        {
            fchmod(descriptor, writersOnly(target.st_mode));
            // Only the superuser may give it to the file's owner; a writer of the group gives it to the group.
            if (fchown(descriptor, target.st_uid, target.st_gid) != 0)
            {
                [[maybe_unused]] const int onlyWhenAllowed = fchown(descriptor, static_cast<uid_t>(-1), target.st_gid);
            }
        }
    }
    if (descriptor >= 0 && !isBelieved(descriptor, target))
        ::close(std::exchange(descriptor, -1));
    return descriptor;
}

bool isSideLockHeld(const std::string& native)
{
    struct stat target;
    if (stat(native.c_str(), &target) != 0)
        return false;
    const int descriptor = ::open(sideLockOf(native).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    const bool isHeld = isBelieved(descriptor, target) && meets(descriptor, 0, F_RDLCK);
    ::close(descriptor);
    return isHeld;
}

bool isWrittenByAnother(int descriptor, const std::string& native)
{
    return isHeldByAWriter(descriptor, Claim::Writes) || isSideLockHeld(native);
}

bool isStillAt(int descriptor, const std::string& path)
{
    struct stat opened;
    struct stat named;
    return fstat(descriptor, &opened) == 0 && stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// The writer's claim in the lock file beside, then a look at the file: a writer that took the file's own claim
// meanwhile looks at the lock file after it, so one of the two sees the other. False when another writer holds either.
// A lock file that this writer cannot open, or that no writer made, was put there by someone else, and no editor can
// hold it: it keeps nobody out, and the writer goes in without a claim, as on a file system without locks.
bool claimBeside(int descriptor, const std::string& native, int& side)
{
    const std::string sideLock = sideLockOf(native);
    for (int attempt = 0; attempt < maxAttempts; ++attempt)
    {
        side = openSideLock(sideLock, descriptor, true);
        if (side < 0)
            return true;
        if (setLock(side, F_WRLCK, 0, 1) || isHeldByAWriter(descriptor, Claim::Writes))
        {
            ::close(std::exchange(side, -1));
            return false;
        }
        // A holder that let go has removed the file it held.
        if (isStillAt(side, sideLock))
            return true;
        ::close(std::exchange(side, -1));
    }
    return false;
}

// Each side states its claim before it looks for the opposite one, so two rivals can never both get in. A writer keeps
// out every other writer; an opening that only reads cannot keep writers out.
bool claimSharing(int descriptor, const std::string& native, Access access, Access share, int& sideLock)
{
    if (includes(access, Access::Write))
    {
        const Taking taking = takeExclusively(descriptor, Claim::Writes);
        if (taking == Taking::HeldByAWriter)
            return false;
        if (taking == Taking::InReadersWay ? !claimBeside(descriptor, native, sideLock) : isSideLockHeld(native))
            return false;
    }
    else if (!includes(share, Access::Write) && isWrittenByAnother(descriptor, native))
        return false;

    // A reader is refused only by a writer's claim to be alone, and never kept out by a lock over the whole file,
    // which only tells that some other program writes it.
    if (includes(access, Access::Read))
    {
        setLock(descriptor, F_RDLCK, static_cast<off_t>(Claim::Reads), 1);
        if (isClaimedByAWriter(descriptor, Claim::RefusesReaders))
            return false;
    }
    if (includes(share, Access::Read))
        return true;
    if (includes(access, Access::Write))
        takeExclusively(descriptor, Claim::RefusesReaders);
    return !isHeldByAnyone(descriptor, Claim::Reads);
}

int openOrCreate(const std::string& path, bool forWriting, Creation creation, bool& created)
{
    // Shared locks need a readable descriptor. Without O_NONBLOCK, opening a pipe would wait for ever.
    const int flags = (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK;
    created = false;
    if (creation != Creation::CreateNew)
    {
        const int descriptor = ::open(path.c_str(), flags);
        if (descriptor >= 0 || errno != ENOENT || creation == Creation::OpenExisting)
            return descriptor;
    }
    const int descriptor = ::open(path.c_str(), flags | O_CREAT | O_EXCL, newFileMode);
    created = descriptor >= 0;
    if (!created && errno == EEXIST && creation != Creation::CreateNew)
        return ::open(path.c_str(), flags);  // somebody else has just made it
    return descriptor;
}

Error admit(int descriptor, const std::string& native, Access access, Access share, int& sideLock)
{
    struct stat info;
    if (fstat(descriptor, &info) < 0)
        return lastError();
    if (S_ISDIR(info.st_mode))
        return errorOf(EISDIR);
    if (includes(access, Access::Write) && (info.st_mode & writeBits) == 0)
        return errorOf(EACCES);
    return claimSharing(descriptor, native, access, share, sideLock) ? Error() : errorOf(EBUSY);
}

template <class Seen>
Seen seenIn(const struct stat& info)
{
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size), info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec};
}

// A save's provisional copy is named after the file it replaces, so that the copies that a killed save left of that
// file can be told from those of every other file. The name's digest is the same in every process.
Text provisionalPrefix(TextView canonicalTarget)
{
    std::uint32_t digest = 2166136261u;
    for (const char16_t unit : fileNameOf(canonicalTarget))
        digest = (digest ^ unit) * 16777619u;
    return format(u".~%08x-", digest);
}

// ".~" and eight hexadecimal digits, then "-", eight more and ".tmp": a name that only a save of ours gives.
bool isProvisionalName(TextView name)
{
    constexpr std::size_t length = 23;
    const auto isHex = [](char16_t unit) { return (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'f'); };
    return name.size() == length && name.starts_with(u".~") && name[10] == u'-' && name.ends_with(u".tmp") &&
           std::all_of(name.begin() + 2, name.begin() + 10, isHex) &&
           std::all_of(name.begin() + 11, name.begin() + 19, isHex);
}

}  // namespace

bool keepsLocks(TextView path)
{
    const std::string native = nativePath(path);
    constexpr off_t probe = static_cast<off_t>(Claim::Reads) - 1;
    constexpr int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    const int first = ::open(native.c_str(), flags);
    const int second = first < 0 ? -1 : ::open(native.c_str(), flags);
    const bool kept =
        second >= 0 && !setLock(first, F_WRLCK, probe, 1) && setLock(second, F_WRLCK, probe, 1) == errorOf(EBUSY);
    if (second >= 0)
        ::close(second);
    if (first >= 0)
        ::close(first);
    return kept;
}

namespace
{

// A live save holds its copy open for writing until it renames it. Taking the copy for this opening alone proves it
// abandoned, and makes a save that has just created it, and not yet claimed it, fail and pick another name. Reading is
// enough for that, so the copy of a read-only file goes too. The copies of other files than the one being saved may be
// another program's, on a file system that keeps no locks: they go only where locks are kept.
void removeAbandonedCopies(TextView directory, TextView prefix)
{
    for (const Text& name : listDirectory(directory))
    {
        if (!isProvisionalName(name) || !name.starts_with(prefix))
            continue;
        const Text path = joinPath(directory, name);
        const std::string native = nativePath(path);
        struct stat info;
        if (lstat(native.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        File copy;
        if (!copy.open(path, Access::Read, Access::None, Creation::OpenExisting) &&
            (!prefix.empty() || keepsLocks(path)))
            unlink(native.c_str());
    }
}

// A link cannot overwrite either, where the file system refuses renameat2's flag.
Error renameWithoutReplacing(TextView from, TextView to)
{
    const std::string source = nativePath(from);
    const std::string target = nativePath(to);
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS)
        return lastError();
    if (link(source.c_str(), target.c_str()) < 0)
        return lastError();
    unlink(source.c_str());
    return {};
}

void flushDirectory(TextView path)
{
    const int descriptor = ::open(nativePath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

File::File(File&& other) noexcept
{
    *this = std::move(other);
}

File& File::operator=(File&& other) noexcept
{
    if (this != &other)
    {
        close();
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_sideLock = std::exchange(other.m_sideLock, -1);
        m_created = other.m_created;
        m_isProvisional = std::exchange(other.m_isProvisional, false);
        m_path = std::move(other.m_path);
        m_seen = other.m_seen;
    }
    return *this;
}

File::~File()
{
    close();
}

Error File::open(TextView path, Access access, Access share, Creation creation)
{
    const Text absolute = absolutePath(path);
    const std::string native = nativePath(path);
    const bool empties = creation == Creation::CreateAlways;
    if (empties && !includes(access, Access::Write))
        access = Access::ReadWrite;

    // A writer may replace the file between our opening and our claim, which would then be on a nameless file.
    for (int attempt = 0; attempt < maxAttempts; ++attempt)
    {
        close();
        m_descriptor = openOrCreate(native, includes(access, Access::Write), creation, m_created);
        m_path = absolute;
        Error error = isOpen() ? admit(m_descriptor, native, access, share, m_sideLock) : lastError();
        if (!error && !isStillAt(m_descriptor, native))
            continue;
        if (!error && empties && !m_created)
            error = resize(0);
        if (error)
        {
            close();
            return error;
        }
        m_created = m_created || empties;
        noteWhatIsSeen();
        return {};
    }
    close();
    return errorOf(EBUSY);
}

void removeAbandonedCopies(TextView directory)
{
    removeAbandonedCopies(directory, {});
}

Error File::openBeside(TextView target, Access share)
{
    const Text canonical = canonicalPath(target);
    const Text directory = directoryOf(canonical);
    const Text prefix = provisionalPrefix(canonical);
    removeAbandonedCopies(directory, prefix);

    std::random_device random;
    Error error = errorOf(EEXIST);
    for (int attempt = 0; attempt < maxAttempts && (error == errorOf(EEXIST) || error == errorOf(EBUSY)); ++attempt)
        error = open(joinPath(directory, prefix + format(u"%08x.tmp", random())), Access::ReadWrite, share,
                     Creation::CreateNew);
    if (error)
        return error;

    // From the start, so that the content of a private file is never open to others.
    m_isProvisional = true;
    if (struct stat info; stat(nativePath(target).c_str(), &info) == 0)
    {
        fchmod(m_descriptor, info.st_mode & permissionBits);
        [[maybe_unused]] const int onlyWhenAllowed = fchown(m_descriptor, info.st_uid, info.st_gid);
    }
    return {};
}

Error File::replace(TextView target)
{
    const Text destination = canonicalPath(target);
    if (const Error error = flush())
        return error;
    if (::rename(nativePath(m_path).c_str(), nativePath(destination).c_str()) < 0)
        return lastError();
    tookName(target, destination);
    return {};
}

Error File::settle(TextView target, TextView supersedes)
{
    const Text destination = canonicalPath(target);
    const Text superseded = supersedes.empty() ? Text() : canonicalPath(supersedes);
    if (const Error error = flush())
        return error;
    if (const Error error = renameWithoutReplacing(m_path, destination))
        return error;

    // The former file's name is freed only once the new one bears the content; a failure to free it leaves a copy.
    if (!superseded.empty() && superseded != destination && unlink(nativePath(superseded).c_str()) == 0 &&
        directoryOf(superseded) != directoryOf(destination))
        flushDirectory(directoryOf(superseded));
    tookName(target, destination);
    return {};
}

void File::tookName(TextView target, TextView destination)
{
    // A claim held beside the file follows it to its new name.
    if (m_sideLock >= 0)
        ::rename(sideLockOf(nativePath(m_path)).c_str(), sideLockOf(nativePath(absolutePath(target))).c_str());
    m_isProvisional = false;
    m_path = absolutePath(target);
    flushDirectory(directoryOf(destination));
    noteWhatIsSeen();
}

void File::noteWhatIsSeen()
{
    struct stat info;
    m_seen = isOpen() && fstat(m_descriptor, &info) == 0 ? seenIn<Seen>(info) : Seen();
}

bool File::changedElsewhere() const
{
    struct stat named;
    return isOpen() && stat(nativePath(m_path).c_str(), &named) == 0 && seenIn<Seen>(named) != m_seen;
}

void File::acceptChangesElsewhere()
{
    struct stat named;
    if (isOpen() && stat(nativePath(m_path).c_str(), &named) == 0)
        m_seen = seenIn<Seen>(named);
}

void File::close()
{
    if (std::exchange(m_isProvisional, false))
        unlink(nativePath(m_path).c_str());
    if (m_sideLock >= 0)
    {
        // Removed while it is still held, so that a writer that opened it meanwhile knows to look again.
        if (const std::string sideLock = sideLockOf(nativePath(m_path)); isStillAt(m_sideLock, sideLock))
            unlink(sideLock.c_str());
        ::close(std::exchange(m_sideLock, -1));
    }
    if (isOpen())
    {
        // A child between fork and exec shares the description, and would keep the claim alive for a moment.
        setLock(m_descriptor, F_UNLCK, 0, 0);
        ::close(std::exchange(m_descriptor, -1));
    }
    m_created = false;
    m_path.clear();
}

Error File::readAt(std::uint64_t position, std::span<std::uint8_t> buffer, std::size_t& count) const
{
    count = 0;
    while (count < buffer.size())
    {
        const ssize_t done = pread(m_descriptor, buffer.data() + count, buffer.size() - count, position + count);
        if (done == 0)
            break;
        if (done > 0)
            count += done;
        else if (errno != EINTR)
            return lastError();
    }
    return {};
}

Error File::writeAt(std::uint64_t position, ByteView bytes)
{
    for (std::size_t count = 0; count < bytes.size();)
    {
        const ssize_t done = pwrite(m_descriptor, bytes.data() + count, bytes.size() - count, position + count);
        if (done == 0)
            return errorOf(ENOSPC);
        if (done > 0)
            count += done;
        else if (errno != EINTR)
            return lastError();
    }
    noteWhatIsSeen();
    return {};
}

Error File::size(std::uint64_t& bytes) const
{
    struct stat info;
    if (fstat(m_descriptor, &info) < 0)
        return lastError();
    bytes = info.st_size;
    return {};
}

Error File::resize(std::uint64_t bytes)
{
    const Error error = resultOf(ftruncate(m_descriptor, static_cast<off_t>(bytes)));
    noteWhatIsSeen();
    return error;
}

Error File::flush()
{
    return resultOf(fsync(m_descriptor));
}

// To fcntl a length of 0 means "all that follows", which would take in the sharing claims.
Error File::lock(std::uint64_t position, std::uint64_t length, bool exclusive)
{
    return length == 0 ? Error() : setLock(m_descriptor, exclusive ? F_WRLCK : F_RDLCK, position, length);
}

Error File::unlock(std::uint64_t position, std::uint64_t length)
{
    return length == 0 ? Error() : setLock(m_descriptor, F_UNLCK, position, length);
}

bool isOpenForWriting(TextView path)
{
    const int descriptor = ::open(nativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    const bool isHeld = isWrittenByAnother(descriptor, nativePath(path));
    ::close(descriptor);
    return isHeld;
}

}  // namespace os
