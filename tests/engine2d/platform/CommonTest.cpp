/*
 * Checks that CCLog writes whole lines when several threads log at once. Standard output goes to a
 * temporary file while four workers write numbered messages, and the file is then read back and
 * compared with the expected lines.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "platform/CCCommon.h"

using namespace engine2d;

namespace {

// Standard output sent to a file while it lives.
class StdoutToFile
{
public:
    explicit StdoutToFile(const std::string& path)
    {
        // Text still buffered would otherwise reach the file after the switch and be counted as a
        // line.
        std::fflush(stdout);
        m_saved = dup(STDOUT_FILENO);
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDOUT_FILENO);
        close(file);
    }
    ~StdoutToFile()
    {
        // The buffered end of the log must go to the file before the old descriptor returns.
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
    }

private:
    int m_saved = -1;
};

// Threads that log at once never cut into each other's lines: a worker's message must not
// land between another line's text and its end.
TEST(CommonTest, LinesLoggedFromManyThreadsStayWhole)
{
    const int kThreads = 4;
    const int kLinesEach = 3000;
    testkit::TempDir dir;
    const std::string path = dir.pathOf("stdout.txt");
    {
        StdoutToFile redirect(path);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
        {
            threads.emplace_back([t] {
                for (int i = 0; i < kLinesEach; ++i)
                {
                    CCLog("thread %d line %d", t, i);
                }
            });
        }
        // Joining inside the block keeps the redirection alive until the last worker has finished.
        for (std::thread& thread : threads)
        {
            thread.join();
        }
    }
    std::ifstream in(path);
    std::set<std::string> lines;
    std::string line;
    while (std::getline(in, line))
    {
        lines.insert(line);
    }
    // All 12000 messages differ, so a torn or lost line shows up as a wrong count or a missing
    // sample below.
    EXPECT_EQ(static_cast<size_t>(kThreads * kLinesEach), lines.size());
    for (int t = 0; t < kThreads; ++t)
    {
        for (int i = 0; i < kLinesEach; i += 499)
        {
            EXPECT_EQ(1u, lines.count("Engine2d: thread " + std::to_string(t) + " line " + std::to_string(i)));
        }
    }
}

} // namespace
