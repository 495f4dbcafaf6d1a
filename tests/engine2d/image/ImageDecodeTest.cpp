/*
 * Builds small image files in memory, decodes them through CCImage and compares size, flags and
 * chosen pixels with known values. Decoded pixels are four bytes each, top row first, whatever the
 * source format. Further tables hold input that must be refused: damaged or mismatched data, and
 * files whose headers claim more pixels or strip bytes than the limits allow. A refused image must
 * be left without pixel data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <tiffio.h>

#include "ImageFixtures.h"
#include "TempDir.h"
#include "TgaFixture.h"
#include "platform/CCImage.h"

using namespace engine2d;
using imagefixtures::Bytes;
using imagefixtures::PngFile;
using imagefixtures::TgaFile;

namespace {

// One pixel to check, with y counted from the top row. The components are ints so that they can be
// compared within a tolerance.
struct Probe
{
    unsigned x;
    unsigned y;
    std::vector<int> rgba;
};

// The width and height serve twice: they are passed to the decoder and then expected back from it.
// The tolerance is per component and is 0 for lossless formats.
struct DecodeCase
{
    std::string name;
    Bytes file;
    CCImage::EImageFormat format;
    unsigned width;
    unsigned height;
    bool premultiplied;
    std::vector<Probe> probes;
    int tolerance;
};

// GoogleTest finds this overload by argument type and prints the name in failure messages in place
// of a dump of the whole structure.
void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << c.name;
}

// The size stays at the fixture's default, so the samples must match it; a caller that needs
// another size sets it afterwards.
PngFile png(int colorType, int bitDepth, Bytes samples)
{
    PngFile file;
    file.colorType = colorType;
    file.bitDepth = bitDepth;
    file.samples = std::move(samples);
    return file;
}

// Index 1 is blue with alpha 64, so premultiplying gives 255 * 64 / 255 = 64 and pixel (1, 0) is
// expected as (0, 0, 64, 64).
Bytes paletteWithTransparency()
{
    PngFile file = png(3, 8, {0, 1, 1, 0});
    file.palette = {255, 0, 0, 0, 0, 255};
    file.transparency = {255, 64};
    return file.bytes();
}

// Each row starts on a new byte: 0x10 is 00 01 followed by four unused bits, and 0x40 is 01 00
// followed by four more.
Bytes twoBitPalette()
{
    // Row 0: indices 0, 1; row 1: indices 1, 0 (2 bits each, high bits first).
    PngFile file = png(3, 2, {0x10, 0x40});
    file.palette = {255, 0, 0, 0, 0, 255};
    return file.bytes();
}

Bytes sixteenBitRgba()
{
    // (0xFF00, 0x8000, 0, 0xFFFF) then (0xFFFF, 0, 0, 0x8080); the second row transparent.
    Bytes samples = {0xFF, 0x00, 0x80, 0x00, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x80, 0x80};
    // Four pixels of four 2-byte components take 32 bytes. Decoding keeps the high byte of each,
    // so 0xFF00 becomes 255 and alpha 0x8080 becomes 128, which scales the second pixel's red to
    // 128.
    samples.resize(32, 0);
    return png(6, 16, samples).bytes();
}

// A single flat colour at quality 100 loses very little, which lets the test use a tolerance of 3.
Bytes solidJpeg()
{
    Bytes rgb;
    for (int i = 0; i < 64; ++i)
    {
        rgb.insert(rgb.end(), {200, 100, 50});
    }
    return imagefixtures::makeJpeg(8, 8, rgb, 100);
}

Bytes tiffOf(const Bytes& pixels, int channels)
{
    // The TIFF is built through a real file. The bytes are already in the return value when the
    // directory object is destroyed.
    testkit::TempDir scratch;
    return imagefixtures::makeTiff(2, 2, pixels, channels, scratch.pathOf("fixture.tif"));
}

Bytes plainTga()
{
    TgaFile file;
    // Bottom row first: red, green; then the top row: blue, white (B, G, R order).
    file.pixels = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
    return file.bytes();
}

// Exercises the header fields the plain file leaves alone: an identifier and a colour map that
// must be skipped to reach the pixels, and rows stored from the top. Packet 0x82 repeats one pixel
// 0x02 + 1 = 3 times, crossing from the first row into the second; packet 0x00 then carries a
// single literal pixel, opaque blue.
Bytes topDownRleTga()
{
    TgaFile file;
    file.type = 10;
    file.depth = 32;
    file.descriptor = 0x28;
    file.idLength = 3;
    file.colorMapEntries = 2;
    file.pixels = {0x82, 0, 0, 255, 128, 0x00, 255, 0, 0, 255};
    return file.bytes();
}

// Straight alpha, with the third pixel fully transparent: premultiplying turns its blue 255 into
// 0, while a decoder that keeps straight alpha leaves the first pixel's red at 255.
const Bytes kRgbaSamples = {255, 0, 0, 128, 0, 255, 0, 255, 0, 0, 255, 0, 10, 20, 30, 255};
const Bytes kRgbSamples = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};

std::vector<DecodeCase> decodeCases()
{
    return {
        {"PngWithAlpha", png(6, 8, kRgbaSamples).bytes(), CCImage::kFmtPng, 2, 2, true,
         {{0, 0, {128, 0, 0, 128}}, {1, 0, {0, 255, 0, 255}}, {0, 1, {0, 0, 0, 0}}, {1, 1, {10, 20, 30, 255}}}, 0},
        {"PngWithoutAlpha", png(2, 8, kRgbSamples).bytes(), CCImage::kFmtPng, 2, 2, false,
         {{0, 0, {255, 0, 0, 255}}, {1, 1, {10, 20, 30, 255}}}, 0},
        {"PngPaletteWithTransparency", paletteWithTransparency(), CCImage::kFmtPng, 2, 2, true,
         {{0, 0, {255, 0, 0, 255}}, {1, 0, {0, 0, 64, 64}}}, 0},
        {"PngTwoBitPalette", twoBitPalette(), CCImage::kFmtPng, 2, 2, false,
         {{0, 0, {255, 0, 0, 255}}, {1, 0, {0, 0, 255, 255}}, {0, 1, {0, 0, 255, 255}}}, 0},
        {"Png16Bit", sixteenBitRgba(), CCImage::kFmtPng, 2, 2, true,
         {{0, 0, {255, 128, 0, 255}}, {1, 0, {128, 0, 0, 128}}}, 0},
        {"PngGray", png(0, 8, {0, 100, 200, 255}).bytes(), CCImage::kFmtPng, 2, 2, false,
         {{1, 0, {100, 100, 100, 255}}, {0, 1, {200, 200, 200, 255}}}, 0},
        // The format only picks the path: the platform decoder reads what the bytes are.
        {"PngNamedJpeg", png(2, 8, kRgbSamples).bytes(), CCImage::kFmtJpg, 2, 2, false,
         {{0, 1, {0, 0, 255, 255}}}, 0},
        {"Jpeg", solidJpeg(), CCImage::kFmtJpg, 8, 8, false, {{3, 3, {200, 100, 50, 255}}}, 3},
        {"TiffWithAlpha", tiffOf(kRgbaSamples, 4), CCImage::kFmtTiff, 2, 2, true,
         {{0, 0, {128, 0, 0, 128}}, {1, 1, {10, 20, 30, 255}}}, 0},
        {"TiffWithoutAlpha", tiffOf(kRgbSamples, 3), CCImage::kFmtTiff, 2, 2, false,
         {{0, 0, {255, 0, 0, 255}}, {1, 1, {10, 20, 30, 255}}}, 0},
        {"WebpKeepsStraightAlpha", imagefixtures::makeWebp(2, 2, kRgbaSamples), CCImage::kFmtWebp, 2, 2, false,
         {{0, 0, {255, 0, 0, 128}}, {1, 1, {10, 20, 30, 255}}}, 0},
        {"TgaPlainBottomUp", plainTga(), CCImage::kFmtUnKnown, 2, 2, false,
         {{0, 0, {0, 0, 255, 255}}, {1, 0, {255, 255, 255, 255}}, {0, 1, {255, 0, 0, 255}}}, 0},
        {"TgaRunLengthTopDown", topDownRleTga(), CCImage::kFmtUnKnown, 2, 2, true,
         {{0, 0, {128, 0, 0, 128}}, {0, 1, {128, 0, 0, 128}}, {1, 1, {0, 0, 255, 255}}}, 0},
        {"RawData", {1, 2, 3, 4, 5, 6, 7, 8}, CCImage::kFmtRawData, 2, 1, false, {{1, 0, {5, 6, 7, 8}}}, 0},
    };
}

class ImageDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ImageDecode, ReportsSizeFlagsAndPixels)
{
    const DecodeCase& c = GetParam();
    CCImage* image = new CCImage();
    // The parameter is const and shared, so the decoder works on a copy.
    Bytes file = c.file;
    // Raw data has no header, so its size can come only from these arguments. A failure stops the
    // test here, before any pixel is read.
    ASSERT_TRUE(image->initWithImageData(file.data(), static_cast<int>(file.size()), c.format,
                                         static_cast<int>(c.width), static_cast<int>(c.height)));
    EXPECT_EQ(c.width, image->getWidth());
    EXPECT_EQ(c.height, image->getHeight());
    EXPECT_EQ(8, image->getBitsPerComponent());
    // This holds for sources without alpha as well, since their pixels are filled out with alpha
    // 255. Only the premultiplied flag tells the cases apart.
    EXPECT_TRUE(image->hasAlpha());
    EXPECT_EQ(c.premultiplied, image->isPremultipliedAlpha());
    for (const Probe& probe : c.probes)
    {
        // Rows follow each other without padding: in an image 2 pixels wide, pixel (1, 1) starts
        // at (1 * 2 + 1) * 4 = 12.
        const unsigned char* pixel = image->getData() + (probe.y * c.width + probe.x) * 4;
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(probe.rgba[i], pixel[i], c.tolerance)
                << "pixel (" << probe.x << ", " << probe.y << ") component " << i;
        }
    }
    image->release();
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EveryFormat, ImageDecode, ::testing::ValuesIn(decodeCases()),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

struct RefusalCase
{
    std::string name;
    Bytes file;
    // Kept apart from the buffer's own size so that a case can pass a length of 0 along with a
    // valid file.
    int length;
    CCImage::EImageFormat format;
    int width;
    int height;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

// Keeps the first bytes of a file; the count must not exceed the size of the input.
Bytes cut(const Bytes& bytes, std::size_t keep)
{
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep));
}

std::vector<RefusalCase> refusalCases()
{
    // The same PNG is valid in the decode table, so here the length, the cut or the chosen path
    // must be what causes the refusal.
    const Bytes pngBytes = png(6, 8, kRgbaSamples).bytes();
    const Bytes jpegBytes = solidJpeg();
    return {
        {"EmptyLength", pngBytes, 0, CCImage::kFmtPng, 0, 0},
        {"NotAnImage", Bytes(64, 'x'), 64, CCImage::kFmtUnKnown, 0, 0},
        {"TruncatedPng", cut(pngBytes, pngBytes.size() / 2), static_cast<int>(pngBytes.size() / 2),
         CCImage::kFmtPng, 0, 0},
        {"JpegCutInsideItsHeader", cut(jpegBytes, 200), 200, CCImage::kFmtJpg, 0, 0},
        {"PngThroughWebpPath", pngBytes, static_cast<int>(pngBytes.size()), CCImage::kFmtWebp, 0, 0},
        {"RawZeroWidth", Bytes(16, 1), 16, CCImage::kFmtRawData, 0, 2},
        // The raw path copies width x height x 4 bytes: a shorter buffer is refused.
        {"RawShorterThanItsPixels", Bytes(15, 1), 15, CCImage::kFmtRawData, 2, 2},
    };
}

class ImageRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ImageRefusal, FailsWithoutData)
{
    const RefusalCase& c = GetParam();
    CCImage* image = new CCImage();
    Bytes file = c.file;
    EXPECT_FALSE(image->initWithImageData(file.data(), c.length, c.format, c.width, c.height));
    EXPECT_EQ(nullptr, image->getData());
    EXPECT_EQ(0, image->getWidth());
    image->release();
}

INSTANTIATE_TEST_SUITE_P(BadInput, ImageRefusal, ::testing::ValuesIn(refusalCases()),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// Past the default pixel limit (4096 x 4096) many times over, and by one column past 16384 x 16384.
const unsigned kOversizeWidth = 16385;
// 16385 * 16384 is 268,451,840 pixels, a little over 1 GiB at four bytes each.
const unsigned kOversizeHeight = 16384;

Bytes pngPastThePixelLimit()
{
    // 1-bit grey keeps a complete file of that size small.
    const std::size_t rowBytes = (kOversizeWidth + 7) / 8;
    // A row of 16385 bits needs 2049 bytes, as the last pixel spills into one more byte.
    PngFile file = png(0, 1, Bytes(rowBytes * kOversizeHeight, 0));
    file.width = kOversizeWidth;
    file.height = kOversizeHeight;
    return file.bytes();
}

// The library decodes a file cut short as grey, so only the limit refuses this claim.
Bytes jpegClaimingPastThePixelLimit()
{
    Bytes jpeg = solidJpeg();
    // Start of frame: marker, length (2), precision (1), height (2), width (2).
    const unsigned char startOfFrame[] = {0xFF, 0xC0};
    // This relies on the fixture writing a baseline frame, whose marker is 0xFFC0. The sizes are
    // big-endian: 16385 is 0x4001, stored as 0x40, 0x01. The compressed data still describes 8 x 8
    // pixels.
    const auto frame = std::search(jpeg.begin(), jpeg.end(), std::begin(startOfFrame), std::end(startOfFrame));
    frame[5] = static_cast<unsigned char>(kOversizeHeight >> 8);
    frame[6] = static_cast<unsigned char>(kOversizeHeight & 0xFF);
    frame[7] = static_cast<unsigned char>(kOversizeWidth >> 8);
    frame[8] = static_cast<unsigned char>(kOversizeWidth & 0xFF);
    return jpeg;
}

// 4096 x 4096 pixels fit the limit, but 62 extra samples make the one strip 1.09 GB;
// only its first row is stored.
Bytes tiffWithAStripPastTheByteLimit()
{
    const unsigned side = 4096;
    const int samples = 65;
    testkit::TempDir scratch;
    const std::string path = scratch.pathOf("strip.tif");
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, side);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, side);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    // Putting all rows into one strip makes its decoded size 4096 * 4096 * 65 = 1,090,519,040
    // bytes.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, side);
    // RGB accounts for three of the 65 samples, and the other 62 have to be declared as extra. The
    // field takes a count and then an array through variable arguments, so the types passed must
    // match what the library reads.
    std::vector<uint16_t> extra(samples - 3, EXTRASAMPLE_UNSPECIFIED);
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, static_cast<uint16_t>(extra.size()), extra.data());
    Bytes row(static_cast<std::size_t>(side) * samples, 0);
    TIFFWriteScanline(tiff, row.data(), 0, 0);
    // Closing writes the directory and any buffered data, so it has to come before the file is
    // read back.
    TIFFClose(tiff);
    return imagefixtures::readFile(path);
}

struct OversizeCase
{
    std::string name;
    // A function rather than the bytes, so each large file is built only when its test runs and is
    // not held in the parameter list.
    Bytes (*make)();
};

void PrintTo(const OversizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImageOversize : public ::testing::TestWithParam<OversizeCase> {};

// A header of a few bytes can claim any size; each of these files decodes without the
// limits and would hold more than a gigabyte.
TEST_P(ImageOversize, IsRefusedBeforeItsMemoryIsTaken)
{
    Bytes file = GetParam().make();
    CCImage* image = new CCImage();
    // No format is given, so the decoder has to work from the file's contents.
    EXPECT_FALSE(image->initWithImageData(file.data(), static_cast<int>(file.size())));
    EXPECT_EQ(nullptr, image->getData());
    image->release();
}

INSTANTIATE_TEST_SUITE_P(Claims, ImageOversize,
                         ::testing::Values(OversizeCase{"Png", pngPastThePixelLimit},
                                           OversizeCase{"Jpeg", jpegClaimingPastThePixelLimit},
                                           OversizeCase{"TiffStrip", tiffWithAStripPastTheByteLimit}),
                         [](const ::testing::TestParamInfo<OversizeCase>& info) { return info.param.name; });

TEST(ImageRefusal, NullDataFails)
{
    CCImage* image = new CCImage();
    // The length is not zero, so the null pointer alone must cause the refusal.
    EXPECT_FALSE(image->initWithImageData(nullptr, 16, CCImage::kFmtPng));
    image->release();
}

} // namespace
