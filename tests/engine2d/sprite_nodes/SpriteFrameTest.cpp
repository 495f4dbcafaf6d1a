/*
 * Checks how a sprite frame converts between points and pixels, copies itself and finds its
 * texture. The fixture sets the director's content scale factor to 2, and the expected rectangles,
 * offsets and sizes follow from that. The last two tests turn to ownership: one counts references
 * on a texture shared by a frame and its copy, the other makes a frame look its texture up again
 * after the cache has dropped it.
 */
#include <gtest/gtest.h>

#include "CCDirector.h"
#include "HeadlessGL.h"
#include "SpriteTestKit.h"
#include "TempDir.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

// A mismatch prints the actual rectangle's origin and size, because the boolean check alone would
// not show which component differs.
void expectRect(const CCRect& expected, const CCRect& actual)
{
    EXPECT_TRUE(expected.equals(actual)) << "(" << actual.origin.x << ", " << actual.origin.y << ", "
                                         << actual.size.width << ", " << actual.size.height << ")";
}

class SpriteFrameTest : public spritekit::GLTest
{
protected:
    void SetUp() override
    {
        spritekit::GLTest::SetUp();
        // With a factor of 1 both units would have equal numbers, and a missing or doubled
        // conversion would go unnoticed.
        CCDirector::sharedDirector()->setContentScaleFactor(2);
    }
};

TEST_F(SpriteFrameTest, PointFormsConvertToPixelsWithTheScaleFactor)
{
    CCSpriteFrame* frame = CCSpriteFrame::create("sheet.png", CCRect(10, 20, 30, 40));
    expectRect(CCRect(10, 20, 30, 40), frame->getRect());
    expectRect(CCRect(20, 40, 60, 80), frame->getRectInPixels());
    EXPECT_TRUE(frame->getOriginalSizeInPixels().equals(CCSize(60, 80)));
    EXPECT_TRUE(frame->getOriginalSize().equals(CCSize(30, 40)));
    EXPECT_TRUE(frame->getOffset().equals(CCPointZero));
    EXPECT_TRUE(frame->getOffsetInPixels().equals(CCPointZero));
    EXPECT_FALSE(frame->isRotated());
}

TEST_F(SpriteFrameTest, PixelFormsConvertToPoints)
{
    // This form takes pixels, so the getters in points return halves: offset (4, -6) becomes (2,
    // -3) and size 10 x 12 becomes 5 x 6.
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(spritekit::createPatternTexture(), CCRect(2, 4, 6, 8),
                                                            true, CCPoint(4, -6), CCSize(10, 12));
    expectRect(CCRect(1, 2, 3, 4), frame->getRect());
    EXPECT_TRUE(frame->getOffset().equals(CCPoint(2, -3)));
    EXPECT_TRUE(frame->getOriginalSize().equals(CCSize(5, 6)));
    EXPECT_TRUE(frame->isRotated());

    // The two setters differ: setting the size in points leaves the pixel size at 10 x 12, while
    // setting the offset to (1, 1) also moves the pixel offset to (2, 2).
    frame->setOriginalSize(CCSize(1, 1));
    EXPECT_TRUE(frame->getOriginalSizeInPixels().equals(CCSize(10, 12)));
    frame->setOffset(CCPoint(1, 1));
    EXPECT_TRUE(frame->getOffsetInPixels().equals(CCPoint(2, 2)));
}

TEST_F(SpriteFrameTest, ACopyKeepsTheFileNameAndSharesTheTexture)
{
    CCTexture2D* texture = spritekit::createPatternTexture();
    CCSpriteFrame* frame = CCSpriteFrame::create("missing_sheet.png", CCRect(1, 2, 3, 4), false, CCPoint(1, 1),
                                                 CCSize(5, 5));
    frame->setTexture(texture);
    // Taken after setTexture, so the frame's own reference is already counted and the copy must
    // add exactly one.
    const unsigned int referencesBefore = texture->retainCount();

    CCSpriteFrame* copy = static_cast<CCSpriteFrame*>(frame->copy());
    EXPECT_EQ(referencesBefore + 1, texture->retainCount());
    EXPECT_EQ(texture, copy->getTexture());
    expectRect(frame->getRectInPixels(), copy->getRectInPixels());
    EXPECT_TRUE(copy->getOffsetInPixels().equals(CCPoint(1, 1)));
    EXPECT_TRUE(copy->getOriginalSizeInPixels().equals(CCSize(5, 5)));

    // Without its texture the copy falls back to its file name, which cannot be loaded.
    copy->setTexture(nullptr);
    EXPECT_EQ(nullptr, copy->getTexture());
    // The caller owns what copy() returns and has to release it.
    copy->release();

    // Setting the texture the frame already holds must not change the count, which also shows that
    // the copy's reference is gone.
    frame->setTexture(texture);
    EXPECT_EQ(referencesBefore, texture->retainCount());
}

TEST_F(SpriteFrameTest, AFileNameFrameAsksTheTextureCacheEachTime)
{
    testkit::TempDir dir;
    const std::string path = dir.pathOf("pattern.png");
    ASSERT_TRUE(spritekit::writePatternPng(path));
    CCSpriteFrame* frame = CCSpriteFrame::create(path.c_str(), CCRect(0, 0, 1, 1));

    CCTexture2D* first = frame->getTexture();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey(path.c_str()), first);
    // Had the frame kept the first pointer, the cache would still lack this key afterwards and the
    // final comparison would fail.
    CCTextureCache::sharedTextureCache()->removeTextureForKey(path.c_str());
    CCTexture2D* second = frame->getTexture();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey(path.c_str()), second);
}

} // namespace
