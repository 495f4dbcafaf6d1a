/*
 * Each case writes a one-key config.plist, loads it, creates the shared director and then compares
 * the default alpha pixel format of CCTexture2D with the expected one. The director reads the
 * setting while it is being created, so the settings have to be loaded first. The format is static
 * state, which is why TearDown puts it back after the purge.
 */
#include <gtest/gtest.h>

#include "ResourceTreeFixture.h"
#include "CCConfiguration.h"
#include "CCDirector.h"
#include "EngineReset.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;

namespace {

struct PngFormatCase
{
    const char* setting;
    // Differs from the expected format in the three rgba cases, so an ignored setting fails there;
    // for "bgra" the two are equal, since that name must leave the format alone.
    CCTexture2DPixelFormat before;
    CCTexture2DPixelFormat expected;
};

void PrintTo(const PngFormatCase& c, std::ostream* os)
{
    *os << c.setting;
}

// GoogleTest accepts only letters, digits and underscores here and wants unique names, which
// limits what a setting may contain.
std::string caseName(const ::testing::TestParamInfo<PngFormatCase>& info)
{
    return info.param.setting;
}

class DirectorTextureSettingsTest : public ResourceTreeFixture,
                                    public ::testing::WithParamInterface<PngFormatCase>
{
protected:
    void TearDown() override
    {
        testkit::purgeEngine();
        CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA8888);
        ResourceTreeFixture::TearDown();
    }

    void loadSettings(const std::string& pngFormat)
    {
        resources.writeFile("config.plist",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            "<key>engine2d.texture.pixel_format_for_png</key><string>" + pngFormat + "</string>"
            "</dict></plist>\n");
        ASSERT_TRUE(CCConfiguration::sharedConfiguration()->loadConfigFile("config.plist"));
    }
};

TEST_P(DirectorTextureSettingsTest, PngPixelFormatSettingSetsTheDefaultAlphaFormat)
{
    const PngFormatCase& c = GetParam();
    loadSettings(c.setting);
    CCTexture2D::setDefaultAlphaPixelFormat(c.before);
    CCDirector::sharedDirector();
    EXPECT_EQ(c.expected, CCTexture2D::defaultAlphaPixelFormat());
}

INSTANTIATE_TEST_SUITE_P(Settings, DirectorTextureSettingsTest, ::testing::Values(
    PngFormatCase{"rgba8888", kCCTexture2DPixelFormat_RGB565, kCCTexture2DPixelFormat_RGBA8888},
    PngFormatCase{"rgba4444", kCCTexture2DPixelFormat_RGBA8888, kCCTexture2DPixelFormat_RGBA4444},
    PngFormatCase{"rgba5551", kCCTexture2DPixelFormat_RGBA8888, kCCTexture2DPixelFormat_RGB5A1},
    PngFormatCase{"bgra", kCCTexture2DPixelFormat_RGB565, kCCTexture2DPixelFormat_RGB565}),
    caseName);

} // namespace
