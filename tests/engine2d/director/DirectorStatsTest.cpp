#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "CCDirector.h"
#include "CCFPSImages.h"
#include "EngineReset.h"
#include "FixedStepClock.h"
#include "HeadlessGL.h"
#include "platform/CCImage.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCEGLView.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kFrameWidth = 640;
const int kFrameHeight = 960;
// Each statistics line is 17 units above the one below; at a 640 x 960 design the overlay
// is scaled by 3, so the lines are 51 pixels apart.
const int kLineStep = 51;

class DirectorStatsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_HEADLESS_GL(gl);
        view = CCEGLView::sharedOpenGLView();
        // The view lives for the process and earlier tests may have left another design on it.
        view->setFrameSize(kFrameWidth, kFrameHeight);
        director = CCDirector::sharedDirector();
        director->setOpenGLView(view);
        view->setDesignResolutionSize(kFrameWidth, kFrameHeight, kResolutionExactFit);
        director->setDisplayStats(true);
    }

    void TearDown() override
    {
        // The view lives for the process: it goes back to showing its frame unscaled.
        if (view)
        {
            view->setDesignResolutionSize(kFrameWidth, kFrameHeight, kResolutionExactFit);
        }
        testkit::purgeEngine();
        CCDirectorCaller::destroy();
    }

    void frame()
    {
        clock.step();
        director->drawScene();
    }

    bool lit(int x, int y) { return gl.pixel(x, y).r > 128; }

    // The first character of the line drawn at the given height, at scale 3, is a '0': a
    // lit left stroke around a dark middle.
    void expectZeroAt(int lineBottom)
    {
        EXPECT_TRUE(lit(7, lineBottom + 27)) << "line at " << lineBottom;
        EXPECT_FALSE(lit(16, lineBottom + 27)) << "line at " << lineBottom;
    }

    testkit::HeadlessGL gl{kFrameWidth, kFrameHeight};
    testkit::FixedStepClock clock;
    CCEGLView* view = nullptr;
    CCDirector* director = nullptr;
};

TEST_F(DirectorStatsTest, TheDigitsImageHoldsTwelveDistinctGlyphs)
{
    CCImage* image = new CCImage();
    ASSERT_TRUE(image->initWithImageData(const_cast<unsigned char*>(cc_fps_images_png()),
                                         static_cast<int>(cc_fps_images_len()), CCImage::kFmtUnKnown));
    EXPECT_EQ(kFPSImageWidth, image->getWidth());
    EXPECT_EQ(kFPSImageHeight, image->getHeight());
    ASSERT_TRUE(image->hasAlpha());

    const unsigned char* pixels = image->getData();
    std::set<std::vector<unsigned char>> glyphs;
    for (unsigned int cell = 0; cell < 12; ++cell)
    {
        std::vector<unsigned char> alpha;
        for (unsigned int y = 0; y < kFPSGlyphHeight; ++y)
        {
            for (unsigned int x = cell * kFPSGlyphWidth; x < (cell + 1) * kFPSGlyphWidth; ++x)
            {
                alpha.push_back(pixels[(y * kFPSImageWidth + x) * 4 + 3]);
            }
        }
        glyphs.insert(alpha);
    }
    EXPECT_EQ(12u, glyphs.size());
    for (unsigned int x = 0; x < kFPSImageWidth; ++x)
    {
        EXPECT_EQ(0, pixels[((kFPSImageHeight - 1) * kFPSImageWidth + x) * 4 + 3]) << "bottom row at " << x;
    }
    image->release();
}

TEST_F(DirectorStatsTest, TheOverlayShowsItsThreeLinesScaledToTheDesignHeight)
{
    frame();
    expectZeroAt(0);
    expectZeroAt(kLineStep);
    expectZeroAt(2 * kLineStep);
    EXPECT_FALSE(lit(7, 3 * kLineStep + 27));

    director->setDisplayStats(false);
    frame();
    EXPECT_FALSE(lit(7, 27));
}

TEST_F(DirectorStatsTest, TheFrameRateIsShownAfterHalfASecond)
{
    // "00.0" until then; 31 frames of 1/60 s make "60.0", whose '6' is dark at the upper right.
    for (int i = 0; i < 30; ++i)
    {
        frame();
    }
    EXPECT_TRUE(lit(25, 37));
    frame();
    EXPECT_FALSE(lit(25, 37));
    EXPECT_TRUE(lit(7, 37));
}

TEST_F(DirectorStatsTest, OnlyANewContentScaleFactorRebuildsTheOverlay)
{
    CCTexture2D* digits = CCTextureCache::sharedTextureCache()->textureForKey("cc_fps_images");
    ASSERT_NE(nullptr, digits);
    director->setContentScaleFactor(director->getContentScaleFactor());
    EXPECT_EQ(digits, CCTextureCache::sharedTextureCache()->textureForKey("cc_fps_images"));

    digits->retain();
    director->setContentScaleFactor(2);
    CCTexture2D* rebuilt = CCTextureCache::sharedTextureCache()->textureForKey("cc_fps_images");
    EXPECT_NE(nullptr, rebuilt);
    EXPECT_NE(digits, rebuilt);
    digits->release();

    // The overlay ignores the content scale factor: it still shows at the design scale.
    frame();
    expectZeroAt(0);
}

TEST_F(DirectorStatsTest, ANewDesignResolutionRebuildsTheOverlay)
{
    // Shown whole at 640 x 480, the view is not scaled and sits 240 pixels up; the overlay
    // follows with a scale of 1.5.
    view->setDesignResolutionSize(640, 480, kResolutionShowAll);
    frame();
    EXPECT_TRUE(lit(3, 240 + 14));
    EXPECT_FALSE(lit(8, 240 + 14));
}

} // namespace
