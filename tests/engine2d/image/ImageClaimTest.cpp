#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "TgaFixture.h"
#include "platform/CCImage.h"
#include "platform/CCImageTGA.h"
#include "platform/linux/CCImageBitmap.h"

using namespace engine2d;
using imagefixtures::Bytes;
using imagefixtures::TgaFile;

namespace {

// Files of a few dozen bytes whose headers claim pictures of tens of megabytes up to
// gigabytes. Each is refused before the decoder takes memory for the pixels; a decoder
// that allocated first would show here as a slow test and a large peak under ASan.
struct HostileCase
{
    const char* name;
    const char* file;
};

void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

const HostileCase kHostileFiles[] = {
    // Past the pixel limit.
    {"RunLengthTgaClaimingAGigabyte", "rle-claims-16384x16384.tga"},
    // Within the pixel limit, but 5 bytes of run-length data cannot describe 16 million pixels.
    {"RunLengthTgaTooShortForItsPixels", "rle-claims-4096x4096.tga"},
    // One pixel of plain data for 4 million pixels.
    {"PlainTgaShorterThanItsPixels", "plain-claims-2048x2048.tga"},
    // Past the pixel limit.
    {"PngClaimingAGigabyte", "png-claims-16384x16384.png"},
    // Within the pixel limit, but 69 bytes cannot inflate to 2 MB of rows.
    {"PngTooShortToInflateToItsRows", "png-claims-4000x4000.png"},
    {"JpegClaimingPastThePixelLimit", "jpeg-claims-65535x65535.jpg"},
};

class HostileImage : public ::testing::TestWithParam<HostileCase>
{
protected:
    Bytes file() const { return imagefixtures::readFile(std::string(HOSTILE_IMAGE_DIR "/") + GetParam().file); }
};

TEST_P(HostileImage, IsRefusedByTheImage)
{
    Bytes bytes = file();
    ASSERT_FALSE(bytes.empty());
    CCImage* image = new CCImage();
    EXPECT_FALSE(image->initWithImageData(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_EQ(nullptr, image->getData());
    image->release();
}

INSTANTIATE_TEST_SUITE_P(Files, HostileImage, ::testing::ValuesIn(kHostileFiles),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// The tile map loader reads TGA files without the image's format sniffing: a claim past
// the pixel limit is a memory error, data too short for the claim a reading error.
TEST(HostileTga, ClaimsAreRefusedByTheLoader)
{
    const std::pair<const char*, int> cases[] = {
        {"rle-claims-16384x16384.tga", TGA_ERROR_MEMORY},
        {"rle-claims-4096x4096.tga", TGA_ERROR_READING_FILE},
        {"plain-claims-2048x2048.tga", TGA_ERROR_READING_FILE},
    };
    for (const auto& c : cases)
    {
        Bytes bytes = imagefixtures::readFile(std::string(HOSTILE_IMAGE_DIR "/") + c.first);
        tImageTGA* info = tgaLoadBuffer(bytes.data(), bytes.size());
        ASSERT_NE(nullptr, info) << c.first;
        EXPECT_EQ(c.second, info->status) << c.first;
        EXPECT_EQ(nullptr, info->imageData) << c.first;
        tgaDestroy(info);
    }
}

// A run packet covers at most 128 pixels: 200 pixels of 24 bits need two packets, 8 bytes.
TEST(HostileTga, RunLengthDataIsMeasuredAgainstItsBestCompression)
{
    TgaFile file;
    file.type = TGA_TYPE_RLE_RGB;
    file.width = 200;
    file.height = 1;
    file.pixels = {0xFF, 1, 2, 3, 0xC7, 4, 5, 6};
    Bytes enough = file.bytes();
    tImageTGA* info = tgaLoadBuffer(enough.data(), enough.size());
    EXPECT_EQ(TGA_OK, info->status);
    tgaDestroy(info);

    file.pixels.pop_back();
    Bytes tooShort = file.bytes();
    info = tgaLoadBuffer(tooShort.data(), tooShort.size());
    EXPECT_EQ(TGA_ERROR_READING_FILE, info->status);
    tgaDestroy(info);
}

// The pixel limit is a setting: a program may lower it (the fuzzers do) or raise it.
class PixelLimitSetting : public ::testing::Test
{
protected:
    void TearDown() override { CCImageBitmap::setMaxPixels(CCImageBitmap::kDefaultMaxPixels); }
};

TEST_F(PixelLimitSetting, GovernsEveryDecoder)
{
    const Bytes rgba(4 * 4 * 4, 0x80);
    imagefixtures::PngFile png;
    png.width = 4;
    png.height = 4;
    png.samples = rgba;
    TgaFile tga;
    tga.width = 4;
    tga.height = 4;
    tga.pixels = Bytes(4 * 4 * 3, 0x80);
    const std::vector<std::pair<const char*, Bytes>> files = {
        {"png", png.bytes()},
        {"jpeg", imagefixtures::makeJpeg(4, 4, Bytes(4 * 4 * 3, 0x80), 90)},
        {"tga", tga.bytes()},
        {"webp", imagefixtures::makeWebp(4, 4, rgba)},
    };
    for (const auto& entry : files)
    {
        const CCImage::EImageFormat format = std::string(entry.first) == "webp" ? CCImage::kFmtWebp
                                                                                 : CCImage::kFmtUnKnown;
        for (std::size_t limit : {std::size_t(16), std::size_t(15)})
        {
            CCImageBitmap::setMaxPixels(limit);
            Bytes bytes = entry.second;
            CCImage* image = new CCImage();
            EXPECT_EQ(limit == 16, image->initWithImageData(bytes.data(), static_cast<int>(bytes.size()), format))
                << entry.first << " with a limit of " << limit;
            image->release();
        }
    }
}

TEST_F(PixelLimitSetting, DefaultsTo4096By4096)
{
    EXPECT_EQ(static_cast<std::size_t>(4096) * 4096, CCImageBitmap::maxPixels());
}

} // namespace
