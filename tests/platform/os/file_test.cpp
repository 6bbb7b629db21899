/*
 * Checks files on a real disk folder: who may write to one, what a save replaces and what it
 * leaves behind. An os::Error is false on success, so EXPECT_FALSE around a call that returns one
 * expects it to work. A save goes through openBeside, writeAt and replace, in that order, and the
 * file keeps its old content until the last step. Where a claim or a save must be cut short, a
 * forked child takes it and stops or dies by a signal, while the parent looks on.
 */
#include "platform/os/file.h"

#include "platform/os/path.h"
#include "support/common/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <limits>
#include <optional>

namespace
{

using os::Access;
using os::Creation;

// Gives each test a fresh folder holding one file with the content "old".
class Files : public testing::Test
{
protected:
    Files() { test::writeFile(native, "old"); }

    // Asks to read and write while granting others reading alone: this is what makes the caller
    // the single writer.
    os::Error openAsWriter(os::File& file, Creation creation = Creation::OpenExisting) const
    {
        return file.open(path, Access::ReadWrite, Access::Read, creation);
    }

    // The order of these three members matters: native is made from folder and path from native,
    // and members are initialized in the order of their declaration.
    test::TempDir folder;
    const std::string native = folder.file("requête.tqr");
    const Text path = os::fromUtf8(native);
};

TEST_F(Files, AWriterKeepsOutWritersButNotReaders)
{
    os::File writer, other;
    ASSERT_FALSE(openAsWriter(writer));
    EXPECT_TRUE(os::isOpenForWriting(path));

    // A reader gets in because it accepts that others write. The one below that shares reading
    // alone is refused, since a writer is already there.
    EXPECT_FALSE(other.open(path, Access::Read, Access::ReadWrite, Creation::OpenExisting));
    other.close();
    // CreateAlways must be refused before it empties the file, which the check for "old" confirms
    // further down.
    EXPECT_EQ(openAsWriter(other, Creation::CreateAlways), std::errc::device_or_resource_busy);
    // Being willing to share writing does not help: the first writer does not share it.
    EXPECT_TRUE(other.open(path, Access::ReadWrite, Access::ReadWrite, Creation::OpenExisting));
    EXPECT_TRUE(other.open(path, Access::Read, Access::Read, Creation::OpenExisting));
    EXPECT_TRUE(os::writeFile(path, os::asBytes("new")));
    EXPECT_EQ(test::readFile(native), "old");

    writer.close();
    EXPECT_FALSE(os::isOpenForWriting(path));
    EXPECT_FALSE(openAsWriter(other));
}

// Anyone who may read the file may set read locks in it, over the claims or over all of it: writers still get in one
// at a time, and whatever lies in the way of the one that gets in keeps it out of nothing.
TEST_F(Files, AReadersLocksKeepNoWriterOut)
{
    constexpr off_t farEnd = std::numeric_limits<off_t>::max();
    // A read-only descriptor is enough to set read locks, so this stands for someone with no right
    // to write.
    const int planted = ::open(native.c_str(), O_RDONLY);
    const std::string beside = folder.file(".~requête.tqr.lock");
    for (const bool besideIsTaken : {false, true})
    {
        if (besideIsTaken)
        {
            // The name of the lock file now leads to the query itself. The writer must still get
            // in, but the checks that a second one is noticed no longer apply.
            ASSERT_EQ(symlink(native.c_str(), beside.c_str()), 0);
        }
        // Ranges near the largest offset, then the whole file: a length of 0 reaches to the end,
        // however far that is.
        for (const auto& [start, length] :
             std::vector<std::pair<off_t, off_t>>{{farEnd - 16, 4}, {farEnd - 15, 1}, {farEnd - 14, 1}, {0, 0}})
        {
            struct flock range = {.l_type = F_RDLCK, .l_whence = SEEK_SET, .l_start = start, .l_len = length};
            // An open file description lock belongs to the opened file and not to the process, so
            // it conflicts with other descriptors of this same process. A classic lock would not.
            ASSERT_EQ(fcntl(planted, F_OFD_SETLK, &range), 0);
            os::File writer, rival, reader;
            EXPECT_FALSE(openAsWriter(writer)) << start;
            EXPECT_TRUE(os::isOpenForWriting(path) || besideIsTaken) << start;
            EXPECT_FALSE(reader.open(path, Access::Read, Access::ReadWrite, Creation::OpenExisting)) << start;
            if (!besideIsTaken)
            {
                EXPECT_EQ(openAsWriter(rival), std::errc::device_or_resource_busy) << start;
            }
            // Released before the next round, so that each range is tried alone.
            range.l_type = F_UNLCK;
            fcntl(planted, F_OFD_SETLK, &range);
        }
    }
    ::close(planted);
}

// A lock file that no writer of the query made, put in a folder that others may write into and locked, keeps no one
// out.
TEST_F(Files, ALockFilePutBesideByAnotherKeepsNoWriterOut)
{
    const int planted = ::open(native.c_str(), O_RDONLY);
    struct flock whole = {.l_type = F_RDLCK, .l_whence = SEEK_SET, .l_start = 0, .l_len = 0};
    ASSERT_EQ(fcntl(planted, F_OFD_SETLK, &whole), 0);
    const std::string beside = folder.file(".~requête.tqr.lock");
    for (const short lockType : {F_RDLCK, F_WRLCK})
    {
        const int besideLock = ::open(beside.c_str(), O_RDWR | O_CREAT, 0666);
        // The mode given to open is reduced by the umask, 0666 becoming 0644 under 022; fchmod
        // sets it in full.
        ASSERT_EQ(fchmod(besideLock, 0666), 0);
        struct flock first = {.l_type = lockType, .l_whence = SEEK_SET, .l_start = 0, .l_len = 1};
        ASSERT_EQ(fcntl(besideLock, F_OFD_SETLK, &first), 0);
        os::File writer;
        EXPECT_FALSE(openAsWriter(writer)) << lockType;
        ::close(besideLock);
        ::unlink(beside.c_str());
    }
    ::close(planted);
}

TEST_F(Files, TheClaimDiesWithItsProcess)
{
    const pid_t child = fork();
    if (child == 0)
    {
        os::File writer;
        openAsWriter(writer);
        // Stops with the claim still held, so the parent can check that it is refused.
        raise(SIGSTOP);
        _exit(0);
    }
    // WUNTRACED makes the wait return once the child has stopped, by which time it has opened the
    // file.
    waitpid(child, nullptr, WUNTRACED);
    os::File file;
    EXPECT_TRUE(openAsWriter(file));

    // No destructor runs after SIGKILL; the claim has to vanish with the process's descriptors.
    // The wait that follows makes sure the process is gone.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(openAsWriter(file));
}

TEST_F(Files, ReplacingKeepsTheClaimThePermissionsAndTheLink)
{
    chmod(native.c_str(), 0600);
    const std::string link = folder.file("link");
    ASSERT_EQ(symlink(native.c_str(), link.c_str()), 0);

    os::File next, rival;
    ASSERT_FALSE(next.openBeside(os::fromUtf8(link), Access::Read));
    ASSERT_FALSE(next.writeAt(0, os::asBytes("new")));
    EXPECT_EQ(test::readFile(native), "old");
    ASSERT_FALSE(next.replace(os::fromUtf8(link)));

    EXPECT_EQ(test::readFile(native), "new");
    // The claim has passed to the new file: next is still open, so a rival is kept out.
    EXPECT_TRUE(openAsWriter(rival));
    struct stat info;
    stat(native.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Each child begins a save of the file and stops, as if killed, or pauses, as a save still under way.
TEST_F(Files, ASaveClearsWhatKilledSavesOfItsFileLeftAndNothingElse)
{
    const Text other = path + u".autre";
    test::writeFile(os::toUtf8(other), "");
    // Returns once the child has stopped or died, when its copy is already made. A killed child is
    // reaped here; a stopped one remains for the caller to end.
    const auto beginSave = [](const Text& target, int signal)
    {
        const pid_t child = fork();
        if (child == 0)
        {
            os::File copy;
            copy.openBeside(target, Access::Read);
            raise(signal);
            _exit(0);
        }
        waitpid(child, nullptr, WUNTRACED);
        return child;
    };
    // Counts what is in the folder beyond the two files themselves.
    const auto copies = [this] { return os::listDirectory(os::directoryOf(path)).size() - 2; };

    // Ends and reaps the paused child when destroyed, even if a failed ASSERT leaves the test
    // early. It cannot be copied, so the same process is not killed twice.
    struct Stopped
    {
        explicit Stopped(pid_t stopped) : child(stopped) {}
        Stopped(const Stopped&) = delete;
        Stopped& operator=(const Stopped&) = delete;
        ~Stopped()
        {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        pid_t child;
    };
    std::optional<Stopped> live;
    live.emplace(beginSave(path, SIGSTOP));
    chmod(native.c_str(), 0444);  // which its copy takes
    beginSave(path, SIGKILL);
    chmod(native.c_str(), 0644);
    beginSave(other, SIGKILL);
    ASSERT_EQ(copies(), 3u);

    os::File next;
    ASSERT_FALSE(next.openBeside(path, Access::Read));
    EXPECT_EQ(copies(), 3u);  // its own, the other file's, and that of the save under way
    // The copy becomes the file, so one fewer is left: that of the paused save and the other
    // file's.
    ASSERT_FALSE(next.replace(path));
    EXPECT_EQ(copies(), 2u);

    // With its process dead, the paused save's copy may be cleared by the next save. Closing
    // without a replace drops that save's own copy, which leaves the other file's.
    live.reset();
    next.close();
    ASSERT_FALSE(next.openBeside(path, Access::Read));
    next.close();
    EXPECT_EQ(copies(), 1u);
}

TEST_F(Files, AFailedWriteLeavesTheOldFileAndNothingElse)
{
    rlimit previous;
    getrlimit(RLIMIT_FSIZE, &previous);
    const rlimit tiny{10, previous.rlim_max};
    // By default this signal would kill the test at the first write past the limit; ignored, the
    // write fails with an error instead. The limit is lifted before the checks, as it holds for
    // all files this process writes.
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    const os::Error error = os::writeFile(path, Bytes(100));
    setrlimit(RLIMIT_FSIZE, &previous);

    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_EQ(test::readFile(native), "old");
    EXPECT_EQ(os::listDirectory(os::directoryOf(path)), std::vector<Text>{u"requête.tqr"});
}

TEST_F(Files, NothingIsOverwrittenByAccident)
{
    const Text other = path + u".2";
    ASSERT_FALSE(os::copyFile(path, other));
    EXPECT_EQ(os::renameFile(other, path), std::errc::file_exists);
    // A C string would end at the embedded zero and name the original file, so the call must
    // refuse such a path.
    EXPECT_TRUE(os::removeFile(path + u'\0' + u".2"));

    os::File file;
    os::setReadOnly(path, true);
    EXPECT_EQ(openAsWriter(file), std::errc::permission_denied);
    EXPECT_TRUE(os::copyFile(other, path));
}

TEST(Paths, AreSplitAndJoined)
{
    EXPECT_EQ(os::directoryOf(u"/a"), u"/");
    EXPECT_EQ(os::directoryOf(u"a"), u"");
    EXPECT_EQ(os::stemOf(u"/a.b/c.d.tqr"), u"c.d");
    // The dot belongs to the folder and not to the name, so it starts no extension. The extension
    // may be given with or without its own dot.
    EXPECT_EQ(os::withExtension(u"/a.b/c", u"env"), u"/a.b/c.env");
    EXPECT_EQ(os::withExtension(u"c.tqr", u".env"), u"c.env");
    EXPECT_EQ(os::absolutePath(u"/a/./b/../c/"), u"/a/c");
    // Neither path exists, so they must be compared by their text once the dots are resolved. An
    // empty path is not taken for the current folder.
    EXPECT_TRUE(os::samePath(u"/nowhere/a/", u"/nowhere/b/../a"));
    EXPECT_FALSE(os::samePath(u"/nowhere/a", u"/nowhere/A"));
    EXPECT_FALSE(os::samePath(u"", u"."));
}

}  // namespace
