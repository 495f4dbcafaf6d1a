// Archives, images and property lists from the writers, read back by the libraries and
// engine readers the game uses for them.

#include <gtest/gtest.h>

#include <minizip/unzip.h>

#include <string>
#include <vector>

#include "PlistWriter.h"
#include "PngWriter.h"
#include "ResourceTreeFixture.h"
#include "ZipWriter.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "platform/CCImage.h"

using namespace engine2d;

namespace {

// One archive entry as minizip reports it; dosDate packs the date in the upper 16 bits and the
// time in the lower 16.
struct ZipEntry
{
    std::string name;
    std::string data;
    unsigned long dosDate;
};

// Walks the entries in the order the archive lists them, so tests can check order by index. An
// archive that does not open gives an empty list, which the size assertions then catch.
std::vector<ZipEntry> readArchive(const std::string& path)
{
    std::vector<ZipEntry> entries;
    unzFile zip = unzOpen(path.c_str());
    if (zip == nullptr)
    {
        return entries;
    }
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip))
    {
        // The name is used as zero-terminated text, so it must be shorter than 512 bytes: minizip
        // adds the final zero only when there is room.
        char name[512];
        unz_file_info info;
        unzGetCurrentFileInfo(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0);
        std::string data(info.uncompressed_size, '\0');
        unzOpenCurrentFile(zip);
        // Folder entries and empty files have nothing to read, so the read is skipped for them.
        const int got = data.empty() ? 0 : unzReadCurrentFile(zip, &data[0], static_cast<unsigned>(data.size()));
        unzCloseCurrentFile(zip);
        // A short read shrinks the data and a negative error code empties it, so a failed read
        // shows up as a mismatch in the test.
        data.resize(got > 0 ? static_cast<size_t>(got) : 0);
        entries.push_back(ZipEntry{name, data, info.dosDate});
    }
    unzClose(zip);
    return entries;
}

// Lists the chunk types in file order by hopping from header to header, without decoding or
// checking the CRCs.
std::vector<std::string> pngChunkTypes(const std::string& png)
{
    std::vector<std::string> types;
    // Starts behind the 8-byte PNG signature and goes on while a full length and type, 8 bytes,
    // are left.
    for (size_t at = 8; at + 8 <= png.size();)
    {
        // PNG lengths are big-endian. The casts to uint8_t keep bytes above 127 from being
        // sign-extended.
        const size_t length = (static_cast<uint8_t>(png[at]) << 24) | (static_cast<uint8_t>(png[at + 1]) << 16)
                              | (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
        types.push_back(png.substr(at + 4, 4));
        // 12 covers the length, type and CRC fields of four bytes each: IHDR at 8 with 13 data
        // bytes leads to 8 + 12 + 13 = 33.
        at += 12 + length;
    }
    return types;
}

class WrittenFiles : public ResourceTreeFixture
{
};

TEST_F(WrittenFiles, ZipPutsFolderEntriesBeforeTheirFilesWithOneFixedDate)
{
    resgen::ZipWriter zip;
    // Two files give four entries: the first brings "res/" and "res/xml/" with it, and the second
    // finds "res/" already there.
    zip.file("res/xml/vip.xml", "<r/>").file("res/CH_string.res", "table");
    const std::vector<ZipEntry> entries = readArchive(resources.writeFile("update.zip", zip.bytes()));
    ASSERT_EQ(4u, entries.size());
    EXPECT_EQ("res/", entries[0].name);
    EXPECT_EQ("res/xml/", entries[1].name);
    EXPECT_EQ("res/xml/vip.xml", entries[2].name);
    EXPECT_EQ("<r/>", entries[2].data);
    EXPECT_EQ("res/CH_string.res", entries[3].name);
    EXPECT_EQ("table", entries[3].data);
    // Combined the way minizip fills dosDate, so one comparison covers both date and time.
    const unsigned long fixed = (static_cast<unsigned long>(resgen::ZipWriter::kFixedDate) << 16) | resgen::ZipWriter::kFixedTime;
    for (const ZipEntry& entry : entries)
    {
        EXPECT_EQ(fixed, entry.dosDate) << entry.name;
    }
}

TEST_F(WrittenFiles, ZipLooseFileHasNoFolderEntry)
{
    resgen::ZipWriter zip;
    zip.looseFile("res/xml/vip.xml", "<r/>");
    const std::vector<ZipEntry> entries = readArchive(resources.writeFile("loose.zip", zip.bytes()));
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ("res/xml/vip.xml", entries[0].name);
}

TEST_F(WrittenFiles, ZipOfTheSameEntriesIsTheSameBytes)
{
    // Each call starts a new writer, so the bytes can match only if nothing in them varies from
    // one run to the next.
    auto build = [] { return resgen::ZipWriter().file("a/b.txt", "one").folder("c").bytes(); };
    EXPECT_EQ(build(), build());
}

TEST_F(WrittenFiles, PngDecodesToItsSizeAndColourAndHasNoTimeChunk)
{
    resgen::Rgba colour;
    colour.r = 10;
    colour.g = 200;
    colour.b = 30;
    std::string png = resgen::PngWriter::flat(3, 2, colour);
    // The exact list leaves no room for a tIME chunk, which would make the bytes depend on when
    // they were written.
    EXPECT_EQ((std::vector<std::string>{"IHDR", "IDAT", "IEND"}), pngChunkTypes(png));

    CCImage* image = new CCImage();
    ASSERT_TRUE(image->initWithImageData(&png[0], static_cast<int>(png.size()), CCImage::kFmtPng));
    EXPECT_EQ(3, image->getWidth());
    EXPECT_EQ(2, image->getHeight());
    // The last of six pixels has index 5, so it starts at byte 20, with four bytes per pixel in
    // RGBA order. Its alpha was never set above, so 255 is the default of Rgba.
    const unsigned char* last = image->getData() + (3 * 2 - 1) * 4;
    EXPECT_EQ(10, last[0]);
    EXPECT_EQ(200, last[1]);
    EXPECT_EQ(30, last[2]);
    EXPECT_EQ(255, last[3]);
    image->release();
}

TEST_F(WrittenFiles, PngOfPixelsKeepsEachPixelInPlaceAndRefusesAWrongCount)
{
    // Pixels are indexed as y * 3 + x, so 1 is (1, 0) and 3 is (0, 1); the others keep the default
    // colour.
    std::vector<resgen::Rgba> pixels(6);
    pixels[1] = resgen::Rgba{255, 0, 0, 255};  // top row, middle
    pixels[3] = resgen::Rgba{0, 0, 255, 128}; // bottom row, left
    const std::string png = resgen::PngWriter::image(3, 2, pixels);
    CCImage* image = new CCImage();
    ASSERT_TRUE(image->initWithImageData(const_cast<char*>(png.data()), static_cast<int>(png.size()), CCImage::kFmtPng));
    const unsigned char* data = image->getData();
    EXPECT_EQ(255, data[1 * 4]);
    EXPECT_EQ(255, data[1 * 4 + 3]);
    // Only red and alpha are checked here. Red is 0 whether or not the decoder multiplies colours
    // by alpha, while blue at alpha 128 would depend on it.
    EXPECT_EQ(0, data[3 * 4]);
    EXPECT_EQ(128, data[3 * 4 + 3]);
    EXPECT_EQ(0, data[0]);
    image->release();

    // A 3 by 2 image needs 6 pixels, so 5 are refused. In the next case the count of 0 does match
    // 0 * 2, so it is the zero width that must be refused.
    EXPECT_THROW(resgen::PngWriter::image(3, 2, std::vector<resgen::Rgba>(5)), std::invalid_argument);
    EXPECT_THROW(resgen::PngWriter::image(0, 2, std::vector<resgen::Rgba>()), std::invalid_argument);
}

TEST_F(WrittenFiles, PngColourOfANameIsStableAndDiffersBetweenNames)
{
    const resgen::Rgba a = resgen::PngWriter::colourFor("ZJM1.png");
    const resgen::Rgba b = resgen::PngWriter::colourFor("ZJM111.png");
    // Colours are compared through 1 by 1 PNGs, which takes in all channels at once.
    EXPECT_EQ(resgen::PngWriter::flat(1, 1, a), resgen::PngWriter::flat(1, 1, resgen::PngWriter::colourFor("ZJM1.png")));
    EXPECT_NE(resgen::PngWriter::flat(1, 1, a), resgen::PngWriter::flat(1, 1, b));
}

TEST_F(WrittenFiles, PlistReadsBackThroughTheEngineDictionary)
{
    resgen::PlistValue frame = resgen::PlistValue::dictionary();
    frame.set("frame", resgen::PlistValue::string("{{0,0},{4,4}}")).set("rotated", resgen::PlistValue::boolean(false));
    resgen::PlistValue frames = resgen::PlistValue::dictionary();
    frames.set("run1.png", frame);
    resgen::PlistValue root = resgen::PlistValue::dictionary();
    root.set("frames", frames).set("count", resgen::PlistValue::integer(3)).set("scale", resgen::PlistValue::real(0.5));
    // The "<" has to be escaped in the XML and come back as the plain character.
    root.set("name", resgen::PlistValue::string("a<b"));
    resources.writeFile("sheet.plist", resgen::PlistWriter::bytes(root));

    // The bare file name is found through the resource root that the fixture's SetUp pointed at
    // this directory.
    CCDictionary* read = CCDictionary::createWithContentsOfFile("sheet.plist");
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(3, read->valueForKey("count")->intValue());
    EXPECT_FLOAT_EQ(0.5f, read->valueForKey("scale")->floatValue());
    EXPECT_STREQ("a<b", read->valueForKey("name")->getCString());
    // The cast gives null for a missing key or a value of another type, and the assertion stops
    // the test before it is used.
    CCDictionary* readFrames = dynamic_cast<CCDictionary*>(read->objectForKey("frames"));
    ASSERT_NE(nullptr, readFrames);
    CCDictionary* readFrame = dynamic_cast<CCDictionary*>(readFrames->objectForKey("run1.png"));
    ASSERT_NE(nullptr, readFrame);
    EXPECT_STREQ("{{0,0},{4,4}}", readFrame->valueForKey("frame")->getCString());
    EXPECT_FALSE(readFrame->valueForKey("rotated")->boolValue());
}

} // namespace
