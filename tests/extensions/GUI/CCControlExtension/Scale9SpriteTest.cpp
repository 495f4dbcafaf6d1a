/*
 * Checks how a sprite is cut into nine pieces, how these are placed and scaled to a size, and how
 * insets, colour, opacity and culling act on them. Most tests cut the sprite from a region of one
 * pattern texture made by the fixture, then look up single pieces by tag in its batch node. The
 * pixel and culling tests draw real frames on a small GL surface and compare the results. Where
 * scales and positions are read without drawing, updatePositions is called by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCDirector.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "LogCapture.h"
#include "SpriteTestKit.h"
#include "TempDir.h"
#include "base_nodes/CCDrawCulling.h"
#include "layers_scenes_transitions_nodes/CCLayerRGBA.h"
#include "platform/CCGLDispatch.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteBatchNode.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Tags under which the batch node holds the nine pieces. The values must agree with those the
// sprite gives its children, because piece() finds them by nothing else.
enum Piece
{
    kCentre = 0,
    kTop = 1,
    kLeft = 2,
    kRight = 3,
    kBottom = 4,
    kTopRight = 5,
    kTopLeft = 6,
    kBottomRight = 7,
    kBottomLeft = 8,
};

class Scale9SpriteTest : public spritekit::GLTest
{
protected:
    void SetUp() override
    {
        spritekit::GLTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one checks for it
        // before it creates a texture.
        if (!IsSkipped()) pattern = spritekit::createPatternTexture();
    }

    CCScale9Sprite* fromRegion(CCRect region, bool rotated, CCRect capInsets)
    {
        // A zero offset and an original size equal to the region describe a frame with no trimmed
        // border, so the pieces depend on the region and insets alone.
        CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(pattern, region, rotated, CCPointZero, region.size);
        return CCScale9Sprite::createWithSpriteFrame(frame, capInsets);
    }

    static CCSprite* piece(CCScale9Sprite* sprite, Piece tag)
    {
        // Needs a sprite that has a batch node; one made from an unknown frame name has none.
        return static_cast<CCSprite*>(sprite->getBatchNode()->getChildByTag(tag));
    }

    CCTexture2D* pattern = nullptr;
};

// One row names a region, its insets and a single piece, with the rectangle expected for that
// piece in texture coordinates.
struct CutCase
{
    const char* name;
    CCRect region;
    bool rotated;
    CCRect capInsets;
    Piece piece;
    CCRect textureRect;
    int zOrder;
};

class Scale9CutTest : public Scale9SpriteTest, public ::testing::WithParamInterface<CutCase>
{
};

TEST_P(Scale9CutTest, CutsEachPieceFromItsPlaceInTheTexture)
{
    const CutCase& c = GetParam();
    CCScale9Sprite* sprite = fromRegion(c.region, c.rotated, c.capInsets);
    ASSERT_NE(nullptr, sprite);
    CCSprite* p = piece(sprite, c.piece);
    ASSERT_NE(nullptr, p);
    EXPECT_TRUE(p->getTextureRect().equals(c.textureRect))
        << p->getTextureRect().origin.x << ", " << p->getTextureRect().origin.y << ", "
        << p->getTextureRect().size.width << ", " << p->getTextureRect().size.height;
    // Each piece has to carry the frame's rotation itself, since it samples the texture on its
    // own.
    EXPECT_EQ(c.rotated, p->isTextureRectRotated());
    EXPECT_EQ(c.zOrder, p->getZOrder());
    // All nine pieces are children of the batch node, whichever one the row looks at.
    EXPECT_EQ(9u, sprite->getBatchNode()->getChildrenCount());
}

// Zero insets mean equal thirds: a 90 by 60 region gives pieces of 30 by 20.
const CCRect kThirds = CCRectZero;
// Left 10, top 5 and a centre of 60 by 40. In a 90 by 60 region that leaves 20 on the right and 15
// at the bottom.
const CCRect kInsets(10, 5, 60, 40);

// Unrotated pieces are shifted by the region's origin: bottom right starts at 4 + 10 + 60 = 74 and
// 2 + 5 + 40 = 47. A rotated 90 by 60 region fills 60 by 90 in the texture, while rectangles keep
// their unrotated size. There x counts back from the far side, so the centre lies at 60 - 5 - 40 =
// 15, and y is the left inset, 10. The z order is 0 for the centre, 1 for edges and 2 for corners.
INSTANTIATE_TEST_SUITE_P(
    Pieces, Scale9CutTest,
    ::testing::Values(
        CutCase{"ThirdsCentre", CCRect(0, 0, 90, 60), false, kThirds, kCentre, CCRect(30, 20, 30, 20), 0},
        CutCase{"ThirdsBottomRight", CCRect(0, 0, 90, 60), false, kThirds, kBottomRight, CCRect(60, 40, 30, 20), 2},
        CutCase{"ThirdsTop", CCRect(0, 0, 90, 60), false, kThirds, kTop, CCRect(30, 0, 30, 20), 1},
        CutCase{"InsetsTopLeftMovedByOrigin", CCRect(4, 2, 90, 60), false, kInsets, kTopLeft, CCRect(4, 2, 10, 5), 2},
        CutCase{"InsetsBottomRightMovedByOrigin", CCRect(4, 2, 90, 60), false, kInsets, kBottomRight, CCRect(74, 47, 20, 15), 2},
        CutCase{"InsetsLeft", CCRect(0, 0, 90, 60), false, kInsets, kLeft, CCRect(0, 5, 10, 40), 1},
        CutCase{"RotatedCentre", CCRect(0, 0, 90, 60), true, kInsets, kCentre, CCRect(15, 10, 60, 40), 0},
        CutCase{"RotatedTopLeft", CCRect(0, 0, 90, 60), true, kInsets, kTopLeft, CCRect(55, 0, 10, 5), 2},
        CutCase{"RotatedBottomRightMovedByOrigin", CCRect(3, 1, 90, 60), true, kInsets, kBottomRight, CCRect(3, 71, 20, 15), 2},
        CutCase{"RotatedRight", CCRect(0, 0, 90, 60), true, kInsets, kRight, CCRect(15, 70, 20, 40), 1}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST_F(Scale9SpriteTest, StretchingScalesCentreAndEdgesButNotCorners)
{
    CCScale9Sprite* sprite = fromRegion(CCRect(0, 0, 90, 60), false, CCRectZero);
    // The corners keep their 30 by 20, so the centre gets 200 - 60 = 140 by 100 - 40 = 60. Divided
    // by its own 30 by 20, that gives scales of 140/30 and 3.
    sprite->setPreferredSize(CCSize(200, 100));
    sprite->updatePositions();

    CCSprite* centre = piece(sprite, kCentre);
    EXPECT_FLOAT_EQ(140.0f / 30, centre->getScaleX());
    EXPECT_FLOAT_EQ(60.0f / 20, centre->getScaleY());
    EXPECT_TRUE(centre->getPosition().equals(CCPoint(30, 20)));
    // The right column starts after the left corner and the stretched centre, 30 + 140 = 170, and
    // the top row at 20 + 60 = 80.
    EXPECT_FLOAT_EQ(170, piece(sprite, kRight)->getPosition().x);
    EXPECT_FLOAT_EQ(80, piece(sprite, kTop)->getPosition().y);
    EXPECT_TRUE(piece(sprite, kTopRight)->getPosition().equals(CCPoint(170, 80)));
    for (Piece corner : {kTopLeft, kTopRight, kBottomLeft, kBottomRight}) {
        EXPECT_FLOAT_EQ(1, piece(sprite, corner)->getScaleX()) << corner;
        EXPECT_FLOAT_EQ(1, piece(sprite, corner)->getScaleY()) << corner;
    }
    // An edge stretches only along its length: the top takes the centre's x scale and the left
    // side its y scale.
    EXPECT_FLOAT_EQ(140.0f / 30, piece(sprite, kTop)->getScaleX());
    EXPECT_FLOAT_EQ(3, piece(sprite, kLeft)->getScaleY());
}

TEST_F(Scale9SpriteTest, APreferredSizeBelowTheCornersGivesANegativeScale)
{
    CCScale9Sprite* sprite = fromRegion(CCRect(0, 0, 90, 60), false, CCRectZero);
    sprite->setPreferredSize(CCSize(30, 60));
    sprite->updatePositions();
    // Two corners of 30 need 60, but only 30 are there. The centre is left with -30, which is a
    // scale of -1: the size is not clamped, so the centre is mirrored.
    EXPECT_FLOAT_EQ(-1, piece(sprite, kCentre)->getScaleX());
}

TEST_F(Scale9SpriteTest, AZeroRectTakesTheWholeTexture)
{
    CCScale9Sprite* sprite = CCScale9Sprite::create();
    // A zero rectangle stands for the full texture and zero insets for thirds. The batch node is
    // created with room for the nine pieces.
    ASSERT_TRUE(sprite->initWithBatchNode(CCSpriteBatchNode::createWithTexture(pattern, 9), CCRectZero, CCRectZero));
    const CCSize whole(spritekit::kPatternSide, spritekit::kPatternSide);
    EXPECT_TRUE(sprite->getOriginalSize().equals(whole));
    EXPECT_TRUE(sprite->getPreferredSize().equals(whole));
    EXPECT_TRUE(sprite->getContentSize().equals(whole));
    EXPECT_TRUE(sprite->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
}

TEST_F(Scale9SpriteTest, NewCapInsetsKeepTheDisplayedSize)
{
    CCScale9Sprite* sprite = fromRegion(CCRect(0, 0, 90, 60), false, CCRectZero);
    sprite->setPreferredSize(CCSize(200, 100));
    // New insets cut the pieces again. The content size stays at 200 by 100, but the preferred
    // size goes back to the region's own 90 by 60, so the two differ afterwards.
    sprite->setCapInsets(kInsets);
    EXPECT_TRUE(sprite->getContentSize().equals(CCSize(200, 100)));
    EXPECT_TRUE(sprite->getPreferredSize().equals(CCSize(90, 60)));
    EXPECT_TRUE(sprite->getCapInsets().equals(kInsets));
    EXPECT_TRUE(piece(sprite, kCentre)->getTextureRect().equals(CCRect(10, 5, 60, 40)));
}

TEST_F(Scale9SpriteTest, InsetFieldsBecomeCapInsetsAndAllZeroGoesBackToThirds)
{
    CCScale9Sprite* plain = fromRegion(CCRect(0, 0, 100, 200), false, CCRectZero);
    plain->setInsetLeft(10);
    plain->setInsetTop(20);
    plain->setInsetRight(30);
    plain->setInsetBottom(40);
    // The centre is what the four insets leave over: 100 - 10 - 30 = 60 wide and 200 - 20 - 40 =
    // 140 high.
    EXPECT_TRUE(plain->getCapInsets().equals(CCRect(10, 20, 60, 140)));

    CCScale9Sprite* rotated = fromRegion(CCRect(0, 0, 100, 200), true, CCRectZero);
    rotated->setInsetLeft(10);
    rotated->setInsetTop(20);
    rotated->setInsetRight(30);
    rotated->setInsetBottom(40);
    // For a rotated frame the size is the same, but the origin is made of the bottom and left
    // insets, (40, 10), and not of left and top.
    EXPECT_TRUE(rotated->getCapInsets().equals(CCRect(40, 10, 60, 140)));

    // Only when the last of the four is cleared are all insets zero. Until then the remaining ones
    // still define a centre.
    for (auto setter : {&CCScale9Sprite::setInsetLeft, &CCScale9Sprite::setInsetTop, &CCScale9Sprite::setInsetRight,
                        &CCScale9Sprite::setInsetBottom}) {
        (plain->*setter)(0);
    }
    EXPECT_TRUE(plain->getCapInsets().equals(CCRectZero));
    // Back to thirds of 100 by 200, so the centre starts one third in on each axis.
    EXPECT_TRUE(piece(plain, kCentre)->getTextureRect().equals(CCRect(100.0f / 3, 200.0f / 3, 100.0f / 3, 200.0f / 3)));
}

TEST_F(Scale9SpriteTest, ColourGivenBeforeAnImageIsLostAndColourGivenAfterSurvivesARebuild)
{
    testkit::TempDir dir;
    const std::string file = dir.pathOf("pattern.png");
    ASSERT_TRUE(spritekit::writePatternPng(file));

    CCScale9Sprite* sprite = CCScale9Sprite::create();
    // No pieces exist yet. Loading the image sets the colour back to white, which shows as green
    // 255 where the red given here has 0.
    sprite->setColor(ccc3(255, 0, 0));
    ASSERT_TRUE(sprite->initWithFile(file.c_str()));
    EXPECT_EQ(255, sprite->getColor().g);
    EXPECT_EQ(255, piece(sprite, kCentre)->getColor().g);

    sprite->setColor(ccc3(0, 255, 0));
    sprite->setOpacity(100);
    // The sprite already has an image this time, so the new pieces must take over its colour and
    // opacity and not start out white and opaque.
    ASSERT_TRUE(sprite->initWithFile(file.c_str()));
    for (Piece p : {kCentre, kTopLeft, kBottomRight}) {
        EXPECT_EQ(0, piece(sprite, p)->getColor().r) << p;
        EXPECT_EQ(100, piece(sprite, p)->getOpacity()) << p;
    }
}

TEST_F(Scale9SpriteTest, ACascadingParentsOpacityBecomesItsOwn)
{
    CCLayerRGBA* parent = CCLayerRGBA::create();
    // Without this flag the parent would keep its opacity to itself.
    parent->setCascadeOpacityEnabled(true);
    CCScale9Sprite* sprite = fromRegion(CCRect(0, 0, 6, 6), false, CCRectZero);
    parent->addChild(sprite);
    parent->setOpacity(128);
    // The value read is the sprite's own opacity, not just what is displayed, and it is passed on
    // to the pieces too.
    EXPECT_EQ(128, sprite->getOpacity());
    EXPECT_EQ(128, piece(sprite, kCentre)->getOpacity());
}

TEST_F(Scale9SpriteTest, AnUnknownFrameNameLogsAndYieldsAnEmptySprite)
{
    // The capture has to be in place before the sprite is created, because the messages are logged
    // during creation.
    testkit::LogCapture log;
    CCScale9Sprite* sprite = CCScale9Sprite::createWithSpriteFrameName("no-such-frame.png");
    ASSERT_NE(nullptr, sprite);
    // The caller still gets a sprite, but one without a batch node or pieces, so a null check on
    // the sprite alone does not reveal the failure.
    EXPECT_EQ(nullptr, sprite->getBatchNode());
    EXPECT_TRUE(log.contains("Engine2d: CCSpriteFrame must be non-NULL"));
    EXPECT_TRUE(log.contains("Engine2d: Could not allocate CCScale9Sprite()"));
}

TEST_F(Scale9SpriteTest, AKnownFrameNameIsCutFromItsFrame)
{
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
        CCSpriteFrame::createWithTexture(pattern, CCRect(2, 2, 6, 3)), "known.png");
    CCScale9Sprite* sprite = CCScale9Sprite::createWithSpriteFrameName("known.png");
    ASSERT_NE(nullptr, sprite);
    EXPECT_TRUE(sprite->getOriginalSize().equals(CCSize(6, 3)));
    // Thirds of the 6 by 3 frame are 2 by 1, and the top left piece starts at the frame's origin
    // (2, 2), not at the texture's.
    EXPECT_TRUE(piece(sprite, kTopLeft)->getTextureRect().equals(CCRect(2, 2, 2, 1)));
}

// Corners drawn at a stretched size must show exactly what the same frame shows as a plain
// sprite: a 6 by 6 region (2 by 2 corners) is stretched to fill the 8 by 8 surface.
class Scale9PixelTest : public Scale9SpriteTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(Scale9PixelTest, CornersAreUndistortedWhenStretched)
{
    const bool rotated = GetParam();
    const CCRect region(1, 1, 6, 6);
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(pattern, region, rotated, CCPointZero, region.size);

    CCSprite* reference = CCSprite::createWithSpriteFrame(frame);
    // An anchor at zero puts the sprite's lower left corner at the surface origin, so the pixel
    // coordinates below can be written directly.
    reference->setAnchorPoint(CCPointZero);
    spritekit::drawFrame(reference);
    std::vector<testkit::RGBA> expected;
    // In the unstretched 6 by 6 sprite the far corners start at 6 - 2 = 4. Each corner gives four
    // pixels, with i % 2 as the column and i / 2 as the row.
    const int cornerOrigins[4][2] = {{0, 0}, {4, 0}, {0, 4}, {4, 4}};
    for (const auto& origin : cornerOrigins) {
        for (int i = 0; i < 4; ++i) {
            expected.push_back(spritekit::pointColour(gl, origin[0] + i % 2, origin[1] + i / 2));
        }
    }
    // If the first and last samples were equal, a blank or uniform picture could pass the
    // comparison below unnoticed.
    EXPECT_FALSE(expected[0] == expected[15]);

    CCScale9Sprite* sprite = CCScale9Sprite::createWithSpriteFrame(frame);
    sprite->setAnchorPoint(CCPointZero);
    sprite->setPreferredSize(CCSize(8, 8));
    spritekit::drawFrame(sprite);
    // At 8 by 8 the far corners move out to 8 - 2 = 6. The corners are listed in the same order as
    // above, so k pairs each pixel with its counterpart.
    const int stretchedOrigins[4][2] = {{0, 0}, {6, 0}, {0, 6}, {6, 6}};
    size_t k = 0;
    for (const auto& origin : stretchedOrigins) {
        for (int i = 0; i < 4; ++i, ++k) {
            const int x = origin[0] + i % 2;
            const int y = origin[1] + i / 2;
            EXPECT_EQ(expected[k], spritekit::pointColour(gl, x, y)) << x << ", " << y;
        }
    }
}

// Runs once unrotated and once rotated; the reference sprite uses the same frame, so both runs
// expect equal corners.
INSTANTIATE_TEST_SUITE_P(Frames, Scale9PixelTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Rotated" : "Plain");
                         });

struct Scale9Placement
{
    const char* name;
    CCPoint position;
    CCSize size;
    bool culled;
};

// Corners of 2 x 2 points: a sprite narrower than its two corners draws past its own width.
TEST_F(Scale9SpriteTest, PassedOverOnlyWhenNoPieceCanReachTheScreen)
{
    // At x -3.1 a width of 3 ends at -0.1, just off the surface. At -1.5 a width of 1 would end at
    // -0.5, yet the left corners are still 2 wide and reach 0.5, so that sprite must be drawn. The
    // last row starts at 8.1, above the surface's top.
    const Scale9Placement placements[] = {
        {"inside", CCPoint(2, 2), CCSize(3, 3), false},
        {"past the left edge", CCPoint(-3.1f, 2), CCSize(3, 3), true},
        {"narrower than its corners, beside the left edge", CCPoint(-1.5f, 2), CCSize(1, 1), false},
        {"past the top edge", CCPoint(2, 8.1f), CCSize(3, 3), true},
    };
    for (const Scale9Placement& p : placements)
    {
        SCOPED_TRACE(p.name);
        CCScale9Sprite* sprite = fromRegion(CCRect(0, 0, 8, 8), false, CCRect(2, 2, 4, 4));
        sprite->setAnchorPoint(CCPointZero);
        sprite->setPosition(p.position);
        sprite->setContentSize(p.size);
        CCLayerRGBA* root = CCLayerRGBA::create();
        root->addChild(sprite);
        std::vector<unsigned char> frames[2];
        unsigned int draws[2] = {0, 0};
        // The flag doubles as the index: entry 0 holds the frame drawn without culling and entry 1
        // the one with it.
        for (bool culling : {false, true})
        {
            CCDrawCulling::setEnabled(culling);
            // The draw counter is global and keeps running, so only the difference belongs to this
            // frame.
            const unsigned int before = g_uNumberOfDraws;
            spritekit::drawFrame(root);
            draws[culling] = g_uNumberOfDraws - before;
            frames[culling].resize(spritekit::kSurfaceSide * spritekit::kSurfaceSide * 4);
            glReadPixels(0, 0, spritekit::kSurfaceSide, spritekit::kSurfaceSide, GL_RGBA, GL_UNSIGNED_BYTE,
                         frames[culling].data());
        }
        // The switch is static and outlives the test, so it is left on for whatever runs next.
        CCDrawCulling::setEnabled(true);
        // Skipping a sprite must not change a single pixel. This catches culling that goes too
        // far, while the draw count below catches culling that does not happen.
        EXPECT_TRUE(frames[0] == frames[1]);
        EXPECT_EQ(p.culled ? 0u : draws[0], draws[1]);
        // The nine pieces share one batch and so cost one draw, which makes zero against one a
        // clear sign of culling.
        EXPECT_EQ(1u, draws[0]);
    }
}

} // namespace
