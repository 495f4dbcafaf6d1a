/*
 * Draws into render textures under a headless GL context and checks what comes back, as an image
 * read from the texture, a saved file or pixels of the window. The fixture sets up a 64 x 64
 * window at one pixel a point and sends saves to a temporary directory; both settings are global,
 * so teardown puts them back. Several cases share one captured scene, blue above and red below, so
 * the row where a colour turns up tells which way the rows run. Others query GL state directly or
 * expect a refusal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AssertCatcher.h"
#include "CCDirector.h"
#include "EngineReset.h"
#include "HeadlessGL.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCPoolManager.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "misc_nodes/CCRenderTexture.h"
#include "platform/CCGLDispatch.h"
#include "platform/CCImage.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCEGLView.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;

namespace {

const int kSide = 64;

// The pixel (x, y) of raw RGBA rows as the image holds them.
testkit::RGBA imagePixel(CCImage* image, int x, int row)
{
    // Rows are packed without padding at four bytes a pixel: in a 64 wide image, x 5 of row 59
    // starts at byte (59 * 64 + 5) * 4 = 15124. The caller keeps x and row inside the image.
    const unsigned char* p = image->getData() + (row * image->getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A 64 x 64 window, one pixel a point, whose bottom half a red layer covers.
class RenderTextureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_HEADLESS_GL(gl);
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->setFrameSize(kSide, kSide);
        CCDirector::sharedDirector()->setOpenGLView(view);
        // The design size equals the frame size, so the view scales by 1 and a point in a test is
        // also the pixel it reads.
        view->setDesignResolutionSize(kSide, kSide, kResolutionExactFit);
        CCDirector::sharedDirector()->setProjection(kCCDirectorProjection2D);
        CCFileUtilsLinux::setWritableDirectory(writable.path());
    }

    void TearDown() override
    {
        // The setting is global and would outlive the writable member, so it is replaced whether
        // or not GL was ready.
        CCFileUtilsLinux::setWritableDirectory("");
        if (gl.ready())
        {
            // One test raises the factor to 2. Restoring it here works even when a fatal assertion
            // leaves that test early.
            CCDirector::sharedDirector()->setContentScaleFactor(1.0f);
            testkit::purgeEngine();
            CCDirectorCaller::destroy();
        }
    }

    // Draws a red bottom half into the render texture over a blue clear.
    void capture(CCRenderTexture* target)
    {
        // The layer is 64 x 32 from the bottom left corner, so it covers y 0 to 31 and the blue
        // clear stays visible from 32 up.
        CCLayerColor* red = CCLayerColor::create(ccc4(255, 0, 0, 255), kSide, kSide / 2);
        target->beginWithClear(0, 0, 1, 1);
        red->visit();
        target->end();
    }

    // As a member it is destroyed after TearDown, so the engine is purged while the context still
    // exists.
    testkit::HeadlessGL gl{kSide, kSide};
    testkit::TempDir writable;
};

const testkit::RGBA kRed = {255, 0, 0, 255};
const testkit::RGBA kBlue = {0, 0, 255, 255};

TEST_F(RenderTextureTest, TextureIsSizedInPixelsAndShownByAFlippedSprite)
{
    // The factor must be set before create(), which sizes the texture: 100 x 50 points become 200
    // x 100 pixels, while the sprite goes on measuring in points.
    CCDirector::sharedDirector()->setContentScaleFactor(2.0f);
    CCRenderTexture* target = CCRenderTexture::create(100, 50);
    ASSERT_NE(nullptr, target);
    EXPECT_TRUE(target->getTexture()->getContentSizeInPixels().equals(CCSize(200, 100)));
    CCSprite* sprite = target->getSprite();
    EXPECT_TRUE(sprite->getContentSize().equals(CCSize(100, 50)));
    // GL keeps the bottom row first, so the sprite turns the texture over with a negative y scale.
    EXPECT_FLOAT_EQ(-1.0f, sprite->getScaleY());
    EXPECT_EQ(static_cast<GLenum>(GL_ONE), sprite->getBlendFunc().src);
    EXPECT_EQ(static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA), sprite->getBlendFunc().dst);
    EXPECT_EQ(target, sprite->getParent());
}

TEST_F(RenderTextureTest, ClearFillsTheTextureAndKeepsTheClearColour)
{
    // Green is the colour that must survive. Had clear() left its own red behind, the red
    // component would read 1 and the green 0.
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    CCRenderTexture* target = CCRenderTexture::create(kSide, kSide);
    target->clear(1, 0, 0, 1);
    GLfloat clearColour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    EXPECT_EQ(1.0f, clearColour[1]);
    EXPECT_EQ(0.0f, clearColour[0]);
    std::unique_ptr<CCImage> image(target->newCCImage(true));
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(kRed, imagePixel(image.get(), 10, 10));
    // Once the texture has been cleared and read, its framebuffer must no longer be bound, or
    // later drawing would land in it instead of the window.
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_NE(static_cast<GLint>(target->getFramebuffer()), framebuffer);
}

TEST_F(RenderTextureTest, ReadBackIsTopDownWhenFlippedAndBottomUpOtherwise)
{
    CCRenderTexture* target = CCRenderTexture::create(kSide, kSide);
    capture(target);
    // Both images come from one capture, so the flag alone makes the difference. Flipped, row 5
    // lies near the top of the scene, in the blue; unflipped, it lies near the bottom, in the red.
    std::unique_ptr<CCImage> upright(target->newCCImage(true));
    std::unique_ptr<CCImage> raw(target->newCCImage(false));
    EXPECT_EQ(kBlue, imagePixel(upright.get(), 5, 5));
    EXPECT_EQ(kRed, imagePixel(upright.get(), 5, kSide - 5));
    EXPECT_EQ(kRed, imagePixel(raw.get(), 5, 5));
    EXPECT_EQ(kBlue, imagePixel(raw.get(), 5, kSide - 5));
}

TEST_F(RenderTextureTest, SpriteShowsTheCaptureUprightOnScreen)
{
    CCRenderTexture* target = CCRenderTexture::create(kSide, kSide);
    capture(target);
    target->setPosition(CCPoint(kSide / 2, kSide / 2));
    // Black matches neither expected colour, so red and blue can come only from the sprite, which
    // is centred at (32, 32) and fills the window.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    target->visit();
    EXPECT_EQ(kRed, gl.pixel(10, 10));
    EXPECT_EQ(kBlue, gl.pixel(10, 54));
}

TEST_F(RenderTextureTest, TextureOutlivesAReplacedSprite)
{
    CCRenderTexture* target = CCRenderTexture::create(kSide, kSide);
    // create() returns an autoreleased object and the pool is cleared below, so the test holds a
    // reference of its own.
    target->retain();
    CCSprite* original = target->getSprite();
    target->removeChild(original, true);
    target->setSprite(CCSprite::create());
    // Only the render texture itself still holds the texture it draws into.
    CCPoolManager::sharedPoolManager()->getCurReleasePool()->clear();
    capture(target);
    std::unique_ptr<CCImage> image(target->newCCImage(true));
    EXPECT_EQ(kRed, imagePixel(image.get(), 5, kSide - 5));
    target->release();
}

struct SaveCase
{
    const char* name;
    tCCImageFormat format;
    std::string magic;
};

TEST_F(RenderTextureTest, SavedFileTypeFollowsTheName)
{
    // Each format contradicts the extension beside it, so the leading bytes of the file show which
    // of the two decided.
    const SaveCase cases[] = {
        {"shot.png", kCCImageFormatJPEG, "\x89PNG"},
        {"shot.jpg", kCCImageFormatPNG, "\xFF\xD8\xFF"},
    };
    CCRenderTexture* target = CCRenderTexture::create(kSide, kSide);
    capture(target);
    for (const SaveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(target->saveToFile(c.name, c.format));
        EXPECT_EQ(c.magic, writable.readFile(c.name).substr(0, c.magic.size()));
    }
    // The path form keeps alpha: the PNG reads back with it.
    const std::string path = writable.pathOf("alpha.png");
    EXPECT_TRUE(target->saveToFile(path.c_str()));
    CCImage image;
    ASSERT_TRUE(image.initWithImageFile(path.c_str()));
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_EQ(kSide, image.getWidth());
}

TEST_F(RenderTextureTest, FailedOrClimbingSavesReturnFalse)
{
    CCRenderTexture* target = CCRenderTexture::create(kSide, kSide);
    capture(target);
    EXPECT_FALSE(target->saveToFile(writable.pathOf("missing/dir/shot.png").c_str()));
    EXPECT_FALSE(target->saveToFile("missing/shot.png", kCCImageFormatPNG));
    // Capturing starts after the two failed writes, so the three lines counted below are one
    // refusal for each climbing name.
    testkit::LogCapture log;
    const char* climbing[] = {"../escape.png", "a/../../escape.png", ".."};
    for (const char* name : climbing)
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(target->saveToFile(name, kCCImageFormatPNG));
    }
    EXPECT_EQ(3u, log.lines().size());
    EXPECT_EQ("Engine2d: CCRenderTexture: refused file name ../escape.png", log.lines().at(0));
    // Two leading dots that are part of a longer name do not climb, so a check of the prefix alone
    // would fail here.
    EXPECT_TRUE(target->saveToFile("..dots.png", kCCImageFormatPNG));
}

TEST_F(RenderTextureTest, DepthStencilFormatDecidesTheAttachments)
{
    const GLenum formats[] = {GL_DEPTH24_STENCIL8_OES, GL_DEPTH_COMPONENT16};
    for (GLenum format : formats)
    {
        SCOPED_TRACE(format);
        CCRenderTexture* target = CCRenderTexture::create(kSide, kSide, kCCTexture2DPixelFormat_RGBA8888, format);
        ASSERT_NE(nullptr, target);
        // Attachments are queried on the bound framebuffer, so the texture's own is bound for the
        // two queries and released again before the checks.
        glBindFramebuffer(GL_FRAMEBUFFER, target->getFramebuffer());
        GLint depthType = 0;
        GLint stencilType = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthType);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &stencilType);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        EXPECT_EQ(GL_RENDERBUFFER, depthType);
        // A packed depth and stencil buffer is attached at both points; a depth buffer leaves the
        // stencil point empty.
        EXPECT_EQ(format == GL_DEPTH24_STENCIL8_OES ? GL_RENDERBUFFER : GL_NONE, stencilType);
    }
}

TEST_F(RenderTextureTest, AlphaOnlyFormatAndNonRgbaReadBackAreRefused)
{
    EXPECT_ENGINE_ASSERT(CCRenderTexture::create(8, 8, kCCTexture2DPixelFormat_A8),
                         "only RGB and RGBA formats are valid for a render texture");
    // RGB565 is accepted for drawing; it is the read-back that insists on RGBA8888.
    CCRenderTexture* target = CCRenderTexture::create(8, 8, kCCTexture2DPixelFormat_RGB565);
    ASSERT_NE(nullptr, target);
    EXPECT_ENGINE_ASSERT(target->newCCImage(true), "only RGBA8888 can be saved as image");
}

} // namespace
