/*
 * Checks how a font name becomes the family to look up, and that text in a font named by GBK bytes
 * really leaves visible pixels. The name cases are a table run through one parameterised test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/CCImage.h"
#include "platform/linux/CCFontLibrary.h"

using namespace engine2d;

namespace {

// The Chinese name of Microsoft YaHei in the GBK code page: not UTF-8, not a path.
const char kGbkYaHei[] = "\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA";

struct FontNameCase
{
    const char* given;
    const char* family;
};

class FontLibraryFamily : public ::testing::TestWithParam<FontNameCase>
{
};

TEST_P(FontLibraryFamily, NameGivesTheFamilyLookedUp)
{
    EXPECT_EQ(GetParam().family, CCFontLibrary::familyFromFontName(GetParam().given));
}

// The alias needs an exact match of all its bytes; other names pass through unchanged, except that
// a path loses its directory and extension.
INSTANTIATE_TEST_SUITE_P(Names, FontLibraryFamily,
                         ::testing::Values(FontNameCase{kGbkYaHei, "Microsoft YaHei"},
                                           // One byte short or one byte more is no alias.
                                           FontNameCase{"\xCE\xA2\xC8\xED\xD1\xC5\xBA", "\xCE\xA2\xC8\xED\xD1\xC5\xBA"},
                                           FontNameCase{"\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA\xDA",
                                                        "\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA\xDA"},
                                           FontNameCase{"fonts/Title.ttf", "Title"},
                                           FontNameCase{"DFPKanTingLiuW9", "DFPKanTingLiuW9"}));

TEST(FontLibrary, TextInTheGbkNamedFontIsDrawn)
{
    CCImage* image = new CCImage();
    ASSERT_TRUE(image->initWithString("1:01:01", 0, 0, CCImage::kAlignCenter, kGbkYaHei, 20));
    bool ink = false;
    const unsigned char* pixels = image->getData();
    for (int i = 0; i < image->getWidth() * image->getHeight() && !ink; ++i)
    {
        // Pixels are four bytes each with alpha last; one pixel that is not fully transparent is
        // enough.
        ink = pixels[i * 4 + 3] != 0;
    }
    // The pixel pointer belongs to the image, so the scan has to be finished before this release.
    image->release();
    EXPECT_TRUE(ink);
}

} // namespace
