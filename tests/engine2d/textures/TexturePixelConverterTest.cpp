/*
 * Converts two fixed pixels to each packed or reduced format and compares the output bytes
 * exactly. Each case picks the RGBA or the RGB source, and helpers assemble the expected 16-bit
 * words from channel values already cut to their bit widths. A separate test covers the layouts
 * that need no conversion, where convert returns false and leaves the output empty.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <cstring>
#include <vector>

#include "textures/CCTexturePixelConverter.h"

using namespace engine2d;

namespace {

// Two pixels with known conversions: R 255 G 128 B 64 A 255 and R 200 G 100 B 50 A 127.
const unsigned char kRgba[] = {255, 128, 64, 255, 200, 100, 50, 127};
// The same two pixels without alpha, so RGB565 must come out equal from either source.
const unsigned char kRgb[] = {255, 128, 64, 200, 100, 50};

// Copies the words in the machine's own byte order, so the expected bytes hold native 16-bit
// values.
std::vector<unsigned char> words(uint16_t first, uint16_t second)
{
    std::vector<unsigned char> bytes(4);
    memcpy(bytes.data(), &first, 2);
    memcpy(bytes.data() + 2, &second, 2);
    return bytes;
}

// Channels are not masked, so callers pass reduced values. Low bits are dropped, not rounded: 200
// becomes 200 >> 3 = 25, where scaling to 31 and rounding would give 24.
uint16_t rgb565(unsigned r, unsigned g, unsigned b) { return static_cast<uint16_t>(r << 11 | g << 5 | b); }
uint16_t rgba4444(unsigned r, unsigned g, unsigned b, unsigned a)
{
    return static_cast<uint16_t>(r << 12 | g << 8 | b << 4 | a);
}
// Alpha keeps only its top bit: 255 gives 1 and 127 gives 0.
uint16_t rgb5a1(unsigned r, unsigned g, unsigned b, unsigned a)
{
    return static_cast<uint16_t>(r << 11 | g << 6 | b << 1 | a);
}

struct ConversionCase
{
    const char* name;
    CCTexture2DPixelFormat format;
    bool fromAlpha;
    std::vector<unsigned char> expected;
};

void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << c.name;
}

class PixelConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(PixelConversion, ProducesExactBytes)
{
    const ConversionCase& c = GetParam();
    std::vector<unsigned char> out;
    // The source array and the flag must agree: reading kRgb as RGBA would take 8 bytes from an
    // array of 6.
    ASSERT_TRUE(CCTexturePixelConverter::convert(c.fromAlpha ? kRgba : kRgb, 2, c.fromAlpha, c.format, out));
    EXPECT_EQ(c.expected, out);
}

// For I8 the first pixel gives 76.245 + 75.136 + 7.296 = 158.677, hence 159. AI88 puts the
// intensity before the alpha of each pixel.
INSTANTIATE_TEST_SUITE_P(
    EveryFormat, PixelConversion,
    ::testing::Values(
        ConversionCase{"RGB565", kCCTexture2DPixelFormat_RGB565, true, words(rgb565(31, 32, 8), rgb565(25, 25, 6))},
        ConversionCase{"RGB565FromRgb", kCCTexture2DPixelFormat_RGB565, false,
                       words(rgb565(31, 32, 8), rgb565(25, 25, 6))},
        ConversionCase{"RGBA4444", kCCTexture2DPixelFormat_RGBA4444, true,
                       words(rgba4444(15, 8, 4, 15), rgba4444(12, 6, 3, 7))},
        ConversionCase{"RGB5A1", kCCTexture2DPixelFormat_RGB5A1, true,
                       words(rgb5a1(31, 16, 8, 1), rgb5a1(25, 12, 6, 0))},
        ConversionCase{"A8", kCCTexture2DPixelFormat_A8, true, {255, 127}},
        // Luminance with BT.601 weights: 0.299 R + 0.587 G + 0.114 B, rounded.
        ConversionCase{"I8", kCCTexture2DPixelFormat_I8, true, {159, 124}},
        ConversionCase{"AI88", kCCTexture2DPixelFormat_AI88, true, {159, 255, 124, 127}},
        ConversionCase{"RGB888", kCCTexture2DPixelFormat_RGB888, true, {255, 128, 64, 200, 100, 50}}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

// False means that the caller can use the source as it is. RGB888 passes through only from RGB
// input; from RGBA it is converted, as the table above shows.
TEST(PixelConversionPassThrough, NativeLayoutsUploadTheSourceBytes)
{
    std::vector<unsigned char> out;
    EXPECT_FALSE(CCTexturePixelConverter::convert(kRgba, 2, true, kCCTexture2DPixelFormat_RGBA8888, out));
    EXPECT_FALSE(CCTexturePixelConverter::convert(kRgb, 2, false, kCCTexture2DPixelFormat_RGB888, out));
    EXPECT_TRUE(out.empty());
}

} // namespace
