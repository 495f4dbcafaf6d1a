#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/linux/CCAtomicFileWriter.h"

using engine2d::CCAtomicFileWriter;

namespace {

const mode_t kMode = 0644;

std::string temporaryName(const std::string& target, pid_t writer, const std::string& rest)
{
    return target + ".tmp-" + std::to_string(writer) + "-" + rest;
}

// The id of a process that has ended: a child that exits at once and is waited for.
pid_t endedProcessId()
{
    const pid_t child = fork();
    if (child == 0)
    {
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

// A writer killed in an earlier run of a process with this id left the names the writer once
// made for it (the id and a counter from 0); they must not stand in the way of a save.
TEST(AtomicFileWriterTest, LeftoversOfAnEarlierProcessWithThisIdDoNotBlockASave)
{
    testkit::TempDir dir;
    const std::string target = dir.pathOf("settings.xml");
    for (const char* counter : {"0", "1", "2"})
    {
        dir.writeFile(temporaryName("settings.xml", getpid(), counter), "torn");
    }

    ASSERT_TRUE(CCAtomicFileWriter::write(target, "saved", kMode));
    ASSERT_TRUE(CCAtomicFileWriter::write(target, "saved again", kMode));

    EXPECT_EQ("saved again", dir.readFile("settings.xml"));
}

TEST(AtomicFileWriterTest, StartUpRemovesOnlyTheTemporariesOfWritersThatAreGone)
{
    testkit::TempDir dir;
    const struct
    {
        std::string name;
        bool removed;
    } entries[] = {
        {temporaryName("settings.xml", getpid(), "0"), true},
        {temporaryName("UserDefault.xml", endedProcessId(), "k3j9x0aa"), true},
        {temporaryName("settings.xml", getppid(), "q1w2e3r4"), false},
        {"settings.xml", false},
        {"settings.xml.tmp-notanid", false},
        {"picture.png.tmp", false},
    };
    for (const auto& entry : entries)
    {
        dir.writeFile(entry.name, "bytes");
    }

    EXPECT_EQ(2, CCAtomicFileWriter::removeStaleTemporaries(dir.path()));

    for (const auto& entry : entries)
    {
        EXPECT_EQ(!entry.removed, dir.exists(entry.name)) << entry.name;
    }
}

} // namespace
