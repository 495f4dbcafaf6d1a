#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerLog.h"

namespace {

// A reader following the log keeps its place by the count of lines ever written, so it
// still sees every new line once the log has started dropping its oldest ones.
TEST(ServerLogTest, AReaderFollowingTheLogSeesEachNewLineOnceAfterTheOldestAreDropped)
{
    standin::ServerLog log(false);
    size_t seen = 0;
    std::vector<std::string> read;
    for (int i = 0; i < 2500; ++i)
    {
        log.write("line " + std::to_string(i));
        if (i % 7 == 0)
        {
            for (const std::string& line : log.linesAfter(seen, seen))
            {
                read.push_back(line);
            }
        }
    }
    for (const std::string& line : log.linesAfter(seen, seen))
    {
        read.push_back(line);
    }
    ASSERT_EQ(2500u, read.size());
    EXPECT_EQ("line 2499", read.back());
    EXPECT_EQ(2500u, seen);
}

TEST(ServerLogTest, AReaderFarBehindGetsTheLinesStillKept)
{
    standin::ServerLog log(false);
    for (int i = 0; i < 1200; ++i)
    {
        log.write("line " + std::to_string(i));
    }
    size_t written = 0;
    const std::vector<std::string> kept = log.linesAfter(0, written);
    EXPECT_EQ(1200u, written);
    ASSERT_EQ(1000u, kept.size());
    EXPECT_EQ("line 200", kept.front());
    EXPECT_TRUE(log.linesAfter(written, written).empty());
}

} // namespace
