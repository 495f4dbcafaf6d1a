/*
 * Replays stored fuzz inputs as an ordinary test. The table is chosen from the input itself, and
 * the bytes after the first one become that table's file, over which the lookups are then run. The
 * inputs share one resource directory, so each file is removed before the next input is written.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DesignDataFixture.h"
#include "DesignTableInput.h"
#include "LogCapture.h"

namespace {

std::vector<std::filesystem::path> seedFiles()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(DESIGN_TABLE_SEEDS))
    {
        files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps runs and their failure output alike.
    std::sort(files.begin(), files.end());
    return files;
}

std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DesignTableSeeds : public DesignDataFixture
{
};

// The fuzz target's seed corpus, each input run the way the target runs it, under the
// sanitizers of the test build.
TEST_F(DesignTableSeeds, EverySeedLoadsAndAnswersItsLookups)
{
    const std::vector<std::filesystem::path> files = seedFiles();
    ASSERT_GE(files.size(), designfuzz::kTableCount);
    testkit::LogCapture log;
    for (const std::filesystem::path& file : files)
    {
        SCOPED_TRACE(file.filename().string());
        const std::string input = bytesOf(file);
        const uint8_t* data = reinterpret_cast<const uint8_t*>(input.data());
        const char* table = designfuzz::tableFileOf(data, input.size());
        ASSERT_NE(nullptr, table);
        // substr(1) throws on an empty string, so a seed needs at least one byte.
        resources.writeFile(table, input.substr(1));
        designfuzz::walkDesignTables();
        std::filesystem::remove(resources.pathOf(table));
        // The walk must leave no data manager behind for the next input.
        EXPECT_EQ(nullptr, CDataManager::Instance());
    }
}

} // namespace
