/*
 * Draws small sprite scenes and compares the pixels read back, the number of draw calls or the
 * blending state with what the geometry and colours predict. The fixture supplies one pattern
 * texture, and the expected colours come from the same pattern's texels, addressed by column and
 * row. Sprites are built and placed first, then drawFrame renders them, and only then are pixels
 * or counters read. The tests go from orientation, trimming and tint to skipped draws and
 * blending, and end by rendering one scene both as plain nodes and through a batch node.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "CCDirector.h"
#include "HeadlessGL.h"
#include "SpriteTestKit.h"
#include "platform/CCImage.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteBatchNode.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;
using spritekit::kPatternSide;
using spritekit::kPointsPerSide;
using spritekit::patternTexel;

namespace {

// What a point holds when no sprite covers it. Being black, it also adds no colour under a
// translucent sprite.
const testkit::RGBA kBackground = {0, 0, 0, 255};

class SpriteRenderTest : public spritekit::GLTest
{
protected:
    void SetUp() override
    {
        spritekit::GLTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so this override still
        // runs on and must check before it creates a texture.
        if (!IsSkipped())
        {
            pattern = spritekit::createPatternTexture();
        }
    }

    // A sprite whose lower-left corner sits at the origin.
    CCSprite* placedAtOrigin(CCSprite* sprite)
    {
        sprite->setAnchorPoint(CCPointZero);
        sprite->setPosition(CCPointZero);
        return sprite;
    }

    // Coordinates are in points from the lower-left corner with y going up, whereas patternTexel
    // counts rows from the top.
    testkit::RGBA at(int x, int y) { return spritekit::pointColour(gl, x, y); }

    // Stays null when the test is skipped. The fixture never releases it.
    CCTexture2D* pattern = nullptr;
};

TEST_F(SpriteRenderTest, APlainSpriteShowsItsTextureUpright)
{
    CCSprite* sprite = placedAtOrigin(CCSprite::createWithTexture(pattern));
    // The counter is global and keeps running, so the tests compare it with a value taken just
    // before the frame.
    const unsigned int drawsBefore = g_uNumberOfDraws;
    spritekit::drawFrame(sprite);
    EXPECT_EQ(drawsBefore + 1, g_uNumberOfDraws);
    for (int y = 0; y < kPointsPerSide; y++)
    {
        for (int x = 0; x < kPointsPerSide; x++)
        {
            // The row is inverted because the two y axes run opposite ways: point (0, 0) shows
            // texel (0, 7) of the 8 x 8 pattern.
            EXPECT_EQ(patternTexel(x, kPatternSide - 1 - y), at(x, y)) << x << ", " << y;
        }
    }
}

struct FlipCase
{
    bool flipX;
    bool flipY;
};

TEST_F(SpriteRenderTest, FlipsMirrorTheImage)
{
    for (const FlipCase& flip : std::vector<FlipCase>{{true, false}, {false, true}, {true, true}})
    {
        CCSprite* sprite = placedAtOrigin(CCSprite::createWithTexture(pattern));
        sprite->setFlipX(flip.flipX);
        sprite->setFlipY(flip.flipY);
        spritekit::drawFrame(sprite);
        for (int y = 0; y < kPointsPerSide; y += 3)
        {
            for (int x = 0; x < kPointsPerSide; x += 3)
            {
                const int texelX = flip.flipX ? kPatternSide - 1 - x : x;
                // An upright image already needs the inverted row, so a vertical flip cancels the
                // inversion: y = 3 reads row 3 instead of row 4. Horizontally it is the flip that
                // inverts, and x = 3 reads column 4.
                const int texelY = flip.flipY ? y : kPatternSide - 1 - y;
                EXPECT_EQ(patternTexel(texelX, texelY), at(x, y)) << flip.flipX << flip.flipY << " " << x << ", " << y;
            }
        }
    }
}

TEST_F(SpriteRenderTest, ARotatedFrameIsTurnedBackUpright)
{
    // The 4 x 2 image is stored turned clockwise as 2 x 4 texels from texel (2, 1): its
    // bottom-left corner is the stored region's top-left one, and going right along the
    // image goes down the stored region.
    CCSpriteFrame* frame =
        CCSpriteFrame::createWithTexture(pattern, CCRect(2, 1, 4, 2), true, CCPointZero, CCSize(4, 2));
    CCSprite* sprite = placedAtOrigin(CCSprite::createWithSpriteFrame(frame));
    spritekit::drawFrame(sprite);
    for (int y = 0; y < 2; y++)
    {
        for (int x = 0; x < 4; x++)
        {
            // The axes swap: point (3, 0) reads texel (2, 4), the lower end of the stored region's
            // first column, and point (0, 1) reads texel (3, 1).
            EXPECT_EQ(patternTexel(2 + y, 1 + x), at(x, y)) << x << ", " << y;
        }
    }
    // These points lie just above and just right of the 4 x 2 image. A quad drawn with the stored
    // 2 x 4 shape would cover the first of them.
    EXPECT_EQ(kBackground, at(0, 2));
    EXPECT_EQ(kBackground, at(4, 0));
}

TEST_F(SpriteRenderTest, ATrimmedFrameIsDrawnAtItsOffset)
{
    // A 4 x 4 region cut from an 8 x 8 image, its centre 1 right and 1 down of the image's.
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(pattern, CCRect(1, 1, 4, 4), false, CCPoint(1, -1),
                                                            CCSize(8, 8));
    CCSprite* sprite = placedAtOrigin(CCSprite::createWithSpriteFrame(frame));
    spritekit::drawFrame(sprite);
    for (int y = 0; y < kPointsPerSide; y++)
    {
        for (int x = 0; x < kPointsPerSide; x++)
        {
            // The untrimmed image is centred at (4, 4), so the offset puts the region's centre at
            // (5, 3), and half its size either way gives x from 3 to 7 and y from 1 to 5. Point
            // (3, 1) then shows texel (1, 4), the region's bottom-left one.
            const bool inside = x >= 3 && x < 7 && y >= 1 && y < 5;
            EXPECT_EQ(inside ? patternTexel(x - 2, 5 - y) : kBackground, at(x, y)) << x << ", " << y;
        }
    }
}

TEST_F(SpriteRenderTest, TintAndOpacityScaleTheTexture)
{
    CCSprite* sprite = placedAtOrigin(CCSprite::createWithTexture(pattern));
    sprite->setColor(ccc3(255, 128, 0));
    sprite->setOpacity(128);
    spritekit::drawFrame(sprite);

    const float alpha = 128 / 255.0f;
    for (int x = 0; x < kPointsPerSide; x += 2)
    {
        const testkit::RGBA texel = patternTexel(x, kPatternSide - 1);
        const testkit::RGBA drawn = at(x, 0);
        // Opacity scales the colour once and the tint scales it again, so a green of 200 ends near
        // 200 * 0.502 * 0.502, about 50. The tolerance of 2 absorbs rounding to bytes; blue is
        // exactly 0 because its tint is 0.
        EXPECT_NEAR(texel.r * alpha, drawn.r, 2) << x;
        EXPECT_NEAR(texel.g * (128 / 255.0f) * alpha, drawn.g, 2) << x;
        EXPECT_EQ(0, drawn.b) << x;
    }
}

// --- what cannot be seen ------------------------------------------------------------------

struct PlacementCase
{
    const char* name;
    CCPoint position;
    float rotation;
    // Whether the frame must raise the draw counter by one or leave it alone.
    bool drawn;
};

TEST_F(SpriteRenderTest, OnlySpritesThatReachTheScreenAreDrawn)
{
    // Four points square, anchored at its lower-left corner, on an eight-point screen.
    const std::vector<PlacementCase> cases = {
        {"wholly left", CCPoint(-4.5f, 2), 0, false},
        {"wholly right", CCPoint(8.5f, 2), 0, false},
        {"wholly below", CCPoint(2, -4.5f), 0, false},
        {"wholly above", CCPoint(2, 8.5f), 0, false},
        {"beyond a corner", CCPoint(-5, -5), 0, false},
        {"straddling the left edge", CCPoint(-2, 2), 0, true},
        {"straddling the top edge", CCPoint(2, 6), 0, true},
        {"turned back in from the right", CCPoint(9, 6), 180, true},
        {"turned out to the left", CCPoint(-0.5f, 2), 180, false},
    };
    for (const PlacementCase& placement : cases)
    {
        CCSprite* sprite = CCSprite::createWithTexture(pattern, CCRect(0, 0, 4, 4));
        sprite->setAnchorPoint(CCPointZero);
        sprite->setPosition(placement.position);
        // The rotation turns the sprite about its anchor, here its corner, so 180 degrees swings
        // it to the other side. At (9, 6) it covers x from 5 to 9 and y from 2 to 6, which reaches
        // the screen although the unturned square would start at 9. At (-0.5, 2) it ends at x =
        // -0.5 and is out, although unturned it would reach 3.5.
        sprite->setRotation(placement.rotation);
        const unsigned int drawsBefore = g_uNumberOfDraws;
        spritekit::drawFrame(sprite);
        EXPECT_EQ(drawsBefore + (placement.drawn ? 1 : 0), g_uNumberOfDraws) << placement.name;
    }
}

TEST_F(SpriteRenderTest, AChildOnScreenIsDrawnUnderAParentOffScreen)
{
    CCSprite* parent = placedAtOrigin(CCSprite::createWithTexture(pattern, CCRect(0, 0, 4, 4)));
    parent->setPosition(CCPoint(-10, 0));
    CCSprite* child = CCSprite::createWithTexture(pattern, CCRect(0, 0, 4, 4));
    child->setAnchorPoint(CCPointZero);
    // Relative to the parent at x = -10 this lands at (2, 2) on the screen.
    child->setPosition(CCPoint(12, 2));
    parent->addChild(child);

    const unsigned int drawsBefore = g_uNumberOfDraws;
    spritekit::drawFrame(parent);
    // The single draw is the child's: the parent is skipped, but its children must still be
    // visited.
    EXPECT_EQ(drawsBefore + 1, g_uNumberOfDraws);
    EXPECT_EQ(patternTexel(0, 3), at(2, 2));
    EXPECT_EQ(kBackground, at(0, 0));
}

// An 8 x 8 texture without alpha holding the pattern's colours.
CCTexture2D* opaquePatternTexture()
{
    std::vector<unsigned char> pixels;
    for (int y = 0; y < kPatternSide; y++)
    {
        for (int x = 0; x < kPatternSide; x++)
        {
            const testkit::RGBA texel = patternTexel(x, y);
            // Only three bytes go in per texel, matching RGB888, so the pattern's own alpha is
            // dropped.
            pixels.insert(pixels.end(), {texel.r, texel.g, texel.b});
        }
    }
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGB888, kPatternSide, kPatternSide,
                          CCSize(kPatternSide, kPatternSide));
    // Nearest filtering makes a point show one texel's exact colour, which the equality checks on
    // pixels rely on.
    ccTexParams nearest = {GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
    texture->setTexParameters(&nearest);
    // The caller gets no reference of its own and must retain the texture to keep it beyond the
    // autorelease pool.
    texture->autorelease();
    return texture;
}

// The pattern's colours with full alpha, from an image that has an alpha channel.
CCTexture2D* opaqueImageTexture()
{
    std::vector<unsigned char> pixels;
    for (int y = 0; y < kPatternSide; y++)
    {
        for (int x = 0; x < kPatternSide; x++)
        {
            const testkit::RGBA texel = patternTexel(x, y);
            pixels.insert(pixels.end(), {texel.r, texel.g, texel.b, 255});
        }
    }
    CCImage* image = new CCImage();
    // Raw data carries no header, so the width, height and 8 bits per component have to be passed
    // in.
    image->initWithImageData(pixels.data(), static_cast<int>(pixels.size()), CCImage::kFmtRawData, kPatternSide,
                             kPatternSide, 8);
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithImage(image);
    image->release();
    ccTexParams nearest = {GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
    texture->setTexParameters(&nearest);
    texture->autorelease();
    return texture;
}

// Selects the texture for a blending case. The first and last are both opaque, but one has no
// alpha channel while the other has one filled with 255.
enum class Picture
{
    WithoutAlpha,
    WithAlpha,
    WithFullAlphaEverywhere,
};

struct BlendingCase
{
    const char* name;
    Picture picture;
    GLubyte opacity;
    ccBlendFunc blend;
    // The expected state of GL_BLEND once the frame has been drawn.
    bool blends;
};

TEST_F(SpriteRenderTest, OnlyPicturesThatCanShowWhatLiesBelowAreBlended)
{
    // At a source alpha of 1 the first two functions give the source times 1 plus the destination
    // times 0, so blending changes nothing and can be left out. The additive one keeps the whole
    // destination even then, so it must blend for an opaque picture too.
    const ccBlendFunc premultiplied = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    const ccBlendFunc straight = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    const ccBlendFunc additive = {GL_SRC_ALPHA, GL_ONE};
    const std::vector<BlendingCase> cases = {
        {"opaque picture", Picture::WithoutAlpha, 255, premultiplied, false},
        {"opaque picture, straight alpha", Picture::WithoutAlpha, 255, straight, false},
        {"opaque picture, faded", Picture::WithoutAlpha, 128, premultiplied, true},
        {"opaque picture, added", Picture::WithoutAlpha, 255, additive, true},
        {"picture with alpha", Picture::WithAlpha, 255, premultiplied, true},
        {"picture with full alpha everywhere", Picture::WithFullAlphaEverywhere, 255, premultiplied, false},
        {"picture with full alpha everywhere, faded", Picture::WithFullAlphaEverywhere, 128, premultiplied, true},
    };
    const std::map<Picture, CCTexture2D*> textures = {{Picture::WithoutAlpha, opaquePatternTexture()},
                                                      {Picture::WithAlpha, pattern},
                                                      {Picture::WithFullAlphaEverywhere, opaqueImageTexture()}};
    for (const BlendingCase& blending : cases)
    {
        // Half-transparent white below shows through wherever blending happens.
        CCSprite* below = placedAtOrigin(CCSprite::createWithTexture(spritekit::createWhiteTexture()));
        // The rectangle also sets the sprite's size, so the white covers the whole eight-point
        // screen.
        below->setTextureRect(CCRect(0, 0, kPointsPerSide, kPointsPerSide));
        below->setOpacity(128);
        CCSprite* picture = placedAtOrigin(CCSprite::createWithTexture(textures.at(blending.picture)));
        picture->setOpacity(blending.opacity);
        picture->setBlendFunc(blending.blend);
        // As a child without a negative z order, the picture is drawn after the white sprite.
        below->addChild(picture);
        spritekit::drawFrame(below);

        // GL_BLEND is read after the frame, so it shows what the last draw, the picture's, left
        // behind.
        EXPECT_EQ(blending.blends, glIsEnabled(GL_BLEND) == GL_TRUE) << blending.name;
        if (!blending.blends)
        {
            // Without blending the picture simply replaces the white, and point (5, 2) shows texel
            // (5, 5) unchanged.
            EXPECT_EQ(patternTexel(5, kPatternSide - 1 - 2), at(5, 2)) << blending.name;
        }
    }
}

// --- batched and standalone alike ------------------------------------------------------

// The same small scene, either as plain nodes or inside a batch node: sprites moved,
// rotated, scaled, flipped, tinted, a trimmed frame and a child drawn behind its parent.
void buildScene(CCNode* root, CCTexture2D* texture)
{
    CCSprite* plain = CCSprite::createWithTexture(texture, CCRect(0, 0, 4, 4));
    plain->setPosition(CCPoint(2, 6));
    root->addChild(plain, 1);

    CCSprite* turned = CCSprite::createWithTexture(texture, CCRect(4, 0, 4, 2));
    turned->setPosition(CCPoint(6, 5));
    turned->setRotation(90);
    turned->setScaleY(-1);
    turned->setFlipX(true);
    // Added second but with a lower z order than the plain sprite, so the drawing order differs
    // from the order of insertion.
    root->addChild(turned, 0);

    CCSpriteFrame* trimmed = CCSpriteFrame::createWithTexture(texture, CCRect(0, 4, 2, 2), false, CCPoint(1, 1),
                                                              CCSize(4, 4));
    CCSprite* tinted = CCSprite::createWithSpriteFrame(trimmed);
    tinted->setPosition(CCPoint(2, 2));
    tinted->setColor(ccc3(255, 0, 255));
    tinted->setOpacity(200);
    root->addChild(tinted, 2);

    CCSprite* behind = CCSprite::createWithTexture(texture, CCRect(2, 2, 4, 4));
    // The position is relative to the tinted sprite's untrimmed 4 x 4 box, whose lower-left corner
    // is at the scene's origin. The square therefore spans y from -2 to 2 and is partly off the
    // screen.
    behind->setPosition(CCPoint(4, 0));
    tinted->addChild(behind, -1);
}

TEST_F(SpriteRenderTest, BatchedAndStandaloneSpritesDrawTheSamePixels)
{
    CCNode* plainRoot = CCNode::create();
    buildScene(plainRoot, pattern);
    spritekit::drawFrame(plainRoot);
    // Copied out now, because the batch's frame is drawn to the same surface next.
    const std::vector<unsigned char> standalone = gl.surface().readPixels();

    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(pattern);
    // Sprites in a batch node have to use the batch's own texture, so both are given the same
    // pattern.
    buildScene(batch, pattern);
    const unsigned int drawsBefore = g_uNumberOfDraws;
    spritekit::drawFrame(batch);
    // The four sprites, including the nested one, must go out in a single draw call.
    EXPECT_EQ(drawsBefore + 1, g_uNumberOfDraws);
    const std::vector<unsigned char> batched = gl.surface().readPixels();

    // Stops the test on a size mismatch, since the loop indexes both buffers by the first one's
    // length.
    ASSERT_EQ(standalone.size(), batched.size());
    size_t differing = 0;
    for (size_t i = 0; i < standalone.size(); i++)
    {
        // Adds 1 for each differing byte, so a mismatch is reported as one total instead of a
        // failure per byte.
        differing += standalone[i] != batched[i];
    }
    EXPECT_EQ(0u, differing);
    // Two empty frames would also be equal, so this checks that something was drawn at the plain
    // sprite's centre.
    EXPECT_FALSE(kBackground == at(2, 6));
}

} // namespace
