/*
 * Queries, changes, reads and writes whole files and folders by path, over POSIX calls,
 * std::filesystem and File. Operations report failure as an Error, while the yes-or-no questions
 * turn a failed lookup into false. Content is replaced through writeFile, which fills a
 * provisional file beside the target and then renames it. copyFile builds on readFile and
 * writeFile, and renameFile falls back on copyFile between disks.
 */
#include "platform/os/file.h"
#include "platform/os/native.h"
#include "platform/os/path.h"
#include "platform/os/process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace os
{
namespace
{

// The write permission of owner, group and others together.
constexpr mode_t writeBits = 0222;
// Permissions with the setuid, setgid and sticky bits. Masking with this drops the file type that
// st_mode also carries.
constexpr mode_t modeBits = 07777;
constexpr std::size_t readChunk = 64 * 1024;

struct ErrorDescription
{
    int code;
    TextView text;
};

constexpr ErrorDescription errorDescriptions[] = {
    {EPERM, u"Opération non permise."},
    {ENOENT, u"Le fichier ou le dossier est introuvable."},
    {EIO, u"Erreur d'entrée/sortie."},
    {ENXIO, u"Ce n'est pas un fichier ordinaire, et personne ne répond à l'autre bout."},
    {ENOEXEC, u"Ce fichier n'est pas un programme."},
    {EBADF, u"Le fichier n'est pas ouvert pour cette opération."},
    {ENOMEM, u"Mémoire insuffisante."},
    {EACCES, u"Accès refusé."},
    {EBUSY, u"Le fichier est déjà en cours d'utilisation."},
    {EEXIST, u"Un fichier de ce nom existe déjà."},
    {EXDEV, u"Les deux emplacements ne sont pas sur le même disque."},
    {ENOTDIR, u"Un élément du chemin n'est pas un dossier."},
    {EISDIR, u"Ce chemin désigne un dossier."},
    {EINVAL, u"Paramètre incorrect."},
    {EMFILE, u"Trop de fichiers sont ouverts."},
    {EFBIG, u"Le fichier est trop grand."},
    {ENOSPC, u"Le disque est plein."},
    {ESPIPE, u"Ce n'est pas un fichier ordinaire : il ne peut être lu qu'à la suite."},
    {EROFS, u"Le disque est protégé en écriture."},
    {ENAMETOOLONG, u"Le nom est trop long."},
    {ENOTEMPTY, u"Le dossier n'est pas vide."},
    {ELOOP, u"Trop de niveaux de liens symboliques."},
    {EDQUOT, u"Le quota de disque est dépassé."},
};

// The system replaces the six X in place, so callers need a modifiable string, and read the final
// name back from it.
std::string temporaryPattern(TextView directory, TextView prefix, TextView suffix)
{
    return nativePath(joinPath(directory, Text(prefix) + u"XXXXXX" + Text(suffix)));
}

}  // namespace

Text describedError(int code)
{
    for (const ErrorDescription& description : errorDescriptions)
    {
        if (description.code == code)
            return Text(description.text);
    }
    return {};
}

Text errorText(int code)
{
    Text text = describedError(code);
    // Code 0 is success and gives an empty text, not a numbered error.
    return text.empty() && code != 0 ? format(u"Erreur système n° %d.", code) : text;
}

Error status(TextView path, FileStatus& result)
{
    struct stat info;
    // stat follows links, so the result describes what a link leads to, and a link that leads
    // nowhere fails with ENOENT.
    if (stat(nativePath(path).c_str(), &info) < 0)
        return lastError();
    result.isDirectory = S_ISDIR(info.st_mode);
    result.isRegular = S_ISREG(info.st_mode);
    // One write bit is enough to count as writable: 0444 is read-only, 0464 is not.
    result.isReadOnly = (info.st_mode & writeBits) == 0;
    result.size = info.st_size;
    // Seconds and nanoseconds join as milliseconds: 5 s and 250,000,000 ns give 5250.
    result.modifiedMilliseconds = info.st_mtim.tv_sec * 1000 + info.st_mtim.tv_nsec / 1'000'000;
    return {};
}

bool exists(TextView path)
{
    FileStatus info;
    // An Error tests true on failure, hence the negation.
    return !status(path, info);
}

bool isTaken(TextView path)
{
    struct stat info;
    // lstat does not follow links, so a dangling one still counts as taken, where exists() answers
    // false.
    return lstat(nativePath(path).c_str(), &info) == 0;
}

bool isLink(TextView path)
{
    struct stat info;
    return lstat(nativePath(path).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool isFile(TextView path)
{
    FileStatus info;
    return !status(path, info) && info.isRegular;
}

bool isDirectory(TextView path)
{
    FileStatus info;
    return !status(path, info) && info.isDirectory;
}

bool isReadOnly(TextView path)
{
    FileStatus info;
    return !status(path, info) && info.isReadOnly;
}

Error setReadOnly(TextView path, bool readOnly)
{
    const std::string native = nativePath(path);
    struct stat info;
    if (stat(native.c_str(), &info) < 0)
        return lastError();
    const mode_t mode = info.st_mode & modeBits;
    // Setting clears all three write bits, but clearing gives back the owner's alone: 0664 becomes
    // 0444, then 0644.
    return resultOf(chmod(native.c_str(), readOnly ? mode & ~writeBits : mode | S_IWUSR));
}

Error removeFile(TextView path)
{
    return resultOf(unlink(nativePath(path).c_str()));
}

Error removeTree(TextView path)
{
    Error error;
    // A link inside the tree is removed without touching its destination, and a path that does not
    // exist is no error.
    std::filesystem::remove_all(nativePath(path), error);
    return error;
}

Error renameFile(TextView from, TextView to)
{
    const std::string source = nativePath(from);
    const std::string target = nativePath(to);
    // The kernel checks the target and renames in one step, so no file created in between can be
    // overwritten.
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS && errno != EXDEV)
        return lastError();

    // Another disk, or a file system that cannot refuse to overwrite.
    const bool crossesDisks = errno == EXDEV;
    // crossesDisks is set before this call because the system calls behind exists() may change
    // errno.
    if (exists(to))
        return errorOf(EEXIST);
    if (!crossesDisks)
        return resultOf(std::rename(source.c_str(), target.c_str()));
    // The source goes only after a complete copy. If its removal fails, both files remain and the
    // error is returned.
    const Error error = copyFile(from, to);
    return error ? error : removeFile(from);
}

Error copyFile(TextView from, TextView to)
{
    Bytes content;
    const Error error = readFile(from, content);
    return error ? error : writeFile(to, content);
}

Error createDirectories(TextView path)
{
    Error error;
    if (!isDirectory(path))
        std::filesystem::create_directories(nativePath(path), error);
    return error;
}

std::vector<Text> listDirectory(TextView path)
{
    std::vector<Text> names;
    Error error;
    using Iterator = std::filesystem::directory_iterator;
    // An error ends the loop, keeping the names already read. The order of the iterator is
    // unspecified, hence the sort below.
    for (Iterator entry(nativePath(path), error); !error && entry != Iterator(); entry.increment(error))
        names.push_back(fromUtf8(entry->path().filename().native()));
    std::sort(names.begin(), names.end());
    return names;
}

Error readFile(TextView path, Bytes& content)
{
    File file;
    // Sharing both accesses means that reading does not refuse a writer.
    if (const Error error = file.open(path, Access::Read, Access::ReadWrite, Creation::OpenExisting))
        return error;

    Bytes bytes;
    // A full chunk means there may be more; a short one marks the end. 150,000 bytes arrive as
    // 65,536, 65,536 and 18,928. A file of exactly 65,536 bytes needs a second read, which returns
    // 0.
    for (std::size_t count = readChunk; count == readChunk;)
    {
        const std::size_t position = bytes.size();
        bytes.resize(position + readChunk);
        if (const Error error = file.readAt(position, std::span(bytes).subspan(position), count))
            return error;
        bytes.resize(position + count);
    }
    // Assigned only here, so the caller's content is untouched when the opening or a read fails.
    content = std::move(bytes);
    return {};
}

Error writeFile(TextView path, ByteView content)
{
    // Held until the new file has taken its place, so that no writer gets in between.
    File previous;
    // Nothing is written through this opening. It makes File apply its checks on read-only files
    // and other writers, while still letting readers in.
    Error error = previous.open(path, Access::Write, Access::Read, Creation::OpenExisting);
    // A missing file is fine: there is nothing to hold, and the rename creates it.
    if (error && error != errorOf(ENOENT))
        return error;

    // Declared after previous, so destroyed before it. On failure, closing it removes the
    // provisional file.
    File next;
    error = next.openBeside(path, Access::Read);
    if (!error)
        error = next.writeAt(0, content);
    return error ? error : next.replace(path);
}

Error writeOwnFile(TextView path, ByteView content)
{
    return isLink(path) ? errorOf(ELOOP) : writeFile(path, content);
}

Text temporaryDirectory()
{
    const Text chosen = environmentVariable(u"TMPDIR").value_or(u"");
    return chosen.empty() ? u"/tmp" : absolutePath(chosen);
}

Error createTemporaryFile(TextView directory, TextView prefix, Text& path)
{
    constexpr TextView suffix = u".tmp";
    std::string name = temporaryPattern(directory, prefix, suffix);
    // The suffix length must be in bytes; size() counts UTF-16 units, which is the same here
    // because the suffix is ASCII.
    const int descriptor = mkostemps(name.data(), suffix.size(), O_CLOEXEC);
    if (descriptor < 0)
        return lastError();
    // The empty file stays on disk to reserve the name, and removing it falls to the caller.
    close(descriptor);
    path = fromUtf8(name);
    return {};
}

Error createTemporaryDirectory(TextView prefix, Text& path)
{
    std::string name = temporaryPattern(temporaryDirectory(), prefix, {});
    if (!mkdtemp(name.data()))
        return lastError();
    path = fromUtf8(name);
    return {};
}

}  // namespace os
