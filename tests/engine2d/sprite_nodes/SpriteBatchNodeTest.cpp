/*
 * Checks how a batch node keeps its descendants, their atlas indices and the quads of its texture
 * atlas in step while sprites are added, removed and sorted. The fixture supplies one texture and
 * one batch, and atlasOrder() reads the result back, verifying the indices on the way. Sorting by
 * z is left to visit(), so tests that depend on z order visit the batch before they compare. Other
 * tests cover atlas growth, the single draw call and the children that a batch refuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "GLCallRecorder.h"
#include "HeadlessGL.h"
#include "LogCapture.h"
#include "SpriteTestKit.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteBatchNode.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureAtlas.h"

using namespace engine2d;

namespace {

class SpriteBatchNodeTest : public spritekit::GLTest
{
protected:
    void SetUp() override
    {
        spritekit::GLTest::SetUp();
        // A skip in the base SetUp returns only from that method. Without this check the lines
        // below would create textures with no GL context.
        if (IsSkipped())
        {
            return;
        }
        texture = spritekit::createPatternTexture();
        batch = CCSpriteBatchNode::createWithTexture(texture, 0);
    }

    CCSprite* spriteIn(CCNode* parent, int z = 0)
    {
        CCSprite* sprite = CCSprite::createWithTexture(texture);
        parent->addChild(sprite, z);
        return sprite;
    }

    // The descendants in atlas order, each checked against its own atlas index.
    std::vector<CCSprite*> atlasOrder()
    {
        std::vector<CCSprite*> order;
        CCArray* descendants = batch->getDescendants();
        for (unsigned int i = 0; i < descendants->count(); i++)
        {
            CCSprite* sprite = static_cast<CCSprite*>(descendants->objectAtIndex(i));
            EXPECT_EQ(i, sprite->getAtlasIndex());
            order.push_back(sprite);
        }
        // Each descendant owns one quad here, so a surplus or missing quad shows up as a
        // difference in the counts.
        EXPECT_EQ(order.size(), batch->getTextureAtlas()->getTotalQuads());
        return order;
    }

    CCTexture2D* texture = nullptr;
    CCSpriteBatchNode* batch = nullptr;
};

using Order = std::vector<CCSprite*>;

TEST_F(SpriteBatchNodeTest, TheAtlasStartsAt29AndGrowsByAThird)
{
    // Asked for 0, the batch still starts with room for 29. The capacities expected here fit
    // (capacity + 1) * 4 / 3 rounded down: 30 * 4 / 3 = 40, then 41 * 4 / 3 = 54.
    EXPECT_EQ(29u, batch->getTextureAtlas()->getCapacity());
    for (int i = 0; i < 29; i++)
    {
        spriteIn(batch);
    }
    testkit::LogCapture log;
    spriteIn(batch);
    EXPECT_EQ(40u, batch->getTextureAtlas()->getCapacity());
    EXPECT_TRUE(
        log.contains("Engine2d: CCSpriteBatchNode: resizing TextureAtlas capacity from [29] to [40]."));
    // Brings the total from 30 to 41 quads; the last one no longer fits into 40 and forces the
    // second growth.
    for (int i = 0; i < 11; i++)
    {
        spriteIn(batch);
    }
    EXPECT_EQ(54u, batch->getTextureAtlas()->getCapacity());
    EXPECT_EQ(41u, batch->getTextureAtlas()->getTotalQuads());
}

TEST_F(SpriteBatchNodeTest, QuadsFollowZOrderThenArrival)
{
    CCSprite* firstFive = spriteIn(batch, 5);
    CCSprite* minusOne = spriteIn(batch, -1);
    CCSprite* secondFive = spriteIn(batch, 5);
    // Children are sorted here, not when they are added. The two sprites with z 5 must keep the
    // order in which they came.
    batch->visit();
    EXPECT_EQ((Order{minusOne, firstFive, secondFive}), atlasOrder());
}

TEST_F(SpriteBatchNodeTest, NegativeChildrenComeBeforeTheirParentAndTheOthersAfter)
{
    CCSprite* parent = spriteIn(batch);
    CCSprite* after = spriteIn(parent, 0);
    CCSprite* before = spriteIn(parent, -1);
    batch->visit();
    EXPECT_EQ((Order{before, parent, after}), atlasOrder());
}

TEST_F(SpriteBatchNodeTest, RemovingAMiddleSpriteClosesTheGap)
{
    CCSprite* first = spriteIn(batch);
    CCSprite* middle = spriteIn(batch);
    CCSprite* last = spriteIn(batch);
    batch->visit();
    batch->removeChild(middle, true);
    EXPECT_EQ((Order{first, last}), atlasOrder());

    // Removing null is accepted and changes nothing.
    batch->removeChild(nullptr, true);
    EXPECT_EQ(2u, batch->getTextureAtlas()->getTotalQuads());
}

TEST_F(SpriteBatchNodeTest, RemovingAllChildrenEmptiesTheAtlas)
{
    CCSprite* parent = spriteIn(batch);
    CCSprite* child = spriteIn(parent);
    // The grandchild has to be detached as well; otherwise it would keep pointing at a batch that
    // no longer draws it.
    batch->removeAllChildrenWithCleanup(true);
    EXPECT_TRUE(atlasOrder().empty());
    EXPECT_EQ(nullptr, parent->getBatchNode());
    EXPECT_EQ(nullptr, child->getBatchNode());
}

TEST_F(SpriteBatchNodeTest, AnEmptyBatchTouchesNoGL)
{
    testkit::GLCallRecorder recorder;
    batch->draw();
    EXPECT_TRUE(recorder.calls().empty());
}

TEST_F(SpriteBatchNodeTest, OneDrawCallForTheWholeSubtree)
{
    CCSprite* parent = spriteIn(batch);
    spriteIn(parent);
    // A nested sprite and one with a negative z are mixed in, since neither may split the batch
    // into a second call.
    spriteIn(batch, -3);
    testkit::GLCallRecorder recorder;
    spritekit::drawFrame(batch);
    EXPECT_EQ(1u, recorder.count("DrawElements"));
    EXPECT_EQ(0u, recorder.count("DrawArrays"));
}

TEST_F(SpriteBatchNodeTest, OnlySpritesOnTheBatchTextureMayJoin)
{
    EXPECT_ENGINE_ASSERT(batch->addChild(nullptr, 0, 0), "child should not be null");
    EXPECT_ENGINE_ASSERT(batch->addChild(CCNode::create(), 0, 0),
                         "CCSpriteBatchNode only supports CCSprites as children");
    // The second texture shows the same pattern but is a separate GL texture, and it is the id
    // that counts.
    EXPECT_ENGINE_ASSERT(batch->addChild(CCSprite::createWithTexture(spritekit::createPatternTexture()), 0, 0),
                         "CCSprite is not using the same texture id");
    EXPECT_TRUE(atlasOrder().empty());
}

TEST_F(SpriteBatchNodeTest, QuadsWithoutChildSpritesGrowTheAtlasAsNeeded)
{
    CCSprite* tile = CCSprite::createWithTexture(texture);
    // Index 29 is the first one past the slots 0 to 28, so the atlas has to grow. The total
    // becomes 30, index plus one, though no quad was set below it.
    batch->updateQuadFromSprite(tile, 29);
    EXPECT_EQ(40u, batch->getTextureAtlas()->getCapacity());
    EXPECT_EQ(30u, batch->getTextureAtlas()->getTotalQuads());
    EXPECT_EQ(29u, tile->getAtlasIndex());
    // The sprite only lent its quad and did not become a child.
    EXPECT_TRUE(batch->getDescendants()->count() == 0);
}

TEST_F(SpriteBatchNodeTest, GrowthStopsWhereSixteenBitIndicesEnd)
{
    CCSpriteBatchNode* big = CCSpriteBatchNode::createWithTexture(texture, 16000);
    CCSprite* tile = CCSprite::createWithTexture(texture);
    // Growth by a third would give 16001 * 4 / 3 = 21334 quads; the capacity stops at the maximum
    // instead.
    big->updateQuadFromSprite(tile, 16000);
    EXPECT_EQ(kCCTextureAtlasMaxQuads, big->getTextureAtlas()->getCapacity());

    testkit::LogCapture log;
    // Four vertices for each of 16384 quads use up the 65536 values of a 16-bit index. The next
    // request, 16385 * 4 / 3 = 21846, is refused and the old capacity stays.
    EXPECT_ENGINE_ASSERT(big->updateQuadFromSprite(tile, kCCTextureAtlasMaxQuads),
                         "Not enough memory to resize the atlas");
    EXPECT_TRUE(log.contains("Engine2d: CCTextureAtlas: a capacity of 21846 quads exceeds the 16384 that "
                             "16-bit indices can address"));
    EXPECT_EQ(kCCTextureAtlasMaxQuads, big->getTextureAtlas()->getCapacity());
}

TEST_F(SpriteBatchNodeTest, ASpriteWithoutQuadJoinsTheDescendantsInAtlasOrder)
{
    CCSprite* one = CCSprite::createWithTexture(texture);
    CCSprite* five = CCSprite::createWithTexture(texture);
    CCSprite* three = CCSprite::createWithTexture(texture);
    batch->addSpriteWithoutQuad(one, 1, 0);
    batch->addSpriteWithoutQuad(five, 5, 0);
    // Added last with index 3, it has to be placed between 1 and 5 rather than appended.
    batch->addSpriteWithoutQuad(three, 3, 0);
    CCArray* descendants = batch->getDescendants();
    ASSERT_EQ(3u, descendants->count());
    EXPECT_EQ(one, descendants->objectAtIndex(0));
    EXPECT_EQ(three, descendants->objectAtIndex(1));
    EXPECT_EQ(five, descendants->objectAtIndex(2));
    // Unlike updateQuadFromSprite, this call leaves the atlas itself alone.
    EXPECT_EQ(0u, batch->getTextureAtlas()->getTotalQuads());
}

TEST_F(SpriteBatchNodeTest, AMissingImageOrTextureMakesNoBatchNode)
{
    testkit::LogCapture log;
    EXPECT_EQ(nullptr, CCSpriteBatchNode::create("no_such_image.png"));
    EXPECT_TRUE(log.contains("Engine2d: CCSpriteBatchNode: Could not open file: no_such_image.png"));
    EXPECT_EQ(nullptr, CCSpriteBatchNode::createWithTexture(nullptr));
    EXPECT_TRUE(log.contains("Engine2d: CCSpriteBatchNode: a batch node needs a texture"));
}

} // namespace
