#include "platform/os/process.h"

#include "platform/os/event.h"
#include "platform/os/shared_memory.h"
#include "support/common/files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <thread>

namespace
{

TEST(Process, GetsItsArgumentsUntouchedAndItsFolder)
{
    const test::TempDir folder;
    os::Process child;
    ASSERT_FALSE(child.start(u"/bin/sh", {u"-c", u"printf %s \"$0\" > out; exit 3", u"é; $(x) \"y\""},
                             os::fromUtf8(folder.path())));
    EXPECT_TRUE(child.wait(-1));
    EXPECT_EQ(child.exitCode(), 3);
    EXPECT_EQ(test::readFile(folder.file("out")), "é; $(x) \"y\"");
    EXPECT_EQ(child.start(u"/no/such/program", {}), std::errc::no_such_file_or_directory);
}

TEST(Process, CanBeTerminated)
{
    os::Process child;
    ASSERT_FALSE(child.start(u"/bin/sleep", {u"600"}));
    EXPECT_FALSE(child.wait(5));
    child.terminate();
    EXPECT_FALSE(child.isRunning());
}

TEST(SharedMemory, LivesAsLongAsItsCreator)
{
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
        _exit(0);
    }
    EXPECT_FALSE(os::SharedMemory::exists(name));

    os::SharedMemory creator, reader;
    ASSERT_FALSE(creator.create(name, 3));
    EXPECT_EQ(reader.create(name, 3), std::errc::file_exists);
    ASSERT_FALSE(reader.open(name, os::Access::Read));
    creator.bytes()[2] = 7;
    EXPECT_EQ(Bytes(reader.bytes().begin(), reader.bytes().end()), (Bytes{0, 0, 7}));

    creator.close();
    EXPECT_FALSE(os::SharedMemory::exists(name));
}

TEST(Event, WakesAThreadThatWaitsForSeveral)
{
    os::Event stop;
    os::Event wake(os::Event::Reset::Automatic);
    EXPECT_EQ(os::Event::waitAny({&stop, &wake}, 1), nullptr);

    const std::jthread other([&] { wake.set(); });
    EXPECT_EQ(os::Event::waitAny({&stop, &wake}), &wake);
    EXPECT_FALSE(wake.isSet());

    stop.set();
    EXPECT_TRUE(stop.wait(0) && stop.wait(0));
}

}  // namespace
