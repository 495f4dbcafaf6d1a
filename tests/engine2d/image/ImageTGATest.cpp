/*
 * Checks that tgaLoadBuffer turns TGA bytes into packed RGB or RGBA pixels with the bottom row
 * first, and that input it refuses is reported through a status. Apart from the short-header test,
 * a test fills in a TgaFile, serialises it with bytes(), passes the result to load() and compares
 * pixelsOf() or the status with hand-written values. The fixture defaults describe a 2 x 2,
 * 24-bit, uncompressed, bottom-up image, so a test sets just the fields it is about.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <vector>

#include "TgaFixture.h"
#include "platform/CCImageTGA.h"

using namespace engine2d;
using imagefixtures::TgaFile;

namespace {

struct TgaDeleter
{
    void operator()(tImageTGA* info) const { tgaDestroy(info); }
};
typedef std::unique_ptr<tImageTGA, TgaDeleter> TgaPtr;

TgaPtr load(std::vector<unsigned char> bytes)
{
    // The vector dies when this returns, so the tests depend on the loaded pixels not pointing
    // into it.
    return TgaPtr(tgaLoadBuffer(bytes.data(), bytes.size()));
}

std::vector<unsigned char> pixelsOf(const tImageTGA& info)
{
    // Needs a non-null imageData, so check the status first. 2 x 2 pixels at 24 bits give 2 * 2 *
    // 3 = 12 bytes.
    const std::size_t size = static_cast<std::size_t>(info.width) * info.height * (info.pixelDepth / 8);
    return std::vector<unsigned char>(info.imageData, info.imageData + size);
}

// 2 x 2 pixels in file order (B, G, R): red, green, then blue, white.
const std::vector<unsigned char> kBgrRows = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};

TEST(ImageTGA, TopDownFileIsFlippedToBottomUpWithRgbOrder)
{
    TgaFile file;
    // Bit 5 of the descriptor says that the first row in the file is the top one. The second file
    // row (blue, white) must therefore come out first.
    file.descriptor = 0x20;
    file.pixels = kBgrRows;
    TgaPtr info = load(file.bytes());
    ASSERT_TRUE(info);
    EXPECT_EQ(TGA_OK, info->status);
    EXPECT_EQ(0, info->flipped);
    EXPECT_EQ((std::vector<unsigned char>{0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0}), pixelsOf(*info));
}

TEST(ImageTGA, BottomUpFileKeepsItsRowOrder)
{
    TgaFile file;
    file.pixels = kBgrRows;
    TgaPtr info = load(file.bytes());
    ASSERT_EQ(TGA_OK, info->status);
    EXPECT_EQ((std::vector<unsigned char>{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}), pixelsOf(*info));
}

TEST(ImageTGA, ImageIdAndColorMapAreSkipped)
{
    TgaFile file;
    file.idLength = 5;
    // Three 24-bit entries take 9 bytes, so with the ID field 14 filler bytes lie between header
    // and pixels.
    file.colorMapEntries = 3;
    file.pixels = kBgrRows;
    TgaPtr info = load(file.bytes());
    ASSERT_EQ(TGA_OK, info->status);
    EXPECT_EQ((std::vector<unsigned char>{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}), pixelsOf(*info));
}

TEST(ImageTGA, RunLengthPacketsDecode)
{
    TgaFile file;
    file.type = TGA_TYPE_RLE_RGB;
    // Pixels are now four bytes, B, G, R, A. In a packet header the high bit marks a run and the
    // low seven bits hold the count minus one: 0x82 is a run of 3, 0x00 one raw pixel.
    file.depth = 32;
    // A run of three red pixels, then one raw blue pixel.
    file.pixels = {0x82, 0, 0, 255, 200, 0x00, 255, 0, 0, 100};
    TgaPtr info = load(file.bytes());
    ASSERT_EQ(TGA_OK, info->status);
    EXPECT_EQ((std::vector<unsigned char>{255, 0, 0, 200, 255, 0, 0, 200, 255, 0, 0, 200, 0, 0, 255, 100}),
              pixelsOf(*info));
}

TEST(ImageTGA, RunLongerThanTheImageStopsAtTheLastPixel)
{
    TgaFile file;
    file.type = TGA_TYPE_RLE_RGB;
    // 0xFF announces a run of 128 pixels, but the image has room for 4.
    file.pixels = {0xFF, 1, 2, 3};
    TgaPtr info = load(file.bytes());
    ASSERT_EQ(TGA_OK, info->status);
    EXPECT_EQ((std::vector<unsigned char>{3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1}), pixelsOf(*info));
}

TEST(ImageTGA, RunLengthFileCutShortStillSucceeds)
{
    TgaFile file;
    file.type = TGA_TYPE_RLE_RGB;
    // The raw packet promises two pixels, six bytes, and only four follow. The complete pixel is
    // kept; the stray byte 4 is dropped and the rest reads as zero.
    file.pixels = {0x01, 1, 2, 3, 4};
    TgaPtr info = load(file.bytes());
    ASSERT_EQ(TGA_OK, info->status);
    EXPECT_EQ((std::vector<unsigned char>{3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}), pixelsOf(*info));
}

struct RefusalCase
{
    const char* name;
    TgaFile file;
    int status;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of dumping the
// raw bytes of the parameter.
void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImageTGARefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ImageTGARefusal, ReportsTheStatus)
{
    TgaPtr info = load(GetParam().file.bytes());
    ASSERT_TRUE(info);
    EXPECT_EQ(GetParam().status, info->status);
    EXPECT_EQ(nullptr, info->imageData);
}

TgaFile withType(unsigned char type)
{
    TgaFile file;
    file.type = type;
    file.pixels = kBgrRows;
    return file;
}

TgaFile withDepth(unsigned char depth)
{
    TgaFile file;
    file.depth = depth;
    // Even 2 x 2 pixels of 5 bytes need only 20, so a refusal cannot be put down to missing data.
    file.pixels = std::vector<unsigned char>(64, 1);
    return file;
}

TgaFile withSize(int width, int height)
{
    TgaFile file;
    file.width = width;
    file.height = height;
    file.pixels = kBgrRows;
    return file;
}

// The size cases carry just 12 pixel bytes, so getting the memory status rather than the reading
// one shows that dimensions are checked before pixels are read. 0x8002 is negative as a signed
// 16-bit value, -32766.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, ImageTGARefusal,
    ::testing::Values(RefusalCase{"ColorMapped", withType(TGA_TYPE_INDEXED), TGA_ERROR_INDEXED_COLOR},
                      RefusalCase{"RunLengthColorMapped", withType(9), TGA_ERROR_COMPRESSED_FILE},
                      RefusalCase{"DeeperThan32Bits", withDepth(40), TGA_ERROR_MEMORY},
                      RefusalCase{"ZeroDepth", withDepth(0), TGA_ERROR_MEMORY},
                      RefusalCase{"ZeroWidth", withSize(0, 2), TGA_ERROR_MEMORY},
                      RefusalCase{"NegativeHeight", withSize(2, 0x8002), TGA_ERROR_MEMORY},
                      // More pixels than a bitmap may hold.
                      RefusalCase{"MorePixelsThanABitmapHolds", withSize(32767, 8193), TGA_ERROR_MEMORY}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(ImageTGA, HeaderShorterThan18BytesIsAHeaderError)
{
    std::vector<unsigned char> bytes(17, 0);
    TgaPtr info(tgaLoadBuffer(bytes.data(), bytes.size()));
    EXPECT_EQ(TGA_ERROR_MEMORY, info->status);
}

TEST(ImageTGA, PlainFileShorterThanItsPixelsIsAReadingError)
{
    TgaFile file;
    // One byte short of the 12 needed. Unlike a run-length file cut short, this is an error.
    file.pixels = std::vector<unsigned char>(kBgrRows.begin(), kBgrRows.end() - 1);
    TgaPtr info = load(file.bytes());
    EXPECT_EQ(TGA_ERROR_READING_FILE, info->status);
}

} // namespace
