/*
 * Checks how a font definition becomes a text texture. Each style case renders the same word
 * twice, once through the texture and once directly through the image class with the values that
 * should reach it, and compares the bitmap sizes. The remaining tests cover a fixed box, a text
 * that cannot be drawn and an invalid alignment.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "AssertCatcher.h"
#include "SpriteTestKit.h"
#include "platform/CCImage.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;

namespace {

const char kFont[] = "DejaVu Sans";
const int kSize = 16;

// Renders the reference bitmap and keeps just its size. Width and height are passed as 0, so the
// text, stroke and shadow determine the size.
CCSize imageSize(bool stroke, float strokeSize, bool shadow, float shadowX, float shadowY)
{
    CCImage* image = new CCImage();
    image->initWithStringShadowStroke("Text", 0, 0, CCImage::kAlignTopLeft, kFont, kSize, 1, 1, 1, shadow, shadowX,
                                      shadowY, 0.5f, 0, stroke, 1, 1, 1, strokeSize);
    const CCSize size(image->getWidth(), image->getHeight());
    image->release();
    return size;
}

// The base that cases and tests modify. Font and size have to match those in imageSize, or the two
// bitmaps would differ for reasons unrelated to style.
ccFontDefinition definition()
{
    ccFontDefinition d;
    d.m_fontName = kFont;
    d.m_fontSize = kSize;
    return d;
}

struct StyleCase
{
    std::string name;
    // Edits the definition before rendering. The fields below are written out separately, so a
    // disabled part can carry a value here and be expected as 0 there.
    std::function<void(ccFontDefinition&)> style;
    // What the renderer is asked for: stroke on and its size, shadow on and its offset.
    bool stroke;
    float strokeSize;
    bool shadow;
    float shadowX;
    float shadowY;
};

void PrintTo(const StyleCase& c, std::ostream* os)
{
    *os << c.name;
}

class Texture2DTextStyle : public spritekit::GLTest, public ::testing::WithParamInterface<StyleCase>
{
};

// Padding shows what reached the renderer: a disabled part's values must not.
TEST_P(Texture2DTextStyle, TheBitmapHasThePaddingOfTheEnabledParts)
{
    ccFontDefinition d = definition();
    GetParam().style(d);
    CCTexture2D* texture = new CCTexture2D();
    ASSERT_TRUE(texture->initWithString("Text", d));
    // Sizes are compared in pixels, which leaves the content scale factor out of it.
    const CCSize expected =
        imageSize(GetParam().stroke, GetParam().strokeSize, GetParam().shadow, GetParam().shadowX, GetParam().shadowY);
    EXPECT_TRUE(expected.equals(texture->getContentSizeInPixels()))
        << texture->getContentSizeInPixels().width << " x " << texture->getContentSizeInPixels().height;
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    texture->release();
}

// The two disabled cases set a stroke size of 9 or an offset of (-4, 6) without the enabling flag.
// Their expected values equal those of the plain case, so a leaked value would show as extra
// padding.
INSTANTIATE_TEST_SUITE_P(
    Styles, Texture2DTextStyle,
    ::testing::Values(StyleCase{"Plain", [](ccFontDefinition&) {}, false, 0, false, 0, 0},
                      StyleCase{"Stroke",
                                [](ccFontDefinition& d) {
                                    d.m_stroke.m_strokeEnabled = true;
                                    d.m_stroke.m_strokeSize = 2.5f;
                                },
                                true, 2.5f, false, 0, 0},
                      StyleCase{"DisabledStrokeIgnored", [](ccFontDefinition& d) { d.m_stroke.m_strokeSize = 9; },
                                false, 0, false, 0, 0},
                      StyleCase{"Shadow",
                                [](ccFontDefinition& d) {
                                    d.m_shadow.m_shadowEnabled = true;
                                    d.m_shadow.m_shadowOffset = CCSize(-4, 6);
                                },
                                false, 0, true, -4, 6},
                      StyleCase{"DisabledShadowIgnored",
                                [](ccFontDefinition& d) { d.m_shadow.m_shadowOffset = CCSize(-4, 6); }, false, 0,
                                false, 0, 0}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return info.param.name; });

class Texture2DTextTest : public spritekit::GLTest
{
};

TEST_F(Texture2DTextTest, TheBoxSizesTheTexture)
{
    ccFontDefinition d = definition();
    // The fraction is cut off, not rounded: 120.7 gives a texture 120 pixels wide.
    d.m_dimensions = CCSize(120.7f, 50);
    d.m_vertAlignment = kCCVerticalTextAlignmentBottom;
    CCTexture2D* texture = new CCTexture2D();
    ASSERT_TRUE(texture->initWithString("Text", d));
    EXPECT_TRUE(CCSize(120, 50).equals(texture->getContentSizeInPixels()));
    texture->release();
}

TEST_F(Texture2DTextTest, ATextThatCannotBeDrawnLeavesTheTextureEmpty)
{
    CCTexture2D* texture = new CCTexture2D();
    // An empty string yields no bitmap, so init fails and the texture keeps GL name 0 and a zero
    // size.
    EXPECT_FALSE(texture->initWithString("", definition()));
    EXPECT_EQ(0u, texture->getName());
    EXPECT_TRUE(CCSizeZero.equals(texture->getContentSize()));
    texture->release();
}

TEST_F(Texture2DTextTest, AnUnknownVerticalAlignmentIsAnAssertion)
{
    ccFontDefinition d = definition();
    // The cast forces in a value that is no known alignment.
    d.m_vertAlignment = static_cast<CCVerticalTextAlignment>(3);
    CCTexture2D* texture = new CCTexture2D();
    EXPECT_ENGINE_ASSERT(texture->initWithString("Text", d), "Not supported alignment format!");
    texture->release();
}

} // namespace
