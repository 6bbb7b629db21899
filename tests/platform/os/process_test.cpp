/*
 * Runs real child programs and checks what passes between them and the test: arguments, exit
 * codes, memory blocks and the bytes of a channel. A descriptor given to Process::start appears in
 * the child as number 3, where the small shell scripts read or write it. The receiving side is
 * played by adopt, which must refuse a block of another name or kind. An os::Error is false on
 * success.
 */
#include "platform/os/process.h"

#include "platform/os/channel.h"
#include "platform/os/event.h"
#include "platform/os/shared_memory.h"
#include "support/common/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace
{

TEST(Process, GetsItsArgumentsUntouchedAndItsFolder)
{
    const test::TempDir folder;
    os::Process child;
    // The argument after the script becomes its $0, which printf writes as it is. Had any shell
    // seen it on the way, the quotes, the semicolon or $(x) would have been interpreted. The
    // relative name "out" shows which folder the child runs in.
    ASSERT_FALSE(child.start(u"/bin/sh", {u"-c", u"printf %s \"$0\" > out; exit 3", u"é; $(x) \"y\""},
                             os::fromUtf8(folder.path())));
    EXPECT_TRUE(child.wait(-1));
    EXPECT_EQ(child.exitCode(), 3);
    EXPECT_EQ(test::readFile(folder.file("out")), "é; $(x) \"y\"");
    // The missing program is reported by start itself and not by an exit code later.
    EXPECT_EQ(child.start(u"/no/such/program", {}), std::errc::no_such_file_or_directory);
}

TEST(Process, CanBeTerminated)
{
    os::Process child;
    ASSERT_FALSE(child.start(u"/bin/sleep", {u"600"}));
    EXPECT_FALSE(child.wait(5));
    child.terminate();
    // Asked with no wait in between: by the time terminate returns, the process must have ended.
    EXPECT_FALSE(child.isRunning());
}

TEST(SharedMemory, LivesAsLongAsItsCreator)
{
    // The process id keeps test runs at the same moment off each other's block. The name is made
    // before the fork, so child and parent use the same one.
    const Text name = os::format(u"TQReqTest%d", os::currentProcessId());
    if (const pid_t child = fork(); child != 0)
    {
        waitpid(child, nullptr, 0);
    }
    else
    {
        os::SharedMemory leftBehind;
        leftBehind.create(name, 100);
        leftBehind.bytes()[0] = 1;
        // Leaves without running destructors, so the block is never closed. It must still count as
        // gone once its creator is dead, and its name must be free to use again.
        _exit(0);
    }
    EXPECT_FALSE(os::SharedMemory::exists(name));

    os::SharedMemory creator, reader;
    ASSERT_FALSE(creator.create(name, 3));
    EXPECT_EQ(reader.create(name, 3), std::errc::file_exists);
    ASSERT_FALSE(reader.open(name, os::Access::Read));
    creator.bytes()[2] = 7;
    // A new block starts as zeros, and a write by the creator is seen through the reader's own
    // view.
    EXPECT_EQ(Bytes(reader.bytes().begin(), reader.bytes().end()), (Bytes{0, 0, 7}));

    // The reader is still open, yet the name goes with the creator.
    creator.close();
    EXPECT_FALSE(os::SharedMemory::exists(name));
}

TEST(Event, WakesAThreadThatWaitsForSeveral)
{
    os::Event stop;
    os::Event wake(os::Event::Reset::Automatic);
    EXPECT_EQ(os::Event::waitAny({&stop, &wake}, 1), nullptr);

    // Declared after the events, so it is joined before they are destroyed.
    const std::jthread other([&] { wake.set(); });
    EXPECT_EQ(os::Event::waitAny({&stop, &wake}), &wake);
    // An automatic event is used up by the wait it ends. The default kind stays set, so stop
    // answers two waits in a row.
    EXPECT_FALSE(wake.isSet());

    stop.set();
    EXPECT_TRUE(stop.wait(0) && stop.wait(0));
}

}  // namespace

TEST(SealedMemory, ReachesOnlyTheChildItIsGivenToAndNobodyCanChangeIt)
{
    const test::TempDir folder;
    os::SealedMemory block, other;
    ASSERT_FALSE(block.create(u"Bloc", Bytes{1, 2, 3}));
    ASSERT_FALSE(other.create(u"Autre", Bytes{4}));
    os::Process child;
    // Block is listed and other is not, so other must not be among the descriptors of the child.
    const int inherited[] = {block.descriptor()};
    // $$ is the shell's own id, so readlink lists what the shell holds and not what readlink
    // itself does.
    ASSERT_FALSE(child.start(u"/bin/sh", {u"-c", u"cat /proc/self/fd/3 > out; readlink /proc/$$/fd/* > seen"},
                             os::fromUtf8(folder.path()), inherited));
    ASSERT_TRUE(child.wait(-1));
    EXPECT_EQ(test::readFile(folder.file("out")), "\1\2\3");
    EXPECT_EQ(test::readFile(folder.file("seen")).find("memfd:Autre"), std::string::npos);

    // Opening through /proc may give a writable descriptor even so; the seals must then refuse
    // both the write and the change of size.
    const int writer = open(os::toUtf8(os::format(u"/proc/self/fd/%d", block.descriptor())).c_str(), O_RDWR);
    EXPECT_LT(write(writer, "x", 1), 0);
    EXPECT_LT(ftruncate(writer, 0), 0);
    close(writer);
    EXPECT_EQ(Bytes(block.bytes().begin(), block.bytes().end()), (Bytes{1, 2, 3}));

    os::SealedMemory received;
    EXPECT_TRUE(received.adopt(dup(block.descriptor()), u"Autre"));
    // The right name but no seals, so whoever holds it could still change it: adopt must refuse.
    const int unsealed = memfd_create("Bloc", 0);
    EXPECT_TRUE(received.adopt(unsealed, u"Bloc"));
    close(unsealed);
    EXPECT_FALSE(received.adopt(dup(block.descriptor()), u"Bloc"));
    EXPECT_EQ(received.bytes().size(), 3);
}

namespace
{

// The child's end of a channel is the only way in: /proc does not open a socket as it opens a pipe or a file.
TEST(Channel, CarriesWhatTheChildWritesAndNothingElseCanWriteIt)
{
    os::Channel channel;
    ASSERT_FALSE(channel.open());
    os::Process child;
    const int inherited[] = {channel.childEnd()};
    ASSERT_FALSE(
        child.start(u"/bin/sh", {u"-c", u"head -c 200000 /dev/zero | tr '\\0' a >&3; printf b >&3"}, {}, inherited));
    const std::string reached = "/proc/" + std::to_string(child.id()) + "/fd/3";
    EXPECT_LT(open(reached.c_str(), O_WRONLY), 0);
    EXPECT_EQ(errno, ENXIO);

    Bytes received;
    // Reads before waiting: a child whose output fills the socket's buffer blocks until someone
    // reads, and a wait placed first might never end.
    ASSERT_FALSE(channel.readToEnd(received));
    EXPECT_TRUE(child.wait(-1));
    EXPECT_EQ(std::string(received.begin(), received.end()), std::string(200000, 'a') + "b");

    os::Channel other;
    // Plain memory and not a socket, which adopt must notice.
    const int notASocket = memfd_create("x", 0);
    EXPECT_TRUE(other.adopt(notASocket));
    close(notASocket);
}

TEST(SharedMemory, AnUnnamedBlockReachesTheChildAndKeepsItsSize)
{
    const test::TempDir folder;
    os::SharedMemory block;
    ASSERT_FALSE(block.createUnnamed(u"Etat", 4));
    os::Process child;
    const int inherited[] = {block.descriptor()};
    // Both writes share one file position. The first fills bytes 0 to 3, so the second starts at
    // 4, past the fixed size, and fails; the shell then writes "refused".
    ASSERT_FALSE(child.start(u"/bin/sh", {u"-c", u"printf wxyz >&3; printf 12345 >&3 || echo refused > out"},
                             os::fromUtf8(folder.path()), inherited));
    ASSERT_TRUE(child.wait(-1));
    EXPECT_EQ(std::string(block.bytes().begin(), block.bytes().end()), "wxyz");
    EXPECT_EQ(test::readFile(folder.file("out")), "refused\n");

    os::SharedMemory received;
    EXPECT_TRUE(received.adopt(dup(block.descriptor()), u"Autre", os::Access::Read));
    EXPECT_FALSE(received.adopt(dup(block.descriptor()), u"Etat", os::Access::Read));
    EXPECT_EQ(received.bytes().size(), 4);
}

}  // namespace
