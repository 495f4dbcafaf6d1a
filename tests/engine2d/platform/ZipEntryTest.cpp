/*
 * Checks getFileDataFromZip against archives that are built on the spot with minizip. makeZip
 * writes a single entry, and two tests then damage the bytes on disk, either in the content or in
 * the size fields, before read() fetches the entry. read() turns a null result into the text
 * "<null>", so success and failure can be compared as strings. The captured log separates an
 * absent entry, which is silent, from a damaged one, which is reported.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include "LogCapture.h"
#include "ResourceTreeFixture.h"

using namespace engine2d;

namespace {

const char kContent[] = "the entry's content, long enough to find in the archive";
// Both offsets count from the first byte of the header's signature. The central header has one
// more two-byte field ahead of the size, hence 24 instead of 22.
const size_t kLocalHeaderUncompressedSize = 22;
const size_t kCentralHeaderUncompressedSize = 24;

class ZipEntryTest : public ResourceTreeFixture
{
protected:
    // Builds an archive with one entry, stored or deflated.
    std::string makeZip(const std::string& name, const std::string& entry, const std::string& content, int method)
    {
        std::string path = resources.pathOf(name);
        // Creating replaces an archive of the same name, so a loop can reuse one name.
        zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
        EXPECT_TRUE(zip != nullptr);
        zipOpenNewFileInZip(zip, entry.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, method,
                            Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(zip, content.data(), static_cast<unsigned int>(content.size()));
        zipCloseFileInZip(zip);
        // The central directory is written only here; until then the archive can't be read.
        zipClose(zip, nullptr);
        return path;
    }

    // Declares another uncompressed size in both the local and the central header.
    void declareSize(const std::string& name, uint32_t size)
    {
        std::string bytes = resources.readFile(name);
        // The first match is the right header because the archive holds one entry.
        patchWord(&bytes, bytes.find("PK\x03\x04") + kLocalHeaderUncompressedSize, size);
        patchWord(&bytes, bytes.find("PK\x01\x02") + kCentralHeaderUncompressedSize, size);
        resources.writeFile(name, bytes);
    }

    // Stores the lowest byte first, as ZIP does: 0x7FFFFFFF becomes FF FF FF 7F. Overwriting in
    // place keeps the file length and all other offsets valid.
    void patchWord(std::string* bytes, size_t offset, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
        {
            (*bytes)[offset + i] = static_cast<char>(value >> (8 * i));
        }
    }

    std::string read(const std::string& zipPath, const char* entry, unsigned long* size)
    {
        // The caller owns the returned array, so unique_ptr frees it with delete[].
        std::unique_ptr<unsigned char[]> data(fileUtils()->getFileDataFromZip(zipPath.c_str(), entry, size));
        return data ? std::string(reinterpret_cast<char*>(data.get()), *size) : std::string("<null>");
    }

    testkit::LogCapture log;
};

TEST_F(ZipEntryTest, ReadsStoredAndDeflatedEntriesWhole)
{
    for (int method : {0, Z_DEFLATED})
    {
        std::string zip = makeZip("good.zip", "dir/entry.txt", kContent, method);
        unsigned long size = 0;
        EXPECT_EQ(kContent, read(zip, "dir/entry.txt", &size));
        // sizeof includes the terminating zero, which is not part of the entry.
        EXPECT_EQ(sizeof(kContent) - 1, size);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ZipEntryTest, MissingArchiveOrEntryGivesNothingWithoutMessage)
{
    std::string zip = makeZip("good.zip", "Entry.txt", kContent, Z_DEFLATED);
    // Starts at a non-zero value so that the first case proves the call itself resets it.
    unsigned long size = 7;
    const std::vector<std::pair<std::string, const char*>> cases = {
        {zip, "entry.txt"},
        {zip, "other.txt"},
        {resources.pathOf("none.zip"), "Entry.txt"},
        {"", "Entry.txt"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ("<null>", read(c.first, c.second, &size)) << c.first << " " << c.second;
        EXPECT_EQ(0u, size);
    }
    EXPECT_EQ(nullptr, fileUtils()->getFileDataFromZip(zip.c_str(), nullptr, &size));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ZipEntryTest, CorruptedBytesAreReportedAndYieldNothing)
{
    std::string zip = makeZip("bad.zip", "entry.txt", kContent, 0);
    std::string bytes = resources.readFile("bad.zip");
    // Flips one bit, turning the "e" of "entry's" into "E". The entry is stored uncompressed, so
    // its text can be found in the file, and as all lengths stay right only the checksum can
    // reveal the change.
    bytes[bytes.find(kContent) + 4] ^= 0x20;
    resources.writeFile("bad.zip", bytes);

    unsigned long size = 0;
    EXPECT_EQ("<null>", read(zip, "entry.txt", &size));
    EXPECT_EQ(0u, size);
    EXPECT_EQ(std::vector<std::string>{"Engine2d: CCFileUtils: damaged zip entry entry.txt in " + zip},
              log.lines());
}

TEST_F(ZipEntryTest, DeclaredSizeThatDisagreesWithTheDataYieldsNothing)
{
    const uint32_t contentSize = sizeof(kContent) - 1;
    // The content is 55 bytes long, so the headers claim 155, 45 and about two billion. The
    // archive is rebuilt on each pass, and the log cleared, so that every size is judged alone.
    for (uint32_t declared : {contentSize + 100, contentSize - 10, 0x7FFFFFFFu})
    {
        std::string zip = makeZip("lying.zip", "entry.txt", kContent, 0);
        declareSize("lying.zip", declared);
        unsigned long size = 0;
        log.clear();
        EXPECT_EQ("<null>", read(zip, "entry.txt", &size)) << declared;
        EXPECT_EQ(1u, log.lines().size()) << declared;
    }
}

} // namespace
