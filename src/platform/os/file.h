#pragma once

#include "platform/os/text.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <system_error>
#include <vector>

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

namespace os
{

// Operations answer an errno value: an empty code, false when tested, is success.
using Error = std::error_code;

// In French, whatever the locale. The first is empty for a code that the table does not describe; the second then
// gives its number.
Text describedError(int code);
Text errorText(int code);

// What an opening may do, and also what it lets other openings do.
enum class Access : unsigned
{
    None = 0,
    Read = 1,
    Write = 2,
    ReadWrite = 3,
};

constexpr bool includes(Access rights, Access wanted)
{
    return (static_cast<unsigned>(rights) & static_cast<unsigned>(wanted)) == static_cast<unsigned>(wanted);
}

enum class Creation
{
    CreateNew = 1,     // fails when the file exists
    CreateAlways = 2,  // empties an existing file, but only once the sharing rules let this opening in
    OpenExisting = 3,
    OpenAlways = 4,
};

// An open file with sharing rules. An opening fails at once with EBUSY when it wants an access that another one
// does not share, or refuses to share an access that another one has, in this process or any other.
// The claim ends with the object or its process, and child processes do not inherit it.
// Writers never share writing with each other. An opening that only reads keeps no writer out, whatever it shares:
// nothing that any reader of the file can do may keep its writers out.
class File
{
public:
    File() = default;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    // A read-only file refuses writers, even the superuser.
    Error open(TextView path, Access access, Access share, Creation creation);

    // A new, empty, hidden file in the folder of the target, to be filled and then given to replace().
    // It has the target's permissions, and is removed if it is closed first.
    Error openBeside(TextView target, Access share);

    // Flushes the file and renames it to the target in one step: a crash leaves the old content or the new.
    // The file stays open with its sharing claim.
    // A target that is a symbolic link stays one: the file it leads to is replaced.
    Error replace(TextView target);

    // The same for a target that nothing may bear yet: fails with EEXIST rather than overwrite. The file it takes
    // over from, if any, is removed in the same flush of the folder: a crash leaves that file with its old content,
    // or the target with the new, or for a moment both, but never neither.
    Error settle(TextView target, TextView supersedes = {});

    void close();

    bool isOpen() const { return m_descriptor >= 0; }
    bool wasCreated() const { return m_created; }  // by this opening; always true for CreateAlways
    const Text& path() const { return m_path; }    // absolute
    int descriptor() const { return m_descriptor; }

    // Reads fewer bytes than asked only at the end of the file; writes them all or fails.
    Error readAt(std::uint64_t position, std::span<std::uint8_t> buffer, std::size_t& count) const;
    Error writeAt(std::uint64_t position, ByteView bytes);

    Error size(std::uint64_t& bytes) const;
    Error resize(std::uint64_t bytes);
    Error flush();

    // Advisory locks on a range; they never wait. An exclusive one needs write access.
    Error lock(std::uint64_t position, std::uint64_t length, bool exclusive);
    Error unlock(std::uint64_t position, std::uint64_t length);

    // Whether another program has written the file, or put another file under its name, since this one opened or
    // last wrote it. A file that has gone is no change: nothing of it would be overwritten.
    bool changedElsewhere() const;
    // Takes what is now under the name for what this File has seen, once the user has agreed to overwrite it.
    void acceptChangesElsewhere();

private:
    struct Seen
    {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::uint64_t size = 0;
        std::int64_t modifiedNanoseconds = 0;
        bool operator==(const Seen&) const = default;
    };
    void noteWhatIsSeen();
    void tookName(TextView target, TextView destination);

    int m_descriptor = -1;
    int m_sideLock = -1;  // the claim that readers' locks kept out of the file itself
    bool m_created = false;
    bool m_isProvisional = false;
    Text m_path;
    Seen m_seen;
};

// Whether some File has it open for writing. Asking takes no lock, so it never makes a writer fail.
bool isOpenForWriting(TextView path);

// Whether two openings of the file exclude each other with their locks: where locks are not kept, every claim is
// granted, and a granted one proves nothing. False for a file that cannot be opened for writing.
bool keepsLocks(TextView path);

// Removes from the folder the provisional copies that saves killed before their end left there, of whatever file: only
// those that no opening holds, where the file system keeps locks.
void removeAbandonedCopies(TextView directory);

struct FileStatus
{
    bool isDirectory = false;
    bool isRegular = false;   // neither a folder nor a pipe, socket or device, whose reading may never end
    bool isReadOnly = false;  // from the permission bits, so it holds for the superuser too
    std::uint64_t size = 0;
    std::int64_t modifiedMilliseconds = 0;  // since 1970, UTC
};

Error status(TextView path, FileStatus& result);
bool exists(TextView path);
// Whether anything bears the name, even a link that leads nowhere: what a new file must not replace.
bool isTaken(TextView path);
bool isLink(TextView path);  // the link itself, wherever it leads
bool isFile(TextView path);  // a regular file, or a link to one
bool isDirectory(TextView path);
bool isReadOnly(TextView path);
Error setReadOnly(TextView path, bool readOnly);

Error removeFile(TextView path);
Error removeTree(TextView path);
Error renameFile(TextView from, TextView to);  // fails with EEXIST rather than overwrite
Error copyFile(TextView from, TextView to);    // overwrites, as writeFile does
Error createDirectories(TextView path);

// The names in a folder, sorted, without "." and "..". Empty when it cannot be read.
std::vector<Text> listDirectory(TextView path);

Error readFile(TextView path, Bytes& content);

// Replaces the file in one step, or leaves it as it was. Refused when it is read-only or held by a writer.
Error writeFile(TextView path, ByteView content);
// The same for a file that the program keeps for itself beside the user's: a link in its place, which could lead to
// any file, is refused rather than followed.
Error writeOwnFile(TextView path, ByteView content);

Text temporaryDirectory();

// Creates an empty file, or a folder, under a name that nobody else has.
Error createTemporaryFile(TextView directory, TextView prefix, Text& path);
Error createTemporaryDirectory(TextView prefix, Text& path);

// The bytes of an 8-bit text, and back.
inline ByteView asBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string_view asChars(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// UTF-16LE, without byte order mark or terminator. A last odd byte is dropped.
Bytes toUtf16Bytes(TextView text);
Text fromUtf16Bytes(ByteView bytes);

}  // namespace os
